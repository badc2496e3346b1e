/*
 * Converts the game's enumerations to words and back through name tables whose order follows the
 * enumerators' values, so a table position and a value turn into each other by a cast, with a
 * shift of one for GamePlayMode. The stream readers take one word, match it exactly, case
 * included, and put a fallback value in place of an unknown one. stringToGPM stands apart from
 * them: it ignores case and also takes short aliases. Both bounds checks and lookups take the
 * length from the table itself.
 */
#include "game/commands/GameEnums.h"

#include <cctype>
#include <istream>
#include <ostream>

#include "base/Debug.h"

namespace kelv::vh {

namespace {

// GPM_CTF is 1, so a name's position is the mode's value less one: GPM_COOP (4) stands at 3. A new
// mode must go in at that position here and in gpmToString's own table.
const char* const c_gpmNames[] = {"GPM_CTF", "GPM_CQ", "GPM_TDM", "GPM_COOP", "GPM_OBJECTIVEMODE"};
const char* const c_connectionNames[] = {"CTConnecting",   "CTModem28Kbps",  "CTModem56Kbps",
                                         "CTCable128Kbps", "CTCable256Kbps", "CTLanT1"};
// Here position and value are equal, without the shift: GMServer is 2 and stands at 2.
const char* const c_gameModeNames[] = {"GMSingle", "GMClient", "GMServer", "GMClientServer"};
constexpr const char* c_undefinedMode = "The game type is not defined and is not defult(=GPM_CQ).";

// N is deduced from the table, so the bound follows when a name is added. The test for negatives
// matters because a GamePlayMode of 0 arrives here as -1.
template <std::size_t N>
bool inRange(int value, const char* const (&)[N])
{
    return value >= 0 && value < static_cast<int>(N);
}

// The index of the word among the names, or -1.
template <std::size_t N>
int indexOf(const std::string& word, const char* const (&names)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (word == names[i])
            return static_cast<int>(i);
    return -1;
}

// With no word left the string stays empty and the stream's fail state is set; the empty word
// matches no name, so the reader falls back.
std::string wordOf(std::istream& in)
{
    std::string word;
    in >> word;
    return word;
}

} // namespace

std::ostream& operator<<(std::ostream& out, GamePlayMode mode)
{
    const int index = static_cast<int>(mode) - 1;
    if (inRange(index, c_gpmNames))
        return out << c_gpmNames[index];
    sarn::Debug(sarn::c_DTError) << c_undefinedMode;
    return out;
}

std::istream& operator>>(std::istream& in, GamePlayMode& mode)
{
    // The fallback is stored before the lookup, so the failing branch only has to report.
    mode = GPM_CQ;
    const int index = indexOf(wordOf(in), c_gpmNames);
    if (index >= 0)
        mode = static_cast<GamePlayMode>(index + 1);
    else
        // A script's typo: the server goes on with conquest.
        sarn::Debug(sarn::c_DTWarning) << c_undefinedMode;
    return in;
}

std::ostream& operator<<(std::ostream& out, ConnectionType type)
{
    const int value = static_cast<int>(type);
    return out << (inRange(value, c_connectionNames) ? c_connectionNames[value] : "CTNumTypes");
}

std::istream& operator>>(std::istream& in, ConnectionType& type)
{
    const int index = indexOf(wordOf(in), c_connectionNames);
    type = index >= 0 ? static_cast<ConnectionType>(index) : CTNumTypes;
    return in;
}

std::ostream& operator<<(std::ostream& out, VHGameMode mode)
{
    const int value = static_cast<int>(mode);
    return out << (inRange(value, c_gameModeNames) ? c_gameModeNames[value] : "GMInvalid");
}

std::istream& operator>>(std::istream& in, VHGameMode& mode)
{
    const int index = indexOf(wordOf(in), c_gameModeNames);
    mode = index >= 0 ? static_cast<VHGameMode>(index) : GMInvalid;
    return in;
}

GamePlayMode stringToGPM(const std::string& text)
{
    std::string upper = text;
    // toupper is undefined for negative values other than EOF, which a plain char may hold, hence
    // the step through unsigned char.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct Alias {
        const char* text;
        GamePlayMode mode;
    };
    // The spellings must be in upper case because they are compared with the upper-cased copy:
    // "objm" becomes "OBJM" and gives GPM_OBJECTIVEMODE.
    static const Alias c_aliases[] = {
        {"GPM_CQ", GPM_CQ},   {"CQ", GPM_CQ},     {"CONQUEST", GPM_CQ},  {"GPM_CTF", GPM_CTF},
        {"CTF", GPM_CTF},     {"GPM_TDM", GPM_TDM}, {"TDM", GPM_TDM},    {"GPM_COOP", GPM_COOP},
        {"COOP", GPM_COOP},   {"GPM_OBJECTIVEMODE", GPM_OBJECTIVEMODE},  {"OBJECTIVEMODE", GPM_OBJECTIVEMODE},
        {"OBJM", GPM_OBJECTIVEMODE},
    };
    for (const Alias& a : c_aliases)
        if (upper == a.text)
            return a.mode;
    return GPM_CQ;
}

const std::string& gpmToString(GamePlayMode mode)
{
    // Made once and kept for the process's life.
    static const std::string c_names[] = {"GPM_CTF", "GPM_CQ", "GPM_TDM", "GPM_COOP", "GPM_OBJECTIVEMODE"};
    const int index = static_cast<int>(mode) - 1;
    // The bound comes from c_gpmNames but the result from c_names, so the two tables must keep the
    // same length and order.
    if (inRange(index, c_gpmNames))
        return c_names[index];
    sarn::Debug(sarn::c_DTError) << "The game type is not defined and is not default (GPM_CQ).";
    // The function returns a reference, so the fallback has to be an element of the static table
    // too: GPM_CQ - 1 is 1, "GPM_CQ".
    return c_names[GPM_CQ - 1];
}

} // namespace kelv::vh
