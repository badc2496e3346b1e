// What control points and flags ask of the game server: scores through the
// score rules, pick-ups and drops told to the clients before the item acts,
// objects made on every client, and spawn groups and object spawners from
// the spawn-point manager. The game's player answers what they read of it.
#include <string>
#include <vector>

#include "game/RulesFakes.h"
#include "gameobjects/GameModePlayers.h"
#include "multiplayer/GamePlayEvents.h"

namespace vhtest::game {
namespace {

namespace gm = kelv::vh::gameobjects;

// Calls the game server through its game-mode session interface and reads the results from fakes:
// the score recorder, the client's sent and queued messages, the shared object log and the
// spawn-point manager. One human player with id 2 is made before each test and is the one who
// scores, picks up or drops. take() returns the log gathered so far and empties it, so tests also
// call it beforehand to discard set-up entries.
class GameModeSessionTest : public RulesTest {
protected:
    GameModeSessionTest() { picker = human("Picker", 2, 1); }
    gm::IGameModeSession& session() { return server->getGameModeSession(); }
    VHPlayer* picker = nullptr;
};

TEST_F(GameModeSessionTest, TheThreeGameModeScoresAreScoredAndToldAndNoOtherKind)
{
    server->setGameStatus(GameStatus::Playing);
    struct Case {
        int kind;
        Log scored;
    };
    const std::vector<Case> cases = {
        {gm::c_scoreFlagCapture, {"Picker 0"}}, {gm::c_scoreAttack, {"Picker 1"}},
        {gm::c_scoreDefence, {"Picker 2"}},     {3, {}},
        {-1, {}},
    };
    // Both recorders are emptied per case, and a kind that scores nothing must also send nothing:
    // for 3 and -1 the expected message list is empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        scores.events.clear();
        client->sent.clear();
        session().handleScore(picker, c.kind);
        EXPECT_EQ(scores.events, c.scored);
        EXPECT_EQ(client->sent, c.scored.empty() ? Log{} : types({GEScoreMsg}));
    }
    scores.events.clear();
    // Attack did score in the table above, so only the null player can account for the silence
    // here.
    session().handleScore(nullptr, gm::c_scoreAttack);
    EXPECT_TRUE(scores.events.empty());
}

TEST_F(GameModeSessionTest, AFlagsPickupAndDropAreToldBeforeTheFlagActs)
{
    auto* flag = static_cast<RuleObject*>(
        server->createObjectOnAllClients(templates->getTemplate("RedFlag"), Pos3{}, Vec3{}, true, 0));
    flag->item = true;
    RuleObject carrier(log, "Carrier");
    for (bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "drop" : "pickup");
        client->sent.clear();
        client->queued.clear();
        // Discards the creation entry, or whatever the previous round left, so the last check sees
        // just the flag's own reaction.
        take();
        if (drop)
            session().handleDrop(flag, picker, &carrier);
        else
            session().handlePickup(flag, picker, &carrier);
        EXPECT_EQ(client->sent, types({GEFlagHolder}));
        const auto* told = client->queuedEvent<FlagHolderEvent>();
        ASSERT_NE(told, nullptr);
        EXPECT_EQ(told->holding, !drop);
        EXPECT_EQ(told->playerId, 2);
        EXPECT_EQ(take(), Log{drop ? "RedFlag droppedBy Picker" : "RedFlag pickedUpBy Picker"});
    }
}

TEST_F(GameModeSessionTest, ObjectsAreSpawnedOnEveryClientOrNotAtAll)
{
    const Pos3 at{4.0f, 5.0f, 6.0f};
    take();
    world::IObject* made = session().spawnObject(templates->getTemplate("RedFlag"), at, Vec3{});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getAbsolutePosition(), at);
    EXPECT_EQ(take(), Log{"create RedFlag"});
    // A refused name makes the creation fail, and the session passes that on as null, as it does
    // for a null template.
    rules->refuse.insert("Crate");
    EXPECT_EQ(session().spawnObject(templates->getTemplate("Crate"), at, Vec3{}), nullptr);
    EXPECT_EQ(session().spawnObject(nullptr, at, Vec3{}), nullptr);
}

TEST_F(GameModeSessionTest, SpawnGroupsChangeTeamOnlyWhereAllowedAndSpawnersAreListedById)
{
    spawnPoints.groups[3].team = 1;
    spawnPoints.groups[4].team = 1;
    // Group 3 may change and goes to team 2, group 4 is locked and stays at 1, and 9 is a group
    // nobody set up.
    spawnPoints.groups[4].enableToChangeTeam = false;
    session().setSpawnGroupTeam(3, 2);
    session().setSpawnGroupTeam(4, 2);
    session().setSpawnGroupTeam(9, 2);
    EXPECT_EQ(spawnPoints.groups[3].team, 2);
    EXPECT_EQ(spawnPoints.groups[4].team, 1);
    // count() looks without inserting; groups[9] would itself create the entry this line denies.
    EXPECT_EQ(spawnPoints.groups.count(9), 0u);

    RuleObject first(log, "First");
    RuleObject second(log, "Second");
    spawnPoints.spawners[5] = {&first, &second};
    // Comparing addresses shows that the manager's own list is handed out, not a copy.
    EXPECT_EQ(session().getObjectSpawners(5), &spawnPoints.spawners[5]);
    EXPECT_EQ(session().getObjectSpawners(6), nullptr);
    EXPECT_EQ(session().getObjectSpawners(-1), nullptr);

    // With no manager the setter has no result to check; it only has to return, and the lookup
    // answers null.
    rules::vhSpawnPointManager = nullptr;
    session().setSpawnGroupTeam(3, 1);
    EXPECT_EQ(session().getObjectSpawners(5), nullptr);
}

TEST_F(GameModeSessionTest, TheGamesPlayerAnswersAliveAndFlagToTheGameObjects)
{
    EXPECT_FALSE(gm::gamemode::isAlive(picker));
    picker->m_isAlive = true;
    EXPECT_TRUE(gm::gamemode::isAlive(picker));
    gm::gamemode::setHasFlag(picker, true);
    EXPECT_TRUE(picker->m_hasFlag);
    // The field is cleared directly, so hasFlag must read the player and not a value remembered by
    // setHasFlag.
    picker->m_hasFlag = false;
    EXPECT_FALSE(gm::gamemode::hasFlag(picker));
}

} // namespace
} // namespace vhtest::game
