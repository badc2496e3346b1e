// Templates deleted by the operator's scripts while their objects are
// replicated: the objects leave replication with the world, and a client
// joins the demo level afterwards (under ASan: nothing is touched after it
// is freed).
#include <gtest/gtest.h>

#include <string>

#include "server/ServerProcess.h"
#include "server/SessionJoin.h"
#include "support/SessionClient.h"

using vhtest::ServerProcess;
using vhtest::SessionClient;

namespace {
constexpr double c_limit = 30.0;
} // namespace

TEST(TemplateDeletionJoin, AClientJoinsAfterNetworkedTemplatesAreDeleted)
{
    kelv::vh::GameEvent::initEvents();
    // The level's soldier, and the buggy with its parts.
    for (const char* deletion : {"ObjectTemplate.delete demo_soldier\n",
                                 "ObjectTemplate.delete buggy\nObjectTemplate.delete buggy_engine\n"
                                 "ObjectTemplate.delete buggy_driver_seat\n"}) {
        SCOPED_TRACE(deletion);
        ServerProcess server;
        ASSERT_TRUE(server.installDemoMod());
        server.dir().write("mods/vh6620/settings/serverautoexec.con", deletion);
        ASSERT_TRUE(server.start({}));
        ASSERT_TRUE(server.waitForLog("serving demo on port", c_limit)) << server.debugLog();
        SessionClient client(1);
        client.transport().setServerPort(server.gamePort());
        EXPECT_FALSE(vhtest::welcomed(client, "joiner").empty()) << server.standardOutput();
        EXPECT_TRUE(vhtest::ready(client)) << server.standardOutput();
        // A few frames of replication with the client in the game.
        for (int i = 0; i < 10; ++i)
            client.pump(1);
        EXPECT_EQ(server.stop(c_limit), 1);
        EXPECT_EQ(server.standardError(), "");
    }
}
