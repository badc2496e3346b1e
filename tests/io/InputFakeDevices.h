/*
 * Tests write plain public fields, and the code under test reads them through the device
 * interfaces. In the other direction, axis settings sent to a device are stored for the test to
 * check and do not alter what getAxis returns. ScopedDevices ties it together: it owns the devices
 * and the manager, and points the global inputDeviceManager at them for its lifetime.
 */
#pragma once
// Scriptable input devices and a device manager that hands them out, for
// driving control maps in tests.
#include <cstdint>
#include <map>
#include <set>

#include "base/Component.h"
#include "io/InputDevice.h"

namespace vhtest {

using namespace kelv::sarn;
using namespace kelv::sarn::io;

// A mouse or game controller: axes, buttons (down / pressed) and POVs as set.
class FakeAdvancedDevice : public Component<Bases<IAdvancedInputDevice>,
                                            Answers<Itf<IInputDevice, IID_IInputDevice>,
                                                    Itf<IAdvancedInputDevice, IID_IAdvancedInputDevice>>> {
public:
    explicit FakeAdvancedDevice(InputDeviceTypes type) : m_type(type) {}
    InputDeviceTypes getType() const override { return m_type; }
    // An axis the test has not set reads as 0, because operator[] inserts a zero entry; the flag
    // argument makes no difference.
    float getAxis(InputDeviceAxes axis, bool) override { return axes[axis]; }
    bool isButtonDown(InputDeviceButtons button) override { return (down & button) != 0; }
    bool isButtonPressed(InputDeviceButtons button) override { return (pressed & button) != 0; }
    // Looks before indexing, so an unset POV gives -1 instead of the 0 that operator[] would
    // insert.
    std::int32_t getPOV(InputDevicePOVs pov) override { return povs.count(pov) ? povs[pov] : -1; }
    void setInvertAxis(InputDeviceAxes axis, bool invert) override { inverted[axis] = invert; }
    void setAxisScale(InputDeviceAxes axis, float scale) override { scales[axis] = scale; }

    std::map<int, float> axes;
    std::uint32_t down = 0;
    std::uint32_t pressed = 0;
    std::map<int, std::int32_t> povs;
    std::map<int, bool> inverted;
    std::map<int, float> scales;

private:
    InputDeviceTypes m_type;
};

// The sets down and pressed are separate: putting a key in one does not put it in the other.
// IAdvancedInputDevice is not among the answers, which sets this fake apart from the mouse and
// pad.
class FakeKeyboard : public Component<Bases<IKeyboardDevice>, Answers<Itf<IInputDevice, IID_IInputDevice>,
                                                                       Itf<IKeyboardDevice, IID_IKeyboardDevice>>> {
public:
    InputDeviceTypes getType() const override { return IDTKeyboard; }
    bool isKeyDown(std::uint8_t key) override { return down.count(key) != 0; }
    bool isKeyPressed(std::uint8_t key) override { return pressed.count(key) != 0; }

    std::set<std::uint8_t> down;
    std::set<std::uint8_t> pressed;
};

class FakeDeviceManager : public SimpleComponent<IInputDeviceManager, IID_IInputDeviceManager> {
public:
    bool initDevices(u32*) override { return true; }
    IInputDevice* getInputDevice(InputDeviceFlags flag) override
    {
        // The flag has to equal a key of the map; a mask of several devices finds nothing unless
        // the test enters that same mask.
        auto it = devices.find(flag);
        return it == devices.end() ? nullptr : it->second;
    }
    std::list<IInputDevice*>* getInputDevices() override { return nullptr; }
    bool activateDevices(u32) override { return true; }
    bool deActivateDevices(u32) override { return true; }
    void update(float) override {}
    std::list<IInputDevice*>* getActiveInputDevices() override { return nullptr; }

    std::map<int, IInputDevice*> devices;
};

// Installs the fake manager as the engine's device manager for one test.
class ScopedDevices {
public:
    ScopedDevices() : m_old(inputDeviceManager)
    {
        manager.devices[IDFMouse] = &mouse;
        manager.devices[IDFKeyboard] = &keyboard;
        manager.devices[IDFGameController_0] = &pad;
        inputDeviceManager = &manager;
    }
    // The body runs before the members are destroyed, so the global no longer points at manager
    // when manager goes. Nested instances must end in reverse order of creation.
    ~ScopedDevices() { inputDeviceManager = m_old; }

    FakeAdvancedDevice mouse{IDTMouse};
    FakeAdvancedDevice pad{IDTGameController};
    FakeKeyboard keyboard;
    FakeDeviceManager manager;

private:
    IInputDeviceManager* m_old;
};

} // namespace vhtest
