// Template rows and shared soldier settings through the real program: a
// flag takes the item rows, teams outside 0 to 2 are refused with a Warning,
// and the hit-test latency is stored as given (the hit test bounds its look-back).
#include <gtest/gtest.h>

#include <string>

#include "server/AutoexecRun.h"

namespace {

const char* const c_autoexec = "var v_a\n"
                               "ObjectTemplate.create Flag test_flag\n"
                               "ObjectTemplate.team 2\n"
                               "ObjectTemplate.team -> v_a\necho flag= v_a\n"
                               "ObjectTemplate.create ControlPoint test_point\n"
                               "ObjectTemplate.team 7\n"
                               "ObjectTemplate.team -> v_a\necho point= v_a\n"
                               "Admin.collisionLatency 0\n"
                               "Admin.collisionLatency -> v_a\necho off= v_a\n"
                               "Admin.collisionLatency 5\n"
                               "Admin.collisionLatency -> v_a\necho kept= v_a\n"
                               "Admin.collisionLatency -0.25\n"
                               "Admin.collisionLatency -> v_a\necho negative= v_a\n"
                               "Admin.collisionLatency 0.1\n";

} // namespace

TEST(TemplateRowsScript, FlagsAreItemsBadTeamsAreRefusedAndLatenciesAreStoredAsGiven)
{
    const std::string out = vhtest::runAutoexec(c_autoexec);
    for (const char* line :
         {"Echo: flag=2\n", "Echo: point=0\n", "Echo: off=0\n", "Echo: kept=5\n", "Echo: negative=-0.25\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << out;
    EXPECT_NE(out.find("Warning: gameobjects: ObjectTemplate.team 7 refused"), std::string::npos) << out;
    EXPECT_EQ(out.find("Admin.collisionLatency 5"), std::string::npos) << out;
}
