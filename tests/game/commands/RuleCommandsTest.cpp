// The rule and map-control commands through the real interpreter on a game
// server made here; without the round logic and the map change behind their
// interfaces, their commands are unknown.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "game/IGameRules.h"
#include "game/commands/RuleConsole.h"
#include "multiplayer/GhostManager.h"
#include "multiplayer/PingAdjust.h"

namespace vhtest::game {
namespace {

std::string run(const std::string& line)
{
    return vhtest::runRuleLine(line);
}

struct Case {
    std::string line;
    std::string answer;
};

// The lines run in order on one server, so a reading line checks what the line before it wrote,
// and moving a pair can change later answers.
void runCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(run(c.line), c.answer) << c.line;
}

class RuleCommandsTest : public GameTest {
protected:
    // These three settings are globals that outlive the fixture and that the commands under test
    // change. Putting them back keeps the tests independent of their order:
    // MissingTargetsAreUnknownToTheConsole, for one, expects numDeltasPerBaseLine to read 5
    // without setting it.
    ~RuleCommandsTest() override
    {
        GhostManager::m_numDeltasPerBaseLine = 5;
        conFileCacheEnabled = true;
        useAutoPingAdjust = true;
    }
};

TEST_F(RuleCommandsTest, SettingsReadBackAsStoredOrKeptInRange)
{
    // A write answers with empty text and a bare name reads the value back. Some settings store
    // what they get, such as spawnDelay -5. Others are limited: soldierFFRatio 3 becomes 2,
    // vehicleFFRatioOnSplash -1 becomes 0, and timeBeforeRestartMap turns 0.5 into 1 and 45 into
    // 30. An assultTeam of 5 is not cut to the nearest team but falls back to 0.
    runCases({
        {"game.spawnDelay 200", ""}, {"game.spawnDelay", "200"},
        {"game.spawnDelay -5", ""}, {"game.spawnDelay", "-5"},
        {"game.assultTeam 2", ""}, {"game.assultTeam", "2"},
        {"game.assultTeam 5", ""}, {"game.assultTeam", "0"},
        {"game.materialToGiveDamage 200", ""}, {"game.materialToGiveDamage", "200"},
        {"game.spawnPlayers 0", ""}, {"game.spawnPlayers", "0"},
        {"game.forcePlayerToTeam 1", ""}, {"game.forcePlayerToTeam", "1"},
        {"game.soldierFFRatio 3", ""}, {"game.soldierFFRatio", "2"},
        {"game.vehicleFFRatioOnSplash -1", ""}, {"game.vehicleFFRatioOnSplash", "0"},
        // "nan" does not convert: refused, the setting keeps its own value.
        {"game.vehicleFFRatio nan", ""}, {"game.vehicleFFRatio", "0.8"},
        {"game.kickBack 5", ""}, {"game.kickBack", "5"},
        {"game.kickBackOnSplash 0.5", ""}, {"game.kickBackOnSplash", "0.5"},
        {"game.timeBeforeRestartMap 0.5", ""}, {"game.timeBeforeRestartMap", "1"},
        {"game.timeBeforeRestartMap 45", ""}, {"game.timeBeforeRestartMap", "30"},
        {"game.nrOfRounds 3", ""}, {"game.nrOfRounds", "3"},
        {"game.ticketRatio 2", ""}, {"game.ticketRatio", "2"},
        {"game.timeLimit 600", ""}, {"game.timeLimit", "600"},
        {"game.spawnWaveTime 8", ""}, {"game.spawnWaveTime", "8"},
        {"game.connectionType CTModem28Kbps", ""}, {"game.connectionType", "CTLanT1"},
        {"game.randomNames 1", ""}, {"game.randomNames 0", ""}, {"game.randomNames", "0"},
        {"game.isAiLevel 1", ""}, {"game.isAiLevel", "1"},
        {"game.numDeltasPerBaseLine 7", ""}, {"game.numDeltasPerBaseLine", "7"},
        {"game.interpolationTime 50", ""}, {"game.interpolationTime", "50"},
        {"game.enableConFileCache 0", ""}, {"game.enableConFileCache", "0"},
        {"game.useAutoPingAdjust 0", ""}, {"game.useAutoPingAdjust", "0"},
        // No network server: nothing to drop datagrams or gather statistics.
        {"game.packetDropRatio 0.25", ""}, {"game.packetDropRatio", "0"},
        {"game.getStatsGatheringEnabled 3", "0"},
        {"game.disconnect", ""},
        {"game.getRandomNameForTeam 3", "Player"},
        // The admin group reaches the same settings.
        {"admin.soldierFFRatio 1.5", ""}, {"game.soldierFFRatio", "1.5"},
        {"admin.setTicketRatio 3", ""}, {"game.ticketRatio", "3"},
        {"admin.setNrOfRounds 4", ""}, {"game.nrOfRounds", "4"},
        {"admin.tagPlayerId 4", ""}, {"admin.tagPlayerId", "4"},
        {"admin.externalViews 0", ""}, {"admin.externalViews", "0"},
        {"admin.bandwidthChokeLimit 9000", ""}, {"admin.bandwidthChokeLimit", "9000"},
    });
    EXPECT_EQ(server->getTeamRatio(1), 1.0f);
    // Takes both ratios at once, the first for team 1 and the second for team 2, so team 2 now
    // reads 2.
    run("game.setTeamRatio 1 2");
    EXPECT_EQ(server->getTeamRatio(2), 2.0f);
}

TEST_F(RuleCommandsTest, TicketsFollowPlayersAndRatiosWithUnsafeValuesChecked)
{
    server->setMaxNrOfPlayers(32);
    run("game.setNumberOfTickets 1 300");
    // There is no team 3, so this call must leave both teams alone; team 2 still reads 0 below.
    run("game.setNumberOfTickets 3 999");
    EXPECT_EQ(server->getNumberOfTickets(1), 300);
    EXPECT_EQ(server->getNumberOfTickets(2), 0);

    server->setMaxNrOfPlayers(31);
    run("game.setTeamRatio 1 2");
    run("game.setNumberOfTicketPerPlayer 1 10");
    run("game.setNumberOfTicketPerPlayer 2 10");
    // Half of the 31 places, rounded down to 15, times 10 tickets gives 150. That is scaled by the
    // team's own ratio over the other side's: 150 * 1 / 2 = 75 for team 1 and 150 * 2 / 1 = 300
    // for team 2. An unrounded 15.5 would give 310 for team 2.
    EXPECT_EQ(server->getNumberOfTickets(1), 75);
    EXPECT_EQ(server->getNumberOfTickets(2), 300);

    // A ratio of 0 on the other side would divide by zero.
    run("game.setTeamRatio 0 1");
    run("game.setNumberOfTicketPerPlayer 2 10");
    run("game.setNumberOfTicketPerPlayer 1 10");
    EXPECT_EQ(server->getNumberOfTickets(2), 0);
    // This zero is the plain product with team 1's own ratio of 0, while team 2's zero above
    // stands in for the division that cannot be done.
    EXPECT_EQ(server->getNumberOfTickets(1), 0);
    EXPECT_TRUE(debug.contains(c_DTWarning, "team ratio 0"));

    // A product past the counter's range is kept at its top.
    run("game.setTeamRatio 1 1");
    run("game.setNumberOfTicketPerPlayer 1 4294967295");
    // The limit is the largest signed 32-bit number. With 15 players counted and even ratios the
    // product is 15 * 4294967295, which would wrap if it were narrowed unchecked.
    EXPECT_EQ(server->getNumberOfTickets(1), 2147483647);

    server->setMaxNrOfPlayers(16);
    run("game.setTicketLostPerMin 1 2");
    // A rate of 2 a minute at 16 players is one ticket each 60 / 2 = 30 seconds. Twice the players
    // halve the interval, so the same rate at 32 players gives 15 below.
    EXPECT_FLOAT_EQ(server->getRules().getTicketRules().getTicketLostInterval(1), 30.0f);
    server->setMaxNrOfPlayers(32);
    run("game.setTicketLostPerMin 2 2");
    EXPECT_FLOAT_EQ(server->getRules().getTicketRules().getTicketLostInterval(2), 15.0f);
    // A rate that is not a positive finite number must give an infinite interval, not a zero,
    // negative or undefined one. Team 1 still holds 30 from above, so the first pass also proves
    // that the old interval is replaced.
    for (const char* rate : {"0", "-3", "nan", "inf"}) {
        run(std::string("game.setTicketLostPerMin 1 ") + rate);
        EXPECT_TRUE(std::isinf(server->getRules().getTicketRules().getTicketLostInterval(1))) << rate;
    }
}

TEST_F(RuleCommandsTest, DrawnNamesAreFreeAndFromTheTeamsLists)
{
    human("Player", 1);
    // With no name lists the fallback is "Player". It is taken by the human just added, and the
    // numbering of the fallback goes on at 2.
    EXPECT_EQ(run("game.getRandomNameForTeam 1"), "Player2");
    for (const char* name : {"A", "B", "C"})
        run(std::string("game.addFirstNameOnTeam 1 ") + name);
    run("game.addSecondNameOnTeam 1 X");
    run("game.addSecondNameOnTeam 1 Y");
    // First and second names are paired by position, so A goes with X and B with Y, while C has no
    // partner and must not turn up. The draw is random, hence the repeats.
    for (int i = 0; i < 20; ++i) {
        const std::string name = run("game.getRandomNameForTeam 1");
        EXPECT_TRUE(name == "A X" || name == "B Y") << name;
    }
    human("A X", 2);
    human("B Y", 3);
    // Both pairs are in use now, so a number is added to a drawn pair. It starts at 1 here, unlike
    // the fallback name, which starts at 2.
    const std::string numbered = run("game.getRandomNameForTeam 1");
    EXPECT_TRUE(numbered == "A X1" || numbered == "B Y1") << numbered;
}

TEST_F(RuleCommandsTest, DebugPointsAreBoundedAndCleared)
{
    ContactRules& contacts = server->getRules().getContactRules();
    contacts.addDebugPoint(0, Pos3{1.0f, 2.0f, 3.0f});
    // A point added while debug drawing is off is dropped, not kept for later.
    EXPECT_TRUE(contacts.getDebugPoints()[0].empty());
    run("game.drawDebug 1");
    // The loop runs one past the limit on purpose. The oldest point, with x 0, has to make room,
    // so the list stays at its limit and begins with x 1.
    for (std::size_t i = 0; i <= ContactRules::c_maxDebugPoints; ++i)
        contacts.addDebugPoint(1, Pos3{static_cast<float>(i), 0.0f, 0.0f});
    EXPECT_EQ(contacts.getDebugPoints()[1].size(), ContactRules::c_maxDebugPoints);
    EXPECT_EQ(contacts.getDebugPoints()[1].front().x, 1.0f);
    run("game.clearDebugLines");
    EXPECT_TRUE(contacts.getDebugPoints()[1].empty());
}

TEST_F(RuleCommandsTest, MissingTargetsAreUnknownToTheConsole)
{
    const std::string unknown = "Unknown object or method!";
    // The round logic and the start-up's map change are not there.
    kelv::vh::roundRules = nullptr;
    for (const char* line : {"game.restartMap", "admin.restartMap", "game.runNextLevel", "game.restartServer",
                             "game.exitAtRestart", "game.showAIStats", "game.setCurrentNumberOfTickets 1 2",
                             "admin.setNextLevel a b c"})
        EXPECT_EQ(run(line), unknown) << line;
    // Without the game even the plain settings that read back in the other tests are answered as
    // unknown, instead of with a default value.
    kelv::vh::game = nullptr;
    for (const char* line : {"game.spawnDelay", "game.setNumberOfTickets 1 2", "admin.kickBack", "game.timeLimit",
                             "game.getRandomNameForTeam 1", "admin.serverMessage hi"})
        EXPECT_EQ(run(line), unknown) << line;
    // The replication core's tuning needs no game.
    EXPECT_EQ(run("game.numDeltasPerBaseLine"), "5");
}

} // namespace
} // namespace vhtest::game

namespace vhtest::game {
namespace {

TEST_F(RuleCommandsTest, PlayerListsAndTheLocalHumansCommands)
{
    human("Ann", 3);
    human("Bot1", 4, 2)->setIsAIPlayer(true);
    const std::string list = run("game.listPlayers");
    // Only the single lines are searched for, so the test does not depend on the order of the list
    // or on other text in it.
    EXPECT_NE(list.find("Id:3 - Ann is local.\n"), std::string::npos) << list;
    EXPECT_NE(list.find("Id:4 - Bot1 is local. is an AI bot.\n"), std::string::npos) << list;
    // The dedicated server has no local human player to vote or answer for.
    runCases({{"game.voteMap 1", "0"}, {"game.voteKickPlayer 3", "0"}, {"game.TKPunish", ""},
              {"game.suicide", ""}, {"game.changePlayerName x", "1"}, {"game.gameModeTest 1", ""},
              {"game.gameModeTest", "1"}, {"game.dumpNetworkDebugStats 1", ""},
              {"game.dumpNetworkDebugStats", "1"}});
    // The map list lives in the start-up object, which this server has not.
    EXPECT_EQ(run("game.listMaps"), "");
    // The empty answer of listMaps means that the command was found and had nothing to show;
    // sayAll is not found at all.
    EXPECT_EQ(run("game.sayAll hi"), "Unknown object or method!");
}

} // namespace
} // namespace vhtest::game

namespace vhtest::game {
namespace {

TEST_F(RuleCommandsTest, LevelTablesKeepTheirFirstEntryAndPortsAreChecked)
{
    VHPlayer* ann = human("Ann", 3, 1);
    // The second skin and the second kit must not replace the first. KTMedic is kit number 3, so
    // both setKit lines name the same entry. Ports 0 and 65536 lie just outside the range 1 to
    // 65535 and are refused.
    runCases({
        {"game.setTeamSkin 1 USSoldier", ""}, {"game.setTeamSkin 1 Other", ""},
        {"game.setKit 2 KTMedic MedicKit", ""}, {"game.setKit 2 3 SecondKit", ""},
        {"game.spawnTemplateName 3 Sniper", ""}, {"game.spawnTemplateName 9 Nobody", ""},
        {"game.killPlayer 9", ""},
        {"game.setActiveCombatArea 1 2 30 40", ""},
        {"game.maxNrOfPlayers 20", ""}, {"game.maxNrOfPlayers", "20"},
        {"game.getGameLevelPath", ""},
        {"game.startServer 127.0.0.1 0", "0"}, {"game.startServer 127.0.0.1 65536", "0"},
        // No spawn groups and no AI: nothing spawns and no bot is made.
        {"game.spawnPlayer 3", ""},
        {"game.createAIPlayer Bot 1 KTScout", ""},
    });
    EXPECT_EQ(server->getTeamSkin(1), "USSoldier");
    // The key packs the command's first number and the kit number into one value, here 2 * 256 + 3
    // = 515.
    EXPECT_EQ(server->getKits().at(2 * 256 + 3), "MedicKit");
    EXPECT_EQ(ann->m_spawnTemplateName, "Sniper");
    EXPECT_TRUE(server->getUseActiveCombatArea());
    EXPECT_EQ(server->getActiveCombatArea()[3], 40.0f);
    // Setting the area had also switched it on. Switching it off keeps the bounds, so the third
    // one still reads 30.
    run("game.setUseActiveCombatArea 0");
    EXPECT_FALSE(server->getUseActiveCombatArea());
    EXPECT_EQ(server->getActiveCombatArea()[2], 30.0f);
    EXPECT_EQ(debug.texts(c_DTWarning).size(), 3u);
    EXPECT_TRUE(debug.contains(c_DTWarning, "No active AIMain!"));
    EXPECT_EQ(server->getNetServer(), nullptr);
}

} // namespace
} // namespace vhtest::game
