/*
 * Exercises the server's ghost scoping: which networked objects a connection is offered, with what
 * priority, and which changed states are collected each frame. Objects enter through the network
 * manager, collectStateMasks compares their state once for the connections, and getRelevantObjects
 * then picks what matters around one viewer. Some tests use light fakes whose priority and change
 * bits are set by hand; others use real player objects with pooled networkables. Because a new
 * player leaves a change of its own behind, several tests run one collection first and judge the
 * next one.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "base/ClassFactory.h"
#include "game/GameFixture.h"
#include "game/GhostFakes.h"
#include "replication/NetworkableBase.h"
#include "replication/SimpleObjectNetworkable.h"
#include "support/FakeArmor.h"
#include "support/FakePhysicsNode.h"
#include "world/IObjectTemplate.h"
#include "world/ObjectMemory.h"
#include "world/Objects.h"

namespace vhtest::game {
namespace {

class ScopingTest : public GameTest {
protected:
    // The connection is a member with its own initializer, so it exists before this body creates
    // the player with the same id 1. Clearing the calls at the end drops what the player's
    // creation offered, so tests see just their own objects.
    ScopingTest()
    {
        client.player = human("Viewer", 1);
        cameraOf(client.player)->setAbsolutePosition(Pos3{0.0f, 0.0f, 0.0f});
        client.ghosts.calls.clear();
    }
    // Position and priority are set before addObject, because adding already offers the object to
    // connections and uses both. A positive priority makes the object scopable by distance, 0
    // keeps it out of scoping, and a negative one marks it as static.
    Thing* place(ThingTemplate& t, const Pos3& at, float priority)
    {
        Thing* thing = static_cast<Thing*>(t.createObject());
        thing->setAbsolutePosition(at);
        thing->net.priority = priority;
        io::networkManager->addObject(thing);
        return thing;
    }
    FakeConnection& client = server->connect(1);
    ThingTemplate things{38014, 77};
    ThingTemplate projectiles{world::CID_ProjectileTemplate, 78};
};

TEST_F(ScopingTest, PriorityWeighsViewDistanceSpeedAndKind)
{
    Thing* bullet = place(projectiles, Pos3{0.0f, 0.0f, 10.0f}, 1.0f);
    FakePhysicsNode node;
    node.positionalSpeed = Vec3{20.0f, 0.0f, 0.0f};
    bullet->m_physicsNode = &node;
    Mat4 view; // identity: at the origin, looking along +z
    io::NetworkableDescriptor* d = io::networkManager->getDescriptor(bullet->net.id);
    ASSERT_NE(d, nullptr);
    // The sum is 1 for being straight ahead, 1 - 10/100 = 0.9 for distance, 0.25 for the speed of
    // 20 and 0.3 for being a projectile. The last two arguments are the range and its square.
    EXPECT_FLOAT_EQ(server->getGhostScoping().calculateObjectPriority(d, 0.5f, client.player, view, 100.0f, 10000.0f), 2.45f);
    // Behind the viewer the view term goes; beyond the range nothing counts.
    bullet->setAbsolutePosition(Pos3{0.0f, 0.0f, -10.0f});
    EXPECT_FLOAT_EQ(server->getGhostScoping().calculateObjectPriority(d, 0.5f, client.player, view, 100.0f, 10000.0f), 1.45f);
    bullet->setAbsolutePosition(Pos3{0.0f, 0.0f, 101.0f});
    EXPECT_EQ(server->getGhostScoping().calculateObjectPriority(d, 0.5f, client.player, view, 100.0f, 10000.0f), 0.0f);
    // At the camera: 0.001 away, in view only for a threshold of 0 or less.
    bullet->setAbsolutePosition(Pos3{0.0f, 0.0f, 0.0f});
    // Removing the node takes away the speed term, and also ends the object's pointer to a local
    // variable of this test.
    bullet->m_physicsNode = nullptr;
    EXPECT_FLOAT_EQ(server->getGhostScoping().calculateObjectPriority(d, 0.5f, client.player, view, 100.0f, 10000.0f),
                    1.0f - 0.001f / 100.0f + 0.3f);
    // The player's own objects go in the control-object block.
    bullet->net.ownerId = client.player->getId();
    // A threshold of -1 would count the object as in view, so the 0 comes from ownership alone.
    EXPECT_EQ(server->getGhostScoping().calculateObjectPriority(d, -1.0f, client.player, view, 100.0f, 10000.0f), 0.0f);
}

TEST_F(ScopingTest, StateMasksAreCollectedOncePerFrameForEveryConnection)
{
    FakeConnection& other = server->connect(2);
    Thing* moving = place(things, Pos3{0.0f, 0.0f, 5.0f}, 1.0f);
    Thing* still = place(things, Pos3{0.0f, 0.0f, 6.0f}, 1.0f);
    Thing* hidden = place(things, Pos3{0.0f, 0.0f, 7.0f}, 1.0f);
    Thing* unscoped = place(things, Pos3{0.0f, 0.0f, 8.0f}, 0.0f);
    // A disabled object is left out of both lists, even though it gets a change bit below.
    hidden->m_flags |= world::OFDisabled;
    // The new player's first comparison marks its camera; settle it.
    server->getGhostScoping().collectStateMasks();
    moving->net.changed = 0x5;
    hidden->net.changed = 0x1;
    server->getGhostScoping().collectStateMasks();
    ASSERT_EQ(server->getGhostScoping().getStateMasks().size(), 1u);
    EXPECT_EQ(server->getGhostScoping().getStateMasks().front().descriptor->getId(), moving->net.id);
    EXPECT_EQ(server->getGhostScoping().getStateMasks().front().mask.masks[0], 0x5u);
    // The moving and the still thing remain: the hidden one is disabled and the unscoped one has
    // priority 0. Being scopable does not depend on having changed.
    ASSERT_EQ(server->getGhostScoping().getScopableGhosts().size(), 2u);
    EXPECT_EQ(server->getGhostScoping().getScopableGhosts().back()->getId(), still->net.id);
    // Two collections have run with both connections present, and each connection holds two
    // entries.
    for (FakeConnection* c : {&client, &other})
        EXPECT_EQ(c->ghosts.masks.size(), 2u);
    // Without a connection the lists stay as they were.
    for (int id : {1, 2})
        server->drop(id);
    // With the change bits gone, a rebuilt list would be empty. The size of 1 below therefore
    // shows that the old list was kept.
    moving->net.changed = 0;
    server->getGhostScoping().collectStateMasks();
    EXPECT_EQ(server->getGhostScoping().getStateMasks().size(), 1u);
    (void)unscoped;
}

// With real objects: a frame's collection records the one that moved, and
// leaves the still one unmarked, so the culler does not file it anew.
TEST_F(ScopingTest, OnlyTheObjectThatMovedIsCollectedAndTheStillOneIsNotMoved)
{
    // Pools and networkable memory must be set up before the first real object is created, and the
    // pools are released only after the last object is gone.
    world::createObjectPools();
    world::NetworkableBase::initMemory();
    std::vector<world::IObject*> objects;
    for (float z : {5.0f, 6.0f}) {
        auto* o = new world::PlayerObject(nullptr);
        o->setAbsolutePosition(Pos3{0.0f, 0.0f, z});
        auto* n = static_cast<io::INetworkable*>(
            ClassFactory<world::SimpleObjectNetworkable>::create(io::IID_INetworkable, nullptr));
        ASSERT_TRUE(n->init(o));
        o->setComponent(io::IID_INetworkable, n);
        // Gives up the reference from creation; the networkable lives on as the object's component
        // and is read through m_networkable later.
        n->release();
        io::networkManager->addObject(o);
        // The first argument sets flags and the second clears them. Placing the object counts as a
        // move, so the mark is cleared to start from rest.
        o->updateFlags(0, world::OFMoved);
        objects.push_back(o);
    }
    world::IObject* moving = objects[0];
    world::IObject* still = objects[1];
    // The new player's first comparison marks its camera; settle it.
    server->getGhostScoping().collectStateMasks();
    moving->setAbsolutePosition(Pos3{1.0f, 0.0f, 5.0f});
    server->getGhostScoping().collectStateMasks();
    ASSERT_EQ(server->getGhostScoping().getStateMasks().size(), 1u);
    EXPECT_EQ(server->getGhostScoping().getStateMasks().front().descriptor->getId(), moving->m_networkable->getNetworkableId());
    // An exact match: moving along x sets the position bit and no other, such as rotation.
    EXPECT_EQ(server->getGhostScoping().getStateMasks().front().mask.masks[0], unsigned(world::SimpleObjectNetworkable::BPosition));
    EXPECT_FALSE(still->m_flags & world::OFMoved);
    // The network id is read from the object's own networkable, so removal from the manager has to
    // come before the release.
    for (world::IObject* o : objects) {
        io::networkManager->removeObject(o->m_networkable->getNetworkableId());
        o->release();
    }
    world::releaseObjectPools();
}

// A networkable that tells of its changes is asked only once it said so;
// one that does not is asked every frame.
TEST_F(ScopingTest, OnlyNetworkablesThatToldOfAChangeAreAskedForTheirMasks)
{
    // Counts how often the scoping asks for a mask, and lets each instance choose whether it
    // announces its changes.
    struct Counting : ThingNetworkable {
        bool getTellsChanges() const override { return tells; }
        void updateStateMask(unsigned int* mask) override
        {
            ++asked;
            ThingNetworkable::updateStateMask(mask);
        }
        bool tells = true;
        int asked = 0;
    };
    Counting quiet;
    Counting loud;
    loud.tells = false;
    io::networkManager->addNetworkable(&quiet);
    io::networkManager->addNetworkable(&loud);
    server->getGhostScoping().collectStateMasks();
    // Adding a networkable lists it once, so even the quiet one is asked in the first collection.
    // In the second, only the loud one is asked again.
    EXPECT_EQ(quiet.asked, 1);
    server->getGhostScoping().collectStateMasks();
    EXPECT_EQ(quiet.asked, 1);
    EXPECT_EQ(loud.asked, 2);
    quiet.changed = 0x3;
    // Marking twice before a collection still leads to a single question: the count goes from 1 to
    // 2, not 3.
    io::networkManager->markChanged(quiet.id);
    io::networkManager->markChanged(quiet.id);
    server->getGhostScoping().collectStateMasks();
    EXPECT_EQ(quiet.asked, 2);
    ASSERT_EQ(server->getGhostScoping().getStateMasks().size(), 1u);
    EXPECT_EQ(server->getGhostScoping().getStateMasks().front().descriptor->getId(), quiet.id);
    // A dropped descriptor's listing lapses.
    io::networkManager->markChanged(quiet.id);
    io::networkManager->removeObject(quiet.id);
    // Both networkables are local variables, so the manager must let go of them before the test
    // returns.
    io::networkManager->removeObject(loud.id);
    server->getGhostScoping().collectStateMasks();
    EXPECT_EQ(quiet.asked, 2);
    EXPECT_TRUE(server->getGhostScoping().getStateMasks().empty());
}

// Each way a real object's recorded state changes gets it collected, and an
// object left alone beside it is not.
TEST_F(ScopingTest, EveryWayAnObjectChangesGetsItCollected)
{
    world::createObjectPools();
    world::NetworkableBase::initMemory();
    using Net = world::SimpleObjectNetworkable;
    // Builds a real object with its networkable attached and adds it to replication. The caller
    // has to remove it from the manager and release it.
    const auto make = [](float z) {
        auto* o = new world::PlayerObject(nullptr);
        o->setAbsolutePosition(Pos3{0.0f, 0.0f, z});
        auto* n = static_cast<io::INetworkable*>(ClassFactory<Net>::create(io::IID_INetworkable, nullptr));
        EXPECT_TRUE(n->init(o));
        o->setComponent(io::IID_INetworkable, n);
        n->release();
        io::networkManager->addObject(o);
        return o;
    };
    // Runs one collection and returns the number of records with the union of their first mask
    // words. With exactly one record, the union is that record's own mask.
    const auto collect = [&] {
        server->getGhostScoping().collectStateMasks();
        unsigned bits = 0;
        for (const StateMaskRecord& r : server->getGhostScoping().getStateMasks())
            bits |= r.mask.masks[0];
        return std::make_pair(server->getGhostScoping().getStateMasks().size(), bits);
    };
    // Created outside the table because the armour row captures it; the reference from creation is
    // released at the end of the test.
    FakeArmor* armor = new FakeArmor;
    armor->maxHitPoints = 100;
    armor->hitPoints = 80.0f;
    struct Case {
        const char* name;
        std::function<void(world::IObject*)> change;
        unsigned bit;
    };
    const Case cases[] = {
        {"moved", [](world::IObject* o) { o->setAbsolutePosition(Pos3{1.0f, 0.0f, 5.0f}); }, Net::BPosition},
        {"turned",
         [](world::IObject* o) {
             // A quarter turn about the y axis: x maps to -z and z to x. The translation is copied
             // from the object, so the position bit stays clear and rotation alone is reported.
             Mat4 m = Mat4::getIdentity();
             m.setRow(0, Vec3(0.0f, 0.0f, -1.0f));
             m.setRow(2, Vec3(1.0f, 0.0f, 0.0f));
             m.setTranslation(o->getAbsolutePosition());
             o->setAbsoluteTransformation(m);
         },
         Net::BRotation},
        {"moved while disabled, then enabled",
         [&](world::IObject* o) {
             o->updateFlags(world::OFDisabled, 0);
             o->setAbsolutePosition(Pos3{2.0f, 0.0f, 5.0f});
             // While the object is disabled the move is not collected, but it is not lost either:
             // the first collection after enabling reports it.
             EXPECT_EQ(collect().first, 0u);
             o->updateFlags(0, world::OFDisabled);
         },
         Net::BPosition},
        // The game's armour tells its owner's networkable of a hit.
        {"armour hit",
         [&](world::IObject* o) {
             o->setComponent(rules::IID_IArmor, armor);
             // Attaching the armour is a change in itself. This collection absorbs it, so the
             // later record stems from the drop from 80 to 40 hit points.
             collect();
             armor->hitPoints = 40.0f;
             o->m_networkable->ownerChanged();
         },
         Net::BHitPoints},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world::IObject* changed = make(5.0f);
        world::IObject* untouched = make(6.0f);
        // The new player's first comparison marks its camera; settle it.
        collect();
        // Both fresh objects are at rest here; without this check, a leftover record could pass
        // for the change under test.
        EXPECT_EQ(collect().first, 0u);
        c.change(changed);
        const auto [records, bits] = collect();
        ASSERT_EQ(records, 1u);
        EXPECT_EQ(server->getGhostScoping().getStateMasks().front().descriptor->getId(), changed->m_networkable->getNetworkableId());
        EXPECT_EQ(bits, c.bit);
        // Collecting brings the recorded state up to date, so the same change is not reported
        // twice.
        EXPECT_EQ(collect().first, 0u);
        // Each case starts with its own pair, so these must leave the manager or the next case
        // would count them too.
        for (world::IObject* o : {changed, untouched}) {
            io::networkManager->removeObject(o->m_networkable->getNetworkableId());
            o->release();
        }
    }
    armor->release();
    world::releaseObjectPools();
}

// Every simple object once counted as changed every frame, as each has a
// physics node: now only one whose node is awake is asked again the next
// frame; a static or sleeping one waits until something tells of a change.
TEST_F(ScopingTest, OnlyObjectsInMotionAreAskedAgainTheNextFrame)
{
    world::createObjectPools();
    world::NetworkableBase::initMemory();
    struct Row {
        const char* name;
        bool mobile;
        bool sleeping;
        bool askedAgain;
    };
    // Being asked again takes a node that is mobile and not sleeping. The static row is not
    // sleeping either, which shows that being awake is not enough by itself.
    const Row rows[] = {{"static node", false, false, false},
                        {"sleeping node", true, true, false},
                        {"awake node", true, false, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FakePhysicsNode node;
        node.mobile = r.mobile;
        node.sleeping = r.sleeping;
        auto* o = new world::PlayerObject(nullptr);
        o->m_physicsNode = &node;
        auto* n = static_cast<io::INetworkable*>(
            ClassFactory<world::SimpleObjectNetworkable>::create(io::IID_INetworkable, nullptr));
        ASSERT_TRUE(n->init(o));
        o->setComponent(io::IID_INetworkable, n);
        n->release();
        const std::uint16_t id = io::networkManager->addObject(o);
        // The first collection uses up the listing made by addObject. The second shows whether the
        // object lists itself again without any new change.
        server->getGhostScoping().collectStateMasks();
        server->getGhostScoping().collectStateMasks();
        // Reads what is waiting for the next frame, which is where an object in motion must
        // appear.
        const auto listed = io::networkManager->takeChanged();
        const bool asked = std::any_of(listed.begin(), listed.end(),
                                       [id](const io::NetworkableDescriptor* d) { return d->getId() == id; });
        EXPECT_EQ(asked, r.askedAgain);
        io::networkManager->removeObject(id);
        // The node ends with this loop pass, so the object must drop its pointer before it is
        // released.
        o->m_physicsNode = nullptr;
        o->release();
    }
    world::releaseObjectPools();
}

TEST_F(ScopingTest, RescopingMarksWhatIsNearAndTeamMatesAndFlagCarriersAlways)
{
    // The scope radius below is 50, so 20 is inside and 60 outside.
    Thing* near = place(things, Pos3{0.0f, 0.0f, 20.0f}, 1.0f);
    Thing* far = place(things, Pos3{0.0f, 0.0f, 60.0f}, 1.0f);
    // Two other players whose controlled objects are networked, far away.
    VHPlayer* mate = human("Mate", 2, 1);
    VHPlayer* enemy = human("Enemy", 3, 2);
    ThingNetworkable mateNet;
    ThingNetworkable enemyNet;
    for (auto [player, net] : {std::pair{mate, &mateNet}, std::pair{enemy, &enemyNet}}) {
        FakeCamera* camera = cameraOf(player);
        camera->setAbsolutePosition(Pos3{0.0f, 0.0f, 500.0f});
        // The camera and the networkable are linked in both directions before addObject, and the
        // ids are read only after it.
        net->owner = camera;
        camera->m_networkable = net;
        io::networkManager->addObject(camera);
        player->m_isAlive = true;
    }
    server->getGhostScoping().collectStateMasks();
    // Clears the log first and returns it by value, so each result describes a single run.
    auto scope = [this] {
        client.ghosts.calls.clear();
        server->getGhostScoping().getRelevantObjects(&client, Mat4(), 50.0f);
        return client.ghosts.calls;
    };
    const std::string nearId = std::to_string(near->net.id);
    const std::string mateId = std::to_string(mateNet.id);
    const std::string enemyId = std::to_string(enemyNet.id);
    // The mate is 500 away, ten times the radius, yet is offered with "keep" for being a living
    // player on the viewer's team. The enemy, equally far away and without the flag, is left out.
    EXPECT_EQ(scope(), (Log{"ghost " + nearId, "ghost " + mateId + " keep"}));
    EXPECT_EQ(client.ghosts.priorities.count(far->net.id), 0u);
    EXPECT_FLOAT_EQ(client.ghosts.priorities[mateNet.id], 0.03f);
    enemy->m_hasFlag = true;
    mate->m_isAlive = false;
    // Now the roles swap: carrying the flag brings the enemy in, and a dead team mate no longer
    // counts.
    EXPECT_EQ(scope(), (Log{"ghost " + nearId, "ghost " + enemyId + " keep"}));
    // Without a player there is nothing to scope around.
    FakeConnection& empty = server->connect(4);
    EXPECT_FALSE(server->getGhostScoping().getRelevantObjects(&empty, Mat4(), 50.0f));
    // The two networkables are local variables, so they are taken out of the manager and unhooked
    // from the cameras before they end.
    for (FakeCamera* camera : {cameraOf(mate), cameraOf(enemy)}) {
        io::networkManager->removeObject(camera->m_networkable->getNetworkableId());
        camera->m_networkable = nullptr;
    }
}

TEST_F(ScopingTest, ANewScopableObjectIsOfferedWithinTheViewDistance)
{
    // Range: the view distance (100) and 50 more.
    cameraOf(client.player)->hasView = true;
    Thing* near = place(things, Pos3{0.0f, 0.0f, 140.0f}, 1.0f);
    Thing* far = place(things, Pos3{0.0f, 0.0f, 160.0f}, 1.0f);
    Thing* unscoped = place(things, Pos3{0.0f, 0.0f, 10.0f}, 0.0f);
    EXPECT_EQ(client.ghosts.calls, Log{"ghost " + std::to_string(near->net.id)});
    // 1 for being in view plus 1 - 140/150, about 0.067, for distance. The divisor is the extended
    // range of 150, not the view distance.
    EXPECT_FLOAT_EQ(client.ghosts.priorities[near->net.id], 1.0f + (1.0f - 140.0f / 150.0f));
    (void)far, (void)unscoped;
    // A camera that gives no view offers nothing.
    cameraOf(client.player)->hasView = false;
    place(things, Pos3{0.0f, 0.0f, 10.0f}, 1.0f);
    EXPECT_EQ(client.ghosts.calls.size(), 1u);
}

TEST_F(ScopingTest, StaticObjectsReachConnectionsInTheGame)
{
    // A negative priority makes the object static, and it is offered at once with that same value
    // as its priority.
    Thing* board = place(things, Pos3{}, -1.0f);
    EXPECT_EQ(client.ghosts.calls, Log{"ghost " + std::to_string(board->net.id)});
    EXPECT_FLOAT_EQ(client.ghosts.priorities[board->net.id], -1.0f);
    FakeConnection& late = server->connect(2);
    late.inGame = false;
    place(things, Pos3{}, -1.0f);
    EXPECT_TRUE(late.ghosts.calls.empty());
    // A connection that was not in the game missed the static objects as they were added, so this
    // call hands them over in one go.
    server->getGhostScoping().addStaticGhosts(&late);
    // The viewer's own player and the two boards.
    EXPECT_EQ(late.ghosts.calls.size(), 3u);
}

TEST_F(ScopingTest, ConfirmationsMakeObjectsVisibleAndRemovalsReachEveryone)
{
    Thing* thing = place(things, Pos3{}, 1.0f);
    server->getGhostScoping().confirmGhost(1, thing->net.id);
    EXPECT_EQ(client.ghosts.ghostable, std::vector<int>{thing->net.id});
    // An unknown connection (9) and an unknown object (4000) are both ignored, and the list keeps
    // its one entry.
    server->getGhostScoping().confirmGhost(9, thing->net.id);
    server->getGhostScoping().confirmGhost(1, 4000);
    EXPECT_EQ(client.ghosts.ghostable.size(), 1u);
    client.ghosting = false;
    server->getGhostScoping().confirmReset(1);
    EXPECT_TRUE(client.ghosting);
    io::networkManager->removeObject(thing->net.id);
    EXPECT_EQ(client.ghosts.calls.back(), "remove 513");
    // Through the interface clients' confirmations reach the server.
    auto* networked = static_cast<IGameNetworked*>(server->queryInterface(IID_IGameNetworked));
    client.ghosting = false;
    networked->confirmReset(1);
    EXPECT_TRUE(client.ghosting);
}

} // namespace
} // namespace vhtest::game
