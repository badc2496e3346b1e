#pragma once
// The physics node of a spring, the only node not fixed to its parent: the
// collision pass pushes the spring and its wheel out of the ground, and each
// step the node measures how far, puts them back at their rest place and
// pushes the vehicle there with a spring and a damper.
#include "physics/IPhysicsSpring.h"
#include "physics/PhysicsNode.h"

namespace kelv::sarn::physics {

class SpringTemplate;

class PhysicsSpring final : public PhysicsNode, public IPhysicsSpring {
public:
    explicit PhysicsSpring(const SpringTemplate* t);

    // The rest place relative to the parent object.
    void setRelationToParentPosition(const Vec3& position) { m_restPosition = position; }
    void updatePhysics(float dt) override;

    Vec3 getMotion() const override { return m_displacement; }
    void setMotion(const Vec3& motion) override { m_displacement = motion; }
    float getStateValue() const override { return m_wheelFeedback; }
    void setStateValue(float value) override { m_wheelFeedback = value; }
    void setWheelFeedback(float feedback) override { m_wheelFeedback = feedback; }

    Vec3 m_restPosition{0.0f, 0.0f, 0.0f};
    Vec3 m_displacement{0.0f, 0.0f, 0.0f}; // rest place minus actual place
    float m_damping;
    float m_strength;
    // Written by the friction step; replicated, never read here.
    float m_wheelFeedback = 0.0f;

protected:
    ~PhysicsSpring() override = default;

private:
    void switchGrip();

    const SpringTemplate* m_template;
    bool m_toldNoObject = false;
    bool m_toldRootNotMobile = false;
};

} // namespace kelv::sarn::physics
