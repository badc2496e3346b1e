/*
 * Turns an engine's speed, gear and steering into torque, a gear ratio and, for propeller types,
 * thrust on the root body. updatePhysics settles sleep first and then drives the propeller, while
 * feedbackLoop also takes the load of a caller's wheel and gathers it in m_feedback. Without an
 * engine template every type test fails, so torque and ratio are zero and no thrust is made.
 */
#include "physics/PhysicsEngine.h"

#include <algorithm>
#include <cmath>

#include "base/math/MatrixFunctions.h"
#include "physics/EngineTemplate.h"
#include "world/ILodObject.h"
#include "world/ILodSelector.h"
#include "world/IPhysicsSystem.h"
#include "world/ITerrain.h"

namespace kelv::sarn::physics {

namespace {

constexpr float c_sleepRpm = 0.05f;
constexpr float c_racingRpm = 0.02f;
constexpr float c_slowSpinRpm = 0.08f;
constexpr float c_tankSteering = 1.5f;
constexpr float c_feedbackKeep = 0.99f;
constexpr float c_gearRatioBase = 3.5f;

// With no terrain the level is minus infinity, so no position counts as under water.
float waterLevelAt(const Pos3& p)
{
    return collision::terrainBase ? collision::terrainBase->getWaterLevel(p.x, p.z) : -HUGE_VALF;
}

// 1 at sea level, falling to 0 at the height where the air runs out.
float airAt(float y)
{
    // With a zero height of 1000, a y of 250 gives 0.75; below sea level the clamp holds it at 1.
    // A missing system or a height that is not positive gives full air.
    const float zero = basicPhysicsSystem ? basicPhysicsSystem->getAirDensityZeroAtHeight() : 0.0f;
    if (!(zero > 0.0f))
        return 1.0f;
    return 1.0f - std::clamp(y / zero, 0.0f, 1.0f);
}

} // namespace

void PhysicsEngine::init(const world::IObjectTemplate* t)
{
    auto* side = t ? static_cast<IEngineTemplate*>(const_cast<world::IObjectTemplate*>(t)->queryInterface(
                         IID_IEngineTemplate))
                   : nullptr;
    m_template = static_cast<const EngineTemplate*>(side);
}

bool PhysicsEngine::has(int bit) const
{
    return m_template && (m_template->getEngineType() & bit) != 0;
}

// The curve is sampled by percent of full speed without sign: an m_rpm of -0.5 reads it at 50.
float PhysicsEngine::getCurrentTorque() const
{
    if (m_template == nullptr)
        return 0.0f;
    return m_template->getTorque() * m_template->torqueCurve().at(100.0f * std::min(std::fabs(m_rpm), 1.0f));
}

// Gear 2 of 5 reads the table at 40. A zero entry there yields a ratio of 0 instead of a division
// by zero.
float PhysicsEngine::getCurrentRatio() const
{
    if (m_template == nullptr)
        return 0.0f;
    const float position =
        100.0f * static_cast<float>(m_gear) / static_cast<float>(m_template->getNumberOfGears());
    const float ratio = m_template->gearRatios().at(position);
    return ratio != 0.0f ? c_gearRatioBase * m_template->m_differential / ratio : 0.0f;
}

float PhysicsEngine::getCurrentDifferentialRPM(float side) const
{
    if (!has(ETBTracked) || side == 0.0f)
        return m_rpm;
    // At m_rpm 0.8 and steering 0.5 the positive side gets 0.8 * 0.25 = 0.2, the other 0.8 * 1.75
    // = 1.4, clamped to 1.
    const float share = side > 0.0f ? 1.0f - c_tankSteering * m_steering : 1.0f + c_tankSteering * m_steering;
    return std::clamp(m_rpm * share, -1.0f, 1.0f);
}

float PhysicsEngine::feedbackLoop(const Vec3& force, const Vec3& direction)
{
    const float torque = getCurrentTorque();
    float f = torque != 0.0f ? getCurrentRatio() * dot(force, direction) / torque : 0.0f;
    if (!std::isfinite(f))
        f = 0.0f;
    if (has(ETBGround))
        f = std::clamp(f, -1.0f, 1.0f);
    // Tracks keep the strongest load in the direction the engine turns; other types keep a damped
    // running mean. A first load of 0.5 is stored as 0.495.
    if (has(ETBTracked)) {
        m_feedback = m_rpm < 0.0f ? std::min(m_feedback, f) : std::max(m_feedback, f);
    } else {
        m_feedback = c_feedbackKeep * (m_feedback * m_feedbackCount + f) / (m_feedbackCount + 1.0f);
        m_feedbackCount += 1.0f;
    }
    return f;
}

void PhysicsEngine::updatePhysics(float)
{
    IPhysicsNode* root = getRootNode();
    if (root == nullptr)
        return;
    // A nearly idle engine follows its root's sleep; a faster one keeps the root awake, unless the
    // root's counter is negative, which this leaves alone.
    if (std::fabs(m_rpm) < c_sleepRpm)
        setSleepiness(root->getSleepiness());
    else if (root->getSleepiness() >= 0)
        root->setIsAwake();
    if (!has(ETBPropeller))
        return;
    const Pos3 pos = getAbsolutePosition();
    const bool underWater = waterLevelAt(pos) > pos.y;
    const bool waterPropeller = has(ETBWater);
    if (underWater && !waterPropeller) {
        m_rpm = 0.0f;
    } else if (!underWater && waterPropeller && std::fabs(m_rpm) > c_racingRpm) {
        m_rpm = 1.0f; // races in the air
    } else {
        const Vec3 forward = getAbsoluteTransformation().getRow(2);
        // A node whose object has a parent reports zero speed, so the speed must come from the top
        // of the chain.
        IPhysicsNode* top = this;
        while (IPhysicsNode* parent = top->getParent())
            top = parent;
        // Thrust fades as forward speed nears the no-effect speed: at full m_rpm, full air and
        // half that speed, b is 0.5 and thrust 0.25 + 0.1 = 0.35.
        const float b = m_rpm - airAt(pos.y) * dot(forward, top->getPositionalSpeed()) /
                                    m_template->getNoPropellerEffectAtSpeed();
        const float thrust = b * std::fabs(b) + 0.1f * std::fabs(m_rpm);
        feedbackLoop(forward * thrust, forward);
        root->addAccelerationAtAbsolutePosition(pos, forward * (getCurrentRatio() * thrust));
    }
    spinPropeller();
}

void PhysicsEngine::spinPropeller()
{
    world::IObject* child = m_object ? m_object->getChild() : nullptr;
    auto* lod = child ? static_cast<world::ILodObject*>(child->queryInterface(world::IID_ILodObject)) : nullptr;
    if (lod == nullptr)
        return;
    if (world::ILodSelector* selector = lod->getLodSelector())
        selector->setLodSelectorCompareValue(std::fabs(m_rpm));
    world::IObject* blade = lod->getChild();
    if (blade == nullptr)
        return;
    // The turn is per call, not scaled by time: 0.05 gives 20 degrees, 0.5 gives 10.
    const float degrees = std::fabs(m_rpm) < c_slowSpinRpm ? 400.0f * m_rpm : 20.0f * m_rpm;
    // The matrix must be written back in the same space it was read from.
    const bool relative = blade->m_parent != nullptr;
    Mat4 m = relative ? blade->getRelativeTransformation() : blade->getAbsoluteTransformation();
    roll(m, degrees);
    if (relative)
        blade->setRelativeTransformation(m);
    else
        blade->setAbsoluteTransformation(m);
}

} // namespace kelv::sarn::physics
