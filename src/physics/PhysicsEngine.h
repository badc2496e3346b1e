#pragma once
// The physics node of an engine: engine speed, gear, steering and braking as
// the engine object sets them, the torque and gear ratio that follow, the
// load the wheels feed back, and for propeller types the thrust itself.
#include "physics/IPhysicsEngine.h"
#include "physics/PhysicsNode.h"

namespace kelv::sarn::world {
class IObjectTemplate;
}

namespace kelv::sarn::physics {

class EngineTemplate;

class PhysicsEngine final : public PhysicsNode, public IPhysicsEngine {
public:
    PhysicsEngine() = default;

    // Finds the template's engine side; null when it has none.
    void init(const world::IObjectTemplate* t);
    void enterPush() const {}
    float getCurrentTorque() const;
    float getCurrentRatio() const override;
    // The engine speed a wheel on the given side (its x offset) sees.
    float getCurrentDifferentialRPM(float side) const override;
    bool getIsBraking() const override { return m_braking; }
    float getGearChangeTimer() const override { return m_gearChangeTimer; }
    // One wheel's (or the propeller's) load, gathered into the feedback.
    float feedbackLoop(const Vec3& force, const Vec3& direction) override;
    void updatePhysics(float dt) override;

    float getEngineSpeed() const override { return m_rpm; }
    void setEngineSpeed(float speed) override { m_rpm = speed; }
    float getFeedbackValue() const override { return m_lastFeedback; }
    void setFeedbackValue(float value) override { m_lastFeedback = value; }
    float getDifferentialValue() const override { return m_steering; }
    void setDifferentialValue(float value) override { m_steering = value; }
    bool getStateFlag() const override { return m_braking; }
    void setStateFlag(bool on) override { m_braking = on; }
    unsigned getGear() const override { return static_cast<unsigned>(m_gear); }
    void setGear(unsigned gear) override { m_gear = static_cast<int>(gear); }

    const EngineTemplate* engineTemplate() const { return m_template; }

    // Written by the engine object each step; the feedback by the wheels.
    float m_rpm = 0.0f;
    float m_feedback = 0.0f;
    float m_lastFeedback = 0.0f;
    float m_feedbackCount = 0.0f;
    float m_steering = 0.0f;
    bool m_braking = false;
    float m_gearChangeTimer = 1.0f;
    int m_gear = 1;

protected:
    ~PhysicsEngine() override = default;

private:
    bool has(int bit) const;
    void spinPropeller();

    const EngineTemplate* m_template = nullptr;
};

} // namespace kelv::sarn::physics
