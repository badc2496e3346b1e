/*
 * Reports success from each call that returns a bool, and null for devices and lists.
 */
#pragma once
// The server's device manager: it has no devices.
#include "base/Component.h"
#include "io/InputDevice.h"
#include "io/IoIds.h"

namespace kelv::sarn::io {

class NullInputDeviceManager : public SimpleComponent<IInputDeviceManager, IID_IInputDeviceManager> {
public:
    // Succeeds without writing through the pointer, so the caller's value stays as it was.
    bool initDevices(u32*) override { return true; }
    IInputDevice* getInputDevice(InputDeviceFlags) override { return nullptr; }
    // Null, not an empty list: a caller must test it before iterating.
    std::list<IInputDevice*>* getInputDevices() override { return nullptr; }
    bool activateDevices(u32) override { return true; }
    bool deActivateDevices(u32) override { return true; }
    void update(float) override {}
    std::list<IInputDevice*>* getActiveInputDevices() override { return nullptr; }
};

} // namespace kelv::sarn::io
