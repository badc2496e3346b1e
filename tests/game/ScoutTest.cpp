/*
 * Covers the scout camera of artillery positions, object spawners and special events sent to
 * single players. A scout request saves the position's view mode and field of view, moves its
 * camera to the spotting object, and a later request for an unknown object restores them. The
 * spawner and event tests contrast a server without a local player, which only sends to clients,
 * with one where the local player gets the effect directly.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/WorldPref.h"
#include "game/GameFixture.h"
#include "game/VehicleFakes.h"
#include "multiplayer/GamePlayEvents.h"
#include "multiplayer/PlayerEvents.h"
#include "tools/RenderView.h"
#include "world/ObjectManager.h"

namespace vhtest::game {

namespace {

// A gunner in the artillery position of a vehicle, and a spotting object
// known to replication and the object grid.
class ScoutTest : public GameTest {
protected:
    // The global object manager points at a member here, and the destructor undoes the
    // registrations before clearing it. The spotter has two ids: m_id 77, used by the server's own
    // toggle, and net.id from replication, used by clients' requests.
    ScoutTest()
    {
        world::objectManager = &objects;
        artillery.setName("artillery");
        artillery.artillery = true;
        gunner = human("Gunner", 1);
        server->enterVehicle(gunner, &artillery, false, false);
        spotter.m_matrix.setTranslation(Vec3(5.0f, 6.0f, 7.0f));
        spotter.m_id = 77;
        objects.addObjectToGrid(&spotter);
        io::networkManager->addObject(&spotter);
        view.setFieldOfView(1.2f);
        gunner->setRenderView(&view);
    }
    ~ScoutTest() override
    {
        io::networkManager->removeObject(spotter.net.id);
        objects.removeObjectFromGrid(&spotter);
        world::objectManager = nullptr;
    }

    // Declared before the position, which takes a reference to it and a pointer to the template;
    // members are built in this order and destroyed in reverse.
    Log log;
    world::ObjectManager objects;
    VehicleTemplate jeepTemplate{50370, "mortar"};
    Position artillery{log, &jeepTemplate, 0};
    Thing spotter;
    rend::RenderView view;
    VHPlayer* gunner = nullptr;
};

} // namespace

TEST_F(ScoutTest, AClientsRequestWorksOnlyFromAnArtilleryPosition)
{
    artillery.artillery = false;
    server->getScout().toggleScoutCamera(spotter.net.id, std::uint8_t{1});
    // The request is dropped without a trace while the gunner's position is not artillery.
    EXPECT_TRUE(artillery.camera.requests.empty());

    artillery.artillery = true;
    server->getScout().toggleScoutCamera(spotter.net.id, std::uint8_t{1});
    EXPECT_EQ(artillery.camera.viewMode, 17);
    EXPECT_EQ(artillery.camera.externTrans.getTranslation(), Vec3(5.0f, 6.0f, 7.0f));
    // 3 is the view mode from before the switch to 17. It is saved together with the field of view
    // so that leaving can bring both back.
    EXPECT_EQ(server->getScout().getSavedViewMode(), 3);
    EXPECT_EQ(server->getScout().getSavedFieldOfView(), 1.2f);
    // A client's request leaves the local scout camera id alone.
    EXPECT_EQ(server->getScoutCameraId(), -1);
    // Already in the scout view: nothing is saved again.
    server->getScout().toggleScoutCamera(spotter.net.id, std::uint8_t{1});
    // Saving again here would store 17, and the way back to mode 3 would be lost. The request list
    // also shows that the camera was switched just once.
    EXPECT_EQ(server->getScout().getSavedViewMode(), 3);
    EXPECT_EQ(artillery.camera.requests, (std::vector<int>{17}));
}

// Off again only when it is on and the local human sits in an artillery position.
TEST_F(ScoutTest, TheLocalScoutViewGoesOffThroughAnUnknownObject)
{
    players.setLocalHumanPlayer(gunner);
    server->toggleScoutCamera(u32{77});
    EXPECT_EQ(server->getScoutCameraId(), 77);
    EXPECT_EQ(artillery.camera.viewMode, 17);
    // Changed while scouting, so the return to 1.2 below comes from the saved value and not from a
    // view left untouched.
    view.setFieldOfView(0.4f);

    artillery.artillery = false;
    // No object has the network id 999, which makes this a request to switch off. It is ignored
    // until the position is artillery again.
    server->getScout().toggleScoutCamera(std::uint16_t{999}, std::uint8_t{1});
    EXPECT_EQ(server->getScoutCameraId(), 77);
    artillery.artillery = true;
    server->getScout().toggleScoutCamera(std::uint16_t{999}, std::uint8_t{1});
    EXPECT_EQ(server->getScoutCameraId(), -1);
    EXPECT_EQ(artillery.camera.viewMode, 3);
    EXPECT_EQ(view.getFieldOfView(), 1.2f);
    EXPECT_EQ(artillery.camera.externTrans.getTranslation(), Vec3(0.0f, 0.0f, 0.0f));
    // Leaving the artillery position ends the scout view too.
    server->toggleScoutCamera(u32{77});
    server->exitVehicle(gunner, false);
    EXPECT_EQ(server->getScoutCameraId(), -1);
    players.setLocalHumanPlayer(nullptr);
}

TEST_F(ScoutTest, ASpawnerIsUsedWhenItsRadiusExceedsTheSquaredDistance)
{
    struct Case {
        float distance;
        bool used;
    };
    // The radius of 1.5 is compared with the squared distance: 1.2 gives 1.44 and is used, 1.5
    // gives 2.25 and is not. One call can use several spawners.
    const std::vector<Case> cases = {{1.0f, true}, {1.2f, true}, {1.5f, false}, {3.0f, false}};
    std::vector<std::unique_ptr<FakeSpawner>> spawners;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The manager is given plain pointers. Holding each spawner in a unique_ptr keeps its
        // address fixed while the vector grows.
        spawners.push_back(std::make_unique<FakeSpawner>());
        spawners.back()->m_id = static_cast<u32>(i);
        spawners.back()->radius = 1.5f;
        spawners.back()->m_position = Pos3(cases[i].distance, 0.0f, 0.0f);
        objects.addObjectSpawner(spawners.back().get());
    }
    server->getPlayerTriggers().useObjectSpawner(Pos3(0.0f, 0.0f, 0.0f));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].distance);
        EXPECT_EQ(spawners[i]->used, cases[i].used);
    }

    // A dedicated server only tells the clients; a local player sees the effect.
    FakeConnection& client = server->connect(2);
    server->triggerObjectSpawner(1);
    EXPECT_EQ(client.sent, types({GETriggerObjectSpawner}));
    EXPECT_EQ(client.queuedEvent<TriggerObjectSpawnerEvent>()->value, 1u);
    // Without a local player no effect is shown here; the client was told by an event carrying the
    // spawner's id instead.
    EXPECT_EQ(spawners[1]->effects, 0);
    players.setLocalHumanPlayer(gunner);
    server->triggerObjectSpawner(1);
    // No spawner has id 9, so this call adds nothing and the count stays at 1.
    server->triggerObjectSpawner(9);
    EXPECT_EQ(spawners[1]->effects, 1);
    players.setLocalHumanPlayer(nullptr);
}

TEST_F(ScoutTest, SpecialEventsReachTheirPlayerOnly)
{
    // The connection id matches the gunner's player id 1, which is how the event finds its
    // receiver.
    FakeConnection& own = server->connect(1);
    FakeConnection& other = server->connect(2);
    server->triggerSpecialGameEvent(GameServer::SGERefillSound, gunner);
    ASSERT_NE(own.queuedEvent<SpecialGameEvent>(), nullptr);
    EXPECT_EQ(own.queuedEvent<SpecialGameEvent>()->kind, 0);
    server->triggerSpecialGameEvent(GameServer::SGEHitIndication, gunner);
    server->triggerSpecialGameEvent(7, gunner);
    // A hit goes through the ghost channel and not as an event, so the sent list still holds just
    // the refill sound. The unknown kind 7 leaves no trace in either.
    EXPECT_EQ(own.ghosts.hitIndications, 1);
    EXPECT_EQ(own.sent.size(), 1u);
    EXPECT_TRUE(other.sent.empty());

    // The local player hears the sound from its soldier and sees the hit itself.
    VehicleTemplate soldierTemplate{38035, "soldier"};
    Soldier soldier(log, &soldierTemplate, 0);
    VHPlayer* local = human("Local", 3);
    // The refill sound is played by the player's default vehicle, so the soldier has to be set
    // before the event is triggered.
    local->setDefaultVehicle(&soldier);
    players.setLocalHumanPlayer(local);
    server->triggerSpecialGameEvent(GameServer::SGERefillSound, local);
    server->triggerSpecialGameEvent(GameServer::SGEHitIndication, local);
    // For the local player a hit sets this timer, with no connection involved.
    EXPECT_EQ(local->m_specialEventTimer, 1.0f);
    EXPECT_EQ(soldier.refillSounds, 1);
    players.setLocalHumanPlayer(nullptr);
    // A bot has no connection and gets nothing.
    server->triggerSpecialGameEvent(GameServer::SGEHitIndication, human("Bot", 9));
}

} // namespace vhtest::game
