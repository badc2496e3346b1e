/*
 * Tests the player manager's ids, names, class lookup, team choice, ranking, parking, update pass
 * and saving, and the module that registers it. The fixture owns a manager, makes it the global
 * one and keeps the players it creates, so a removed player stays valid until the test ends.
 * Removing a player takes it out of the manager but does not release the reference the test holds.
 * Steps within a test build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PlayerFakes.h"
#include "io/InstallationPath.h"
#include "support/DebugRecorder.h"
#include "support/FileSizeLimit.h"
#include "support/StubPlayer.h"
#include "support/TempDir.h"
#include "support/TempFileManager.h"
#include "world/player/PlayerManager.h"
#include "world/player/PlayerModule.h"

namespace vhtest::world {
namespace {

// Sets up a manager with two player classes for each test. Players made through its helpers are
// released together at the end, while stub players on a test's stack must be removed before they
// go out of scope.
class PlayerManagerTest : public ::testing::Test {
protected:
    PlayerManagerTest()
    {
        // The class manager has to know the classes before the player manager can create players
        // by their ids.
        registerPlayerClasses();
        manager.registerPlayerClass(CID_Player, "Player");
        manager.registerPlayerClass(c_gamePlayerClass, "VHPlayer");
        playerManager = &manager;
    }
    ~PlayerManagerTest() override
    {
        // Runs before the manager member is destroyed, so the players go while it still exists.
        for (IPlayer* p : m_made)
            p->release();
        playerManager = nullptr;
    }

    // Created through the manager; released at the end of the test.
    IPlayer* create(const std::string& name, int id = -1, u32 classId = CID_Player)
    {
        // Null when the id, name or class is refused; only real players are kept for release.
        IPlayer* p = manager.createPlayer(classId, name, id);
        if (p)
            m_made.push_back(p);
        return p;
    }
    GamePlayer* game(const std::string& name, int team = 0, int id = -1)
    {
        // Steps down through Player, which is valid only because the class id asks for a game
        // player. Null passes through both casts, hence the check afterwards.
        auto* p = static_cast<GamePlayer*>(static_cast<Player*>(create(name, id, c_gamePlayerClass)));
        if (p)
            p->team = team;
        return p;
    }
    // Returns a copy, which later changes to the manager's list do not touch.
    std::vector<IPlayer*> listed() { return {manager.getPlayers().begin(), manager.getPlayers().end()}; }

    PlayerManager manager;

private:
    std::vector<IPlayer*> m_made;
};

TEST_F(PlayerManagerTest, IdsAreTheLowestFree)
{
    IPlayer* a = create("a");
    IPlayer* b = create("b");
    EXPECT_EQ(a->getId(), 0);
    EXPECT_EQ(b->getId(), 1);
    manager.removePlayer(a);
    EXPECT_EQ(create("c")->getId(), 0);
    EXPECT_EQ(create("d", 5)->getId(), 5);
    // Ids 0, 1 and 5 are taken, so the lowest free one is 2.
    EXPECT_EQ(create("e")->getId(), 2);

    // A taken id refuses the player and keeps the active one.
    IPlayer* active = manager.getActivePlayer();
    EXPECT_EQ(create("f", 5), nullptr);
    EXPECT_EQ(manager.getActivePlayer(), active);
    EXPECT_EQ(manager.getPlayerFromName("f"), nullptr);

    // A parked player's id counts as free.
    ASSERT_TRUE(manager.deactivatePlayer(1));
    EXPECT_EQ(create("g")->getId(), 1);
    // Counts c, d, e and g; the parked b is left out.
    EXPECT_EQ(manager.getNumberOfPlayers(), 4);

    // The ids below the first free one belong to others (the game's clients).
    manager.setFirstFreeId(5);
    // The search starts at 5, which d holds, so h gets 6. Asking for a lower id outright still
    // works, as the next line shows.
    EXPECT_EQ(create("h")->getId(), 6);
    EXPECT_EQ(create("i", 3)->getId(), 3);
}

TEST_F(PlayerManagerTest, PlayersMadeForScriptsGoWithTheManager)
{
    // Nobody else holds them; the leak check sees one that stays.
    PlayerManager own;
    own.registerPlayerClass(CID_Player, "Player");
    ASSERT_NE(own.createPlayer("Player", "kept", -1), nullptr);
    IPlayer* removed = own.createPlayer("Player", "removed", -1);
    ASSERT_NE(removed, nullptr);
    // The remover takes the reference.
    own.removePlayer(removed);
    removed->release();
}

TEST_F(PlayerManagerTest, NamesAreUniqueWithoutRegardToCaseAndCleaned)
{
    IPlayer* a = create("Sniper");
    EXPECT_EQ(manager.getPlayerFromName("sNIPER"), a);
    EXPECT_EQ(create("SNIPER"), nullptr);
    // A refused name leaves no active player, unlike a taken id, which keeps the current one.
    EXPECT_EQ(manager.getActivePlayer(), nullptr);
    // Control characters and quotes go before the name is compared.
    EXPECT_EQ(create("Sni\"per\n"), nullptr);
    // The escaped quote also ends the hex escape, so the control character is exactly 1.
    IPlayer* b = create("Bad\x01\"Guy\"");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getName(), "BadGuy");
    EXPECT_EQ(manager.getPlayerFromName("badguy"), b);
    EXPECT_EQ(manager.getActivePlayer(), b);
    // An unknown class clears the active player too.
    EXPECT_EQ(create("x", -1, 12345), nullptr);
    EXPECT_EQ(manager.getActivePlayer(), nullptr);
}

TEST_F(PlayerManagerTest, ClassesMatchByPrefixSmallestIdFirst)
{
    // The empty string is a prefix of both names and picks the smaller id. "p" fits only Player,
    // since VHPlayer starts with another letter, and "Playerx" is longer than the name it
    // resembles.
    struct Case {
        const char* className;
        u32 expected; // 0: none
    } cases[] = {{"vh", c_gamePlayerClass}, {"VHPLAYER", c_gamePlayerClass}, {"p", CID_Player},
                 {"Playerx", 0},        {"", CID_Player},                   {"Q", 0}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        IPlayer* before = manager.getActivePlayer();
        IPlayer* p = manager.createPlayer(c.className, "p" + std::to_string(n++), -1);
        if (c.expected == 0) {
            EXPECT_EQ(p, nullptr);
            // A class name that matches nothing leaves the active player alone, while an unknown
            // class id clears it.
            EXPECT_EQ(manager.getActivePlayer(), before);
            continue;
        }
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getClassID(), c.expected);
        manager.removePlayer(p);
        // Players made by class name are held by the manager, and removal passes that reference to
        // the caller.
        p->release();
    }

    // The entry already in the list shows that the classes are appended and the list is not
    // cleared.
    PlayerClassList classes{{7, "kept"}};
    manager.getPlayerClasses(classes);
    EXPECT_EQ(classes, (PlayerClassList{{7, "kept"}, {CID_Player, "Player"}, {c_gamePlayerClass, "VHPlayer"}}));
    manager.registerPlayerClass(CID_Player, "Standard");
    EXPECT_EQ(manager.getClassNameFromPlayerClassID(CID_Player), "Standard");
    EXPECT_EQ(manager.getClassNameFromPlayerClassID(1), "UnknownPlayerClass");
    // Compares addresses: unknown ids share one string, so the returned reference does not point
    // at a temporary.
    EXPECT_EQ(&manager.getClassNameFromPlayerClassID(1), &manager.getClassNameFromPlayerClassID(2));
}

TEST_F(PlayerManagerTest, NextPlayerWrapsAroundTheIds)
{
    IPlayer* only = create("only", 4);
    // A player on its own is its own successor.
    EXPECT_EQ(manager.getNextPlayerFromId(4), only);
    manager.removePlayer(only);
    IPlayer* p2 = create("two", 2);
    IPlayer* p5 = create("five", 5);
    IPlayer* p9 = create("nine", 9);
    // From 9 the search wraps round to 2. Ids that nobody holds, such as 3 and -1, give null and
    // not the next higher player.
    struct Case {
        int id;
        IPlayer* expected;
    } cases[] = {{2, p5}, {5, p9}, {9, p2}, {3, nullptr}, {-1, nullptr}};
    for (const Case& c : cases)
        EXPECT_EQ(manager.getNextPlayerFromId(c.id), c.expected) << c.id;
    manager.setLocalHumanPlayer(5);
    EXPECT_EQ(manager.getLocalHumanPlayer(), p5);
    // An id that nobody holds clears the local human.
    manager.setLocalHumanPlayer(6);
    EXPECT_EQ(manager.getLocalHumanPlayer(), nullptr);
}

TEST_F(PlayerManagerTest, TeamChoiceFollowsTheWeightsAndTossesACoinOnTies)
{
    // The rows fit a rule that picks the team with the smaller (count + 1) / weight. Weights 2:1
    // with 2 and 1 players compare 3/2 with 2/1 and give team 1; with 4 and 1 players they compare
    // 5/2 with 2/1 and give team 2. Equal results go to the coin.
    struct Case {
        float w1, w2;
        int k1, k2;
        int expected; // 0: the coin decides
    } cases[] = {
        {1, 1, 3, 2, 2}, {1, 1, 2, 3, 1}, {1, 1, 2, 2, 0}, {1, 1, 0, 0, 0}, {2, 1, 0, 0, 1},
        {2, 1, 2, 1, 1}, {2, 1, 4, 1, 2}, {1, 3, 1, 2, 2}, {0, 0, 3, 0, 0}, {1, 0, 5, 0, 1},
    };
    int calls = 0;
    int coin = 0;
    manager.setRandomSource([&] {
        ++calls;
        return coin;
    });
    // Runs on across the rows, because names must be unique within the manager.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w1 << ":" << c.w2 << " with " << c.k1 << "/" << c.k2);
        std::vector<IPlayer*> added;
        for (int i = 0; i < c.k1 + c.k2; ++i)
            added.push_back(game("t" + std::to_string(n++), i < c.k1 ? 1 : 2));
        // Players outside teams 1 and 2 never count.
        added.push_back(game("t" + std::to_string(n++), 3));
        added.push_back(game("t" + std::to_string(n++), 0));
        // One even and one odd value, so both outcomes of the coin are seen: 6 gives team 1 and 3
        // gives team 2.
        for (int face : {6, 3}) {
            coin = face;
            calls = 0;
            const int team = manager.getTeamToAddPlayer(c.w1, c.w2);
            if (c.expected == 0) {
                EXPECT_EQ(team, (face & 1) + 1);
                EXPECT_EQ(calls, 1);
            } else {
                EXPECT_EQ(team, c.expected);
                // The random source must stay untouched when the counts decide.
                EXPECT_EQ(calls, 0);
            }
        }
        // Empties the teams, so the next row starts from its own counts.
        for (IPlayer* p : added)
            manager.removePlayer(p);
    }
}

TEST_F(PlayerManagerTest, TeamAndHumanCounts)
{
    GamePlayer* local = game("local", 1);
    GamePlayer* remoteOn = game("remoteOn", 1);
    remoteOn->remote = true;
    remoteOn->connected = true;
    GamePlayer* remoteOff = game("remoteOff", 2);
    remoteOff->remote = true;
    GamePlayer* bot = game("bot", 2);
    bot->ai = true;
    create("standard"); // local, human, in no team
    EXPECT_EQ(manager.getNrOfPlayerInTeam(1), 2);
    EXPECT_EQ(manager.getNrOfPlayerInTeam(2), 2);
    // Everyone but the bot: two in team 1, the remote one in team 2 and the standard player.
    EXPECT_EQ(manager.getNumberOfHumanPlayers(), 4);
    EXPECT_EQ(manager.getNrOfHumanPlayerInTeam(2), 1);
    // Local players count as connected although their flag is false, so only remoteOff drops out.
    EXPECT_EQ(manager.getNumberOfConnectedHumanPlayers(), 3);
    EXPECT_EQ(manager.getNrOfConnectedHumanPlayerInTeam(1), 2);
    // Team 2 has a bot and a human who is not connected.
    EXPECT_EQ(manager.getNrOfConnectedHumanPlayerInTeam(2), 0);
    (void)local;
}

TEST_F(PlayerManagerTest, RankingIsStableOnScoreKillsDeathsAndConnectTime)
{
    struct Row {
        int score, kills, deaths;
        double connect;
    };
    // Keys are compared in the order score, kills, deaths, connect time. In the last row the two
    // scores of 0 come before -2000000, and between those two the player without deaths leads. Its
    // extreme values must not push a player off the list.
    struct Case {
        const char* what;
        std::vector<Row> rows;
        std::vector<int> order; // indexes into rows, best first
    } cases[] = {
        {"kills break a score tie", {{10, 1, 0, 0}, {10, 3, 0, 0}, {5, 9, 0, 0}}, {1, 0, 2}},
        {"fewer deaths first", {{1, 1, 4, 0}, {1, 1, 2, 0}}, {1, 0}},
        {"later connection first", {{1, 1, 1, 10.0}, {1, 1, 1, 20.5}}, {1, 0}},
        {"full ties keep their order", {{3, 3, 3, 3}, {3, 3, 3, 3}, {3, 3, 3, 3}}, {0, 1, 2}},
        {"nobody drops out", {{-2000000, 0, 0, 0}, {0, 0, 2000000, 0}, {0, 0, 0, 5e6}}, {2, 1, 0}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<IPlayer*> players;
        for (const Row& r : c.rows) {
            GamePlayer* p = game("r" + std::to_string(n++));
            p->score = r.score;
            p->kills = r.kills;
            p->deaths = r.deaths;
            p->connectTime = r.connect;
            players.push_back(p);
        }
        // Turns the row indexes into the players made for this case.
        std::vector<IPlayer*> expected;
        for (int i : c.order)
            expected.push_back(players[static_cast<std::size_t>(i)]);
        const PlayerList& sorted = manager.getPlayersSortedByScore();
        EXPECT_EQ(std::vector<IPlayer*>(sorted.begin(), sorted.end()), expected);
        for (IPlayer* p : players)
            manager.removePlayer(p);
        EXPECT_TRUE(manager.getPlayersSortedByScore().empty());
    }
}

TEST_F(PlayerManagerTest, RenameKeepsTheNameIndexTrue)
{
    IPlayer* a = create("Alpha");
    IPlayer* b = create("Bravo");
    // Even a player's own name in other letters counts as taken.
    EXPECT_FALSE(manager.renamePlayer(a, "ALPHA"));
    EXPECT_FALSE(manager.renamePlayer(a, "bravo"));
    EXPECT_FALSE(manager.renamePlayer(nullptr, "x"));
    EXPECT_TRUE(manager.renamePlayer(a, "Char\"lie\t"));
    EXPECT_EQ(a->getName(), "Charlie");
    EXPECT_EQ(manager.getPlayerFromName("alpha"), nullptr);
    EXPECT_EQ(manager.getPlayerFromName("charlie"), a);

    // A name set behind the manager's back is not the index's.
    b->setName("Delta");
    // The index still holds this player as "bravo", which no longer matches its real name, so the
    // rename is refused.
    EXPECT_FALSE(manager.renamePlayer(b, "Echo"));
    EXPECT_EQ(manager.getPlayerFromName("bravo"), b);
    // Removing it still takes its old entry away.
    manager.removePlayer(b);
    EXPECT_EQ(manager.getPlayerFromName("bravo"), nullptr);
}

TEST_F(PlayerManagerTest, RemovalTakesOnlyThePlayersOwnEntries)
{
    // Neither stub has been given an id, and both are found under -1. Their names differ only in
    // case, so the two compete for the same index entries.
    StubPlayer first, second;
    first.setName("twin");
    second.setName("TWIN");
    manager.addPlayer(&first);
    manager.addPlayer(&second);
    manager.addPlayer(&second); // listed twice
    EXPECT_EQ(manager.getActivePlayer(), &second);
    // The first player added keeps the name and the id, while the last one added becomes active.
    EXPECT_EQ(manager.getPlayerFromName("twin"), &first);
    EXPECT_EQ(manager.getPlayerFromId(-1), &first);

    manager.setLocalHumanPlayer(&first);
    manager.removePlayer(&second);
    // One removal takes out both listings of the second player.
    EXPECT_EQ(listed(), std::vector<IPlayer*>{&first});
    // The shared name and id belong to the first player, so removing the other must leave them.
    EXPECT_EQ(manager.getPlayerFromName("twin"), &first);
    EXPECT_EQ(manager.getPlayerFromId(-1), &first);
    EXPECT_EQ(manager.getActivePlayer(), nullptr);
    EXPECT_EQ(manager.getLocalHumanPlayer(), &first);

    manager.setActivePlayer(&first);
    manager.removePlayer(&first);
    EXPECT_EQ(manager.getPlayerFromName("twin"), nullptr);
    EXPECT_EQ(manager.getLocalHumanPlayer(), nullptr);
    EXPECT_EQ(manager.getActivePlayer(), nullptr);
    EXPECT_EQ(manager.getNumberOfPlayers(), 0);
}

TEST_F(PlayerManagerTest, ParkedPlayersKeepTheirNameButNotTheirId)
{
    IPlayer* a = create("a");
    GamePlayer* b = game("b");
    IPlayer* c = create("c");
    manager.setLocalHumanPlayer(b);
    EXPECT_FALSE(manager.deactivatePlayer(7));
    ASSERT_TRUE(manager.deactivatePlayer(1));
    EXPECT_EQ(manager.getPlayerFromId(1), nullptr);
    EXPECT_EQ(manager.getPlayerFromName("B"), b);
    EXPECT_EQ(manager.getLocalHumanPlayer(), nullptr);
    // The parked player was not the active one, so c stays active.
    EXPECT_EQ(manager.getActivePlayer(), c);
    // Parking looks only among the active ids, and 1 is no longer one of them.
    EXPECT_FALSE(manager.deactivatePlayer(1));

    EXPECT_FALSE(manager.reactivatePlayer(0));
    ASSERT_TRUE(manager.reactivatePlayer(1));
    // A player that comes back goes to the end of the list and not to its old place.
    EXPECT_EQ(listed(), (std::vector<IPlayer*>{a, c, b}));
    EXPECT_EQ(manager.getPlayerFromId(1), b);
    EXPECT_EQ(manager.getLocalHumanPlayer(), b);

    // A remote player coming back is not made the local human; an id taken
    // meanwhile stays with its new owner.
    b->remote = true;
    ASSERT_TRUE(manager.deactivatePlayer(1));
    IPlayer* d = create("d");
    EXPECT_EQ(d->getId(), 1);
    // Gives the local role to someone else, so it would show if the returning player took it.
    manager.setLocalHumanPlayer(a);
    ASSERT_TRUE(manager.reactivatePlayer(1));
    // Both players now have id 1, but the lookup keeps d; b is only in the list.
    EXPECT_EQ(manager.getPlayerFromId(1), d);
    EXPECT_EQ(manager.getLocalHumanPlayer(), a);
    EXPECT_EQ(listed().back(), b);

    // Removing a parked player leaves nothing of it behind.
    ASSERT_TRUE(manager.deactivatePlayer(0));
    manager.removePlayer(a);
    EXPECT_FALSE(manager.reactivatePlayer(0));
}

TEST_F(PlayerManagerTest, UpdatePassSurvivesPlayersLeavingDuringIt)
{
    GamePlayer* a = game("a");
    GamePlayer* b = game("b");
    GamePlayer* c = game("c");
    GamePlayer* d = game("d");
    // Puts d in another update group, so the default pass must skip it.
    d->setUpdateFrequencyType(static_cast<UpdateFreqencyType>(1));
    std::vector<std::string> updated;
    auto note = [&](GamePlayer* p) { updated.push_back(p->getName()); };
    a->onUpdate = [&](GamePlayer* p) {
        note(p);
        manager.removePlayer(p); // itself
        // The pointer to b stays valid because the fixture holds its reference until the end of
        // the test.
        manager.removePlayer(b); // and the next one
    };
    c->onUpdate = note;
    d->onUpdate = note;
    manager.updatePlayers(0.1f, UFTDefault, 3);
    // b left before its turn came, and c is still reached although two players before it are gone.
    EXPECT_EQ(updated, (std::vector<std::string>{"a", "c"}));
    updated.clear();
    manager.updatePlayers(0.1f, static_cast<UpdateFreqencyType>(1), 3);
    EXPECT_EQ(updated, std::vector<std::string>{"d"});
}

TEST_F(PlayerManagerTest, SavesEveryPlayerThatWritesItself)
{
    TempFileManager files;
    const TempDir& temp = files.folder();

    // With no players the save still succeeds and writes an empty file.
    EXPECT_TRUE(manager.saveAllPlayers("empty.con"));
    EXPECT_EQ(temp.read("empty.con"), "");

    IPlayer* bot = create("Bot One");
    bot->setFlags(PFIsAi);
    StubPlayer silent; // writes nothing of itself
    manager.addPlayer(&silent);
    game("Human");
    EXPECT_TRUE(manager.saveAllPlayers("saves/players.con"));
    // Players are written with their registered class names. A name with a space is quoted, one
    // without is not, and the stub adds no line.
    EXPECT_EQ(temp.read("saves/players.con"),
              "Player.create Player \"Bot One\"\nPlayer.isAi 1\nPlayer.create VHPlayer Human\n");
    EXPECT_FALSE(manager.saveAllPlayers(""));

    // Only inside the installation folder.
    DebugRecorder debug;
    // Tries an absolute path, a backslash climb, a climb hidden behind a real folder and the bare
    // parent folder. Each adds one warning, which makes the four counted below.
    for (const char* outside : {"/tmp/players.con", "..\\players.con", "saves/../../players.con", ".."}) {
        EXPECT_FALSE(manager.saveAllPlayers(outside)) << outside;
    }
    EXPECT_EQ(debug.texts(c_DTWarning).size(), 4u);
    // Two dots at the start of a file name are not a step to the parent folder.
    EXPECT_TRUE(manager.saveAllPlayers("saves/..players.con"));

    // Below the running mod's folder; a failed write leaves the old file whole.
    kelv::sarn::io::setScriptWriteFolder("mods/demo/");
    EXPECT_TRUE(manager.saveAllPlayers("level/players.con"));
    EXPECT_EQ(temp.read("mods/demo/level/players.con"), temp.read("saves/players.con"));
    {
        // Eight bytes are fewer than the players need, so the write fails midway. The inner scope
        // ends the limit before the later steps.
        FileSizeLimit full(8);
        EXPECT_FALSE(manager.saveAllPlayers("level/players.con"));
    }
    // The folder is a global setting and would otherwise carry over into other tests.
    kelv::sarn::io::setScriptWriteFolder("");
    EXPECT_EQ(temp.read("mods/demo/level/players.con"), temp.read("saves/players.con"));
    EXPECT_TRUE(debug.contains(c_DTWarning, "mods/demo/level/players.con"));
    // The stub is on the stack and dies before the fixture's manager, so it must leave the list
    // first.
    manager.removePlayer(&silent);
}

TEST(PlayerModuleTest, RegistersTheManagerAndThePlayerClass)
{
    auto* module = new PlayerModule;
    std::vector<ClassRegInfo> classes;
    module->getClassList(classes);
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_EQ(classes[0].classId, 50036u);
    EXPECT_EQ(classes[0].name, "kelv.sarn.world.PlayerManager.Standard");
    EXPECT_EQ(classes[1].classId, 50151u);
    EXPECT_EQ(classes[1].name, "kelv.sarn.world.Player.Standard");
    EXPECT_EQ(classes[0].create(IID_IPlayerManager, module), nullptr); // no aggregation
    // An interface that the class does not offer gives null.
    EXPECT_EQ(classes[0].create(IID_IPlayer, nullptr), nullptr);

    auto* manager = static_cast<IPlayerManager*>(classes[0].create(IID_IPlayerManager, nullptr));
    ASSERT_NE(manager, nullptr);
    // Must be set before the module starts, because starting it registers the player class with
    // the global manager, as the next check shows.
    playerManager = manager;
    EXPECT_TRUE(module->init());
    EXPECT_EQ(manager->getClassNameFromPlayerClassID(50151), "Player");
    auto* player = static_cast<IPlayer*>(classes[1].create(IID_IPlayer, nullptr));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getClassID(), 50151u);
    player->release();
    EXPECT_TRUE(module->close());
    // A result of 0 shows that the module kept no reference to the manager after closing.
    EXPECT_EQ(manager->release(), 0u);
    EXPECT_EQ(playerManager, nullptr); // a dying manager clears the global
    module->release();
}

} // namespace
} // namespace vhtest::world
