// The walks over a player's object: update, physics and collision steps
// with what they leave to other players, the physics, object and reset
// switches, and the world step of the game object.
#include <algorithm>

#include "game/DamageFakes.h"
#include "game/GhostFakes.h"
#include "game/PlayerObjectWalks.h"
#include "support/FakeResponsePhysics.h"

namespace vhtest::game {
namespace {

using Response = FakeResponsePhysics;

// A vehicle with a wheel, a turret holding a gun, a seated soldier and a
// trailer (a vehicle of its own) hung below it.
class WalksTest : public ::testing::Test {
protected:
    // Each part gets its own node and response, stored under the part's name, so the name() calls
    // must come before the loop. A std::map never moves its elements, so the pointers kept in the
    // parts stay valid while later entries are added.
    WalksTest()
    {
        physicsLog.install();
        name(vehicle, "vehicle", vehicleTemplate);
        name(wheel, "wheel", partTemplate);
        name(turret, "turret", partTemplate);
        name(gun, "gun", partTemplate);
        name(soldier, "soldier", soldierTemplate);
        name(trailer, "trailer", vehicleTemplate);
        vehicle.attach(wheel);
        vehicle.attach(turret);
        turret.attach(gun);
        vehicle.attach(soldier);
        vehicle.attach(trailer);
        vehicle.controllable = true;
        trailer.controllable = true;
        vehicle.occupantObject = &soldier;
        for (Part* p : all()) {
            Node& node = nodes[p->getName()];
            p->m_physicsNode = &node;
            Response& response = responses[p->getName()];
            p->m_responsePhysics = &response;
            // Both flags are set on each part, so a test that wants a part left out clears its
            // flag.
            p->m_flags |= world::OFHasUpdate | world::OFCollision;
        }
    }
    // The two maps are declared after the parts and are destroyed before them, so the pointers are
    // cleared first. The global managers are cleared as well, because they must not outlive
    // physicsLog.
    ~WalksTest() override
    {
        for (Part* p : all()) {
            p->m_physicsNode = nullptr;
            p->m_responsePhysics = nullptr;
        }
        physics::physicsNodeManager = nullptr;
        physics::responsePhysicsManager = nullptr;
    }
    void name(Part& p, const std::string& n, PartTemplate& t)
    {
        p.setName(n);
        p.m_template = &t;
        p.log = &log;
    }
    std::vector<Part*> all() { return {&vehicle, &wheel, &turret, &gun, &soldier, &trailer}; }
    // The names of the parts whose nodes were stepped, in order.
    Log stepped()
    {
        // The physics log keeps only node pointers, so each one is matched by address to its entry
        // in nodes. The outer loop runs over the steps, which keeps the result in step order and
        // not in the map's alphabetical order.
        Log names;
        for (physics::IPhysicsNode* n : physicsLog.nodes.stepped)
            for (auto& [partName, node] : nodes)
                if (&node == n)
                    names.push_back(partName);
        return names;
    }
    Log collided()
    {
        Log names;
        for (world::IObject* o : physicsLog.responses.collided)
            names.push_back(o->getName());
        return names;
    }

    // The log has to be declared before physicsLog, which is built with it and writes to it.
    Log log;
    PhysicsLog physicsLog{log};
    // The templates are declared before the parts that point to them and so outlive them.
    PartTemplate vehicleTemplate{world::CID_PlayerControlObjectTemplate, "jeep"};
    PartTemplate soldierTemplate{world::CID_VHSoldierTemplate, "soldier"};
    PartTemplate partTemplate{world::CID_SimpleObjectTemplate, "part"};
    Part vehicle, wheel, turret, gun, soldier, trailer;
    std::map<std::string, Node> nodes;
    std::map<std::string, Response> responses;
};

TEST_F(WalksTest, UpdatesLeaveSoldiersAndOtherVehiclesToTheirPlayers)
{
    kelv::vh::performHandleUpdate(0.1f, &vehicle, 3, false);
    // The seated soldier is updated with its vehicle, never as a child.
    EXPECT_EQ(log, (Log{"update vehicle 3", "update soldier 3", "update wheel 3", "update turret 3", "update gun 3"}));
    log.clear();
    // With true the walk also enters soldiers and other vehicles among the children. The soldier
    // is then logged twice: as the occupant right after the vehicle, and as a child in attach
    // order before the trailer.
    kelv::vh::performHandleUpdate(0.1f, &vehicle, 0, true);
    EXPECT_EQ(log, (Log{"update vehicle 0", "update soldier 0", "update wheel 0", "update turret 0", "update gun 0",
                        "update soldier 0", "update trailer 0"}));

    // Without its update flag an object is passed over, its children are not.
    log.clear();
    turret.m_flags &= ~world::OFHasUpdate;
    // Without an occupant the soldier's line goes too, which leaves the vehicle, the wheel and the
    // gun.
    vehicle.occupantObject = nullptr;
    kelv::vh::performHandleUpdate(0.1f, &vehicle, 0, false);
    EXPECT_EQ(log, (Log{"update vehicle 0", "update wheel 0", "update gun 0"}));
}

TEST_F(WalksTest, PartsAreSteppedBeforeTheirVehicleAndWhatCannotMoveStopsTheWalk)
{
    // Children come first, in attach order, and each part follows its own children: the gun before
    // the turret, the vehicle last.
    kelv::vh::performMobilePhysicsUpdate(0.1f, &vehicle, false);
    EXPECT_EQ(stepped(), (Log{"wheel", "gun", "turret", "vehicle"}));
    // The parentheses make four equal lines, one for each node stepped.
    EXPECT_EQ(log, (Log(4, "physics 0 node")));

    // The list of steps grows over calls, so it is emptied before each new walk.
    physicsLog.nodes.stepped.clear();
    // An immobile turret also keeps out the gun below it, though the gun's own node is still
    // mobile.
    nodes["turret"].mobile = false;
    kelv::vh::performMobilePhysicsUpdate(0.1f, &vehicle, true);
    EXPECT_EQ(stepped(), (Log{"wheel", "soldier", "trailer", "vehicle"}));

    physicsLog.nodes.stepped.clear();
    // The same rule at the root ends the whole walk, so not even the mobile wheel is stepped.
    nodes["vehicle"].mobile = false;
    kelv::vh::performMobilePhysicsUpdate(0.1f, &vehicle, true);
    EXPECT_TRUE(stepped().empty());
}

TEST_F(WalksTest, CollisionsAreResolvedFromTheVehicleDownForWhatCollides)
{
    // Two ways to be left out: the wheel loses its collision flag, the gun its response physics.
    // The remaining two show that a parent comes before its children here, the reverse of the
    // physics step.
    wheel.m_flags &= ~world::OFCollision;
    gun.m_responsePhysics = nullptr;
    kelv::vh::performMobileCollisionUpdate(0.1f, &vehicle, false);
    EXPECT_EQ(collided(), (Log{"vehicle", "turret"}));
}

TEST_F(WalksTest, ADisabledPartIsSkippedByTheStepsButSwitchedWithItsVehicle)
{
    // A disabled part differs from one without its update flag: the physics walk does not go on to
    // the gun below it.
    turret.m_flags |= world::OFDisabled;
    kelv::vh::performHandleUpdate(0.1f, &vehicle, 0, true);
    kelv::vh::performMobilePhysicsUpdate(0.1f, &vehicle, true);
    kelv::vh::performMobileCollisionUpdate(0.1f, &vehicle, true);
    for (const std::string& line : log)
        EXPECT_EQ(line.find("turret"), std::string::npos) << line;
    // Physics lines in the log do not name the part, so the steps are checked through the nodes.
    const Log steps = stepped();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "gun"), 0);

    // The switch passes through the disabled turret to the gun, and it takes in the soldier even
    // with false. Only the trailer is left out.
    kelv::vh::disablePhysics(&vehicle, false);
    for (Part* p : {&vehicle, &wheel, &turret, &gun, &soldier}) {
        EXPECT_TRUE(kelv::vh::isPhysicsDisabled(p)) << p->getName();
        EXPECT_TRUE(nodes[p->getName()].separate) << p->getName();
    }
    // Another controllable object keeps its own physics.
    EXPECT_FALSE(kelv::vh::isPhysicsDisabled(&trailer));
    kelv::vh::reenablePhysics(&vehicle, false);
    EXPECT_FALSE(kelv::vh::isPhysicsDisabled(&gun));
    EXPECT_FALSE(nodes["gun"].separate);
    kelv::vh::disablePhysics(&vehicle, true);
    EXPECT_TRUE(kelv::vh::isPhysicsDisabled(&trailer));

    // All parts are still switched off by the call above, and the reset reaches them all the same.
    // With false it again stops at the trailer.
    kelv::vh::resetPhysics(&vehicle, false);
    EXPECT_EQ(nodes["turret"].resets, 1);
    EXPECT_EQ(responses["gun"].resets, 1);
    EXPECT_EQ(nodes["trailer"].resets, 0);
}

TEST_F(WalksTest, OnlyARootOrAControllablePartIsSwitchedOff)
{
    // The turret is neither a root nor controllable, so the call changes nothing. The trailer is a
    // child too, but a controllable one, and is switched off.
    kelv::vh::disableObject(&turret, false);
    EXPECT_FALSE(turret.m_flags & world::OFDisabled);
    kelv::vh::disableObject(&trailer, false);
    EXPECT_TRUE(trailer.m_flags & world::OFDisabled);
    kelv::vh::disableObject(&vehicle, false);
    EXPECT_TRUE(vehicle.m_flags & world::OFDisabled);
    // With false the flag stays on the object itself and is not handed down to its children.
    EXPECT_FALSE(wheel.m_flags & world::OFDisabled);
    kelv::vh::enableObject(&vehicle, false);
    EXPECT_FALSE(vehicle.m_flags & world::OFDisabled);
}

TEST_F(DamageTest, APlayersObjectIsWalkedWithoutItsSoldiersAndOtherVehicles)
{
    Log log;
    PhysicsLog physicsLog(log);
    physicsLog.install();
    Part jeep;
    Part trailer;
    jeep.setName("jeep");
    trailer.setName("trailer");
    jeep.m_template = trailer.m_template = &vehicleTemplate;
    jeep.attach(trailer);
    Node jeepNode;
    Node trailerNode;
    // One response serves both parts, since the log tells them apart by the object's name.
    Response unused;
    for (Part* p : {&jeep, &trailer}) {
        p->log = &log;
        p->m_flags |= world::OFHasUpdate | world::OFCollision;
        p->m_responsePhysics = &unused;
    }
    jeep.m_physicsNode = &jeepNode;
    trailer.m_physicsNode = &trailerNode;
    // The same walks, now reached through the server's hooks. Each must log one line for the jeep,
    // and a walk that entered the trailer would add a second.
    damageServer->handleUpdateHook(0.1f, &jeep);
    damageServer->physicsHook(0.1f, &jeep);
    damageServer->collisionHook(0.1f, &jeep);
    // The nodes and the response are destroyed before the parts, so the parts let go of them here.
    jeep.m_physicsNode = trailer.m_physicsNode = nullptr;
    jeep.m_responsePhysics = trailer.m_responsePhysics = nullptr;
    physics::physicsNodeManager = nullptr;
    physics::responsePhysicsManager = nullptr;
    EXPECT_EQ(log, (Log{"update jeep 0", "physics 0 node", "response jeep"}));
}

TEST_F(DamageTest, TheWorldStepRunsItsManagersInOrder)
{
    Log log;
    PhysicsLog physicsLog(log);
    physicsLog.install();
    server->updateWorld(0.1f);
    server->updateWorldCollision(0.1f);
    physics::physicsNodeManager = nullptr;
    physics::responsePhysicsManager = nullptr;
    // The two logs are separate, so the order is checked within each one but not between them.
    EXPECT_EQ(worldList.steps, (Log{"tweaking", "objects 0 3", "grid"}));
    EXPECT_EQ(log, (Log{"physics 0 all", "response reset", "response all"}));
}

TEST_F(DamageTest, ADedicatedServerPlaysNoEffects)
{
    // The template records what it makes, so the empty list at the end shows that no effect was
    // created and then dropped.
    ThingTemplate effect(world::CID_SimpleObjectTemplate, 3);
    EXPECT_EQ(server->playEffect(Pos3(), &effect, Vec3(0.0f, 1.0f, 0.0f)), nullptr);
    EXPECT_EQ(server->playCollisionEffect(Pos3(), &effect, Vec3(0.0f, 1.0f, 0.0f), 0.5f, 3.0f), nullptr);
    EXPECT_EQ(server->playEffect(Pos3(), nullptr, Vec3()), nullptr);
    EXPECT_TRUE(effect.made.empty());
}

} // namespace
} // namespace vhtest::game
