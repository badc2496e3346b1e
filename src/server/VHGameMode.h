#pragma once
// The start-up object's game mode; the dedicated server runs as GMServer.
#include <iosfwd>

namespace kelv::vh {

enum VHGameMode {
    GMSingle = 0,
    GMClient = 1,
    GMServer = 2,
    GMClientServer = 3,
    GMInvalid = 4
};

// Any value outside the four modes is written "GMInvalid".
std::ostream& operator<<(std::ostream& out, VHGameMode mode);
// A word that names none of the four modes reads as GMInvalid (4), silently.
std::istream& operator>>(std::istream& in, VHGameMode& mode);

} // namespace kelv::vh
