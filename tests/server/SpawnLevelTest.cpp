// Spawning in the real program: a client that joins the demo level on team
// 1 and asks for its team's spawn group comes into the level as the team's
// soldier at one of the group's spawn points, and is told so.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <string>

#include "multiplayer/PlayerEvents.h"
#include "multiplayer/SessionStateEvents.h"
#include "server/ServerProcess.h"
#include "server/SessionJoin.h"
#include "support/DemoSpawns.h"
#include "support/SessionClient.h"

namespace {

constexpr double c_limit = 30.0;

} // namespace

TEST(SpawnLevel, AClientAskingForItsTeamsGroupSpawnsAtOneOfItsPoints)
{
    using namespace kelv::vh;
    GameEvent::initEvents();
    vhtest::ServerProcess server;
    ASSERT_TRUE(server.installDemoMod());
    server.dir().write("mods/vh6620/settings/serverautoexec.con", 
                       "game.delayBeforeStartingGame 0\ngame.spawnDelay 0\ngame.spawnWaves 0\n");
    ASSERT_TRUE(server.start({}));
    ASSERT_TRUE(server.waitForLog("serving demo on port", c_limit)) << server.debugLog();

    vhtest::SessionClient client(1);
    client.transport().setServerPort(server.gamePort());
    ASSERT_FALSE(vhtest::welcomed(client, "alice").empty()) << server.debugLog();
    ASSERT_TRUE(vhtest::ready(client));
    SpawnRequestEvent request(1, 0);
    client.send({&request});
    bool spawned = false;
    bool atPoint = false;
    for (int i = 0; i < 200 && !(spawned && atPoint); ++i) {
        client.pump(1);
        for (const vhtest::EventPtr& e : client.takeEvents()) {
            if (e->getType() == GEScoreMsg && static_cast<ScoreMsgEvent*>(e.get())->kind == ScoreMsgEvent::c_spawned)
                spawned = true;
            if (e->getType() == GECreateObject) {
                const auto* made = static_cast<CreateObjectEvent*>(e.get());
                // Group 1 holds the north points.
                for (const vhtest::DemoPoint& point : vhtest::demoPoints("north"))
                    if (made->hasTransform && std::fabs(made->position.x - point.x) < 1.0f &&
                        std::fabs(made->position.z - point.z) < 1.0f)
                        atPoint = true;
            }
        }
    }
    EXPECT_TRUE(spawned) << server.debugLog();
    EXPECT_TRUE(atPoint) << server.debugLog();
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(c_limit), 1);
    const std::string all = server.standardOutput() + server.debugLog();
    for (const char* diagnostic : {"Warning", "Error"})
        EXPECT_EQ(all.find(diagnostic), std::string::npos) << all;
}
