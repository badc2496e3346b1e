// Behaviour lines in the real program: a kind paired with a plan generator
// it does not take is refused with a warning, and the server serves on; the
// demo's own lines and the guided weapon's find their generators; soldiers that weigh taking cover
// through a played round leave nothing behind.
#include <gtest/gtest.h>

#include <string>

#include "server/AutoexecRun.h"
#include "server/DemoPlayer.h"
#include "server/ServerProcess.h"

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
    // The guided weapon's generator exists: the kind makes it without a word.
    for (const char* demoGenerator :
         {"'BBPIdleInfantery'", "'BBPGotoWaypointInfantery'", "'BBPFireInfantery'", "'BBPFireGuided'"})
        EXPECT_EQ(out.find(demoGenerator), std::string::npos) << demoGenerator << "\n" << out;
}

// The soldiers also weigh taking cover at every decision of a played round;
// the sanitized program reports no leak when it ends, though bots still
// hold their plans then.
TEST(BehaviourProgram, SoldiersWeighingCoverThroughARoundLeaveNothingBehind)
{
    const std::string autoexec =
        std::string(c_quickRound) +
        "aiSettings.setVehicleBehaviour Infantry TakeCover BBTakeCoverInfantry BBPTakeCoverInfantry 0 1 rising steady\n";
    vhtest::ServerProcess server;
    ASSERT_TRUE(vhtest::serveDemo(server, autoexec)) << server.debugLog();
    vhtest::DemoPlayer alice(1, server.gamePort());
    ASSERT_TRUE(alice.join("alice", 1)) << server.debugLog();
    for (int i = 0; i < 450; ++i)
        alice.step(i % 3 == 0);
    vhtest::expectQuiet(server);
}
