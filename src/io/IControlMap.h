#pragma once
// A control map turns device axes, buttons, keys and POVs into numbered
// logical inputs: axis inputs (-1 to 1) and trigger inputs (on or off).
#include <cstdint>
#include <string>

#include "base/IBase.h"
#include "io/InputDevice.h"
#include "io/IoIds.h"

namespace kelv::sarn::io {

class IControlMap : public IBase {
public:
    virtual void setName(const std::string& name) = 0;
    virtual const std::string& getName() const = 0;
    virtual std::int32_t getID() const = 0;
    virtual void setID(std::int32_t id) = 0;
    virtual bool axisExists(std::int32_t input) const = 0;
    virtual bool triggerExists(std::int32_t input) const = 0;

    // The axis's positive half to the first input, its negative half (as a
    // positive value) to the second.
    virtual bool addAxisMapping(std::int32_t positiveInput, std::int32_t negativeInput, InputDeviceFlags device,
                                InputDeviceAxes axis, bool invert, bool secondary) = 0;
    virtual bool addAxisMapping(std::int32_t input, InputDeviceFlags device, InputDeviceAxes axis, bool invert,
                                bool secondary) = 0;
    virtual bool addAxisMapping(std::int32_t input, InputDeviceFlags device, InputDeviceButtons increasing,
                                InputDeviceButtons decreasing, bool secondary) = 0;
    virtual bool addAxisMapping(std::int32_t input, InputDeviceFlags device, InputDeviceKeys increasing,
                                InputDeviceKeys decreasing, bool secondary) = 0;
    // Horizontal and vertical component of a POV, both primary; the two
    // middle flags have no effect.
    virtual bool addAxisMapping(std::int32_t horizontalInput, std::int32_t verticalInput, InputDeviceFlags device,
                                InputDevicePOVs pov, bool, bool, bool invert) = 0;
    virtual bool addAxisMapping(std::int32_t input, InputDeviceFlags buttonDevice, InputDeviceButtons increasing,
                                InputDeviceFlags keyDevice, InputDeviceKeys decreasing, bool secondary) = 0;
    virtual bool addAxisMapping(std::int32_t input, InputDeviceFlags keyDevice, InputDeviceKeys increasing,
                                InputDeviceFlags buttonDevice, InputDeviceButtons decreasing, bool secondary) = 0;

    virtual bool addTriggerMapping(std::int32_t input, InputDeviceFlags device, InputDeviceButtons button,
                                   float repeatMode, bool secondary) = 0;
    virtual bool addTriggerMapping(std::int32_t input, InputDeviceFlags device, InputDeviceKeys key, float repeatMode,
                                   bool secondary) = 0;
    // On while the axis is positive (first input) or negative (second); both
    // fire while held whatever the two floats say.
    virtual bool addTriggerMapping(std::int32_t positiveInput, std::int32_t negativeInput, InputDeviceFlags device,
                                   InputDeviceAxes axis, bool secondary, float, float) = 0;

    virtual void removeMapping(u32 input) = 0;
    virtual void reset() = 0;
    virtual void setButtonRiseTime(float seconds) = 0;
    virtual void setButtonFallTime(float seconds) = 0;

    virtual float getAxisValue(std::int32_t input) const = 0;
    virtual bool isAxisValueAnalogue(std::int32_t input) const = 0;
    virtual bool getTriggerState(std::int32_t input) const = 0;

    virtual bool validate() = 0;
    virtual void update(float seconds) = 0;
};

} // namespace kelv::sarn::io
