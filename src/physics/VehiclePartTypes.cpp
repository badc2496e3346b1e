/*
 * Converts engine types and heat bar types to text, and heat bar types back from it. The stream
 * operator and the console codec both parse through heatBarTypeFromWord, so a script argument and
 * a streamed word are understood alike.
 */
#include "physics/VehiclePartTypes.h"

#include <sstream>
#include <strings.h>

namespace kelv::sarn::physics {

const EngineTypeConstant c_engineTypeConstants[6] = {
    {"c_ETPlane", ETPlane}, {"c_ETCar", ETCar},       {"c_ETTank", ETTank},
    {"c_ETShip", ETShip},   {"c_ETRocket", ETRocket}, {"c_ETTorpedo", ETTorpedo},
};

std::ostream& operator<<(std::ostream& os, EngineType type)
{
    // The whole value is compared, not its bits: 6 prints c_ETTank, while 3 matches no entry and
    // prints nothing.
    for (const EngineTypeConstant& constant : c_engineTypeConstants)
        if (constant.value == type)
            return os << constant.name;
    return os;
}

std::ostream& operator<<(std::ostream& os, HeatBarType type)
{
    switch (type) {
    case HBTRed:
        return os << 'R';
    case HBTGreen:
        return os << 'G';
    case HBTBlue:
        return os << 'B';
    }
    return os;
}

HeatBarType heatBarTypeFromWord(std::string_view word)
{
    // strcasecmp needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string w(word);
    const auto is = [&w](const char* letter, const char* first, const char* second) {
        return strcasecmp(w.c_str(), letter) == 0 || w == first || w == second;
    };
    if (is("R", "0", "4"))
        return HBTRed;
    if (is("G", "1", "5"))
        return HBTGreen;
    if (is("B", "2", "6"))
        return HBTBlue;
    return HBTRed;
}

std::istream& operator>>(std::istream& is, HeatBarType& type)
{
    std::string word;
    // When no word can be read, type keeps its value and the stream carries the failure to the
    // caller.
    if (is >> word)
        type = heatBarTypeFromWord(word);
    return is;
}

} // namespace kelv::sarn::physics

namespace kelv::sarn {

bool ConsoleCodec<physics::HeatBarType>::read(const std::string& text, physics::HeatBarType& slot)
{
    const std::string word = consoleFirstWord(text);
    if (word.empty())
        return false;
    slot = physics::heatBarTypeFromWord(word);
    return true;
}

std::string ConsoleCodec<physics::HeatBarType>::write(const physics::HeatBarType& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace kelv::sarn
