/*
 * Runs a spawn point's life in its group and decides who may spawn there. init joins the
 * template's group through the manager and remembers it; from then on flag changes and moves mark
 * that group's average position dirty, until immediateDestroy takes the point out. getActive goes
 * through enabled state, armour, map bounds, ground and height, and last the vehicle entry the
 * template may ask for; getObjectToEnter answers that vehicle by the same radii.
 */
#include "rules/VHSpawnPoint.h"

#include <algorithm>
#include <cmath>

#include "base/WorldPref.h"
#include "gameobjects/IVHEntryPoints.h"
#include "gameobjects/IVehicleHost.h"
#include "rules/VHSpawnGroup.h"
#include "rules/VHSpawnPointManager.h"
#include "rules/VHSpawnPointTemplate.h"
#include "world/IArmor.h"
#include "world/IPlayerControlObject.h"
#include "world/ISpawnPointManager.h"
#include "world/ITerrain.h"
#include "world/ObjectUtils.h"
#include "world/WorldIds.h"

namespace kelv::vh::rules {

using sarn::world::IObject;

// The delay and id are copied, while group, options and minimum height are read from the template
// at each use. The last spawn starts one delay before zero so that a new point is free: with a
// delay of 10, 10 - 10 = 0 is not above world time 0.
VHSpawnPoint::VHSpawnPoint(VHSpawnPointTemplate* t)
    : SimpleObject(t), m_spawnTemplate(t), m_spawnPreventionDelay(t->m_spawnPreventionDelay),
      m_spawnId(t->m_spawnId), m_lastSpawnTime(-t->m_spawnPreventionDelay)
{
    const VHSpawnPointManager* manager = theVHSpawnPointManager();
    // A point made while the dummies show takes the dummy's geometry.
    if (manager && manager->getShowDummy()) {
        sarn::world::setGeometry(this, manager->getSpawnPointDummyGeometry());
        SimpleObject::updateFlags(sarn::world::OFVisible, 0);
    } else {
        SimpleObject::updateFlags(0, sarn::world::OFVisible);
    }
}

// Each cast picks the base whose pointer is handed out. Callers cast the answer straight back to
// the interface they asked for, as entryWithin does, so the wrong base would give them a bad
// pointer.
sarn::IBase* VHSpawnPoint::queryInterface(sarn::u32 iid)
{
    if (iid == sarn::world::IID_ISpawnPoint)
        return static_cast<sarn::world::ISpawnPoint*>(this);
    if (iid == IID_IVHSpawnPoint)
        return static_cast<IVHSpawnPoint*>(this);
    if (iid == gameobjects::IID_ISpawnPointSwitch)
        return static_cast<gameobjects::ISpawnPointSwitch*>(this);
    return SimpleObject::queryInterface(iid);
}

void VHSpawnPoint::init()
{
    SimpleObject::init();
    VHSpawnPointManager* manager = theVHSpawnPointManager();
    if (manager == nullptr || !manager->setGroup(static_cast<unsigned>(getGroup())))
        return;
    // Recorded only on success: a point that failed to join keeps c_noGroup and marks nothing
    // dirty. The stored number also stays right if the template's group changes later.
    if (manager->add(this))
        m_joinedGroup = getGroup();
}

void VHSpawnPoint::immediateDestroy()
{
    if (sarn::world::spawnPointManager)
        sarn::world::spawnPointManager->remove(this);
    // Cleared before the base tears the object down, so a flag change or move from there would no
    // longer touch the group.
    m_joinedGroup = c_noGroup;
    SimpleObject::immediateDestroy();
}

void VHSpawnPoint::updateFlags(sarn::u32 set, sarn::u32 clear)
{
    SimpleObject::updateFlags(set, clear);
    markGroupDirty();
}

void VHSpawnPoint::setAbsolutePosition(const sarn::Pos3& position)
{
    SimpleObject::setAbsolutePosition(position);
    markGroupDirty();
}

void VHSpawnPoint::markGroupDirty() const
{
    if (m_joinedGroup == c_noGroup)
        return;
    if (VHSpawnPointManager* manager = theVHSpawnPointManager())
        manager->makeAverageGroupPositionDirty(m_joinedGroup);
}

bool VHSpawnPoint::spawn(IObject* object, float)
{
    if (object == nullptr)
        return false;
    object->setAbsolutePosition(getAbsolutePosition());
    return true;
}

bool VHSpawnPoint::isOccupied(float) const
{
    return static_cast<double>(m_spawnPreventionDelay) + m_lastSpawnTime > sarn::WorldPref::mWorldTime;
}

const SpawnPointOptions* VHSpawnPoint::getSpawnPointOptions() const
{
    return &m_spawnTemplate->m_options;
}

int VHSpawnPoint::getGroup() const
{
    return m_spawnTemplate->m_group;
}

bool VHSpawnPoint::isBelowCriticalDamage() const
{
    // The search starts at the point itself and the first armour found decides; parents above it
    // are not asked. Hit points equal to the critical value already count.
    for (IObject* o = const_cast<VHSpawnPoint*>(this); o; o = o->m_parent)
        if (auto* armor = static_cast<IArmor*>(o->queryComponent(IID_IArmor, IID_IArmor)))
            return armor->isDestroyed() || armor->getHitPoints() <= armor->getCriticalDamage();
    return false;
}

IObject* VHSpawnPoint::entryWithin(float radius, int team) const
{
    gameobjects::IVHEntryPoints* entries = gameobjects::IVHEntryPoints::instance;
    sarn::world::IPlayerControlObject* found =
        entries ? entries->findEntryPoint(getAbsolutePosition(), radius, team, false, nullptr, false) : nullptr;
    return found ? static_cast<IObject*>(found->queryInterface(sarn::world::IID_IObject)) : nullptr;
}

void VHSpawnPoint::setEnabled(bool enabled)
{
    // Both branches go through updateFlags, so switching a point also marks its group dirty.
    if (enabled)
        updateFlags(0, sarn::world::OFDisabled);
    else
        updateFlags(sarn::world::OFDisabled, 0);
}

bool VHSpawnPoint::getEnabled() const
{
    return (m_flags & sarn::world::OFDisabled) == 0;
}

bool VHSpawnPoint::getActive(bool isAI, int team) const
{
    if (!getEnabled() || isBelowCriticalDamage())
        return false;
    const sarn::Pos3& at = getAbsolutePosition();
    sarn::collision::ITerrain* terrain = sarn::collision::terrainBase;
    gameobjects::IVehicleHost* host = gameobjects::vehicleHost();
    float minX = 0.0f;
    float minZ = 0.0f;
    float width = 0.0f;
    float depth = 0.0f;
    // The host's combat area comes first; failing that, the terrain from 0 to its size, edges
    // included. With neither, the position is not bounded.
    bool bounded = host && host->getCombatArea(minX, minZ, width, depth);
    if (!bounded && terrain) {
        width = terrain->getSizeX();
        depth = terrain->getSizeZ();
        bounded = true;
    }
    // Written so that a position that is not a number is outside.
    if (bounded && !(at.x >= minX && at.z >= minZ && at.x <= minX + width && at.z <= minZ + depth))
        return false;
    if (host && terrain && onGameServer() && terrain->getMaterial(at.x, at.z) == host->getHarmfulMaterial())
        return false;
    const float minHeight = m_spawnTemplate->m_minSpawnHeight;
    if (minHeight != VHSpawnPointTemplate::c_noMinSpawnHeight && terrain) {
        // Height counts from the ground or the water, whichever is higher: with ground 10, water
        // 25 and y 30 the clearance is 5, so a minimum of 8 refuses the point.
        const float ground = std::max(terrain->getHeight(at.x, at.z), terrain->getWaterLevel(at.x, at.z));
        if (at.y - ground < minHeight)
            return false;
    }
    const SpawnPointOptions& options = m_spawnTemplate->m_options;
    // With aiEnterOnSpawn alone only bots need an entry point and humans fall through to true;
    // enterOnSpawn asks it of both.
    if ((options.aiEnterOnSpawn && isAI) || options.enterOnSpawn)
        return entryWithin(isAI ? c_botEntryRadius : c_humanEntryRadius, team) != nullptr;
    return true;
}

IObject* VHSpawnPoint::getObjectToEnter(bool isAI, int team) const
{
    const SpawnPointOptions& options = m_spawnTemplate->m_options;
    // These cases must match the end of getActive, or a point could count as active with nothing
    // to enter.
    float radius = 0.0f;
    if (options.enterOnSpawn)
        radius = isAI ? c_botEntryRadius : c_humanEntryRadius;
    else if (options.aiEnterOnSpawn && isAI)
        radius = c_botEntryRadius;
    else
        return nullptr;
    IObject* entry = entryWithin(radius, team);
    return entry ? sarn::world::getRootParent(entry) : nullptr;
}

VHSpawnPoint* getVHSpawnPoint(sarn::world::ISpawnPoint* point)
{
    return dynamic_cast<VHSpawnPoint*>(point);
}

const VHSpawnPoint* getVHSpawnPoint(const sarn::world::ISpawnPoint* point)
{
    return dynamic_cast<const VHSpawnPoint*>(point);
}

} // namespace kelv::vh::rules
