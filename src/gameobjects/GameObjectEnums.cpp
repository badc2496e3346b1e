/*
 * Turns the module's enumerations into words and back through name tables. The writers go through
 * one of two writeName overloads, one for tables indexed by value and one for tables of name and
 * value pairs. Five of the enumerations with prefixed names plus the tool tips share readPrefixed,
 * which takes its word from the stream and falls back to the table's size. The soldier flags and
 * camera shakes have their own readers, which report an unmatched word through the stream's fail
 * bit instead.
 */
#include "gameobjects/GameObjectEnums.h"

#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "base/StringUtil.h"

namespace kelv::vh::gameobjects {

namespace {

// Used where values are not positions counted from 0: the soldier flags are single bits and the
// camera shakes start at -1.
struct Named {
    const char* name;
    int value;
};

// Names by position from 0; null marks a position without a written name.
constexpr const char* c_ammoTypes[] = {"ATNone",           "ATAmmoBar",         "ATIcon",   "ATIconAndStrengthBar",
                                       "ATIconAndReloadBar", "ATIconNoText",    "ATIconAndHeatBar"};
constexpr const char* c_ammoBars[] = {"ABNone",           "ABAmmoBarOnly",    "ABAmmoBarHeatBar", "ABAmmoBarReloadBar",
                                      "ABHeatBarOnly",    "ABReloadBarOnly",  "ABIconOnly"};
constexpr const char* c_crossHairs[] = {"CHTNone", "CHTIcon", "CHTCrossHair"};
// The order of each positional table must follow its enumeration, because the index is the value.
// Its length must equal the enumeration's Unknown value, which is what an unmatched word is stored
// as.
constexpr const char* c_categories[] = {"VCLand", "VCSea", "VCAir"};
constexpr const char* c_vehicleTypes[] = {
    "VTHeavyTank", "VTLightTank", "VTArtillery",  "VTApc",         "VTScoutCar", "VTFighter",    "VTDiveBomber",
    "VTBomber",    "VTAAGun",     "VTStationaryMG", "VTDestroyer", "VTBattleship", "VTCarrier",  "VTSubmarine",
    "VTLcvp",      nullptr,       "VTLevelBomber", "VTArmoredCar", "VTTankHunter", "VTATGun"};
constexpr const char* c_toolTips[] = {
    "TTHeavyTank",    "TTLightTank",   "TTArtillery",      "TTApc",          "TTScoutCar",    "TTFighter",
    "TTDiveBomber",   "TTBomber",      "TTAAGun",          "TTStationaryMG", "TTDestroyer",   "TTBattleship",
    "TTCarrier",      "TTSubmarine",   "TTLcvp",           nullptr,          "TTBF110",       "TTMosquito",
    "TTATGun",        "TTArmoredCar",  "TTSturmGeschutz",  "TTM3GMC",        "TTAW52",        "TTHO229",
    "TTT95",          "TTSturmTiger",  "TTFlakPanzer",     "TTT34Calliope",  "TTGoblin",      "TTCommandoRaft",
    "TTC47",          "TTLVT4",        "TTHD42",           "TTR75",          "TTSchwimmwagen", "TTNatter",
    "TTWasserfall",   "TTRocketPack",  "TTRadarTower",     "TTPTBoat",       "TTPTRaft",      "TTHelicopter",
    "TTRocketPlatform", "TTKettenkrad", "TTMunitionsPanzer", "TTM4A1",       "TTSasWilly"};
// A name added or dropped without moving TTUnknown stops the build here; otherwise an unmatched
// word would read as some other number than TTUnknown.
static_assert(std::size(c_toolTips) == TTUnknown);

// The order matters as well as the values, since the reader also accepts an entry's position
// counted from 1.
constexpr Named c_asmFlags[] = {{"HideWeapon", 2}, {"LockFreeLook", 4}, {"IsSwimming", 8},  {"IsClimbing", 16},
                                {"IsCrouching", 32}, {"IsLying", 64},   {"IsJumping", 128}};
constexpr Named c_shakes[] = {
    {"CstNoShake", -1}, {"CstExplosion", 0}, {"CstMachinegun", 1}, {"CstHitShake", 2}, {"CstDieShake", 3}};

// The sign is tested before the cast, as a negative value would turn into a huge index. A null
// entry, such as vehicle type 15, writes nothing.
std::ostream& writeName(std::ostream& os, std::span<const char* const> names, int value)
{
    if (value >= 0 && static_cast<std::size_t>(value) < names.size() && names[static_cast<std::size_t>(value)])
        os << names[static_cast<std::size_t>(value)];
    return os;
}

// Matches whole values, not bits: 2 writes HideWeapon, but the combination 6 equals no entry and
// writes nothing.
std::ostream& writeName(std::ostream& os, std::span<const Named> names, int value)
{
    for (const Named& n : names)
        if (n.value == value)
            return os << n.name;
    return os;
}

// One word; a failed extraction reads as an empty word, and the stream is
// never left failed by an unknown word.
std::string word(std::istream& is)
{
    std::string w;
    if (!(is >> w)) {
        // Only the fail bit is dropped. End of file and a broken stream stay visible to the
        // caller.
        is.clear(is.rdstate() & ~std::ios::failbit);
        w.clear();
    }
    return w;
}

// Tries the table first, then the one extra name, and otherwise returns the table's size. With the
// vehicle types, "VTApc" and "Apc" both give 3, while "apc" matches nothing and gives 20, which is
// VTUnknown. Each name must be at least as long as the prefix, or substr throws.
int readPrefixed(std::istream& is, std::span<const char* const> names, std::string_view prefix,
                 std::string_view extraName, int extraValue)
{
    const std::string w = word(is);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A null marks a value whose name is read through extraName; building a string view from
        // it would be undefined.
        if (names[i] == nullptr)
            continue;
        const std::string_view name = names[i];
        if (w == name || w == name.substr(prefix.size()))
            return static_cast<int>(i);
    }
    // The empty test also guards substr, which throws when the prefix is longer than the name it
    // is cut from.
    if (!extraName.empty() && (w == extraName || w == extraName.substr(prefix.size())))
        return extraValue;
    return static_cast<int>(names.size());
}

} // namespace

std::ostream& operator<<(std::ostream& os, AmmoType v)
{
    return writeName(os, c_ammoTypes, v);
}

std::istream& operator>>(std::istream& is, AmmoType& v)
{
    v = static_cast<AmmoType>(readPrefixed(is, c_ammoTypes, "AT", {}, 0));
    return is;
}

std::ostream& operator<<(std::ostream& os, AmmoBar v)
{
    return writeName(os, c_ammoBars, v);
}

std::istream& operator>>(std::istream& is, AmmoBar& v)
{
    v = static_cast<AmmoBar>(readPrefixed(is, c_ammoBars, "AB", {}, 0));
    return is;
}

std::ostream& operator<<(std::ostream& os, CrossHairType v)
{
    return writeName(os, c_crossHairs, v);
}

std::istream& operator>>(std::istream& is, CrossHairType& v)
{
    v = static_cast<CrossHairType>(readPrefixed(is, c_crossHairs, "CHT", {}, 0));
    return is;
}

std::ostream& operator<<(std::ostream& os, VehicleCategory v)
{
    return writeName(os, c_categories, v);
}

std::istream& operator>>(std::istream& is, VehicleCategory& v)
{
    v = static_cast<VehicleCategory>(readPrefixed(is, c_categories, "VC", {}, 0));
    return is;
}

std::ostream& operator<<(std::ostream& os, VehicleType v)
{
    return writeName(os, c_vehicleTypes, v);
}

// Position 15 is null in the table, so "VTDefGun" or "DefGun" is matched as the extra name and
// gives 15.
std::istream& operator>>(std::istream& is, VehicleType& v)
{
    v = static_cast<VehicleType>(readPrefixed(is, c_vehicleTypes, "VT", "VTDefGun", VTDefGun));
    return is;
}

std::ostream& operator<<(std::ostream& os, ToolTipType v)
{
    return writeName(os, c_toolTips, v);
}

std::istream& operator>>(std::istream& is, ToolTipType& v)
{
    v = static_cast<ToolTipType>(readPrefixed(is, c_toolTips, "TT", "TTDefGun", TTDefGun));
    return is;
}

std::ostream& operator<<(std::ostream& os, VHSoldierTemplate::AsmFlags v)
{
    return writeName(os, c_asmFlags, static_cast<int>(v));
}

// The digit is the position in the table, not the flag's value: "3" gives IsSwimming, which is 8,
// and "7" gives IsJumping, which is 128. The short form exists for the "Is" names alone, so
// "Lying" is read but "Weapon" is not.
std::istream& operator>>(std::istream& is, VHSoldierTemplate::AsmFlags& v)
{
    const std::string w = word(is);
    for (std::size_t i = 0; i < std::size(c_asmFlags); ++i) {
        const std::string_view name = c_asmFlags[i].name;
        const bool shortName = name.starts_with("Is") && w == name.substr(2);
        if (w == name || shortName || w == std::to_string(i + 1)) {
            v = static_cast<VHSoldierTemplate::AsmFlags>(c_asmFlags[i].value);
            return is;
        }
    }
    // No name: the value stays and the stream says so.
    is.setstate(std::ios::failbit);
    return is;
}

std::ostream& operator<<(std::ostream& os, CameraShakeTriggers v)
{
    return writeName(os, c_shakes, v);
}

// The full name is needed, "Cst" included; neither a short form nor a number is taken. An empty
// word from a stream at its end matches nothing and fails too.
std::istream& operator>>(std::istream& is, CameraShakeTriggers& v)
{
    const std::string w = word(is);
    for (const Named& n : c_shakes)
        if (sarn::equalsIgnoreCase(w, n.name)) {
            v = static_cast<CameraShakeTriggers>(n.value);
            return is;
        }
    is.setstate(std::ios::failbit);
    return is;
}

} // namespace kelv::vh::gameobjects
