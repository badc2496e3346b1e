/*
 * Checks how the server stores, limits and scales its rule settings, and which connections are
 * told of a change. One test walks a table of setters against a single server, so a row may build
 * on what an earlier row stored. Another derives the player maximum from a configured number and a
 * percentage. The last compares what a connection in the game and one still joining receive after
 * a setter runs.
 */
#include <cmath>
#include <functional>
#include <string>

#include "base/WorldPref.h"
#include "game/GameFixture.h"

namespace vhtest::game {
namespace {

using RulesTest = GameTest;

TEST_F(RulesTest, SettersStoreWhatTheGettersAnswer)
{
    IGameServer& rules = *server;
    // The lambdas run only in the loop further down, so the defaults can still be checked once the
    // table is built. Row order matters: the start delay of 15 also sets the round delay, while
    // the round delay of 5 leaves the start delay at 15. The restart time is held between 1 and
    // 30, and NaN ends at 30.
    const struct {
        const char* name;
        std::function<void()> set;
        std::function<bool()> holds;
    } cases[] = {
        {"spawnWaveTime", [&] { rules.setSpawnWaveTime(8.0f); }, [&] { return rules.getSpawnWaveTime() == 8.0f; }},
        {"delayBeforeStart", [&] { rules.setDelayBeforeStartingGame(15.0f); },
         [&] { return rules.getDelayBeforeStartingGame() == 15.0f && rules.getRoundDelayBeforeStartingGame() == 15.0f; }},
        {"roundDelay", [&] { rules.setRoundDelayBeforeStartingGame(5.0f); },
         [&] { return rules.getDelayBeforeStartingGame() == 15.0f && rules.getRoundDelayBeforeStartingGame() == 5.0f; }},
        {"restart 0.5", [&] { rules.setTimeBeforeRestartMap(0.5f); }, [&] { return rules.getTimeBeforeRestartMap() == 1.0f; }},
        {"restart 45", [&] { rules.setTimeBeforeRestartMap(45.0f); }, [&] { return rules.getTimeBeforeRestartMap() == 30.0f; }},
        {"restart 12", [&] { rules.setTimeBeforeRestartMap(12.0f); }, [&] { return rules.getTimeBeforeRestartMap() == 12.0f; }},
        {"restart NaN", [&] { rules.setTimeBeforeRestartMap(std::nanf("")); },
         [&] { return rules.getTimeBeforeRestartMap() == 30.0f; }},
        {"rounds", [&] { rules.setNrOfRounds(3); }, [&] { return rules.getNrOfRounds() == 3; }},
        {"tk -2", [&] { rules.setNrOfTKToKick(-2.0f); }, [&] { return rules.getNrOfTKToKick() == 0.0f; }},
        {"tk 3", [&] { rules.setNrOfTKToKick(3.0f); }, [&] { return rules.getNrOfTKToKick() == 3.0f; }},
        {"score", [&] { rules.setScoreLimit(70); }, [&] { return rules.getScoreLimit() == 70u; }},
        {"victory", [&] { rules.setMajorVictory(0.9f); rules.setMinorVictory(0.2f); },
         [&] { return rules.getMajorVictory() == 0.9f && rules.getMinorVictory() == 0.2f; }},
        {"mission", [&] { rules.setMissionNr(4); }, [&] { return rules.getMissionNr() == 4u; }},
        {"material", [&] { rules.setMaterialToGiveDamage(9); }, [&] { return rules.getMaterialToGiveDamage() == 9; }},
        {"connection type", [&] { rules.setConnectionType(1); }, [&] { return rules.getConnectionType() == CTLanT1; }},
    };
    EXPECT_EQ(rules.getMissionNr(), 0xFFFFFFFFu);
    EXPECT_EQ(rules.getTimeBeforeRestartMap(), 10.0f);
    EXPECT_EQ(server->getRules().getDamageRules().getSoldierFFRatio(), 0.3f);
    EXPECT_TRUE(rules.getAllowNoseCam());
    for (const auto& c : cases) {
        c.set();
        EXPECT_TRUE(c.holds()) << c.name;
    }
    // Both start above zero, so a sum of 0 shows that the call wrote to them.
    int a = 7;
    int b = 9;
    rules.getFrameStats(a, b);
    EXPECT_EQ(a + b, 0);
    EXPECT_EQ(rules.getIP(), "");
}

TEST_F(RulesTest, TeamPercentageScalesTheConfiguredMaximumOnce)
{
    // The results fit a configured maximum of 16: 16 * 0.5 = 8, and 16 * 0.33 = 5.28, cut to 5.
    // Scaling the previous result instead would give 4 on the second call.
    server->setTeamPercentage(0.5f);
    EXPECT_EQ(server->getMaxNrOfPlayers(), 8);
    server->setTeamPercentage(0.5f);
    EXPECT_EQ(server->getMaxNrOfPlayers(), 8);
    server->setTeamPercentage(0.33f);
    EXPECT_EQ(server->getMaxNrOfPlayers(), 5);
    // A later maximum is scaled by the percentage in force, capped at 64.
    server->setMaxNrOfPlayers(100);
    // 100 * 0.33 = 33, so the cap comes after the scaling; capping to 64 first would give 21.
    EXPECT_EQ(server->getMaxNrOfPlayers(), 33);
    server->setTeamPercentage(1.0f);
    EXPECT_EQ(server->getMaxNrOfPlayers(), 64);
    // What cannot scale is refused and the old value stays.
    for (float bad : {0.0f, -1.0f, std::nanf(""), INFINITY})
        server->setTeamPercentage(bad);
    EXPECT_EQ(server->getMaxNrOfPlayers(), 64);
    // One warning for each of the four refused values, and none from the valid calls before them.
    EXPECT_EQ(debug.texts(c_DTWarning).size(), 4u);
}

TEST_F(RulesTest, ClientRulesGoToEveryClientInTheGame)
{
    FakeConnection& playing = server->connect(1);
    FakeConnection& joining = server->connect(2);
    joining.inGame = false;
    // The event carries whole units of world time, so 12.75 arrives as 12.
    WorldPref::mWorldTime = 12.75;
    server->setAllowNoseCam(false);
    ASSERT_EQ(playing.sent, types({GEGameRules}));
    EXPECT_TRUE(joining.sent.empty());
    auto* rules = playing.queuedEvent<GameRulesEvent>();
    EXPECT_FALSE(rules->allowNoseCam);
    EXPECT_TRUE(rules->externalViews);
    EXPECT_EQ(rules->soldierFriendlyFire, 0.3f);
    EXPECT_EQ(rules->modeValue, 1.0f);
    EXPECT_EQ(rules->worldTime, 12u);
    EXPECT_TRUE(rules->crossHairCenterPoint);

    server->setTimeLimit(600);
    server->setExternalViews(false);
    server->setCrossHairCenterPoint(false);
    ASSERT_EQ(playing.sent.size(), 4u);
    // Index 3 is the fourth event, the newest. It holds the results of all three setters, since
    // each event carries the full set of rules.
    auto* last = playing.queuedEvent<GameRulesEvent>(3);
    EXPECT_EQ(last->timeLimit, 600u);
    EXPECT_FALSE(last->externalViews);
    EXPECT_FALSE(last->crossHairCenterPoint);
    EXPECT_EQ(server->getTimeLimit(), 600u);
    // The world time is static and outlives the fixture, so it is put back for the tests that
    // follow.
    WorldPref::mWorldTime = 0.0;
}

} // namespace
} // namespace vhtest::game
