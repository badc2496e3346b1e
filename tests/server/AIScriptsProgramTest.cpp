// The demo mod's AI scripts of areas, landing zones, radio, scheduler and
// templates in the real program: they run without a warning and build what
// they say, and an end user's remote console may give none of their
// groups' commands but the code words.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "server/ServerProcess.h"
#include "support/RconClient.h"

using vhtest::ServerProcess;

namespace {

constexpr double c_limit = 30.0;

// "group.name" of every row of the tables of these groups.
std::vector<std::string> commandsOf(const std::vector<std::string>& groups)
{
    std::vector<std::string> lines;
    for (const std::string& group : groups) {
        std::ifstream in(std::string(VH_TESTS_DIR) + "/ai/golden/" + group + ".golden");
        for (std::string row; std::getline(in, row);)
            if (!row.empty() && row[0] != '#') {
                const auto first = row.find('|');
                lines.push_back(group + "." + row.substr(first + 1, row.find('|', first + 1) - first - 1));
            }
    }
    return lines;
}

} // namespace

TEST(AIScriptsProgram, TheDemoAIScriptsRunWithoutAWarningAndEndUsersReachOnlyTheCodeWords)
{
    ServerProcess server;
    ASSERT_TRUE(server.installDemoMod());
    const std::uint16_t rconPort = server.enableRemoteConsole();
    ASSERT_NE(rconPort, 0);
    ASSERT_TRUE(server.start({}));
    ASSERT_TRUE(server.waitForLog("serving demo on port", c_limit)) << server.debugLog();
    vhtest::RconClient user;
    ASSERT_TRUE(user.connectAndLogin(rconPort, "admin", "s3cret")) << server.debugLog();
    // A command whose item is not active is unknown before its access counts.
    const std::vector<std::string> lines =
        commandsOf({"AIBotManager", "AIStrategicArea", "AILandingZone", "AIRadio", "AITemplate", "AITemplatePlugIn",
                    "weaponTemplate", "kitTemplate", "Object"});
    ASSERT_EQ(lines.size(), 27u + 48 + 6 + 1 + 10 + 59 + 18 + 9 + 1);
    std::size_t refused = 0;
    for (const std::string& line : lines) {
        const std::string answer = user.run(line);
        refused += answer == "Unauthorised method!";
        EXPECT_TRUE(answer == "Unauthorised method!" || answer == "Unknown object or method!") << line << ": " << answer;
    }
    EXPECT_GT(refused, 27u + 48 + 6 + 1 + 10 + 18 + 9);
    EXPECT_NE(user.run("aiCheats.code ZEMPI"), "Unauthorised method!");
    EXPECT_EQ(server.stop(c_limit), 1);
    const std::string out = server.standardOutput();
    EXPECT_EQ(out.find("Warning"), std::string::npos) << out;
    EXPECT_EQ(server.standardError(), "");
}
