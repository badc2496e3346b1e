/*
 * Makes rotational bundles, answers for the input channels of their axes and writes the template
 * back as script. makeScript emits the base template's lines first, then just the properties that
 * differ from the defaults, gathered in memory and handed to the stream by writeAll. The defaults
 * it compares with have to match the member initialisers in the header.
 */
#include "world/RotationalBundleTemplate.h"

#include <sstream>

#include "base/math/VectorText.h"
#include "io/Input.h"
#include "world/RotationalBundle.h"
#include "world/ScriptNames.h"

namespace kelv::sarn::world {

const IObjectTemplate* RotationalBundleTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_RotationalBundleTemplate ? this : BundleTemplate::queryImplementation(classId);
}

IObject* RotationalBundleTemplate::constructObject()
{
    return new RotationalBundle(this);
}

int RotationalBundleTemplate::getInputTo(int axis) const
{
    return axis == 0 ? m_inputToYaw : axis == 1 ? m_inputToPitch : m_inputToRoll;
}

// The negated test also turns away a value that is not a number. A rejected speed leaves an
// earlier one in force.
void RotationalBundleTemplate::setLesserYawAtSpeed(float speed)
{
    if (!(speed > 0.0f))
        return;
    m_lesserYawAtSpeed = speed;
    m_lesserYawEnabled = true;
}

bool RotationalBundleTemplate::getPotentiallyMouseControlled() const
{
    for (int axis = 0; axis < 3; ++axis)
        switch (getInputTo(axis)) {
        case io::PIPitch:
        case io::PIRoll:
        case io::PIMouseLookX:
        case io::PIMouseLookY:
            return true;
        default:
            break;
        }
    return false;
}

bool RotationalBundleTemplate::makeScript(io::IStream* stream)
{
    // If the write at the end fails, these base lines have already gone to the stream although the
    // result is false.
    if (!BundleTemplate::makeScript(stream))
        return false;
    std::ostringstream out;
    const auto line = [&out](const char* property, const auto& value) {
        out << "ObjectTemplate." << property << ' ' << value << '\n';
    };
    // One component further than 0.0001 from the default is enough to write the whole vector;
    // 0.00005 still passes for 0.
    const auto notNear = [](const Vec3& v, float to) {
        const auto off = [to](float c) { return c < to - 0.0001f || c > to + 0.0001f; };
        return off(v.x) || off(v.y) || off(v.z);
    };
    // Exact, unlike notNear: an acceleration of 0.10005 is written here and would be dropped
    // there.
    const auto differs = [](const Vec3& v, float from) { return v.x != from || v.y != from || v.z != from; };
    // A channel without a constant is written as its number, which reads back.
    const auto channel = [&line](const char* property, int value) {
        if (value == io::PINone)
            return;
        std::ostringstream name;
        name << static_cast<io::PlayerInputMap>(value);
        line(property, name.str().empty() ? std::to_string(value) : name.str());
    };

    if (notNear(m_minRotation, 0.0f))
        line("setMinRotation", m_minRotation);
    if (notNear(m_maxRotation, 0.0f))
        line("setMaxRotation", m_maxRotation);
    if (notNear(m_pivotPosition, 0.0f))
        line("setPivotPosition", m_pivotPosition);
    // Were the default speed in the header changed to 2 and not here, a speed of 1 would be left
    // out and come back as 2.
    if (differs(m_maxSpeed, 1.0f))
        line("setMaxSpeed", m_maxSpeed);
    if (differs(m_acceleration, 0.1f))
        line("setAcceleration", m_acceleration);
    if (notNear(m_continousRotationSpeed, 0.0f))
        line("setContinousRotationSpeed", m_continousRotationSpeed);
    channel("setInputToYaw", m_inputToYaw);
    channel("setInputToPitch", m_inputToPitch);
    channel("setInputToRoll", m_inputToRoll);
    if (m_automaticReset)
        line("setAutomaticReset", 1);
    if (m_automaticYawStabilization)
        line("automaticYawStabilization", 1);
    if (m_automaticPitchStabilization)
        line("automaticPitchStabilization", 1);
    if (m_lesserYawAtSpeed != 0.0f)
        line("setLesserYawAtSpeed", m_lesserYawAtSpeed);
    if (m_rememberExcessInput)
        line("rememberExcessInput", 1);
    return writeAll(stream, out.str());
}

} // namespace kelv::sarn::world
