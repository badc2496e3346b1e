// What changes around a vehicle as its crew gets in and out: the way out
// past obstacles, the spawn points it carries, the AI's view of vehicle and
// soldier, and the cameras its occupant is handed.
#include <gtest/gtest.h>

#include "../../bench/SphereMesh.h"
#include "VehicleFixture.h"
#include "support/FakeSpawnPointSwitch.h"
#include "support/FakeVehicleAI.h"
#include "world/camera/CameraTemplate.h"

namespace vhtest::vehicle {
namespace {

using vhbench::SphereMesh;

// Away from the origin, so an exit offset that was not added to the vehicle's own position would
// show in the results.
const Vec3 c_parked(100.0f, 0.0f, 100.0f);

// Adds obstacles to the vehicle fixture. They can be placed while a soldier sits inside and
// destroyed again before the next case, so one vehicle can be tried with different sides blocked.
class VehicleCrewTest : public VehicleTest {
protected:
    // A solid ball standing in the way, filed in the object grid.
    sw::IObject* obstacle(const Vec3& at)
    {
        // The ball gets its geometry first and its place second, and the grid is updated last so
        // that it is filed where it finally stands. The test gives up its own reference to the
        // mesh once the object has it.
        sw::IObject* o = make(sw::OFCollision);
        auto* mesh = new SphereMesh(1.0f, 0.5f);
        o->setComponent(sw::IID_IGeometry, static_cast<kelv::sarn::geom::IGeometry*>(mesh));
        mesh->release();
        o->setAbsolutePosition(at);
        m_manager->updateObjectsInGrid();
        return o;
    }
};

// Takes three vehicles with the same exit offset through free and blocked sides. The vehicles live
// through all the cases, so a side chosen in one case must not stick: after the jeep has used its
// mirror, a free exit has to land at 3/0/0 again.
TEST_F(VehicleCrewTest, ARestrictedExitTakesTheFreeSideOrKeepsTheCrewIn)
{
    registerModuleCommands();
    // The three differ only in their exit rules: open has no restriction, jeep falls back on the
    // mirrored offset, and boat names its own alternative, which is used as written, without the
    // half-unit lift.
    script({"ObjectTemplate.create PlayerControlObject open", "ObjectTemplate.setSoldierExitLocation 3/0/0 0/0/0",
            "ObjectTemplate.create PlayerControlObject jeep", "ObjectTemplate.setSoldierExitLocation 3/0/0 0/0/0",
            "ObjectTemplate.hasRestrictedExit 1", "ObjectTemplate.create PlayerControlObject boat",
            "ObjectTemplate.setSoldierExitLocation 3/0/0 0/0/0", "ObjectTemplate.hasRestrictedExit 1",
            "ObjectTemplate.altSoldierExitPosition 0/0/-3"});
    struct Case {
        const char* name;
        const char* vehicle;
        bool rightBlocked;
        bool leftBlocked;
        bool allowed;
        Vec3 out; // from the vehicle
    };
    // A refusal is only the answer of isAllowedToExit. With both sides blocked the test still
    // calls exit, and the soldier comes out at the normal offset.
    const Case cases[] = {
        {"free", "jeep", false, false, true, Vec3(3.0f, 0.0f, 0.0f)},
        {"blocked, mirror free: out on the mirror, lifted", "jeep", true, false, true, Vec3(-3.0f, 0.5f, 0.0f)},
        {"both sides blocked", "jeep", true, true, false, Vec3(3.0f, 0.0f, 0.0f)},
        {"only the mirror blocked", "jeep", false, true, true, Vec3(3.0f, 0.0f, 0.0f)},
        {"the next free exit uses the normal side again", "jeep", false, false, true, Vec3(3.0f, 0.0f, 0.0f)},
        {"blocked, mirror free: out at the configured offset", "boat", true, false, true, Vec3(0.0f, 0.0f, -3.0f)},
        {"not restricted", "open", true, true, true, Vec3(3.0f, 0.0f, 0.0f)},
    };
    std::map<std::string, PlayerControlObject*> vehicles;
    for (const char* name : {"open", "jeep", "boat"})
        vehicles[name] = vehicleOf(name, c_parked);
    for (const Case& c : cases) {
        PlayerControlObject* vehicle = vehicles.at(c.vehicle);
        VHSoldier* soldier = soldierFor(m_driver);
        vehicle->enter(&m_driver, false);
        // Without an occupant the exit below would have nobody to put out, and the positions
        // compared would say nothing about the rule.
        ASSERT_TRUE(vehicle->isOccupied()) << c.name;
        // On the lines from the seat to the lifted exit point and its mirror.
        std::vector<sw::IObject*> blockers;
        // Half way along the line: the lifted exit point is 3/0.5/0 from the vehicle, so its
        // middle is 1.5/0.25/0, and -1.5/0.25/0 for the mirror.
        if (c.rightBlocked)
            blockers.push_back(obstacle(c_parked + Vec3(1.5f, 0.25f, 0.0f)));
        if (c.leftBlocked)
            blockers.push_back(obstacle(c_parked + Vec3(-1.5f, 0.25f, 0.0f)));
        // Asked while the soldier is still inside and the obstacles still stand.
        EXPECT_EQ(vehicle->isAllowedToExit(), c.allowed) << c.name;
        vehicle->exit(false);
        // The obstacles go before the next case, which would otherwise find its sides blocked by
        // them.
        for (sw::IObject* o : blockers)
            o->immediateDestroy();
        const Pos3 out = soldier->getAbsolutePosition();
        EXPECT_NEAR(out.x, c_parked.x + c.out.x, 1e-4f) << c.name;
        EXPECT_NEAR(out.y, c_parked.y + c.out.y, 1e-4f) << c.name;
        EXPECT_NEAR(out.z, c_parked.z + c.out.z, 1e-4f) << c.name;
    }
}

// An armoured carrier whose two spawn points, one on its hull and one on
// its gun position, are closed while it is manned.
class CarrierTest : public VehicleTest {
protected:
    // The class is registered once per process, because the fixture is built anew for each test,
    // while the template name is given to m_templates every time. The hatch hangs on the gun as
    // well as on each vehicle, so one vehicle carries two separate spawn points made from a single
    // template.
    CarrierTest()
    {
        static const bool once =
            classManager.registerClass({go::CID_VHSpawnPointTemplate, "test.Template.CarriedSpawnPoint",
                                        &ClassFactory<FakeSpawnPointSwitchTemplate>::create});
        (void)once;
        m_templates->registerTemplateClass(go::CID_VHSpawnPointTemplate, "CarriedSpawnPoint");
        registerModuleCommands();
        script({"ObjectTemplate.create CarriedSpawnPoint hatch", "ObjectTemplate.create PlayerControlObject gun",
                "ObjectTemplate.addTemplate hatch"});
        for (const char* name : {"apc", "truck"}) {
            script({std::string("ObjectTemplate.create PlayerControlObject ") + name,
                    "ObjectTemplate.addTemplate hatch", "ObjectTemplate.addTemplate gun"});
            // Script lines act on the template created last, so this has to run before the next
            // pass creates the truck.
            if (std::string(name) == "apc")
                run("ObjectTemplate.disableSpawnPointsOnEnter 1");
        }
    }
    // Reads the switches in the order the vehicle lists its points. The cast to a reference throws
    // if a point is not the fake one, so a wrong object fails the test instead of being skipped.
    static std::vector<bool> open(PlayerControlObject* vehicle)
    {
        std::vector<bool> states;
        for (sw::IObject* point : vehicle->getSpawnPoints())
            states.push_back(dynamic_cast<FakeSpawnPointSwitch&>(*point).enabled);
        return states;
    }
};

TEST_F(CarrierTest, CarriedSpawnPointsCloseWhileTheVehicleIsMannedWhenItsTemplateAsks)
{
    const std::vector<bool> bothOpen{true, true};
    const std::vector<bool> bothClosed{false, false};
    PlayerControlObject* apc = vehicleOf("apc");
    ASSERT_EQ(apc->getSpawnPoints().size(), 2u) << "the gun position's point is the root's too";
    // The second pass also shows that points reopened by the first exit close again for a new
    // driver.
    for (bool wholeExit : {true, false}) {
        soldierFor(m_driver);
        apc->enter(&m_driver, false);
        EXPECT_EQ(open(apc), bothClosed);
        if (wholeExit)
            apc->exit(false);
        else
            apc->exitPlayer();
        EXPECT_EQ(open(apc), bothOpen) << (wholeExit ? "exit" : "exitPlayer");
    }

    // The truck carries the same points but its template does not ask for closing, so they stay
    // open with a driver inside.
    PlayerControlObject* truck = vehicleOf("truck");
    soldierFor(m_driver);
    truck->enter(&m_driver, false);
    EXPECT_EQ(open(truck), bothOpen);
    truck->exit(false);
}

TEST_F(VehicleTest, TheVehicleTakesItsCrewsSideAndTheSoldierLeavesTheAIGridWhileInside)
{
    // Mobile physics gives the car the physics node whose sleep state is watched below.
    positionTemplate("car", {"ObjectTemplate.hasMobilePhysics 1"});
    PlayerControlObject* car = vehicleOf("car");
    VHSoldier* soldier = soldierFor(m_driver);
    auto* carAI = new FakeVehicleAI;
    auto* soldierAI = new FakeVehicleAI;
    // The objects hold the AIs from here on, which is why the raw pointers can still be read after
    // the test's references are released.
    car->setComponent(sw::IID_IAIObject, carAI->asBase());
    soldier->setComponent(sw::IID_IAIObject, soldierAI->asBase());
    carAI->release();
    soldierAI->release();
    auto* node = dynamic_cast<FakePhysicsNode*>(car->m_physicsNode);
    ASSERT_NE(node, nullptr);
    node->sleeping = true;

    // The team is set before entering, since entering is what passes it to the vehicle's AI as its
    // side.
    m_driver.team = 2;
    car->enter(&m_driver, false);
    EXPECT_EQ(carAI->sides, std::vector<int>{2});
    EXPECT_FALSE(node->sleeping) << "a vehicle the AI knows wakes for its driver";
    // Entering takes the soldier out of the grid once and leaving puts him back once; his own side
    // is not touched, and the vehicle itself stays in the grid throughout.
    EXPECT_EQ(soldierAI->removals, 1);
    EXPECT_EQ(soldierAI->reinsertions, 0);
    EXPECT_TRUE(soldierAI->sides.empty());
    car->exit(false);
    EXPECT_EQ(soldierAI->reinsertions, 1);
    EXPECT_EQ(carAI->removals + carAI->reinsertions, 0);
}

TEST_F(VehicleTest, TheOccupantIsHandedTheCameraThePositionSwitchesTo)
{
    constexpr u32 c_viewCameraClass = 48130;
    static const bool once = classManager.registerClass(
        {c_viewCameraClass, "test.Template.VehicleCamera", &ClassFactory<sw::CameraTemplate>::create});
    (void)once;
    m_templates->registerTemplateClass(c_viewCameraClass, "ViewCamera");
    registerModuleCommands();
    script({"ObjectTemplate.create ViewCamera front", "ObjectTemplate.create ViewCamera side",
            "ObjectTemplate.create ViewCamera rear", "ObjectTemplate.create PlayerControlObject bus",
            "ObjectTemplate.addTemplate front", "ObjectTemplate.addTemplate side", "ObjectTemplate.addTemplate rear",
            "ObjectTemplate.create PlayerControlObject bike", "ObjectTemplate.addTemplate front"});

    PlayerControlObject* bus = vehicleOf("bus");
    // Copied so that the expected cameras can be named by index, whatever is active later.
    const std::vector<sw::ICameraObject*> views(bus->getCameras().begin(), bus->getCameras().end());
    ASSERT_EQ(views.size(), 3u);
    soldierFor(m_driver);
    bus->enter(&m_driver, false);
    // Drops whatever entering handed over, so that only the switches below are counted.
    m_driver.cameras.clear();
    for (int i = 0; i < 3; ++i)
        bus->nextCamera();
    // Starting from the first camera, three steps give 1, 2 and then 0 again, so stepping wraps at
    // the end of the list.
    EXPECT_EQ(m_driver.cameras, (std::vector<sw::ICameraObject*>{views[1], views[2], views[0]}));
    EXPECT_EQ(bus->getActiveCamera(), views[0]);
    m_driver.cameras.clear();
    // With three cameras index 7 names none: the player is handed nothing, yet the vehicle no
    // longer has an active camera.
    bus->setCurrentCamera(7);
    EXPECT_TRUE(m_driver.cameras.empty()) << "no camera at that index";
    EXPECT_EQ(bus->getActiveCamera(), nullptr);
    bus->exit(false);

    // A single camera is handed over whatever the index.
    PlayerControlObject* bike = vehicleOf("bike");
    soldierFor(m_other);
    bike->enter(&m_other, false);
    m_other.cameras.clear();
    bike->setCurrentCamera(4);
    EXPECT_EQ(m_other.cameras, std::vector<sw::ICameraObject*>{bike->getCameras().front()});
    bike->exit(false);
    bike->setCurrentCamera(0);
    // The one entry is the camera handed over before the exit; the switch after it adds none.
    EXPECT_EQ(m_other.cameras.size(), 1u) << "nobody to hand it to";
}

} // namespace
} // namespace vhtest::vehicle
