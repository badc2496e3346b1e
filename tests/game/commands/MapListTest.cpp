// The map list: "game.addLevel" lines fill it, the start-up object writes it
// back as "maplist.con", and the written file reads back the same.
#include <gtest/gtest.h>

#include <list>
#include <string>

#include "game/commands/GameSetupFixture.h"
#include "support/DebugRecorder.h"

using namespace kelv::vh;

TEST(MapList, LevelsAreAppendedAsGivenAndTheirModsRecorded)
{
    vhtest::GameSetupFixture f;
    vhtest::DebugRecorder rec;
    // The repeated line must give two entries but one recorded mod, and the unknown mode "xyz"
    // becomes GPM_CQ without a warning.
    for (const char* line : {"game.addLevel level1 GPM_TDM mod1", "game.addLevel level1 GPM_TDM mod1",
                             "game.addLevel level2 gpm_tdm mod2", "game.addLevel level3 xyz mod1",
                             "game.addLevel Level_4.b objm mod1"})
        EXPECT_EQ(f.run(line), "") << line;
    const std::list<CampaignEntry> expected = {{"level1", GPM_TDM, "mod1"},
                                               {"level1", GPM_TDM, "mod1"},
                                               {"level2", GPM_TDM, "mod2"},
                                               {"level3", GPM_CQ, "mod1"},
                                               {"Level_4.b", GPM_OBJECTIVEMODE, "mod1"}};
    EXPECT_EQ(f.setup.getMapList(), expected);
    EXPECT_EQ(f.setup.getActiveMods(), (std::set<std::string>{"mod1", "mod2"}));
    EXPECT_TRUE(rec.texts(kelv::sarn::c_DTWarning).empty());

    // Names become folders: one path component each.
    for (const char* line : {"game.addLevel ../x GPM_CQ mod1", "game.addLevel a/b GPM_CQ mod1",
                             "game.addLevel level1 GPM_CQ ..", "game.addLevel level1 GPM_CQ \"\"",
                             "game.setCurrentLevel ../../etc GPM_CQ mod1"})
        f.run(line);
    // Each of the five lines is refused with one warning and changes nothing, the current level
    // included.
    EXPECT_EQ(f.setup.getMapList(), expected);
    EXPECT_EQ(rec.texts(kelv::sarn::c_DTWarning).size(), 5u);
    EXPECT_EQ(f.setup.getCurrentLevel(), CampaignEntry{});
}

TEST(MapList, StoredAndReadBackTheSame)
{
    // Modes are written by their full names whatever alias was typed, so "ctf" comes back as
    // GPM_CTF. The levels keep their order and the current level follows them.
    const std::string written = "game.addLevel alpha GPM_CTF vh6620\n"
                                "game.addLevel beta GPM_CQ vh6620\n"
                                "game.addLevel gamma GPM_COOP other\n"
                                "game.setCurrentLevel beta GPM_CQ vh6620\n";
    vhtest::GameSetupFixture f;
    f.run("game.addLevel alpha ctf vh6620");
    f.run("game.addLevel beta conquest vh6620");
    f.run("game.addLevel gamma Coop other");
    f.run("game.setCurrentLevel beta CQ vh6620");
    // The path is built from the current level's mod and name, so it depends on the line before.
    EXPECT_EQ(f.run("game.gameLevelPath"), "vh6620/levels/beta/");
    f.setup.storeMaplist(&f.setup.getCurrentLevel());
    EXPECT_EQ(f.settingsFile("maplist.con"), written);

    // The next start runs the file and writes it again.
    {
        // While this second object lives, the console's lines reach it and not f.setup, so its
        // three levels come from the file alone.
        kelv::vh::Setup next;
        std::string result;
        ASSERT_TRUE(kelv::sarn::io::mainConsole->run("mods/vh6620/settings/maplist.con", "", "", "", "", "", "", "",
                                                     "", result))
            << result;
        EXPECT_EQ(next.getCurrentLevel(), (CampaignEntry{"beta", GPM_CQ, "vh6620"}));
        EXPECT_EQ(next.getMapList().size(), 3u);
        // Emptied first, so that the last comparison can pass only if the second object really
        // wrote the file; otherwise the first object's text would still be there.
        ASSERT_TRUE(f.dir.write("mods/vh6620/settings/maplist.con", ""));
        next.storeMaplist(&next.getCurrentLevel());
    }
    EXPECT_EQ(f.settingsFile("maplist.con"), written);
}
