/*
 * Turns the distance a spring was pushed from its rest place into an acceleration on the vehicle's
 * root node. Each step measures the displacement, moves the spring's object back to rest and then
 * pushes the root at the rest point. The displacement stays stored between steps, since the damper
 * works on its change.
 */
#include "physics/PhysicsSpring.h"

#include "physics/PhysicsIds.h"
#include "physics/Spring.h"
#include "physics/SpringTemplate.h"
#include "physics/PartNodes.h"
#include "world/IPhysicsSystem.h"

namespace kelv::sarn::physics {

namespace {

// 1 / -9.82 as six digits.
constexpr float c_perGravity = -0.101833f;
constexpr unsigned char c_rollGripWhenOccupied = PGFRollGripWhenOccupied;

} // namespace

PhysicsSpring::PhysicsSpring(const SpringTemplate* t)
    : m_damping(t->getDamping()), m_strength(t->getStrength()), m_template(t)
{
    m_fixedToParent = false;
}

void PhysicsSpring::switchGrip()
{
    // The response keeps the template's bit 8 through every switch, so the
    // template tells whether the grip follows the occupant.
    IResponsePhysics* response = m_object->m_responsePhysics;
    if (response == nullptr || (m_template->getGrip() & c_rollGripWhenOccupied) == 0)
        return;
    const auto* spring = dynamic_cast<const Spring*>(m_object);
    const bool occupied = spring && spring->m_occupied;
    response->setPermanentGrip(static_cast<unsigned char>(c_rollGripWhenOccupied |
                                                          (occupied ? PGFRollGrip : PGFContactGrip)));
}

void PhysicsSpring::updatePhysics(float dt)
{
    if (m_object == nullptr || m_object->m_parent == nullptr) {
        warnOnce(m_toldNoObject, "Child not composite object in spring.");
        return;
    }
    switchGrip();
    IPhysicsNode* root = nodeOf(world::getRootParent(m_object));
    if (root == nullptr || !root->getIsMobile()) {
        // A root that is not mobile only causes a warning and the step goes on; without a root
        // there is nothing to push.
        warnOnce(m_toldRootNotMobile, "Root parent not mobile in spring. This warning can be removed and a return "
                                      "instead.");
        if (root == nullptr)
            return;
    }
    world::IObject* parent = m_object->m_parent;
    const Mat4& m = parent->getAbsoluteTransformation();
    const Vec3 r = m.getRow(0) * m_restPosition.x + m.getRow(1) * m_restPosition.y + m.getRow(2) * m_restPosition.z;
    const Pos3 rootPosition = root->getAbsolutePosition();
    // The rest place relative to the root, which is also the point where the push acts.
    const Vec3 q = (parent->getAbsolutePosition() - rootPosition) + r;
    const Vec3 previous = m_displacement;
    // Must be measured before the object is moved back below, or it would come out as zero.
    m_displacement = (rootPosition + q) - getAbsolutePosition();
    setSleepiness(root->getSleepiness());
    // A sleeping spring keeps its displacement up to date but is neither moved back nor pushes.
    if (isSleeping())
        return;
    Mat4 rest;
    rest.setTranslation(m_restPosition);
    m_object->setRelativeTransformation(rest);
    const float gravity = basicPhysicsSystem ? basicPhysicsSystem->getGravity() : 0.0f;
    // The factor is about 1 at a gravity of -9.82 and 0.5 at -4.91, so the spring's strength
    // follows gravity.
    const Vec3 a = m_displacement * (gravity * c_perGravity);
    const Vec3 w = dt > 0.0f ? (m_displacement - previous) * (1.0f / dt) : Vec3();
    // A wheel pushed up by 0.1 has a displacement of -0.1; with strength 20 and normal gravity the
    // root gets +2 upwards, plus the damper's share.
    root->addAccelerationAtRelativePosition(q, -(a * m_strength + w * m_damping));
}

} // namespace kelv::sarn::physics
