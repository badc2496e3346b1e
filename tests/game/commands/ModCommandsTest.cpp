// Mods, the settings folder and the start-up's switches through the real
// interpreter; the start scripts' windows through a real start in-process.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include "base/ILocale.h"
#include "game/commands/GameSetupFixture.h"
#include "support/DebugRecorder.h"

using namespace kelv::vh;

namespace {

struct Case {
    std::string line;
    std::string answer;
};

class RecordingLocale : public kelv::sarn::ILocale {
public:
    bool loadLexicon(const std::string& path, bool replace, bool required) override
    {
        EXPECT_FALSE(replace);
        EXPECT_FALSE(required);
        loaded.push_back(path);
        return true;
    }
    std::vector<std::string> loaded;
};

} // namespace

TEST(ModCommands, SwitchesAndTextsOfTheStartUpObject)
{
    vhtest::GameSetupFixture f;
    vhtest::DebugRecorder rec;
    const std::vector<Case> cases = {
        {"game.gameMode GMServer", ""},      {"game.gameMode", "GMServer"},
        {"game.gameMode foo", ""},           {"game.gameMode", "GMInvalid"},
        {"game.gamePlayMode", "GPM_CTF"},    {"game.gamePlayMode GPM_TDM", ""},
        {"game.gamePlayMode", "GPM_TDM"},    {"game.gamePlayMode conquest", ""},
        {"game.gamePlayMode", "GPM_CQ"},     {"game.worldBorderFog 1", ""},
        {"game.worldBorderFog", "0"},        {"game.createBillboards", ""},
        {"game.team -3", ""},                {"game.team", "-3"},
        {"game.menuMain main.con", ""},      {"game.menuInGame \"in game\"", ""},
        {"game.menuMap map.con", ""},        {"game.menuMain", "main.con"},
        {"game.menuInGame", "in game"},      {"game.menuMap", "map.con"},
        {"game.aiPathfindingDebuggingActive 1", ""}, {"game.aiPathfindingDebuggingActive", "1"},
        {"game.aiSensingDebuggingActive", "0"},      {"game.setRentAServerUrl http://x", ""},
        {"game.customGameName Foo", ""},     {"game.customGameVersion 1.2", ""},
        {"game.customGameUrl u", ""},        {"game.customGameInfo \"some info\"", ""},
        {"game.customGameName", "Foo"},      {"game.customGameVersion", "1.2"},
        {"game.customGameUrl", "u"},         {"game.customGameInfo", "some info"},
        {"game.gameLevelPath", "vh6620/levels/guadalCanal/"},
        // A write of the client's form switches the renderer off, and with it the menu.
        {"game.dedicatedServer 0", ""},      {"game.dedicatedServer", "0"},
        {"game.useMenu 0", ""},              {"game.useMenu", "1"},
        {"game.dedicatedServer 1", ""},      {"game.useMenu 0", ""},
        {"game.useMenu", "1"},
        {"game.addModServerInfoIcon modA a.tga", ""}, {"game.addModServerInfoIcon modA b.tga", ""},
        // Outside the start script's window a mod path changes nothing.
        {"game.addModPath mods/a/", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.run(c.line), c.answer) << c.line;
    EXPECT_EQ(f.setup.getClientOptions().rentAServerUrl, "http://x");
    EXPECT_EQ(f.setup.getModServerInfoIcons().at("modA"), "a.tga");
    EXPECT_TRUE(f.setup.getModPaths().empty());
    EXPECT_TRUE(f.setup.getCustomGames().empty());
    EXPECT_EQ(rec.texts(kelv::sarn::c_DTWarning).size(), 1u); // "conquest" names no mode
}

namespace {

// The program start registers every module's classes with the process's
// registry, which the game fixtures of this test program have filled
// already: the start runs in a fresh process of this program.
void startModsAndCheck()
{
    vhtest::TempDir dir;
    vhtest::CurrentDir here(dir.path());
    ASSERT_TRUE(dir.write("mods/vh6620/init.con", "game.addModPath mods/vh6620/\ngame.addModPath mods/a/\n"
                                                  "game.customGameName Base\ngame.settingsPath mods/x/\n"));
    ASSERT_TRUE(dir.write("mods/vh6620/settings/maplist.con", "game.setCurrentLevel demo tdm vh6620\n"));
    ASSERT_TRUE(dir.write("mods/www/init.con", "game.addModPath mods/www/\ngame.customGameName Other\n"
                                                 "game.settingsPath mods/y/\n"));
    // Scanned last: ends the run before the first frame.
    ASSERT_TRUE(dir.write("mods/zzz/init.con", "quit\n"));
    RecordingLocale locale;
    kelv::sarn::locale = &locale;
    vhtest::startGameModule();
    {
        vhtest::DebugRecorder rec; // gives back the hooks the start replaces
        kelv::vh::Setup s;
        EXPECT_EQ(s.start(""), 1);
        kelv::sarn::locale = nullptr;

        EXPECT_EQ(s.getModPaths(), (std::list<std::string>{"mods/vh6620/", "mods/a/"}));
        EXPECT_EQ(locale.loaded, (std::vector<std::string>{"mods/vh6620/lexiconAll.dat", "mods/a/lexiconAll.dat"}));
        ASSERT_EQ(s.getCustomGames().size(), 3u);
        EXPECT_EQ(s.getCustomGames()[0].modPaths, (std::list<std::string>{"mods/vh6620/", "mods/a/"}));
        const CustomGame& other = s.getCustomGames()[1];
        EXPECT_EQ(other.id, "www");
        EXPECT_EQ(other.name, "Other");
        EXPECT_EQ(other.modPaths, std::list<std::string>{"mods/www/"});
        // The running mod's record is as its start script left it.
        EXPECT_EQ(s.getCurrentCustomGame().name, "Base");
        EXPECT_TRUE(s.getCurrentCustomGame().modPaths.empty());

        EXPECT_EQ(vhtest::runGameLine("game.addModPath mods/b/"), "");
        EXPECT_EQ(s.getModPaths().size(), 2u);
        // The scanned mods' settings folders were ignored.
        EXPECT_EQ(vhtest::runGameLine("game.settingsPath"), "mods/x/");
        // The map list's current level chose the mode before any script ran.
        EXPECT_EQ(vhtest::runGameLine("game.gamePlayMode"), "GPM_TDM");
    }
    std::fflush(stdout);
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
}

} // namespace

TEST(ModCommands, ModPathsAndTheSettingsFolderOnlyFromTheRunningModsStartScript)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(startModsAndCheck(), ::testing::ExitedWithCode(0), "");
}
