#pragma once
// What the I/O module's control map and device commands reach through.
#include "io/IControlMap.h"
#include "io/InputDevice.h"

namespace kelv::sarn::io {

// The control map manager's active map; none without a manager.
IControlMap* getActiveControlMap();
// The device of a flag; none without a device manager.
IInputDevice* getInputDevice(InputDeviceFlags device);
// Pass the setting to the device; false when there is no such device.
bool inputDevice_setInvertAxis(InputDeviceFlags device, InputDeviceAxes axis, bool invert);
bool inputDevice_setAxisScale(InputDeviceFlags device, InputDeviceAxes axis, float scale);

} // namespace kelv::sarn::io
