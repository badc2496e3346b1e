/*
 * Turns a wanted direction into rudder and throttle values for a boat, and slows it to rest when
 * control is released. towardsDirection lets the manoeuvre decision settle throttle, heading error
 * and motion, then speedControl either swings the boat on the spot or regulates speed and rudder
 * under way. The move statement carries state between steps: its status helps pick the branch, and
 * it keeps the last speed and facing.
 */
#include "ai/interpreter/DriveParts.h"
#include "ai/interpreter/BoatControl.h"

#include <algorithm>
#include <cmath>

#include "ai/core/Checkpoints.h"
#include "ai/interpreter/CommonControls.h"
#include "ai/interpreter/ControlFunctions.h"
#include "ai/interpreter/EntryParts.h"
#include "ai/interpreter/InputChannels.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/plan/BAPMoveTo.h"

namespace kelv::vh::ai {

namespace io = sarn::io;

namespace {

IPIMobile* mobileOf(Information* boat)
{
    return boat ? dynamic_cast<IPIMobile*>(boat->getPlugIn(IPKMobile)) : nullptr;
}

// The forward speed: the velocity along the boat's forward axis.
float forwardSpeed(Information* boat, IPIMobile* mobile)
{
    const float fs = mobile ? sarn::dot(mobile->getSpeed(), boat->getTransformation().getRow(2)) : 0.0f;
    return std::isfinite(fs) ? fs : 0.0f;
}

} // namespace

// The logarithm lifts small values and flattens large ones: 0.5 becomes log10(5.5), about 0.74.
float BoatControl::shape(float x) { return signOf(x) * std::log10(1.0f + 9.0f * std::fabs(x)); }

float BoatControl::speedFactor(float e, int level, int minLevel)
{
    // The column grows with the level's height above minLevel, the row with a smaller error. An
    // error of 0.4 one level above minLevel takes row 2, column 1, so 0.6 of the speed.
    const int column = level <= minLevel ? 0 : (level == minLevel + 1 ? 1 : 2);
    static constexpr float rows[5][3] = {
        {0.3f, 0.4f, 0.6f}, {0.3f, 0.6f, 0.8f}, {0.4f, 0.6f, 1.0f}, {0.5f, 1.0f, 1.0f}, {0.4f, 1.0f, 1.0f},
    };
    const int row = e > 0.87266463f ? 0 : e > 0.5235988f ? 1 : e > 0.2617994f ? 2 : e > 0.034906585f ? 3 : 4;
    return rows[row][column];
}

bool BoatControl::resetControls(Bot* bot, bool move, bool look, bool fire, bool& stopped)
{
    checkpointPassed("AIPlanInterpreter/BoatControl", 859);
    stopped = true;
    io::PlayerInput* input = inputOf(bot);
    Information* boat = equipmentOf(bot);
    // Without a boat the steering is left alone and counts as stopped.
    if (move && boat) {
        const float fs = forwardSpeed(boat, mobileOf(boat));
        zeroInputs(input, {io::PIYaw, io::PIRoll, io::PIPitch});
        if (std::fabs(fs) <= 1.0f) {
            writeInput(input, io::PIThrottle, 0.0f);
        } else {
            // Throttle against the motion brakes the boat; stopped turns false, so further calls
            // are needed until the speed is within 1.
            writeInput(input, io::PIThrottle, -shape(fs));
            stopped = false;
        }
    }
    if (look)
        zeroInputs(input, {io::PIMouseLookX, io::PIMouseLookY});
    if (fire)
        zeroInputs(input, {io::PIFire, io::PIAltFire, io::PIMenuSelect1, io::PIMenuSelect2, io::PIMenuSelect3,
                           io::PIMenuSelect4, io::PIMenuSelect5, io::PIMenuSelect6, io::PICrouch, io::PILie,
                           io::PIUse, io::PIReload});
    return true;
}

bool BoatControl::towardsDirection(Bot* bot, Information* boat, sarn::Vec2 direction, BAPAMoveTo* statement,
                                   io::PlayerInput* input, float maxSpeed)
{
    float wanted = 0.0f, headingError = 0.0f, current = 0.0f;
    // The decision may change the statement's status, which speedControl tests, so it has to run
    // first.
    if (!CommonControls::actionStatusDecision(bot, boat, direction, statement, wanted, headingError, current))
        return false;
    return speedControl(boat, direction, wanted, headingError, statement, maxSpeed, input, current);
}

bool BoatControl::speedControl(Information* boat, const sarn::Vec2& direction, float wanted, float headingError,
                               BAPAMoveTo* statement, float maxSpeed, io::PlayerInput* input, float current)
{
    IPIMobile* mobile = mobileOf(boat);
    if (mobile == nullptr || statement == nullptr)
        return false;
    if (!hasMobileTemplate(boat))
        return missingControlTemplate(boat, "BoatControl");
    float v = mobile->getSpeedMagnitude();
    if (!std::isfinite(v))
        v = 0.0f;
    const sarn::Mat4 m = boat->getTransformation();
    const float yawRate = sarn::dot(mobile->getRotationalSpeed(), m.getRow(1));
    const sarn::Vec3 facing = boat->getFaceing();
    const sarn::Vec2 f(facing.x, facing.z);
    sarn::Vec2 n(f.y, -f.x);
    n.normalize();
    const float fs = forwardSpeed(boat, mobile);
    int level = 0, minLevel = 0;
    pathLevels(boat, true, level, minLevel);
    if (AIObject* object = boat->aiObject())
        object->releaseObjectFromSpawner();
    if (!std::isfinite(headingError))
        headingError = 0.0f;

    if (wanted == 0.0f || (statement->m_status == 0 && std::fabs(headingError) > 0.5235988f)) {
        // Turning on the spot.
        float side = sarn::dot(n, direction);
        const float ahead = sarn::dot(f, direction);
        if (ahead <= 0.0f)
            side = signOf(side);
        writeInput(input, io::PIYaw, 0.0f);
        const float throttleNow = readInput(input, io::PIThrottle);
        const float afs = std::fabs(fs);
        // For unit vectors 0.996 is about 5 degrees: close enough to stop turning and take off the
        // speed left.
        if (ahead > 0.996f) {
            writeInput(input, io::PIThrottle, afs > 1.0f ? -signOf(fs) : (afs > 0.03f ? -shape(fs) : 0.0f));
            return true;
        }
        // The throttle holds at full one way until the speed passes 3, then flips. At 3.5 it
        // becomes -1, and stays -1 through zero until the boat goes backwards faster than 3, so it
        // rocks to and fro while it turns.
        if (afs > 3.0f)
            writeInput(input, io::PIThrottle, -signOf(fs));
        else
            writeInput(input, io::PIThrottle, std::fabs(throttleNow) == 1.0f ? throttleNow : signOf(fs));
        // The rudder changes side with the motion, so both strokes turn the bow the same way.
        writeInput(input, io::PIYaw, signOf(fs) * signOf(side));
        return true;
    }
    if (wanted != current)
        headingError = -headingError;
    const float limit = maxSpeedOf(boat) * speedFactor(std::fabs(headingError), level, minLevel);
    const float target = wanted * std::min(limit, maxSpeed);
    float throttle = 0.0f;
    // m_entryValue still holds the speed of the previous step here, so it must be read before it
    // is overwritten below.
    simpleReg(target - v, statement->m_entryValue - v, 0.0f, throttle);
    // Past a quarter turn the sine would fall again: 150 degrees would steer like 30. The clamp
    // keeps it at full.
    const float a = clampTo(headingError, -1.5707964f, 1.5707964f);
    // An error of 30 degrees gives 0.5; a yaw rate of 1 takes off 0.1, and shape turns the 0.4
    // into about 0.66.
    const float r = clampTo(std::sin(a) - 0.1f * clampTo(yawRate, -1.0f, 1.0f), -1.0f, 1.0f);
    statement->m_entryDirection = f;
    statement->m_entryValue = v;
    writeInput(input, io::PIYaw, shape(r));
    writeInput(input, io::PIThrottle, throttle);
    return true;
}

} // namespace kelv::vh::ai
