// Lines of a level's start script that once locked every client out: the
// level still hosts, and a session client joins it up to ready.
#include <gtest/gtest.h>

#include <string>

#include "server/ServerProcess.h"
#include "server/SessionJoin.h"
#include "support/SessionClient.h"

using vhtest::ServerProcess;
using vhtest::SessionClient;

namespace {
constexpr double c_limit = 30.0;
// The players' free camera, made by the level before the lines of each case.
const std::string c_camera = "ObjectTemplate.create FreeCamera MultiPlayerFreeCamera\n";
} // namespace

TEST(LevelLinesJoin, AClientJoinsUpToReadyAfterEachLevel)
{
    kelv::vh::GameEvent::initEvents();
    const struct {
        const char* what;
        const char* lines;
    } cases[] = {
        // Without its script, the reload keeps every template, the camera's too.
        {"templates reloaded", "ObjectTemplate.create SimpleObject t\nObject.create t\nObjectTemplate.loadAll\n"},
        // Players without a connection, one with a blank in its name, on the clients' ids.
        {"players made by the level", "Player.create Player \"p q\"\nPlayer.create Player p3\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ServerProcess server;
        server.installDefault("", c_camera + c.lines);
        ASSERT_TRUE(server.startServing(c_limit)) << server.debugLog();
        SessionClient client(1);
        client.transport().setServerPort(server.gamePort());
        EXPECT_FALSE(vhtest::welcomed(client, "joiner").empty()) << server.standardOutput();
        EXPECT_TRUE(vhtest::ready(client)) << server.standardOutput();
        EXPECT_EQ(server.stop(c_limit), 1);
        EXPECT_EQ(server.standardError(), "");
    }
}
