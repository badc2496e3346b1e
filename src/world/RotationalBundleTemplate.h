#pragma once
// The settings of a rotational bundle's template that decide whether two
// bundles can share one replicated state.
#include "base/math/Vector.h"
#include "world/IObjectTemplate.h"

namespace kelv::sarn::world {

class RotationalBundleTemplate : public IObjectTemplate {
public:
    int getInputToYaw() const { return m_inputToYaw; }
    int getInputToPitch() const { return m_inputToPitch; }
    int getInputToRoll() const { return m_inputToRoll; }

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

    Vec3 m_minRotation{0.0f, 0.0f, 0.0f};
    Vec3 m_maxRotation{0.0f, 0.0f, 0.0f};
    Vec3 m_maxSpeed{1.0f, 1.0f, 1.0f};
    Vec3 m_acceleration{0.1f, 0.1f, 0.1f};
    bool m_automaticReset = false;

protected:
    // Player input channels; 55 is "none".
    int m_inputToYaw = 55;
    int m_inputToPitch = 55;
    int m_inputToRoll = 55;
};

} // namespace kelv::sarn::world
