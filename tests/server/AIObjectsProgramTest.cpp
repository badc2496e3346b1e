// The demo's objects as the AI knows them, in the real program: the placed
// soldier and a buggy made by the autoexec carry AI objects of their AI
// templates, whose side reads back as set and stays within the sides; an
// object without an AI template has none; the AI template commands reach
// the template the demo describes; and a truncated AI mesh of the level is
// one warning while the server serves on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "server/AutoexecRun.h"
#include "server/Diagnostics.h"
#include "server/ServerProcess.h"

namespace {

constexpr double c_limit = 30.0;

const char* const c_autoexec = "var v_a\n"
                               "Object.active demo_trooper\n"
                               "Object.aiSide -> v_a\necho trooper= v_a\n"
                               "Object.aiSide 2\n"
                               "Object.aiSide -> v_a\necho trooperSet= v_a\n"
                               "Object.aiSide 3\n"
                               "Object.aiSide -> v_a\necho trooperOutside= v_a\n"
                               "Object.create buggy\n"
                               "Object.absolutePosition 150/13.2/150\n"
                               "Object.aiSide 1\n"
                               "Object.aiSide -> v_a\necho buggy= v_a\n"
                               "Object.create crate\n"
                               "Object.absolutePosition 150/12.5/160\n"
                               "var v_b\nObject.aiSide -> v_b\necho crate= v_b\n"
                               "AITemplate.active demo_soldier\n"
                               "AITemplate.degeneration -> v_a\necho degeneration= v_a\n"
                               "AITemplate.active buggy\n"
                               "AITemplate.types -> v_a\necho types= v_a\n";

// The text an echo printed, up to the end of its line.
std::string echoed(const std::string& out, const std::string& label)
{
    const std::string line = vhtest::echoedText(out, label);
    return line.substr(0, line.find('\n'));
}

} // namespace

TEST(AIObjectsProgram, TheDemosObjectsCarryTheirAIObjectsAndTakeASideWithinTheSides)
{
    const std::string out = vhtest::runAutoexec(c_autoexec, c_limit);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(echoed(out, "trooper"), "0") << "made for nobody";
    EXPECT_EQ(echoed(out, "trooperSet"), "2");
    EXPECT_EQ(echoed(out, "trooperOutside"), "2") << "no side 3";
    EXPECT_EQ(echoed(out, "buggy"), "1");
    EXPECT_EQ(echoed(out, "crate"), "") << "a crate has no AI object";
    EXPECT_EQ(echoed(out, "degeneration"), "0.2");
    // Ground, transportation and mobile.
    EXPECT_EQ(echoed(out, "types"), std::to_string(1 << 5 | 1 << 10 | 1 << 14));
    EXPECT_EQ(out.find("Warning"), std::string::npos) << out;
}

TEST(AIObjectsProgram, ATruncatedAIMeshOfTheLevelIsOneWarningAndTheServerServesOn)
{
    vhtest::ServerProcess server;
    ASSERT_TRUE(server.installDemoMod([](const std::filesystem::path& levels) {
        std::filesystem::create_directories(levels / "demo/aimeshes");
        // Two triangles announced, half of one given.
        std::ofstream(levels / "demo/aimeshes/buggy_a1.aim", std::ios::binary) << std::string("\x02\x00", 2)
                                                                               << std::string(18, '\0');
    }));
    server.dir().write("mods/vh6620/settings/serverautoexec.con",
                       "Object.create buggy\nObject.absolutePosition 150/13.2/150\n");
    ASSERT_TRUE(server.start({}));
    ASSERT_TRUE(server.waitForLog("serving demo on port " + std::to_string(server.gamePort()), c_limit))
        << server.debugLog();
    EXPECT_EQ(server.stop(c_limit), 1);
    const std::string out = server.standardOutput();
    int refusals = 0;
    EXPECT_EQ(vhtest::otherDiagnostics(out, "AIMeshes/buggy_a1.aim refused", refusals), std::vector<std::string>{})
        << out;
    EXPECT_EQ(refusals, 1) << out;
    EXPECT_EQ(server.standardError(), "");
}
