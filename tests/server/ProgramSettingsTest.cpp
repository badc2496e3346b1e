// The real program writes its settings script with the game module's
// commands: whole, private, and without showing the password anywhere.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "server/AutoexecRun.h"
#include "server/ServerProcess.h"

using vhtest::ServerProcess;

namespace {
constexpr double c_limit = 30.0;
} // namespace

TEST(ProgramSettings, StartScriptSavesTheSettingsPrivately)
{
    ServerProcess server;
    server.installDefault("game.serverPassword \"hidden_pw\"\ngame.serverPassword\ngame.serverName Saved_Name\n"
                          "game.saveServerSettings\nquit\n");
    ASSERT_TRUE(server.start({}));
    EXPECT_EQ(server.wait(c_limit), 1);
    const std::string script = server.dir().read("mods/vh6620/settings/serversettings.con");
    EXPECT_EQ(script.rfind("game.serverName \"Saved_Name\"\n", 0), 0u) << script;
    EXPECT_NE(script.find("game.serverPassword \"hidden_pw\"\n"), std::string::npos) << script;
    struct stat st {};
    ASSERT_EQ(::stat((server.dir() / "mods/vh6620/settings/serversettings.con").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    for (const std::string& shown : {server.standardOutput(), server.standardError(), server.debugLog()})
        EXPECT_EQ(shown.find("hidden_pw"), std::string::npos) << shown;
}

TEST(ProgramSettings, PlayersAreSavedBelowTheModFolderOnly)
{
    ServerProcess server;
    server.installDefault("Player.saveAll\nPlayer.saveAll ../../escape.con\nquit\n");
    ASSERT_TRUE(server.start({}));
    EXPECT_EQ(server.wait(c_limit), 1);
    struct stat st {};
    EXPECT_EQ(::stat((server.dir() / "mods/vh6620/level/players.con").c_str(), &st), 0);
    for (const char* outside : {"level/players.con", "escape.con"})
        EXPECT_NE(::stat((server.dir() / outside).c_str(), &st), 0) << outside;
    EXPECT_NE(server.standardOutput().find("\"../../escape.con\" is not a relative path"), std::string::npos)
        << server.standardOutput();
}

// The server autoexec runs after the game's socket is open: a port it sets is
// for the next start, and the log names the port actually served.
TEST(ProgramSettings, ServingLineNamesTheOpenPortAfterTheAutoexecChangesIt)
{
    const std::string out = vhtest::runAutoexec("game.serverPort 9\n");
    EXPECT_EQ(out.find("on port 9\n"), std::string::npos) << out;
}
