/*
 * Checks what a connection is sent when it joins: the level, session, maps, existing objects and
 * players, welcome text and rules, and in which order. Fake connections keep queued events by type
 * and direct calls as text, so each test makes players and connections, runs a join call and
 * compares both records. Further cases cover players in vehicles, players still joining and ids
 * with no connection.
 */
#include <string>

#include "game/GameFixture.h"
#include "game/GhostFakes.h"
#include "multiplayer/PlayerEvents.h"
#include "multiplayer/SessionStateEvents.h"

namespace vhtest::game {
namespace {

class JoinTest : public GameTest {
protected:
    JoinTest()
    {
        setup.mapList = {{"island", 2, "vh6620"}, {"desert", 1, "vh6620"}};
        setup.welcome = {"Welcome", std::string(62, 'w') + "\xC3\xA9"};
        setup.crossHair = false;
        server->setGameLevelPath("levels/island/");
        server->setUniqueSessionString("S");
    }
    // Starts outside the game with its player already set, so a test can see the join itself bring
    // the connection in.
    FakeConnection& joiner(int id, VHPlayer* player)
    {
        FakeConnection& c = server->connect(id);
        c.inGame = false;
        c.player = player;
        return c;
    }
    ThingTemplate things{38014, 77};
};

TEST_F(JoinTest, TheWelcomeBringsAClientUpToDateInOrder)
{
    // Created before anyone connects, so the client can learn of this object only from the join.
    server->createObjectOnAllClients(&things, Pos3{4.0f, 5.0f, 6.0f}, Vec3{}, true, 0);
    FakeConnection& first = joiner(1, human("First", 1));
    server->getJoin().authentificationOk(0, 1);
    EXPECT_EQ(first.sent, types({GESetLevel, GESessionId, GEMap, GEMap, GECreateObject, GEDatabaseComplete,
                                 GEWelcomeMsg, GEWelcomeMsg, GEGameRules}));
    EXPECT_EQ(first.events, (Log{"createPlayer First own", "gameStatus 3"}));
    EXPECT_TRUE(first.inGame);
    EXPECT_TRUE(first.ghosting);
    EXPECT_EQ(first.queuedEvent<SessionIdEvent>()->getSessionId(), "S_ClientID_1");
    EXPECT_EQ(first.queuedEvent<SetLevelEvent>()->getLevelPath(), "levels/island/");
    EXPECT_EQ(first.queuedEvent<MapEvent>(1)->getLevelName(), "desert");
    EXPECT_EQ(first.queuedEvent<MapEvent>(1)->gamePlayMode, 1u);
    EXPECT_EQ(first.queuedEvent<CreateObjectEvent>()->position, (Vec3{4.0f, 5.0f, 6.0f}));
    // The second line loses the letter that would not fit whole.
    EXPECT_EQ(first.queuedEvent<WelcomeMsgEvent>(1)->getText(), std::string(62, 'w'));
    auto* rules = first.queuedEvent<GameRulesEvent>();
    EXPECT_EQ(rules->modeValue, 0.0f); // capture the flag: the score limit
    EXPECT_FALSE(rules->crossHairCenterPoint);

    // The second client meets the first one's player; the first hears of the second's.
    FakeConnection& second = joiner(2, human("Second", 2, 2));
    server->getJoin().authentificationOk(0, 2);
    EXPECT_EQ(second.events, (Log{"createPlayer First", "setTeam 1 1", "createPlayer Second own", "gameStatus 3"}));
    EXPECT_EQ(second.queuedEvent<ScoreMsgEvent>()->kind, 7);
    EXPECT_EQ(first.events.back(), "gameStatus 3");
    // The first client already had two entries from its own join, so index 2 is the first thing it
    // hears of the second.
    EXPECT_EQ(first.events.at(2), "createPlayer Second");
}

TEST_F(JoinTest, APlayerInAnotherVehicleIsToldWithIt)
{
    VHPlayer* driver = human("Driver", 1);
    auto* seat = static_cast<FakeCamera*>(templates->getTemplate("MultiPlayerFreeCamera")->createObject());
    // The seat is lent a networkable because the vehicle event names its vehicle by network id.
    ThingNetworkable seatNet;
    seatNet.owner = seat;
    seat->m_networkable = &seatNet;
    io::networkManager->addObject(seat);
    FakeConnection& watcher = joiner(2, human("Watcher", 2));
    EXPECT_TRUE(server->getJoin().sendDatabase(2));
    EXPECT_EQ(watcher.queuedEvent<SetVehicleEvent>(), nullptr);
    driver->setVehicle(seat, 0);
    // Emptied so that the lookup below can find only an event of the second database, sent with
    // the driver seated.
    watcher.queued.clear();
    EXPECT_TRUE(server->getJoin().sendDatabase(2));
    auto* e = watcher.queuedEvent<SetVehicleEvent>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->playerId, 1);
    EXPECT_EQ(e->vehicleId, seatNet.id);
    // Id 9 has no connection and fails, while -1 addresses all clients.
    EXPECT_FALSE(server->getJoin().sendVehicleStatus(driver, 9));
    EXPECT_TRUE(server->getJoin().sendVehicleStatus(driver, -1));
    driver->setVehicle(nullptr, -1);
    io::networkManager->removeObject(seatNet.id);
    seat->m_networkable = nullptr;
}

TEST_F(JoinTest, PlayersStillJoiningAreLeftOutAndVanishedConnectionsGetNothing)
{
    VHPlayer* early = human("Early", 1);
    // The remote flag marks a player still joining, so the database for the late client leaves
    // this one out.
    early->setIsRemote(true);
    joiner(1, early);
    FakeConnection& late = joiner(2, human("Late", 2));
    EXPECT_TRUE(server->getJoin().sendDatabase(2));
    EXPECT_EQ(late.events, (Log{"createPlayer Late own", "gameStatus 3"}));
    EXPECT_FALSE(server->getJoin().sendDatabase(9));
    // Unlike the database, the map list reports success even for an id with no connection.
    EXPECT_TRUE(server->getJoin().sendMapList(9));
    server->getJoin().authentificationOk(0, 9);
    EXPECT_FALSE(server->getJoin().sendSimulationMsg(9, true));
    // The simulation message reaches connections still joining too.
    EXPECT_TRUE(server->getJoin().sendSimulationMsg(-1, true));
    EXPECT_EQ(static_cast<FakeConnection*>(server->getClient(1))->sent, types({GESimulation}));
}

} // namespace
} // namespace vhtest::game
