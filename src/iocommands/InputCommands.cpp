// The InputDevices and controlMap groups: device axis settings and the
// mappings of the active control map.
#include <string>

#include "io/IControlMapManager.h"
#include "io/InputDevices.h"
#include "iocommands/InputCodecs.h"
#include "iocommands/IoCommands.h"

namespace kelv::sarn::io {

namespace {

IControlMapManager* theControlMapManager() { return controlMapManager; }

const cmd::Target<IControlMapManager> manager{"controlMapManager", &theControlMapManager};
const cmd::Target<IControlMap> active{"activeControlMap", &getActiveControlMap};

using Flags = InputDeviceFlags;
using Axis = InputDeviceAxes;
using Button = InputDeviceButtons;
using Key = InputDeviceKeys;

} // namespace

void appendInputCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    // The mapping commands ignore what the map answers.
    rows.insert(rows.end(), {
        group("InputDevices", fullAccess),
        method<"bool", "InputDeviceFlags", "InputDeviceAxes", "bool">("setInvertAxis", Static, always,
                                                                      &inputDevice_setInvertAxis),
        method<"bool", "InputDeviceFlags", "InputDeviceAxes", "float">("setAxisScale", Static, always,
                                                                       &inputDevice_setAxisScale),
        group("ControlMap", fullAccess),
        method<"void", "std::string">("create", Dynamic, manager,
                                      [](IControlMapManager& m, const std::string& name) { m.create(name); }),
        method<"void", "std::string">(
            "deleteControlMap", Dynamic, manager,
            [](IControlMapManager& m, const std::string& name) { m.deleteControlMap(name); }),
        method<"void", "float">("setButtonRiseTime", Dynamic, active, &IControlMap::setButtonRiseTime),
        method<"void", "float">("setButtonFallTime", Dynamic, active, &IControlMap::setButtonFallTime),
        method<"void", "int", "InputDeviceFlags", "InputDeviceAxes", "bool", "bool">(
            "addAxisToAxisMapping", Dynamic, active,
            [](IControlMap& map, int input, Flags device, Axis axis, bool invert, bool secondary) {
                map.addAxisMapping(input, device, axis, invert, secondary);
            },
            defaults(false)),
        method<"void", "int", "InputDeviceFlags", "InputDeviceButtons", "InputDeviceButtons", "bool">(
            "addButtonsToAxisMapping", Dynamic, active,
            [](IControlMap& map, int input, Flags device, Button up, Button down, bool secondary) {
                map.addAxisMapping(input, device, up, down, secondary);
            },
            defaults(false)),
        method<"void", "int", "InputDeviceFlags", "InputDeviceKeys", "InputDeviceFlags", "InputDeviceButtons", "bool">(
            "addKeyAndButtonToAxisMapping", Dynamic, active,
            [](IControlMap& map, int input, Flags keyDevice, Key key, Flags buttonDevice, Button button,
               bool secondary) { map.addAxisMapping(input, keyDevice, key, buttonDevice, button, secondary); },
            defaults(false)),
        method<"void", "int", "InputDeviceFlags", "InputDeviceButtons", "InputDeviceFlags", "InputDeviceKeys", "bool">(
            "addButtonAndKeyToAxisMapping", Dynamic, active,
            [](IControlMap& map, int input, Flags buttonDevice, Button button, Flags keyDevice, Key key,
               bool secondary) { map.addAxisMapping(input, buttonDevice, button, keyDevice, key, secondary); },
            defaults(false)),
        method<"void", "int", "InputDeviceFlags", "InputDeviceKeys", "InputDeviceKeys", "bool">(
            "addKeysToAxisMapping", Dynamic, active,
            [](IControlMap& map, int input, Flags device, Key up, Key down, bool secondary) {
                map.addAxisMapping(input, device, up, down, secondary);
            },
            defaults(false)),
        method<"void", "int", "InputDeviceFlags", "InputDeviceButtons", "float", "bool">(
            "addButtonToTriggerMapping", Dynamic, active,
            [](IControlMap& map, int input, Flags device, Button button, float repeat, bool secondary) {
                map.addTriggerMapping(input, device, button, repeat, secondary);
            },
            defaults(false)),
        method<"void", "int", "InputDeviceFlags", "InputDeviceKeys", "float", "bool">(
            "AddKeyToTriggerMapping", Dynamic, active,
            [](IControlMap& map, int input, Flags device, Key key, float repeat, bool secondary) {
                map.addTriggerMapping(input, device, key, repeat, secondary);
            },
            defaults(false)),
        method<"void", "int", "int", "InputDeviceFlags", "InputDeviceAxes", "bool">(
            "addAxisToTriggerMapping", Dynamic, active,
            [](IControlMap& map, int positive, int negative, Flags device, Axis axis, bool secondary) {
                map.addTriggerMapping(positive, negative, device, axis, secondary, 0.0f, 0.0f);
            },
            defaults(false)),
    });
}

} // namespace kelv::sarn::io
