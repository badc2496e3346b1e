// The "game.server..." settings through the real interpreter on a real
// start-up object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/commands/GameSetupFixture.h"
#include "support/DebugRecorder.h"

using namespace kelv::vh;

namespace {

struct Case {
    std::string line;
    std::string answer;
};

// All lines run in order on the caller's fixture, so a reading line shows what the lines before it
// left behind.
void expectAnswers(vhtest::GameSetupFixture& f, const std::vector<Case>& cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(f.run(c.line), c.answer) << c.line;
}

} // namespace

// The numbers run up from 1001 except for serverMaxPlayers, which has a limit of 128 and so takes
// 99 in place of 1002. The flags that are part of the saved script get the opposite of their start
// value, so a write that did nothing would show.
TEST(ServerSettingsCommands, EachSettingReadsBackWhatWasWrittenIntoItsOwnField)
{
    vhtest::GameSetupFixture f;
    // Distinct values, so two commands on one field show.
    const std::vector<Case> written = {
        {"serverGameTime", "1001"},          {"serverMaxPlayers", "99"},
        {"serverScoreLimit", "1003"},        {"serverNumberOfRounds", "1004"},
        {"serverSpawnTime", "1005"},         {"serverSpawnDelay", "1006"},
        {"serverGameStartDelay", "1007"},    {"serverGameRoundStartDelay", "1008"},
        {"serverSoldierFriendlyFire", "1009"}, {"serverVehicleFriendlyFire", "1010"},
        {"serverTicketRatio", "1011"},       {"serverAlliedTeamRatio", "1012"},
        {"serverAxisTeamRatio", "1013"},     {"serverCoopAiSkill", "1014"},
        {"serverCoopCpu", "1015"},           {"serverNumReservedSlots", "1016"},
        {"serverNameTagDistance", "1017"},   {"serverNameTagDistanceScope", "1018"},
        {"serverBandwidthChokeLimit", "1019"}, {"serverDeathCameraType", "1020"},
        {"serverSoldierFriendlyFireOnSplash", "1021"}, {"serverVehicleFriendlyFireOnSplash", "1022"},
        {"objectiveAttackerTicketsMod", "1023"}, {"serverPort", "1024"},
        {"gameSpyLANPort", "1025"},          {"gameSpyPort", "1026"},
        {"ASEPort", "1027"},                 {"serverContentCheck", "1028"},
        {"serverKickBack", "0.25"},          {"serverKickBackOnSplash", "1.5"},
        {"serverDedicated", "0"},            {"serverInternet", "0"},
        {"serverAutoBalanceTeams", "1"},     {"serverAllowNoseCam", "0"},
        {"serverFreeCamera", "1"},           {"serverExternalViews", "0"},
        {"serverCrossHairCenterPoint", "0"}, {"serverHitIndication", "0"},
        {"serverTKPunishMode", "1"},         {"serverEventLogging", "1"},
        {"serverEventLogCompression", "1"},  {"serverOfficialStatsReporting", "1"},
        {"serverName", "Name With Blanks"},  {"serverIP", "10.0.0.7"},
        {"serverMaxAllowedConnectionType", "CTCable128Kbps"},
    };
    // All writes come before the first read. Reading straight after each write would miss a later
    // command that overwrites the field of an earlier one. The quotes keep a text with blanks
    // together as one argument.
    for (const Case& c : written)
        EXPECT_EQ(f.run("game." + c.line + " \"" + c.answer + "\""), "") << c.line;
    for (const Case& c : written) {
        EXPECT_EQ(f.run("game." + c.line), c.answer) << c.line;
        // The reading form is the name with "get" in front, as in game.getserverPort. The small s
        // still finds the command because names are matched without regard to case.
        EXPECT_EQ(f.run("game.get" + c.line), c.answer) << c.line;
    }
    // The flag of the start-up object follows its setting.
    EXPECT_FALSE(f.setup.getDedicated());
}

TEST(ServerSettingsCommands, LimitsFallbacksAndRefusals)
{
    vhtest::GameSetupFixture f;
    // For serverMaxPlayers 0 is kept, while -1 goes to the top of the range, 128, just like 500. A
    // connection type must match a real name exactly: "ctlant1", the end marker CTNumTypes and the
    // number 3 are refused and the old type stays. The mod list is split at commas and blanks, put
    // in lower case, freed of repeats and underscores, and joined again, so "ModA, modb,ModA x_y"
    // reads "moda, modb, xy".
    expectAnswers(f, {
        {"game.serverMaxPlayers 127", ""}, {"game.serverMaxPlayers", "127"},
        {"game.serverMaxPlayers 128", ""}, {"game.serverMaxPlayers", "128"},
        {"game.serverMaxPlayers 500", ""}, {"game.serverMaxPlayers", "128"},
        {"game.serverMaxPlayers -1", ""},  {"game.serverMaxPlayers", "128"},
        {"game.serverMaxPlayers 0", ""},   {"game.serverMaxPlayers", "0"},
        // An unreadable number writes the command's last value again.
        {"game.serverMaxPlayers 20", ""},  {"game.serverMaxPlayers abc", ""}, {"GAME.SERVERMAXPLAYERS", "20"},
        {"game.serverMaxAllowedConnectionType CTModem56Kbps", ""},
        {"game.serverMaxAllowedConnectionType ctlant1", ""},
        {"game.serverMaxAllowedConnectionType CTNumTypes", ""},
        {"game.serverMaxAllowedConnectionType 3", ""},
        {"game.serverMaxAllowedConnectionType", "CTModem56Kbps"},
        {"game.serverUnpureMods \"ModA, modb,ModA x_y\"", ""}, {"game.serverUnpureMods", "moda, modb, xy"},
        {"game.serverUnpureMods \",, ,\"", ""}, {"game.serverUnpureMods", ""},
        {"game.serverKickBack 100000", ""}, {"game.serverKickBack", "100000"},
        {"game.serverKickBack 1000000", ""}, {"game.serverKickBack", "1e+06"},
        {"game.serverPort 1 2", "Properties only takes one argument!"},
        {"game.setServerWelcomeMessage 0", "Too few arguments, the min no of arguments is 2!"},
        {"game.getServerWelcomeMessage 50", ""}, {"game.getServerWelcomeMessage -1", ""},
    });
}

TEST(ServerSettingsCommands, ContentCheckIsOffForAnUnpureMod)
{
    ServerSettings s;
    s.serverContentCheck = 2;
    setServerUnpureMods(s, "mymod");
    // The answer is worked out at the time of asking and the stored 2 is left alone, which is why
    // it comes back once the list no longer names the mod. The running mod's name matches whatever
    // its case.
    EXPECT_EQ(getServerContentCheck(s, "MyMod"), 0);
    setServerUnpureMods(s, "other");
    EXPECT_EQ(getServerContentCheck(s, "MyMod"), 2);
}

TEST(ServerSettingsCommands, WelcomeMessagesOnlyInOrderAndAtMostTen)
{
    vhtest::GameSetupFixture f;
    f.run("game.setServerWelcomeMessage 0 Have_fun_and_play_fair");
    f.run("game.setServerWelcomeMessage 2 skipped");
    f.run("game.setServerWelcomeMessage 0 \"second zero\"");
    // A message is taken only when its index equals the count so far. After the first one the
    // count is 1, so index 2 and the repeated 0 are ignored; then 1 to 9 are taken and 10 is
    // refused because the table is full. Underscores are stored as blanks.
    for (int i = 1; i < 11; ++i)
        f.run("game.setServerWelcomeMessage " + std::to_string(i) + " line" + std::to_string(i));
    const ServerSettings& s = f.setup.getServerSettings();
    EXPECT_EQ(s.serverWelcomeMessageCount, 10);
    EXPECT_EQ(s.serverWelcomeMessages[0], "Have fun and play fair");
    EXPECT_EQ(s.serverWelcomeMessages[9], "line9");
    // One welcome event carries 63 characters.
    setServerWelcomeMessage(f.setup.getServerSettings(), 10, "dropped");
    ServerSettings fresh;
    setServerWelcomeMessage(fresh, 0, std::string(70, 'w'));
    EXPECT_EQ(fresh.serverWelcomeMessages[0], std::string(63, 'w'));
    EXPECT_EQ(s.serverWelcomeMessageCount, 10);
}

TEST(ServerSettingsCommands, SecretsAreNeverShownAndTextsCannotBreakTheScript)
{
    vhtest::GameSetupFixture f;
    // The write is accepted and both reading forms answer with empty text, so the stored values
    // have to be checked in the settings object itself.
    expectAnswers(f, {
        {"game.serverPassword \"open sesame\"", ""}, {"game.serverPassword", ""}, {"game.getServerPassword", ""},
        {"game.serverReservedPassword reserved", ""}, {"game.serverReservedPassword", ""},
    });
    const ServerSettings& s = f.setup.getServerSettings();
    EXPECT_EQ(s.serverPassword, "open sesame");
    EXPECT_EQ(s.serverReservedPassword, "reserved");

    // A quote or a line break in a text would end its line of the settings script.
    f.run("game.serverName \"two\nlines\x01\"");
    // Control characters are removed, not replaced by a blank, so the two parts of the text close
    // up.
    EXPECT_EQ(s.serverName, "twolines");
    f.run("game.serverIP \"1.2.3.4\rgame.serverPort\"");
    // Without the carriage return the rest is one harmless word and is stored. The next address
    // has a blank and is refused whole, which leaves this one in place.
    EXPECT_EQ(s.serverIP, "1.2.3.4game.serverPort");
    // It is written back unquoted, so a blank would split it.
    f.run("game.serverIP \"1.2.3.4 x\"");
    EXPECT_EQ(s.serverIP, "1.2.3.4game.serverPort");
    f.run("game.setServerWelcomeMessage 0 \"hi\x7f there\"");
    EXPECT_EQ(s.serverWelcomeMessages[0], "hi there");
}

TEST(ServerSettingsCommands, WithoutTheStartUpObjectNoSettingsCommandIsFound)
{
    // No fixture is made in this test, as it would bring the start-up object with it.
    EXPECT_EQ(vhtest::runGameLine("game.serverName"), "Unknown object or method!");
    EXPECT_EQ(vhtest::runGameLine("game.saveServerSettings"), "Unknown object or method!");
}
