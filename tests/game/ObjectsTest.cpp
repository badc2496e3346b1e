/*
 * Checks how the game server creates and destroys networked objects and what it tells its clients
 * about them. Two fake connections stand for a client in the game and one still joining, and each
 * records the events sent to it. Objects come from one configurable template, whose network,
 * vehicle, category and tool tip settings the tests change between calls. Ids handed out by the
 * server start at 513 in each test, so the expected numbers depend on the order of creation within
 * it.
 */
#include <string>

#include "game/GameFixture.h"
#include "game/GhostFakes.h"
#include "multiplayer/PlayerEvents.h"
#include "gameobjects/IProjectileSpawner.h"

namespace vhtest::game {
namespace {

constexpr u32 c_soldierClass = 38035;

class ObjectsTest : public GameTest {
protected:
    // The members below are initialised before this body runs, so playing is already bound to
    // connection 1. Its player is taken away, leaving a client in the game that controls nobody.
    ObjectsTest() { playing.player = nullptr; }
    FakeConnection& playing = server->connect(1);
    FakeConnection& joining = joiningClient();
    ThingTemplate things{38014, 77};

private:
    // Runs while the members are still being initialised, so it may use the base's server but no
    // member declared after joining. Clearing inGame is what separates this client from the
    // playing one.
    FakeConnection& joiningClient()
    {
        FakeConnection& c = server->connect(2);
        c.inGame = false;
        return c;
    }
};

TEST_F(ObjectsTest, CreationTellsTheClientsWhatTheCallerGave)
{
    // The true keeps the news to clients in the game, so joining hears nothing. The closing 0
    // leaves the choice of id to the server, which gives 513.
    world::IObject* made =
        server->createObjectOnAllClients(&things, Pos3{1.0f, 2.0f, 3.0f}, Vec3{90.0f, 0.0f, 0.0f}, true, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getAbsolutePosition(), (Pos3{1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(made->m_flags & world::OFSaveable);
    EXPECT_EQ(static_cast<Thing*>(made)->inits, 1);
    ASSERT_EQ(playing.sent, types({GECreateObject}));
    EXPECT_TRUE(joining.sent.empty());
    auto* e = playing.queuedEvent<CreateObjectEvent>();
    EXPECT_EQ(e->templateId, 77u);
    EXPECT_EQ(e->objectId, 513);
    EXPECT_TRUE(e->hasTransform);
    EXPECT_EQ(e->rotation, (Vec3{90.0f, 0.0f, 0.0f}));

    // At the origin without rotation there is no transform; all clients hear
    // of it when asked, under the id requested.
    ASSERT_NE(server->createObjectOnAllClients(&things, Pos3{}, Vec3{}, false, 700), nullptr);
    auto* second = joining.queuedEvent<CreateObjectEvent>();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->hasTransform);
    EXPECT_EQ(second->objectId, 700);

    // Without a network component no client hears of it.
    things.networked = false;
    // The object is still made, but the event count stays at the two creations before it.
    ASSERT_NE(server->spawnObject(&things, Pos3{}, Vec3{}), nullptr);
    EXPECT_EQ(playing.sent.size(), 2u);
    EXPECT_EQ(server->createObjectOnAllClients(nullptr, Pos3{}, Vec3{}, true, 0), nullptr);
}

TEST_F(ObjectsTest, VehiclesNeedRoomFromSoldiersOnFoot)
{
    ThingTemplate soldiers{c_soldierClass, 5};
    VHPlayer* walker = human("Walker", 3);
    // The object the player controls counts as a soldier on foot.
    ASSERT_EQ(walker->getVehicle(), cameraOf(walker));
    // The room check goes by the class of the object controlled, so the player's camera is given a
    // template of the soldier class and placed at the origin. The vehicle's x coordinate is then
    // its distance from him.
    cameraOf(walker)->m_template = &soldiers;
    cameraOf(walker)->setAbsolutePosition(Pos3{0.0f, 0.0f, 0.0f});
    things.vehicle = true;
    // A land vehicle needs 2 units: 1.9 is refused and exactly 2.0 is accepted. A dead player
    // takes up no room, and sea vehicles skip the check. Air vehicles are checked as well, except
    // with tool tip 36.
    const struct {
        world::VehicleCategory category;
        int toolTip;
        float distance;
        bool alive;
        bool made;
    } cases[] = {
        {world::VCLand, 0, 1.9f, true, false}, {world::VCLand, 0, 2.0f, true, true},
        {world::VCLand, 0, 1.0f, false, true}, {world::VCSea, 0, 0.5f, true, true},
        {world::VCAir, 0, 1.0f, true, false},  {world::VCAir, 36, 1.0f, true, true},
    };
    for (const auto& c : cases) {
        things.category = c.category;
        things.toolTip = c.toolTip;
        walker->m_isAlive = c.alive;
        const bool made =
            server->createObjectOnAllClients(&things, Pos3{c.distance, 0.0f, 0.0f}, Vec3{}, true, 0) != nullptr;
        EXPECT_EQ(made, c.made) << c.category << " " << c.distance;
    }
}

TEST_F(ObjectsTest, MultipleSpawnsGoInGroupsOfFifteen)
{
    // 32 objects make groups of 15, 15 and 2. Their ids run on without a gap, so the groups begin
    // at 513, 513 + 15 = 528 and 528 + 15 = 543, and the last object has 543 + 1 = 544.
    std::vector<world::IObject*>& made = server->spawnMultipleObjects(&things, 32);
    ASSERT_EQ(made.size(), 32u);
    EXPECT_EQ(made.front()->m_networkable->getNetworkableId(), 513);
    EXPECT_EQ(made.back()->m_networkable->getNetworkableId(), 544);
    ASSERT_EQ(playing.sent.size(), 3u);
    const int counts[] = {15, 15, 2};
    const int firsts[] = {513, 528, 543};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* e = playing.queuedEvent<CreateMultipleObjectsEvent>(i);
        EXPECT_EQ(e->count, counts[i]);
        EXPECT_EQ(e->firstObjectId, firsts[i]);
        EXPECT_EQ(e->templateId, 77u);
        // Every group can be written.
        io::BitStream stream(64);
        EXPECT_TRUE(e->serialize(&stream));
    }
    EXPECT_TRUE(joining.sent.empty());
    // A template whose objects are not networked spawns nothing for clients.
    things.networked = false;
    // The result is a reference to a list, and it must come back empty here rather than still
    // holding the 32 objects of the call before. One warning is left for each of the three objects
    // asked for.
    EXPECT_TRUE(server->spawnMultipleObjects(&things, 3).empty());
    EXPECT_EQ(debug.texts(c_DTWarning).size(), 3u);
    EXPECT_TRUE(server->spawnMultipleObjects(nullptr, 3).empty());

    // Weapons ask for their pools through the projectile maker's face.
    things.networked = true;
    auto* maker = static_cast<kelv::vh::gameobjects::IProjectileSpawner*>(
        server->queryInterface(kelv::vh::gameobjects::IID_IProjectileSpawner));
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(maker->spawnMultipleObjects(&things, 2).size(), 2u);
}

TEST_F(ObjectsTest, DestroyingRemovesTheObjectEverywhereOnce)
{
    // With false the joining client hears of the creation too, which lets the test show below that
    // it is not sent the destruction.
    world::IObject* made = server->createObjectOnAllClients(&things, Pos3{}, Vec3{}, false, 0);
    ASSERT_NE(made, nullptr);
    // The id is copied first because the network manager no longer finds the object once it is
    // destroyed.
    const std::uint16_t id = made->m_networkable->getNetworkableId();
    EXPECT_TRUE(server->getObjects().destroyObject(static_cast<int>(id)));
    EXPECT_TRUE(static_cast<Thing*>(made)->destroyed);
    EXPECT_EQ(io::networkManager->getObject(id), nullptr);
    EXPECT_EQ(playing.sent, types({GECreateObject, GEDestroyObject}));
    EXPECT_EQ(joining.sent, types({GECreateObject}));
    // Both clients' ghost records get the id with its sign turned, even the joining client's,
    // although that one was sent no destroy event.
    EXPECT_EQ(playing.ghosts.ghostable, std::vector<int>{-static_cast<int>(id)});
    EXPECT_EQ(joining.ghosts.ghostable, std::vector<int>{-static_cast<int>(id)});
    // A second removal reports false whether asked by object or by id, as does an id that was
    // never given out, and none of them may send another event.
    EXPECT_FALSE(server->getObjects().destroyNetworkedObject(made));
    EXPECT_FALSE(server->getObjects().destroyObject(static_cast<int>(id)));
    EXPECT_FALSE(server->getObjects().destroyObject(99999));
}

} // namespace
} // namespace vhtest::game
