/*
 * Loads a small level from a temporary folder through a real console and file manager, and checks
 * which scripts run, in what order and with the content check sum on or off. The fixture writes
 * the files, makes the folder the current directory and points the global file manager and console
 * at its own objects, which its destructor undoes. The recording console notes each run before
 * passing it on, and the tests compare those notes. Further tests on the same fixture start and
 * stop a network server, and the last one works out the check value from template names alone.
 */
#include <string>
#include <utility>

#include "base/SmartPtr.h"
#include "console/Console.h"
#include "console/OldConsole.h"
#include "game/GameFixture.h"
#include "gameobjects/IObjectiveManager.h"
#include "io/FileManager.h"
#include "io/UnixFileSystem.h"
#include "support/CurrentDir.h"
#include "support/TempDir.h"

namespace vhtest::game {
namespace {

// Runs scripts for real and notes each run: the file, the first argument,
// and whether the content check sum was on.
class RecordingConsole : public io::OldConsole {
public:
    RecordingConsole() : OldConsole(true) {}
    bool run(const std::string& file, const std::string& a1, const std::string& a2, const std::string& a3,
             const std::string& a4, const std::string& a5, const std::string& a6, const std::string& a7,
             const std::string& a8, std::string& result) override
    {
        // Noted before the base class tries the file, so a script that does not exist is listed
        // too. The fallback test relies on this to see the attempt at a mode's own score settings.
        // The check sum mark shows the state at the start of the run.
        runs.push_back(file + (a1.empty() ? "" : " " + a1) + (getCrc32Active() ? " +crc" : ""));
        return OldConsole::run(file, a1, a2, a3, a4, a5, a6, a7, a8, result);
    }
    void output(const std::string& text) override
    {
        outputs.push_back(text);
        OldConsole::output(text);
    }
    Log runs;
    Log outputs;
};

// The disk, listed as archives list: two names that differ only in case.
class ListingDisk : public io::UnixFileSystem {
public:
    int findFiles(const std::string& directory, bool recursive, io::FileInfoList& out) override
    {
        // The made-up names go in after the real ones, so the sorted order the tests expect has to
        // come from the loader and not from the listing. Both names must end up as a single run of
        // objects/a/x.con.
        UnixFileSystem::findFiles(directory, recursive, out);
        for (const char* name : {"A/x.con", "a/X.con"}) {
            io::FileInfo info;
            info.name = name;
            // The size matters: objects/empty.con, with no content, is not among the expected
            // runs.
            info.size = 4;
            out.push_back(info);
        }
        return static_cast<int>(out.size());
    }
};

class LevelLoadTest : public GameTest {
protected:
    LevelLoadTest() : here(folder.path())
    {
        for (const char* file : {"levels/test/init.con", "levels/test/conquest.con", "levels/test/staticobjects.con",
                                 "objects/b/a.con", "objects/a/z.con",
                                 "objects/notes.con.txt", "objects/ai/bot.con", "objects/readme.txt"})
            EXPECT_TRUE(folder.write(file, "rem\n"));
        // Together with readme.txt this is a file the loader must pass over, while notes.con.txt
        // does run although .con is not at its end.
        EXPECT_TRUE(folder.write("objects/empty.con", ""));
        files = SmartPtr<io::FileManager>::adopt(new io::FileManager);
        disk = SmartPtr<io::UnixFileSystem>::adopt(new ListingDisk);
        files->setBaseSystem(disk.get());
        io::fileManager = files.get();
        // The earlier console is kept so that the destructor can put it back.
        m_previousConsole = std::exchange(io::mainConsole, &console);
        server->setGameLevelPath("levels/test/");
        server->setGameStartup("conquest.con");
    }
    ~LevelLoadTest() override
    {
        // Both globals point at members of this fixture, so they are reset here, before those
        // members are destroyed.
        io::mainConsole = m_previousConsole;
        io::fileManager = nullptr;
    }
    io::Console* m_previousConsole = nullptr;
    Log objectScripts() const
    {
        Log out;
        for (const std::string& run : console.runs)
            if (run.rfind("objects/", 0) == 0)
                out.push_back(run);
        return out;
    }

    // Must stay declared before here: members are built in declaration order, and here is
    // constructed from this folder's path.
    TempDir folder;
    CurrentDir here;
    SmartPtr<io::FileManager> files;
    SmartPtr<io::UnixFileSystem> disk;
    RecordingConsole console;
};

// The check sum is off for the global spawn groups, on from Init.con to the score settings and off
// again when load returns. Some expected names differ in case from the files written by the
// fixture, so the files must be found regardless of case.
TEST_F(LevelLoadTest, ScriptsRunInTheirOrderWithTheCheckSumAroundTheLevel)
{
    // An unusual size, to show that the load leaves the console's history setting as it was.
    console.setMaxHistorySize(50);
    server->setGamePlayMode(GPM_CQ);
    ASSERT_TRUE(server->load());
    EXPECT_EQ(console.runs, (Log{"vh6620/Game/GlobalSpawnGroups.con",
                                 "levels/test/Init.con +crc",
                                 "Animations/AnimationStates.con +crc",
                                 "objects/a/x.con +crc",
                                 "objects/a/z.con +crc",
                                 "objects/b/a.con +crc",
                                 "objects/notes.con.txt +crc",
                                 "levels/test/conquest.con host +crc",
                                 "levels/test/StaticObjects.con +crc",
                                 "Vh6620/Game/MaterialManagerSettings.con +crc",
                                 "Vh6620/Game/ScoreManagerSettings.con +crc"}));
    EXPECT_EQ(setup.calls, (Log{"adminSettings", "archives island"}));
    EXPECT_FALSE(console.getCrc32Active());
    EXPECT_EQ(console.getMaxHistorySize(), 50);
    ASSERT_GE(console.outputs.size(), 30u);
    // The output ends in thirty lines of a single space.
    EXPECT_EQ(Log(console.outputs.end() - 30, console.outputs.end()), Log(30, " "));
}

// The bot script keeps its sorted place between a/z.con and b/a.con. The check sum is switched off
// for that run alone and is on again for the next script.
TEST_F(LevelLoadTest, AIScriptsRunOnlyOnAnAILevelAndNeverIntoTheCheckSum)
{
    server->setIsAiLevel(true);
    server->load();
    EXPECT_EQ(objectScripts(), (Log{"objects/a/x.con +crc", "objects/a/z.con +crc", "objects/ai/bot.con",
                                    "objects/b/a.con +crc", "objects/notes.con.txt +crc"}));
}

TEST_F(LevelLoadTest, ScoreSettingsOfAModeFallBackToTheGeneralOnes)
{
    const struct {
        int mode;
        bool ownScript;
        Log expected;
    } cases[] = {
        {2, false, {"Vh6620/Game/ScoreManagerSettings.con"}},
        {3, false, {"Vh6620/Game/ScoreManagerSettingsTDM.con", "Vh6620/Game/ScoreManagerSettings.con"}},
        {3, true, {"Vh6620/Game/ScoreManagerSettingsTDM.con"}},
        {1, false, {"Vh6620/Game/ScoreManagerSettingsCTF.con", "Vh6620/Game/ScoreManagerSettings.con"}},
    };
    for (const auto& c : cases) {
        if (c.ownScript) {
            // The file stays in the folder for the rows that follow, so the row that expects the
            // fallback for mode 3 has to come before this one.
            ASSERT_TRUE(folder.write("vh6620/game/scoremanagersettingstdm.con", "rem\n"));
        }
        console.runs.clear();
        server->setGamePlayMode(static_cast<GamePlayMode>(c.mode));
        server->load();
        Log score;
        for (const std::string& run : console.runs)
            if (run.find("ScoreManager") != std::string::npos)
                score.push_back(run.substr(0, run.find(' ')));
        // Arguments and the check sum mark were cut off at the first space, so only the file names
        // are compared.
        EXPECT_EQ(score, c.expected) << c.mode;
    }
}

TEST_F(LevelLoadTest, OnlyObjectiveModeLoadsWithAnEmptyObjectiveManager)
{
    server->setGamePlayMode(GPM_CQ);
    server->load();
    EXPECT_EQ(gameobjects::objectiveManager, nullptr);
    server->setGamePlayMode(GPM_OBJECTIVEMODE);
    server->load();
    ASSERT_NE(gameobjects::objectiveManager, nullptr);
    // Marks the manager, so that a defender of 0 after the next load proves that nothing was
    // carried over.
    gameobjects::objectiveManager->setDefender(2);
    server->load();
    ASSERT_NE(gameobjects::objectiveManager, nullptr);
    EXPECT_EQ(gameobjects::objectiveManager->getDefender(), 0);
    EXPECT_TRUE(gameobjects::objectiveManager->getAttackerLoseTicketsOnDeath());
    EXPECT_EQ(gameobjects::objectiveManager->getRootObjective(1), nullptr);
}

TEST_F(LevelLoadTest, AMissingLevelIsReportedAndNothingOfItRuns)
{
    server->setGameLevelPath("levels/nope/");
    server->load();
    EXPECT_TRUE(debug.contains(c_DTError, "Level init.con file not found: levels/nope/Init.con"));
    // The global spawn groups run before the level is looked up, so they appear even for a level
    // that is missing.
    EXPECT_EQ(console.runs, Log{"vh6620/Game/GlobalSpawnGroups.con"});
    EXPECT_FALSE(console.getCrc32Active());

    server->setGameLevelPath("");
    EXPECT_FALSE(server->load());
}

} // namespace
} // namespace vhtest::game

namespace vhtest::game {
namespace {

using StartServerTest = LevelLoadTest;

TEST_F(StartServerTest, TheServerStartsOnceWithItsLevelBotsAndAutoexec)
{
    setup.gameMode = 2;
    server->setIsAiLevel(true);
    ASSERT_TRUE(server->startServer("127.0.0.1", 0, "", 0));
    // Kept to show that a refused second start leaves the same network server in place.
    io::NetServer* running = server->getNetServer();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(gameobjects::gameModeSession, &server->getGameModeSession());
    ASSERT_GE(console.runs.size(), 3u);
    EXPECT_EQ(console.runs.front(), "vh6620/Game/GlobalSpawnGroups.con");
    // The autoexec comes last, after the level and its bots, so its settings have the final word.
    EXPECT_EQ(Log(console.runs.end() - 2, console.runs.end()),
              (Log{"levels/test/SinglePlayer/Skirmish.con", "mods/test/Settings/ServerAutoexec.con"}));
    // The value stored at the start equals one worked out now, as no templates have changed in
    // between.
    EXPECT_EQ(server->getConFilesCheck(), server->checkAllConFiles());

    console.runs.clear();
    EXPECT_FALSE(server->startServer("127.0.0.1", 0, "", 0));
    EXPECT_EQ(server->getNetServer(), running);
    EXPECT_TRUE(console.runs.empty());

    EXPECT_TRUE(server->loadBots(2));
    EXPECT_EQ(console.runs, Log{"levels/test/SinglePlayer/Bots.con"});
    server->disconnect(0);
    EXPECT_EQ(server->getNetServer(), nullptr);
    EXPECT_EQ(gameobjects::gameModeSession, nullptr);
}

// The counterpart of the test above: neither the set-up's game mode nor the AI level is set here.
TEST_F(StartServerTest, WithoutHostingOrAnAILevelNeitherAutoexecNorBotsRun)
{
    ASSERT_TRUE(server->startServer("127.0.0.1", 0, "", 0));
    for (const std::string& run : console.runs) {
        EXPECT_EQ(run.find("ServerAutoexec"), std::string::npos);
        EXPECT_EQ(run.find("SinglePlayer"), std::string::npos);
    }
    EXPECT_FALSE(server->loadBots(0));
}

// The first start fails on a host name that cannot be resolved, the second on a port above 65535,
// the highest there is. Neither may leave a server or a session pointer behind.
TEST_F(StartServerTest, ANetworkServerThatCannotStartIsDropped)
{
    EXPECT_FALSE(server->startServer("no.such.address.invalid", 0, "", 0));
    EXPECT_EQ(server->getNetServer(), nullptr);
    EXPECT_FALSE(server->startServer("127.0.0.1", 70000, "", 0));
    EXPECT_EQ(server->getNetServer(), nullptr);
    EXPECT_EQ(gameobjects::gameModeSession, nullptr);
}

TEST(CheckValueTest, TemplateNamesSumModulo255)
{
    world::ObjectTemplateManager* templates = new world::ObjectTemplateManager;
    world::objectTemplateManager = templates;
    registerGameClasses();
    templates->registerTemplateClass(c_cameraTemplateClass, "FreeCamera");
    struct Probe : Game {
        // The probe lives on the stack, so counting references must never delete it.
        u32 addRef() override { return 1; }
        u32 release() override { return 1; }
        IBase* queryInterface(u32) override { return nullptr; }
        const std::string& getGameLevelPath() const override { return levelPath; }
        void destroyObject(world::IObject*) override {}
        void handleCollision(world::IObject*, world::IObject*, const Vec3&, const Vec3&, const Vec3&, int,
                             int) override
        {
        }
        void handleCollisionForProjectile(world::IObject*, world::IObject*, const Vec3&, const Vec3&, const Vec3&,
                                          int, int) override
        {
        }
        std::string levelPath;
    } probe;
    EXPECT_EQ(probe.checkAllConFiles(), 0);
    templates->createTemplate("FreeCamera", "abc");
    // The letters add up to 97 + 98 + 99 = 294, and 294 - 255 leaves 39.
    EXPECT_EQ(probe.checkAllConFiles(), 39);
    // Bytes above 127 count as negative numbers.
    templates->createTemplate("FreeCamera", "\xff");
    // The byte counts as -1, so the sum is 293 and leaves 38. Counted as 255 it would have left 39
    // unchanged.
    EXPECT_EQ(probe.checkAllConFiles(), 38);
    // Cleared before the manager is torn down, so the global does not dangle.
    world::objectTemplateManager = nullptr;
    templates->deleteAll();
    templates->release();
}

} // namespace
} // namespace vhtest::game
