// The text forms of the game's enumerations, as commands read and write them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/commands/GameCodecs.h"
#include "support/DebugRecorder.h"

using namespace kelv::vh;
using kelv::sarn::ConsoleCodec;

namespace {

// Takes a plain int so that values without a name of their own, such as 9 for VHGameMode, can be
// written too.
template <class E>
std::string written(int value)
{
    return ConsoleCodec<E>::write(static_cast<E>(value));
}

// The value starts as "before", so a text that the codec leaves unhandled shows up as that number
// instead of the expected fallback.
template <class E>
int read(const std::string& text, int before)
{
    E value = static_cast<E>(before);
    ConsoleCodec<E>::read(text, value);
    return static_cast<int>(value);
}

struct ReadCase {
    std::string text;
    int value;
};

} // namespace

TEST(GameEnums, ConnectionTypeNamesAndFallback)
{
    EXPECT_EQ(written<ConnectionType>(0), "CTConnecting");
    EXPECT_EQ(written<ConnectionType>(5), "CTLanT1");
    EXPECT_EQ(written<ConnectionType>(7), "CTNumTypes");
    // Text after a name does not spoil the match, but case does. The fallback is 6, and
    // "CTNumTypes" reads as 6 although 7 is written that way, so 7 does not survive a round trip.
    for (const ReadCase& c : {ReadCase{"CTModem56Kbps", 2}, ReadCase{"CTLanT1 more", 5}, ReadCase{"CTNumTypes", 6},
                              ReadCase{"ctlant1", 6}, ReadCase{"3", 6}, ReadCase{"", 6}})
        EXPECT_EQ(read<ConnectionType>(c.text, 1), c.value) << c.text;
}

TEST(GameEnums, KitTypeFormsInTheirOrder)
{
    EXPECT_EQ(written<KitType>(3), "KTMedic");
    EXPECT_EQ(written<KitType>(5), "KTRocketPack");
    EXPECT_EQ(written<KitType>(6), "");
    // A kit is accepted by bare name, by digit or with its KT prefix, all case-sensitive; anything
    // else gives 6, which is written as an empty text.
    for (const ReadCase& c : {ReadCase{"Medic", 3}, ReadCase{"3", 3}, ReadCase{"KTRocketPack", 5}, ReadCase{"AT", 2},
                              ReadCase{"0", 0}, ReadCase{"Assault", 1}, ReadCase{"medic", 6}, ReadCase{"KTat", 6}})
        EXPECT_EQ(read<KitType>(c.text, 1), c.value) << c.text;
}

TEST(GameEnums, VHGameModeNamesAndFallback)
{
    EXPECT_EQ(written<VHGameMode>(2), "GMServer");
    EXPECT_EQ(written<VHGameMode>(9), "GMInvalid");
    for (const ReadCase& c : {ReadCase{"GMClientServer", 3}, ReadCase{"GMInvalid", 4}, ReadCase{"", 4},
                              ReadCase{"gmserver", 4}})
        EXPECT_EQ(read<VHGameMode>(c.text, 0), c.value) << c.text;
}

TEST(GameEnums, GamePlayModeUnknownWordIsConquestAndTheServerGoesOn)
{
    vhtest::DebugRecorder rec;
    EXPECT_EQ(read<GamePlayMode>("GPM_TDM", 1), 3);
    EXPECT_EQ(read<GamePlayMode>("GPM_OBJECTIVEMODE", 1), 5);
    EXPECT_TRUE(rec.records().empty());
    // The map list's aliases are not names here.
    EXPECT_EQ(read<GamePlayMode>("conquest", 1), 2);
    // A known name adds no warning: the exact comparison below finds only the one from "conquest".
    EXPECT_EQ(read<GamePlayMode>("GPM_CTF", 1), 1);
    EXPECT_EQ(rec.texts(kelv::sarn::c_DTWarning),
              std::vector<std::string>{"The game type is not defined and is not defult(=GPM_CQ)."});
    // Checked before the writes, since the recorder accumulates and writing 0 below logs an error.
    EXPECT_TRUE(rec.texts(kelv::sarn::c_DTError).empty());

    EXPECT_EQ(written<GamePlayMode>(1), "GPM_CTF");
    EXPECT_EQ(written<GamePlayMode>(0), "");
    EXPECT_EQ(rec.texts(kelv::sarn::c_DTError).size(), 1u);
}

TEST(GameEnums, MapListModeTextsIgnoreCase)
{
    // Unlike the codec, this conversion takes short aliases in any case; unknown and empty texts
    // both give 2, conquest.
    for (const ReadCase& c :
         {ReadCase{"gpm_tdm", 3}, ReadCase{"ctf", 1}, ReadCase{"CONQUEST", 2}, ReadCase{"Coop", 4},
          ReadCase{"objm", 5}, ReadCase{"ObjectiveMode", 5}, ReadCase{"xyz", 2}, ReadCase{"", 2}})
        EXPECT_EQ(stringToGPM(c.text), c.value) << c.text;
    EXPECT_EQ(gpmToString(GPM_OBJECTIVEMODE), "GPM_OBJECTIVEMODE");
}
