/*
 * Keeps a side's records of world objects current and answers where an object is, how high it
 * stands and how certain the knowledge is. A refresh starts in setTime(): a Known record copies
 * position, transformation and side, refreshPlugIns() then passes the time to the plug-ins, and a
 * primary object is filed anew in the owner side's grid. A Real record copies none of these and
 * asks its AI object at each call. The clock and the environment are global instances, and either
 * may be absent.
 */
#include "ai/knowledge/Information.h"

#include <algorithm>
#include <cmath>

#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAITimer.h"
#include "ai/core/SCurve.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/IAIInformationGrid.h"
#include "ai/knowledge/InformationPlugIns.h"

namespace kelv::vh::ai {

namespace {

constexpr unsigned c_constructedFlag = 1u << 6;

float gameTimeNow() { return IAITimer::instance ? IAITimer::instance->getGameTime() : 0.0f; }

// Over water the altitude counts from the water surface.
float altitudeAt(const sarn::Pos3& p)
{
    IAIEnvironment* world = IAIEnvironment::instance;
    if (world == nullptr)
        return p.y;
    return std::min(world->getAltitude(p), p.y - world->getWaterLevel(p.x, p.z));
}

// The condition of a unit: a quarter from its health, half from its
// ammunition and a quarter always.
float unitCondition(float health, float ammo)
{
    // Curve values of 1 for health and 0 for ammunition give 0.25 + 0 + 0.25 = 0.5.
    // IPIUnit::setTime() uses the same weights, so the two must change together.
    const float bracket = 0.5f * SCurve::calculate(ammo) + 0.25f;
    return 0.25f * SCurve::calculate(health) + bracket;
}

} // namespace

void InformationPlugIn::setTime() { setTime(gameTimeNow()); }

Information::Information(AIObject* object, unsigned types, float basicTemp, float time, float allowedTimeDiff)
    : m_types(types), m_allowedTimeDiff(allowedTimeDiff), m_flags(c_constructedFlag), m_basicTemp(basicTemp),
      m_temp(basicTemp), m_time(time), m_aiObject(object)
{
}

Information::~Information()
{
    for (InformationPlugIn*& plugIn : m_plugIns) {
        delete plugIn;
        plugIn = nullptr;
    }
}

IAIObject* Information::getAIObject() { return m_aiObject; }

bool Information::addPlugIn(InformationPlugIn* plugIn)
{
    if (plugIn == nullptr)
        return false;
    const int kind = plugIn->getType();
    // A refused plug-in still belongs to the caller; to replace one, call removePlugIn() first.
    if (kind < 0 || kind >= c_informationPlugInKinds || m_plugIns[kind] != nullptr)
        return false;
    m_plugIns[kind] = plugIn;
    // Flag and slot change together: refreshPlugIns() takes a set unit bit as proof that the slot
    // is not null.
    m_flags |= 1u << kind;
    return true;
}

bool Information::removePlugIn(int kind)
{
    if (kind < 0 || kind >= c_informationPlugInKinds || m_plugIns[kind] == nullptr)
        return false;
    delete m_plugIns[kind];
    m_plugIns[kind] = nullptr;
    m_flags &= ~(1u << kind);
    return true;
}

float Information::getAltitude() { return altitudeAt(getPosition()); }

float Information::getAltitude(const sarn::Vec3& along) { return lowestAltitude(along, 10); }

// Samples at equal steps: a vector of length 100 in 10 steps is read at 0, 20, 30 and so on to
// 100. A zero vector reads only the start; steps must not be 0.
float Information::lowestAltitude(const sarn::Vec3& along, int steps)
{
    sarn::Pos3 p = getPosition();
    const float length = along.length();
    float result = altitudeAt(p);
    const float step = length / static_cast<float>(steps);
    const sarn::Vec3 d = along / static_cast<float>(steps);
    // The first point past the start is not sampled.
    p += d;
    float travelled = step;
    for (int i = 0; i < steps && travelled < length; ++i) {
        p += d;
        result = std::min(result, altitudeAt(p));
        travelled += step;
    }
    return result;
}

sarn::Vec3 Information::getFaceing() { return getTransformation().getRow(2); }

void Information::refreshPlugIns(float time)
{
    if ((m_flags & 1u << IPKUnit) != 0)
        if (auto* physical = dynamic_cast<IPIPhysical*>(m_plugIns[IPKPhysical])) {
            // The physical plug-in goes first because the condition needs its new health, while
            // the ammunition is still the stored one. The loop below refreshes it again along with
            // the rest.
            physical->setTime(time);
            auto* unit = static_cast<IPIUnit*>(m_plugIns[IPKUnit]);
            unit->setCondition(unitCondition(physical->getHealth(), unit->getStoredAmmo()));
        }
    for (InformationPlugIn* plugIn : m_plugIns)
        if (plugIn)
            plugIn->setTime(time);
}

// ---- Real ---------------------------------------------------------------------------

InformationReal::InformationReal(AIObject* object, unsigned types, float basicTemp, float now, float allowedTimeDiff)
    : Information(object, types, basicTemp, now - 2.0f * allowedTimeDiff, allowedTimeDiff)
{
}

// Construction sets m_time two allowed differences back, so a first call at the creation time can
// refresh: created at 100 with a difference of 2, m_time is 96 and any time above 98 passes.
void InformationReal::setTime(float time)
{
    // m_time stays where construction put it: every later call refreshes.
    if (time > m_time + m_allowedTimeDiff)
        refreshPlugIns(time);
}

sarn::Pos3 InformationReal::getPosition() { return m_aiObject->getPosition(); }

sarn::Mat4 InformationReal::getTransformation() { return m_aiObject->getTransformation(); }

int InformationReal::getSide() { return m_aiObject->getSide(); }

// ---- Known --------------------------------------------------------------------------

InformationKnown::InformationKnown(AIObject* object, unsigned types, float now, float degeneration, float basicTemp,
                                   float allowedTimeDiff, int ownerSide)
    : Information(object, types, basicTemp, -1.0f, allowedTimeDiff), m_seenTime(now), m_degeneration(degeneration),
      m_side(object ? object->getSide() : 0), m_ownerSide(ownerSide)
{
}

void InformationKnown::setTime(float time)
{
    // The order matters: the mobile plug-in asks the record for its side during the refresh, and
    // the grid files the record by its position, so both must be copied beforehand.
    if (time > m_time + m_allowedTimeDiff && m_aiObject != nullptr) {
        m_position = m_aiObject->getPosition();
        m_transformation = m_aiObject->getTransformation();
        m_side = m_aiObject->getSide();
        refreshPlugIns(time);
        m_time = time;
        if (m_aiObject->isPrimary())
            if (IAIEnvironment* world = IAIEnvironment::instance)
                if (IAIInformationGrid* grid =
                        world->getInformationGrid(m_ownerSide, (m_flags & 1u << IPKUnit) != 0))
                    grid->addAndUpdatePosition(m_aiObject->getInformation(m_ownerSide));
    }
    // Moves even when nothing was copied, so the sighting may be newer than the copies.
    m_seenTime = time;
}

void InformationKnown::setTime(float time, float security)
{
    security = std::clamp(security, 0.0f, 1.0f);
    if (!(getSecurity() < security))
        return;
    setTime(time);
    // Knowledge that fades at once cannot be dated back: the sighting is now.
    if (!(m_degeneration > 0.0f))
        return;
    // Without this reset the second call, whose time lies before the one just stored, would fail
    // the test in setTime() and copy nothing.
    m_time = -1.0f;
    setTime(time - 1.0f / (security * m_degeneration));
}

float InformationKnown::getSecurity(float time)
{
    // Knowledge that never lasts is certain up to the sighting and gone after it.
    if (!(m_degeneration > 0.0f))
        return time > m_seenTime ? 0.0f : 1.0f;
    // Seen at 100 with a degeneration of 20, the curve is read at 0.5 at time 110 and at 1.5 at
    // time 130, so it has to accept values beyond 1.
    return 1.0f - SCurve::calculate((time - m_seenTime) / m_degeneration);
}

float InformationKnown::getSecurity() { return getSecurity(gameTimeNow()); }

// ---- Dummy --------------------------------------------------------------------------

InformationDummy::InformationDummy(const sarn::Pos3& position, int side, unsigned types)
    : Information(nullptr, types, 0.0f, -1.0f, 0.0f), m_position(position), m_side(side)
{
    m_transformation.set(sarn::Vec4(0.0f, 0.0f, 1.0f, 0.0f), sarn::Vec4(0.0f, 1.0f, 0.0f, 0.0f),
                         sarn::Vec4(1.0f, 0.0f, 0.0f, 0.0f), sarn::Vec4(position.x, position.y, position.z, 1.0f));
}

InformationDummy::InformationDummy(const sarn::Pos3& position, const sarn::Mat4& transformation, int side,
                                   unsigned types)
    : Information(nullptr, types, 0.0f, -1.0f, 0.0f), m_position(position), m_transformation(transformation),
      m_side(side), m_name("DummyInformation")
{
}

} // namespace kelv::vh::ai
