/*
 * Builds a soldier's way out of a predicted collision as a short ground move after standing up.
 * createPlan() gathers motion, templates and search box, and gets the dodge from dodgePoint(), a
 * thin layer over the shared dodgeOffset(). It then tests points against the box to choose between
 * the dodge, the waypoint goal G and a step back to K.
 */
#include "ai/plangen/BBPAvoidCollisionInfantery.h"

#include <cmath>

#include "ai/bot/BotMain.h"
#include "ai/bot/WaypointList.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plangen/AvoidDodge.h"
#include "ai/plangen/PlanBuilder.h"

namespace kelv::vh::ai {

using namespace planframe;

namespace {

float dot(const sarn::Vec2& a, const sarn::Vec2& b) { return a.x * b.x + a.y * b.y; }
float sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }
bool inBox(const sarn::Pos2& p, const sarn::Pos2& lo, const sarn::Pos2& hi)
{
    return lo.x <= p.x && p.x <= hi.x && lo.y <= p.y && p.y <= hi.y;
}

} // namespace

// Works from the squared length: (3, 4) gives 25, then 5, then (0.6, 0.8). The negated comparison
// also catches NaN, so a vector holding one comes back as zero.
sarn::Vec2 BBPAvoidCollisionInfantery::normalised(sarn::Vec2 w)
{
    const float sq = dot(w, w);
    if (std::fabs(sq - 1.0f) <= 1.1920929e-7f)
        return w;
    if (!(sq >= 1.4210855e-14f))
        return sarn::Vec2(0.0f, 0.0f);
    const float length = std::sqrt(sq);
    return sarn::Vec2(w.x / length, w.y / length);
}

BBPAvoidCollisionInfantery::Dodge BBPAvoidCollisionInfantery::dodgePoint(const sarn::Pos2& P, const sarn::Pos2& Q,
                                                                         const sarn::Vec2& v, const sarn::Vec2& o)
{
    // The offset is as long as the velocity. With P (10, 10), v (4, 0), the obstacle at (14, 12)
    // and o (-1, 0), the normal is (0, -4) and the side -8, so the step is (2.83, -2.83) and the
    // point (12.83, 7.17).
    const AvoidDodge dodge = dodgeOffset(P, Q, v, o);
    Dodge d;
    d.normal = dodge.normal;
    d.behind = dodge.behind;
    d.point = sarn::Pos2(P.x + dodge.offset.x, P.y + dodge.offset.y);
    return d;
}

BBPAvoidCollisionInfantery::BBPAvoidCollisionInfantery(int id)
{
    m_id = id;
    m_contactOffsets = perBot(sarn::Vec2(0.0f, 0.0f));
}

BotScript* BBPAvoidCollisionInfantery::createPlan(Bot* bot)
{
    BotMain* owner = prologue(bot);
    if (owner == nullptr)
        return nullptr;
    Information* obstacle = resolveInformation(getObstacle(bot));
    auto* obstacleMotion = obstacle ? plugInOf<IPIMobile>(obstacle, IPKMobile) : nullptr;
    Information* self = resolveInformation(bot->getCurrentEquipment());
    auto* motion = self ? plugInOf<IPIMobile>(self, IPKMobile) : nullptr;
    auto* mobileObject = self ? aiPlugIn<AIObjectMobile>(self->getAIObject(), 2) : nullptr;
    auto* controlObject = self ? aiPlugIn<AIObjectControlInfo>(self->getAIObject(), 5) : nullptr;
    auto* physical = self ? plugInOf<IPIPhysical>(self, IPKPhysical) : nullptr;
    IAIPathfinding* paths = IAIPathfinding::instance;
    if (obstacleMotion == nullptr || motion == nullptr || mobileObject == nullptr ||
        mobileObject->getTemplate() == nullptr || controlObject == nullptr ||
        controlObject->getTemplate() == nullptr || physical == nullptr || paths == nullptr)
        return nullptr;
    const AITemplateControlInfo& ct = *controlObject->getTemplate();
    const std::uint64_t drive = channelBit(ct.m_driveThrottleControl) | channelBit(ct.m_driveTurnControl);
    const float maxSpeed = mobileObject->getTemplate()->m_maxSpeed;
    const int vehicle = mobileObject->getTemplate()->m_vehicleNumber;
    const float contactTime = getTimeToContact(bot);

    const sarn::Pos3 own = self->getPosition();
    const sarn::Pos3 other = obstacle->getPosition();
    const sarn::Pos2 P(own.x, own.z);
    const sarn::Vec3 speed = motion->getSpeed();
    const sarn::Vec3 obstacleSpeed = obstacleMotion->getSpeed();
    const sarn::Vec2 v(speed.x, speed.z);
    const Dodge dodge = dodgePoint(P, sarn::Pos2(other.x, other.z), v,
                                   normalised(sarn::Vec2(obstacleSpeed.x, obstacleSpeed.z)));
    // Always taken, so the sideways shift is defined on both paths of the dodge.
    const float s = dot(dodge.normal, sarn::Vec2(other.x - own.x, other.z - own.z));
    const unsigned level = paths->getVehicleMinLevel(vehicle);

    sarn::Pos2 boxMin = P, boxMax = P, centre = P;
    // Without a box, the box shrinks to the soldier's own position. Borders count as inside, so a
    // dodge point equal to P, as for a soldier at rest, still passes.
    if (!paths->getBox(vehicle, P, boxMin, boxMax, centre)) {
        boxMin = P;
        boxMax = P;
    }
    const float R = physical->getRadius();
    sarn::Pos3 G;
    WaypointList* list = owner->getWaypoints();
    const bool hasGoal = list && list->getGoalPoint(G);
    // The speed asked for on the way to the goal: full with the obstacle behind, zero otherwise.
    const float pressing = dodge.behind ? maxSpeed : 0.0f;

    Builder b{m_id};
    auto step = [&](const sarn::Pos3& to, float v0, BAPCondition* until) -> BAPStatement* {
        return b.make<BAPAMoveToDirect>(bot, to, v0, v0, until, drive, m_id, false);
    };
    // A lambda, so that a timer is made only in the branches that take it over; one made up front
    // would be left without an owner in the others.
    auto timeOut = [&] { return b.make<BAPConTime>(1.1f * contactTime, false, false); };
    const sarn::Vec3 facing = self->getFaceing();
    const sarn::Pos3 K(own.x - 2.0f * facing.x, own.y - 2.0f * facing.y, own.z - 2.0f * facing.z);
    BAPStatement* move = nullptr;
    if (inBox(dodge.point, boxMin, boxMax)) {
        const sarn::Pos3 T(dodge.point.x, 0.0f, dodge.point.y);
        move = step(T, dodge.behind ? maxSpeed : 0.3f * maxSpeed,
                    b.conditions<BAPConOr>({timeOut(), b.make<BAPConPosition>(dodge.point, 5.0f)}));
    } else {
        // D2 is only a probe for room and is never walked to. It pushes the dodge point farther
        // from the obstacle's side by 3 * 2^level normals: at level 2 with s below zero the shift
        // is -12, which adds 12 normals. The normal is as long as the velocity, so speed scales
        // the push too. With s at zero D2 is the dodge point itself, already known to lie outside.
        const float shift = 3.0f * std::ldexp(1.0f, static_cast<int>(level > 16u ? 16u : level)) * sign(s);
        const sarn::Pos2 D2(dodge.point.x - shift * dodge.normal.x, dodge.point.y - shift * dodge.normal.y);
        if (!inBox(D2, boxMin, boxMax)) {
            // Without a goal the soldier steps back instead of to a goal it has not got.
            move = hasGoal ? step(G, pressing, b.conditions<BAPConOr>({timeOut(), b.make<BAPConPosition>(G, 2.0f * R)}))
                           : step(K, 0.5f * maxSpeed, timeOut());
        } else if (!hasGoal) {
            move = step(K, 0.5f * maxSpeed, b.make<BAPConPosition>(K, 2.0f * R));
        } else if (!inBox(sarn::Pos2(K.x, K.z), boxMin, boxMax)) {
            move = step(G, pressing, b.make<BAPConPosition>(G, 2.0f * R));
        } else {
            // Slow down first, back up second: the first step asks for speed zero and ends when
            // the speed condition stops holding for the soldier, and only then does the step to K
            // begin.
            move = b.group<BAPCombinerSerial>(
                {step(G, 0.0f,
                      b.conditions<BAPConNot>({b.make<BAPConObjectSpeed>(bot->getCurrentEquipment(), 0.1f)})),
                 step(K, 0.5f * maxSpeed, b.make<BAPConPosition>(K, 2.0f * R))});
        }
    }
    // The pose carries a condition that is true at once, so it does not hold up the move that
    // follows it in the serial group.
    BAPStatement* root = b.group<BAPCombinerSerial>({b.make<BAPASoldierPose>(SPStanding, b.make<BAPConTrue>(), m_id),
                                                     move});
    if (root == nullptr || move == nullptr || b.failed) {
        delete root;
        return nullptr;
    }
    return handOver(root, this);
}

} // namespace kelv::vh::ai
