// The demo's animation script through the real program: the states load
// without a diagnostic while the level loads, the server's start script
// writes their speeds and the cache, and the remote console finds the
// machine's commands.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "server/ServerProcess.h"
#include "support/RconClient.h"

using vhtest::RconClient;
using vhtest::ServerProcess;

namespace {

constexpr double c_limit = 30.0;

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(AnimationScript, TheDemoStatesLoadQuietlyAndTheMachineAnswersTheRemoteConsole)
{
    ServerProcess server;
    ASSERT_TRUE(server.installDemoMod());
    const std::uint16_t rconPort = server.enableRemoteConsole();
    ASSERT_NE(rconPort, 0);
    server.dir().write("mods/vh6620/init.con",
                       server.dir().read("mods/vh6620/init.con") + "echo looping c_AsmLooping\n");
    server.dir().write("mods/vh6620/settings/serverautoexec.con",
                       "AnimationStateMachine.set3pAnimationSpeed walk 2\n"
                       "AnimationStateMachine.writeAnimationSpeedChanges\n"
                       "AnimationStateMachine.saveAnimationCache\n");
    ASSERT_TRUE(server.start({}));
    ASSERT_TRUE(server.waitForLog("serving demo on port " + std::to_string(server.gamePort()), c_limit))
        << server.debugLog();
    {
        RconClient admin;
        ASSERT_TRUE(admin.connectAndLogin(rconPort, "admin", "s3cret")) << server.debugLog();
        EXPECT_EQ(admin.run("echo c_AsmLooping"), "1");
        // The machine's commands are there, and for full access only; typed
        // lines have end-user access.
        EXPECT_EQ(admin.run("AnimationStateMachine.createState Typed"), "Unauthorised method!");
        EXPECT_EQ(admin.run("AnimationStateMachine.noSuchCommand"), "Unknown object or method!");
    }
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(c_limit), 1);
    EXPECT_EQ(server.dir().read("mods/vh6620/animations/miscanimationstweaking.con"),
              "AnimationStateMachine.set3pAnimationSpeed Rest 1.00\n"
              "AnimationStateMachine.set3pAnimationSpeed Walk 2.00\n"
              "AnimationStateMachine.set3pAnimationSpeed Wave 0.50\n");
    // The soldier's body-part states that play an animation, in the
    // script's order, each with its first animation's speed.
    std::string bodyParts;
    std::istringstream script(readFile(std::string(VH_TESTS_DIR) +
                                       "/../content/mods/vh6620/archive-src/animations/animationstates.con"));
    std::string state;
    for (std::string line; std::getline(script, line);) {
        std::istringstream words(line);
        std::string command, name, speed;
        words >> command >> name >> speed;
        if (command == "AnimationStateMachine.createState") {
            state = name.starts_with("Lb_") || name.starts_with("Ub_") ? name : "";
        } else if (command == "AnimationStateMachine.addAnimation" && !state.empty()) {
            bodyParts += "AnimationStateMachine.set3pAnimationSpeed " + state + " " + speed + ".00\n";
            state.clear();
        }
    }
    ASSERT_NE(bodyParts.find(" Lb_Crouch 1.00\n"), std::string::npos) << bodyParts;
    EXPECT_EQ(server.dir().read("mods/vh6620/animations/3panimationstweaking.con"), bodyParts);
    const std::string cache = server.dir().read("mods/vh6620/cache/animationcache.dat");
    EXPECT_NE(cache.find("animations/demo/idle.baf"), std::string::npos);
    const std::string out = server.standardOutput();
    EXPECT_NE(out.find("Echo: looping1"), std::string::npos) << out;
    for (const char* diagnostic : {"Warning", "Error"})
        EXPECT_EQ(out.find(diagnostic), std::string::npos) << out;
    EXPECT_EQ(server.standardError(), "");
}
