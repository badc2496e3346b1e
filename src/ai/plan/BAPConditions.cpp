/*
 * Answers a plan's yes/no questions about a bot, its vehicle, other objects and weapons. Each
 * evaluate fetches what it needs through small helpers, gives a fixed answer when a piece is
 * missing, and otherwise compares against limits stored at construction, often as squares or
 * cosines to spare a root or an arc cosine. The boolean operators join conditions into a tree that
 * they own and walk from the front. The timer, the counter, the movement test and the heat test
 * change their own state when evaluated, so their answers depend on how often, and whether, they
 * are reached.
 */
#include "ai/plan/BAPConditions.h"

#include <algorithm>
#include <cmath>

#include "ai/core/Checkpoints.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/core/IAISettings.h"
#include "ai/core/IAITimer.h"
#include "ai/core/IAILandingZone.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AIPlayer.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/Weapon.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plan/PlanBot.h"

namespace kelv::vh::ai {

// Every concrete condition class here carries VH_AI_POOLED in the header and has its matching line
// in this list; the abstract bases have none. A new concrete class needs both.
VH_AI_POOL(BAPConAnd, 10)
VH_AI_POOL(BAPConOr, 10)
VH_AI_POOL(BAPConNot, 10)
VH_AI_POOL(BAPConEndOfPath, 10)
VH_AI_POOL(BAPConTime, 10)
VH_AI_POOL(BAPConIteration, 5)
VH_AI_POOL(BAPConGeneric1arg, 5)
VH_AI_POOL(BAPConGeneric2arg, 5)
VH_AI_POOL(BAPConInsideBattleZone, 5)
VH_AI_POOL(BAPConPosition, 10)
VH_AI_POOL(BAPConLineOfFire, 10)
VH_AI_POOL(BAPConObjectExists, 10)
VH_AI_POOL(BAPConObjectVisible, 10)
VH_AI_POOL(BAPConObjectHealth, 10)
VH_AI_POOL(BAPConObjectSpeed, 10)
VH_AI_POOL(BAPConObjectMoved, 10)
VH_AI_POOL(BAPConObjectOccupied, 10)
VH_AI_POOL(BAPConObjectEnemyOccupied, 10)
VH_AI_POOL(BAPConObjectInLandingZone, 10)
VH_AI_POOL(BAPConObjectTouchingLand, 10)
VH_AI_POOL(BAPConObjectValidPosition, 10)
VH_AI_POOL(BAPConObjectDistance, 10)
VH_AI_POOL(BAPConObjectDistanceToPoint, 10)
VH_AI_POOL(BAPConObjectBehind, 5)
VH_AI_POOL(BAPConObjectInFront, 5)
VH_AI_POOL(BAPConObjectInsideFrustum, 10)
VH_AI_POOL(BAPConObjectLineOfFire, 10)
VH_AI_POOL(BAPConObjectValidAiming, 10)
VH_AI_POOL(BAPConObjectValidPitchAiming, 10)
VH_AI_POOL(BAPConObjectValidYawAiming, 10)
VH_AI_POOL(BAPConPointAt, 5)
VH_AI_POOL(BAPConWeaponReadyToFire, 10)
VH_AI_POOL(BAPConWeaponHeat, 10)
VH_AI_POOL(BAPConWeaponMagAmmo, 10)
VH_AI_POOL(BAPConWeaponTargetReachable, 10)

namespace {

// Without a timer the time stands at 0, so a BAPConTime with a positive interval does not fire.
float gameTime() { return IAITimer::instance ? IAITimer::instance->getGameTime() : 0.0f; }

// Null for a null bot, so a caller that got a vehicle back may use bot without testing it again.
// Several evaluate methods below rely on this.
Information* ownVehicle(Bot* bot) { return bot ? resolveInformation(bot->getCurrentEquipment()) : nullptr; }

// The object's position, or where its motion puts it now.
sarn::Pos3 targetPoint(Information* t, bool usePositionEstimate)
{
    // An object without the mobile plug-in falls through to its plain position even when an
    // estimate was asked for. The object itself must not be null.
    if (usePositionEstimate)
        if (auto* mobile = plugInOf<IPIMobile>(t, IPKMobile)) {
            sarn::Pos3 estimate;
            mobile->getPositionEstimate(estimate);
            return estimate;
        }
    return t->getPosition();
}

// The result stays squared, so callers compare it with squared limits. With flat set the height is
// dropped: a difference of (3, 12, 4) gives 9 + 16 = 25 flat and 169 in full.
float squaredDistance(const sarn::Pos3& a, const sarn::Pos3& b, bool flat)
{
    const float dx = a.x - b.x, dy = flat ? 0.0f : a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// Drops the height and scales to length 1. A vertical or zero vector gives (0, 0) instead of a
// division by zero, and any dot product with it is then 0.
sarn::Vec2 flatUnit(const sarn::Vec3& v)
{
    const float length = std::sqrt(v.x * v.x + v.z * v.z);
    return length > 0.0f ? sarn::Vec2(v.x / length, v.z / length) : sarn::Vec2(0.0f, 0.0f);
}

} // namespace

// ---- boolean operators

BAPBoleanOp::BAPBoleanOp(const std::list<BAPCondition*>& conditions) : m_conditions(conditions)
{
    // Null entries stay in the list, so code that walks m_conditions has to skip them.
    for (BAPCondition* c : m_conditions)
        if (c)
            c->m_owner = this;
}

// Deletes the members, so a condition may belong to only one operator and appear in it once; a
// second entry would be deleted twice. Null entries do no harm here.
BAPBoleanOp::~BAPBoleanOp()
{
    for (BAPCondition* c : m_conditions)
        delete c;
}

void BAPBoleanOp::addCondition(BAPCondition* condition)
{
    if (condition)
        condition->m_owner = this;
    m_conditions.push_back(condition);
}

// Stops at the first false member, and the ones behind it are not evaluated. Order therefore
// matters for members with state: a BAPConIteration placed after a false member does not count
// down in that round.
bool BAPConAnd::evaluate(Bot* bot)
{
    checkpointPassed("AIBotActionPlan/BAPConAnd", __LINE__);
    for (BAPCondition* c : m_conditions)
        if (c && !c->evaluate(bot))
            return false;
    return true;
}

// Stops at the first true member, so a timer or counter placed later keeps its state untouched in
// that round.
bool BAPConOr::evaluate(Bot* bot)
{
    checkpointPassed("AIBotActionPlan/BAPConOr", __LINE__);
    for (BAPCondition* c : m_conditions)
        if (c && c->evaluate(bot))
            return true;
    return false;
}

BAPConNot::BAPConNot(BAPCondition* condition) { addCondition(condition); }

// The remaining conditions of the list are neither stored nor deleted here; they stay with the
// caller.
BAPConNot::BAPConNot(const std::list<BAPCondition*>& conditions)
{
    if (!conditions.empty())
        addCondition(conditions.front());
}

// Refusing null and a second member lets evaluate dereference the front entry after testing only
// that the list is not empty. A refused condition gets no owner and is not deleted by this
// operator.
void BAPConNot::addCondition(BAPCondition* condition)
{
    if (condition && m_conditions.empty())
        BAPBoleanOp::addCondition(condition);
}

bool BAPConNot::evaluate(Bot* bot)
{
    checkpointPassed("AIBotActionPlan/BAPConNot", __LINE__);
    return !m_conditions.empty() && !m_conditions.front()->evaluate(bot);
}

// ---- the bot's own state

bool BAPConEndOfPath::evaluate(Bot* bot)
{
    PlanBot* p = planBot(bot);
    return p && p->reachedEndOfPath();
}

// With started set, the first interval runs from construction. Otherwise the deadline set here is
// replaced at the first evaluation.
BAPConTime::BAPConTime(float interval, bool keepSchedule, bool started)
    : m_deadline(gameTime() + interval), m_interval(interval), m_started(started), m_keepSchedule(keepSchedule)
{
}

bool BAPConTime::evaluate(Bot*)
{
    checkpointPassed("AIBotActionPlan/BAPConTime", __LINE__);
    const float now = gameTime();
    if (!m_started) {
        m_started = true;
        m_deadline = now + m_interval;
    }
    if (now < m_deadline)
        return false;
    // Keeping the schedule moves the deadline by one interval from its old place, so missed pulses
    // are made up on the following evaluations. With interval 2, deadline 10 and now fixed at 15,
    // three evaluations are true (the deadline goes to 12, 14, 16) and the fourth is false.
    // Without it the deadline becomes 17 and the missed pulses are dropped.
    m_deadline = m_keepSchedule ? m_deadline + m_interval : now + m_interval;
    return true;
}

// Counts down before comparing: a count of 3 goes to 2 (false), 1 (false), 0 (true). A count of 1
// or less is true at once.
bool BAPConIteration::evaluate(Bot*)
{
    checkpointPassed("AIBotActionPlan/BAPConIteration", __LINE__);
    if (m_count > -1000000) // stays true without running down forever
        --m_count;
    return m_count < 1;
}

bool BAPConGeneric1arg::evaluate(Bot* bot)
{
    checkpointPassed("AIBotActionPlan/BAPConGeneric1arg", __LINE__);
    return m_test && m_test(m_data, bot);
}

bool BAPConGeneric2arg::evaluate(Bot* bot)
{
    checkpointPassed("AIBotActionPlan/BAPConGeneric2arg", __LINE__);
    // The preparation runs on every evaluation, before the test and with the same data, so the
    // test can read what it left there. Either function may be null; without a test the answer is
    // false.
    if (m_prepare)
        m_prepare(m_data, bot);
    return m_test && m_test(m_data, bot);
}

bool BAPConInsideBattleZone::evaluate(Bot* bot)
{
    Information* own = ownVehicle(bot);
    if (!own || !core::IAISettings::instance)
        return false;
    const sarn::Pos3 p = own->getPosition();
    const float sizeX = core::IAISettings::instance->getWorldMapSizeX();
    const float sizeZ = core::IAISettings::instance->getWorldMapSizeZ();
    // The map spans 0 to its size on both axes. The lower edge counts as inside and the upper one
    // does not: with size 1000 and margin 50, x = 50 passes and x = 950 fails.
    return p.x >= m_margin && sizeX - m_margin > p.x && p.z >= m_margin && sizeZ - m_margin > p.z;
}

BAPConPosition::BAPConPosition(const sarn::Pos3& point, float radius)
    : m_point(point), m_radiusSq(radius * radius), m_is3d(true)
{
}

// The point's y is a ground coordinate, which evaluate compares with the vehicle's world z. m_is3d
// has to stay false for such a point, or y would be read as a height.
BAPConPosition::BAPConPosition(const sarn::Pos2& point, float radius)
    : m_point(point.x, point.y, 0.0f), m_radiusSq(radius * radius), m_is3d(false)
{
}

bool BAPConPosition::evaluate(Bot* bot)
{
    Information* own = ownVehicle(bot);
    if (!own) {
        checkpointPassed("AIBotActionPlan/BAPConPosition", __LINE__);
        return true;
    }
    const sarn::Pos3 p = own->getPosition();
    if (m_is3d)
        return squaredDistance(p, m_point, false) <= m_radiusSq;
    // m_point.y holds the ground z here, so squaredDistance, which pairs y with y, cannot be used.
    const float dx = p.x - m_point.x, dz = p.z - m_point.y;
    return dx * dx + dz * dz <= m_radiusSq;
}

// Finds the eye, then asks the environment whether the line from there to the point hits anything.
// A missing piece counts as no line of fire.
bool BAPConLineOfFire::evaluate(Bot* bot)
{
    Information* own = ownVehicle(bot);
    PlanBot* p = planBot(bot);
    if (!own || !p || !IAIEnvironment::instance)
        return false;
    sarn::Pos3 eye;
    auto* ownObject = dynamic_cast<AIObject*>(own->getAIObject());
    if (m_useCurrentPose) {
        AIPlayer* player = p->getAIPlayer();
        if (!player)
            return false;
        // Row 3 of the transformation is its translation, which is the camera's place in the
        // world.
        eye = player->getCameraTransformation().getRow(3);
    } else {
        if (!ownObject)
            return false;
        // The camera position of a pose is relative to the object, so the vehicle's transformation
        // carries it into the world. This allows asking about a pose the bot is not in at the
        // moment.
        eye = own->getTransformation().transformPoint(ownObject->getSoldierPoseCameraPosition(m_pose));
    }
    // The line starts at the bot's own object, which would otherwise be able to block it.
    IAIEnvironment::AIObjects ignore;
    if (ownObject)
        ignore.push_back(ownObject);
    return !IAIEnvironment::instance->collideLineWithWorld(eye, m_point, ignore, bot->getLodLevel() != BLLFull, 0.75f,
                                                           true);
}

// ---- objects

Information* BAPConObject::target() const { return resolveInformation(m_target); }

bool BAPConObjectExists::evaluate(Bot*)
{
    checkpointPassed("AIBotActionPlan/BAPConObjectExists", __LINE__);
    return target() != nullptr;
}

// Asks only for a record, so a sighting marked as lost still counts, unlike in
// BAPConObjectLineOfFire.
bool BAPConObjectVisible::evaluate(Bot* bot)
{
    checkpointPassed("AIBotActionPlan/BAPConObjectVisible", __LINE__);
    return bot && bot->getSpottedObjectFromHandle(m_target) != nullptr;
}

// Health equal to the threshold counts as low enough. An object that is gone gives false, so this
// cannot stand in for a test that it was destroyed.
bool BAPConObjectHealth::evaluate(Bot*)
{
    checkpointPassed("AIBotActionPlan/BAPConObjectHealth", __LINE__);
    auto* physical = plugInOf<IPIPhysical>(target(), IPKPhysical);
    return physical && physical->getHealth() <= m_threshold;
}

bool BAPConObjectSpeed::evaluate(Bot*)
{
    checkpointPassed("AIBotActionPlan/BAPConObjectSpeed", __LINE__);
    Information* t = target();
    if (!t)
        return false;
    // IPKMobile is a bit number in the flags. An object without that bit counts as standing still,
    // while one that is gone has already given false.
    if ((t->getPlugInFlags() >> IPKMobile & 1u) == 0)
        return true;
    auto* mobile = plugInOf<IPIMobile>(t, IPKMobile);
    return !mobile || mobile->getSpeedMagnitude() < m_threshold;
}

bool BAPConObjectMoved::evaluate(Bot*)
{
    Information* t = target();
    if (!t)
        return false;
    const sarn::Pos3 p = t->getPosition();
    if (squaredDistance(p, m_lastPosition, false) <= m_distanceSq)
        return false;
    // The reference point moves only when a movement is reported, so slow drift adds up. With a
    // distance of 5, steps of 2 give false at 2 and 4 and true at 6, and measuring then restarts
    // from there.
    m_lastPosition = p;
    return true;
}

bool BAPConObjectOccupied::evaluate(Bot*)
{
    checkpointPassed("AIBotActionPlan/BAPConObjectOccupied", __LINE__);
    Information* t = target();
    // The unit plug-in is checked on the bot side's information first; the occupation itself is
    // read from the AI object behind it.
    if (!t || !t->getPlugIn(IPKUnit))
        return false;
    auto* unit = plugInOf<AIObjectUnit>(t->getAIObject(), AIOFUnit);
    return unit && unit->isOccupied();
}

bool BAPConObjectEnemyOccupied::evaluate(Bot* bot)
{
    checkpointPassed("AIBotActionPlan/BAPConObjectEnemyOccupied", __LINE__);
    Information* t = target();
    if (!t || !bot)
        return false;
    const int side = bot->getSide();
    return vehicleOccupied(m_target, side) && t->getSide() != side;
}

bool BAPConObjectInLandingZone::evaluate(Bot* bot)
{
    Information* t = target();
    PlanBot* p = planBot(bot);
    IAILandingZone* zone = p ? p->getLandingZone() : nullptr;
    return t && zone && zone->isInZone(t->getPosition());
}

bool BAPConObjectTouchingLand::evaluate(Bot*)
{
    auto* physical = plugInOf<IPIPhysical>(target(), IPKPhysical);
    // The call needs somewhere to put the ground normal; only its yes or no is used.
    sarn::Vec3 normal;
    return physical && physical->isTouchingLand(normal);
}

// The map type is read once, here, and stays as it is when the object later disappears. It remains
// -1 when the object is unknown or has no mobile template.
BAPConObjectValidPosition::BAPConObjectValidPosition(unsigned target) : BAPConObject(target), m_mapType(-1)
{
    Information* t = resolveInformation(target);
    if (auto* mobile = plugInOf<AIObjectMobile>(t ? t->getAIObject() : nullptr, AIOFMobile))
        if (mobile->getTemplate())
            m_mapType = mobile->getTemplate()->m_vehicleNumber;
}

bool BAPConObjectValidPosition::evaluate(Bot*)
{
    Information* t = target();
    if (!t)
        return true;
    if (!IAIPathfinding::instance)
        return false;
    const sarn::Pos3 p = t->getPosition();
    return IAIPathfinding::instance->isValidPosition(m_mapType, sarn::Vec2(p.x, p.z));
}

// No squared distance falls below the negative minimum, so only the upper limit has an effect.
BAPConObjectDistance::BAPConObjectDistance(unsigned target, float max, bool usePositionEstimate, bool flat)
    : BAPConObject(target), m_minSq(-1e20f), m_maxSq(max * max), m_usePositionEstimate(usePositionEstimate),
      m_flat(flat)
{
}

BAPConObjectDistance::BAPConObjectDistance(unsigned target, float min, float max, bool usePositionEstimate,
                                           bool flat)
    : BAPConObject(target), m_minSq(min * min), m_maxSq(max * max), m_usePositionEstimate(usePositionEstimate),
      m_flat(flat)
{
}

// The target is tested before the bot's vehicle, and the order decides the answer: a target that
// is gone gives true even when the bot has no vehicle, while a missing vehicle alone gives false.
// Both limits are inclusive.
bool BAPConObjectDistance::evaluate(Bot* bot)
{
    checkpointPassed("AIBotActionPlan/BAPConObjectDistance", __LINE__);
    Information* t = target();
    if (!t)
        return true;
    Information* own = ownVehicle(bot);
    if (!own)
        return false;
    const float d2 = squaredDistance(targetPoint(t, m_usePositionEstimate), own->getPosition(), m_flat);
    return m_minSq <= d2 && d2 <= m_maxSq;
}

BAPConObjectDistanceToPoint::BAPConObjectDistanceToPoint(const sarn::Vec3& point, unsigned target, float max,
                                                         bool usePositionEstimate, bool flat)
    : BAPConObject(target), m_point(point), m_minSq(-1e20f), m_maxSq(max * max),
      m_usePositionEstimate(usePositionEstimate), m_flat(flat)
{
}

BAPConObjectDistanceToPoint::BAPConObjectDistanceToPoint(const sarn::Vec3& point, unsigned target, float min,
                                                         float max, bool usePositionEstimate, bool flat)
    : BAPConObject(target), m_point(point), m_minSq(min * min), m_maxSq(max * max),
      m_usePositionEstimate(usePositionEstimate), m_flat(flat)
{
}

bool BAPConObjectDistanceToPoint::evaluate(Bot*)
{
    checkpointPassed("AIBotActionPlan/BAPConObjectDistanceToPoint", __LINE__);
    Information* t = target();
    if (!t)
        return true;
    const float d2 = squaredDistance(targetPoint(t, m_usePositionEstimate), m_point, m_flat);
    return m_minSq <= d2 && d2 <= m_maxSq;
}

// Compares, on the ground plane, the object's facing with the direction from it to the bot. For an
// object facing (0, 1) with the bot 10 units behind, the direction is (0, -1) and the cosine -1,
// which passes a limit of -0.5; a bot in front gives 1 and fails. When both share one ground
// position the cosine is 0, so the answer depends on the limit's sign alone.
bool BAPConObjectBehind::evaluate(Bot* bot)
{
    checkpointPassed("AIBotActionPlan/BAPConObjectBehind", __LINE__);
    Information* t = target();
    if (!t)
        return true;
    Information* own = ownVehicle(bot);
    if (!own)
        return false;
    const sarn::Pos3 a = targetPoint(t, m_usePositionEstimate);
    const sarn::Pos3 b = own->getPosition();
    const sarn::Vec2 f = flatUnit(t->getTransformation().getRow(2));
    const sarn::Vec2 u = flatUnit(sarn::Vec3(b.x - a.x, 0.0f, b.z - a.z));
    return m_cosLimit >= u.x * f.x + u.y * f.y;
}

bool BAPConObjectInFront::evaluate(Bot* bot)
{
    checkpointPassed("AIBotActionPlan/BAPConObjectInFront", __LINE__);
    Information* t = target();
    Information* own = ownVehicle(bot);
    if (!t || !own)
        return false;
    const sarn::Vec3 f = own->getTransformation().getRow(2);
    // Puts the plane at the offset along the facing, so the dot product below is the distance
    // beyond it. With a facing of length 1 and an offset of 5, an object 7 ahead gives 2 and
    // passes; one exactly on the plane gives 0 and fails.
    const sarn::Pos3 plane = own->getPosition() + f * m_offset;
    return sarn::dot(f, t->getPosition() - plane) > 0.0f;
}

bool BAPConObjectInsideFrustum::evaluate(Bot* bot)
{
    checkpointPassed("AIBotActionPlan/BAPConObjectInsideFrustum", __LINE__);
    Information* t = target();
    Information* own = ownVehicle(bot);
    PlanBot* p = planBot(bot);
    AIPlayer* player = p ? p->getAIPlayer() : nullptr;
    if (!t || !own || m_transformType != TTCamera || !player)
        return false;
    // The shape of the view is built once, at the first evaluation that gets this far, and reused
    // until m_frustumDirty is set again. The angles are in radians, 90 degrees for an obstructed
    // view and 120 otherwise.
    if (m_frustumDirty) {
        m_frustumDirty = false;
        const float fov = own->isOfType(ITObstructedView) ? 1.5707964f : 2.0943952f;
        m_frustum.setupFrustum(fov, 1.0f, 0.01f, player->getViewDistance());
    }
    // Unlike the shape, the placement has to follow the camera at every evaluation.
    m_frustum.transform(player->getCameraTransformation());
    auto* object = dynamic_cast<AIObject*>(t->getAIObject());
    // The bounding radius lets an object count while only part of it reaches into the view.
    // Without an AI object it is tested as a point.
    return m_frustum.inside(t->getPosition(), object ? object->getBoundingRadius() : 0.0f);
}

// Casts no ray of its own: it relies on the bot's spotted record and requires that the record is
// not marked as lost. The vehicle test also ensures that bot is not null before it is used.
bool BAPConObjectLineOfFire::evaluate(Bot* bot)
{
    checkpointPassed("AIBotActionPlan/BAPConObjectLineOfFire", __LINE__);
    if (!target() || !ownVehicle(bot))
        return false;
    const BotSpottedObject* seen = bot->getSpottedObjectFromHandle(m_target);
    return seen && !seen->m_lost;
}

// With both variables present the plan has already aimed, and their values are taken over without
// touching m_aimer. With either one missing it aims afresh. The direction is meaningful only when
// the result is true.
bool BAPConAiming::internalAiming(Bot* bot, sarn::Vec3& direction)
{
    if (m_valid && m_direction) {
        direction = m_direction->m_value;
        return m_valid->m_value;
    }
    return bot && aimAtTarget(bot, bot->getCurrentEquipment(), m_target, m_aimer, direction);
}

// The shared part of the three aiming tests: it gets a direction, finds the shooter's camera
// control and leaves the verdict to validate. The subclasses differ only in whether they check the
// whole direction, the pitch or the yaw.
bool BAPConAiming::evaluate(Bot* bot)
{
    sarn::Vec3 direction;
    if (!internalAiming(bot, direction))
        return false;
    Information* shooter = resolveInformation(m_shooter == ~0u ? bot->getCurrentEquipment() : m_shooter);
    auto* camera = plugInOf<AIObjectControlInfo>(shooter ? shooter->getAIObject() : nullptr, AIOFControlInfo);
    return camera && validate(*camera, direction);
}

bool BAPConObjectValidAiming::validate(AIObjectControlInfo& camera, const sarn::Vec3& direction)
{
    return camera.validateCameraDirection(direction);
}

bool BAPConObjectValidPitchAiming::validate(AIObjectControlInfo& camera, const sarn::Vec3& direction)
{
    return camera.validateCameraDirectionPitch(direction);
}

bool BAPConObjectValidYawAiming::validate(AIObjectControlInfo& camera, const sarn::Vec3& direction)
{
    return camera.validateCameraDirectionYaw(direction);
}

BAPConPointAt::BAPConPointAt(unsigned target, const sarn::Vec3& offset, float angle)
    : m_target(target), m_cosLimit(std::cos(std::clamp(angle, -1000.0f, 1000.0f))), m_offset(offset)
{
}

bool BAPConPointAt::evaluate(Bot* bot)
{
    checkpointPassed("AIBotActionPlan/BAPConPointAt", __LINE__);
    Information* t = resolveInformation(m_target);
    if (!t)
        return true;
    Information* own = ownVehicle(bot);
    if (!own)
        return false;
    sarn::Vec3 d = t->getPosition() + m_offset;
    d.normalize();
    return sarn::dot(d, own->getTransformation().getRow(2)) >= m_cosLimit;
}

// ---- weapons

bool BAPConWeaponReadyToFire::evaluate(Bot*)
{
    Weapon* w = weapon();
    return w && w->isReadyToFire();
}

// Two limits keep the answer from flickering around one value. With high 0.8 and low 0.3, a heat
// of 0.8 gives false and sets m_overheated; cooling to 0.5 is still false, and 0.3 clears it and
// gives true. A later 0.5 is then true as well.
bool BAPConWeaponHeat::evaluate(Bot*)
{
    Weapon* w = weapon();
    if (!w)
        return false;
    const float heat = w->getHeat();
    if (m_overheated) {
        if (heat <= m_low) {
            m_overheated = false;
            return true;
        }
        return false;
    }
    if (heat < m_high)
        return true;
    m_overheated = true;
    return false;
}

bool BAPConWeaponMagAmmo::evaluate(Bot*)
{
    checkpointPassed("AIBotActionPlan/BAPConWeaponMagAmmo", __LINE__);
    Weapon* w = weapon();
    if (!w || !m_count)
        return false;
    const int n = w->getNMags();
    const std::vector<int> mags = w->getMags();
    const int c = m_count->m_value;
    // Low mode: having no magazines left counts as low whatever the count is, and a negative
    // number of magazines or rounds gives false. With a count of 5, a front magazine of 5 is low
    // and one of 6 is not.
    if (!m_changeMode) {
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (mags.empty() || mags.front() < 0)
            return false;
        return mags.front() <= c;
    }
    // In change mode no magazines compare as 0 rounds, so a remembered count of 0 reports no
    // change and any other count does.
    if (n == 0)
        return c != 0;
    if (n < 0 || mags.empty())
        return false;
    return mags.front() != c;
}

bool BAPConWeaponTargetReachable::evaluate(Bot* bot)
{
    Weapon* w = weapon();
    // A resolved target implies that m_target is not null, which the spotted lookup below relies
    // on.
    Information* t = m_target ? resolveInformation(m_target->m_value) : nullptr;
    Information* own = ownVehicle(bot);
    if (!w || !t || !own)
        return false;
    const BotSpottedObject* seen = bot->getSpottedObjectFromHandle(m_target->m_value);
    if (!seen)
        return false;
    // The weapon is read from its variable at each evaluation and may differ from the last one, so
    // the aimer is set up again each time.
    setAimerFor(m_aimer, *w);
    const WeaponTemplate* weaponTemplate = w->getWeaponTemplate();
    if (weaponTemplate && weaponTemplate->m_isThrown) {
        // The throw is computed relative to the bot's vehicle, towards the place where the
        // target's motion puts it now.
        const sarn::Vec3 relative = targetPoint(t, true) - own->getPosition();
        const float now = gameTime();
        // Two samples of the same point, 0.1 apart in time, present the target to the aimer as
        // standing still relative to the bot.
        m_aimer.addTargetSample(relative, sarn::Vec3(), now - 0.1f);
        m_aimer.addTargetSample(relative, sarn::Vec3(), now);
        sarn::Vec3 direction, predicted;
        if (!m_aimer.getFiringDirection(now, 0.5f, true, direction, predicted, nullptr))
            return false;
    }
    // Written only on success, so after a false answer the variable keeps its earlier value. It
    // receives the spotted point, not the estimate used for the throw.
    if (m_result)
        m_result->m_value = seen->m_worldPoint;
    return true;
}

} // namespace kelv::vh::ai
