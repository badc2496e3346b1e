/*
 * Keeps motion and state value for reading back; wheel feedback has a setter but no getter among
 * these methods, so a test reads that field directly.
 */
#pragma once
// A spring's physics node whose state is public fields.
#include "physics/IPhysicsSpring.h"

namespace vhtest {

class FakePhysicsSpring : public kelv::sarn::physics::IPhysicsSpring {
public:
    kelv::sarn::Vec3 getMotion() const override { return motion; }
    void setMotion(const kelv::sarn::Vec3& v) override { motion = v; }
    float getStateValue() const override { return stateValue; }
    void setStateValue(float v) override { stateValue = v; }
    void setWheelFeedback(float v) override { wheelFeedback = v; }

    kelv::sarn::Vec3 motion{0.0f, 0.0f, 0.0f};
    float stateValue = 0.0f;
    float wheelFeedback = 0.0f;
};

} // namespace vhtest
