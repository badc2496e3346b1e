#pragma once
// The physics node of a float: buoyancy that grows with the float's depth
// below the water surface and damping of the parent's vertical motion there;
// a control value raises or lowers the float and a sinking vehicle loses
// buoyancy step by step.
#include "physics/PhysicsNode.h"

namespace kelv::sarn::physics {

class FloatingBundleTemplate;

class PhysicsFloatingBundle final : public PhysicsNode {
public:
    explicit PhysicsFloatingBundle(const FloatingBundleTemplate* t) : m_template(t) {}

    void updatePhysics(float dt) override;

    float m_control = 0.0f; // the float's negated pitch angle
    float m_maximumLift = 10.0f;
    float m_minimumLift = 10.0f;
    float m_sinkOffset = 0.0f;
    float m_sinkSpeed = 0.0f;

protected:
    ~PhysicsFloatingBundle() override = default;

private:
    const FloatingBundleTemplate* m_template;
    bool m_toldNoGeometry = false;
};

} // namespace kelv::sarn::physics
