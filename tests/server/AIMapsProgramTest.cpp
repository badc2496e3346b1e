// The AI's path maps and commands in the real program: the demo mod's AI
// scripts run without a warning and load the level's path maps, which answer
// at a spawn point; an altered map file is one warning and the server serves
// on; the remote console's end user may run none of the AI's commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "server/ServerProcess.h"
#include "support/RconClient.h"

using vhtest::ServerProcess;

namespace {

constexpr double c_limit = 30.0;

std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Asked once the level is served, with the settings scripts' full access.
const char* const c_queries = "var v_a\nAI.checkStrategicPositionForAll 128/0/200 -> v_a\necho north v_a\n"
                              "var v_b\nAI.getNSearchMaps -> v_b\necho maps v_b\n"
                              "var v_c\nAI.getVehicleStrategicMapName 0 -> v_c\necho vehicle v_c\n"
                              "var v_d\nAI.getAllBots -> v_d\necho bots v_d\n"
                              "var v_e\naiSettings.getVehicle 1 -> v_e\necho type v_e\n";

} // namespace

TEST(AIMapsProgram, TheDemoAIScriptsRunWithoutAWarningAndItsMapsAnswerAtASpawnPoint)
{
    ServerProcess server;
    ASSERT_TRUE(server.installDemoMod());
    server.dir().write("mods/vh6620/settings/banlist.con", c_queries);
    const std::uint16_t rconPort = server.enableRemoteConsole();
    ASSERT_NE(rconPort, 0);
    ASSERT_TRUE(server.start({}));
    ASSERT_TRUE(server.waitForLog("serving demo on port", c_limit)) << server.debugLog();
    vhtest::RconClient user;
    ASSERT_TRUE(user.connectAndLogin(rconPort, "admin", "s3cret")) << server.debugLog();
    for (const char* line : {"AI.getAllBots", "AI.getNSearchMaps", "AI.checkStrategicPositionForAll 128/0/200",
                             "aiSettings.getNSides", "aiSettings.setMaxNBots 4", "aiStrategy.listStrategies",
                             "AI.kill"})
        EXPECT_EQ(user.run(line), "Unauthorised method!") << line;
    EXPECT_EQ(server.stop(c_limit), 1);
    EXPECT_EQ(server.standardError(), "");
    const std::string out = server.standardOutput();
    for (const char* text : {"Echo: north1\n", "Echo: maps1\n", "Echo: vehicleInfantry\n", "Echo: bots\n",
                             "Echo: typeCar\n"})
        EXPECT_NE(out.find(text), std::string::npos) << text << "\n" << out;
    EXPECT_EQ(out.find("Warning"), std::string::npos) << out;
    EXPECT_EQ(out.find("Error"), std::string::npos) << out;
}

TEST(AIMapsProgram, AnAlteredMapFileIsOneWarningAndTheServerServesOn)
{
    ServerProcess server;
    ASSERT_TRUE(server.installDemoMod([](const std::filesystem::path& levels) {
        std::filesystem::resize_file(levels / "demo/pathfinding/landlevel1map.raw", 100);
    }));
    server.dir().write("mods/vh6620/settings/banlist.con", c_queries);
    ASSERT_TRUE(server.start({}));
    ASSERT_TRUE(server.waitForLog("serving demo on port", c_limit)) << server.debugLog();
    EXPECT_EQ(server.stop(c_limit), 1);
    const std::string out = server.standardOutput();
    EXPECT_EQ(count(out, "Warning"), 1u) << out;
    EXPECT_NE(out.find("Pathfinding/landLevel1Map.raw refused"), std::string::npos) << out;
    EXPECT_NE(out.find("Echo: maps1\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("Error"), std::string::npos) << out;
}
