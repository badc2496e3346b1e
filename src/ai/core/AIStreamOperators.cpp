/*
 * Turns the AI's named values, number and point lists and brushes into stream text and back. Named
 * values rest on two kinds of constant table: name arrays in which the position is the value, and
 * word-and-value pairs for types with several spellings or gaps. A named-value reader takes one
 * word, searches the type's table and stores the match or the type's fallback, so no earlier value
 * survives. The writers search by value instead and mostly print nothing when there is no name.
 * Reading and writing are not always mirror images, so check both directions when a table changes.
 */
#include "ai/core/AIStreamOperators.h"

#include <istream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>

namespace kelv::vh::ai {

namespace {

// One accepted spelling and its value. Several entries may share a value, which lets long names,
// short names and digits read alike.
struct Word {
    std::string_view text;
    std::int32_t value;
};

// The written name of each value from 0 in order.
template <std::size_t N>
void writeIndexed(std::ostream& out, const std::string_view (&names)[N], std::int32_t value)
{
    // N is deduced from the array, so -1 and a value past the last name both print nothing. With
    // c_compareTypes N is 3, and the fallback 3 leaves the stream untouched.
    if (value >= 0 && static_cast<std::size_t>(value) < N)
        out << names[static_cast<std::size_t>(value)];
}

// One word by the standard string extraction; an empty input gives "".
std::string readWord(std::istream& in)
{
    // Extraction skips leading blanks and stops at the next one, so a slash stays inside the word;
    // the brush reader depends on that to get its rows in one piece.
    std::string word;
    in >> word;
    return word;
}

// Hands back the position of the match as the value, so a table must follow its enumeration's
// order: a name inserted in the middle moves the later values by one. The match is exact,
// including upper and lower case.
template <std::size_t N>
std::int32_t findIndexed(const std::string& word, const std::string_view (&names)[N], std::int32_t fallback)
{
    for (std::size_t i = 0; i < N; ++i)
        if (word == names[i])
            return static_cast<std::int32_t>(i);
    return fallback;
}

// The same search for entries that state their own value. The order of entries does not matter as
// long as no text appears twice; if one did, the first would win.
template <std::size_t N>
std::int32_t findWord(const std::string& word, const Word (&words)[N], std::int32_t fallback)
{
    for (const Word& w : words)
        if (word == w.text)
            return w.value;
    return fallback;
}

// Shared body of the readers whose words are exactly the names in a position table. The value is
// assigned on every path, found or not.
template <class E, std::size_t N>
std::istream& readIndexed(std::istream& in, E& value, const std::string_view (&names)[N], std::int32_t fallback)
{
    value = static_cast<E>(findIndexed(readWord(in), names, fallback));
    return in;
}

// Names for 0 to 29. ITNumberOfTypes (30) has none, so it writes nothing, and its word reads as -1
// like an unknown one.
const std::string_view c_informationTypes[] = {
    "ITProduction", "ITAmmunition", "ITRepair", "ITUnit", "ITAir", "ITGround", "ITNaval", "ITControlpoint",
    "ITRadar", "ITAirfield", "ITTransportation", "ITArtillery", "ITFixed", "ITCover", "ITMobile", "ITEditors",
    "ITTopography", "ITUnmanned", "ITLowPriority", "ITStructure", "ITBiological", "ITVegetation", "ITSoldier",
    "ITObstructedView", "ITNoTemperature", "ITNoRender", "ITNoChildRender", "ITScaleRender", "ITSampling",
    "ITTargetTemperature"};

// Keep the enumeration's order even where it looks uneven: the friendly side has naval (12) before
// air (13), the hostile side air (15) before naval (16).
const std::string_view c_treeNodes[] = {
    "TTNTop", "TTNDynamic", "TTNStatic", "TTNFriendly", "TTNHostile", "TTNTactical", "TTNStrategic",
    "TTNFriendGroundAndNaval", "TTNHostileGroundAndNaval", "TTNFriendArtillery", "TTNHostileArtillery",
    "TTNFriendGround", "TTNFriendNaval", "TTNFriendAir", "TTNHostileGround", "TTNHostileAir", "TTNHostileNaval",
    "TTNFriendGroundFixed", "TTNFriendGroundMobile", "TTNFriendNavalFixed", "TTNFriendNavalMobile",
    "TTNFriendAirFixed", "TTNFriendAirMobile", "TTNHostileGroundFixed", "TTNHostileGroundMobile",
    "TTNHostileNavalFixed", "TTNHostileNavalMobile", "TTNHostileAirFixed", "TTNHostileAirMobile",
    "TTNDefensivePos", "TTNTopography", "TTNEditors", "TTNFixedWeapons", "TTNAirfield", "TTNProduction",
    "TTNRadar", "TTNTransportation", "TTNControlPoint", "TTNSupplies", "TTNSuppliesRepair",
    "TTNSuppliesAmmunition"};

// Here the count value has a name too, because it stands for all classes and must be writable.
const std::string_view c_strengthTypes[] = {"CSTInfantry",  "CSTLightArmour", "CSTHeavyArmour",  "CSTNavalArmour",
                                            "CSTSubmarine", "CSTAir",         "CSTNumberOfTypes"};
// Reading accepts the full name, the name without its prefix, the digit, and two spellings of
// infantry. "CSTNumberOfTypes" needs no entry, since the reader's fallback is that same value.
const Word c_strengthWords[] = {
    {"CSTInfantry", 0}, {"CSTInfantery", 0}, {"Infantry", 0}, {"Infantery", 0}, {"0", 0},
    {"CSTLightArmour", 1}, {"LightArmour", 1}, {"1", 1}, {"CSTHeavyArmour", 2}, {"HeavyArmour", 2}, {"2", 2},
    {"CSTNavalArmour", 3}, {"NavalArmour", 3}, {"3", 3}, {"CSTSubmarine", 4}, {"Submarine", 4}, {"4", 4},
    {"CSTAir", 5}, {"Air", 5}, {"5", 5}};

const std::string_view c_lodLevels[] = {"BLLFull", "BLLMedium", "BLLLight", "BLLNone"};
// "None" and every other word are BLLNone.
const Word c_lodWords[] = {{"BLLFull", 0}, {"Full", 0},   {"0", 0},        {"BLLMedium", 1},
                           {"Medium", 1},  {"1", 1},      {"BLLLight", 2}, {"Light", 2},
                           {"2", 2}};

// One name for each statement type from 0 to 30. The reader also cuts its short names out of these
// texts, so the prefixes must keep their lengths.
const std::string_view c_statementTypes[] = {
    "BAPSTParallel", "BAPSTSerial", "BAPSTPlanEnd", "BAPSTIf", "BAPSTWait", "BAPSTWhile", "BAPSTAimAt",
    "BAPSTMoveTo", "BAPSTMoveToDirection", "BAPSTMoveToObject", "BAPSTTrigger", "BAPSTTriggerContinously",
    "BAPSTIdle", "BAPSTResetControls", "BAPSTInfoWrapper", "BAPSTAimingWrapper", "BAPSTFinishedWrapper",
    "BAPSTWeaponWrapper", "BAPSTSense", "BAPSTLookAt", "BAPSTTurn", "BAPSTRoll3d", "BAPSTSoldierPose",
    "BAPSTUpdateVehicle", "BAPSTChangeWeapon", "BAPSTICChangeVehicle", "BAPSTICScout", "BAPSTICTurnLock",
    "BAPSTEvaluate", "BAPSTNotifyBot", "BAPSTPhysicsEnable"};

const std::string_view c_directions[] = {"LZXMin", "LZZMin", "LZXMax", "LZZMax", "LZUndefined"};
// "LZUndefined" is left out because the fallback already yields it; the digit "4" ends there in
// the same way.
const Word c_directionWords[] = {{"LZXMin", 0}, {"XMin", 0}, {"0", 0}, {"LZZMin", 1}, {"ZMin", 1}, {"1", 1},
                                 {"LZXMax", 2}, {"XMax", 2}, {"2", 2}, {"LZZMax", 3}, {"ZMax", 3}, {"3", 3}};

// Used for writing and, apart from the words its reader treats specially, for reading. Position 8
// keeps the spelling "Infantery", so that is what is written even after "Infantry" was read.
const std::string_view c_conditionals[] = {
    "Carrier", "BattleShip", "LCVP", "Naval", "Bomber", "Fighter", "AntiAir", "Air", "Infantery", "Artillery",
    "AntiTank", "HeavyAttack", "FastAttack", "Security", "AverageStrategicStrength", "AttackStrategicStrength",
    "DefenceStrategicStrength", "Ticket", "ControlPoint", "Time", "StartTime", "Attacks", "Defences",
    "NumberOfFriendlyAreas", "NumberOfNeutralAreas", "NumberOfHostileAreas", "Flank", "Base", "Close", "Centre",
    "Remote", "Route", "Bridge", "North", "West", "South", "East", "FrontFlank", "FrontBase", "FrontClose",
    "FrontCentre", "FrontRemote", "FrontNeutral", "Front", "Safe", "EnemyObject", "UnReachable", "UnitConstant"};

const std::string_view c_compareTypes[] = {"Crisp", "Fuzzy", "FuzzySqr"};
const std::string_view c_compares[] = {"Equal",           "EqualGreater", "EqualSmaller",
                                       "Quotient",        "QuotientGreater", "QuotientSmaller",
                                       "Difference",      "DifferenceGreater", "DifferenceSmaller"};
// Second spellings for reading only, in the same order as c_compares: ">=" is at position 1 as
// "EqualGreater" is, and "<-" at 8 as "DifferenceSmaller" is. The two arrays must change together.
const std::string_view c_compareSymbols[] = {"=", ">=", "<=", "/", ">/", "</", "-", ">-", "<-"};
const std::string_view c_conditionSides[] = {"Friendly", "Enemy", "Both"};
const std::string_view c_conditionStrengths[] = {"Required", "RequiredPositive", "RequiredNegative",
                                                 "Advisory", "AdvisoryPositive", "AdvisoryNegative"};
// Stops at 2, so the area condition (3) and the base kind (4) write nothing.
const std::string_view c_conditionTypes[] = {"Constant", "Homogeneous", "Heterogeneous"};
const std::string_view c_statuses[] = {"Owned", "Hostile", "Neutral", "Unknown"};

// Pairs rather than a plain array because 0, 21 and 25 have no word; positions would drift from
// the values after such a gap.
const Word c_objectTypes[] = {
    {"Flank", 1},         {"Centre", 2},         {"Base", 3},          {"Close", 4},        {"Remote", 5},
    {"AirSpawner", 6},    {"LandSpawner", 7},    {"NavalSpawner", 8},  {"SoldierSpawner", 9},
    {"StrongPoint", 10},  {"ChokePoint", 11},    {"Bridge", 12},       {"AirField", 13},    {"SupplyPoint", 14},
    {"Route", 15},        {"ControlPoint", 16},  {"North", 17},        {"West", 18},        {"South", 19},
    {"East", 20},         {"Front", 22},         {"Safe", 23},         {"Enemy", 24},       {"Neutral", 26}};

// A list item's separator: stop at the end or a blank, else take one character.
bool nextItem(std::istream& in)
{
    // Only looks, so a blank that ends the list stays in the stream for the next reader.
    const auto next = in.peek();
    if (next == std::char_traits<char>::eof() || next == ' ')
        return false;
    // Whatever the character is, it is dropped unchecked, so "3,10" reads as the same number list
    // as "3/10". If none can be taken, the list ends.
    char separator = 0;
    in >> separator;
    return static_cast<bool>(in);
}

} // namespace

std::ostream& operator<<(std::ostream& out, InformationType value)
{
    writeIndexed(out, c_informationTypes, value);
    return out;
}
std::istream& operator>>(std::istream& in, InformationType& value)
{
    return readIndexed(in, value, c_informationTypes, -1);
}

std::ostream& operator<<(std::ostream& out, TemperatureTreeNode value)
{
    writeIndexed(out, c_treeNodes, value);
    return out;
}
std::istream& operator>>(std::istream& in, TemperatureTreeNode& value)
{
    return readIndexed(in, value, c_treeNodes, -1);
}

std::ostream& operator<<(std::ostream& out, CombatStrengthType value)
{
    writeIndexed(out, c_strengthTypes, value);
    return out;
}
std::istream& operator>>(std::istream& in, CombatStrengthType& value)
{
    // An unknown word therefore does not come out as an error value but as CSTNumberOfTypes, which
    // stands for all classes.
    value = static_cast<CombatStrengthType>(findWord(readWord(in), c_strengthWords, CSTNumberOfTypes));
    return in;
}

std::ostream& operator<<(std::ostream& out, BotLodLevel value)
{
    writeIndexed(out, c_lodLevels, value);
    return out;
}
std::istream& operator>>(std::istream& in, BotLodLevel& value)
{
    value = static_cast<BotLodLevel>(findWord(readWord(in), c_lodWords, BLLNone));
    return in;
}

std::ostream& operator<<(std::ostream& out, BAPStatementType value)
{
    writeIndexed(out, c_statementTypes, value);
    return out;
}
std::istream& operator>>(std::istream& in, BAPStatementType& value)
{
    const std::string word = readWord(in);
    // Full names are tried first, and BAPSTNumberOfTypes marks "not found yet", which also stops
    // the loop below at its first hit.
    std::int32_t found = findIndexed(word, c_statementTypes, BAPSTNumberOfTypes);
    // The short names drop "BAPST", and "BAPSTIC" for the three IC types.
    for (std::size_t i = 0; found == BAPSTNumberOfTypes && i < std::size(c_statementTypes); ++i) {
        // The three IC types are neighbours (25 to 27), so a range test is enough; a new IC type
        // must be placed inside that range.
        const bool ic = i >= BAPSTICChangeVehicle && i <= BAPSTICTurnLock;
        // "BAPST" is 5 characters and "BAPSTIC" 7, so "MoveTo" gives 7 and "Scout" gives 26, while
        // "ICScout" matches nothing and keeps the fallback.
        if (word == c_statementTypes[i].substr(ic ? 7 : 5))
            found = static_cast<std::int32_t>(i);
    }
    // The aim statement's short name is written "AImAt"; "AimAt" reads too.
    if (word == "AImAt" || word == "AimAt")
        found = BAPSTAimAt;
    value = static_cast<BAPStatementType>(found);
    return in;
}

std::ostream& operator<<(std::ostream& out, LandingZoneDirection value)
{
    writeIndexed(out, c_directions, value);
    return out;
}
std::istream& operator>>(std::istream& in, LandingZoneDirection& value)
{
    value = static_cast<LandingZoneDirection>(findWord(readWord(in), c_directionWords, LZUndefined));
    return in;
}

std::ostream& operator<<(std::ostream& out, Conditional value)
{
    writeIndexed(out, c_conditionals, value);
    return out;
}
std::istream& operator>>(std::istream& in, Conditional& value)
{
    // The word is held in a string because it is compared several times; a second extraction would
    // take the next word.
    const std::string word = readWord(in);
    // Value 1 is written "BattleShip" but read only from "HeavyNaval".
    std::int32_t found = word == "HeavyNaval" ? StrategyConditionEnums::BattleShip
                         : word == "Infantry"  ? StrategyConditionEnums::Infantery
                         : word == "BattleShip"
                             ? StrategyConditionEnums::NumberOfConditionals
                             : findIndexed(word, c_conditionals, StrategyConditionEnums::NumberOfConditionals);
    value = static_cast<Conditional>(found);
    return in;
}

std::ostream& operator<<(std::ostream& out, CompareType value)
{
    writeIndexed(out, c_compareTypes, value);
    return out;
}
std::istream& operator>>(std::istream& in, CompareType& value)
{
    return readIndexed(in, value, c_compareTypes, StrategyConditionEnums::NumberOfCompareTypes);
}

std::ostream& operator<<(std::ostream& out, Compare value)
{
    writeIndexed(out, c_compares, value);
    return out;
}
std::istream& operator>>(std::istream& in, Compare& value)
{
    const std::string word = readWord(in);
    std::int32_t found = findIndexed(word, c_compares, StrategyConditionEnums::NumberOfCompares);
    // The symbols are searched only after the names fail, so "EqualGreater" and ">=" both give 1.
    // A word in neither table stays at NumberOfCompares.
    if (found == StrategyConditionEnums::NumberOfCompares)
        found = findIndexed(word, c_compareSymbols, StrategyConditionEnums::NumberOfCompares);
    value = static_cast<Compare>(found);
    return in;
}

std::ostream& operator<<(std::ostream& out, ConditionSide value)
{
    writeIndexed(out, c_conditionSides, value);
    return out;
}
std::istream& operator>>(std::istream& in, ConditionSide& value)
{
    return readIndexed(in, value, c_conditionSides, StrategyConditionEnums::NumberOfConditionSides);
}

std::ostream& operator<<(std::ostream& out, ConditionStrength value)
{
    writeIndexed(out, c_conditionStrengths, value);
    return out;
}
std::istream& operator>>(std::istream& in, ConditionStrength& value)
{
    return readIndexed(in, value, c_conditionStrengths, StrategyConditionEnums::NumberOfStrengths);
}

std::ostream& operator<<(std::ostream& out, ConditionType value)
{
    writeIndexed(out, c_conditionTypes, value);
    return out;
}
std::istream& operator>>(std::istream& in, ConditionType& value)
{
    // The fallback is the base kind, 4, so the words for 3 and 4 cannot be told from unknown ones
    // after reading.
    return readIndexed(in, value, c_conditionTypes, StrategyConditionEnums::BaseCondition);
}

std::ostream& operator<<(std::ostream& out, AreaStatus value)
{
    // Unlike the other named values, this one always writes a word: -1, 3 or 7 all come out as
    // "Unknown". The range test also keeps a stray value from indexing past the array.
    out << (value >= 0 && value <= 2 ? c_statuses[value] : c_statuses[3]);
    return out;
}
std::istream& operator>>(std::istream& in, AreaStatus& value)
{
    return readIndexed(in, value, c_statuses, StatusMapEnums::Unknown);
}

std::ostream& operator<<(std::ostream& out, StrategicObjectType value)
{
    // Searches by value because the table has gaps; 0, 21, 25 and the fallback 27 find no entry
    // and write nothing.
    for (const Word& w : c_objectTypes)
        if (w.value == value) {
            out << w.text;
            break;
        }
    return out;
}
std::istream& operator>>(std::istream& in, StrategicObjectType& value)
{
    value = static_cast<StrategicObjectType>(
        findWord(readWord(in), c_objectTypes, AIStrategicObjectEnums::NumberOfObjectTypes));
    return in;
}

std::istream& operator>>(std::istream& in, std::vector<unsigned>& list)
{
    list.clear();
    // The test sits at the end, so at least one number is always attempted and the list never
    // comes back empty.
    do {
        unsigned number = 0;
        in >> number;
        // A text such as "3/x" gives 3 and 0. The failed state is left on the stream, so reading
        // cannot go on until the caller clears it.
        if (!in) {
            list.push_back(0);
            break;
        }
        list.push_back(number);
    } while (nextItem(in));
    return in;
}

std::ostream& operator>>(std::ostream& out, const std::vector<unsigned>& list)
{
    // The slash goes in front of every number but the first, so 3, 10 and 250 give "3/10/250" with
    // no slash at the end. An empty list writes nothing.
    for (std::size_t i = 0; i < list.size(); ++i)
        out << (i == 0 ? "" : "/") << list[i];
    return out;
}

std::istream& operator>>(std::istream& in, std::list<sarn::Vec2>& list)
{
    list.clear();
    do {
        sarn::Vec2 point(0.0f, 0.0f);
        in >> point;
        // Stored before the stream is tested, so a point that fails to read still leaves an entry,
        // and the list holds at least one point.
        list.push_back(point);
        if (!in)
            break;
    } while (nextItem(in));
    return in;
}

std::ostream& operator<<(std::ostream& out, const std::list<sarn::Vec2>& list)
{
    bool first = true;
    // Point coordinates already use the slash, so the comma is what keeps neighbouring points
    // apart.
    for (const sarn::Vec2& point : list) {
        out << (first ? "" : ",") << point;
        first = false;
    }
    return out;
}

std::istream& operator>>(std::istream& in, Brush& brush)
{
    const std::string word = readWord(in);
    const std::size_t firstSlash = word.find('/');
    // The first row fixes the width for all rows; without a slash the whole word is a single row.
    const std::size_t width = firstSlash == std::string::npos ? word.size() : firstSlash;
    std::size_t height = 1;
    bool shaped = width != 0;
    // Walks from slash to slash and compares each following row with the first. For a 3 by 3 brush
    // of 11 characters the slashes are at 3 and 7: 7 - 3 is 4, the width plus one, and 11 - 7 - 1
    // is 3, so height ends at 3.
    for (std::size_t at = firstSlash; shaped && at != std::string::npos;) {
        const std::size_t next = word.find('/', at + 1);
        if (next == std::string::npos)
            shaped = word.size() - at - 1 == width;
        else
            shaped = next - at == width + 1;
        ++height;
        at = next;
    }
    // Widths past 2^16 cells would not fit a brush of any use.
    if (!shaped || width > 0xFFFFu || height > 0xFFFFu) {
        // All three members are replaced together, so width times height still equals the number
        // of cells.
        brush.width = 1;
        brush.height = 1;
        brush.cells.setSize(1);
        brush.cells.set(0, true);
        return in;
    }
    brush.width = static_cast<std::uint32_t>(width);
    brush.height = static_cast<std::uint32_t>(height);
    // With both sides at most 65535 the product is at most 4294836225, which still fits in 32
    // bits.
    brush.cells.setSize(brush.width * brush.height);
    std::uint32_t cell = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        // After the shape check each slash stands at a row's end, for width 3 at 3 and 7. It is
        // skipped without advancing cell, so cell keeps counting row by row.
        if (c == '/' && i % (width + 1) == width)
            continue;
        if (c != '*' && c != '-')
            break;
        // Only set cells are written; a "-" merely moves on and relies on the cell being clear
        // after setSize.
        if (c == '*')
            brush.cells.set(cell, true);
        ++cell;
    }
    return in;
}

std::ostream& operator<<(std::ostream& out, const Brush& brush)
{
    // Prints the rows in the form the reader accepts, with a slash before each row but the first.
    for (std::uint32_t row = 0; row < brush.height; ++row) {
        if (row != 0)
            out << '/';
        for (std::uint32_t column = 0; column < brush.width; ++column)
            out << (brush.cell(row, column) ? '*' : '-');
    }
    return out;
}

} // namespace kelv::vh::ai

namespace kelv::vh::menu {

std::istream& operator>>(std::istream& in, RadioMessage& value)
{
    using ai::Word;
    // Holds more words than the enumeration has names: control points 2 to 6 read as 23 to 27.
    // "RMNumberOfRadioMessages" reads as 60, one past the last radio slot, so a receiver must
    // check the range before using the value as an index.
    static const Word c_messages[] = {
        {"RMRoger", 1}, {"RMNegative", 2}, {"RMPickup", 8}, {"RMReinforcement", 9}, {"RMAntitankSupport", 10},
        {"RMNavalSupport", 11}, {"RMAirSupport", 12}, {"RMArtilleryReady", 13}, {"RMArmorSpotted", 15},
        {"RMInfantrySpotted", 16}, {"RMUnitSpotted", 17},
        // Read as the unit message: no word reads as 18.
        {"RMShipSpotted", 17}, {"RMSubmarineSpotted", 19}, {"RMAirplaneSpotted", 20}, {"RMScoutSpotted", 21},
        {"RMControlPoint1", 22}, {"RMControlPoint2", 23}, {"RMControlPoint3", 24}, {"RMControlPoint4", 25},
        {"RMControlPoint5", 26}, {"RMControlPoint6", 27}, {"RMControlPoint7", 28}, {"RMLocalDefending", 29},
        {"RMLocalAttacking", 30}, {"RMLocalRoger", 31}, {"RMLocalNegative", 32}, {"RMLocalWait", 36},
        {"RMLocalFire", 37}, {"RMLocalHoldFire", 38}, {"RMLocalFireInHole", 39}, {"RMLocalMedic", 40},
        {"RMLocalTakeCover", 41}, {"RMLocalBailOut", 42}, {"RMLocalCoverMe", 43}, {"RMLocalHoldPosition", 44},
        {"RMLocalYouTakePoint", 45}, {"RMLocalFallBack", 46}, {"RMLocalStickTogether", 47},
        {"RMLocalFollowMe", 48}, {"RMLocalGo", 49}, {"RMControlPointAuto", 50}, {"RMLocalGetIn", 51},
        {"RMLocalCheckYourSix", 52}, {"RMLocalAbandonShip", 53}, {"RMLocalNeedRepairs", 54},
        {"RMArtillerySupport", 59}, {"RMNumberOfRadioMessages", 60}};
    // "RMNone" is not in the table and reaches 0 through the fallback, so it cannot be told from
    // an unknown word.
    value = static_cast<RadioMessage>(ai::findWord(ai::readWord(in), c_messages, RMNone));
    return in;
}

} // namespace kelv::vh::menu
