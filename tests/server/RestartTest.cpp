// The change of map over the remote console of the real program: the process
// replaces its own image on the next level, keeps its process id and serves
// again, with the admin settings and the bans of before.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "game/GameServer.h"
#include "game/GameVersion.h"
#include "multiplayer/DisconnectReason.h"
#include "multiplayer/GameEvent.h"
#include "server/ServerProcess.h"
#include "support/RconClient.h"
#include "support/SessionClient.h"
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

// The demo mod with the remote console on a free port; that port, or 0.
std::uint16_t installWithRemoteConsole(ServerProcess& server)
{
    return server.installDemoMod() ? server.enableRemoteConsole() : 0;
}

std::string servingLine(const ServerProcess& server)
{
    return "serving demo on port " + std::to_string(server.gamePort());
}

} // namespace

TEST(Restart, ChangeMapOverTheRemoteConsoleReplacesTheProcessAndServesAgain)
{
    ServerProcess server;
    const std::uint16_t rconPort = installWithRemoteConsole(server);
    ASSERT_NE(rconPort, 0);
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

TEST(Restart, ASignalDuringAChangeOfMapEndsTheProgram)
{
    kelv::vh::GameEvent::initEvents();
    ServerProcess server;
    const std::uint16_t rconPort = installWithRemoteConsole(server);
    ASSERT_NE(rconPort, 0);
    ASSERT_TRUE(server.start({}));
    ASSERT_TRUE(server.waitForLog(servingLine(server), c_limit)) << server.debugLog();
    vhtest::SessionClient client(1);
    client.transport().setServerPort(server.gamePort());
    ASSERT_NE(client.greet(kelv::vh::VHGameVersionNumber), 0u);
    RconClient admin;
    ASSERT_TRUE(admin.connectAndLogin(rconPort, "admin", "s3cret"));
    admin.request("ConsoleMessage", 1, {"admin.changeMap demo GPM_CQ vh6620"});
    // The clients are told of the change; the new image is still to come.
    for (int i = 0; i < 200 && client.disconnectReason() == 0; ++i)
        client.pump(1);
    ASSERT_EQ(client.disconnectReason(), kelv::vh::DRNextMap);
    // Before the image is replaced, while it is, or in the new one: the quit wins.
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(c_limit), 1) << server.debugLog();
    EXPECT_EQ(server.standardError(), "");
}

TEST(Restart, BanListSurvivesAFailedRewriteAcrossARestart)
{
    ServerProcess server;
    const std::uint16_t rconPort = installWithRemoteConsole(server);
    ASSERT_NE(rconPort, 0);
    std::string bans;
    for (int i = 0; i < 231; ++i)
        bans += "admin.addAddressToBanList 10.1." + std::to_string(i / 100) + "." + std::to_string(i % 100) +
                ":27015 Perm\n";
    const std::string banFile = "mods/vh6620/settings/banlist.con";
    server.dir().write(banFile, bans);
    // What a rewrite killed half-way left behind goes at the start; a file
    // of the operator's beside it stays.
    const std::string stale = banFile + ".rewrite-xyzkqa";
    server.dir().write(stale, bans.substr(0, 100));
    const std::string operators = banFile + ".abcdef";
    server.dir().write(operators, bans);

    // As on a full disk: no file grows past half the ban list.
    server.setFileSizeLimit(bans.size() / 2);
    ASSERT_TRUE(server.start({}));
    // Standard output, as the log may be cut by the limit.
    ASSERT_TRUE(server.waitForFile("stdout.txt", servingLine(server), c_limit)) << server.standardOutput();
    EXPECT_FALSE(std::filesystem::exists(server.dir() / stale));
    EXPECT_TRUE(std::filesystem::exists(server.dir() / operators));
    {
        RconClient admin;
        ASSERT_TRUE(admin.connectAndLogin(rconPort, "admin", "s3cret")) << server.debugLog();
        // The command answers the failure.
        EXPECT_EQ(admin.run("admin.addAddressToBanList 10.9.8.7"), "0");
    }
    EXPECT_TRUE(server.dir().read(banFile) == bans) << "the ban list was cut short";
    EXPECT_NE(server.standardOutput().find("couldn't write \"mods/vh6620/Settings/banlist.con\""),
              std::string::npos)
        << server.standardOutput();
    EXPECT_EQ(server.stop(c_limit), 1);

    server.setFileSizeLimit(0);
    std::remove((server.dir() / "stdout.txt").c_str()); // so that the wait sees only the new run
    ASSERT_TRUE(server.start({}));
    ASSERT_TRUE(server.waitForFile("stdout.txt", servingLine(server), c_limit)) << server.standardOutput();
    RconClient admin;
    ASSERT_TRUE(admin.connectAndLogin(rconPort, "admin", "s3cret")) << server.debugLog();
    // Every ban came back; the next rewrite holds them and the new one.
    EXPECT_EQ(admin.run("admin.addAddressToBanList 10.9.8.7"), "1");
    const std::string saved = server.dir().read(banFile);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 232) << saved;
    EXPECT_NE(saved.find("10.9.8.7 Perm\n"), std::string::npos);
    EXPECT_EQ(server.stop(c_limit), 1);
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
