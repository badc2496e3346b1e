// The demo soldier in the real program: its template script, skeleton and
// states load with the demo level, which places one soldier above the
// plateau, without a diagnostic; the soldier commands reach the template and
// the soldier; a joined client sees the soldier standing on the plateau.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "server/DemoPlayer.h"
#include "server/GhostHeight.h"
#include "server/ServerProcess.h"
#include "server/SessionJoin.h"
#include "support/RconClient.h"
#include "support/SessionClient.h"
#include "support/TerrainFileWriter.h"

using vhtest::RconClient;
using vhtest::ServerProcess;

namespace {

constexpr double c_limit = 30.0;

// Run after the level's scripts, on the soldier the level placed.
const char* const c_autoexec = "var v_a\n"
                               "Object.active demo_trooper\n"
                               "Object.template -> v_a\necho template= v_a\n"
                               "Object.absolutePosition -> v_a\necho position= v_a\n"
                               "Object.setAnimationState 1 Ub_Crouch\n"
                               "ObjectTemplate.active demo_soldier\n"
                               "ObjectTemplate.healFactor -> v_a\necho heal= v_a\n"
                               "Soldier.cameraShakeFactor 4\n"
                               "Soldier.cameraShakeFactor -> v_a\necho shake= v_a\n";

} // namespace

TEST(SoldierLevel, TheDemoSoldierLoadsWithTheLevelAndAnswersItsCommands)
{
    ServerProcess server;
    std::uint16_t rconPort = 0;
    ASSERT_TRUE(vhtest::serveDemo(server, c_autoexec, &rconPort)) << server.debugLog();
    {
        // Typed lines have end-user access: the template rows are not theirs.
        RconClient admin;
        ASSERT_TRUE(admin.connectAndLogin(rconPort, "admin", "s3cret"));
        EXPECT_EQ(admin.run("ObjectTemplate.createSkeleton x.ske"), "Unauthorised method!");
        EXPECT_EQ(admin.run("Soldier.cameraShakeFactor 0.5"), "");
        EXPECT_EQ(admin.run("Soldier.cameraShakeFactor"), "0.5");
    }
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(c_limit), 1);
    const std::string out = server.standardOutput();
    for (const char* line :
         {"Echo: template=demo_soldier\n", "Echo: position=112/15/104\n", "Echo: heal=0.1\n", "Echo: shake=1\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << out;
    const std::string all = out + server.debugLog();
    for (const char* diagnostic : {"Warning", "Error"})
        EXPECT_EQ(all.find(diagnostic), std::string::npos) << all;
    EXPECT_EQ(server.standardError(), "");
}

// The soldier's update has a 14-bit mask, the position at bit 0x1, and a
// header bit after the mask.
TEST(SoldierLevel, AJoinedClientSeesTheDemoSoldierStandOnThePlateau)
{
    using namespace kelv::vh;
    GameEvent::initEvents();
    ServerProcess server;
    ASSERT_TRUE(server.installDemoMod());
    server.dir().write("mods/vh6620/settings/serverautoexec.con",
                       std::string(vhtest::c_roundTickets) + "game.delayBeforeStartingGame 0\n");
    ASSERT_TRUE(server.start({}));
    ASSERT_TRUE(server.waitForLog("serving demo on port", c_limit)) << server.debugLog();

    vhtest::SessionClient client(1);
    client.transport().setServerPort(server.gamePort());
    std::uint16_t soldier = 0;
    for (const vhtest::EventPtr& e : vhtest::welcomed(client, "watcher"))
        if (e->getType() == GECreateObject) {
            const auto* made = static_cast<CreateObjectEvent*>(e.get());
            if (made->hasTransform && std::fabs(made->position.x - 112.0f) < 0.5f &&
                std::fabs(made->position.z - 104.0f) < 0.5f)
                soldier = made->objectId;
        }
    ASSERT_NE(soldier, 0) << server.debugLog();
    ASSERT_TRUE(vhtest::ready(client));

    // Placed 3 m up, it has landed before the client joins and settles with
    // its origin 1.0 over the ground. A resting soldier sends no more, so a
    // second after the first position is enough.
    constexpr float c_standing = vhtest::c_demoPlateauHeight + 1.0f;
    std::vector<float> heights;
    for (int i = 0; i < 300 && (heights.empty() || i < 30); ++i) {
        client.pump(1);
        heights.clear();
        for (const vhtest::GhostRecord* r : client.updatesOf(soldier))
            if (std::optional<float> y = vhtest::ghostHeight(*r, 14, 0x1u, 0.001f, 1))
                heights.push_back(*y);
    }
    ASSERT_FALSE(heights.empty()) << server.debugLog();
    for (float y : heights) {
        EXPECT_GT(y, c_standing - 0.3f) << "it sank into the ground";
        EXPECT_LT(y, c_standing + 0.5f) << "it stands in the air";
    }
    EXPECT_NEAR(heights.back(), c_standing, 0.1f) << heights.size() << " positions";
    EXPECT_EQ(client.unreadableGhostBlocks(), 0);

    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(c_limit), 1);
    const std::string all = server.standardOutput() + server.debugLog();
    for (const char* diagnostic : {"Warning", "Error"})
        EXPECT_EQ(all.find(diagnostic), std::string::npos) << all;
    EXPECT_EQ(server.standardError(), "");
}
