/*
 * Places a bot's land vehicle, boat or soldier one step further along its move statement; six thin
 * entries differ in the Rules they pass to move(). That method checks the statement, the break
 * condition and the mobile template, and puts physics to sleep before it asks the statement for a
 * point. Direction and distance to the point give a step length and a heading, ground or water
 * gives the height, and the finished matrix is set on the AI object in one call.
 */
#include "ai/interpreter/EntryMoveToMedium.h"

#include <algorithm>
#include <cmath>

#include "ai/core/Bot.h"
#include "ai/core/Checkpoints.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/core/IAITimer.h"
#include "ai/core/PlaneTools.h"
#include "ai/interpreter/BoatControl.h"
#include "ai/interpreter/CarControl.h"
#include "ai/interpreter/EntryParts.h"
#include "ai/interpreter/InfanteryControl.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/PlanBot.h"

namespace kelv::vh::ai {

namespace {

namespace io = sarn::io;

constexpr float c_pi = 3.1415927f;
constexpr float c_halfPi = 1.5707964f;
constexpr float c_fullCircle = 6.2831855f;
// Least turn per step in radians, about 0.225 degrees, so that a vehicle whose step is close to
// zero still comes round to its point.
constexpr float c_minTurn = 0.003926991f;
// Floor for the speed factor taken from the heading: a vehicle facing away from its point keeps
// moving, which its turn budget depends on.
constexpr float c_minSpeedShare = 0.2f;
// Metres; when a step would overshoot a point nearer than this, the object moves this far along
// its own forward row instead.
constexpr float c_finalApproach = 0.5f;
constexpr float c_proneDrop = 0.5f;

float signOf(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }

const AITemplateMobile* mobileTemplate(AIObject* object)
{
    auto* mobile = object ? dynamic_cast<AIObjectMobile*>(object->getAIPlugIn(AIOFMobile)) : nullptr;
    return mobile ? mobile->getTemplate() : nullptr;
}

// Any other pose gives a share of zero: the soldier may turn towards its point but does not
// advance.
float poseShare(int pose)
{
    switch (pose) {
    case SPStanding: return 1.0f;
    case SPCrouching: return 0.5f;
    case SPLying: return 0.25f;
    default: return 0.0f;
    }
}

// A path vehicle outside the table is open ground, so every place is valid.
bool validFor(int vehicle, float x, float z)
{
    IAIPathfinding* paths = IAIPathfinding::instance;
    if (paths == nullptr || vehicle < 0 || !paths->isVehicleUsed(vehicle))
        return true;
    return paths->isValidPosition(vehicle, sarn::Vec2(x, z));
}

// The rows of a frame on the ground's normal; false when the heading lies
// along the normal and gives no frame.
bool groundFrame(const sarn::Vec3& up, const sarn::Vec3& heading, sarn::Mat4& m)
{
    // The heading is laid onto the surface by two cross products: up (0,1,0) and heading (0,0,1)
    // give right (1,0,0) and forward (0,0,1). No row is written until both vectors are normalized,
    // so a false result leaves m unchanged.
    sarn::Vec3 right = sarn::cross(up, heading);
    if (right.normalize() != 0)
        return false;
    sarn::Vec3 forward = sarn::cross(right, up);
    if (forward.normalize() != 0)
        return false;
    m.setRow(0, right);
    m.setRow(1, up);
    m.setRow(2, forward);
    return true;
}

// Expects a level heading of unit length, since nothing is normalized here; the right row is the
// heading turned a quarter circle.
void uprightFrame(const sarn::Vec3& heading, sarn::Mat4& m)
{
    m.setRow(0, sarn::Vec3(heading.z, 0.0f, -heading.x));
    m.setRow(1, sarn::Vec3(0.0f, 1.0f, 0.0f));
    m.setRow(2, heading);
}

bool finite(const sarn::Mat4& m)
{
    for (int r = 0; r < 4; ++r) {
        const sarn::Vec3 v = m.getRow(r);
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return false;
    }
    return true;
}

// Height above the surface the bot moves on; one that floats more than twice
// its radius above it sinks by its radius a step instead of snapping down.
float landHeight(Bot* bot, float x, float z, float current, float lodHeight, sarn::Vec3& normal)
{
    // With radius 1 over ground 10, a height of 15 sinks to 14, 13 and 12; at 12 the gap is no
    // longer above 2, so the next step sets it to 10 + lodHeight. An object below the surface is
    // lifted at once.
    float h = 0.0f, radius = 0.0f;
    normal = sarn::Vec3(0.0f, 1.0f, 0.0f);
    if (IAIEnvironment* world = IAIEnvironment::instance)
        world->getPathfindingHeightAndNormal(bot, x, z, h, normal, radius);
    if (current > h && current - h > 2.0f * radius)
        return current - radius;
    return h + lodHeight;
}

// Working values of one placement. For moves to an object, from holds the information record's
// position instead.
struct Step {
    sarn::Pos3 from;     // the AI object's position
    sarn::Vec2 d;        // to the point
    float dist = 0.0f;
    sarn::Mat4 m;        // the AI object's transformation
    float y0 = 0.0f;     // the record's height
};

} // namespace

bool EntryMoveToMedium::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryMoveToMedium", 88);
    return move(statement, bot, ok, done, Rules{Kind::Land, false, 0.6f});
}

bool EntryMoveToMediumBoat::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryMoveToMediumBoat", 89);
    return move(statement, bot, ok, done, Rules{Kind::Boat, false, 0.9f});
}

bool EntryMoveToMediumSoldier::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryMoveToMediumSoldier", 76);
    return move(statement, bot, ok, done, Rules{Kind::Soldier, false, 1.0f});
}

bool EntryMoveToObjectMedium::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    return move(statement, bot, ok, done, Rules{Kind::Land, true, 0.6f});
}

bool EntryMoveToObjectMediumBoat::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    return move(statement, bot, ok, done, Rules{Kind::Boat, true, 0.6f});
}

bool EntryMoveToObjectMediumSoldier::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    return move(statement, bot, ok, done, Rules{Kind::Soldier, true, 1.0f});
}

// The outcome travels in ok and done; the return value is true on every path. Early exits after
// the controls are released leave the object where it was, with its physics asleep.
bool EntryMoveToMedium::move(BotScript* script, Bot* bot, bool& ok, bool& done, const Rules& rules)
{
    // The aircraft's moves share the types; only the ground and sea kinds are served.
    auto* s = dynamic_cast<BAPAMoveTo*>(script);
    auto* toObject = dynamic_cast<BAPAMoveToObject*>(script);
    if (s == nullptr || (rules.toObject && toObject == nullptr)) {
        ok = false;
        done = true;
        return true;
    }
    if (s->m_breakCondition && s->m_breakCondition->evaluate(bot)) {
        ok = done = true;
        return true;
    }
    done = false;
    Information* own = equipmentOf(bot);
    AIObject* object = own ? own->aiObject() : nullptr;
    const AITemplateMobile* mobile = mobileTemplate(object);
    AIObjectPhysical* physical = physicalOf(own);
    // A boat needs its physical plug-in as well, because the grounded case below reads the
    // bounding box without another check.
    if (mobile == nullptr || (rules.kind == Kind::Boat && physical == nullptr)) {
        ok = false;
        done = true;
        return true;
    }
    ok = true;
    sleepPhysics(own);
    if (rules.kind == Kind::Land)
        CarControl::resetControls(inputOf(bot), true, false, false);
    else if (rules.kind == Kind::Soldier)
        infanteryResetControls(inputOf(bot), true, false, false);
    else if (!rules.toObject) {
        bool stopped = false;
        BoatControl::resetControls(bot, true, false, false, stopped);
    }

    // A target that no longer resolves finishes the move as a success, since ok is already true
    // here.
    if (rules.toObject && resolveInformation(toObject->m_target) == nullptr) {
        done = true;
        return true;
    }
    Step st;
    if (!rules.toObject)
        st.from = object->getPosition();
    s->update(bot, 0);
    bool valid = false;
    const sarn::Pos2 point = s->getSecondPoint(valid);
    if (!valid) {
        ok = false;
        done = true;
        return true;
    }
    if (rules.toObject)
        st.from = own->getPosition();
    st.d = sarn::Vec2(point.x - st.from.x, point.y - st.from.z);
    st.dist = st.d.length();
    // Standing on the point gives no direction, whatever the removal distance.
    if (st.dist < s->getMaxPointRemovalDistance() || !(st.dist > 0.0f)) {
        // Reaching a point is not yet the end of the move: the bot's plan says whether the path is
        // finished, and without a plan it counts as finished. Moves to an object leave done false
        // and wait for the target to move on.
        if (!rules.toObject) {
            PlanBot* face = planBot(bot);
            done = face ? face->reachedEndOfPath() : true;
        }
        return true;
    }
    st.m = object->getTransformation();
    st.y0 = own->getPosition().y;
    // The distance is known to be above zero here, so the division gives a unit direction.
    const sarn::Vec2 e = st.d / st.dist;
    const sarn::Vec3 forwardRow = st.m.getRow(2);
    const float dt = IAITimer::instance ? IAITimer::instance->getTimeIncrease() : 0.0f;

    sarn::Pos3 next = st.from;
    sarn::Vec3 heading;
    sarn::Vec3 normal(0.0f, 1.0f, 0.0f);
    if (rules.kind == Kind::Soldier) {
        // The pose is only requested; the step length uses the pose the object has now. False
        // makes the choice go by the bot's control of the place rather than its security.
        requestPose(bot, wantedPose(*s, bot, own, false));
        const int pose = object->getSoldierPose();
        // For example, 0.1 s at top speed 6 while crouching gives 0.1 * 6 * 0.5 = 0.3 metres.
        const float step = dt * mobile->m_maxSpeed * poseShare(pose);
        if (step <= st.dist) {
            next.x += e.x * step;
            next.z += e.y * step;
            heading = sarn::Vec3(e.x, 0.0f, e.y);
        } else if (rules.toObject) {
            // The step would overshoot, so the soldier lands exactly on the point.
            next.x += st.d.x;
            next.z += st.d.y;
            heading = sarn::Vec3(e.x, 0.0f, e.y);
        } else if (st.dist > c_finalApproach) {
            next.x += st.d.x;
            next.z += st.d.y;
            heading = sarn::Vec3(st.d.x, 0.0f, st.d.y);
        } else {
            next.x += c_finalApproach * forwardRow.x;
            next.z += c_finalApproach * forwardRow.z;
            heading = sarn::Vec3(forwardRow.x, 0.0f, forwardRow.z);
        }
        heading.normalize();
        next.y = landHeight(bot, next.x, next.z, st.y0, mobile->m_lodHeight, normal);
        if (pose == SPLying) {
            next.y -= c_proneDrop;
            if (!groundFrame(normal, heading, st.m))
                uprightFrame(heading, st.m);
        } else if (heading.lengthSqr() > 0.0f) {
            uprightFrame(heading, st.m);
        }
    } else {
        sarn::Vec2 f(forwardRow.x, forwardRow.z);
        f.normalize();
        const float cosA = sarn::dot(f, e);
        // The clamped value is the sine between facing and direction, so this yields its negated
        // arcsine: facing (0,1) with the point towards (1,0) gives acos(1) - pi/2 = -pi/2. The
        // clamp keeps rounding from pushing acos out of its domain.
        float angle = std::acos(std::clamp(e.x * f.y - e.y * f.x, -1.0f, 1.0f)) - c_halfPi;
        // A sine cannot tell ahead from behind. For a point 150 degrees round, the line above
        // gives -0.52; the negative cosine turns that into -3.14 + 0.52 = -2.62.
        if (cosA < 0.0f)
            angle = signOf(angle) * c_pi - angle;
        // Speed falls with the angle to the point and with the tilt of the vehicle's up row. On
        // level ground with share 0.6 and top speed 20, straight ahead gives 12 and a right angle
        // 0.2 * 12 = 2.4.
        const float speed = std::max(cosA, c_minSpeedShare) * st.m.getRow(1).y * rules.share * mobile->m_maxSpeed;
        const float step = dt * speed;
        // Arc length over radius: a step of 1 metre at turning radius 10 allows 0.1 radians. Radii
        // below 1 count as 1, which also avoids dividing by zero.
        const float maxTurn = std::max(step / std::max(mobile->m_turnRadius, 1.0f), c_minTurn);
        if (maxTurn >= c_fullCircle || std::fabs(angle) <= maxTurn) {
            heading = rules.toObject ? sarn::Vec3(e.x, 0.0f, e.y) : sarn::Vec3(st.d.x, 0.0f, st.d.y);
        } else {
            sarn::rotateXZ(sarn::Vec3(f.x, 0.0f, f.y), heading, signOf(angle) * maxTurn);
        }
        heading.normalize();
        if (step <= st.dist) {
            // A vehicle following an object travels along its limited heading and so drives a
            // curve; one bound for a point goes straight at it while only its frame turns
            // gradually.
            const sarn::Vec2 along = rules.toObject ? sarn::Vec2(heading.x, heading.z) : e;
            next.x += along.x * step;
            next.z += along.y * step;
        } else if (rules.toObject || st.dist > c_finalApproach) {
            next.x += st.d.x;
            next.z += st.d.y;
        } else {
            next.x += c_finalApproach * forwardRow.x;
            next.z += c_finalApproach * forwardRow.z;
        }
        if (rules.kind == Kind::Boat) {
            if (!rules.toObject) {
                object->releaseObjectFromSpawner();
                // Off the boat's water at both ends, it waits for the path.
                const int vehicle = mobile->m_vehicleNumber;
                if (s->usesPathfinding() && !validFor(vehicle, st.from.x, st.from.z) &&
                    !validFor(vehicle, next.x, next.z))
                    return true;
            }
            IAIEnvironment* world = IAIEnvironment::instance;
            const float ground = world ? world->getHeightAndNormal(next.x, next.z, normal) : 0.0f;
            const float water = world ? world->getWaterLevel(next.x, next.z) : 0.0f;
            // With water at 10, lodHeight 1 and ground at 9.5, 9 <= 9.5 means aground: a box 3
            // high puts the boat at 9.5 + 1.5 = 11, tilted to the ground. Over ground at 5 it
            // floats upright at 10 + 1 = 11.
            if (water - mobile->m_lodHeight <= ground) {
                const sarn::LocalBoundingBox& box = physical->getLocalBoundingBox();
                next.y = ground + 0.5f * (box.m_max.y - box.m_min.y);
                groundFrame(normal, heading, st.m);
            } else {
                next.y = water + mobile->m_lodHeight;
                if (heading.lengthSqr() > 0.0f)
                    uprightFrame(heading, st.m);
            }
        } else {
            next.y = landHeight(bot, next.x, next.z, st.y0, mobile->m_lodHeight, normal);
            // When no frame can be built, the rotation rows stay as they were and only the
            // position changes.
            groundFrame(normal, heading, st.m);
        }
    }
    st.m.setRow(3, next);
    // Template values that are not numbers move nothing.
    if (!finite(st.m))
        return true;
    object->setTransformation(st.m, bot->getSide());
    s->setStatus(0);
    return true;
}

} // namespace kelv::vh::ai
