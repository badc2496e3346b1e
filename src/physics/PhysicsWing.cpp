/*
 * Computes a wing's lift at its force point and applies it to the top node of the fixed chain,
 * then derives the regulator input for the wing to use. calculateLift() serves both parts: once
 * with the real flow and once with the same speed laid along the body's forward axis. The step
 * needs an object that is exactly a Wing and a parent node, and otherwise does nothing.
 */
#include "physics/PhysicsWing.h"

#include <algorithm>
#include <cmath>

#include "physics/PartNodes.h"
#include "physics/Wing.h"
#include "physics/WingTemplate.h"
#include "world/IPhysicsSystem.h"
#include "world/ITerrain.h"

namespace kelv::sarn::physics {

namespace {

constexpr float c_degreesPerRadian = 57.2957763671875f;
constexpr float c_stallAngle = 45.0f;
// The square of 22.5, so that the curve reaches exactly 1 at its peak.
constexpr float c_liftCurveScale = 506.25f;
constexpr float c_liftScale = 0.0025f;
constexpr float c_hydrofoil = 10.0f;
constexpr float c_maxLift = 200.0f;
constexpr float c_referenceGravity = -9.82f;

} // namespace

float calculateLift(const Vec3& velocity, const Vec3&, const Vec3& normal, float factor)
{
    const float s = velocity.length();
    // Written as a negation so that a NaN speed also ends here, before the division.
    if (!(s > 0.0f))
        return 0.0f;
    const float c = dot(velocity * (1.0f / s), normal);
    float curve = 0.0f;
    if (c != 0.0f) {
        // Rounding can take the cosine slightly past 1, where asin would return NaN.
        const float alpha = std::asin(std::clamp(c, -1.0f, 1.0f)) * c_degreesPerRadian;
        if (alpha >= 0.0f && alpha < c_stallAngle)
            curve = alpha * (c_stallAngle - alpha) / c_liftCurveScale;
        else if (alpha < 0.0f && alpha > -c_stallAngle)
            curve = alpha * (alpha + c_stallAngle) / c_liftCurveScale;
    }
    // The curve is zero from 45 degrees on, leaving only the quarter share of c. At 30 degrees c
    // is 0.5 and the curve 0.889, which together give about 0.79.
    return s * s * (0.75f * curve + 0.25f * c) * factor * c_liftScale;
}

PhysicsWing::PhysicsWing(const WingTemplate* t, world::ICompositeObject*) : m_template(t) {}

void PhysicsWing::updatePhysics(float)
{
    auto* wing = exactly<Wing>(m_object);
    IPhysicsNode* parent = getParent();
    if (wing == nullptr || parent == nullptr)
        return;
    const float gravity = basicPhysicsSystem ? basicPhysicsSystem->getGravity() : 0.0f;
    // At the reference gravity k is just the sum of the two lift factors; at half of it k is
    // halved.
    const float k = gravity * (wing->m_wingLift + wing->m_flapLift) / c_referenceGravity;
    IPhysicsNode* top = getTopFixParent();
    const Mat4& m = top->getAbsoluteTransformation();
    const Vec3 o = m_template->m_positionOffset + getRelativeTransformation().getTranslation();
    const Vec3 lever = m.getRow(0) * o.x + m.getRow(1) * o.y + m.getRow(2) * o.z;
    const Pos3 p = parent->getAbsolutePosition() + lever;
    const bool underWater = collision::terrainBase && collision::terrainBase->getWaterLevel(p.x, p.z) > p.y;
    Vec3 v = getTangentSpeed(p);
    // Wind moves the air only, so under water the flow is the point's own speed.
    if (!underWater && basicPhysicsSystem)
        v -= basicPhysicsSystem->getWind();
    const Vec3 forward = m_liftOrientation.getRow(2);
    const Vec3 up = m_liftOrientation.getRow(1);
    float lift = calculateLift(v, forward, up, k);
    if (underWater) {
        lift *= c_hydrofoil;
    } else {
        const float zero = basicPhysicsSystem ? basicPhysicsSystem->getAirDensityZeroAtHeight() : 0.0f;
        // With a zero height of 1000, a wing at 250 keeps 0.75 of its lift; a zero height of 0 or
        // less switches the fading off.
        lift *= zero > 0.0f ? 1.0f - std::clamp(p.y / zero, 0.0f, 1.0f) : 1.0f;
    }
    lift = std::clamp(lift, -c_maxLift, c_maxLift);
    // Flow along up gives a positive lift, so the push is negated to work against that motion.
    top->addAccelerationAtAbsolutePosition(p, up * -lift);
    if (!m_template->m_regulate)
        return;
    const Vec3 along = m.getRow(2) * v.length();
    const float lift2 = calculateLift(along, forward, up, k);
    const float neutral = wing->calculateNeutralLift(along, -m_template->m_pitchOffset, k);
    const float r = gravity * -(lift2 + m_template->m_wingToRegulatorRatio * neutral + m_template->m_regulateToLift) /
                    c_referenceGravity;
    // A result that is not finite becomes 0, since clamp would let a NaN through.
    wing->m_regulatorInput = std::clamp(std::isfinite(r) ? r : 0.0f, -1.0f, 1.0f);
}

} // namespace kelv::sarn::physics
