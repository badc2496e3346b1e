/*
 * Decides, step by step, how a vehicle comes to face a wanted direction, and measures the free way
 * it has for that. The manoeuvre is a small state machine whose state is the move statement's
 * status: 0 drives, 2 to 5 are forward and reverse legs, 7 and 8 back off, 9 runs forward. A call
 * rebuilds the geometry from the vehicle's present pose, runs the one step of that status and
 * yields throttle, steering and motion. A step that changes the status gives no throttle, so the
 * new leg starts with the next call.
 */
#include "ai/interpreter/DriveParts.h"
#include "ai/interpreter/CommonControls.h"

#include <algorithm>
#include <cmath>
#include <list>

#include "ai/bot/BotMain.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/core/PlaneTools.h"
#include "ai/interpreter/ControlFunctions.h"
#include "ai/interpreter/EntryParts.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/BAPMoveTo.h"

namespace kelv::vh::ai {

namespace {

constexpr float c_pi = 3.1415927f;
constexpr float c_halfPi = 1.5707964f;
constexpr float c_thirtyDeg = 0.5235988f;
constexpr float c_seventyTwoDeg = 1.2566371f;

// The signed angle from a direction whose right-hand normal is n towards d.
float angleTowards(const sarn::Vec2& n, const sarn::Vec2& d) { return c_halfPi - std::acos(clampUnit(sarn::dot(n, d))); }

bool finite(const sarn::Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// What one probe along a direction found: the box, the exit point and the
// free end before the first obstacle.
struct Probe {
    // Set even when the rest of the probe fails, which lets straightReverse tell a missing box
    // from a blocked way.
    bool boxFound = false;
    // True once box, exit and obstacle check have all succeeded; until then freeEnd and dist hold
    // nothing measured.
    bool found = false;
    sarn::Pos2 min, max, centre;
    sarn::Pos2 freeEnd;
    float dist = 0.0f;
};

class Decision {
public:
    Decision(Bot* bot, Information* vehicle, IPIMobile* mobile, IPIPhysical* physical, const sarn::Vec2& d,
             BAPAMoveTo* move)
        : m_bot(bot), m_vehicle(vehicle), m_physical(physical), m_move(move), m_d(d)
    {
        sarn::pos3ToPos2XZ(vehicle->getPosition(), m_p);
        const sarn::Vec3 facing = vehicle->getFaceing();
        sarn::vec3ToVec2XZ(facing, m_f);
        sarn::getNormal(m_f, m_n);
        m_n.normalize();
        // No wanted direction counts as facing it, yet with a steering of 1 radian. That is above
        // 30 degrees, so sidewaysOrBehind holds and does not end a leg early.
        const bool still = d.x == 0.0f && d.y == 0.0f;
        m_fd = still ? 1.0f : sarn::dot(m_f, d);
        m_steer0 = still ? 1.0f : angleTowards(m_n, d);
        m_s = signOf(m_steer0);
        m_a = std::fabs(m_steer0);
        const float v = mobile->getSpeedMagnitude();
        m_m = signOf(sarn::dot(mobile->getSpeed(), facing));
        m_sv = m_m * (std::isfinite(v) ? v : 0.0f);
        m_travel = m_m != 0.0f ? m_f * m_m : m_f;
        // A radius that is not a positive number turns on the spot.
        const float r = turnRadiusOf(vehicle);
        m_r = std::isfinite(r) && r > 0.0f ? r : 0.0f;
        // m_steer0 comes from an arc cosine and lies within 90 degrees, so a direction 150 degrees
        // to the right reads as 30. With the direction behind, 180 - 30 brings back the true 150.
        m_full = m_fd < 0.0f ? m_s * c_pi - m_steer0 : m_steer0;
        m_x = still ? m_f : d;
    }

    void run(float& throttle, float& steering)
    {
        m_throttle = 0.0f;
        m_steering = m_steer0;
        switch (m_move->m_status) {
        case 0: driving(); break;
        case 2:
        case 4: forwardLeg(); break;
        case 3:
        case 5: reverseLeg(); break;
        case 7: turnedReverseLeg(); break;
        case 8: straightReverse(); break;
        case 9: runUp(); break;
        default: break;
        }
        throttle = m_throttle;
        steering = std::isfinite(m_steering) ? m_steering : 0.0f;
    }

    float motion() const { return m_m; }

private:
    void change(int status)
    {
        m_move->setStatus(status);
        m_throttle = 0.0f;
        m_steering = m_full;
    }

    Probe probe(const sarn::Vec2& along) const
    {
        Probe out;
        sarn::Pos2 q = m_p;
        // q may be moved to a valid position here, but the free way is still measured from the
        // vehicle's own place, m_p.
        out.boxFound = CommonControls::getBox(m_bot, q, out.min, out.max, out.centre);
        sarn::Pos2 exit;
        if (!out.boxFound || !kelv::vh::ai::getIntersection(out.min, out.max, along, q, exit))
            return out;
        sarn::Vec2 cut;
        if (!checkLineAgainstObjects(m_bot, m_vehicle, m_physical, exit - m_p, cut, out.dist))
            return out;
        out.freeEnd = m_p + cut;
        out.found = true;
        return out;
    }

    // The squared free distance, with a reserve of at most a quarter of the
    // squared turn radius.
    float room2(const Probe& probe, const sarn::Pos2& t) const
    {
        // With dist 6, radius 8 and t 10 away this is 36 + min(16, 100) = 52, which noSpeedRoom
        // accepts up to a speed of about 6.2.
        return probe.dist * probe.dist + std::min(m_r * m_r * 0.25f, sarn::distanceSqr(m_p, t));
    }

    bool noSpeedRoom(const Probe& probe, const sarn::Pos2& t) const
    {
        return room2(probe, t) < (m_sv + 1.0f) * (m_sv + 1.0f);
    }

    // The folded angle alone would take a direction behind for one ahead, hence the test of m_fd.
    bool sidewaysOrBehind() const { return m_fd <= 0.0f || m_a >= c_thirtyDeg; }

    void driving()
    {
        if (m_fd >= 0.0f) {
            m_throttle = 1.0f;
            return;
        }
        const Probe ahead = probe(m_f);
        if (!ahead.found)
            return change(8);
        if (ahead.dist > m_r)
            return change(9);
        // The angle is folded: a direction 120 degrees off reads as 60 and is met by reversing,
        // one 100 degrees off reads as 80 and goes on to the box.
        if (m_a <= c_seventyTwoDeg)
            return change(8);
        if (std::min(ahead.max.x - ahead.min.x, ahead.max.y - ahead.min.y) < m_r * 0.5f)
            return change(8);
        const sarn::Vec2 e = ahead.freeEnd - ahead.centre;
        const sarn::Vec2 p = m_p - ahead.centre;
        if (sarn::dot(e, p) <= 0.0f)
            return change(7);
        // p1 and p2 are the free end mirrored in one axis each: centre (10, 10) and free end (14,
        // 12) give (14, 8) and (6, 12). The one less far to the side of the vehicle wins, and a
        // tie goes to p2. forwardLeg builds its target by the same rule, so 2 must stay with p1
        // and 4 with p2.
        const sarn::Pos2 p1(ahead.centre.x + e.x, ahead.centre.y - e.y);
        const sarn::Pos2 p2(ahead.centre.x - e.x, ahead.centre.y + e.y);
        change(std::fabs(sarn::dot(m_n, p2 - m_p)) <= std::fabs(sarn::dot(m_n, p1 - m_p)) ? 4 : 2);
    }

    void forwardLeg()
    {
        const int status = m_move->m_status;
        const Probe leg = probe(m_x);
        if (!leg.found)
            return change(0);
        const float halfDiag2 = sarn::distanceSqr(leg.max, leg.centre);
        const sarn::Pos2 t = status == 2 ? sarn::Pos2(leg.freeEnd.x, 2.0f * leg.centre.y - leg.freeEnd.y)
                                         : sarn::Pos2(2.0f * leg.centre.x - leg.freeEnd.x, leg.freeEnd.y);
        const sarn::Vec2 g = unitOf(t - m_p);
        // Status 2 passes to 3 and 4 to 5, the reverse leg, once the target falls behind or the
        // room runs out.
        if (sarn::dot(m_f, g) < 0.0f || room2(leg, t) < halfDiag2 || noSpeedRoom(leg, t))
            return change(status + 1);
        if (!sidewaysOrBehind())
            return change(0);
        m_throttle = 1.0f;
        m_steering = angleTowards(m_n, g);
    }

    void reverseLeg()
    {
        const Probe leg = probe(m_x);
        if (!leg.found)
            return change(0);
        const float diag2 = sarn::distanceSqr(leg.min, leg.max);
        const sarn::Pos2 mid = leg.min + (leg.max - leg.min) * 0.5f;
        const sarn::Vec2 u = unitOf(leg.freeEnd - mid);
        // The target lies one unit beyond the middle, away from the free end.
        const sarn::Pos2 t = mid - u;
        if (room2(leg, t) >= diag2 && !noSpeedRoom(leg, t) && sidewaysOrBehind()) {
            m_throttle = -1.0f;
            // This equals the angle towards -u, the way from the middle to the target.
            m_steering = std::acos(clampUnit(sarn::dot(m_n, u))) - c_halfPi;
            return;
        }
        change(0);
    }

    void turnedReverseLeg()
    {
        const Probe leg = probe(m_x);
        if (!leg.found)
            return change(0);
        const sarn::Vec2 e = leg.freeEnd - leg.centre;
        // The target is e turned by 45 degrees and taken to the far side of the centre: e = (10,
        // 0) puts it about (-7.07, -7.07) from there.
        const sarn::Pos2 t(leg.centre.x - 0.7071f * (e.x - e.y), leg.centre.y - 0.7071f * (e.x + e.y));
        const sarn::Vec2 g = unitOf(t - m_p);
        if (sarn::dot(m_f, t - m_p) <= 0.0f && !noSpeedRoom(leg, t) && sidewaysOrBehind()) {
            m_throttle = -1.0f;
            m_steering = angleTowards(m_n, g);
            return;
        }
        change(0);
    }

    void straightReverse()
    {
        const Probe ahead = probe(m_f);
        const Probe behind = probe(-m_f);
        const float front = ahead.found ? ahead.dist : 0.0f;
        const float back = behind.found ? behind.dist : 0.0f;
        const float own = m_physical->getRadius();
        // Backing ends when the wanted direction is ahead within 30 degrees, when there is no box,
        // when the way in front reaches the turn radius, or when the way back is not longer than
        // 1.1 radii. A failed probe behind counts as 0 and ends it too.
        if ((m_fd > 0.0f && m_a < c_thirtyDeg) || !ahead.boxFound || front >= m_r || !(1.1f * own < back))
            return change(0);
        m_throttle = -1.0f;
        m_steering = -m_steer0;
    }

    void runUp()
    {
        const Probe ahead = probe(m_travel);
        m_steering = m_full;
        if (!ahead.found || m_r > ahead.dist)
            return change(0);
        m_throttle = 1.0f;
    }

    Bot* m_bot;
    Information* m_vehicle;
    IPIPhysical* m_physical;
    BAPAMoveTo* m_move;
    sarn::Vec2 m_d;
    sarn::Pos2 m_p;
    sarn::Vec2 m_f, m_n, m_travel, m_x;
    float m_fd = 1.0f, m_steer0 = 1.0f, m_s = 1.0f, m_a = 1.0f;
    // The sign of the motion along the facing, the speed with that sign, the turn radius (0 if
    // unusable) and the unfolded angle.
    float m_m = 0.0f, m_sv = 0.0f, m_r = 0.0f, m_full = 0.0f;
    float m_throttle = 0.0f, m_steering = 0.0f;
};

} // namespace

bool CommonControls::actionStatusDecision(Bot* bot, Information* vehicle, const sarn::Vec2& direction,
                                          BAPAMoveTo* move, float& throttle, float& steering, float& motion)
{
    auto* mobile = vehicle ? dynamic_cast<IPIMobile*>(vehicle->getPlugIn(IPKMobile)) : nullptr;
    auto* physical = vehicle ? dynamic_cast<IPIPhysical*>(vehicle->getPlugIn(IPKPhysical)) : nullptr;
    if (mobile == nullptr || physical == nullptr || move == nullptr)
        return false;
    // A direction that is no number is no wanted direction.
    const sarn::Vec2 d = finite(direction) ? direction : sarn::Vec2();
    Decision decision(bot, vehicle, mobile, physical, d, move);
    decision.run(throttle, steering);
    motion = decision.motion();
    return true;
}

// position is read and written: one the path map rejects is replaced by the vehicle's valid
// position, and the caller gets that back even when the box lookup then fails.
bool CommonControls::getBox(Bot* bot, sarn::Pos2& position, sarn::Pos2& min, sarn::Pos2& max, sarn::Pos2& centre)
{
    Information* vehicle = equipmentOf(bot);
    auto* mobile = vehicle ? dynamic_cast<IPIMobile*>(vehicle->getPlugIn(IPKMobile)) : nullptr;
    IAIPathfinding* paths = IAIPathfinding::instance;
    if (mobile == nullptr || paths == nullptr || !finite(position))
        return false;
    const int kind = vehicleNumberOf(vehicle);
    if (!paths->isValidPosition(kind, position)) {
        sarn::Pos3 valid;
        if (!mobile->getValidPosition(valid))
            return false;
        position = sarn::Pos2(valid.x, valid.z);
    }
    return paths->getBox(kind, position, min, max, centre);
}

bool checkLineAgainstObjects(Bot* bot, Information* vehicle, IPIPhysical* physical, const sarn::Vec2& movement,
                             sarn::Vec2& free, float& length)
{
    std::list<unsigned> obstacles;
    if (auto* main = dynamic_cast<BotMain*>(bot))
        main->getPotentialObstacles(obstacles);
    return checkLineAgainstObjects(obstacles, vehicle, physical, movement, free, length);
}

// Shortens the movement to the first obstacle circle it meets; free and length are written on
// success alone. A movement shorter than the vehicle's own radius fails.
bool checkLineAgainstObjects(const std::list<unsigned>& obstacles, Information* vehicle, IPIPhysical* physical,
                             const sarn::Vec2& movement, sarn::Vec2& free, float& length)
{
    if (vehicle == nullptr || physical == nullptr)
        return false;
    sarn::Pos2 origin;
    sarn::pos3ToPos2XZ(vehicle->getPosition(), origin);
    const float own = physical->getRadius();
    float reach = movement.length();
    if (!std::isfinite(reach) || !std::isfinite(own) || !finite(origin) || own > reach)
        return false;
    if (reach == 0.0f) {
        // Nothing to move: a vehicle without size stays where it is.
        free = sarn::Vec2();
        length = 0.0f;
        return true;
    }
    const sarn::Vec2 d = movement / reach;
    for (unsigned handle : obstacles) {
        Information* other = resolveInformation(handle);
        auto* body = other ? dynamic_cast<IPIPhysical*>(other->getPlugIn(IPKPhysical)) : nullptr;
        if (body == nullptr)
            continue;
        sarn::Pos2 at;
        sarn::pos3ToPos2XZ(other->getPosition(), at);
        const sarn::Vec2 rel = origin - at;
        const float r = body->getRadius();
        const float b = 2.0f * sarn::dot(rel, d);
        // A ray against a circle, the ray direction being of unit length. An obstacle 10 ahead
        // with radius 3 gives b = -20 and disc = 36, so it is entered at t0 = 7 and left at t1 =
        // 13.
        const float disc = b * b - 4.0f * (sarn::dot(rel, rel) - r * r);
        if (!(disc > 0.0f))
            continue;
        const float root = std::sqrt(disc);
        const float t1 = 0.5f * (root - b);
        if (!(t1 > 0.0f))
            continue;
        const float t0 = 0.5f * (-b - root);
        if (t0 >= reach)
            continue;
        // t0 = -2 with t1 = 4 means heading further in, and fails; t0 = -4 with t1 = 2 means
        // already on the way out, and passes.
        if (t0 < 0.0f) {
            // Inside the circle: only a way out of its near half is free.
            if (std::fabs(t0) <= t1)
                return false;
            continue;
        }
        // Later obstacles are measured against the shortened reach, so the order of the list does
        // not change the result.
        reach = t0;
        if (own > t0)
            return false;
    }
    free = d * reach;
    length = reach;
    return true;
}

} // namespace kelv::vh::ai
