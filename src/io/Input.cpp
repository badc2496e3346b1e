/*
 * Takes one snapshot of every numbered input from a control map, and converts player input numbers
 * to and from script text. Both snapshot functions pass through one fill template, which asks the
 * map first for a trigger and then for an axis. The constant tables serve two purposes: callers
 * get them whole with a count, and the stream operators search the player table, after a filter
 * that admits just the channels scripts may name.
 */
#include "io/Input.h"

#include <iterator>
#include <istream>
#include <ostream>
#include <string>

#include "io/IControlMap.h"

namespace kelv::sarn::io {

namespace {

// Dereferences the map unchecked, so callers test it for null first. With a held trigger and an
// axis at 0.25 on the same input, the value becomes 1.0 and then 0.25.
template <class Map, unsigned N>
void fill(Input<Map, N>& input, IControlMap* map)
{
    // Clearing first leaves an input without a source at 0 with both mask bits off, whatever the
    // previous snapshot held.
    for (unsigned i = 0; i < N; ++i)
        input.values[i] = 0.0f;
    input.mappedMask = 0;
    input.analogueMask = 0;
    for (unsigned i = 0; i < N; ++i) {
        const std::int32_t n = static_cast<std::int32_t>(i);
        // The one is widened before shifting because input numbers exceed 31; PIVoteNo, for
        // instance, needs bit 54.
        const std::uint64_t bit = std::uint64_t(1) << i;
        if (map->triggerExists(n)) {
            input.mappedMask |= bit;
            input.analogueMask &= ~bit;
            input.values[i] = map->getTriggerState(n) ? 1.0f : 0.0f;
        }
        // An input with both sources ends with the axis value.
        if (map->axisExists(n)) {
            input.mappedMask |= bit;
            // The value is stored for every axis; the map's answer below decides just the analogue
            // bit, so a non-analogue axis is mapped but not marked analogue.
            input.values[i] = map->getAxisValue(n);
            if (map->isAxisValueAnalogue(n))
                input.analogueMask |= bit;
            else
                input.analogueMask &= ~bit;
        }
    }
}

// Order matters: c_PINone must precede c_PINumInput, because both are 55 and scriptName takes the
// first match, while the reader skips the last row.
const InputConstant c_playerConstants[] = {
    {"c_PIYaw", 0}, {"c_PIPitch", 1}, {"c_PIRoll", 2}, {"c_PIThrottle", 3}, {"c_PIMouseLookX", 4},
    {"c_PIMouseLookY", 5}, {"c_PICameraX", 6}, {"c_PICameraY", 7}, {"c_PIFire", 8}, {"c_PIAction", 9},
    {"c_PIUse", 10}, {"c_PIMouseLook", 11}, {"c_PIWalk", 12}, {"c_PIRun", 13}, {"c_PIMenuSelect1", 14},
    {"c_PIMenuSelect2", 15}, {"c_PIMenuSelect3", 16}, {"c_PIMenuSelect4", 17}, {"c_PIMenuSelect5", 18},
    {"c_PIMenuSelect6", 19}, {"c_PIMenuSelect7", 20}, {"c_PIMenuSelect8", 21}, {"c_PIMenuSelect9", 22},
    {"c_PIAltFire", 23}, {"c_PIReload", 24}, {"c_PIDrop", 25}, {"c_PIToggleCameraMode", 26},
    {"c_PIToggleCamera", 27}, {"c_PILie", 28}, {"c_PICrouch", 29}, {"c_PICameraMode1", 30},
    {"c_PICameraMode2", 31}, {"c_PICameraMode3", 32}, {"c_PICameraMode4", 33}, {"c_PIRadio1", 34},
    {"c_PIRadio2", 35}, {"c_PIRadio3", 36}, {"c_PIRadio4", 37}, {"c_PIRadio5", 38}, {"c_PIRadio6", 39},
    {"c_PIRadio7", 40}, {"c_PIRadio8", 41}, {"c_PIScreenShot", 42}, {"c_PIToolTip", 43}, {"c_PISayAll", 44},
    {"c_PISayTeam", 45}, {"c_PINextItem", 46}, {"c_PIPrevItem", 47}, {"c_PICommunication", 48},
    {"c_PIShowScoreBoard", 49}, {"c_PIMap", 50}, {"c_PIZoomMap", 51}, {"c_PIShowMapVote", 52},
    {"c_PIVoteYes", 53}, {"c_PIVoteNo", 54}, {"c_PINone", 55}, {"c_PINumInput", 55},
};

// Position and value part after number 22: c_GIToolTip is at index 23 but has value 24. Look
// entries up by value.
const InputConstant c_gameConstants[] = {
    {"c_GIMenu", 0}, {"c_GIToggleConsole", 1}, {"c_GIEscape", 2}, {"c_GIUp", 3}, {"c_GIDown", 4},
    {"c_GILeft", 5}, {"c_GIRight", 6}, {"c_GIScript1", 7}, {"c_GIScript2", 8}, {"c_GIScript3", 9},
    {"c_GIScript4", 10}, {"c_GIScript5", 11}, {"c_GIPageUp", 12}, {"c_GIPageDown", 13},
    {"c_GIRightShift", 14}, {"c_GILeftShift", 15}, {"c_GILeftCtrl", 16}, {"c_GIRightCtrl", 17},
    {"c_GILeftAlt", 18}, {"c_GIRightAlt", 19}, {"c_GIOk", 20}, {"c_GICancel", 21}, {"c_GIScreenShot", 22},
    {"c_GIToolTip", 24}, {"c_GITogglePause", 25}, {"c_GIMouseLookX", 26}, {"c_GIMouseLookY", 27},
    {"c_GIInGameMenu", 28}, {"c_GISayAll", 29}, {"c_GISayTeam", 30}, {"c_GIMouseWheelUp", 31},
    {"c_GIMouseWheelDown", 32}, {"c_GIQuit", 33}, {"c_GITab", 34}, {"c_GIShowScoreBoard", 35},
    {"c_GIEnter", 36}, {"c_GIDelete", 37}, {"c_GIBack", 38}, {"c_GIScript6", 39}, {"c_GIScript7", 40},
    {"c_GIScript8", 41}, {"c_GIScript9", 42}, {"c_GIScript10", 43}, {"c_GIScript11", 44},
    {"c_GIScript12", 45}, {"c_GIShowMapVote", 46}, {"c_GINone", 47},
};

// Template scripts name only some channels; the others have no text form.
bool hasScriptName(std::int32_t value)
{
    // Admits 0 to 29, 44 to 48, 50, 51 and 55; PIShowScoreBoard (49) is therefore refused although
    // the table has a row for it.
    return (value >= PIYaw && value <= PICrouch) || (value >= PISayAll && value <= PICommunication) ||
           value == PIMap || value == PIZoomMap || value == PINone;
}

// The script constant of a named channel, or null.
const char* scriptName(std::int32_t value)
{
    if (!hasScriptName(value))
        return nullptr;
    for (const InputConstant& c : c_playerConstants) {
        if (c.value == value)
            return c.name;
    }
    return nullptr;
}

} // namespace

bool getPlayerInput(PlayerInput& input, IControlMap* map)
{
    if (map == nullptr)
        return false;
    fill(input, map);
    return true;
}

bool getGameInput(GameInput& input, IControlMap* map)
{
    if (map == nullptr)
        return true;
    fill(input, map);
    return true;
}

const InputConstant* playerInputConstants(unsigned& count)
{
    // The element count can be taken here because the array type is visible; callers get a bare
    // pointer to static storage.
    count = sizeof(c_playerConstants) / sizeof(c_playerConstants[0]);
    return c_playerConstants;
}

const InputConstant* gameInputConstants(unsigned& count)
{
    count = sizeof(c_gameConstants) / sizeof(c_gameConstants[0]);
    return c_gameConstants;
}

std::ostream& operator<<(std::ostream& os, PlayerInputMap input)
{
    // A channel without a script name writes nothing and leaves the stream state alone.
    if (const char* name = scriptName(input))
        os << name;
    return os;
}

std::istream& operator>>(std::istream& is, PlayerInputMap& input)
{
    std::string word;
    is >> word;
    // Set before the search, so a word that matches no row leaves -1.
    input = static_cast<PlayerInputMap>(-1);
    // The last entry, c_PINumInput, is a count rather than a channel name.
    for (std::size_t i = 0; i + 1 < std::size(c_playerConstants); ++i) {
        const InputConstant& c = c_playerConstants[i];
        // Skipping two characters drops "c_", so "PIFire" reads as 8 while "c_PIFire" matches
        // nothing.
        if (hasScriptName(c.value) && word == c.name + 2) {
            input = static_cast<PlayerInputMap>(c.value);
            break;
        }
    }
    return is;
}

} // namespace kelv::sarn::io
