/*
 * Drives a tracked vehicle. Moves along a path or to an object and the release of channels go to
 * shared ground steps, while turning on the spot and following a direction are worked out here
 * from flat vectors in x and z. Steering angles come from an arc cosine minus a quarter turn, so
 * they are 0 ahead and negative on the right. The directional move keeps its hard-turn flag, last
 * facing and last speed in the statement for the next step.
 */
#include "ai/interpreter/EntryTank.h"

#include <algorithm>
#include <cmath>

#include "ai/core/Checkpoints.h"
#include "ai/interpreter/ControlFunctions.h"
#include "ai/interpreter/DriveParts.h"
#include "ai/interpreter/EntryCar.h"
#include "ai/interpreter/EntryParts.h"
#include "ai/interpreter/GroundMove.h"
#include "ai/interpreter/InputChannels.h"
#include "ai/interpreter/TankControl.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPMoveTo.h"

namespace kelv::vh::ai {

namespace io = sarn::io;

namespace {

constexpr float c_pi = 3.1415927f;
constexpr float c_halfPi = 1.5707964f;
constexpr float c_degree = 0.017453292f;

sarn::Vec2 flat(const sarn::Vec3& v) { return sarn::Vec2(v.x, v.z); }

// The speed to aim at along a path, by how open the ground is, how far the
// way turns (a) and how far the next point lies.
float pathSpeed(int level, int minLevel, float a, float distance, float m)
{
    // Bends are tested from sharp to slight at 30, 15 and 2 degrees, so the first match is the
    // slowest that applies. With m = 20, a bend of 0.6 gives min(6, 2) = 2, one of 0.1 gives 3.5
    // and a straight way 8; beyond 60 the bend does not matter.
    if (level <= minLevel) {
        if (distance > 60.0f)
            return 0.4f * m;
        if (a > 0.52359879f)
            return std::min(0.3f * m, 2.0f);
        if (a > 0.2617994f)
            return std::min(0.4f * m, 3.0f);
        if (a > 0.034906585f)
            return std::min(0.5f * m, 3.5f);
        return 0.4f * m;
    }
    // One level up, a bend slows the vehicle only within 40: with m = 20, a bend of 1 gives 3 at
    // distance 30 and the full 20 at 41.
    if (level == minLevel + 1) {
        if (distance > 40.0f)
            return m;
        if (a > 0.87266463f)
            return std::min(0.4f * m, 3.0f);
        if (a > 0.2617994f)
            return std::min(0.6f * m, 4.0f);
        return m;
    }
    // Higher still, only sharp bends closer than 20 count: for m = 20 at distance 10, a bend of 1
    // gives 5 and one of 0.6 gives 14.
    if (a > 0.87266463f && distance < 20.0f)
        return std::min(0.6f * m, 5.0f);
    if (a > 0.52359879f && distance < 20.0f)
        return 0.7f * m;
    return m;
}

} // namespace

bool EntryTankMoveTo::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryTankMoveTo", 74);
    return groundMove(statement, bot, ok, done, {false, true});
}

bool EntryTankMoveToObject::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryTankMoveToObject", 75);
    return groundMove(statement, bot, ok, done, {true, true});
}

bool EntryTankResetControls::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryTankResetControls", 51);
    return resetControlsStep(statement, bot, ok, done, &TankControl::resetControls);
}

bool EntryTankTurnTo::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryTankTurnTo", 74);
    auto* turn = dynamic_cast<BAPATurn*>(statement);
    if (!stepGoesOn(turn != nullptr, turn ? turn->m_breakCondition : nullptr, bot, ok, done))
        return true;
    Information* own = equipmentOf(bot);
    if (own == nullptr)
        return failStep(ok, done);
    wakePhysics(own);
    auto* mobile = dynamic_cast<IPIMobile*>(own->getPlugIn(IPKMobile));
    auto* controls = dynamic_cast<IPIControlInfo*>(own->getPlugIn(IPKControlInfo));
    if (mobile == nullptr || controls == nullptr || own->getPlugIn(IPKPhysical) == nullptr)
        return failStep(ok, done);
    bool valid = false;
    const sarn::Vec3 direction = turn->getDirection(valid);
    ok = valid;
    if (!valid) {
        done = true;
        return true;
    }
    const sarn::Mat4 m = own->getTransformation();
    const sarn::Vec2 w = unitOf(flat(direction));
    const sarn::Vec2 f = unitOf(flat(m.getRow(2)));
    const sarn::Vec2 r = unitOf(flat(m.getRow(0)));
    const float b = std::clamp(std::acos(clampUnit(sarn::dot(r, w))) - c_halfPi, -c_halfPi, c_halfPi);
    const float c = sarn::dot(f, w);
    // b alone cannot tell ahead from behind, so a direction behind is unfolded: 150 degrees to the
    // right gives b = -30 and an angle of -150. Straight behind, b is 0 and has no side, hence a
    // plain half turn.
    const float angle = c >= 0.0f ? b : (b == 0.0f ? c_pi : signOf(b) * c_pi - b);
    io::PlayerInput* input = inputOf(bot);
    if (std::fabs(angle) > turn->m_tolerance)
        TankControl::turnTowardsDirection(angle, turn->m_tolerance, true, own, mobile, controls, input, &ok);
    else
        TankControl::resetControls(input, true, false, false);
    turn->m_entryVector = m.getRow(2);
    turn->m_entryValue1 = mobile->getSpeedMagnitude();
    ok = true;
    return true;
}

bool EntryTankMoveToDirection::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryTankMoveToDirection", 69);
    BAPAMoveToDirection* move = nullptr;
    IPIMobile* mobile = nullptr;
    Information* own = lineMover(statement, bot, ok, done, move, mobile);
    if (own == nullptr)
        return true;
    wakePhysics(own);
    const sarn::Pos3 position = own->getPosition();
    const sarn::Pos2 p(position.x, position.z);
    const sarn::Vec3 facing = own->getFaceing();
    sarn::Vec2 f = flat(facing);
    const sarn::Vec2 r = unitOf(sarn::Vec2(f.y, -f.x));
    // The magnitude has no direction; the sign makes the speed negative when rolling backwards.
    float v = mobile->getSpeedMagnitude() * signOf(sarn::dot(mobile->getSpeed(), facing));
    if (!std::isfinite(v))
        v = 0.0f;

    float h = 0.0f;
    float g = 0.0f;
    if (move->m_turnOnlyCondition && move->m_turnOnlyCondition->evaluate(bot)) {
        const sarn::Vec2 d = flat(move->m_direction);
        const float dr = sarn::dot(d, r);
        // Past a quarter turn the angle from the arc cosine would shrink again, so a direction
        // behind asks for the full quarter turn to its side.
        h = sarn::dot(d, f) > 0.0f ? std::acos(clampUnit(dr)) - c_halfPi : -signOf(dr) * c_halfPi;
    } else {
        bool valid = false;
        sarn::Vec2 d1 = move->getFirstPoint() - p;
        sarn::Vec2 d2 = move->getSecondPoint(valid) - p;
        int level = 0, minLevel = 0;
        pathLevels(own, false, level, minLevel);
        // The distance within which a point counts as reached; above the two lowest levels it
        // grows with speed, 25 at v = 10.
        const float reach = level <= minLevel ? 4.0f : (level == minLevel + 1 ? 5.0f : 2.5f * v);
        if (reach > d1.length()) {
            bool advanced = false;
            move->getNewPoints(bot, advanced);
            // After the advance the former second point serves as the first, and validity is read
            // again for the new second.
            d1 = d2;
            d2 = move->getSecondPoint(valid) - p;
        }
        ok = valid;
        if (!valid) {
            done = true;
            return true;
        }
        const float dist1 = d1.length();
        const float dist2 = d2.length();
        // Rounds the corner by aiming past the first point towards the second: above the two
        // lowest levels, at v = 10 and 30 away, k = 45 - 30 = 15. On the lowest level k is 0 and
        // the vehicle heads straight for the first point.
        const float k = level <= minLevel ? 0.0f
                                          : std::max((level == minLevel + 1 ? 2.5f : 4.5f) * v - dist1, 0.0f);
        const sarn::Vec2 n = unitOf(dist2 > 0.0f ? d1 + d2 * (k / dist2) : d1);
        const float e = std::acos(clampUnit(sarn::dot(n, r))) - c_halfPi;
        const float front = sarn::dot(n, f);
        // A hard turn starts above 50 degrees or with the way behind, and ends only below 20 with
        // the way in front, so the vehicle does not flip between the two near one limit. Steps
        // that begin with the flag set ask for no speed.
        if (move->m_turnHard) {
            if (front > 0.0f && std::fabs(e) < 0.34906584f)
                move->m_turnHard = false;
            h = signOf(e) * 90.0f * c_degree;
        } else {
            f.normalize();
            if (std::fabs(e) > 0.87266463f || front < 0.0f) {
                move->m_turnHard = true;
                h = signOf(e) * 90.0f * c_degree;
            } else {
                h = e;
            }
            g = std::min(pathSpeed(level, minLevel, std::fabs(e), dist1, maxSpeedOf(own)), move->m_maxSpeed);
            // No forward speed is asked while the way lies behind, and a non-finite one does not
            // reach the regulator.
            if (front < 0.0f || !std::isfinite(g))
                g = 0.0f;
        }
    }
    io::PlayerInput* input = inputOf(bot);
    float yaw = readInput(input, io::PIYaw);
    float throttle = readInput(input, io::PIThrottle);
    updateAngle(h, std::acos(clampUnit(sarn::dot(f, move->m_lastFacing))), yaw, 1.0f, 1.0f, 0.8f);
    updateLinear(g, v, move->m_lastSpeed, throttle, -0.9f, 1.0f, 1.0f);
    move->m_lastFacing = f;
    move->m_lastSpeed = v;
    writeInput(input, io::PIYaw, yaw);
    writeInput(input, io::PIThrottle, throttle);
    ok = true;
    return true;
}

} // namespace kelv::vh::ai
