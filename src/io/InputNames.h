#pragma once
// Text names of the device enumerations, through which console commands take
// device, axis, button, key and POV arguments. Reading takes exactly these
// names (case matters); any other word reads as 0 without failing the stream.
#include <iosfwd>

#include "io/InputDevice.h"

namespace kelv::sarn::io {

std::ostream& operator<<(std::ostream& os, InputDeviceTypes value);
std::ostream& operator<<(std::ostream& os, InputDeviceFlags value);
std::ostream& operator<<(std::ostream& os, InputDeviceAxes value);
std::ostream& operator<<(std::ostream& os, InputDeviceButtons value);
std::ostream& operator<<(std::ostream& os, InputDevicePOVs value);
std::ostream& operator<<(std::ostream& os, InputDeviceKeys value);

std::istream& operator>>(std::istream& is, InputDeviceTypes& value);
std::istream& operator>>(std::istream& is, InputDeviceFlags& value);
std::istream& operator>>(std::istream& is, InputDeviceAxes& value);
std::istream& operator>>(std::istream& is, InputDeviceButtons& value);
std::istream& operator>>(std::istream& is, InputDevicePOVs& value);
std::istream& operator>>(std::istream& is, InputDeviceKeys& value);

} // namespace kelv::sarn::io
