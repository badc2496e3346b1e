// The real program writes its settings script with the game module's
// commands: whole, private, and without showing the password anywhere.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "server/AutoexecRun.h"
#include "server/ServerProcess.h"
#include "support/TextLines.h"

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

// A settings file that cannot be read is named once, in the lower case in
// which it was looked for, before the built-in settings are used.
TEST(ProgramSettings, ASettingsFileThatCannotBeReadIsNamedInOneWarning)
{
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        const char* onDisk;
        const char* named;
    };
    for (const Case& c : {Case{"a mistyped +config", {"+config", "missing.con"}, nullptr,
                               "mods/vh6620/settings/missing.con"},
                          Case{"a +config in upper case", {"+config", "Alt2.con"}, "mods/vh6620/settings/Alt2.con",
                               "mods/vh6620/settings/alt2.con"},
                          Case{"an overlay in upper case", {"+overlayPath", "OV2"}, "OV2/settings/serversettings.con",
                               "ov2/settings/serversettings.con"}}) {
        SCOPED_TRACE(c.what);
        ServerProcess server;
        server.installDefault("rem the mod\n");
        if (c.onDisk)
            server.dir().write(c.onDisk, server.dir().read("mods/vh6620/settings/serversettings.con"));
        // The built-in settings would serve on the public ports: the map list
        // ends the run before anything is bound.
        const std::string mapList = c.named;
        server.dir().write(mapList.substr(0, mapList.rfind('/') + 1) + "maplist.con", "quit\n");
        ASSERT_TRUE(server.start(c.arguments));
        EXPECT_EQ(server.wait(c_limit), 1);
        const std::string out = server.standardOutput();
        EXPECT_EQ(vhtest::countOf(out, "Warning"), 1u) << out;
        EXPECT_EQ(vhtest::countOf(out, std::string("Warning: server: \"") + c.named +
                                 "\" could not be read: the built-in server settings are used\n"),
                  1u)
            << out;
    }
}

TEST(ProgramSettings, ASettingsFileThatIsThereIsReadWithoutAWarning)
{
    ServerProcess server;
    server.installDefault("rem the mod\n");
    server.dir().write("mods/vh6620/settings/alt.con", server.dir().read("mods/vh6620/settings/serversettings.con"));
    server.dir().write("mods/vh6620/settings/serversettings.con", "game.serverPort 9\n");
    ASSERT_TRUE(server.start({"+config", "alt.con"}));
    ASSERT_TRUE(server.waitForLog("serving testlevel on port " + std::to_string(server.gamePort()) + "\n", c_limit))
        << server.standardOutput();
    EXPECT_EQ(server.stop(c_limit), 1);
    EXPECT_EQ(server.standardOutput().find("Warning"), std::string::npos) << server.standardOutput();
}
