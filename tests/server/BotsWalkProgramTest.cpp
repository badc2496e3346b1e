// The demo's bots walk in the real program: a joined client sees the
// soldiers of the bots their commanders send out move away from where they
// spawned.
#include <gtest/gtest.h>

#include "server/BotWalk.h"
#include "server/DemoPlayer.h"
#include "server/ServerProcess.h"

TEST(BotsWalkProgram, AJoinedClientSeesBotSoldiersWalkAwayFromWhereTheySpawned)
{
    vhtest::ServerProcess server;
    ASSERT_TRUE(vhtest::serveDemo(server, "game.delayBeforeStartingGame 0\ngame.spawnDelay 0\ngame.spawnWaves 0\n"))
        << server.debugLog();
    vhtest::DemoPlayer alice(1, server.gamePort());
    ASSERT_TRUE(alice.join("alice", 1)) << server.debugLog();
    // Bounded: the commanders order their bots within the first seconds, and a
    // soldier walks 6 m a second.
    EXPECT_GE(vhtest::farthestBotWalk(alice, 1800, 20.0f), 20.0f) << server.debugLog();
}
