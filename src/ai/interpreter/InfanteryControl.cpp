/*
 * Turns a wanted direction, a reset or a pose change into values on a soldier's input channels.
 * Both direction overloads end in towards, which decides between walking and turning on the spot,
 * lets the view regulator write the look channels and then writes the throttle; they differ in
 * whether the control template and camera rotation are looked up or passed in. Nothing is
 * remembered between calls.
 */
#include "ai/interpreter/InfanteryControl.h"

#include <cmath>

#include "ai/core/Checkpoints.h"
#include "ai/interpreter/InputChannels.h"
#include "ai/interpreter/MouseControl.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "base/Debug.h"

namespace kelv::vh::ai {

namespace io = sarn::io;

namespace {

constexpr const char* c_file = "AIPlanInterpreter/InfanteryControl";

float sign(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }

bool isPose(SoldierPose p) { return p == SPStanding || p == SPCrouching || p == SPLying; }

bool towards(const sarn::Vec3& direction, io::PlayerInput* input, const sarn::Mat4& camera,
             const AITemplateControlInfo& t, float relativeRotation, bool& turning, float throttle)
{
    const sarn::Vec3 forward = camera.getRow(2);
    const sarn::Vec2 f(forward.x, forward.z);
    sarn::Vec2 d(direction.x, direction.z);
    d.normalize();
    // The view's right-hand side in the ground plane: a forward of (0, 1) gives (1, 0).
    sarn::Vec2 r(f.y, -f.x);
    r.normalize();

    // These values stand for a direction with no horizontal part, which gives nothing to turn to:
    // the soldier keeps walking at the given throttle.
    float yawError = 0.0f;
    float front = 1.0f;
    const bool level = d.x == 0.0f && d.y == 0.0f;
    if (!level) {
        const float dr = sarn::dot(d, r);
        // Only the size is used. A direction 30 degrees to the right gives a dot of 0.5, so 1.047
        // - 1.571 = -0.524, just inside the cone of 0.55, and the soldier walks.
        yawError = std::acos(dr < -1.0f ? -1.0f : (dr > 1.0f ? 1.0f : dr)) - 1.5707964f;
        front = sarn::dot(d, f);
    }
    // Behind, or beyond the cone: stand and turn.
    float command = throttle;
    // The front test is needed because the yaw error folds over at the sides: a direction straight
    // behind measures 0 and would pass the cone test alone.
    turning = front < 0.0f || std::fabs(yawError) > c_infanteryWalkCone;
    if (turning)
        command = 0.0f;

    float vertical = 0.0f;
    float horizontal = 0.0f;
    // With no horizontal part the regulator is given the camera's own forward, so the view is not
    // pulled straight up or down. The two errors it returns are not used.
    mouseControlLookAtDirection(level ? forward : direction, camera, vertical, horizontal, 0.0f, t,
                                relativeRotation, input, nullptr);

    const float s = t.m_throttleSensitivity;
    // With a sensitivity of 0.5, a command of 0.25 is sent as 0.5 and anything from 0.5 up as full
    // throttle. A sensitivity of 0 takes the first branch, so nothing is divided by it.
    writeInput(input, io::PIThrottle, std::fabs(command) >= s ? sign(command) : command / s);
    return true;
}

} // namespace

bool infanteryControlTowardsDirection(const sarn::Vec3& direction, io::PlayerInput* input, const sarn::Mat4&,
                                      const sarn::Mat4& cameraTransformation, IPIControlInfo* controlInfo,
                                      bool& turning, int, int, float throttle)
{
    checkpointPassed(c_file, 111);
    AIObjectControlInfo* object = controlObjectOf(controlInfo);
    const AITemplateControlInfo* t = object ? object->getTemplate() : nullptr;
    // Without a template no channel is written, so the inputs keep their earlier values although
    // the answer is true.
    if (t == nullptr) {
        turning = false;
        return true;
    }
    float relative = 0.0f;
    // The rotation is fetched only when the camera's range is narrower than a full turn, the one
    // case in which the regulator reads it.
    if (t->m_cameraRelativeMinRotation.x > -3.1415927f || t->m_cameraRelativeMaxRotation.x < 3.1415927f) {
        sarn::Vec3 rotation;
        object->getCameraRelativeRotation(rotation);
        relative = rotation.x;
    }
    return towards(direction, input, cameraTransformation, *t, relative, turning, throttle);
}

bool infanteryControlTowardsDirection(const sarn::Vec3& direction, io::PlayerInput* input,
                                      const sarn::Mat4& cameraTransformation, const AITemplateControlInfo& controls,
                                      float relativeRotation, bool& turning, float throttle)
{
    checkpointPassed(c_file, 111);
    return towards(direction, input, cameraTransformation, controls, relativeRotation, turning, throttle);
}

bool infanteryResetControls(io::PlayerInput* input, bool steering, bool look, bool buttons)
{
    checkpointPassed(c_file, 199);
    // The steering group includes both look channels, so releasing it stops the view as well, even
    // with look false.
    if (steering)
        for (io::PlayerInputMap c : {io::PIYaw, io::PIRoll, io::PIPitch, io::PIThrottle, io::PIMouseLookX,
                                     io::PIMouseLookY})
            writeInput(input, c, 0.0f);
    if (look)
        for (io::PlayerInputMap c : {io::PIMouseLookX, io::PIMouseLookY})
            writeInput(input, c, 0.0f);
    if (buttons)
        for (io::PlayerInputMap c : {io::PIFire, io::PIAltFire, io::PIMenuSelect1, io::PIMenuSelect2,
                                     io::PIMenuSelect3, io::PIUse, io::PIReload})
            writeInput(input, c, 0.0f);
    return true;
}

bool infanteryPose(io::PlayerInput* input, SoldierPose current, SoldierPose wanted)
{
    if (!isPose(current) || !isPose(wanted)) {
        // A pose the content or the world gave us; the soldier keeps its own.
        sarn::Debug(sarn::c_DTWarning) << "Internal error, unknown pose.";
        return false;
    }
    float crouch = 0.0f;
    float lie = 0.0f;
    // Standing to lying, crouching to lying and lying to standing press lie; lying to crouching
    // and both ways between standing and crouching press crouch.
    if (current != wanted) {
        // Leaving lying, or entering it, is the lie key; the rest is crouch.
        if (current == SPLying ? wanted == SPStanding : wanted == SPLying)
            lie = 1.0f;
        else
            crouch = 1.0f;
    }
    // Both keys are written on every valid call, so the key of an earlier change is released once
    // the poses agree.
    writeInput(input, io::PICrouch, crouch);
    writeInput(input, io::PILie, lie);
    return true;
}

} // namespace kelv::vh::ai
