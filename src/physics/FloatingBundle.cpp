/*
 * Steers a float in depth and lets it sink. An update turns the pitch axis into an offset and
 * hands it to the physics node; damage messages set the marks and, at critical damage, the node's
 * sink speed, worked out from where the float sits on its vehicle. Both paths need the node and
 * only warn without one.
 */
#include "physics/FloatingBundle.h"

#include <algorithm>

#include "physics/FloatingBundleTemplate.h"
#include "physics/PartNodes.h"
#include "physics/PhysicsFloatingBundle.h"
#include "world/IArmor.h"

namespace kelv::sarn::physics {

namespace {

constexpr float c_sinkBase = 0.1f;
constexpr float c_sinkScale = 0.05f;

} // namespace

FloatingBundle::FloatingBundle(FloatingBundleTemplate* t) : RotationalBundle(t), m_floatTemplate(t) {}

PhysicsFloatingBundle* FloatingBundle::node()
{
    return partNodeOf<PhysicsFloatingBundle>(this);
}

void FloatingBundle::handleUpdate(float step, u32)
{
    PhysicsFloatingBundle* n = node();
    if (n == nullptr) {
        warnOnce(m_toldNoNode, "No physicsNodeComp!");
        return;
    }
    if (m_parent && m_floatTemplate->m_maxRotation.y > 0.0f) {
        calculateAndClipAngle(m_floatTemplate, 1, step);
        // Pitch and offset have opposite signs: an angle of 5 gives -5. Without a parent or a
        // pitch limit above 0 the last offset stands.
        m_depthOffset = -m_angle.y;
    }
    n->m_control = m_depthOffset;
}

float FloatingBundle::sinkingSpeed()
{
    world::IObject* root = world::getRootParent(this);
    const float radius = root->getBoundingRadius();
    const Pos3 at = getAbsolutePosition();
    const Pos3 rootAt = root->getAbsolutePosition();
    // Maps an offset sum of -2 to 2 radii onto 0 to 1. With radius 10 and offsets that cancel out,
    // k is 0.5 and the speed (0.5 + 0.1) * 0.05 = 0.03 times the modifier.
    float k = radius > 0.0f ? ((at.x - rootAt.x) + (at.z - rootAt.z) + 2.0f * radius) / (4.0f * radius) : 0.5f;
    k = std::clamp(k, 0.0f, 1.0f);
    return (k + c_sinkBase) * c_sinkScale * m_floatTemplate->m_sinkingSpeedModifier;
}

// A float takes its messages itself: they go neither to its base nor to its children.
void FloatingBundle::handleMessage(world::TemplateMessage message, world::IPlayer*)
{
    PhysicsFloatingBundle* n = node();
    if (n == nullptr) {
        warnOnce(m_toldNoNode, "No pshyicsNodeComp!");
        return;
    }
    switch (static_cast<int>(message)) {
    case vh::rules::AMCriticallyDamaged:
        if (!nearestArmorIsSending())
            return;
        setCriticallyDamaged(true);
        n->m_sinkSpeed = sinkingSpeed();
        break;
    case vh::rules::AMDestroyed:
        if (nearestArmorIsSending())
            setDestroyedMark(true);
        break;
    case vh::rules::AMBackToNormal:
        // The sinking goes on.
        if (nearestArmorIsSending())
            setCriticallyDamaged(false);
        break;
    default:
        break;
    }
}

} // namespace kelv::sarn::physics
