// Behaviour lines in the real program: a kind paired with a plan generator
// it does not take is refused with a warning, and the server serves on; the
// demo's own lines find their generators.
#include <gtest/gtest.h>

#include <string>

#include "server/AutoexecRun.h"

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
