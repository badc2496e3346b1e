/*
 * Steps a point mass: drag is added to the gathered acceleration, the sum is integrated into speed
 * and position, and the acceleration is then cleared. Gravity is added last, so it waits in the
 * acceleration for the next step together with whatever is pushed in between.
 */
#include "physics/PointPhysicsNode.h"

#include <algorithm>

#include "base/Debug.h"
#include "world/IPhysicsSystem.h"
#include "world/IObject.h"

namespace kelv::sarn::physics {

namespace {

constexpr float c_pi = 3.1415927f;
constexpr float c_minimumMass = 0.00001f;
constexpr float c_waterDrag = 25.0f;

} // namespace

const Vec3& PointPhysicsNode::getRotationalSpeed() const
{
    return zero();
}

const Vec3& PointPhysicsNode::getRotationalAcceleration() const
{
    return zero();
}

const Vec3& PointPhysicsNode::getRotationalFriction() const
{
    return zero();
}

const Vec3& PointPhysicsNode::getDragOffset() const
{
    return zero();
}

const Vec3& PointPhysicsNode::getCenterOfMassOffset() const
{
    return zero();
}

const Vec3& PointPhysicsNode::getInertiaModifier() const
{
    return one();
}

int PointPhysicsNode::reset()
{
    m_positionalSpeed = Vec3();
    m_positionalAcceleration = Vec3();
    return 0;
}

void PointPhysicsNode::updatePhysics(float dt)
{
    if (m_object == nullptr)
        return;
    if (m_drag > 0.0f) {
        // The drag is divided by the mass, so a tiny mass skips it and warns once per node.
        if (m_mass < c_minimumMass) {
            if (!m_toldMassZero)
                Debug(c_DTWarning) << "Mass 0 when calculating drag.";
            m_toldMassZero = true;
        } else {
            const float radius = getBoundingRadius();
            // The submerged share of the radius: a depth of 0.5 at radius 2 gives 0.25 and a water
            // factor of 25 * 0.25 + 0.75 = 7.
            const float h = radius > 0.0f ? std::min(m_underWater / radius, 1.0f) : (m_underWater > 0.0f ? 1.0f : 0.0f);
            updatePositionalDragSimple(radius, c_waterDrag * h + (1.0f - h));
        }
    }
    updatePositionalPhysics(dt);
    m_positionalAcceleration.y += (basicPhysicsSystem ? basicPhysicsSystem->getGravity() : 0.0f) * m_gravityModifier;
}

void PointPhysicsNode::updatePositionalDragSimple(float radius, float water)
{
    const Vec3 wind = basicPhysicsSystem ? basicPhysicsSystem->getWind() : Vec3();
    m_positionalAcceleration -= (m_positionalSpeed * water - wind) * (c_pi * radius * radius * m_drag / m_mass);
}

void PointPhysicsNode::updatePositionalPhysics(float dt)
{
    const float part = dt / static_cast<float>(c_subSteps);
    Pos3 p = getAbsolutePosition();
    for (int i = 0; i < c_subSteps; ++i) {
        // Speed is advanced before position. From rest with an acceleration of -10 and dt 0.04,
        // the four parts move the point by -0.01, where one whole step would give -0.016.
        m_positionalSpeed += m_positionalAcceleration * part;
        p += m_positionalSpeed * part;
    }
    setAbsolutePosition(p);
    // Every push counts for one step only.
    m_positionalAcceleration = Vec3();
}

} // namespace kelv::sarn::physics
