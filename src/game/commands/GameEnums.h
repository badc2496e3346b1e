#pragma once
// The game's enumerations that commands take and answer, with their text
// forms (stream operators reading one word and writing the name). Each has a
// fixed underlying type, so any 32-bit value is one of its values, named or not.
#include <iosfwd>
#include <string>

#include "gameobjects/KitType.h"
#include "multiplayer/ConnectionType.h"

namespace kelv::vh {

enum GamePlayMode : int {
    GPM_CTF = 1,
    GPM_CQ = 2,
    GPM_TDM = 3,
    GPM_COOP = 4,
    GPM_OBJECTIVEMODE = 5
};

// The start-up object's game mode; the dedicated server runs as GMServer.
enum VHGameMode : int {
    GMSingle = 0,
    GMClient = 1,
    GMServer = 2,
    GMClientServer = 3,
    GMInvalid = 4
};

// Writes nothing for a value outside 1 to 5, with an error-type diagnostic.
std::ostream& operator<<(std::ostream& out, GamePlayMode mode);
// An unknown word reads as GPM_CQ, with a warning.
std::istream& operator>>(std::istream& in, GamePlayMode& mode);
// Any value outside 0 to 5 is written "CTNumTypes".
std::ostream& operator<<(std::ostream& out, ConnectionType type);
// An unknown word, "CTNumTypes" included, reads as CTNumTypes.
std::istream& operator>>(std::istream& in, ConnectionType& type);
// Any value outside the four modes is written "GMInvalid".
std::ostream& operator<<(std::ostream& out, VHGameMode mode);
// A word that names none of the four modes reads as GMInvalid (4), silently.
std::istream& operator>>(std::istream& in, VHGameMode& mode);

// Map-list mode texts, without regard to case ("ctf", "GPM_CQ", "objm");
// anything else is conquest. Never reports.
GamePlayMode stringToGPM(const std::string& text);
// The name of 1 to 5; any other value is reported as an error and gives "GPM_CQ".
const std::string& gpmToString(GamePlayMode mode);

} // namespace kelv::vh
