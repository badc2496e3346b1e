/*
 * Sets up the three aircraft move actions and keeps their targets current. Each constructor takes
 * over the break condition, which the destructor deletes. The point and object kinds merely fail
 * when executed; the direction kind reports failure too, but may use the call to fix its start and
 * heading. The object kind refreshes its goal whenever getFirstPoint is called.
 */
#include "ai/plan/BAPMoveTo3d.h"

#include <cmath>

#include "ai/core/Bot.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPool.h"
#include "base/math/BaseVector3.h"
#include "world/IObject.h"

namespace kelv::vh::ai {

// The pool's operator new may answer null; the constructor then does not run, so a break condition
// already made still belongs to the caller.
VH_AI_POOL(BAPAMoveTo3d, 5)
VH_AI_POOL(BAPAMoveTo3dDirection, 5)
VH_AI_POOL(BAPAMoveTo3dObject, 5)

BAPAMoveTo3d::BAPAMoveTo3d(Bot* bot, const sarn::Pos3& goal, const sarn::Pos3&, float maxSpeed, float maxArriveSpeed,
                           BAPCondition* breakCondition, std::uint64_t controls, float altitude, int planId)
    : BAPAction(planId), m_maxSpeed(maxSpeed), m_maxArriveSpeed(maxArriveSpeed), m_breakCondition(breakCondition),
      m_goal(goal), m_altitude(altitude)
{
    m_controls = controls;
    ownCondition(m_breakCondition, this);
    // Seeds the last-step axes with the aircraft's present right, up and forward, rows 0 to 2 of
    // its transformation.
    if (Information* own = bot ? resolveInformation(bot->getCurrentEquipment()) : nullptr) {
        const sarn::Mat4 m = own->getTransformation();
        m_lastRight = m.getRow(0);
        m_lastUp = m.getRow(1);
        m_lastForward = m.getRow(2);
    }
}

bool BAPAMoveTo3d::execute(Bot*, bool& ok, bool& done) { return failWithoutExecutor(ok, done); }

BAPAMoveTo3dDirection::BAPAMoveTo3dDirection(const sarn::Pos3& start, float maxSpeed, float maxArriveSpeed,
                                             const sarn::Vec3& direction, BAPCondition* breakCondition,
                                             std::uint64_t controls, float altitude, int planId)
    : BAPAction(planId), m_maxSpeed(maxSpeed), m_maxArriveSpeed(maxArriveSpeed), m_altitude(altitude), m_start(start),
      m_direction(direction), m_breakCondition(breakCondition), m_needsStart(false)
{
    m_controls = controls;
    ownCondition(m_breakCondition, this);
}

// Direction stays zero and the start is not worked out until execute has found the aircraft, so
// execute must run before either is read.
BAPAMoveTo3dDirection::BAPAMoveTo3dDirection(float distanceAhead, float maxSpeed, float maxArriveSpeed,
                                             BAPCondition* breakCondition, std::uint64_t controls, float altitude,
                                             int planId)
    : BAPAction(planId), m_maxSpeed(maxSpeed), m_maxArriveSpeed(maxArriveSpeed), m_altitude(altitude),
      m_direction(0.0f, 0.0f, 0.0f), m_breakCondition(breakCondition), m_distanceAhead(distanceAhead),
      m_needsStart(true)
{
    m_controls = controls;
    ownCondition(m_breakCondition, this);
}

bool BAPAMoveTo3dDirection::execute(Bot* bot, bool& ok, bool& done)
{
    ok = false;
    done = true;
    if (!m_needsStart)
        return false;
    Information* own = bot ? resolveInformation(bot->getCurrentEquipment()) : nullptr;
    IAIObject* object = own ? own->getAIObject() : nullptr;
    sarn::world::IObject* world = object ? object->getObject() : nullptr;
    if (!world)
        return false; // tried again at the next step
    // Cleared only once the aircraft is found, so the start is fixed a single time and later turns
    // do not move it.
    m_needsStart = false;
    const sarn::Mat4& m = world->getAbsoluteTransformation();
    const sarn::Vec3 f = m.getRow(2);
    const sarn::Vec3 p = m.getRow(3);
    // The offset runs along the unflattened forward axis, so pitch shortens it: forward (0.6, 0.8,
    // 0) and a distance of 100 put the start 60 ahead in x.
    m_start = sarn::Pos3(p.x + f.x * m_distanceAhead, m_altitude, p.z + f.z * m_distanceAhead);
    m_direction = sarn::Vec3(f.x, 0.0f, f.z);
    const float s = m_direction.lengthSqr();
    // Pointing straight up or down leaves no heading to scale, so the direction becomes zero.
    // Otherwise (0.6, 0, 0) has s = 0.36 and is scaled by 1 / 0.6 to (1, 0, 0).
    if (s <= sarn::c_normalizeEpsilon)
        m_direction = sarn::Vec3(0.0f, 0.0f, 0.0f);
    else if (std::fabs(s - 1.0f) > sarn::c_normalizeEpsilon)
        m_direction = m_direction * (1.0f / std::sqrt(s));
    return false;
}

BAPAMoveTo3dObject::BAPAMoveTo3dObject(unsigned target, float mobileTargetDistance, float extraValue,
                                       float fixedTargetDistance, float altitude, BAPCondition* breakCondition,
                                       std::uint64_t controls, int planId)
    : BAPAction(planId), m_target(target), m_mobileTargetDistance(mobileTargetDistance), m_extraValue(extraValue),
      m_fixedTargetDistance(fixedTargetDistance), m_breakCondition(breakCondition), m_altitude(altitude)
{
    m_controls = controls;
    ownCondition(m_breakCondition, this);
    if (Information* t = resolveInformation(target)) {
        // The shift binds tighter than the &, so this tests the single bit numbered IPKMobile.
        m_targetIsMobile = (t->getPlugInFlags() >> IPKMobile & 1u) != 0;
        m_goal = t->getPosition();
    }
}

bool BAPAMoveTo3dObject::execute(Bot*, bool& ok, bool& done) { return failWithoutExecutor(ok, done); }

sarn::Pos3& BAPAMoveTo3dObject::getFirstPoint()
{
    // The reference returned is to m_goal, which the next call may overwrite; copy the point to
    // keep it.
    Information* t = resolveInformation(m_target);
    if (!t)
        return m_goal;
    auto* mobile = m_targetIsMobile ? plugInOf<IPIMobile>(t, IPKMobile) : nullptr;
    if (mobile)
        mobile->getPositionEstimate(m_goal);
    else
        m_goal = t->getPosition();
    return m_goal;
}

} // namespace kelv::vh::ai
