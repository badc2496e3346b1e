/*
 * Converts the game mode to and from its text form through one table, where a name's index is the
 * mode's value: 2 is written "GMServer" and read back as 2.
 */
#include "server/VHGameMode.h"

#include <istream>
#include <ostream>
#include <string>

namespace kelv::vh {

namespace {
const char* const c_names[] = {"GMSingle", "GMClient", "GMServer", "GMClientServer"};
constexpr int c_nameCount = 4;
} // namespace

std::ostream& operator<<(std::ostream& out, VHGameMode mode)
{
    int m = static_cast<int>(mode);
    return out << (m >= 0 && m < c_nameCount ? c_names[m] : "GMInvalid");
}

std::istream& operator>>(std::istream& in, VHGameMode& mode)
{
    std::string word;
    in >> word;
    // Stays in force when no name matches exactly, including when nothing could be read.
    mode = GMInvalid;
    for (int m = 0; m < c_nameCount; ++m)
        if (word == c_names[m])
            mode = static_cast<VHGameMode>(m);
    return in;
}

} // namespace kelv::vh
