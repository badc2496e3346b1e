/*
 * Keeps the list of skid marks in the world and limits how many finished ones remain. init makes
 * the two templates, initWheelTrack builds a track from them and appends it, continousWheelTrack
 * extends its geometry, and closeWheelTrack marks it finished. Closed tracks are destroyed only
 * when a later track is added and the list is over its limit. The list and each track point at
 * each other, so whichever side ends a track must break the link first.
 */
#include "effects/WheelTrackDB.h"

#include <algorithm>

#include "effects/WheelTrack.h"
#include "effects/WheelTrackTemplate.h"
#include "geometry/SkidMark.h"
#include "geometry/SkidMarkTemplate.h"

namespace kelv::sarn::world {

WheelTrackDB gWheelTrackDB;

WheelTrackDB::WheelTrackDB()
{
    for (auto& row : m_trigLevels)
        std::copy(std::begin(c_defaultTrigLevels), std::end(c_defaultTrigLevels), row);
}

WheelTrackDB::~WheelTrackDB()
{
    close();
}

void WheelTrackDB::init()
{
    if (m_trackTemplate == nullptr)
        m_trackTemplate = new WheelTrackTemplate;
    auto* skidMarks = new geom::SkidMarkTemplate;
    // A repeated init keeps the track template but replaces this one, so patch, bump and texture
    // settings made earlier are dropped.
    if (m_skidMarkTemplate)
        m_skidMarkTemplate->release();
    m_skidMarkTemplate = skidMarks;
    m_skidMarkTemplate->setBumpTexture("tracksBump");
    m_skidMarkTemplate->setTexture("tracks");
    // Applies a setEnable call that came before the templates existed.
    m_enabled = m_enableRequested;
}

void WheelTrackDB::close()
{
    // Disabling comes first so no track can be started during the teardown, and tracks go before
    // the templates they came from. Clearing the pointers makes a second close, such as the
    // destructor's, harmless. m_enableRequested is kept for a later init.
    m_enabled = false;
    reset();
    if (m_trackTemplate)
        m_trackTemplate->release();
    m_trackTemplate = nullptr;
    if (m_skidMarkTemplate)
        m_skidMarkTemplate->release();
    m_skidMarkTemplate = nullptr;
}

void WheelTrackDB::reset()
{
    while (!m_tracks.empty()) {
        WheelTrack* track = m_tracks.front();
        m_tracks.pop_front();
        destroyTrack(track);
    }
}

void WheelTrackDB::destroyTrack(WheelTrack* track)
{
    // Without an owner the track's destructor doesn't call forgetWheelTrack, so the list isn't
    // changed behind a caller that is walking it.
    track->setOwner(nullptr);
    track->destroy();
}

void WheelTrackDB::forgetWheelTrack(WheelTrack* track)
{
    m_tracks.remove(track);
}

void WheelTrackDB::setEnable(int on)
{
    m_enableRequested = on != 0;
    // The request is remembered even when a missing template keeps the database off.
    m_enabled = m_enableRequested && m_trackTemplate && m_skidMarkTemplate;
}

WheelTrack* WheelTrackDB::initWheelTrack(Vec3& position, Vec3& second, int material, float intensity)
{
    if (!m_enabled)
        return nullptr;
    auto* track = static_cast<WheelTrack*>(m_trackTemplate->createObject());
    if (track == nullptr)
        return nullptr;
    geom::IGeometry* geometry = m_skidMarkTemplate->createGeometry();
    track->setSkidMark(geometry);
    track->setComponent(IID_IGeometry, geometry);
    // Drops the reference createGeometry gave. The one setSkidMark took keeps the geometry alive
    // for the update below.
    if (geometry)
        geometry->release();
    Mat4 placed;
    placed.setTranslation(position);
    track->setAbsoluteTransformation(placed);
    track->setStartPosition(position);
    track->init();
    // A new mark starts where it stands, so the start and the current position are the same.
    if (geometry)
        static_cast<geom::SkidMark*>(geometry)->updateDataBegin(position, position, second, material, intensity);
    addWheelTrack(track);
    return track;
}

bool WheelTrackDB::continousWheelTrack(Vec3& position, Vec3& second, int material, float intensity, IObject* track)
{
    // True is the answer whenever there is no mark to extend; otherwise the mark's own result is
    // returned.
    if (!m_enabled || track == nullptr)
        return true;
    // The caller hands an object back: only a track of this list is trusted.
    const auto found = std::find_if(m_tracks.begin(), m_tracks.end(),
                                    [track](WheelTrack* t) { return static_cast<IObject*>(t) == track; });
    if (found == m_tracks.end() || (*found)->getSkidMark() == nullptr)
        return true;
    auto* mark = static_cast<geom::SkidMark*>((*found)->getSkidMark());
    return mark->updateDataContinous((*found)->getStartPosition(), position, second, material, intensity);
}

void WheelTrackDB::closeWheelTrack(Vec3&, Vec3&, int, float, IObject* track)
{
    if (!m_enabled || track == nullptr)
        return;
    for (WheelTrack* t : m_tracks)
        if (static_cast<IObject*>(t) == track)
            t->setClosed();
}

void WheelTrackDB::addWheelTrack(WheelTrack* track)
{
    track->setOwner(this);
    m_tracks.push_back(track);
    // The new track is still open, so this can't remove the one just added.
    removeWheelTrack();
}

void WheelTrackDB::removeWheelTrack()
{
    // Open tracks stay even past the limit: only finished ones make room.
    for (auto it = m_tracks.begin(); it != m_tracks.end() && m_tracks.size() > mNumSkidMarks;) {
        if ((*it)->isClosed()) {
            WheelTrack* track = *it;
            // Erasing before destroying gives the next position while the list is still untouched
            // by the track's end.
            it = m_tracks.erase(it);
            destroyTrack(track);
        } else {
            ++it;
        }
    }
}

void WheelTrackDB::setPatchSize(float size)
{
    if (m_skidMarkTemplate)
        m_skidMarkTemplate->setPatchSize(size);
}

float WheelTrackDB::getPatchSize() const
{
    return m_skidMarkTemplate ? m_skidMarkTemplate->getPatchSize() : 0.0f;
}

void WheelTrackDB::setNumPatches(u32 count)
{
    if (m_skidMarkTemplate)
        m_skidMarkTemplate->setNumPatches(count);
}

u32 WheelTrackDB::getNumPatches() const
{
    return m_skidMarkTemplate ? m_skidMarkTemplate->getNumPatches() : 0;
}

void WheelTrackDB::setShowBump(bool on)
{
    if (m_skidMarkTemplate)
        m_skidMarkTemplate->setShowBump(on);
}

bool WheelTrackDB::getShowBump() const
{
    return m_skidMarkTemplate && m_skidMarkTemplate->getShowBump();
}

void WheelTrackDB::setTexture(const std::string& name)
{
    if (m_skidMarkTemplate)
        m_skidMarkTemplate->setTexture(name);
}

void WheelTrackDB::setBumpTexture(const std::string& name)
{
    if (m_skidMarkTemplate)
        m_skidMarkTemplate->setBumpTexture(name);
}

void WheelTrackDB::setMaterialSkidMarkExtraWidth(u32 material, float width)
{
    if (m_skidMarkTemplate)
        m_skidMarkTemplate->setMaterialSkidMarkExtraWidth(material, width);
}

void WheelTrackDB::setMaterialTrigLevels(u32 material, float a, float b, float c, float d)
{
    // An index outside the table is ignored, so the four writes below stay inside one material's
    // row.
    if (material >= c_materials)
        return;
    float* row = m_trigLevels[material];
    row[0] = a;
    row[1] = b;
    row[2] = c;
    row[3] = d;
}

const float* WheelTrackDB::getMaterialTrigLevels(u32 material) const
{
    // Points into the table itself, so later changes to the material show through it. Callers must
    // handle null for an unknown material.
    return material < c_materials ? m_trigLevels[material] : nullptr;
}

} // namespace kelv::sarn::world
