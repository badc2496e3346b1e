// The real program hosts the current level of its map list on the game port.
#include <gtest/gtest.h>

#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "game/GameServer.h"
#include "game/GameVersion.h"
#include "server/ServerProcess.h"
#include "support/TransportClient.h"

using vhtest::ServerProcess;

namespace {
constexpr double c_limit = 30.0;

// Holds a UDP port of 127.0.0.1 while it lives.
class PortHolder {
public:
    // The constructor doesn't report failure by itself: a socket or bind that fails leaves m_bound
    // false, so callers check bound() before they rely on the port being taken.
    explicit PortHolder(std::uint16_t port) : m_fd(socket(AF_INET, SOCK_DGRAM, 0))
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port);
        // The bind is tried only on a valid descriptor. No address reuse option is set, so while
        // this socket lives another plain bind to the same address and port fails.
        m_bound = m_fd >= 0 && bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0;
    }
    ~PortHolder()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    // A copy would share the descriptor, and the first destructor to run would close it and give
    // up the port while the other object still claimed to hold it.
    PortHolder(const PortHolder&) = delete;
    PortHolder& operator=(const PortHolder&) = delete;
    bool bound() const { return m_bound; }

private:
    int m_fd;
    bool m_bound = false;
};

// Builds the text the tests look for in the log: level "demo" with game port 5000 gives "serving
// demo on port 5000".
std::string servingLine(const ServerProcess& server, const std::string& level)
{
    return "serving " + level + " on port " + std::to_string(server.gamePort());
}
} // namespace

TEST(Hosting, ServesTheLevelOnTheGamePortAndRunsTheAutoexec)
{
    ServerProcess server;
    server.installDefault("");
    server.dir().write("mods/vh6620/settings/serverautoexec.con", "echo \"autoexec_ran\"\n");
    ASSERT_TRUE(server.start({}));
    // Connecting waits for this line, since before it the port may not be open yet.
    ASSERT_TRUE(server.waitForLog(servingLine(server, "testlevel"), c_limit)) << server.debugLog();

    vhtest::TransportClient client;
    ASSERT_TRUE(client.isOpen());
    client.setServerPort(server.gamePort());
    EXPECT_GE(client.connect("", kelv::vh::VHGameVersionNumber), 0);

    server.signal(SIGTERM);
    // An orderly stop on SIGTERM ends with status 1, not 0.
    EXPECT_EQ(server.wait(c_limit), 1);
    const std::string out = server.standardOutput();
    // The first and last match are at the same place only when there is at most one. With no match
    // both are npos and also compare equal, so the next check is needed to prove that the line was
    // printed at all.
    EXPECT_EQ(out.find("Echo: autoexec_ran"), out.rfind("Echo: autoexec_ran")) << "the autoexec runs once\n" << out;
    EXPECT_NE(out.find("Echo: autoexec_ran"), std::string::npos) << out;
    EXPECT_EQ(server.standardError(), "");
}

TEST(Hosting, LevelWithoutItsInitScriptEndsTheProgramWithTheReason)
{
    ServerProcess server;
    server.installDefault("");
    server.dir().write("mods/vh6620/settings/maplist.con", "game.setCurrentLevel nolevel GPM_CQ vh6620\n");
    ASSERT_TRUE(server.start({}));
    // No signal is sent: the program has to end by itself. The status is the same 1 as after a
    // normal stop, so only the messages checked below tell the two apart.
    EXPECT_EQ(server.wait(c_limit), 1);
    const std::string err = server.standardError();
    EXPECT_NE(err.find("Level init.con file not found: vh6620/levels/nolevel/Init.con"), std::string::npos) << err;
    EXPECT_NE(server.debugLog().find("Level init.con file not found"), std::string::npos) << server.debugLog();
}

TEST(Hosting, GamePortInUseEndsTheProgramWithStatusZero)
{
    ServerProcess server;
    server.installDefault("");
    // The port is taken before the server starts and stays taken until the test returns, so the
    // server meets it in use throughout its run.
    PortHolder taken(server.gamePort());
    ASSERT_TRUE(taken.bound());
    ASSERT_TRUE(server.start({}));
    // Status 0 sets this ending apart from the other tests here, which all expect 1.
    EXPECT_EQ(server.wait(c_limit), 0);
    EXPECT_NE(server.debugLog().find("couldn't start serving on port " + std::to_string(server.gamePort())),
              std::string::npos)
        << server.debugLog();
}

TEST(Hosting, DemoModHostsItsLevelWithoutAWarningOrError)
{
    ServerProcess server;
    ASSERT_TRUE(server.installDemoMod());
    // What the level's scripts made: the last object placed and the players' camera template.
    server.dir().write("mods/vh6620/settings/serverautoexec.con",
                       "var v_seen\nObject.template -> v_seen\necho v_seen\n"
                       "ObjectTemplate.type MultiPlayerFreeCamera -> v_seen\necho v_seen\n");
    ASSERT_TRUE(server.start({}));
    ASSERT_TRUE(server.waitForLog(servingLine(server, "demo"), c_limit)) << server.debugLog();

    vhtest::TransportClient client;
    client.setServerPort(server.gamePort());
    EXPECT_GE(client.connect("", kelv::vh::VHGameVersionNumber), 0);

    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(c_limit), 1);
    const std::string out = server.standardOutput();
    EXPECT_NE(out.find("Echo: loading the demo level"), std::string::npos) << out;
    // Matched as one string, so the two echoes must follow each other directly, in the order the
    // autoexec prints them.
    EXPECT_NE(out.find("Echo: overview_camera\nEcho: FreeCamera\n"), std::string::npos) << out;
    for (const char* diagnostic : {"Warning", "Error"})
        EXPECT_EQ(out.find(diagnostic), std::string::npos) << out;
    EXPECT_EQ(server.standardError(), "");
}

TEST(Hosting, FreeCameraSwitchIsTheServerSettingAtEachHostStart)
{
    struct Case {
        const char* setting;  // game.serverFreeCamera
        const char* expected; // Game.EnableFreeCamera once hosting
    } cases[] = {{"0", "0"}, {"1", "1"}};
    for (const Case& c : cases) {
        // Each case gets its own server, so no switch value carries over from the case before.
        ServerProcess server;
        // The start script sets the switch the other way round first.
        server.installDefault(c.setting[0] == '1' ? "Game.EnableFreeCamera 0\n" : "Game.EnableFreeCamera 1\n");
        const std::string settings = server.dir().read("mods/vh6620/settings/serversettings.con");
        // The setting is appended to the installed settings, which are read first because the
        // write would otherwise drop them.
        server.dir().write("mods/vh6620/settings/serversettings.con",
                           settings + "game.serverFreeCamera " + c.setting + "\n");
        // The script ends with quit, so the wait below needs no signal.
        server.dir().write("mods/vh6620/settings/serverautoexec.con",
                           "var v_on\nGame.EnableFreeCamera -> v_on\necho free_camera v_on\nquit\n");
        ASSERT_TRUE(server.start({}));
        EXPECT_EQ(server.wait(c_limit), 1) << c.setting;
        // The echo prints its arguments without a space between them, so setting "1" is expected
        // as "Echo: free_camera1". The newline closes the match, so a longer value such as "10"
        // would not pass.
        EXPECT_NE(server.standardOutput().find(std::string("Echo: free_camera") + c.expected + "\n"),
                  std::string::npos)
            << c.setting << "\n"
            << server.standardOutput();
    }
}
