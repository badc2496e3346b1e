// The AI's path maps and commands in the real program: the demo mod's AI
// scripts run without a warning and load the level's path maps, which answer
// at a spawn point; an altered map file is one warning and the server serves
// on; the remote console's end user may run none of the AI's commands; what
// the server writes for a level is read back at the next start.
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

// What a level's maps, areas and precache script are written as lands below
// the mod's folder, and the next start reads it there before the level
// archive's copies: broken maps and another area script in the archive.
TEST(AIMapsProgram, WhatTheServerWritesForALevelLandsBelowTheModAndTheNextStartReadsIt)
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
                             "AI.addSearchType Walker 0 0\nrun AI/StrategicAreas\n";
    std::string heights;
    for (int i = 0; i < 64 * 64; ++i)
        heights += std::string("\xe8\x03", 2); // 1000, little-endian
    const std::filesystem::path root = server.dir().path();
    const auto packLevel = [&](bool brokenMaps) {
        kelv::sarn::io::FlatArchiveWriter archive(kelv::sarn::io::FACLZO);
        archive.add("vh6620/levels/testlevel/init.con", init)
            .add("vh6620/levels/testlevel/staticobjects.con", "Object.create flat\n")
            .add("vh6620/levels/testlevel/heightmap.raw", heights)
            .add("vh6620/levels/testlevel/materialmap.raw", std::string(64 * 64, '\2'))
            .add("vh6620/levels/testlevel/ai/strategicareas.con", "echo archiveAreas\n");
        if (brokenMaps)
            archive.add("vh6620/levels/testlevel/pathfinding/flatlevel0map.raw", std::string(100, '\0'))
                .add("vh6620/levels/testlevel/pathfinding/walker.raw", std::string(100, '\0'));
        archive.write(root / "mods/vh6620/archives/vh6620/levels/testlevel.sar");
    };
    // Runs the lines once the level is loaded, then quits: what it printed, without a warning.
    const auto runOnce = [&](const std::string& lines) {
        server.dir().write("mods/vh6620/settings/banlist.con", lines + "quit\n");
        EXPECT_TRUE(server.start({}));
        EXPECT_EQ(server.wait(c_limit), 1) << server.standardError() << server.debugLog();
        const std::string out = server.standardOutput();
        EXPECT_EQ(out.find("Warning"), std::string::npos) << out;
        return out;
    };
    packLevel(false);
    std::string out = runOnce("AI.createAllMaps\nvar v_b\nAI.checkStrategicPositionForAll 1000/0/1000 -> v_b\n"
                              "echo built v_b\naiStrategicArea.create Hill 900/900 1100/1100 1\n"
                              "AIStrategicArea.saveAll\ngame.writePrecache\n");
    EXPECT_NE(out.find("Echo: archiveAreas\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Echo: built1\n"), std::string::npos) << out;
    const std::filesystem::path level = root / "mods/vh6620/vh6620/levels/testlevel";
    // Uniform levels: the header and two special cells; the strategic map 8 + 16 bytes per 64-unit cell.
    EXPECT_EQ(std::filesystem::file_size(level / "pathfinding/flatlevel0map.raw"), 4128u);
    EXPECT_EQ(std::filesystem::file_size(level / "pathfinding/walker.raw"), 8u + 16u * 32u * 32u);
    EXPECT_EQ((std::filesystem::status(level / "pathfinding/walker.raw").permissions() & std::filesystem::perms::all),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string level0 = server.dir().read("mods/vh6620/vh6620/levels/testlevel/pathfinding/flatlevel0map.raw");
    ASSERT_GE(level0.size(), 20u);
    std::int32_t header[5];
    std::memcpy(header, level0.data(), sizeof header);
    EXPECT_EQ(std::vector<std::int32_t>(header, header + 5), (std::vector<std::int32_t>{5, 5, 6, 0, 0}));
    EXPECT_NE(server.dir().read("mods/vh6620/vh6620/levels/testlevel/ai/strategicareas.con").find("create Hill"),
              std::string::npos);
    EXPECT_NE(server.dir().read("mods/vh6620/vh6620/levels/testlevel/precache.con").find("Rem PreCache Objects"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(root / "vh6620")) << "nothing below the installation folder itself";

    // The archive's maps are broken now: a read of them would be a Warning.
    packLevel(true);
    out = runOnce("AI.clearMaps\nAI.addSearchMap flat 0 1 30 1 0.4 1.5 1 0 2\nAI.addSearchType Walker 0 0\n"
                  "AI.loadMaps\nvar v_a\nAI.checkStrategicPositionForAll 1000/0/1000 -> v_a\necho loaded v_a\n"
                  "var v_h\nAIStrategicArea.setActive Hill -> v_h\necho hill v_h\n");
    EXPECT_NE(out.find("Echo: loaded1\nEcho: hill1\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("archiveAreas"), std::string::npos) << out;
}
