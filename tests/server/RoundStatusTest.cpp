// A client of the real program sees the round go from pre-game to playing.
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "game/GameServer.h"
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
// The players' free camera, and a pre-game long enough for a client to join
// well before the round plays, even on a loaded machine.
const char* const c_autoexec = "ObjectTemplate.create FreeCamera MultiPlayerFreeCamera\n"
                               "game.delayBeforeStartingGame 8\n";

TEST(RoundStatusTest, AJoinedClientSeesPreGameThenPlaying)
{
    GameEvent::initEvents();
    ServerProcess server;
    server.installDefault("");
    server.dir().write("mods/vh6620/settings/serverautoexec.con", c_autoexec);
    ASSERT_TRUE(server.start({}));
    ASSERT_TRUE(server.waitForLog("serving testlevel on port", c_limit)) << server.debugLog();

    SessionClient client;
    client.transport().setServerPort(server.gamePort());
    const std::uint32_t word = client.greet(VHGameVersionNumber);
    ASSERT_NE(word, 0u);
    ConnectionTypeEvent type(CTLanT1);
    CreatePlayerEvent request;
    request.setName("watcher");
    request.team = 1;
    CreatePlayerAckEvent ack(client.transport().connectionId());
    client.send({&type, &request, &ack});
    ChallengeResponseEvent answer(CRC_VH6620 ^ word, 0, 0, -1, "");
    AckEvent content(word);
    client.send({&answer, &content});
    ASSERT_TRUE(client.waitFor(GEDatabaseComplete));
    DatabaseCompleteAckEvent ready;
    client.send({&ready});

    std::vector<std::uint32_t> statuses;
    for (int waits = 0; waits < 120 && (statuses.empty() || statuses.back() != 1); ++waits)
        if (EventPtr status = client.waitFor(GEGameStatus, 10))
            statuses.push_back(static_cast<GameStatusEvent&>(*status).status);
    ASSERT_GE(statuses.size(), 2u) << server.debugLog();
    EXPECT_EQ(statuses.front(), 3u);
    EXPECT_EQ(statuses.back(), 1u);
    EXPECT_EQ(client.disconnectReason(), 0u);

    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(c_limit), 1);
    EXPECT_EQ(server.standardError(), "");
}

} // namespace
