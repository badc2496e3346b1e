// The change of map over the remote console of the real program: the process
// replaces its own image on the next level, keeps its process id and serves
// again, with the admin settings and the bans of before.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "game/GameServer.h"
#include "server/ServerProcess.h"
#include "support/RconClient.h"
#include "support/TransportClient.h"

using vhtest::RconClient;
using vhtest::ServerProcess;

namespace {

constexpr double c_limit = 30.0;

// The arguments of the image that runs the process now, blank-separated.
std::string commandLineOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (char& c : text)
        if (c == '\0')
            c = ' ';
    return text;
}

// Polls the process's command line until it holds the text (bounded).
bool waitForCommandLine(pid_t pid, const std::string& text)
{
    for (int i = 0; i < 3000; ++i) {
        if (commandLineOf(pid).find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::string servingLine(const ServerProcess& server)
{
    return "serving demo on port " + std::to_string(server.gamePort());
}

} // namespace

TEST(Restart, ChangeMapOverTheRemoteConsoleReplacesTheProcessAndServesAgain)
{
    ServerProcess server;
    ASSERT_TRUE(server.installDemoMod());
    const std::uint16_t rconPort = ServerProcess::freeTcpPort();
    ASSERT_NE(rconPort, 0);
    server.dir().write("mods/vh6620/settings/adminsettings.con",
                       "admin.enableRemoteConsole admin s3cret " + std::to_string(rconPort) + "\n");
    ASSERT_TRUE(server.start({}));
    const pid_t pid = server.pid();
    ASSERT_TRUE(server.waitForLog(servingLine(server), c_limit)) << server.debugLog();
    EXPECT_EQ(commandLineOf(pid).find("+restart"), std::string::npos);

    {
        RconClient admin;
        ASSERT_TRUE(admin.connectAndLogin(rconPort, "admin", "s3cret"));
        admin.run("admin.addAddressToBanList 10.9.8.7");
        admin.run("admin.addAddressToBanList 10.9.8.6 round");
        EXPECT_EQ(server.dir().read("mods/vh6620/settings/banlist.con"),
                  "admin.addAddressToBanList 10.9.8.7 Perm\n");
        // A level without the mode's script is refused and changes nothing.
        admin.run("admin.changeMap demo GPM_CTF vh6620");
        EXPECT_EQ(commandLineOf(pid).find("+restart"), std::string::npos);
        admin.request("ConsoleMessage", 1, {"admin.changeMap demo GPM_CQ vh6620"});
        // The round's end game runs first; then the connection ends: no
        // descriptor of it went into the new image.
        EXPECT_TRUE(admin.pumpUntil([&] { return admin.peerClosed(); }, 6000));
    }

    // The same process, a new image with the restart arguments.
    ASSERT_TRUE(waitForCommandLine(pid, "+restart 1")) << commandLineOf(pid);
    ASSERT_TRUE(server.running());
    EXPECT_EQ(server.pid(), pid);
    const std::string arguments = commandLineOf(pid);
    const std::string head = "./vh6620_rorozi +game vh6620 +restart 1 +dedicated 1 +reconnectPassword ";
    const std::string tail =
        " +reconnectSlots 0 +config ServerSettings.con +statusMonitor 0 +overlayPath --- +priorityDaemon 0 ";
    EXPECT_EQ(arguments.rfind(head, 0), 0u) << arguments;
    EXPECT_EQ(arguments.size(), head.size() + 4 + tail.size()) << "four digits: " << arguments;
    EXPECT_TRUE(arguments.ends_with(tail)) << arguments;
    {
        // The admin settings saved at the restart bring the console back once
        // the level is served; the permanent ban came back from the ban list
        // script, the round ban did not.
        RconClient admin;
        ASSERT_TRUE(admin.connectAndLogin(rconPort, "admin", "s3cret"));
        EXPECT_EQ(admin.run("admin.listBannedAddresses"), "IP: 10.9.8.7 Perm\n");
    }
    EXPECT_TRUE(server.waitForLog(servingLine(server), c_limit)) << server.debugLog();
    vhtest::TransportClient client;
    client.setServerPort(server.gamePort());
    EXPECT_GE(client.connect("", kelv::vh::VHGameVersionNumber), 0);

    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(c_limit), 1);
    EXPECT_EQ(server.standardError().find("couldn't restart server"), std::string::npos) << server.standardError();
}

TEST(Restart, ExitAtRestartEndsTheProgramWithStatusZero)
{
    ServerProcess server;
    ASSERT_TRUE(server.installDemoMod());
    server.dir().write("mods/vh6620/settings/serverautoexec.con", "game.exitAtRestart 1\ngame.restartServer\n");
    ASSERT_TRUE(server.start({}));
    EXPECT_EQ(server.wait(c_limit), 0) << server.debugLog();
    EXPECT_EQ(server.standardError(), "");
}
