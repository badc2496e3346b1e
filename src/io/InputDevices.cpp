/*
 * Forwards control map and device requests to the two manager singletons. Each step tests for
 * null, so a missing manager, device or interface ends in null or false.
 */
#include "io/InputDevices.h"

#include "io/IControlMapManager.h"

namespace kelv::sarn::io {

// Null until assigned elsewhere; lookups before then find no device.
IInputDeviceManager* inputDeviceManager = nullptr;

IControlMap* getActiveControlMap()
{
    return controlMapManager ? controlMapManager->getActive() : nullptr;
}

IInputDevice* getInputDevice(InputDeviceFlags device)
{
    return inputDeviceManager ? inputDeviceManager->getInputDevice(device) : nullptr;
}

namespace {

// A device that answers null for the advanced interface id is treated like an absent one, so the
// setters below return false.
IAdvancedInputDevice* advancedDevice(InputDeviceFlags device)
{
    IInputDevice* d = getInputDevice(device);
    return d ? static_cast<IAdvancedInputDevice*>(d->queryInterface(IID_IAdvancedInputDevice)) : nullptr;
}

} // namespace

bool inputDevice_setInvertAxis(InputDeviceFlags device, InputDeviceAxes axis, bool invert)
{
    IAdvancedInputDevice* d = advancedDevice(device);
    if (d == nullptr)
        return false;
    d->setInvertAxis(axis, invert);
    return true;
}

bool inputDevice_setAxisScale(InputDeviceFlags device, InputDeviceAxes axis, float scale)
{
    IAdvancedInputDevice* d = advancedDevice(device);
    if (d == nullptr)
        return false;
    d->setAxisScale(axis, scale);
    return true;
}

} // namespace kelv::sarn::io
