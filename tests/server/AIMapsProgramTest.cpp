// The AI's path maps and commands in the real program: the demo mod's AI
// scripts run without a warning and load the level's path maps, which answer
// at a spawn point; an altered map file is one warning and the server serves
// on; the remote console's end user may run none of the AI's commands.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "io/FlatArchiveWriter.h"
#include "server/Diagnostics.h"
#include "server/ServerProcess.h"
#include "support/RconClient.h"

using vhtest::ServerProcess;

namespace {

constexpr double c_limit = 30.0;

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
    int refusals = 0;
    EXPECT_EQ(vhtest::otherDiagnostics(out, "Pathfinding/landLevel1Map.raw refused", refusals),
              std::vector<std::string>{})
        << out;
    EXPECT_EQ(refusals, 1) << out;
    EXPECT_NE(out.find("Echo: maps1\n"), std::string::npos) << out;
}

TEST(AIMapsProgram, OnAFlatLevelCreateAllMapsWritesMapsThatLoadAgain)
{
    ServerProcess server;
    server.installDefault("");
    // A level ground 10 units high, 2048 units square, above its water.
    const char* const init = "game.isAiLevel 1\nGeometryTemplate.create PatchTerrain flat\n"
                             "GeometryTemplate.file heightmap\nGeometryTemplate.materialMap materialmap\n"
                             "GeometryTemplate.materialSize 64\nGeometryTemplate.worldSize 2048\n"
                             "GeometryTemplate.yScale 2.56\nGeometryTemplate.waterLevel 5\nGeometryTemplate.seaFloorLevel 0\n"
                             "ObjectTemplate.create SimpleObject flat\nObjectTemplate.geometry flat\n"
                             "aiSettings.setMaxNBots 0\naiSettings.setWorldMapSize 2048 2048\nAI.init 0\n"
                             "AI.addSearchMap flat 0 1 30 1 0.4 1.5 1 0 2\nAI.setMapSpawnPoints 0 1024/1024\n"
                             "AI.addSearchType Walker 0 0\n";
    std::string heights;
    for (int i = 0; i < 64 * 64; ++i)
        heights += std::string("\xe8\x03", 2); // 1000, little-endian
    kelv::sarn::io::FlatArchiveWriter(kelv::sarn::io::FACLZO)
        .add("vh6620/levels/testlevel/init.con", init)
        .add("vh6620/levels/testlevel/staticobjects.con", "Object.create flat\n")
        .add("vh6620/levels/testlevel/heightmap.raw", heights)
        .add("vh6620/levels/testlevel/materialmap.raw", std::string(64 * 64, '\2'))
        .write(std::filesystem::path(server.dir().path()) / "mods/vh6620/archives/vh6620/levels/testlevel.sar");
    server.dir().write("mods/vh6620/settings/banlist.con",
                       "AI.createAllMaps\nvar v_b\nAI.checkStrategicPositionForAll 1000/0/1000 -> v_b\necho built v_b\nAI.clearMaps\nAI.addSearchMap flat 0 1 30 1 0.4 1.5 1 0 2\n"
                       "AI.addSearchType Walker 0 0\nAI.loadMaps\n"
                       "var v_a\nAI.checkStrategicPositionForAll 1000/0/1000 -> v_a\necho loaded v_a\nquit\n");
    ASSERT_TRUE(server.start({}));
    EXPECT_EQ(server.wait(c_limit), 1) << server.standardError() << server.debugLog();
    const std::string out = server.standardOutput();
    EXPECT_NE(out.find("Echo: built1\nEcho: loaded1\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("Warning"), std::string::npos) << out;
    const std::filesystem::path folder = std::filesystem::path(server.dir().path()) / "vh6620/levels/testlevel/pathfinding";
    // Uniform levels: the header and two special cells; the strategic map 8 + 16 bytes per 64-unit cell.
    EXPECT_EQ(std::filesystem::file_size(folder / "flatlevel0map.raw"), 4128u);
    EXPECT_EQ(std::filesystem::file_size(folder / "walker.raw"), 8u + 16u * 32u * 32u);
    const std::string level0 = server.dir().read("vh6620/levels/testlevel/pathfinding/flatlevel0map.raw");
    ASSERT_GE(level0.size(), 20u);
    std::int32_t header[5];
    std::memcpy(header, level0.data(), sizeof header);
    EXPECT_EQ(std::vector<std::int32_t>(header, header + 5), (std::vector<std::int32_t>{5, 5, 6, 0, 0}));
}
