/*
 * Drives a soldier by writing a yaw and a throttle value straight to the input channels each step.
 * One of two branches produces a signed heading: the turn-only branch takes it from the
 * statement's direction and leaves the throttle at zero, while the other takes it from the
 * statement's next two points and asks for full speed. Both then meet in the same scaling to
 * channel values, followed by the pose keys.
 */
#include "ai/interpreter/EntryInfanteryMoveToDirection.h"

#include <cmath>

#include "ai/core/Checkpoints.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/interpreter/EntryParts.h"
#include "ai/interpreter/InfanteryControl.h"
#include "ai/interpreter/InputChannels.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/plan/BAPMoveTo.h"

namespace kelv::vh::ai {

namespace io = sarn::io;

namespace {

constexpr float c_halfPi = 1.5707964f;
constexpr float c_fullYawError = 0.17453292f; // ten degrees: beyond it the full turn
// The speed at which the throttle channel reaches 1; lower speeds are scaled in proportion.
constexpr float c_fullThrottleSpeed = 6.829f;

float sign(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }
// Rounding can push the dot product of two unit vectors just past 1, where acos would return NaN;
// the clamp prevents that.
float clamp1(float v) { return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v); }

// A direction straight behind has no side; it is turned to on the right
// rather than never at all.
float sideOf(float rightness) { return rightness < 0.0f ? -1.0f : 1.0f; }

// How far above the path map's lowest level the soldier stands: 0 on open
// ground, which is also where a soldier without a path vehicle is.
int levelAboveMinimum(int vehicle, const sarn::Pos3& position)
{
    // A missing path map or a vehicle number outside its range counts as level 0, so the caller
    // falls back to its fixed open-ground reach.
    IAIPathfinding* maps = IAIPathfinding::instance;
    if (maps == nullptr || vehicle < 0 || vehicle >= maps->getNVehicles())
        return 0;
    return maps->getLevel(vehicle, position) - static_cast<int>(maps->getVehicleMinLevel(vehicle));
}

sarn::Vec2 flat(const sarn::Vec3& v) { return sarn::Vec2(v.x, v.z); }

} // namespace

bool EntryInfanteryMoveToDirection::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryInfanteryMoveToDirection", 69);
    // The aircraft's moves along a direction share the type; a script may
    // still install this entry where they run.
    auto* move = dynamic_cast<BAPAMoveToDirection*>(statement);
    if (move == nullptr) {
        ok = false;
        done = true;
        return true;
    }
    if (move->getBreakCondition() && move->getBreakCondition()->evaluate(bot)) {
        ok = done = true;
        return true;
    }
    done = false;
    Information* own = equipmentOf(bot);
    auto* mobile = own ? dynamic_cast<IPIMobile*>(own->getPlugIn(IPKMobile)) : nullptr;
    AIObject* soldier = own ? own->aiObject() : nullptr;
    if (mobile == nullptr || soldier == nullptr) {
        ok = false;
        done = true;
        return true;
    }
    wakePhysics(own);

    const sarn::Pos3 position = own->getPosition();
    const sarn::Pos2 p(position.x, position.z);
    const sarn::Vec3 facing = own->getFaceing();
    const sarn::Vec2 f = flat(facing);
    // The facing turned a quarter to the right on the ground plane: facing (0, 1) gives (1, 0). It
    // is normalized because a pitched facing has a shorter flat part; f itself is used only for
    // signs.
    sarn::Vec2 r(f.y, -f.x);
    r.normalize();

    float heading = 0.0f; // positive to the right
    float throttle = 0.0f;
    if (move->getTurnOnlyCondition() && move->getTurnOnlyCondition()->evaluate(bot)) {
        const sarn::Vec2 d = flat(move->getDirection());
        const float right = sarn::dot(d, r);
        // Half pi minus acos gives the angle off the facing. A direction 30 degrees to the right
        // has a right part of 0.5, acos gives 60 degrees, and the heading is 30. The right part
        // alone cannot tell front from back, so anything not in front gets a full quarter turn to
        // its side.
        heading = sarn::dot(d, f) > 0.0f ? c_halfPi - std::acos(clamp1(right)) : sideOf(right) * c_halfPi;
        ok = true;
    } else {
        bool valid = false;
        sarn::Vec2 d1 = move->getFirstPoint() - p;
        sarn::Vec2 d2 = move->getSecondPoint(valid) - p;
        ok = valid;
        float dist1 = d1.length();
        float dist2 = d2.length();
        // Signed along the facing, so walking backwards gives a negative speed and shortens the
        // look-ahead below.
        const float speed = mobile->getSpeedMagnitude() * sign(sarn::dot(mobile->getSpeed(), facing));
        const int above = levelAboveMinimum(vehicleNumberOf(own), position);
        const float reach = above == 0 ? 4.0f : (above == 1 ? 5.0f : 2.5f * speed);
        // Once the first point is within reach, the old second point becomes the first, and a new
        // second point is read after the statement has advanced.
        if (reach > dist1) {
            bool advanced = false;
            move->getNewPoints(bot, advanced);
            d1 = d2;
            dist1 = dist2;
            d2 = move->getSecondPoint(valid) - p;
            dist2 = d2.length();
            ok = valid;
        }
        // Without a valid second point the move ends here, with ok false and no channel written.
        if (!valid) {
            done = true;
            return true;
        }
        // How far to lean towards the second point. At level 1 with speed 4 and the first point 6
        // away, k is 10 - 6 = 4; with the second point 8 away, half of d2 is added to d1. On open
        // ground k is 0 and the soldier heads straight for the first point.
        const float k = above == 0 ? 0.0f : std::fmax((above == 1 ? 2.5f : 4.5f) * speed - dist1, 0.0f);
        sarn::Vec2 n = dist2 > 0.0f ? d1 + d2 * (k / dist2) : d1;
        n.normalize();
        const float right = sarn::dot(n, r);
        const float e = c_halfPi - std::acos(clamp1(right));
        heading = sarn::dot(n, f) < 0.0f ? (e == 0.0f ? sideOf(right) : sign(e)) * 90.0f * 0.017453292f : e;
        throttle = maxSpeedOf(own);
    }

    io::PlayerInput* input = inputOf(bot);
    // Five degrees off gives 0.5 on the channel; beyond ten degrees it jumps to 5 towards that
    // side.
    writeInput(input, io::PIMouseLookX,
               std::fabs(heading) > c_fullYawError ? sign(heading) * 5.0f : heading / c_fullYawError);
    writeInput(input, io::PIThrottle,
               std::fabs(throttle) < c_fullThrottleSpeed ? throttle / c_fullThrottleSpeed : sign(throttle));
    const SoldierPose current = static_cast<SoldierPose>(soldier->getSoldierPose());
    // The pose is judged on every step that gets this far, and its result is the ok reported.
    ok = infanteryPose(input, current, wantedPose(*move, bot, own, false));
    return true;
}

} // namespace kelv::vh::ai
