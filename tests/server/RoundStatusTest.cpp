// A client of the real program sees the round go from pre-game to playing.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "game/GameServer.h"
#include "game/GameVersion.h"
#include "multiplayer/ConnectionEvents.h"
#include "multiplayer/PlayerEvents.h"
#include "server/ServerProcess.h"
#include "support/SessionClient.h"

using namespace kelv::vh;
using vhtest::EventPtr;
using vhtest::ServerProcess;
using vhtest::SessionClient;

namespace {

constexpr double c_limit = 30.0;
// The players' free camera.
const std::string c_camera = "ObjectTemplate.create FreeCamera MultiPlayerFreeCamera\n";

// Starts the program with that autoexec.
bool serve(ServerProcess& server, const std::string& autoexec)
{
    GameEvent::initEvents();
    server.installDefault("");
    server.dir().write("mods/vh6620/settings/serverautoexec.con", vhtest::c_roundTickets + autoexec);
    return server.start({}) && server.waitForLog("serving testlevel on port", c_limit);
}

// Joins one client up to ready.
bool join(const ServerProcess& server, SessionClient& client)
{
    client.transport().setServerPort(server.gamePort());
    const std::uint32_t word = client.greet(VHGameVersionNumber);
    if (word == 0)
        return false;
    ConnectionTypeEvent type(CTLanT1);
    CreatePlayerEvent request;
    request.setName("watcher");
    request.team = 1;
    CreatePlayerAckEvent ack(client.transport().connectionId());
    client.send({&type, &request, &ack});
    ChallengeResponseEvent answer(CRC_VH6620 ^ word, 0, 0, -1, "");
    AckEvent content(word);
    client.send({&answer, &content});
    if (!client.waitFor(GEDatabaseComplete))
        return false;
    DatabaseCompleteAckEvent ready;
    client.send({&ready});
    return true;
}

bool serveAndJoin(ServerProcess& server, SessionClient& client, const std::string& autoexec)
{
    return serve(server, autoexec) && join(server, client);
}

// The statuses the client is told, up to playing or as many as there are
// within the waits; one at most when the first is enough.
std::vector<std::uint32_t> statuses(SessionClient& client, bool firstOnly)
{
    std::vector<std::uint32_t> seen;
    for (int waits = 0; waits < 120 && (seen.empty() || (!firstOnly && seen.back() != 1)); ++waits)
        if (EventPtr status = client.waitFor(GEGameStatus, 10))
            seen.push_back(static_cast<GameStatusEvent&>(*status).status);
    return seen;
}

void expectCleanStop(ServerProcess& server)
{
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(c_limit), 1);
    EXPECT_EQ(server.standardError(), "");
}

TEST(RoundStatusTest, AJoinedClientSeesPreGameThenPlaying)
{
    ServerProcess server;
    SessionClient client;
    // A pre-game long enough for a client to join well before the round
    // plays, even on a loaded machine.
    ASSERT_TRUE(serveAndJoin(server, client, c_camera + "game.delayBeforeStartingGame 8\n")) << server.debugLog() << server.standardError();
    const std::vector<std::uint32_t> seen = statuses(client, false);
    ASSERT_GE(seen.size(), 2u) << server.debugLog() << server.standardError();
    EXPECT_EQ(seen.front(), 3u);
    EXPECT_EQ(seen.back(), 1u);
    EXPECT_EQ(client.disconnectReason(), 0u);
    expectCleanStop(server);
}

// The settings' start delay (20 seconds unless set) holds the first round in
// pre-game without any script.
TEST(RoundStatusTest, TheSettingsStartDelayHoldsTheFirstRound)
{
    ServerProcess server;
    SessionClient client;
    ASSERT_TRUE(serveAndJoin(server, client, c_camera)) << server.debugLog() << server.standardError();
    const std::vector<std::uint32_t> seen = statuses(client, true);
    ASSERT_EQ(seen.size(), 1u) << server.debugLog() << server.standardError();
    EXPECT_EQ(seen.front(), 3u);
    expectCleanStop(server);
}

// A script may make a player of the engine's own class; the game leaves it
// out and plays on.
TEST(RoundStatusTest, APlayerOfAnotherClassIsLeftOutOfTheGame)
{
    ServerProcess server;
    ASSERT_TRUE(serve(server, c_camera + "Player.create Player scripted\ngame.delayBeforeStartingGame 0\n"))
        << server.debugLog() << server.standardError();
    // The scripted player holds id 0, which the first connection would need.
    SessionClient first;
    first.transport().setServerPort(server.gamePort());
    ASSERT_NE(first.greet(VHGameVersionNumber), 0u);
    ASSERT_EQ(first.transport().connectionId(), 0);
    SessionClient client;
    ASSERT_TRUE(join(server, client)) << server.debugLog() << server.standardError();
    const std::vector<std::uint32_t> seen = statuses(client, false);
    ASSERT_FALSE(seen.empty()) << server.debugLog() << server.standardError();
    EXPECT_EQ(seen.back(), 1u);
    EXPECT_EQ(client.disconnectReason(), 0u);
    expectCleanStop(server);
}

} // namespace
