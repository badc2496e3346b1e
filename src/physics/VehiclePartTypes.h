#pragma once
// The engine types, as bit sets, and the heat bar types of the driver's
// display, with their text forms and the console codec of the heat bar type.
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "base/ConsoleCodec.h"

namespace kelv::sarn::physics {

enum EngineTypeBit : int {
    ETBPropeller = 1,
    ETBGround = 2,
    ETBTracked = 4,
    ETBWater = 8,
    ETBSelfStarting = 16,
};

enum EngineType : int {
    ETPlane = 1,
    ETCar = 2,
    ETTank = 6,
    ETShip = 9,
    ETRocket = 17,
    ETTorpedo = 25,
};

struct EngineTypeConstant {
    const char* name;
    int value;
};
// The script constants, in the order they are added.
extern const EngineTypeConstant c_engineTypeConstants[6];

// The constant's name; nothing for a value without one.
std::ostream& operator<<(std::ostream& os, EngineType type);

enum HeatBarType : int {
    HBTRed = 4,
    HBTGreen = 5,
    HBTBlue = 6,
};

// "R", "G" or "B"; nothing for another value.
std::ostream& operator<<(std::ostream& os, HeatBarType type);
// One word: a letter in any case, or its number in either numbering; any
// other word is red.
std::istream& operator>>(std::istream& is, HeatBarType& type);
HeatBarType heatBarTypeFromWord(std::string_view word);

} // namespace kelv::sarn::physics

namespace kelv::sarn {

template <>
struct ConsoleCodec<physics::HeatBarType> {
    static constexpr std::string_view texts[] = {"heatBarType"};
    // An empty argument keeps the slot.
    static bool read(const std::string& text, physics::HeatBarType& slot);
    static std::string write(const physics::HeatBarType& value);
};

} // namespace kelv::sarn
