/*
 * Supplies the goals and path points of move actions. Run as statements they go to
 * failWithoutExecutor; what they offer is a first point with a box, a second point with a valid
 * flag, and update to advance the path. The straight move answers with its target, while the
 * finding moves start a path through the bot at construction and take one point from it at once. A
 * move to an object first turns the object into a goal the vehicle can reach, and can search again
 * on a condition.
 */
#include "ai/plan/BAPMoveTo.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "ai/core/Checkpoints.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/PlanBot.h"

namespace kelv::vh::ai {

VH_AI_POOL(BAPAMoveToDirect, 10)
VH_AI_POOL(BAPAMoveToFinding, 10)
VH_AI_POOL(BAPAMoveToObjectFinding, 10)

namespace {

// The bot's path caches: point, second point, object, second object.
constexpr int c_pointCache = 0;
constexpr int c_pointCacheAlt = 1;
constexpr int c_objectCache = 2;
constexpr int c_objectCacheAlt = 3;

// The y of a Pos2 holds the world's z; height is dropped.
sarn::Pos2 xz(const sarn::Pos3& p) { return sarn::Pos2(p.x, p.z); }
sarn::Pos2 xz(const MapPos& p) { return sarn::Pos2(static_cast<float>(p.x), static_cast<float>(p.z)); }

float flatDistanceSq(const sarn::Pos2& a, const sarn::Pos2& b)
{
    const float dx = a.x - b.x, dz = a.y - b.y;
    return dx * dx + dz * dz;
}

int pathVehicle(Bot* bot)
{
    PlanBot* p = planBot(bot);
    return p ? p->getPathVehicle() : -1;
}

bool validPoint(int vehicle, const sarn::Pos2& p)
{
    return IAIPathfinding::instance && IAIPathfinding::instance->isValidPosition(vehicle, sarn::Vec2(p.x, p.y));
}

} // namespace

BAPAMoveTo::BAPAMoveTo(const sarn::Pos3& coordinate, float maxSpeed, float maxArriveSpeed,
                       BAPCondition* breakCondition, std::uint64_t controls, int planId)
    : BAPAction(planId), BAPAComponentSoldierPose(SPStanding, SPLying, 1.0f + 14.0f * planRandom(), SPCrouching, 0.0f,
                                                  10.0f),
      m_coordinate(coordinate), m_maxSpeed(maxSpeed), m_maxArriveSpeed(maxArriveSpeed), m_breakCondition(breakCondition)
{
    // The pose threshold is random twice: 1 + 14 times a draw here, then times 1 + 5 times a
    // second draw in the pose rule. With both draws at 0.5 that is 8 * 3.5 = 28.
    m_controls = controls;
    ownCondition(m_breakCondition, this);
}

// The caller's own pointer to other stays set after the delete. It must not be the break
// condition, which would then be deleted twice.
void BAPAMoveTo::deleteConditions(BAPCondition* other)
{
    delete m_breakCondition;
    m_breakCondition = nullptr;
    delete other;
}

bool BAPAMoveTo::execute(Bot*, bool& ok, bool& done) { return failWithoutExecutor(ok, done); }

bool BAPAMoveTo::update(Bot*, int) { return false; }

// ---- along a direction

BAPAMoveToDirection::BAPAMoveToDirection(const sarn::Pos3& start, const sarn::Vec3& direction, float maxSpeed,
                                         float maxArriveSpeed, BAPCondition* breakCondition,
                                         BAPCondition* turnOnlyCondition, std::uint64_t controls, int planId)
    : BAPAction(planId), BAPAComponentSoldierPose(SPStanding, SPLying, 1.0f, SPCrouching, 0.0f, 5.0f), m_start(start),
      m_direction(direction), m_maxSpeed(maxSpeed), m_maxArriveSpeed(maxArriveSpeed),
      m_breakCondition(breakCondition), m_turnOnlyCondition(turnOnlyCondition)
{
    // The base threshold is a fixed 1 here, so only the pose rule's draw varies it, up to 6, and a
    // pose is held half as long as in BAPAMoveTo.
    m_controls = controls;
    ownCondition(m_breakCondition, this);
    ownCondition(m_turnOnlyCondition, this);
}

BAPAMoveToDirection::~BAPAMoveToDirection()
{
    delete m_breakCondition;
    delete m_turnOnlyCondition;
}

bool BAPAMoveToDirection::execute(Bot*, bool& ok, bool& done) { return failWithoutExecutor(ok, done); }

// ---- straight

BAPAMoveToDirect::BAPAMoveToDirect(Bot*, const sarn::Pos3& target, float maxSpeed, float maxArriveSpeed,
                                   BAPCondition* breakCondition, std::uint64_t controls, int planId,
                                   bool isEmergencyMove)
    : BAPAMoveTo(target, maxSpeed, maxArriveSpeed, breakCondition, controls, planId), m_targetXZ(xz(target)),
      m_isEmergencyMove(isEmergencyMove)
{
}

sarn::Pos2& BAPAMoveToDirect::getFirstPointAndBox(sarn::Pos2& corner1, sarn::Pos2& corner2, Bot* bot)
{
    sarn::Pos2 centre;
    // The corners start on the target, so without a pathfinder the box is a single point.
    corner1 = corner2 = m_targetXZ;
    if (IAIPathfinding::instance)
        IAIPathfinding::instance->getBox(pathVehicle(bot), m_targetXZ, m_targetXZ, corner1, corner2, centre);
    return m_targetXZ;
}

sarn::Pos2& BAPAMoveToDirect::getSecondPoint(bool& valid)
{
    valid = true;
    return m_targetXZ;
}

// ---- along a path to a point

BAPAMoveToFinding::BAPAMoveToFinding(Bot* bot, const sarn::Pos3& target, float maxSpeed, float maxArriveSpeed,
                                     BAPCondition* breakCondition, std::uint64_t controls, int planId,
                                     bool usePathCache0, float goalRadius)
    : BAPAMoveTo(target, maxSpeed, maxArriveSpeed, breakCondition, controls, planId), BAPPathPoints(bot),
      m_goalRadius(std::fabs(goalRadius))
{
    checkpointPassed("AIBotActionPlan/BAPAMoveToFinding", __LINE__);
    PlanBot* p = planBot(bot);
    // The radius is passed on with its sign, while m_goalRadius holds its magnitude. A point is
    // fetched right away, so getSecondPoint can answer before the first update; it counts only
    // while m_pointValid is true.
    m_pointValid = p && p->initPathfinding(m_coordinate, usePathCache0 ? c_pointCache : c_pointCacheAlt, goalRadius);
    if (m_pointValid) {
        MapPos next;
        m_pointValid = p->getNewIntermediatePathPos(m_endOfPath, next);
        m_nextPathPoint = xz(next);
    }
}

sarn::Pos2& BAPPathPoints::firstPointAndBox(sarn::Pos2& corner1, sarn::Pos2& corner2)
{
    corner1 = m_boxCorner1;
    corner2 = m_boxCorner2;
    return m_firstPoint;
}

float BAPPathPoints::removalDistance() const
{
    PlanBot* p = planBot(m_bot);
    return p ? p->getMaxPathPosRemovalDistance() : 0.0f;
}

sarn::Pos2& BAPAMoveToFinding::getSecondPoint(bool& valid)
{
    valid = m_pointValid;
    return m_nextPathPoint;
}

bool BAPAMoveToFinding::update(Bot* bot, int)
{
    checkpointPassed("AIBotActionPlan/BAPAMoveToFinding", __LINE__);
    PlanBot* p = planBot(bot);
    if (!p) {
        m_pointValid = false;
        return false;
    }
    // The path is advanced before a point is taken from it. The result returned is that of
    // updatePath, so validity must be read from getSecondPoint.
    const bool result = p->updatePath();
    MapPos next;
    m_pointValid = p->getNewIntermediatePathPos(m_endOfPath, next);
    sarn::Pos2 q = xz(next);
    // Path points are whole numbers, so the move would end on the cell's integer coordinates. With
    // a goal of (103.7, 58.2) and a last point of (103, 58), the truncated goal matches and the
    // exact one is used.
    if (m_goalRadius == 0.0f && p->reachedEndOfPath()) {
        // The exact goal inside the path's last map cell.
        const sarn::Pos2& goal = p->getCurrDesiredGoalPos();
        if (static_cast<std::int32_t>(goal.x) == next.x && static_cast<std::int32_t>(goal.y) == next.z)
            q = goal;
    }
    m_nextPathPoint = q;
    return result;
}

// ---- along a path to an object

BAPAMoveToObject::BAPAMoveToObject(unsigned target, float radius, float maxSpeed, float maxArriveSpeed,
                                   BAPCondition* breakCondition, std::uint64_t controls, int planId)
    : BAPAMoveTo(sarn::Pos3(0.0f, 0.0f, 0.0f), maxSpeed, maxArriveSpeed, breakCondition, controls, planId),
      m_target(target), m_radius(radius)
{
}

BAPAMoveToObjectFinding::BAPAMoveToObjectFinding(Bot* bot, unsigned target, float radius, float maxSpeed,
                                                 float maxArriveSpeed, BAPCondition* breakCondition,
                                                 std::uint64_t controls, int planId, bool useObjectCache2,
                                                 BAPCondition* repathCondition, float minDistance)
    : BAPAMoveToObject(target, radius, maxSpeed, maxArriveSpeed, breakCondition, controls, planId),
      BAPPathPoints(bot), m_useObjectCache2(useObjectCache2), m_repathCondition(repathCondition),
      m_minDistance(std::min(minDistance, radius))
{
    // m_minDistance was capped at the radius, so 8 with a radius of 5 becomes 5; the bot is not
    // asked to keep farther off than it may stand.
    ownCondition(m_repathCondition, this);
    PlanBot* p = planBot(bot);
    if (p && bot && resolveInformation(bot->getCurrentEquipment()) && resolveInformation(target)) {
        initObjectFinding();
        if (m_objectPointValid)
            takeNextPathPoint(p);
    } else {
        m_objectPointValid = false;
    }
}

void BAPAMoveToObjectFinding::takeNextPathPoint(PlanBot* bot)
{
    MapPos next;
    m_objectPointValid = bot->getNewIntermediatePathPos(m_endOfPath, next);
    m_nextPathPoint = xz(next);
}

sarn::Pos2& BAPAMoveToObjectFinding::getSecondPoint(bool& valid)
{
    valid = m_objectPointValid;
    return m_nextPathPoint;
}

// Beyond m_minDistance it looks for a spot near the target, otherwise for one to back off to. goal
// is written only on success, but goalRadius may change even when the answer is false.
bool BAPAMoveToObjectFinding::findGoal(sarn::Pos3& goal, float& goalRadius)
{
    IAIPathfinding* paths = IAIPathfinding::instance;
    Information* own = m_bot ? resolveInformation(m_bot->getCurrentEquipment()) : nullptr;
    Information* target = resolveInformation(m_target);
    if (!own || !target || !paths)
        return false;
    const int vehicle = pathVehicle(m_bot);
    const int side = m_bot->getSide();

    auto* motion = plugInOf<IPIMobile>(target, IPKMobile);
    // If the target has no motion of its own and is not a primary object, the motion of its
    // primary is used, through the information the bot's side has on it.
    IAIObject* targetObject = target->getAIObject();
    if (!motion && targetObject && !targetObject->isPrimary())
        if (IAIObject* primary = targetObject->getPrimaryObject())
            motion = plugInOf<IPIMobile>(resolveInformation(primary->getInformation(side)), IPKMobile);

    auto* physical = plugInOf<IPIPhysical>(target, IPKPhysical);
    // A small target tightens the radius: asked for 20 with a target radius of 3, the goal radius
    // is 3.3. The spots tried below are still measured against m_radius.
    const float cap = physical ? 1.1f * physical->getRadius() : std::numeric_limits<float>::max();
    goalRadius = std::min(m_radius, cap);

    const sarn::Pos3 t3 = target->getPosition();
    const sarn::Pos2 t = xz(t3);
    sarn::Pos2 o = xz(own->getPosition());
    // The search needs a valid start; failing that, the valid position from the bot's own motion
    // stands in for o in all that follows.
    if (!validPoint(vehicle, o)) {
        auto* ownMotion = plugInOf<IPIMobile>(own, IPKMobile);
        sarn::Pos3 valid;
        if (!ownMotion || !ownMotion->getValidPosition(valid))
            return false;
        o = xz(valid);
    }
    const float radiusSq = m_radius * m_radius;
    const float d = std::sqrt(flatDistanceSq(o, t));
    sarn::Pos2 found;
    if (d > m_minDistance) {
        // Tried in order: the target itself, its motion's valid position, a trace between target
        // and bot, and a trace between target and a strategic position near it. The last three
        // must lie within m_radius of the target.
        if (validPoint(vehicle, t)) {
            goal = t3;
            return true;
        }
        sarn::Pos3 g;
        if (motion && motion->getValidPosition(g) && validPoint(vehicle, xz(g)) &&
            flatDistanceSq(xz(g), t) <= radiusSq) {
            goal = g;
            return true;
        }
        if (paths->traceValidPoint(vehicle, t, o, found) && flatDistanceSq(found, t) <= radiusSq) {
            goal = sarn::Pos3(found.x, 0.0f, found.y);
            return true;
        }
        MapPos near;
        const MapPos cell(static_cast<std::int32_t>(t.x), 0, static_cast<std::int32_t>(t.y));
        if (paths->getNearStrategicPosition(vehicle, cell, near) &&
            paths->traceValidPoint(vehicle, t, xz(near), found) && flatDistanceSq(found, t) <= radiusSq) {
            goal = sarn::Pos3(found.x, 0.0f, found.y);
            return true;
        }
        return false;
    }
    // Too close: back off behind the vehicle, or to the strategic position
    // that leads away from the target best.
    const sarn::Vec3 forward = own->getTransformation().getRow(2);
    const sarn::Pos2 behind(o.x - forward.x * m_radius, o.y - forward.z * m_radius);
    if (paths->trace(vehicle, o, behind, &found) && std::sqrt(flatDistanceSq(found, t)) >= m_minDistance) {
        goal = sarn::Pos3(found.x, 0.0f, found.y);
        return true;
    }
    std::vector<MapPos> candidates;
    paths->getStrategicPositionsWithInRadius(
        vehicle, MapPos(MapPos::cellOf(o.x), 0, MapPos::cellOf(o.y)), m_radius, candidates);
    const sarn::Pos2 towards(t.x - o.x, t.y - o.y);
    const float length = std::sqrt(towards.x * towards.x + towards.y * towards.y);
    // With the bot on top of the target there is no direction away from it, and the division below
    // needs a length.
    if (length < 0.001f)
        return false;
    const sarn::Pos2 u(towards.x / length, towards.y / length);
    const float minSq = m_minDistance * m_minDistance;
    float best = 0.0f;
    const MapPos* chosen = nullptr;
    for (const MapPos& c : candidates) {
        const sarn::Pos2 cp = xz(c);
        const float s = flatDistanceSq(t, cp);
        if (s <= minSq)
            continue;
        sarn::Pos2 w(cp.x - o.x, cp.y - o.y);
        const float wl = std::sqrt(w.x * w.x + w.y * w.y);
        if (wl > 0.0f)
            w = sarn::Pos2(w.x / wl, w.y / wl);
        // The angle part is 2 straight away from the target, 1 sideways and 0 towards it; the
        // distance part reaches 1 at about 2.24 times m_minDistance. With m_minDistance 10, a
        // point straight away and 20 from the target scores 2 * 0.8 = 1.6 and beats a sideways one
        // 25 from it, at 1.0.
        const float away = minSq > 0.0f ? std::clamp(s / (5.0f * minSq), 0.0f, 1.0f) : 1.0f;
        const float score = std::fabs(1.0f - (u.x * w.x + u.y * w.y)) * away;
        // Of equal scores the first wins. The pointer stays good because candidates is not changed
        // after this.
        if (score > best) {
            best = score;
            chosen = &c;
        }
    }
    if (!chosen)
        return false;
    goal = sarn::Pos3(static_cast<float>(chosen->x), 0.0f, static_cast<float>(chosen->z));
    return true;
}

void BAPAMoveToObjectFinding::initObjectFinding()
{
    checkpointPassed("AIBotActionPlan/BAPAMoveToObjectFinding", __LINE__);
    sarn::Pos3 goal;
    float goalRadius = 0.0f;
    PlanBot* p = planBot(m_bot);
    if (!p || !findGoal(goal, goalRadius)) {
        m_objectPointValid = false;
        return;
    }
    // Reached only with a goal, so a failed search leaves the old coordinate. The end flag is
    // cleared for the new path, and the callers fetch its first point afterwards.
    m_coordinate = goal;
    m_entryValue = 0.0f;
    m_endOfPath = false;
    m_objectPointValid = p->initPathfinding(goal, m_useObjectCache2 ? c_objectCache : c_objectCacheAlt, goalRadius);
}

bool BAPAMoveToObjectFinding::update(Bot* bot, int)
{
    checkpointPassed("AIBotActionPlan/BAPAMoveToObjectFinding", __LINE__);
    PlanBot* p = planBot(bot);
    if (!p || !resolveInformation(bot->getCurrentEquipment()) || !resolveInformation(m_target)) {
        m_objectPointValid = false;
        return false;
    }
    if (m_repathCondition && m_repathCondition->evaluate(bot)) {
        // The latch limits a condition that stays true to one search: true on steps 5 to 8, it
        // searches on step 5 and then only if the path's end is reached. A step where it is false
        // opens the latch again.
        if (!m_repathLatched || p->reachedEndOfPath()) {
            m_repathLatched = true;
            initObjectFinding();
        }
    } else {
        m_repathLatched = false;
    }
    // An invalid point stays invalid until a repath succeeds, as no point is taken from the path
    // before that.
    if (!m_objectPointValid)
        return false;
    const bool result = p->updatePath();
    takeNextPathPoint(p);
    return result;
}

} // namespace kelv::vh::ai
