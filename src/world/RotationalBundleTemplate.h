#pragma once
// The template of bundles that turn on yaw, pitch and roll under player
// input: limits, pivot, speeds, accelerations, a constant turn, the input
// channel of each axis and the switches of how input is applied. Vectors
// hold (yaw, pitch, roll) in degrees.
#include "base/math/Vector.h"
#include "world/BundleTemplate.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class RotationalBundleTemplate : public BundleTemplate {
public:
    RotationalBundleTemplate() = default;

    u32 getClassID() const override { return CID_RotationalBundleTemplate; }
    const IObjectTemplate* queryImplementation(u32 classId) const override;
    bool makeScript(io::IStream* stream) override;

    void setInputToYaw(int channel) { m_inputToYaw = channel; }
    void setInputToPitch(int channel) { m_inputToPitch = channel; }
    void setInputToRoll(int channel) { m_inputToRoll = channel; }
    int getInputToYaw() const { return m_inputToYaw; }
    int getInputToPitch() const { return m_inputToPitch; }
    int getInputToRoll() const { return m_inputToRoll; }
    // The channel of axis 0, 1 or 2.
    int getInputTo(int axis) const;
    void setRememberExcessInput(bool on) { m_rememberExcessInput = on; }
    bool getRememberExcessInput() const { return m_rememberExcessInput; }
    // Only a positive speed switches lesser yaw on.
    void setLesserYawAtSpeed(float speed);
    float getLesserYawAtSpeed() const { return m_lesserYawAtSpeed; }
    bool getLesserYawEnabled() const { return m_lesserYawEnabled; }
    // Any axis on a pitch, roll or mouse-look channel.
    bool getPotentiallyMouseControlled() const;

    bool getRotationalBundleSettings(io::RotationalBundleSettings& settings) const override
    {
        settings.automaticReset = m_automaticReset;
        settings.inputToYaw = m_inputToYaw;
        settings.inputToPitch = m_inputToPitch;
        settings.inputToRoll = m_inputToRoll;
        settings.maxRotation = m_maxRotation;
        settings.minRotation = m_minRotation;
        settings.maxSpeed = m_maxSpeed;
        settings.acceleration = m_acceleration;
        return true;
    }

    // Set directly by the template commands.
    Vec3 m_minRotation{0.0f, 0.0f, 0.0f};
    Vec3 m_maxRotation{0.0f, 0.0f, 0.0f}; // both limits 0: the axis wraps
    Vec3 m_pivotPosition{0.0f, 0.0f, 0.0f};
    Vec3 m_maxSpeed{1.0f, 1.0f, 1.0f};
    Vec3 m_acceleration{0.1f, 0.1f, 0.1f}; // its sign sets the turning direction
    Vec3 m_continousRotationSpeed{0.0f, 0.0f, 0.0f};
    bool m_automaticReset = false; // input sets a target angle instead of a speed
    bool m_automaticYawStabilization = false;
    bool m_automaticPitchStabilization = false;

protected:
    ~RotationalBundleTemplate() override = default;
    IObject* constructObject() override;

    // Player input channels; 55 is "none".
    int m_inputToYaw = 55;
    int m_inputToPitch = 55;
    int m_inputToRoll = 55;

private:
    bool m_rememberExcessInput = false;
    bool m_lesserYawEnabled = false;
    float m_lesserYawAtSpeed = 0.0f;
};

} // namespace kelv::sarn::world
