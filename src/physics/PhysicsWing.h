#pragma once
// The physics node of a wing: lift from the speed at the point where the
// wing's force acts, its lift orientation and its current lift factors,
// ten times as strong under water and fading with altitude in the air; and
// the regulator that picks the flap input for a wanted lift.
#include "physics/PhysicsNode.h"

namespace kelv::sarn::physics {

class WingTemplate;

// The lift law: speed squared, scaled by the angle between the flow and the
// wing's plane (peaking at 22.5 degrees) and the factor; forward is unused.
float calculateLift(const Vec3& velocity, const Vec3& forward, const Vec3& normal, float factor);

class PhysicsWing final : public PhysicsNode {
public:
    PhysicsWing(const WingTemplate* t, world::ICompositeObject* wing);

    void updatePhysics(float dt) override;

    // Written by the wing each frame: its orientation with the lift
    // direction tilted by the flap, without translation.
    Mat4 m_liftOrientation;

protected:
    ~PhysicsWing() override = default;

private:
    const WingTemplate* m_template;
};

} // namespace kelv::sarn::physics
