#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "support/FakeAIMain.h"

namespace vhtest::game {
namespace {

class PlayersTest : public GameTest {
protected:
    ~PlayersTest() override { ai::IAIMain::instance = nullptr; }
    int bot(const std::string& name, int team = 1)
    {
        return server->createPlayer(name, team, nullptr, Pos3{7.0f, 8.0f, 9.0f}, true);
    }
    FakeAIMain aiMain;
};

TEST_F(PlayersTest, NamesInUseGetASuffix)
{
    const struct {
        const char* name;
        int id;
        const char* expected;
    } cases[] = {
        {"Bob", 1, "Bob"},
        {"Bob", 3, "Bob_3"},
        {"bob", 4, "bob_4"},
        {"Bob", 3, nullptr}, // the id is in use
        {"Bob", 5, "Bob_5"},
        {"Bob_3", 6, "Bob_3_6"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", 7, "ABCDEFGHIJKLMNOPQRSTUVW"},
        {"ABCDEFGHIJKLMNOPQRSTUVWxyz", 8, "ABCDEFGHIJKLMNOPQRSTUVW_8"},
    };
    for (const auto& c : cases) {
        VHPlayer* p = human(c.name, c.id);
        if (c.expected == nullptr) {
            EXPECT_EQ(p, nullptr) << c.name << " " << c.id;
            continue;
        }
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->getName(), c.expected);
        EXPECT_EQ(p->getId(), c.id);
    }
    // Bob and Bob_10 taken: the numbers from 0 come next.
    ASSERT_NE(human("Bob_10", 20), nullptr);
    VHPlayer* p = human("Bob", 10);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getName(), "Bob_0");
}

TEST_F(PlayersTest, ANewPlayerHasItsFreeCameraAndItsDefaults)
{
    setup.allies = Pos3{40.0f, 50.0f, 60.0f};
    VHPlayer* p = human("Ann", 2, 2);
    ASSERT_NE(p, nullptr);
    FakeCamera* camera = cameraOf(p);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->getName(), "Ann_Camera");
    EXPECT_EQ(p->getDefaultVehicle(), camera);
    EXPECT_EQ(p->getVehicle(), camera);
    EXPECT_EQ(p->getCamera(), static_cast<world::ICameraObject*>(camera));
    // A human's camera waits at its team's place.
    EXPECT_EQ(camera->getAbsolutePosition(), setup.allies);
    EXPECT_EQ(p->getTeam(), 2);
    EXPECT_EQ(p->m_spawnTemplateName, "USSoldier");
    EXPECT_FALSE(p->m_isAlive);
    EXPECT_EQ(p->m_timeToSpawn, 25.0f);
    // The player is replicated under 2 * id + 1, its camera right after it.
    EXPECT_EQ(p->getNetworkableId(), 5);
    EXPECT_EQ(server->getNrOfHumanPlayers(), 1);
    EXPECT_EQ(server->getNrOfPlayers(), 1);
    EXPECT_EQ(shelf.log, (Log{"Ann_Camera enter", "Ann_Camera message 2", "Ann_Camera message 4"}));
}

TEST_F(PlayersTest, SpawnDelayOfANewPlayer)
{
    const struct {
        bool waves;
        float waveTimer;
        float delay;
        float expected;
    } cases[] = {{true, 3.0f, 3.0f, 25.0f}, {true, 8.0f, 3.0f, 8.0f}, {false, 0.0f, 200.0f, 127.0f},
                 {false, 0.0f, -4.0f, 0.0f}};
    int id = 1;
    for (const auto& c : cases) {
        server->setSpawnWaves(c.waves);
        server->setSpawnWaveTime(5.0f);
        server->setTimeToNextWave(20.0f);
        server->getSpawnRules().setSpawnWaveTimer(c.waveTimer);
        server->setSpawnDelay(c.delay);
        VHPlayer* p = human("P" + std::to_string(id), id);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_timeToSpawn, c.expected) << id;
        ++id;
    }
}

// Two bots and two humans on two places once made four players: the bots
// left only at their deaths. Each human now takes a bot's place at once, a
// bot that is not alive before one that would have to die, and a lower
// limit holds for the bots at once.
TEST_F(PlayersTest, LocalPlayersAndBotsTakeIdsFromTheTopBotsGiveWayToHumansAndAFullServerRefusesThem)
{
    ai::IAIMain::instance = &aiMain;
    EXPECT_EQ(bot("Bot1"), 255);
    EXPECT_EQ(bot("Bot2"), 254);
    VHPlayer* b = getVHPlayer(players.getPlayerFromId(255));
    EXPECT_TRUE(b->getIsAIPlayer());
    EXPECT_TRUE(b->getIsRemote());
    EXPECT_TRUE(b->getIsConnected());
    // A bot's camera starts where it is placed.
    EXPECT_EQ(cameraOf(b)->getAbsolutePosition(), (Pos3{7.0f, 8.0f, 9.0f}));
    EXPECT_NE(server->getPlayerInputs(255), nullptr);
    EXPECT_EQ(server->getNrOfHumanPlayers(), 0);
    EXPECT_EQ(server->getNrOfPlayers(), 2);

    server->setMaxNrOfPlayers(2);
    b->m_isAlive = true;
    ASSERT_NE(human("A", 0), nullptr);
    EXPECT_EQ(server->getNrOfPlayers(), 2);
    EXPECT_EQ(players.getPlayerFromName("Bot2"), nullptr);
    EXPECT_EQ(players.getPlayerFromName("Bot1"), b);
    ASSERT_NE(human("B", 1), nullptr);
    EXPECT_EQ(players.getPlayerFromName("Bot1"), nullptr);
    EXPECT_EQ(aiMain.calls, (std::vector<std::string>{"deactivate 254", "deactivate 255"}));
    EXPECT_EQ(server->getNrOfHumanPlayers(), 2);
    EXPECT_EQ(server->getNrOfPlayers(), 2);
    // Full: neither a bot nor a human gets in.
    EXPECT_EQ(bot("Bot3"), -1);
    EXPECT_EQ(human("C", 2), nullptr);
    EXPECT_EQ(server->getNrOfPlayers(), 2);

    // A freed id is taken again.
    server->setMaxNrOfPlayers(16);
    EXPECT_EQ(bot("Bot4"), 255);
    // A lower limit holds for the bots at once; the humans stay.
    EXPECT_EQ(bot("Bot5"), 254);
    server->setMaxNrOfPlayers(3);
    EXPECT_EQ(server->getNrOfPlayers(), 3);
    // A bot never takes a place beyond the limit, even with room for humans.
    EXPECT_EQ(bot("Bot6"), -1);
    server->setMaxNrOfPlayers(1);
    EXPECT_EQ(server->getNrOfPlayers(), 2);
    EXPECT_EQ(server->getNrOfHumanPlayers(), 2);
}

TEST_F(PlayersTest, BotsNeedTheAIAndTheCameraTemplate)
{
    EXPECT_EQ(bot("Lost"), -1);
    EXPECT_TRUE(debug.contains(c_DTError, "No active AIMain!"));
    EXPECT_EQ(players.getNumberOfPlayers(), 0);
    EXPECT_EQ(server->getNrOfPlayers(), 0);

    templates->deleteAll();
    EXPECT_EQ(human("Ann", 1), nullptr);
    EXPECT_TRUE(debug.contains(c_DTWarning, "MultiPlayerFreeCamera template not found"));
    // Nothing is left half made.
    EXPECT_EQ(players.getNumberOfPlayers(), 0);
}

TEST_F(PlayersTest, LocalPlayersAreAnnouncedToClientsInGame)
{
    FakeConnection& in = server->connect(1);
    FakeConnection& joining = server->connect(2);
    joining.inGame = false;
    ASSERT_EQ(server->createPlayer("Host", 1, nullptr, Pos3{}, false), 255);
    EXPECT_EQ(in.events, Log{"createPlayer Host"});
    EXPECT_TRUE(joining.events.empty());
    EXPECT_FALSE(getVHPlayer(players.getPlayerFromId(255))->getIsAIPlayer());
}

TEST_F(PlayersTest, RenamingAnnouncesTheNewNameAndAvoidsTakenOnes)
{
    setup.logging = true;
    VHPlayer* ann = human("Ann", 1);
    human("Bob", 2);
    const struct {
        const char* name;
        bool result;
        const char* expected;
    } cases[] = {
        {"Ann", false, "Ann"}, {"ann", true, "ann_0"}, {"Bob", true, "Bob_0"}, {"Cleo", true, "Cleo"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", true, "ABCDEFGHIJKLMNOPQRSTUVW"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(server->changePlayerName(1, c.name), c.result) << c.name;
        EXPECT_EQ(ann->getName(), c.expected);
    }
    EXPECT_FALSE(server->changePlayerName(9, "Nobody"));
    EXPECT_EQ(setup.log.events.back(), "changePlayerName ABCDEFGHIJKLMNOPQRSTUVW name=ABCDEFGHIJKLMNOPQRSTUVW");
}

TEST_F(PlayersTest, TeamChangesTellTheClientsAndKillOnlyOnARealChange)
{
    setup.logging = true;
    FakeConnection& client = server->connect(1);
    VHPlayer* ann = human("Ann", 1, 1);
    ann->m_isAlive = true;

    server->setTeam(ann, 1);
    EXPECT_TRUE(ann->m_isAlive);
    server->setTeam(1, 2);
    EXPECT_FALSE(ann->m_isAlive);
    EXPECT_EQ(ann->getTeam(), 2);
    EXPECT_EQ(server->steps, Log{"kill Ann"});
    EXPECT_EQ(client.events, (Log{"setTeam 1 1", "setTeam 1 2"}));

    // 0 leaves the choice to the server; the log keeps what was asked.
    human("Bob", 2, 2);
    server->setTeam(ann, 0);
    EXPECT_EQ(ann->getTeam(), 1);
    EXPECT_EQ(setup.log.events.back(), "setTeam Ann team=0");

    // Team 1 one ahead, so the forced choice below has one answer.
    human("Dan", 4, 1);
    server->setForcePlayerToTeam(true);
    server->setTeam(ann, 2);
    EXPECT_EQ(ann->getTeam(), 1);
    // A forced team ignores the asked one for new players too.
    VHPlayer* cleo = human("Cleo", 5, 1);
    EXPECT_EQ(cleo->getTeam(), 2);
    server->setTeam(99, 1);
}

TEST_F(PlayersTest, DestroyingAPlayerRemovesItEverywhere)
{
    setup.logging = true;
    FakeConnection& in = server->connect(1);
    FakeConnection& joining = server->connect(2);
    joining.inGame = false;
    VHPlayer* ann = human("Ann", 3);
    server->getVoteRules().getKickPlayerVote().target = 3;
    server->getVoteRules().getKickPlayerVote().active = true;
    server->getVoteRules().getKickTeamPlayerVote(2).target = 3;
    server->getVoteRules().getKickTeamPlayerVote(2).active = true;
    server->getVoteRules().getKickTeamPlayerVote(1).target = 4;
    server->getVoteRules().getKickTeamPlayerVote(1).active = true;

    EXPECT_NE(network->getDescriptor(7), nullptr);
    ASSERT_TRUE(server->destroyPlayer(ann));
    EXPECT_EQ(players.getPlayerFromId(3), nullptr);
    EXPECT_EQ(network->getDescriptor(7), nullptr);
    EXPECT_EQ(server->getNrOfHumanPlayers(), 0);
    EXPECT_EQ(server->getNrOfPlayers(), 0);
    EXPECT_EQ(in.events, Log{"destroyPlayer 3"});
    EXPECT_TRUE(joining.events.empty());
    EXPECT_FALSE(server->getVoteRules().getKickPlayerVote().active);
    EXPECT_FALSE(server->getVoteRules().getKickTeamPlayerVote(2).active);
    EXPECT_TRUE(server->getVoteRules().getKickTeamPlayerVote(1).active);
    EXPECT_EQ(setup.log.events.back(), "destroyPlayer Ann");
    EXPECT_FALSE(server->destroyPlayer(nullptr));
}

} // namespace
} // namespace vhtest::game
