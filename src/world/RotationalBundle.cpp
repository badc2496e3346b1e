/*
 * Turns player input into angles and the angles into a transformation. handlePlayerInput stores
 * one value per axis, handleUpdate later runs calculateAndClipAngle on each axis that has a
 * maximum speed, and applyAngles rebuilds the matrix if that moved an angle. Angles, speeds, input
 * and stored excess last between calls. m_notMoving carries the outcome of the axis steps to
 * updateSound, so the sound has to come after them.
 */
#include "world/RotationalBundle.h"

#include <algorithm>
#include <cmath>

#include "base/Debug.h"
#include "base/math/MatrixFunctions.h"
#include "world/IPhysicsNode.h"
#include "world/ISoundObject.h"
#include "world/RotationalBundleTemplate.h"

namespace kelv::sarn::world {

namespace {

// Sent to a vehicle when its player leaves it.
constexpr int c_playerLeft = 3;
constexpr float c_damagedInputScale = 0.2f;
// One update spends at most 1 of the stored excess, so a single input of 100 is cut to 40 and acts
// for 40 updates.
constexpr float c_maxExcessInput = 40.0f;

// Indexed, not chosen: every step walks the three axes of each bundle.
float& axisOf(Vec3& v, int axis)
{
    return v[axis];
}

float axisOf(const Vec3& v, int axis)
{
    return v[axis];
}

// value moved toward target by at most delta, never past it.
float approach(float value, float target, float delta)
{
    if (target > value)
        return std::min(value + delta, target);
    if (target < value)
        return std::max(value - delta, target);
    return value;
}

} // namespace

RotationalBundle::RotationalBundle(RotationalBundleTemplate* t) : Bundle(t), m_rotationalTemplate(t)
{
    updateFlags(OFHasUpdate | OFPhysics, 0);
}

void RotationalBundle::handlePlayerInput(IPlayer*, const io::PlayerInput& input, float)
{
    const float scale = isCriticallyDamaged() ? c_damagedInputScale : 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const int channel = m_rotationalTemplate->getInputTo(axis);
        const bool given = channel >= 0 && channel < static_cast<int>(io::PlayerInput::count) &&
                           ((input.mappedMask >> static_cast<unsigned>(channel)) & 1u);
        // An axis without a mapped channel is set to 0 rather than skipped, or its last input
        // would go on turning it.
        axisOf(m_input, axis) = given ? input.values[channel] * scale : 0.0f;
    }
}

void RotationalBundle::handleMessage(TemplateMessage message, IPlayer* player)
{
    // Input outlasts the call that set it, so without this the last one would keep driving the
    // axes.
    if (static_cast<int>(message) == c_playerLeft)
        m_input = Vec3(0.0f, 0.0f, 0.0f);
    Bundle::handleMessage(message, player);
}

// Under automatic reset the angle itself approaches a target; otherwise the speed does and the
// angle follows it. With an acceleration of -10, a maximum speed of 50 and an input of 1, the
// target speed is -50 and a step of 0.1 s changes the speed by 1.
void RotationalBundle::calculateAndClipAngle(const RotationalBundleTemplate* t, int i, float dt)
{
    const float a = axisOf(t->m_acceleration, i);
    const float c = axisOf(t->m_continousRotationSpeed, i);
    if (a == 0.0f && c == 0.0f)
        return;
    float& excess = axisOf(m_excessInput, i);
    // Input that is not a number counts as none.
    const float input = std::isfinite(axisOf(m_input, i)) ? axisOf(m_input, i) : 0.0f;
    float e = input;
    // A product of 0 passes too, so the store also runs down without input. From an empty store,
    // an input of 3 gives 1 now and leaves 2 for later updates; input against the store's sign
    // empties it.
    if (t->getRememberExcessInput() && input * excess >= 0.0f) {
        excess = std::clamp(excess + input, -c_maxExcessInput, c_maxExcessInput);
        e = std::clamp(excess, -1.0f, 1.0f);
        excess -= e;
    } else {
        excess = 0.0f;
    }
    // A negative acceleration turns the axis the other way.
    const float direction = a > 0.0f ? 1.0f : a < 0.0f ? -1.0f : 0.0f;
    const float lo = axisOf(t->m_minRotation, i);
    const float hi = axisOf(t->m_maxRotation, i);
    float& angle = axisOf(m_angle, i);
    if (t->m_automaticReset) {
        // Without input the target is 0, so the axis turns back to its centre. The target is
        // scaled by the upper limit in both directions; the lower limit acts only through the
        // clipping below.
        angle = approach(angle, direction * e * hi, dt * std::fabs(a));
    } else {
        float& speed = axisOf(m_speed, i);
        speed = approach(speed, direction * e * axisOf(t->m_maxSpeed, i), dt * std::fabs(a));
        angle += speed * dt;
        angle += c * dt;
    }
    if (hi == 0.0f && lo == 0.0f) {
        // An axis without limits is kept within half a turn either way: 181 becomes -179.
        if (angle > 180.0f)
            angle -= 360.0f;
        if (angle < -180.0f)
            angle += 360.0f;
        m_notMoving = false;
    } else if (angle > hi) {
        // m_notMoving is left as it is here, so an axis pushed against a limit does not count as
        // moving.
        angle = hi;
    } else if (angle < lo) {
        angle = lo;
    } else {
        m_notMoving = false;
    }
}

void RotationalBundle::applyAngles()
{
    // Built from the whole angles each time, not by turning the current matrix further, so
    // rounding errors do not pile up.
    Mat4 pivot;
    pivot.setTranslation(m_rotationalTemplate->m_pivotPosition);
    Mat4 rotation;
    kelv::sarn::setRotation(rotation, m_angle);
    setRelativeTransformation((pivot * rotation) * getBundleTransformation());
}

void RotationalBundle::handleUpdate(float step, u32 argument)
{
    Bundle::handleUpdate(step, argument);
    if (m_parent == nullptr) {
        updateSound();
        return;
    }
    const RotationalBundleTemplate* t = m_rotationalTemplate;
    // The first update with a parent applies the angles even if none changes below. setState
    // clears the flag because it applies them itself.
    if (m_pendingFirstUpdate) {
        m_pendingFirstUpdate = false;
        applyAngles();
    }
    if (t->m_maxSpeed == Vec3(0.0f, 0.0f, 0.0f))
        return;
    if (t->getLesserYawEnabled()) {
        IObject* root = getRootParent(this);
        auto* node = static_cast<physics::IPhysicsNode*>(root->queryComponent(IID_IPhysicsNode, IID_IPhysicsNode));
        if (node == nullptr) {
            Debug(c_DTError) << "No physicsNodeComp!";
        } else {
            const Vec3& v = node->getPositionalSpeed();
            const float limit = t->getLesserYawAtSpeed();
            if (v.lengthSqr() > limit * limit)
                m_angle.x *= limit / std::sqrt(v.length());
        }
    }
    const Vec3 before = m_angle;
    m_notMoving = true;
    for (int axis = 0; axis < 3; ++axis)
        if (axisOf(t->m_maxSpeed, axis) != 0.0f)
            calculateAndClipAngle(t, axis, step);
    if (!(m_angle == before))
        applyAngles();
    updateSound();
}

void RotationalBundle::setState()
{
    const RotationalBundleTemplate* t = m_rotationalTemplate;
    if (t->m_automaticReset)
        for (int axis = 0; axis < 3; ++axis) {
            float& angle = axisOf(m_angle, axis);
            if (angle > axisOf(t->m_maxRotation, axis))
                angle = axisOf(t->m_maxRotation, axis);
            else if (angle < axisOf(t->m_minRotation, axis))
                angle = axisOf(t->m_minRotation, axis);
        }
    m_pendingFirstUpdate = false;
    applyAngles();
}

void RotationalBundle::updateSound()
{
    auto* sound = soundObject() ? static_cast<ISoundObject*>(soundObject()->queryInterface(IID_ISoundObject)) : nullptr;
    if (sound == nullptr || m_rotationalTemplate->queryImplementation(CID_LandingGearTemplate))
        return;
    // The fastest axis sets the level, not the sum: speeds of 10, 30 and 0 without a constant turn
    // give 30.
    float level = 0.0f;
    if (!m_notMoving)
        for (int axis = 0; axis < 3; ++axis)
            level = std::max(level, std::fabs(axisOf(m_speed, axis)) +
                                        std::fabs(axisOf(m_rotationalTemplate->m_continousRotationSpeed, axis)));
    if (level > 0.0f) {
        sound->play();
        sound->setParameter(0, level);
        sound->setAttachToListener(m_rotationalTemplate->getAttachToListener());
    } else {
        sound->stop();
    }
}

} // namespace kelv::sarn::world
