// The game object's kits, input queues, spawning, names, skins, scout
// cameras, lists, version texts and the precache script.
#include <cstdlib>

#include "base/math/MatrixFunctions.h"
#include "game/GameFixture.h"
#include "game/PreCacheWriter.h"
#include "io/File.h"
#include "server/Setup.h"
#include "support/TempFileManager.h"
#include "support/WriteFolderScope.h"

namespace vhtest::game {
namespace {

// Checks the behaviour the game server inherits from Game, through a base-class reference to the
// fixture's server. Virtual calls on that reference still reach the server's overrides, which is
// why some tests write Game:: to get the base version. Most tests fill the object through its
// setters and then read back a list, a name or a text. The precache test goes on to write its
// script to disk and read it back through the file manager.
class GameObjectsTest : public GameTest {
protected:
    Game& base() { return *server; }
};

TEST_F(GameObjectsTest, TheFirstKitUnderAKeyStaysAndKitsComeInKeyOrder)
{
    // The key is the first number times 256 plus the second: (1, 2) gives 258 and (2, 1) gives
    // 513. (1, 256) overflows into 512, the key of (2, 0), so "wide" takes the place and "dropped"
    // is lost. The calls are out of key order so that the sorted result means something.
    base().setKit(2, 1, "axisMedic");
    base().setKit(1, 2, "first");
    base().setKit(1, 2, "second");
    base().setKit(1, 256, "wide");
    base().setKit(2, 0, "dropped");
    const std::map<int, std::string> expected{{258, "first"}, {512, "wide"}, {513, "axisMedic"}};
    EXPECT_EQ(base().getKits(), expected);
}

TEST_F(GameObjectsTest, InputsQueueOnlyForPlayersWithAQueue)
{
    // A player the server makes itself has a queue.
    const int ann = server->createPlayer("Ann", 1, nullptr, Pos3{}, false);
    ASSERT_GE(ann, 0);
    io::PlayerInput input;
    input.values[io::PIFire] = 1.0f;
    base().addPlayerInput(ann, input);
    // The same variable is changed and added again. The front entry must still read 1.0 below, so
    // the queue has to hold copies.
    input.values[io::PIFire] = 0.0f;
    base().addPlayerInput(ann, input);
    // Adding for an id without a queue is ignored and must not create one, as the null answer for
    // 77 confirms.
    base().addPlayerInput(77, input);
    Game::PlayerInputQueue* queue = base().getPlayerInputs(ann);
    ASSERT_NE(queue, nullptr);
    ASSERT_EQ(queue->size(), 2u);
    EXPECT_EQ(queue->front().values[io::PIFire], 1.0f);
    EXPECT_EQ(base().getPlayerInputs(77), nullptr);
}

TEST_F(GameObjectsTest, PlayersAreFoundByIdForSpawningAndTemplates)
{
    VHPlayer* ann = human("Ann", 3);
    EXPECT_FALSE(base().spawnTemplateName(9, "Soldier"));
    EXPECT_TRUE(base().spawnTemplateName(3, "Soldier"));
    EXPECT_EQ(ann->m_spawnTemplateName, "Soldier");
    EXPECT_FALSE(base().spawnPlayer(9));
    // The base refuses the spawn itself, but the player was found.
    EXPECT_TRUE(base().spawnPlayer(3));
    EXPECT_TRUE(base().killPlayer(3));
    EXPECT_FALSE(base().killPlayer(9));
    base().setSpawnGroup(ann, 4);
    // A null player is ignored, so Ann keeps group 4.
    base().setSpawnGroup(nullptr, 5);
    EXPECT_EQ(ann->m_spawnGroup, 4);
}

TEST_F(GameObjectsTest, ASpawnedObjectIsTurnedPlacedSaveableAndActive)
{
    // The game object's own form; the game server replaces it.
    EXPECT_FALSE(base().Game::spawnObject("NoSuchTemplate", Pos3{}, Vec3{}));
    EXPECT_EQ(base().Game::spawnObject(nullptr, Pos3{}, Vec3{}), nullptr);
    const Pos3 at{10.0f, 2.0f, -4.0f};
    ASSERT_NE(base().Game::spawnObject(templates->getTemplate("MultiPlayerFreeCamera"), at, Vec3{90.0f, 0.0f, 0.0f}),
              nullptr);
    ASSERT_FALSE(shelf.made.empty());
    // The camera spawned last is at the back of the shelf, which is the object just made.
    const FakeCamera& made = *shelf.made.back();
    Mat4 quarter;
    setRotation(quarter, Vec3{90.0f, 0.0f, 0.0f});
    const Mat4& m = made.getAbsoluteTransformation();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_NEAR(m[row][col], quarter[row][col], 1e-6f) << row << "," << col;
    // The loop compares against setRotation's own result; this fixed value also pins the direction
    // of the quarter turn, so a change in setRotation itself would show.
    EXPECT_NEAR(m[0][2], -1.0f, 1e-6f);
    EXPECT_EQ(m.getTranslation().x, 10.0f);
    EXPECT_EQ(m.getTranslation().z, -4.0f);
    EXPECT_EQ(made.getAbsolutePosition().y, 2.0f);
    EXPECT_NE(made.m_flags & 0x40000u, 0u);
    EXPECT_EQ(templates->getActiveObjectTemplate(), templates->getTemplate("MultiPlayerFreeCamera"));
    // A null template gives an empty list whatever the count.
    EXPECT_TRUE(base().Game::spawnMultipleObjects(nullptr, 3).empty());
}

TEST_F(GameObjectsTest, PairedNamesAreTriedThenNumbered)
{
    for (const char* name : {"F1", "F2"})
        base().addFirstNameOnTeam(1, name);
    // Names pair by position, so S3 has no first name to go with and never appears. The name added
    // for team 3 must not leak into team 1.
    for (const char* name : {"S1", "S2", "S3"})
        base().addSecondNameOnTeam(1, name);
    base().addFirstNameOnTeam(3, "Nobody");
    std::set<std::string> given;
    // Asking for a name does not reserve it: no players are made here, so ten calls keep giving
    // the same two pairs.
    for (int i = 0; i < 10; ++i)
        given.insert(base().getRandomNameForTeam(1));
    EXPECT_EQ(given, (std::set<std::string>{"F1 S1", "F2 S2"}));
    human("F1 S1", 1);
    // Written in lower case on purpose: it must still block "F2 S2", so names are compared without
    // regard to case.
    human("f2 s2", 2);
    const std::string next = base().getRandomNameForTeam(1);
    // With both pairs taken, a number is appended directly to the pair: "F1 S1" becomes "F1 S11".
    EXPECT_TRUE(next == "F1 S11" || next == "F2 S21") << next;
    human(next, 3);
    const std::string after = base().getRandomNameForTeam(1);
    // Either the other pair gets a 1 or the pair just used moves on to 2, depending on which pair
    // is picked.
    EXPECT_TRUE(after == "F1 S11" || after == "F2 S21" || after == "F1 S12" || after == "F2 S22") << after;
    EXPECT_NE(after, next);
}

TEST_F(GameObjectsTest, RandomNamesCombineFreelyAndNumberTheTwentiethTry)
{
    const std::vector<std::string> first{"F1", "F2"};
    const std::vector<std::string> second{"S1", "S2", "S3"};
    for (const std::string& n : first)
        base().addFirstNameOnTeam(2, n);
    for (const std::string& n : second)
        base().addSecondNameOnTeam(2, n);
    base().setRandomNames(true);
    int id = 1;
    // Two first names and three second names make six combinations, and all six are taken, so
    // every random try must fail.
    for (const std::string& f : first)
        for (const std::string& s : second)
            human(f + " " + s, id++, 2);
    // Replays the draws the name search is expected to make: two std::rand calls per try, first
    // name before second. Only the twentieth pair is kept. Changing the number or order of draws
    // in the search breaks this prediction.
    std::srand(99);
    std::string twentieth;
    for (int i = 0; i < 20; ++i) {
        const auto a = static_cast<std::size_t>(std::rand()) % first.size();
        const auto b = static_cast<std::size_t>(std::rand()) % second.size();
        twentieth = first[a] + " " + second[b];
    }
    // Seeding again makes the search start from the same sequence; any std::rand call in between
    // would shift it.
    std::srand(99);
    EXPECT_EQ(base().getRandomNameForTeam(2), twentieth + "1");
}

TEST_F(GameObjectsTest, WithoutNamesPlayersAreNumbered)
{
    base().addFirstNameOnTeam(1, "Only");
    // Team 1 has a first name but no second, so no pair can be formed and the plain "Player" is
    // used.
    EXPECT_EQ(base().getRandomNameForTeam(1), "Player");
    human("Player", 1);
    human("Player2", 2);
    // "Player" and "Player2" are taken, which leaves "Player3"; team 3 has no names at all.
    EXPECT_EQ(base().getRandomNameForTeam(3), "Player3");
}

TEST_F(GameObjectsTest, SkinsKeepTheFirstAndScoutCamerasAreListedOnce)
{
    base().setTeamSkin(1, "a");
    base().setTeamSkin(1, "b");
    EXPECT_EQ(base().getTeamSkin(1), "a");
    EXPECT_EQ(base().getTeamSkin(2), "");

    FakeCamera one(shelf.log);
    FakeCamera two(shelf.log);
    base().placeScoutCamera(&one);
    base().placeScoutCamera(&two);
    base().placeScoutCamera(&one);
    // Placing the first camera twice leaves one entry for it, after the second camera.
    EXPECT_EQ(base().getScoutCameraList(), (std::list<world::IObject*>{&two, &one}));
    base().removeScoutCamera(&two);
    // Removing a camera that is no longer listed changes nothing.
    base().removeScoutCamera(&two);
    EXPECT_EQ(base().getScoutCameraList(), (std::list<world::IObject*>{&one}));
}

TEST_F(GameObjectsTest, PlayersAreListedOneALine)
{
    EXPECT_EQ(base().listPlayers(), "");
    human("Ann", 4);
    VHPlayer* bot = human("Bot", 7);
    bot->setIsAIPlayer(true);
    bot->setIsRemote(true);
    // Each part brings its own spaces, hence the blank before each line end and the double blank
    // between "remote" and "is ai".
    EXPECT_EQ(base().Game::listPlayers(), "id:4 Ann is local \nid:7 Bot is remote  is ai \n");
}

// A game server whose map votes a test can raise.
class VotingServer : public TestServer {
public:
    void addMapVotes(std::size_t position, int times)
    {
        // at() throws for a position without an entry. The sum is computed as int and narrowed to
        // eight bits, so a total above 255 would wrap.
        m_mapVotes.at(position) = static_cast<std::uint8_t>(m_mapVotes.at(position) + times);
    }
};

TEST_F(GameObjectsTest, MapsAreListedWithTheirVotes)
{
    kelv::vh::Setup startup;
    startup.addLevel("island", "ctf", "vh6620");
    startup.addLevel("desert", "objm", "xpack1");
    VotingServer voting;
    voting.addMapVotes(1, 3);
    // The vote count is written only for a map that has votes: the island has none and its line
    // ends after the mode.
    EXPECT_EQ(voting.listMaps(),
              "Map:0 'island' Mod:vh6620 GPM:GPM_CTF\nMap:1 'desert' Mod:xpack1 GPM:GPM_OBJECTIVEMODE NumVotes:3\n");
}

TEST_F(GameObjectsTest, VersionTextsAndModeNames)
{
    EXPECT_EQ(Game::getVersionNumber(), "v1.612");
    EXPECT_EQ(Game::getFullVersion(), "VH6620 v1.612");
    EXPECT_EQ(gpmToString(stringToGPM("CONQUEST")), "GPM_CQ");
    // Equal addresses show that the text is a lasting string, so callers may keep the reference.
    EXPECT_EQ(&gpmToString(GPM_TDM), &gpmToString(GPM_TDM));
    // A value without a name of its own falls back to GPM_CQ and logs the error checked next.
    EXPECT_EQ(gpmToString(static_cast<GamePlayMode>(6)), "GPM_CQ");
    EXPECT_TRUE(debug.contains(c_DTError, "The game type is not defined and is not default (GPM_CQ)."));
}

TEST_F(GameObjectsTest, ThePrecacheScriptListsEachTemplateOnce)
{
    TempFileManager folder;
    const std::string head = "Rem\nRem PreCache Objects\nRem\n\nObject.active __VH_NONE__\n";
    // With nothing recorded, only the heading and the closing line remain.
    EXPECT_EQ(precacheScript(), head + "Object.active __VH_NONE__\n");
    world::IObjectTemplate* camera = templates->getTemplate("MultiPlayerFreeCamera");
    world::IObjectTemplate* other = templates->createTemplate("FreeCamera", "AnotherCamera");
    ASSERT_NE(other, nullptr);
    io::NetworkManager::PreCacheMap& map = network->getPreCacheMap();
    map[static_cast<int>(other->getId())] = true;
    map[static_cast<int>(camera->getId())] = true;
    // The map is keyed by template id, so recording the camera again adds no second entry.
    map[static_cast<int>(camera->getId())] = true;
    map[4000] = true; // no longer a template
    // Orders the two by id, as the script does, so the test need not assume which template got the
    // lower one.
    const auto [low, high] = std::minmax(camera, other, [](auto* a, auto* b) { return a->getId() < b->getId(); });
    const std::string expected = head + "Object.create " + low->getName() + "\nObject.delete\nObject.create " +
                                 high->getName() + "\nObject.delete\nObject.active __VH_NONE__\n";
    EXPECT_EQ(precacheScript(), expected);
    // Below the mod's folder, where the level's read finds it before the installation's copy.
    const WriteFolderScope mod("mods/m/");
    io::fileManager->addDiskOverlay("vh6620/levels/island/", "mods/m/");
    // This copy has different content, so the read below reveals which of the two files was found.
    ASSERT_TRUE(folder.folder().write("vh6620/levels/island/precache.con", "rem the installation's copy\n"));
    ASSERT_TRUE(writePrecacheScript("vh6620/levels/island/"));
    EXPECT_EQ(folder.folder().read("mods/m/vh6620/levels/island/precache.con"), expected);
    // Opened with other capitals than the name it was written under; the lookup must find it all
    // the same.
    io::File read("vh6620/levels/island/PreCache.con", io::FMOpen, io::FARead, 0);
    ASSERT_TRUE(read.isOpen());
    std::string text(read.getSize(), '\0');
    ASSERT_EQ(read.read(text.data(), read.getSize()), text.size());
    EXPECT_EQ(text, expected);
    // A path that climbs out of its folder is refused.
    EXPECT_FALSE(writePrecacheScript("../elsewhere/"));
}

} // namespace
} // namespace vhtest::game
