// The AI's registries and console object in the real program: the strategic
// set-up of a level script saved, run again after a reset and saved byte for
// byte the same; a placed bot handed to the level's "ai/spawnBot" script
// with its eight texts; a code word from an end user's remote console; a
// duplicate AI template that leaves the server running.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "io/FlatArchiveWriter.h"
#include "server/ServerProcess.h"
#include "support/RconClient.h"

using vhtest::ServerProcess;

namespace {

// The limit is passed to each wait by itself, so a test that starts and then stops a server may
// take up to twice this.
constexpr double c_limit = 30.0;

// The vehicle types the saved set-up names; a level's AI script sets them
// before it runs the saved file.
const char* const c_vehicleTypes = "aiSettings.setNVehiclesTypes 2\naiSettings.setVehicle 0 Soldier\n"
                                   "aiSettings.setVehicle 1 Jeep\n";

// The test level's archive with the given files besides its init script.
void writeLevel(ServerProcess& server, const std::string& init, const std::string& spawnBot = {})
{
    kelv::sarn::io::FlatArchiveWriter archive(kelv::sarn::io::FACLZO);
    archive.add("vh6620/levels/testlevel/init.con", init);
    // An empty text means the level has no spawnBot script at all, not an empty one, so tests that
    // place no bot can leave the argument out.
    if (!spawnBot.empty())
        archive.add("vh6620/levels/testlevel/ai/spawnBot.con", spawnBot);
    archive.write(server.dir() / "mods/vh6620/archives/vh6620/levels/testlevel.sar");
}

} // namespace

// The level's init script does the whole round trip: it builds the set-up, saves it, moves that
// file aside, resets the AI, runs the moved file and saves again. The test only compares the two
// files left on disk.
TEST(AISetUpProgram, TheSavedStrategicSetUpRunAgainAfterAResetSavesTheSameFile)
{
    ServerProcess server;
    server.installDefault("");
    // Where the server writes for the level: below the mod's folder.
    const std::string level = "mods/vh6620/vh6620/levels/testlevel/";
    // The order of these lines matters. Vehicle groups and the landing zone are made before the
    // areas that name them, and the first save is moved away because the second saveAll writes to
    // the same path. Some values are given out of order on purpose, to show what the save does
    // with them: the zone's corners as 30/40 10/20, and the flag Bridge before Base.
    writeLevel(server, std::string(c_vehicleTypes) +
                           "aiSettings.createVehicleGroup Ground\n"
                           "aiSettings.createVehicleGroup Air\n"
                           "aiSettings.addVehicleToVehicleGroup 1 Ground\n"
                           "AIStrategicArea.createNewCategory Coast\n"
                           "AIStrategicArea.createNewCategory Hills\n"
                           "AILandingZone.createLandingZone beach 30/40 10/20 LZZMax\n"
                           "AIStrategicArea.create north 0/0 100/100 10 Hills\n"
                           "AIStrategicArea.addAllowedVehicleGroup Ground\n"
                           "AIStrategicArea.addExpelledUnit Jeep\n"
                           "AIStrategicArea.addLandingZoneUnit Soldier\n"
                           "AIStrategicArea.attachLandingZone beach\n"
                           "AIStrategicArea.addObjectTypeFlag Bridge\n"
                           "AIStrategicArea.addObjectTypeFlag Base\n"
                           "AIStrategicArea.setSide 1\n"
                           "AIStrategicArea.setTakeable 2 0\n"
                           "AIStrategicArea.create South -50/-50 50.5/50 2.5\n"
                           "AIStrategicArea.addNeighbour north\n"
                           "AIStrategicArea.vehicleSearchRadius 300\n"
                           "AIStrategicArea.saveAll\n"
                           "FileManager.moveFile " + level + "ai/strategicareas.con first.con\n"
                           "AI.reset\n" + c_vehicleTypes +
                           "run /first\n"
                           "AIStrategicArea.saveAll\n");
    ASSERT_TRUE(server.startServing(c_limit)) << server.debugLog();
    EXPECT_EQ(server.stop(c_limit), 1);
    EXPECT_EQ(server.standardError(), "");
    const std::string first = server.dir().read("first.con");
    const std::string second = server.dir().read(level + "ai/strategicareas.con");
    // This has to be an ASSERT: if nothing had been saved, two empty texts would compare equal
    // further down and the test would pass.
    ASSERT_NE(first.find("aiStrategicArea.create South -50/-50 50.5/50 2.5\n"), std::string::npos) << first;
    // Each text is looked for by itself, so the order of the lines among each other is not checked
    // here. The two flags share one text, which pins Base before Bridge. The zone comes back with
    // the smaller coordinates first: 30/40 10/20 is saved as 10/20 30/40.
    for (const char* line : {"aiStrategicArea.create north 0/0 100/100 10 Hills\n",
                             "AILandingZone.createLandingZone beach 10/20 30/40 LZZMax\n",
                             "AIStrategicArea.addNeighbour north\n", "aiStrategicArea.vehicleSearchRadius 300\n",
                             "aiStrategicArea.addObjectTypeFlag Base\naiStrategicArea.addObjectTypeFlag Bridge\n",
                             "aiStrategicArea.setTakeable 2 0\n", "aiSettings.addVehicleToVehicleGroup 1 Ground\n"})
        EXPECT_NE(first.find(line), std::string::npos) << line << first;
    EXPECT_EQ(second, first);
    EXPECT_EQ(server.standardOutput().find("Warning"), std::string::npos) << server.standardOutput();
}

TEST(AISetUpProgram, APlacedBotIsHandedToTheLevelsSpawnBotScriptWithItsEightTexts)
{
    ServerProcess server;
    server.installDefault("");
    // The same bot is asked for twice, and each result is caught in its own variable. The script
    // puts brackets round the eighth text so that an empty one still shows in the output.
    writeLevel(server,
               "AI.addPlacement sniper 100.5/20/-3.25 0/90/0 kitA 2 groupB\n"
               "var v_made\nAI.spawnBot 2 -> v_made\necho made v_made\n"
               "var v_again\nAI.spawnBot 2 -> v_again\necho again v_again\n",
               "echo spawn1 v_arg1\necho spawn2 v_arg2\necho spawn3 v_arg3\necho spawn4 v_arg4\n"
               "echo spawn5 v_arg5\necho spawn6 v_arg6\necho spawn7 v_arg7\necho spawn8 [ v_arg8 ]\n"
               "echo given v_noArg\n");
    ASSERT_TRUE(server.startServing(c_limit)) << server.debugLog();
    EXPECT_EQ(server.stop(c_limit), 1);
    const std::string out = server.standardOutput();
    // One unbroken text checks the order too. echo joins its words without blanks, so "echo spawn5
    // v_arg5" with the text 2 prints "spawn52". The sixth text is 0, which the placement line does
    // not give, and the eighth is empty, while v_noArg counts 7.
    EXPECT_NE(out.find("Echo: spawn1sniper\nEcho: spawn2100.5/20/-3.25\nEcho: spawn30/90/0\nEcho: spawn4kitA\n"
                       "Echo: spawn52\nEcho: spawn60\nEcho: spawn7groupB\nEcho: spawn8[]\nEcho: given7\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Echo: made0\n"), std::string::npos) << "no bot came of it" << out;
    EXPECT_NE(out.find("Echo: again0\n"), std::string::npos) << out;
    // Looks for a second "spawn1" after the first. If there were no first one, npos + 1 wraps to 0
    // and the search still finds nothing; the check of the eight texts above catches that case.
    EXPECT_EQ(out.find("spawn1", out.find("spawn1") + 1), std::string::npos) << "one placement, one run";
}

TEST(AISetUpProgram, ACodeWordFromAnEndUsersRemoteConsoleFindsNoLocalPlayer)
{
    ServerProcess server;
    server.installDefault("");
    writeLevel(server, "game.isAiLevel 1\n");
    const std::uint16_t rconPort = server.enableRemoteConsole();
    ASSERT_NE(rconPort, 0);
    ASSERT_TRUE(server.startServing(c_limit)) << server.debugLog();
    vhtest::RconClient user;
    ASSERT_TRUE(user.connectAndLogin(rconPort, "admin", "s3cret")) << server.debugLog();
    // This answer differs from the refusal of AITemplate.create below: the code command may be run
    // with end-user access and fails only afterwards, for want of a local player.
    EXPECT_EQ(user.run("aiCheats.code ZEMPI"), "Error, could not find local player.");
    EXPECT_EQ(user.run("aiCheats.code Rudolf.Venkerap"), "Error, could not find local player.");
    EXPECT_EQ(user.run("AITemplate.create x"), "Unauthorised method!");
    // The session must still answer after the three failed commands.
    EXPECT_EQ(user.run("echo still"), "still");
    EXPECT_EQ(server.stop(c_limit), 1);
    EXPECT_EQ(server.standardError(), "");
}

TEST(AISetUpProgram, ADuplicateAITemplateIsAWarningAndTheServerGoesOn)
{
    ServerProcess server;
    server.installDefault("");
    // The script ends with quit, so the program stops by itself and the test waits for its end
    // instead of stopping it. Each result goes into a variable and is echoed, which makes the text
    // a command returns visible in the output.
    server.dir().write("mods/vh6620/settings/serverautoexec.con",
                       "var v_a\nAITemplate.create tank -> v_a\necho v_a\n"
                       "var v_b\nAITemplate.create tank -> v_b\necho v_b\n"
                       "var v_p\nAITemplate.addPlugIn none -> v_p\necho v_p\n"
                       "AI.init 0\nAI.compileAIMeshes\n"
                       "echo still\nquit\n");
    ASSERT_TRUE(server.start({}));
    EXPECT_EQ(server.wait(c_limit), 1) << server.standardError() << server.debugLog();
    EXPECT_EQ(server.standardError(), "");
    const std::string out = server.standardOutput();
    for (const char* text : {"Echo: AITemplate 'tank' successfully created", "Echo: Error: Template 'tank' already exists",
                             "Echo: Error: No active template", "Echo: still"})
        EXPECT_NE(out.find(text), std::string::npos) << text << "\n" << out;
    // The duplicate shows up twice: as the text returned to the script, found above behind "Echo:
    // ", and as this warning from the program.
    EXPECT_NE(out.find("Warning: ai: Template 'tank' already exists"), std::string::npos) << out;
    EXPECT_NE(out.find("Warning: ai: Unsupported function"), std::string::npos) << out;
    // The echoed "Error: Template" does not match this text, so only an error logged under "ai"
    // would fail here.
    EXPECT_EQ(out.find("Error: ai"), std::string::npos) << out;
}
