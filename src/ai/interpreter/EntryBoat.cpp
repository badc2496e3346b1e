/*
 * Runs the boat statements of a plan, one step per call, and writes the result to the bot's input
 * channels. Both point moves check statement and boat through boatFor and then share sail, which
 * steers through BoatControl or stops at the point. The move along a direction instead works out
 * its own heading and runs the shared regulators on yaw and throttle, keeping the last facing,
 * last speed and approach state in the statement between steps. Each execute returns true, and the
 * outcome travels in ok and done.
 */
#include "ai/interpreter/EntryBoat.h"

#include <cmath>

#include "ai/core/Checkpoints.h"
#include "ai/interpreter/BoatControl.h"
#include "ai/interpreter/ControlFunctions.h"
#include "ai/interpreter/DriveParts.h"
#include "ai/interpreter/EntryParts.h"
#include "ai/interpreter/InputChannels.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/PlanBot.h"

namespace kelv::vh::ai {

namespace io = sarn::io;

namespace {

constexpr float c_halfPi = 1.5707964f;

// The same quarter turn is used for the facing and for the line, so both circle centres lie on the
// same side: (0, 1) gives (1, 0).
sarn::Vec2 unitNormal(const sarn::Vec2& v) { return unitOf(sarn::Vec2(v.y, -v.x)); }

// The move's statement and the boat with its motion and shape, or the
// step's end: through the break condition, or failed.
Information* boatFor(BAPAMoveTo* move, Bot* bot, bool& ok, bool& done)
{
    if (!stepGoesOn(move != nullptr, move ? move->m_breakCondition : nullptr, bot, ok, done))
        return nullptr;
    Information* boat = equipmentOf(bot);
    if (boat == nullptr || boat->getPlugIn(IPKMobile) == nullptr || boat->getPlugIn(IPKPhysical) == nullptr) {
        failStep(ok, done);
        return nullptr;
    }
    return boat;
}

// Sails to the move's current point; at it, stops, and a move to a point is
// done at the end of the bot's path once the boat has stopped.
bool sail(BAPAMoveTo* move, Bot* bot, Information* boat, bool toObject, bool& ok, bool& done)
{
    sarn::Pos2 point;
    if (!takePathPoint(move, bot, ok, done, point))
        return true;
    const sarn::Pos3 position = boat->getPosition();
    const sarn::Vec2 d = point - sarn::Pos2(position.x, position.z);
    const float dist = d.length();
    // The test for a positive distance protects the division below when the removal distance is 0.
    // A distance that is not finite leads to stopping.
    if (dist >= move->getMaxPointRemovalDistance() && dist > 0.0f && std::isfinite(dist)) {
        // Only the template's speed limits the boat.
        ok = BoatControl::towardsDirection(bot, boat, d / dist, move, inputOf(bot), 1.0e9f);
        return true;
    }
    bool stopped = false;
    ok = BoatControl::resetControls(bot, true, false, false, stopped);
    PlanBot* face = planBot(bot);
    // A move to an object is not finished by arriving. It holds there until its break condition is
    // met, its target is gone or the step fails.
    done = !toObject && stopped && face && face->reachedEndOfPath();
    return true;
}

} // namespace

bool EntryBoatMoveTo::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryBoatMoveTo", 73);
    auto* move = dynamic_cast<BAPAMoveTo*>(statement);
    Information* boat = boatFor(move, bot, ok, done);
    if (boat == nullptr)
        return true;
    wakePhysics(boat);
    // Only the move to a point insists on this plug-in; the move to an object goes on without it.
    if (boat->getPlugIn(IPKControlInfo) == nullptr)
        return failStep(ok, done);
    return sail(move, bot, boat, false, ok, done);
}

bool EntryBoatMoveToObject::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryBoatMoveToObject", 69);
    auto* move = dynamic_cast<BAPAMoveToObject*>(statement);
    Information* boat = boatFor(move, bot, ok, done);
    if (boat == nullptr)
        return true;
    // Nothing left to keep station by.
    if (resolveInformation(move->m_target) == nullptr) {
        ok = done = true;
        return true;
    }
    wakePhysics(boat);
    return sail(move, bot, boat, true, ok, done);
}

bool EntryBoatResetControls::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryBoatResetControls", 52);
    auto* reset = dynamic_cast<BAPAResetControls*>(statement);
    // A single input is zeroed at once and needs no further step.
    if (reset == nullptr || reset->hasSingleInput()) {
        if (reset)
            writeInput(inputOf(bot), reset->getInput(), 0.0f);
        ok = done = true;
        return true;
    }
    // The flag that sail reads as stopped goes straight into done here, so the statement repeats
    // until it is set.
    ok = BoatControl::resetControls(bot, reset->m_resetSteering, reset->m_resetLook, reset->m_resetButtons, done);
    return true;
}

// The boat turns on its circle until it faces along the line between the two circle centres, then
// follows that line to the circle touching the target line. Nothing here sets done once the step
// has begun, so the move ends through its break condition or a failure.
bool EntryBoatMoveToDirection::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryBoatMoveToDirection", 67);
    BAPAMoveToDirection* move = nullptr;
    IPIMobile* mobile = nullptr;
    Information* boat = lineMover(statement, bot, ok, done, move, mobile);
    if (boat == nullptr)
        return true;
    const sarn::Mat4 m = boat->getTransformation();
    const sarn::Pos3 position = boat->getPosition();
    const sarn::Pos2 p(position.x, position.z);
    float s = signOf(sarn::dot(mobile->getSpeed(), m.getRow(2))) * mobile->getSpeedMagnitude();
    // A speed that is not finite would otherwise reach the throttle and be kept as the last speed.
    if (!std::isfinite(s))
        s = 0.0f;
    const float turnRadius = turnRadiusOf(boat);
    // With a radius of 0 both circles shrink to points and the boat simply heads for the line's
    // first point.
    const float radius = std::isfinite(turnRadius) ? turnRadius : 0.0f;
    const sarn::Vec3 forward = m.getRow(2);
    const sarn::Vec2 f(forward.x, forward.z);
    const sarn::Vec2 nf = unitNormal(f);
    const sarn::Vec2 nd = unitNormal(sarn::Vec2(move->m_direction.x, move->m_direction.z));
    // The centres of the boat's turning circle and of the circle that
    // touches the line at its point.
    const sarn::Vec2 w = (move->getFirstPoint() + nd * radius) - (p + nf * radius);
    const float len = w.length();
    float heading = 0.0f;
    // Centres closer than a fifth of the radius give no usable direction, so the heading stays 0;
    // a length of 0 would also break the division below.
    if (!(len > 0.0f) || len < 0.2f * radius || !std::isfinite(len)) {
        move->m_approachState = 2;
    } else {
        const sarn::Vec2 e = w / len;
        // Zero means facing along the centre line, and negative means it lies on the normal's
        // side. With facing (0, 1) and e = (0.5, 0.866) this gives 1.047 - 1.571 = -0.524, or 30
        // degrees.
        float angle = std::acos(clampUnit(sarn::dot(e, nf))) - c_halfPi;
        // The arc cosine cannot tell ahead from behind, so a direction behind is mirrored: -1.047
        // becomes -3.142 + 1.047 = -2.094, or 120 degrees.
        if (sarn::dot(e, f) < 0.0f)
            angle = signOf(angle) * 3.1415927f - angle;
        // Within 10.5 degrees the boat takes up the line, and state 1 keeps it there even if the
        // angle grows again. Until then it holds a constant quarter-turn heading towards the
        // normal's side.
        if (move->m_approachState == 1 || std::fabs(angle) < 0.18325958f) {
            heading = angle;
            move->m_approachState = 1;
        } else {
            heading = -c_halfPi;
        }
    }
    int level = 0, minLevel = 0;
    pathLevels(boat, false, level, minLevel);
    // Only the size of the turn affects the speed, not its side.
    const float target = maxSpeedOf(boat) * BoatControl::speedFactor(std::fabs(heading), level, minLevel);
    io::PlayerInput* input = inputOf(bot);
    // The regulators change the present channel values by a small amount, so these are read first
    // and written back afterwards.
    float yaw = readInput(input, io::PIYaw);
    float throttle = readInput(input, io::PIThrottle);
    // The change is how far the boat itself has turned since the last step: 0.1 towards the normal
    // gives +0.1, which brings a negative heading closer to 0.
    updateAngle(heading, std::acos(clampUnit(sarn::dot(move->m_lastFacing, nf))) - c_halfPi, yaw, 1.0f, 1.0f, 1.5f);
    // The gain is negative because throttle must rise when the speed is below the target.
    updateLinear(target, s, move->m_lastSpeed, throttle, -1.0f, 1.0f, 1.0f);
    // Stored after both regulators have run; any earlier and the changes they see would be 0.
    move->m_lastFacing = f;
    move->m_lastSpeed = s;
    writeInput(input, io::PIYaw, yaw);
    writeInput(input, io::PIThrottle, throttle);
    ok = true;
    return true;
}

} // namespace kelv::vh::ai
