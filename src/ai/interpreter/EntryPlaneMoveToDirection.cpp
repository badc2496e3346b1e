/*
 * Brings an aircraft onto a directed line in two stages: approachLine turns positions and headings
 * into a steering vector, a heading error and a state, and execute turns these into yaw, pitch and
 * roll errors for the regulators. The state and the last forward axis live in the statement, so
 * each step builds on the one before. Regaining height comes before following the line.
 */
#include "ai/interpreter/EntryPlaneMoveToDirection.h"

#include <algorithm>
#include <cmath>

#include "ai/core/Checkpoints.h"
#include "ai/interpreter/ControlFunctions.h"
#include "ai/interpreter/EntryParts.h"
#include "ai/interpreter/InputChannels.h"
#include "ai/interpreter/PlaneControl.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/plan/BAPMoveTo3d.h"

namespace kelv::vh::ai {

namespace io = sarn::io;
using sarn::Vec3;

namespace {

constexpr float c_radius = 80.0f;
constexpr float c_halfPi = 1.5707964f;
constexpr float c_twoPi = 6.2831855f;
constexpr float c_climb = 0.43633232f; // the nose's reference climb, 25 degrees

// Rounding can push a dot product just past 1, where acos and asin give NaN; a NaN argument fails
// the first comparison and comes out as -1.
float clampUnit(float x) { return x > -1.0f ? (x < 1.0f ? x : 1.0f) : -1.0f; }

sarn::Vec2 unit2(float x, float z)
{
    sarn::Vec2 v(x, z);
    v.normalize();
    return v;
}

// Angle from the z axis towards x: (1, 0) gives a quarter turn and (-1, 0) three quarters. A zero
// length gives 0 instead of dividing by it.
float heading(float x, float z, float length)
{
    const float t = length > 0.0f ? std::acos(clampUnit(z / length)) : 0.0f;
    return x < 0.0f ? c_twoPi - t : t;
}

// Along the own circle, climbing or sinking towards the point's height.
Vec3 alongCircle(const sarn::Vec2& na, const sarn::Pos3& p, const sarn::Pos3& t)
{
    const float d = sarn::distance(p, t);
    return Vec3(na.x, d > 0.0f ? (t.y - p.y) / d : 0.0f, na.y);
}

} // namespace

LineApproach approachLine(const sarn::Pos3& p, const Vec3& f, const sarn::Pos3& t, const Vec3& d, int state)
{
    LineApproach out;
    out.state = state;
    const sarn::Vec2 na = unit2(f.z, -f.x);
    const sarn::Vec2 nt = unit2(d.z, -d.x);
    const sarn::Vec2 ca(p.x + c_radius * na.x, p.z + c_radius * na.y);
    const sarn::Vec2 ct(t.x + c_radius * nt.x, t.z + c_radius * nt.y);
    const sarn::Vec2 e(ct.x - ca.x, ct.y - ca.y);
    const float dist = std::sqrt(e.x * e.x + e.y * e.y);
    // On the line's circle the heading error is as for turning on.
    out.headingError = c_halfPi;
    if (dist < 6.0f) {
        out.steering = alongCircle(na, p, t);
        out.state = 2;
    } else {
        const float t1 = heading(e.x, e.y, dist);
        const float t2 = heading(na.x, na.y, std::sqrt(na.x * na.x + na.y * na.y));
        // The shorter way round: headings of 350 and 10 degrees differ by 340, which becomes 20.
        float k = std::fabs(t1 - t2);
        if (k > 3.1415927f)
            k = c_twoPi - k;
        // State 1 holds until the centres come within 6, so drifting past 10.5 degrees does not
        // restart the turn. Flying along z from the origin to a parallel line at x = 200, the
        // centres lie at x = 80 and 280, k is 0, and the goal is x = 200, with a heading error of
        // minus a quarter turn.
        if (state == 1 || k < 0.18325958f) {
            const sarn::Pos3 g(ct.x - c_radius * std::sin(t1), t.y, ct.y - c_radius * std::cos(t1));
            out.steering = g - p;
            const sarn::Vec2 a = unit2(out.steering.x, out.steering.z);
            out.headingError = std::acos(clampUnit(na.x * a.x + na.y * a.y)) - c_halfPi;
            out.state = 1;
        } else {
            out.steering = alongCircle(na, p, t);
        }
    }
    out.steering.normalize();
    return out;
}

bool EntryPlaneMoveToDirection::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryPlaneMoveToDirection", 70);
    auto* move = dynamic_cast<BAPAMoveTo3dDirection*>(statement);
    if (move == nullptr) {
        ok = false;
        done = true;
        return true;
    }
    ok = true;
    done = move->m_breakCondition && move->m_breakCondition->evaluate(bot);
    io::PlayerInput* input = inputOf(bot);
    float yaw = readInput(input, io::PIYaw);
    float pitch = readInput(input, io::PIPitch);
    float roll = readInput(input, io::PIRoll);
    IPIMobile* mobile = nullptr;
    Information* own = flyingEquipment(bot, mobile);
    if (own == nullptr) {
        ok = false;
        done = true;
        return true;
    }
    if (move->m_needsStart) {
        // The statement fixes its line from where the aircraft is now.
        bool unusedOk = false, unusedDone = false;
        // Its flags go to throwaways so that the break condition's answer in done survives.
        move->execute(bot, unusedOk, unusedDone);
    }
    const sarn::Mat4 m = own->getTransformation();
    const Vec3 R = m.getRow(0);
    const Vec3 U = m.getRow(1);
    const Vec3 F = m.getRow(2);
    const sarn::Pos3 p = own->getPosition();
    sarn::Pos3 t = move->m_start;
    const float h = move->m_altitude;
    const float shortfall = h - own->getAltitude(mobile->getSpeed() * 10.0f);
    // Wanting 100 and measuring 70 at height 500 lifts the point to at least 530.
    t.y = std::max(t.y, p.y + shortfall);

    const LineApproach a = approachLine(p, F, t, move->m_direction, move->m_entryPhase);
    move->m_entryPhase = a.state;
    const Vec3& A = a.steering;
    const float y = a.headingError;

    // Equal to asin(R.y): zero with the wings level, positive with the right side up.
    const float bank = -(std::acos(clampUnit(R.y)) - c_halfPi);
    const float nose = std::asin(clampUnit(F.y));
    const Vec3& previous = move->m_lastAxes[0];
    const float yawChange = std::acos(clampUnit(sarn::dot(previous, R))) - c_halfPi;
    const float pitchChange = std::acos(clampUnit(sarn::dot(previous, U))) - c_halfPi;

    float yawError = 0.0f, pitchError, rollError;
    // Steering for the line waits until at most a tenth of the wanted altitude is lacking: with
    // 200 wanted, from 180 up.
    if (shortfall <= 0.1f * h) {
        if (std::fabs(y) < 0.08726646f) {
            // Squaring with the sign kept softens small errors: 0.05 asks for 0.0025.
            yawError = y * std::fabs(y);
            // With level wings the climb is capped at the reference: with the nose level and the
            // point 40 degrees up, it asks for 25 degrees.
            pitchError = -std::min(1.2f * c_halfPi * (1.0f - std::cos(std::fabs(bank))) + (c_climb - nose),
                                   std::asin(clampUnit(A.y)) - nose);
            rollError = bank * std::fabs(bank);
        } else if (std::fabs(y) < 0.21816616f) {
            yawError = y;
            // The extra 0.0001 keeps the divisor above zero at a bank of 90 degrees, where the
            // sine reaches 1.
            pitchError = std::max((nose - c_climb) / (1.0001f - std::sin(bank)),
                                  std::acos(clampUnit(sarn::dot(A, U))) - c_halfPi);
            rollError = 0.9f * bank - 0.1f * (std::acos(clampUnit(sarn::dot(A, R))) - c_halfPi);
        } else {
            // A steering vector in the wing plane would make the bank
            // demand unbounded; it is held at that of a near one.
            pitchError = -c_halfPi;
            rollError = 0.1f * bank + 0.9f * std::atan(sarn::dot(A, R)) / std::max(std::fabs(sarn::dot(A, U)), 0.01f);
        }
    } else {
        pitchError = (nose - c_climb) / (1.0001f - std::sin(bank));
        rollError = bank;
    }
    updateAngle(yawError, yawChange, yaw, 1.0f, 1.0f, 1.5f);
    updateAngle(pitchError, pitchChange, pitch, -1.0f, 1.0f, 1.5f);
    updateAngle(rollError, 0.0f, roll, -0.5f, 1.0f, 1.5f);
    writeInput(input, io::PIYaw, yaw);
    writeInput(input, io::PIPitch, pitch);
    writeInput(input, io::PIRoll, roll);
    writeInput(input, io::PIThrottle, 1.0f);
    move->m_lastAxes[0] = F;
    return true;
}

} // namespace kelv::vh::ai
