#include "ai/interpreter/MouseControl.h"

#include <cmath>

#include "ai/core/Checkpoints.h"
#include "ai/core/SCurve.h"
#include "ai/interpreter/InputChannels.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "io/LookSteps.h"

namespace kelv::vh::ai {

namespace {

constexpr float c_pi = 3.1415927f;
constexpr float c_halfPi = 1.5707964f;

float sign(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }
float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Which way round to turn for a direction behind, positive to the right:
// one straight behind has no side and is turned to on the right.
float turnSide(float rightwards) { return rightwards < 0.0f ? -1.0f : 1.0f; }

// A player's action carries an axis as a word of 2^bits - 1 steps over its
// range, truncated, and reads it back in hundredths: a positive look value
// arrives (as 0.01) only in the second word above the word of 0, from about
// 0.0117, a negative one (as -0.01) in the first word below, from -0.0039. The
// regulator asks for less as the view nears its aim, which would halt the
// view short of it: up to about 0.02 rad off on the positive side, less on
// the negative. A command that is not zero is raised to the middle of the
// least word that arrives.
constexpr float c_lookStep = sarn::io::c_axisStep;

float carried(float look)
{
    if (look > 0.0f && look < 2.0f * c_lookStep)
        return 2.0f * c_lookStep;
    if (look < 0.0f && look > -c_lookStep)
        return -c_lookStep;
    return look;
}

// Small deviations count for more than a linear law gives them.
float shape(float v) { return sign(v) * std::log10(1.0f + 9.0f * std::fabs(v)); }

bool limitsHorizontally(const AITemplateControlInfo& t)
{
    return t.m_cameraRelativeMinRotation.x > -c_pi || t.m_cameraRelativeMaxRotation.x < c_pi;
}

void zeroLook(const AITemplateControlInfo& t, sarn::io::PlayerInput* input)
{
    writeInput(input, t.m_lookVerticalControl, 0.0f, t.m_noChannelWarned);
    writeInput(input, t.m_lookHorizontalControl, 0.0f, t.m_noChannelWarned);
}

} // namespace

AIObjectControlInfo* controlObjectOf(IPIControlInfo* controlInfo)
{
    Information* owner = controlInfo ? controlInfo->getOwner() : nullptr;
    AIObject* object = owner ? owner->aiObject() : nullptr;
    return object ? dynamic_cast<AIObjectControlInfo*>(object->getAIPlugIn(AIOFControlInfo)) : nullptr;
}

AITemplateControlInfo* controlTemplateOf(IPIControlInfo* controlInfo)
{
    AIObjectControlInfo* object = controlObjectOf(controlInfo);
    return object ? object->getTemplate() : nullptr;
}

void mouseControlLookAtDirection(const sarn::Vec3& direction, const sarn::Mat4& cameraTransformation,
                                 float& verticalError, float& horizontalError, float tolerance,
                                 IPIControlInfo* controlInfo, sarn::io::PlayerInput* input, bool* aligned)
{
    AIObjectControlInfo* object = controlObjectOf(controlInfo);
    const AITemplateControlInfo* t = object ? object->getTemplate() : nullptr;
    if (t == nullptr) {
        checkpointPassed("AIPlanInterpreter/MouseControl", 52);
        return;
    }
    float relative = 0.0f;
    if (limitsHorizontally(*t)) {
        sarn::Vec3 rotation;
        object->getCameraRelativeRotation(rotation);
        relative = rotation.x;
    }
    mouseControlLookAtDirection(direction, cameraTransformation, verticalError, horizontalError, tolerance, *t,
                                relative, input, aligned);
}

void mouseControlLookAtDirection(const sarn::Vec3& direction, const sarn::Mat4& cameraTransformation,
                                 float& verticalError, float& horizontalError, float tolerance,
                                 const AITemplateControlInfo& t, float relativeRotation,
                                 sarn::io::PlayerInput* input, bool* aligned)
{
    checkpointPassed("AIPlanInterpreter/MouseControl", 52);
    const float u = clamp(sarn::dot(direction, cameraTransformation.getRow(1)), -1.0f, 1.0f);
    float s = clamp(sarn::dot(direction, cameraTransformation.getRow(0)), -1.0f, 1.0f);
    const float f = clamp(sarn::dot(direction, cameraTransformation.getRow(2)), -1.0f, 1.0f);

    if (limitsHorizontally(t)) {
        const float min = t.m_cameraRelativeMinRotation.x;
        const float max = t.m_cameraRelativeMaxRotation.x;
        const float rho = relativeRotation;
        float e = c_halfPi - std::acos(s); // the turn needed, positive to the right
        if (f < 0.0f)
            e = turnSide(e) * c_pi - e;
        if (e + rho < min - 0.001f) {
            if (max < rho + 2.0f * c_pi - e) {
                zeroLook(t, input); // out of reach either way round
                return;
            }
            s = 1.0f;
        } else if (e + rho > max + 0.001f) {
            if (rho - 2.0f * c_pi + e < min) {
                zeroLook(t, input);
                return;
            }
            s = -1.0f;
        }
    }

    verticalError = std::acos(clamp(shape(u), -1.0f, 1.0f)) - c_halfPi;
    horizontalError = std::acos(clamp(shape(s), -1.0f, 1.0f)) - c_halfPi;
    // Straight behind measures no error at all, yet it is the furthest a
    // view can be off: behind is never aligned.
    if (f >= 0.0f && std::fabs(verticalError) <= tolerance && std::fabs(horizontalError) <= tolerance) {
        writeInput(input, t.m_lookHorizontalControl, 0.0f, t.m_noChannelWarned);
        writeInput(input, t.m_lookVerticalControl, 0.0f, t.m_noChannelWarned);
        if (aligned)
            *aligned = true;
        return;
    }
    if (f < 0.0f)
        horizontalError = -turnSide(-horizontalError) * c_halfPi;
    const float vertical = sign(verticalError) * SCurve::calculate(std::fabs(verticalError)) *
                           sign(t.m_pitchSensitivity) * t.m_pitchScale;
    const float horizontal = sign(horizontalError) * SCurve::calculate(std::fabs(horizontalError)) *
                             sign(t.m_rollSensitivity) * t.m_rollScale;
    writeInput(input, t.m_lookVerticalControl, carried(clamp(vertical, -4.0f, 4.0f)), t.m_noChannelWarned);
    writeInput(input, t.m_lookHorizontalControl, carried(clamp(horizontal, -4.0f, 4.0f)), t.m_noChannelWarned);
}

} // namespace kelv::vh::ai
