/*
 * Drives the game server through the shared fixture and checks its effect on scores, players,
 * connections and the round status. The fixture's server records the steps of each frame and the
 * seconds handed to its send step, and fake connections keep what they were told. Comparing whole
 * logs catches extra or reordered calls as well as lost ones. Rates, votes, packets and client
 * events are reached through the server's own accessors.
 */
#include <string>

#include "game/GameFixture.h"
#include "game/HostStart.h"
#include "gameobjects/TeamWinsAward.h"
#include "support/FakeScoreManager.h"

namespace vhtest::game {
namespace {

using GameServerTest = GameTest;

TEST_F(GameServerTest, InterfacesAndInitDefaults)
{
    auto* made = static_cast<IGame*>(classManager.createInstance(CID_GameServer, IID_IGame, nullptr));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->queryInterface(IID_IGameServer), nullptr);
    made->release();

    // The server has several base classes, so each interface can sit at its own address. The casts
    // name the base that must come back, and IBase has to be the IGame one so that identity
    // comparisons agree.
    EXPECT_EQ(server->queryInterface(IID_IBase), static_cast<IGame*>(server));
    EXPECT_EQ(server->queryInterface(IID_IGame), static_cast<IGame*>(server));
    EXPECT_EQ(server->queryInterface(IID_IGameServer), static_cast<IGameServer*>(server));
    // Ghosts and clients' confirmations have their own face.
    GhostScoping* ghosts = &server->getGhostScoping();
    EXPECT_EQ(server->queryInterface(IID_IGameNetworked), static_cast<IGameNetworked*>(ghosts));
    EXPECT_EQ(server->queryInterface(io::IID_IGhostListener), static_cast<io::IGhostListener*>(ghosts));
    EXPECT_EQ(server->queryInterface(120002), nullptr);
    // A count of 2 after one addRef shows that a single reference existed before, so the queries
    // above added none.
    EXPECT_EQ(server->addRef(), 2u);
    EXPECT_EQ(server->release(), 1u);

    EXPECT_EQ(setup.calls, Log{"adminSettings"});
    EXPECT_EQ(server->getGameStatus(), GameStatus::PreGame);
    EXPECT_EQ(server->getMaxNrOfPlayers(), 16);
    EXPECT_EQ(server->getTimeAllowedOutSideWorld(), 10);
    EXPECT_EQ(server->getSpawnDelay(), 3.0f);
    EXPECT_FALSE(server->getIsAiLevel());
    EXPECT_EQ(server->getConnectionRates().getMaxAllowedConnectionType(), CTLanT1);
    EXPECT_EQ(server->getConnectionRates().getBandwidthChokeLimit(), 0);
    EXPECT_EQ(server->getVoteRules().getKickPlayerVote().type, 1);
    EXPECT_EQ(server->getVoteRules().getKickTeamPlayerVote(0).type, 0);
    EXPECT_EQ(server->getVoteRules().getKickTeamPlayerVote(2).type, 2);
    // Without a network server the accessors answer neutral values.
    EXPECT_EQ(server->getTime(), 0u);
    EXPECT_EQ(server->getServerAddress(), "");
    EXPECT_EQ(server->getPackets().getPacketDropRatio(), 0.0f);
    EXPECT_FALSE(server->getPackets().getStatsGatheringEnabled(1));
}

TEST_F(GameServerTest, AnObjectivesAwardScoresThroughTheRulesAndEndsTheRound)
{
    FakeScoreManager score;
    // Neither the server nor the award is given the fake directly; they reach it through this
    // global, so it is set before either scores.
    world::scoreManager = &score;
    server->setGameStatus(GameStatus::Playing);
    auto* face = static_cast<gameobjects::IObjectiveGame*>(server->queryInterface(gameobjects::IID_IObjectiveGame));
    ASSERT_NE(face, nullptr);
    face->objectiveScore(human("ann", 3), 8);
    EXPECT_EQ(score.events, Log{"ann 8"});

    gameobjects::TeamWinsAward award;
    int team = 2;
    // The award takes an array of team ids and its length, here the single team 2. Giving it ends
    // the round with no further call on the server.
    award.give(&team, 1, nullptr);
    EXPECT_EQ(score.winner, 2);
    EXPECT_EQ(score.victoryType, 3);
    EXPECT_EQ(server->getGameStatus(), GameStatus::EndGame);
    world::scoreManager = nullptr;
}

TEST_F(GameServerTest, FrameStepsRunInOrderAndABacklogRunsAsOneTick)
{
    // Up to 9 ticks are simulated one by one. From 10 on the backlog counts as one, so 12 ticks
    // give "receive 1" and a single pair of simulate and gameLogic.
    const struct {
        int ticks;
        int simulated;
    } cases[] = {{0, 0}, {1, 1}, {9, 9}, {10, 1}, {12, 1}};
    for (const auto& c : cases) {
        server->steps.clear();
        const int before = server->getSimulationTick();
        server->update(c.ticks, 1.0f / 30.0f);
        Log expected{"receive " + std::to_string(c.ticks > 9 ? 1 : c.ticks)};
        for (int i = 0; i < c.simulated; ++i)
            expected.insert(expected.end(), {"simulate", "gameLogic"});
        // These steps run once a frame however many ticks there were, so a frame of 0 ticks still
        // sends.
        expected.insert(expected.end(), {"stateMasks", "votes", "bans", "send"});
        EXPECT_EQ(server->steps, expected) << c.ticks;
        EXPECT_EQ(server->getSimulationTick() - before, c.simulated);
    }
}

TEST_F(GameServerTest, TheSendStepGetsTheTimeSinceTheLastOne)
{
    server->update(0, 0.1f);
    // The clock, not the 0.1 handed to update, decides the elapsed time: moving it by 0.25 gives
    // 0.25, and the third frame gets 0 because the clock stood still.
    clock.advance(0.25);
    server->update(0, 0.1f);
    server->update(0, 0.1f);
    ASSERT_EQ(server->elapsed.size(), 3u);
    // The first frame passes the clock's whole reading.
    EXPECT_FLOAT_EQ(server->elapsed[0], 100.0f);
    EXPECT_FLOAT_EQ(server->elapsed[1], 0.25f);
    EXPECT_FLOAT_EQ(server->elapsed[2], 0.0f);
}

TEST_F(GameServerTest, WaitingPlayersAreDestroyedOnceDeadAndInputsAreDropped)
{
    VHPlayer* ann = human("Ann", 1);
    VHPlayer* bob = human("Bob", 2);
    // Only Ann is marked alive, so the first update removes Bob and keeps her waiting until the
    // flag drops.
    ann->m_isAlive = true;
    server->addPlayerToDestroy(ann);
    server->addPlayerToDestroy(bob);
    // The host's player gets id 255. Its input list is filled to show that an update empties it
    // even with 0 ticks.
    ASSERT_EQ(server->createPlayer("Host", 1, nullptr, Pos3{}, false), 255);
    server->getPlayerInputs(255)->push_back(io::PlayerInput{});

    server->update(0, 0.1f);
    EXPECT_EQ(players.getPlayerFromId(2), nullptr);
    EXPECT_EQ(players.getPlayerFromId(1), ann);
    EXPECT_EQ(server->getPlayersToDestroy().size(), 1u);
    EXPECT_TRUE(server->getPlayerInputs(255)->empty());

    ann->m_isAlive = false;
    server->update(0, 0.1f);
    EXPECT_EQ(players.getPlayerFromId(1), nullptr);
    EXPECT_TRUE(server->getPlayersToDestroy().empty());

    // Removed another way while it waits, it leaves the list with it.
    VHPlayer* cleo = human("Cleo", 3);
    server->addPlayerToDestroy(cleo);
    // Direct destruction has to clear the waiting entry too, or the next update would visit a
    // player that is gone.
    server->destroyPlayer(cleo);
    EXPECT_TRUE(server->getPlayersToDestroy().empty());
    server->update(0, 0.1f);
}

TEST_F(GameServerTest, GameStatusReachesEveryClientAndTheEndOfARoundIsLoggedOnce)
{
    setup.logging = true;
    FakeConnection& joining = server->connect(4);
    joining.inGame = false;
    server->setGameStatus(GameStatus::EndGame);
    // Setting the same status again tells the client again, but the round is logged only on the
    // change into EndGame.
    server->setGameStatus(GameStatus::EndGame);
    EXPECT_EQ(server->getGameStatus(), GameStatus::EndGame);
    EXPECT_EQ(joining.events, (Log{"gameStatus 2", "gameStatus 2"}));
    EXPECT_EQ(setup.log.events, (Log{"roundStats", "endRound"}));
}

TEST_F(GameServerTest, ConnectionTypesAreCappedByTheAllowedMaximum)
{
    FakeConnection& c = server->connect(3);
    server->getConnectionRates().setMaxAllowedConnectionType(CTModem56Kbps);
    // A request above the maximum still succeeds, at the maximum: T1 is asked for and 56 Kbps is
    // stored, with that type's rate and packet size.
    EXPECT_TRUE(server->getConnectionRates().setConnectionType(3, CTLanT1));
    EXPECT_EQ(c.type, CTModem56Kbps);
    EXPECT_EQ(c.sendRate, 10);
    EXPECT_EQ(c.packetSize, 350);

    // CTNumTypes is no usable type and 9 has no connection; both are refused and the stored type
    // stays.
    EXPECT_FALSE(server->getConnectionRates().setConnectionType(3, CTNumTypes));
    EXPECT_FALSE(server->getConnectionRates().setConnectionType(9, CTConnecting));
    EXPECT_EQ(c.type, CTModem56Kbps);

    // An invalid maximum is ignored rather than clamped, so the earlier one remains.
    server->getConnectionRates().setMaxAllowedConnectionType(CTNumTypes);
    EXPECT_EQ(server->getConnectionRates().getMaxAllowedConnectionType(), CTModem56Kbps);
    // Lowering the maximum brings connections above it down.
    server->getConnectionRates().setMaxAllowedConnectionType(CTConnecting);
    EXPECT_EQ(c.type, CTConnecting);
    EXPECT_EQ(c.sendRate, 4);
    EXPECT_EQ(c.packetSize, 260);
}

TEST_F(GameServerTest, TheBandwidthLimitLowersRatesThenPacketSizes)
{
    FakeConnection& a = server->connect(1);
    FakeConnection& b = server->connect(2);
    for (FakeConnection* c : {&a, &b}) {
        c->sendRate = 20;
        c->packetSize = 640;
    }
    // Setting the limit runs one pass at once. Two connections at 20 times 640 come to 25600
    // against 6000, so the rates go from 20 to 15 and then 10. The third pass shrinks the packets
    // to 300, where 2 times 10 times 300 meets the 6000 exactly.
    server->getConnectionRates().setBandwidthChokeLimit(6000);
    EXPECT_EQ(a.sendRate, 15);
    EXPECT_EQ(b.sendRate, 15);
    server->getConnectionRates().chokeBandwidth();
    EXPECT_EQ(a.sendRate, 10);
    server->getConnectionRates().chokeBandwidth();
    EXPECT_EQ(a.sendRate, 10);
    EXPECT_EQ(a.packetSize, 300);
    EXPECT_EQ(b.packetSize, 300);
    EXPECT_EQ(a.events, (Log{"updateRate 15", "updateRate 10"}));

    // Off; and a connection that sends nothing is left alone.
    a.packetSize = b.packetSize = 1400;
    b.sendRate = 0;
    server->getConnectionRates().setBandwidthChokeLimit(0);
    EXPECT_EQ(a.packetSize, 1400);
    server->getConnectionRates().setBandwidthChokeLimit(5000);
    EXPECT_EQ(b.packetSize, 1400);
    EXPECT_EQ(a.packetSize, 1400);
    EXPECT_EQ(a.sendRate, 10);
}

TEST_F(GameServerTest, TheContentCheckAnswerIsTheConstantXorTheChallenge)
{
    FakeConnection& c = server->connect(1);
    c.challengeWord = 0x61626364u;
    server->getClientEvents().calculateServerCheckSums();
    // The right answer depends on the connection's challenge, so the bare constant is refused
    // below, as is a null client.
    EXPECT_TRUE(server->getClientEvents().checkClientCheckSums(&c, CRC_VH6620 ^ 0x61626364u, 0, 0, false));
    EXPECT_FALSE(server->getClientEvents().checkClientCheckSums(&c, CRC_VH6620, 0, 0, false));
    EXPECT_FALSE(server->getClientEvents().checkClientCheckSums(nullptr, CRC_VH6620, 0, 0, false));
}

// The start delay is handed over first, as it sets the round delay too; the
// round delay then gives later rounds their own wait.
TEST_F(GameServerTest, HostingHandsOverTheStartAndRoundDelays)
{
    HostStart start;
    start.address = "127.0.0.1";
    start.port = 0;
    // The two delays differ so that a swapped order would show: handing over the 6 last would
    // overwrite the 4.
    start.gameStartDelay = 6.0f;
    start.roundStartDelay = 4.0f;
    ASSERT_TRUE(startHostedGame(static_cast<IGame*>(server), start));
    EXPECT_EQ(server->getDelayBeforeStartingGame(), 6.0f);
    EXPECT_EQ(server->getRoundDelayBeforeStartingGame(), 4.0f);
}

} // namespace
} // namespace vhtest::game
