// The words of the AI's named values: every reader's extra words and
// fallback, the writers, and the composite forms (lists and brushes).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ai/core/AIStreamOperators.h"

using namespace kelv::vh::ai;
using kelv::vh::menu::RadioMessage;

namespace {

// Returns the value as a plain int so that enums of different types can share one table of
// expected results.
template <class E>
int readAs(const std::string& text)
{
    std::istringstream in(text);
    E value{};
    in >> value;
    return static_cast<int>(value);
}

// The cast lets a test write numbers that have no name in the enum, such as 31 or -1, and not just
// its named values.
template <class E>
std::string written(int value)
{
    std::ostringstream out;
    out << static_cast<E>(value);
    return out.str();
}

struct WordCase {
    const char* type;
    const char* word;
    int value;
};

// The enum type is a template argument and must be fixed at compile time, so the table names it as
// text and this chain picks the matching reader. A new type in the table needs a branch here.
int readByType(const std::string& type, const std::string& word)
{
    if (type == "InformationType")
        return readAs<InformationType>(word);
    if (type == "TemperatureTreeNode")
        return readAs<TemperatureTreeNode>(word);
    if (type == "CombatStrengthType")
        return readAs<CombatStrengthType>(word);
    if (type == "BotLodLevel")
        return readAs<BotLodLevel>(word);
    if (type == "BAPStatementType")
        return readAs<BAPStatementType>(word);
    if (type == "LandingZoneDirection")
        return readAs<LandingZoneDirection>(word);
    if (type == "Conditional")
        return readAs<Conditional>(word);
    if (type == "Compare")
        return readAs<Compare>(word);
    if (type == "CompareType")
        return readAs<CompareType>(word);
    if (type == "ConditionSide")
        return readAs<ConditionSide>(word);
    if (type == "ConditionStrength")
        return readAs<ConditionStrength>(word);
    if (type == "ConditionType")
        return readAs<ConditionType>(word);
    // The table's "Status" stands for AreaStatus; the two names differ.
    if (type == "Status")
        return readAs<AreaStatus>(word);
    if (type == "StrategicObjectType")
        return readAs<StrategicObjectType>(word);
    if (type == "RadioMessage")
        return readAs<RadioMessage>(word);
    // No row expects this value, so a type name without a branch fails its row instead of passing
    // by chance.
    return -1000;
}

} // namespace

TEST(AIEnums, WordsReadAsTheirValuesAndEveryOtherWordAsTheFallback)
{
    // Each type has its own fallback: an unknown word gives -1 for InformationType, 6 for
    // CombatStrengthType and 31 for BAPStatementType. Matching minds the case, so "itair" fails
    // where "ITAir" gives 4, and a second spelling counts only where listed: "AImAt" and "AimAt"
    // give 6 but "Aimat" gives 31. Some types take digits too, with numbers out of range falling
    // back, as LandingZoneDirection turns -1 and 7 into 4.
    const WordCase cases[] = {
        {"InformationType", "ITAir", 4}, {"InformationType", "itair", -1}, {"InformationType", "", -1},
        {"InformationType", "ITTargetTemperature", 29},
        {"TemperatureTreeNode", "TTNSuppliesAmmunition", 40}, {"TemperatureTreeNode", "TTN", -1},
        {"CombatStrengthType", "Infantery", 0}, {"CombatStrengthType", "CSTInfantery", 0},
        {"CombatStrengthType", "5", 5}, {"CombatStrengthType", "All", 6},
        {"CombatStrengthType", "CSTNumberOfTypes", 6}, {"CombatStrengthType", "tank", 6},
        {"BotLodLevel", "Full", 0}, {"BotLodLevel", "BLLMedium", 1}, {"BotLodLevel", "2", 2},
        {"BotLodLevel", "None", 3}, {"BotLodLevel", "3", 3},
        {"BAPStatementType", "AImAt", 6}, {"BAPStatementType", "AimAt", 6}, {"BAPStatementType", "Aimat", 31},
        {"BAPStatementType", "BAPSTAimAt", 6}, {"BAPStatementType", "MoveTo", 7},
        {"BAPStatementType", "Scout", 26}, {"BAPStatementType", "ICScout", 31},
        {"BAPStatementType", "BAPSTICTurnLock", 27}, {"BAPStatementType", "PhysicsEnable", 30},
        {"LandingZoneDirection", "XMin", 0}, {"LandingZoneDirection", "LZZMax", 3},
        {"LandingZoneDirection", "-1", 4}, {"LandingZoneDirection", "4", 4}, {"LandingZoneDirection", "7", 4},
        {"Conditional", "BattleShip", 48}, {"Conditional", "HeavyNaval", 1}, {"Conditional", "Infantry", 8},
        {"Conditional", "Infantery", 8}, {"Conditional", "UnitConstant", 47},
        {"Compare", ">=", 1}, {"Compare", "<-", 8}, {"Compare", "DifferenceSmaller", 8}, {"Compare", "==", 9},
        {"CompareType", "FuzzySqr", 2}, {"CompareType", "fuzzy", 3},
        {"ConditionSide", "Both", 2}, {"ConditionSide", "All", 3},
        {"ConditionStrength", "AdvisoryNegative", 5}, {"ConditionStrength", "Optional", 6},
        {"ConditionType", "Heterogeneous", 2}, {"ConditionType", "Area", 4},
        {"Status", "Neutral", 2}, {"Status", "Unknown", 3}, {"Status", "", 3}, {"Status", "owned", 3},
        {"StrategicObjectType", "Neutral", 26}, {"StrategicObjectType", "Front", 22},
        {"StrategicObjectType", "Nowhere", 27},
        {"RadioMessage", "RMUnitSpotted", 17}, {"RadioMessage", "RMShipSpotted", 17},
        {"RadioMessage", "RMArtillerySupport", 59}, {"RadioMessage", "RMNumberOfRadioMessages", 60},
        {"RadioMessage", "RMLocalRoger ", 31}, {"RadioMessage", "RMGoodbye", 0},
    };
    for (const WordCase& c : cases)
        EXPECT_EQ(readByType(c.type, c.word), c.value) << c.type << " '" << c.word << "'";
}

TEST(AIEnums, ReadingAnUnknownWordLeavesTheStreamGood)
{
    // The second word matters: reading a lone word would run into the end of the text and set
    // eofbit, and good() would then be false for a reason unrelated to the unknown word.
    std::istringstream in("nothing more");
    // Starts at a value other than the fallback, so the check shows that the reader assigned
    // BLLNone and did not just leave the variable alone.
    BotLodLevel level = BLLFull;
    in >> level;
    EXPECT_EQ(level, BLLNone);
    EXPECT_TRUE(in.good());
}

TEST(AIEnums, WritersGiveTheWrittenNameAndNothingForAValueWithout)
{
    // Reading and writing are not inverses for this type: the word "BattleShip" reads as 48, while
    // value 1, which "HeavyNaval" reads as, is written "BattleShip".
    EXPECT_EQ(written<Conditional>(1), "BattleShip");
    EXPECT_EQ(written<BAPStatementType>(6), "BAPSTAimAt");
    EXPECT_EQ(written<BAPStatementType>(31), "");
    // AreaStatus writes "Unknown" for a number outside its names, where the other types tested
    // with such a number write nothing.
    EXPECT_EQ(written<AreaStatus>(7), "Unknown");
    EXPECT_EQ(written<AreaStatus>(1), "Hostile");
    EXPECT_EQ(written<StrategicObjectType>(0), "");
    EXPECT_EQ(written<StrategicObjectType>(26), "Neutral");
    EXPECT_EQ(written<InformationType>(-1), "");
    EXPECT_EQ(written<CombatStrengthType>(6), "CSTNumberOfTypes");
    EXPECT_EQ(written<ConditionType>(3), "");
    EXPECT_EQ(written<LandingZoneDirection>(4), "LZUndefined");
    EXPECT_EQ(written<Compare>(4), "QuotientGreater");
}

TEST(AIEnums, NumberListsStopAtABlankAndAFailedNumberEndsThemAsZero)
{
    // Both "/" and "," separate numbers. In "7/x/9" the x fails to parse, which stores 0 and ends
    // the list, so the 9 is not reached; empty text fails at once and gives a single 0.
    const struct {
        const char* text;
        std::vector<unsigned> list;
    } cases[] = {
        {"3/10/250", {3, 10, 250}}, {"3/10 250", {3, 10}}, {"3,0,2", {3, 0, 2}}, {"7/x/9", {7, 0}}, {"", {0}},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        // The 99 must be gone afterwards, which shows that the reader replaces the list instead of
        // appending to it.
        std::vector<unsigned> list{99};
        in >> list;
        EXPECT_EQ(list, c.list) << c.text;
    }
    std::ostringstream out;
    // The list is written with >> on an output stream, unlike the point lists and brushes below,
    // which use <<.
    out >> std::vector<unsigned>{3, 10, 250};
    EXPECT_EQ(out.str(), "3/10/250");
}

TEST(AIEnums, PointListsReadAndWriteTheirPairs)
{
    // A slash joins x to y and a comma joins pairs. The blank ends the list, so 9/9 stays unread
    // and two points result.
    std::istringstream in("10/20,15.5/-4 9/9");
    std::list<kelv::sarn::Vec2> points;
    in >> points;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_FLOAT_EQ(points.back().x, 15.5f);
    EXPECT_FLOAT_EQ(points.back().y, -4.0f);
    std::ostringstream out;
    out << points;
    EXPECT_EQ(out.str(), "10/20,15.5/-4");
}

TEST(AIEnums, BrushesReadTheirRowsAndABadShapeGivesOneSetCell)
{
    // Rows of unequal length, an empty first row or empty text give the 1 x 1 brush with its cell
    // set. An odd character does not spoil the shape: in "**x*" the x still counts towards the
    // width of 4, but it and the star after it come out clear.
    const struct {
        const char* text;
        unsigned width, height;
        const char* cells; // row by row
    } cases[] = {
        {"-*-/***/-*-", 3, 3, "-*-***-*-"}, {"**/***", 1, 1, "*"}, {"", 1, 1, "*"},
        {"/**", 1, 1, "*"}, {"**x*", 4, 1, "**--"}, {"*-/-*", 2, 2, "*--*"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        Brush brush;
        in >> brush;
        EXPECT_EQ(brush.width, c.width) << c.text;
        EXPECT_EQ(brush.height, c.height) << c.text;
        std::string cells;
        // Cells lie row by row, so in a brush of width 3 cell 4 is the middle of the second row.
        for (unsigned i = 0; i < brush.width * brush.height; ++i)
            cells += brush.cells.get(i) ? '*' : '-';
        EXPECT_EQ(cells, c.cells) << c.text;
    }
    Brush full;
    full.width = 3;
    full.height = 2;
    // Width and height do not size the buffer by themselves. It needs 3 x 2 = 6 bits before any is
    // set, because setting a bit outside the size has no effect and resizing clears what was set.
    full.cells.setSize(6);
    for (unsigned i = 0; i < 6; ++i)
        full.cells.set(i, true);
    std::ostringstream out;
    out << full;
    EXPECT_EQ(out.str(), "***/***");
}

TEST(AIEnums, BitBufferResizingClearsAndKeepsNoWordsForNoBits)
{
    BitBuffer bits;
    // Words are 32 bits wide, so the 33rd bit needs a second word; bit 32 is the first bit in it.
    bits.setSize(33);
    EXPECT_EQ(bits.getWordCount(), 2u);
    bits.set(32, true);
    const std::uint32_t* words = bits.getWords();
    // Setting the same size again keeps the storage, so the pointer is unchanged, yet the bit set
    // before must read false.
    bits.setSize(33);
    EXPECT_EQ(bits.getWords(), words);
    EXPECT_FALSE(bits.get(32));
    bits.setSize(0);
    EXPECT_EQ(bits.getWords(), nullptr);
    // With size 0 there is no storage at all, so set must do nothing and get must answer false
    // without touching memory.
    bits.set(0, true);
    EXPECT_FALSE(bits.get(0));
}
