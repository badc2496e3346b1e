// Behaviour lines in the real program: a kind paired with a plan generator
// it does not take is refused with a warning, and the server serves on; the
// demo's own lines find their generators. A bot put into the demo buggy's
// driver's place runs a behaviour of the buggy's type, and soldiers that
// weigh taking cover through a played round leave nothing behind.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "server/AutoexecRun.h"
#include "server/DemoPlayer.h"
#include "server/ServerProcess.h"
#include "support/RconClient.h"

namespace {

constexpr const char* c_quickRound = "game.delayBeforeStartingGame 0\ngame.spawnDelay 0\ngame.spawnWaves 0\n";

} // namespace

TEST(BehaviourProgram, AGeneratorTheKindDoesNotTakeIsRefusedWithAWarningAndTheServerServes)
{
    const std::string out = vhtest::runAutoexec(
        "aiSettings.setVehicleBehaviour Infantry Fire BBFire BBPIdle2d 0 1 flat steady\n"
        "aiSettings.setVehicleBehaviour Infantry Fire BBFireGuided BBPFireGuided 0 1 flat steady\n");
    EXPECT_NE(out.find("Warning"), std::string::npos) << out;
    EXPECT_NE(out.find("'BBFire' does not take the plan generator 'BBPIdle2d'"), std::string::npos) << out;
    EXPECT_NE(out.find("Plan generator 'BBPFireGuided' does not exist"), std::string::npos) << out;
    for (const char* demoGenerator : {"'BBPIdleInfantery'", "'BBPGotoWaypointInfantery'", "'BBPFireInfantery'"})
        EXPECT_EQ(out.find(demoGenerator), std::string::npos) << demoGenerator << "\n" << out;
}

// The buggy's type (Car) gets an idle and an unarmed fire behaviour; the
// bot, made by the console and put straight into the buggy, answers one of
// them as its active behaviour.
TEST(BehaviourProgram, ABotInTheBuggysDriversPlaceRunsABehaviourOfTheBuggysType)
{
    const std::string autoexec = std::string(c_quickRound) +
                                 "game.autoSpawnBots 0\n"
                                 "aiSettings.setVehicleBehaviour Car Idle BBIdle BBPIdle2d 0 1 flat steady\n"
                                 "aiSettings.setVehicleBehaviour Car Fire BBFireUnarmed none 0 1 rising steady\n"
                                 "Object.create buggy\nObject.absolutePosition 150/13.2/150\nObject.name driven\n";
    vhtest::ServerProcess server;
    std::uint16_t rconPort = 0;
    ASSERT_TRUE(vhtest::serveDemo(server, autoexec, &rconPort)) << server.debugLog();
    vhtest::DemoPlayer alice(1, server.gamePort());
    ASSERT_TRUE(alice.join("alice", 1)) << server.debugLog();
    vhtest::RconClient admin;
    admin.setPump([&] { alice.step(); });
    ASSERT_TRUE(admin.connectAndLogin(rconPort, "admin", "s3cret"));
    EXPECT_EQ(admin.run("game.createAIPlayer Driver 1 KTScout 150/13/140"), "");
    EXPECT_EQ(admin.run("AI.addBot Driver 1 default steady driven"), "0") << server.debugLog();
    EXPECT_EQ(admin.run("AI.getBotVehicle 0"), "buggy");
    // The idle behaviour (0) and the fire behaviour (2) are the buggy type's
    // list; the soldier's move (1) is not in it.
    const std::set<std::string> carBehaviours{"0", "2"};
    std::string active;
    for (int i = 0; i < 100 && carBehaviours.count(active) == 0; ++i) {
        alice.step();
        active = admin.run("AI.getActiveBehaviour 0");
    }
    EXPECT_EQ(carBehaviours.count(active), 1u) << active << "\n" << server.debugLog();
    vhtest::expectQuiet(server);
}

// The soldiers also weigh taking cover at every decision of a played round;
// the sanitized program reports no leak when it ends.
TEST(BehaviourProgram, SoldiersWeighingCoverThroughARoundLeaveNothingBehind)
{
    const std::string autoexec =
        std::string(c_quickRound) +
        "aiSettings.setVehicleBehaviour Infantry TakeCover BBTakeCoverInfantry BBPTakeCoverInfantry 0 1 rising steady\n";
    vhtest::ServerProcess server;
    ASSERT_TRUE(vhtest::serveDemo(server, autoexec)) << server.debugLog();
    vhtest::DemoPlayer alice(1, server.gamePort());
    ASSERT_TRUE(alice.join("alice", 1)) << server.debugLog();
    for (int i = 0; i < 900; ++i)
        alice.step(i % 3 == 0);
    vhtest::expectQuiet(server);
}
