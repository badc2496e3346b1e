// The administration commands: which are found with and without their
// targets, what they hand the game server and the session, the pause, the
// remote console over loopback, remote administration, and the admin
// settings and ban scripts that the start-up object writes and reads back.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "game/commands/AdminFake.h"
#include "game/commands/GameSetupFixture.h"
#include "support/DebugRecorder.h"
#include "support/RconClient.h"

using namespace kelv::vh;

namespace {

unsigned modeOf(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// A loopback port that was free a moment ago.
int freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// A line with every right, as the terminal and the settings scripts run it.
std::string runLine(const std::string& line)
{
    vhtest::startGameModule();
    std::string result;
    static_cast<kelv::sarn::io::OldConsole*>(kelv::sarn::io::mainConsole)
        ->handleCommand(line, result,
                        kelv::sarn::AccessType(kelv::sarn::endUserAccess | kelv::sarn::fullAccess));
    return result;
}

class AdminCommands : public ::testing::Test {
protected:
    std::string run(const std::string& line) { return runLine(line); }

    vhtest::GameSetupFixture f;
    vhtest::AdminFake server;
};

} // namespace

TEST(AdminCommandTargets, CommandsAreFoundOnlyWhileTheirTargetExists)
{
    const std::string unknown = "Unknown object or method!";
    {
        vhtest::GameSetupFixture f;
        // No game object: only the start-up object's commands run.
        EXPECT_EQ(runLine("admin.toggleGamePause"), "");
        EXPECT_EQ(runLine("admin.getRemoteConsoleEnabled"), "0");
        for (const char* line : {"admin.kickPlayer 1", "admin.changeMap a GPM_CQ b", "admin.nrOfTKToKick",
                                 "admin.listBannedAddresses", "admin.enableRemoteAdmin pw", "admin.votingTime",
                                 "admin.enableConsoleInfoServer"})
            EXPECT_EQ(runLine(line), unknown) << line;
    }
    vhtest::GameSetupFixture f;
    vhtest::AdminFake server;
    server.hasSession = false;
    // The game server without the session's votes, kicks and map changes.
    for (const char* line : {"admin.kickPlayer 1", "admin.kickPlayerByName bob", "admin.banPlayer 1",
                             "admin.changeMap a GPM_CQ b", "admin.enableMapVote"})
        EXPECT_EQ(runLine(line), unknown) << line;
    EXPECT_EQ(runLine("admin.nrOfTKToKick"), "5");
    EXPECT_EQ(runLine("admin.enableConsoleInfoServer"), "");
    server.hasSession = true;
    // The three-text changeMap is the one a line reaches.
    EXPECT_EQ(runLine("admin.changeMap 3"), "Too few arguments, the min no of arguments is 3!");
    EXPECT_TRUE(server.mapChanges.empty());
}

TEST_F(AdminCommands, KicksBansAndMapChangesReachTheSession)
{
    server.clients = {{3, "10.0.0.7:2001"}, {4, "10.0.0.8:2002"}};
    EXPECT_EQ(run("admin.kickPlayer 9"), "");
    run("admin.kickPlayerByName Some_One");
    run("admin.changeMap islands GPM_TDM vh6620");
    EXPECT_EQ(server.kicked, std::vector<int>{9});
    EXPECT_EQ(server.kickedByName, std::vector<std::string>{"Some_One"});
    EXPECT_EQ(server.mapChanges, std::vector<std::string>{"islands GPM_TDM vh6620"});

    server.kicked.clear();
    run("admin.banPlayer 3");
    run("admin.banPlayer 4 -5");  // a refused period: kicked all the same, no entry
    run("admin.banPlayer 200");   // no connection, no address: only the kick, which takes a bot out
    EXPECT_EQ(server.kicked, (std::vector<int>{3, 4, 200}));
    EXPECT_EQ(run("admin.listBannedAddresses"), "IP: 10.0.0.7:2001 Perm\n");
    EXPECT_EQ(f.settingsFile("banlist.con"), "admin.addAddressToBanList 10.0.0.7:2001 Perm\n");

    // Without a network server the ban commands change and write nothing.
    server.banListPresent = false;
    run("admin.clearBanList");
    server.banListPresent = true;
    EXPECT_EQ(server.bans.size(), 1u);
}

TEST_F(AdminCommands, RuleValuesAreStoredAsTheCommandsAllow)
{
    vhtest::DebugRecorder recorder;
    struct Case {
        const char* set;
        const char* read;
        const char* expected;
    };
    const Case cases[] = {
        {"admin.nrOfTKToKick -1", "admin.nrOfTKToKick", "0"},
        {"admin.nrOfTKToKick 2", "admin.nrOfTKToKick", "2"},
        {"admin.spawnDelayPenaltyForTK 0.5", "admin.spawnDelayPenaltyForTK", "0.5"},
        {"admin.TKPunishMode 1", "admin.TKPunishMode", "1"},
        {"admin.banPlayerOnTKKick 1", "admin.banPlayerOnTKKick", "1"},
        {"admin.maxAllowedConnectionType CTModem56Kbps", "admin.maxAllowedConnectionType", "CTModem56Kbps"},
        {"admin.maxAllowedConnectionType fast", "admin.maxAllowedConnectionType", "CTModem56Kbps"},
        {"admin.maxAllowedConnectionType CTNumTypes", "admin.maxAllowedConnectionType", "CTModem56Kbps"},
        {"admin.voteKickTeamPlayerMajority 0.5", "admin.voteKickTeamPlayerMajority", "0.5"},
        {"admin.votingTime 30", "admin.votingTime", "30"},
        {"admin.votingTime -4", "admin.votingTime", "30"},
        {"admin.voteMapMajority 0", "admin.voteMapMajority", "0.6"},
        {"admin.enableMapVote 0", "admin.enableMapVote", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.set), "") << c.set;
        EXPECT_EQ(run(c.read), c.expected) << c.set;
    }
    EXPECT_TRUE(recorder.contains(kelv::sarn::c_DTWarning, "admin.votingTime"));
    // Declared with a result, but none is given.
    EXPECT_EQ(run("admin.disableRemoteAdmin"), "");
}

TEST_F(AdminCommands, PauseWaitsForTheFrameAndForPlayToStart)
{
    run("admin.toggleGamePause");
    EXPECT_EQ(server.status, GameStatus::Playing); // recorded only
    f.setup.updateAdministration();
    EXPECT_EQ(server.status, GameStatus::Paused);
    run("admin.toggleGamePause");
    f.setup.updateAdministration();
    EXPECT_EQ(server.status, GameStatus::Playing);

    // Two toggles in one frame make one at the second.
    run("admin.toggleGamePause");
    run("admin.toggleGamePause");
    EXPECT_EQ(server.status, GameStatus::Paused);
    f.setup.updateAdministration();
    EXPECT_EQ(server.status, GameStatus::Paused);
    run("admin.toggleGamePause");
    f.setup.updateAdministration();

    // During pre-game the request waits for play; at the end of a round it is ignored.
    server.status = GameStatus::PreGame;
    run("admin.toggleGamePause");
    f.setup.updateAdministration();
    EXPECT_EQ(server.status, GameStatus::PreGame);
    server.status = GameStatus::Playing;
    f.setup.updateAdministration();
    EXPECT_EQ(server.status, GameStatus::Paused);
    server.status = GameStatus::EndGame;
    run("admin.toggleGamePause");
    f.setup.updateAdministration();
    EXPECT_EQ(server.status, GameStatus::EndGame);
}

TEST(RemoteAdminPassword, RefusedPasswordsKeepTheStateAndFailedLoginsDisconnect)
{
    vhtest::DebugRecorder recorder;
    RemoteAdmin admin;
    for (const char* refused : {"", "123456789", "two word", "q\"uote"})
        EXPECT_FALSE(admin.enable(refused)) << refused;
    EXPECT_FALSE(admin.isActive());
    // Nothing is let in while it is off.
    EXPECT_EQ(admin.login(1, ""), RemoteAdmin::Login::Refused);

    ASSERT_TRUE(admin.enable("pa55word"));
    EXPECT_FALSE(admin.enable("123456789"));
    EXPECT_EQ(admin.getPassword(), "pa55word");
    EXPECT_EQ(admin.login(2, "pa55wordX"), RemoteAdmin::Login::Refused); // the password and more
    EXPECT_EQ(admin.login(2, "pa55wor"), RemoteAdmin::Login::Refused);
    EXPECT_EQ(admin.login(3, "pa55word"), RemoteAdmin::Login::Accepted);
    EXPECT_EQ(admin.login(2, "x"), RemoteAdmin::Login::Disconnect);
    // A new connection under the same id starts counting again.
    EXPECT_EQ(admin.login(2, "y"), RemoteAdmin::Login::Refused);
    for (const kelv::sarn::DebugRecord& record : recorder.records()) {
        EXPECT_EQ(record.text.find("pa55wor"), std::string::npos) << record.text;
        EXPECT_EQ(record.text.find("123456789"), std::string::npos) << record.text;
    }
    admin.disable();
    EXPECT_EQ(admin.login(3, "pa55word"), RemoteAdmin::Login::Refused);
}

TEST_F(AdminCommands, RemoteConsoleStartsAfterStartUpWithTheStoredCredentials)
{
    const int port = freePort();
    ASSERT_NE(port, 0);
    run("admin.enableRemoteConsole admin s3cret " + std::to_string(port));
    // The admin settings run before start-up ends: stored, not started.
    EXPECT_EQ(run("admin.getRemoteConsoleEnabled"), "0");
    f.setup.finishStartUp();
    EXPECT_EQ(run("admin.getRemoteConsoleEnabled"), "1");
    EXPECT_EQ(f.setup.getRemoteConsolePort(), port);
    // A second enable only stores: the running server keeps its port.
    run("admin.enableRemoteConsole admin other " + std::to_string(port + 1));
    EXPECT_EQ(f.setup.getRemoteConsolePort(), port);

    vhtest::RconClient wrong;
    wrong.setPump([this] { f.setup.updateAdministration(); });
    ASSERT_TRUE(wrong.connect(static_cast<std::uint16_t>(port)));
    EXPECT_EQ(wrong.login("admin", "other"), 0);

    vhtest::RconClient client;
    client.setPump([this] { f.setup.updateAdministration(); });
    ASSERT_TRUE(client.connect(static_cast<std::uint16_t>(port)));
    ASSERT_EQ(client.login("admin", "s3cret"), 1);
    ASSERT_TRUE(client.request("ConsoleMessage", 0, {"admin.nrOfTKToKick 3"}));
    std::vector<std::string> reply;
    EXPECT_TRUE(client.readReply(reply));
    EXPECT_EQ(server.tkLimit, 3.0f);

    // A remote line may switch the console off during the server's own pass.
    ASSERT_TRUE(client.request("ConsoleMessage", 1, {"admin.disableRemoteConsole"}));
    EXPECT_TRUE(client.pumpUntil([&] { return !f.setup.getRemoteConsoleEnabled(); }));
    EXPECT_TRUE(client.pumpUntil([&] { return client.peerClosed(); }));
    EXPECT_EQ(f.setup.getRemoteConsolePort(), 0);
}

TEST_F(AdminCommands, RemoteConsoleIsRefusedWithoutCredentials)
{
    vhtest::DebugRecorder recorder;
    f.setup.finishStartUp();
    EXPECT_FALSE(f.setup.enableRemoteConsole("admin", "", 4711));
    EXPECT_FALSE(f.setup.enableRemoteConsole("", "secret", 4711));
    EXPECT_FALSE(f.setup.enableRemoteConsole("admin", "secret", 0));
    EXPECT_FALSE(f.setup.enableRemoteConsole("admin", "two words", 4711));
    EXPECT_EQ(run("admin.getRemoteConsoleEnabled"), "0");
    EXPECT_TRUE(recorder.contains(kelv::sarn::c_DTWarning, "admin.enableRemoteConsole"));
    f.setup.saveAdminSettings();
    EXPECT_EQ(f.settingsFile("adminsettings.con").find("enableRemoteConsole"), std::string::npos);
}

TEST_F(AdminCommands, AdminSettingsAreWrittenPrivatelyAndReadBackTheSame)
{
    const char* const defaults = "admin.enableMapVote 1\n"
                                 "admin.enableKickPlayerVote 1\n"
                                 "admin.enableKickTeamPlayerVote 1\n"
                                 "admin.voteMapMajority 0.600000\n"
                                 "admin.voteKickPlayerMajority 0.600000\n"
                                 "admin.voteKickTeamPlayerMajority 0.600000\n"
                                 "admin.votingTime 60.000000\n";
    f.setup.saveAdminSettings();
    EXPECT_EQ(f.settingsFile("adminsettings.con"), defaults);
    EXPECT_EQ(modeOf(f.dir / "mods/vh6620/settings/adminsettings.con"), 0600u);

    run("admin.enableRemoteAdmin 123456789"); // too long: nothing changes
    run("admin.enableRemoteAdmin adm1n");
    run("admin.enableRemoteConsole root t0psecret 4800");
    run("admin.enableKickPlayerVote 0");
    run("admin.voteMapMajority 0.75");
    run("admin.votingTime 45");
    f.setup.saveAdminSettings();
    const std::string saved = f.settingsFile("adminsettings.con");
    EXPECT_EQ(saved, "admin.enableRemoteAdmin adm1n\n"
                     "admin.enableRemoteConsole root t0psecret 4800\n"
                     "admin.enableMapVote 1\n"
                     "admin.enableKickPlayerVote 0\n"
                     "admin.enableKickTeamPlayerVote 1\n"
                     "admin.voteMapMajority 0.750000\n"
                     "admin.voteKickPlayerMajority 0.600000\n"
                     "admin.voteKickTeamPlayerMajority 0.600000\n"
                     "admin.votingTime 45.000000\n");

    // The next start: a fresh game server runs the script and saves it again the same.
    server.votes = {};
    server.remoteAdmin.disable();
    run("admin.disableRemoteConsole");
    f.setup.loadAdminSettings();
    EXPECT_TRUE(server.remoteAdmin.isActive());
    EXPECT_EQ(run("admin.votingTime"), "45");
    f.setup.saveAdminSettings();
    EXPECT_EQ(f.settingsFile("adminsettings.con"), saved);

    // Switched off, the credentials are no longer written.
    run("admin.disableRemoteAdmin");
    run("admin.disableRemoteConsole");
    f.setup.saveAdminSettings();
    EXPECT_EQ(f.settingsFile("adminsettings.con").find("secret"), std::string::npos);
    EXPECT_EQ(f.settingsFile("adminsettings.con").find("adm1n"), std::string::npos);
}

TEST_F(AdminCommands, BanFileKeepsAddressBansButNeverRoundBans)
{
    vhtest::DebugRecorder recorder;
    run("admin.addAddressToBanList 10.1.1.1");
    run("admin.addAddressToBanList 10.1.1.2:3000 3600");
    run("admin.addAddressToBanList 10.1.1.3 ROUND");
    run("admin.addAddressToBanList 10.1.1.4 :99999999999"); // saturates at the largest expiry
    run("admin.addAddressToBanList 10.1.1.5 -1");           // refused period
    run("admin.addAddressToBanList bad;name");             // refused text
    run("admin.addAddressToBanList host.example:1 :0");    // never expires by the sweep
    const std::string file = "admin.addAddressToBanList 10.1.1.1 Perm\n"
                             "admin.addAddressToBanList 10.1.1.2:3000 :1003600\n"
                             "admin.addAddressToBanList 10.1.1.4 :4294967295\n"
                             "admin.addAddressToBanList host.example:1 :0\n";
    EXPECT_EQ(f.settingsFile("banlist.con"), file);
    EXPECT_EQ(run("admin.listBannedAddresses"), "IP: 10.1.1.1 Perm\n"
                                                "IP: 10.1.1.2:3000 Time Left: 3600\n"
                                                "IP: 10.1.1.3 Round\n"
                                                "IP: 10.1.1.4 Time Left: 2147483647\n"
                                                "IP: host.example:1 Time Left: -1000000\n");
    EXPECT_TRUE(recorder.contains(kelv::sarn::c_DTWarning, "bad;name"));

    // A bare address does not remove the entry stored with a port.
    run("admin.removeAddressFromBanList 10.1.1.2");
    EXPECT_EQ(f.settingsFile("banlist.con"), file);

    // The next start runs the file: the bans come back with their absolute expiry.
    server.bans.clear();
    server.now += 100;
    ASSERT_TRUE(kelv::sarn::io::mainConsole);
    std::string result;
    kelv::sarn::io::mainConsole->run("mods/vh6620/settings/banlist.con", "", "", "", "", "", "", "", "", result);
    EXPECT_EQ(run("admin.listBannedAddresses"), "IP: 10.1.1.1 Perm\n"
                                                "IP: 10.1.1.2:3000 Time Left: 3500\n"
                                                "IP: 10.1.1.4 Time Left: 2147483647\n"
                                                "IP: host.example:1 Time Left: -1000100\n");
    EXPECT_EQ(f.settingsFile("banlist.con"), file);
    run("admin.clearBanList");
    EXPECT_EQ(f.settingsFile("banlist.con"), "");
}
