// Vehicle positions and seats: their templates' script lines, the numbering
// of a vehicle's positions and what each collects, the entry point search,
// getting in and out with a soldier, the team the crew holds, and the
// half-second upkeep of abandoned vehicles and submarines.
#include <sstream>

#include <gtest/gtest.h>

#include "VehicleFixture.h"
#include "gameobjects/VehicleSearches.h"
#include "support/FakeArmorHost.h"

namespace vhtest::vehicle {
namespace {

// Splits written script text into the list that script() takes. The newline that ends the text
// yields no empty last line, so "a\nb\n" gives two lines, while an empty line in the middle would
// be kept.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Each case sets up a template, compares the text it writes, then feeds that text to a second
// template and expects the same text again. Settings that are not written are lost on that way, so
// the check covers the text and not the complete state.
TEST_F(VehicleTest, PositionTemplatesWriteTheirLinesAndReadThemBack)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* written;
    };
    // What a template writes without any settings. These four lines appear even at their starting
    // values; the other settings in the table show up only in the last case.
    const char* const fresh = "ObjectTemplate.setSoldierExitLocation 0/0/0 0/0/0\n"
                              "ObjectTemplate.GUIIndex 0\n"
                              "ObjectTemplate.setVehicleCategory VCLand\n"
                              "ObjectTemplate.disableSpawnPointsOnEnter 0\n";
    // The written order is fixed and not the order of the input: sonarPos is set first of the
    // three position flags but written last. Position ids keep both order and duplicates (2, 0,
    // 2), and the category is read as Sea but written as VCSea. A cameraDelayTime of -2 is left
    // out, while a cameraDelayDistance of -2 is written.
    const Case cases[] = {
        {"fresh", {}, fresh},
        {"unwritten",
         {"ObjectTemplate.cameraDelayTime -2", "ObjectTemplate.hasRestrictedExit 1", "ObjectTemplate.exitSpeedMod 2",
          "ObjectTemplate.vehicleCameraShake CstNoShake", "ObjectTemplate.pcoFlags 1"},
         fresh},
        {"everything",
         {"ObjectTemplate.setPcoId 2", "ObjectTemplate.addPcoPosId 2", "ObjectTemplate.addPcoPosId 0",
          "ObjectTemplate.addPcoPosId 2", "ObjectTemplate.sonarPos 1", "ObjectTemplate.artPos 1",
          "ObjectTemplate.subPos 1", "ObjectTemplate.setSoldierExitLocation 1.5/0/-2 0/90/0",
          "ObjectTemplate.GUIIndex 3", "ObjectTemplate.setVehicleCategory Sea",
          "ObjectTemplate.setVehicleType VTSubmarine", "ObjectTemplate.submarineData 0.1 0.2 5 2 4 30 10",
          "ObjectTemplate.disableSpawnPointsOnEnter 1", "ObjectTemplate.DestroyOnExit 1",
          "ObjectTemplate.cameraDelayTime 0.5", "ObjectTemplate.cameraDelayDistance -2",
          "ObjectTemplate.vehicleCameraShake CstHitShake", "ObjectTemplate.vehicleFov 1e+06",
          "ObjectTemplate.forwardMod 100"},
         "ObjectTemplate.setPcoId 2\n"
         "ObjectTemplate.addPcoPosId 2\nObjectTemplate.addPcoPosId 0\nObjectTemplate.addPcoPosId 2\n"
         "ObjectTemplate.artPos 1\nObjectTemplate.subPos 1\nObjectTemplate.sonarPos 1\n"
         "ObjectTemplate.setSoldierExitLocation 1.5/0/-2 0/90/0\n"
         "ObjectTemplate.GUIIndex 3\n"
         "ObjectTemplate.setVehicleCategory VCSea\n"
         "ObjectTemplate.setVehicleType VTSubmarine\n"
         "rem *** 0.1 0.2 5 2 4 30 10\n"
         "ObjectTemplate.submarineData 0.1 0.2 5 2 4 30 10\n"
         "ObjectTemplate.disableSpawnPointsOnEnter 1\n"
         "ObjectTemplate.DestroyOnExit 1\n"
         "ObjectTemplate.cameraDelayTime 0.5\n"
         "ObjectTemplate.cameraDelayDistance -2\n"
         "ObjectTemplate.vehicleCameraShake CstHitShake\n"
         "ObjectTemplate.vehicleFov 1e+06\n"
         "ObjectTemplate.forwardMod 100\n"},
    };
    registerModuleCommands();
    for (const Case& c : cases) {
        PlayerControlObjectTemplate* t = positionTemplate(c.name, c.lines);
        ASSERT_NE(t, nullptr) << c.name;
        // scriptOf gives the create line as well, while ownScript gives only the lines below it.
        // That lets the copy be created under its own name from the same lines.
        EXPECT_EQ(scriptOf(t), std::string("ObjectTemplate.create PlayerControlObject ") + c.name + "\n" + c.written)
            << c.name;
        // The copy also reads the rem line before submarineData, which has to pass as a remark and
        // then be written afresh by the copy itself.
        PlayerControlObjectTemplate* copy = positionTemplate(std::string(c.name) + "Copy", linesOf(t->ownScript()));
        EXPECT_EQ(copy->ownScript(), c.written) << c.name;
    }
    // Kept, not written: the flags only gain bits.
    PlayerControlObjectTemplate* t = positionTemplate("flags", {"ObjectTemplate.pcoFlags 1", "ObjectTemplate.pcoFlags 4"});
    EXPECT_EQ(t->getPcoFlags(), 5);
    // Without an argument the command reads the active template. That is still flags here, so this
    // has to come before the sonar template is created: 1 and 4 together make 5.
    EXPECT_EQ(run("ObjectTemplate.pcoFlags"), "5");
    // The game asks for the position flags through the template's face.
    const world::IPlayerControlObjectTemplate& sonar = *positionTemplate("sonar", {"ObjectTemplate.sonarPos 1"});
    EXPECT_TRUE(sonar.getSonarPos());
    EXPECT_FALSE(sonar.getSubPos());
    // Covers everything above, so a single script line that raised a warning in any case would
    // fail here.
    EXPECT_TRUE(m_debug.texts(c_DTWarning).empty());
}

// Follows seat flags from numbers to names and back, and then the smaller set of flags the seated
// soldier is given.
TEST_F(VehicleTest, SeatTemplatesWriteOneLinePerNamedFlagAndTheirAnimations)
{
    registerModuleCommands();
    // Seats write their flags by constant name, so the console has to know these names before the
    // written lines can be read back as 1 and 16.
    m_console.addConstant("c_SeatShowHalfBodySoldier", "1");
    m_console.addConstant("c_SeatShowStandingSoldier", "16");
    run("ObjectTemplate.create SeatObject plain");
    EXPECT_EQ(scriptOf(dynamic_cast<go::SeatObjectTemplate*>(m_templates->getTemplate("plain"))),
              "ObjectTemplate.create SeatObject plain\n");

    script({"ObjectTemplate.create SeatObject bench", "ObjectTemplate.seatFlags 1", "ObjectTemplate.seatFlags 16",
            "ObjectTemplate.seatFlags 32", "ObjectTemplate.seatAnimationLowerBody sit",
            "ObjectTemplate.seatAnimationUpperBody drive"});
    auto* bench = dynamic_cast<go::SeatObjectTemplate*>(m_templates->getTemplate("bench"));
    ASSERT_NE(bench, nullptr);
    // Each line adds its bit: 1 + 16 + 32 = 49.
    EXPECT_EQ(bench->getSeatFlags(), 49);
    // Bit 32 has no line of its own and is dropped, which is why the copy ends up with 17 and not
    // 49. The upper body animation comes first although the lower one was set first.
    const std::string written = "ObjectTemplate.seatFlags c_SeatShowHalfBodySoldier\n"
                                "ObjectTemplate.seatFlags c_SeatShowStandingSoldier\n"
                                "ObjectTemplate.seatAnimationUpperBody drive\n"
                                "ObjectTemplate.seatAnimationLowerBody sit\n";
    EXPECT_EQ(bench->ownScript(), written);
    run("ObjectTemplate.create SeatObject copy");
    script(linesOf(written));
    auto* copy = dynamic_cast<go::SeatObjectTemplate*>(m_templates->getTemplate("copy"));
    EXPECT_EQ(copy->getSeatFlags(), 17);
    EXPECT_EQ(copy->ownScript(), written);

    // The seated soldier reads the seat's look factors through this face.
    bench->m_upAngleMultiplier = 0.25f;
    auto* look = static_cast<go::ISeatLookLimits*>(bench->queryInterface(go::IID_ISeatLookLimits));
    ASSERT_NE(look, nullptr);
    // The left factor was not set, so this is its starting value; only the up factor was changed
    // above.
    EXPECT_FLOAT_EQ(look->getLeftAngleMultiplier(), 0.6f);
    EXPECT_FLOAT_EQ(look->getUpAngleMultiplier(), 0.25f);

    // Outside only: the soldier sits with no display bits.
    run("ObjectTemplate.seatFlags 8");
    // The line acts on copy, the template created last, so 17 gains 8 and becomes 25. With display
    // bits present the soldier gets the whole value; with 8 alone, as in the next seat, he gets 0.
    EXPECT_EQ(copy->getSoldierSeatFlags(), 25);
    run("ObjectTemplate.create SeatObject outside");
    run("ObjectTemplate.seatFlags 8");
    EXPECT_EQ(dynamic_cast<go::SeatObjectTemplate*>(m_templates->getTemplate("outside"))->getSoldierSeatFlags(), 0);
}

// A tank: the root (id 0) holds a turret (id 2) with a loader below it, and a
// gunner; each position has an entry point, the turret also a camera.
class TankTest : public VehicleTest {
protected:
    // One door template is placed four times, and each setPosition moves the part added just
    // before it. The driver's door ends up at z -2 and the others at 20, 30 and 40, so a search
    // near the driver's door has no other entry point of this tank close by.
    TankTest()
    {
        registerModuleCommands();
        // The nested positions' doors stand far from the driver's.
        script({"ObjectTemplate.create EntryPoint door", "ObjectTemplate.create Camera sight",
                "ObjectTemplate.create PlayerControlObject loader", "ObjectTemplate.addTemplate door",
                "ObjectTemplate.setPosition 0/0/40", "ObjectTemplate.create PlayerControlObject turret",
                "ObjectTemplate.setPcoId 2", "ObjectTemplate.addTemplate sight", "ObjectTemplate.addTemplate door",
                "ObjectTemplate.setPosition 0/0/20", "ObjectTemplate.addTemplate loader",
                "ObjectTemplate.create PlayerControlObject gunner", "ObjectTemplate.addTemplate door",
                "ObjectTemplate.setPosition 0/0/30", "ObjectTemplate.setVehicleType VTHeavyTank",
                "ObjectTemplate.create PlayerControlObject tank",
                "ObjectTemplate.setPcoId 0", "ObjectTemplate.setVehicleType VTHeavyTank",
                "ObjectTemplate.addTemplate turret", "ObjectTemplate.addTemplate gunner",
                "ObjectTemplate.addTemplate door", "ObjectTemplate.setPosition 0/0/-2"});
    }
};

// The turret and the root bring their ids, 2 and 0. Going level by level, the gunner is met before
// the loader and takes 1; the loader finds 2 taken and gets 3. Going depth first would have given
// the loader 1 and the gunner 3.
TEST_F(TankTest, PositionsWithoutAnIdTakeTheSmallestFreeOnesBreadthFirst)
{
    PlayerControlObject* tank = vehicleOf("tank");
    ASSERT_NE(tank, nullptr);
    std::map<int, std::string> names;
    for (const auto& [id, position] : tank->getPcos())
        names[id] = go::objectOfPosition(position)->m_template->getName();
    EXPECT_EQ(names, (std::map<int, std::string>{{0, "tank"}, {1, "gunner"}, {2, "turret"}, {3, "loader"}}));

    // Each position keeps its own parts: the turret's camera is its input,
    // and the root finds its own entry point, not one of a nested position.
    auto* turret = dynamic_cast<PlayerControlObject*>(tank->getPcos().at(2));
    ASSERT_EQ(turret->getPlayerInputObjects().size(), 1u);
    EXPECT_EQ(turret->getPlayerInputObjects().front()->m_template->getName(), "sight");
    EXPECT_TRUE(tank->getPlayerInputObjects().empty());
    sw::IObject* door = go::getEntryPoint(tank);
    // The four doors share one template, so only the parent tells whose door was found.
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->m_parent, tank);

    // A position that has an id keeps it.
    turret->setPcoId(5);
    EXPECT_EQ(turret->getPcoId(), 2);
    // A tank's gunner is sent to the driving position while that is free.
    EXPECT_EQ(tank->getPcos().at(1)->getPreferredPco(), tank);
}

// One tank serves all the cases, so each case undoes the team or the occupant it set before the
// next one begins. The searching side is always team 1 and stands beside the driver's door, moved
// along x only.
TEST_F(TankTest, TheSearchOffersTheNearestFreeEntryPointOfTheTeam)
{
    PlayerControlObject* tank = vehicleOf("tank", Vec3(100.0f, 0.0f, 100.0f));
    const Pos3 door = go::getEntryPoint(tank)->getAbsolutePosition();
    struct Case {
        const char* name;
        int vehicleTeam;
        bool occupied;
        float away;
        float radius;
        bool useEntryRadius;
        bool found;
    };
    // A vehicle with team 0 is open to team 1, while one held by team 2 is not. At 3.5 away the
    // entry point's own radius refuses although the search radius is 5; the cases 1.0 away show
    // that the same door can be found.
    const Case cases[] = {
        {"neutral vehicle, any team", 0, false, 1.0f, 3.0f, true, true},
        {"own team", 1, false, 1.0f, 3.0f, true, true},
        {"other team", 2, false, 1.0f, 3.0f, true, false},
        {"beyond the entry radius", 0, false, 3.5f, 5.0f, true, false},
        // The distance, not its square, is held against the squared radius.
        {"within the radius, beyond its square", 0, false, 0.3f, 0.5f, false, false},
        {"within the square of the radius", 0, false, 0.3f, 0.6f, false, true},
        {"taken", 0, true, 1.0f, 3.0f, true, false},
    };
    for (const Case& c : cases) {
        if (c.vehicleTeam != 0)
            tank->setTeam(c.vehicleTeam);
        if (c.occupied) {
            soldierFor(m_other);
            tank->enter(&m_other, false);
        }
        // Cleared for every case, so a vehicle reported as taken can only come from this search.
        sw::IPlayerControlObject* taken = nullptr;
        sw::IPlayerControlObject* found =
            go::VHfindEntryPoint(door + Vec3(c.away, 0.0f, 0.0f), c.radius, 1, c.useEntryRadius, &taken, false);
        EXPECT_EQ(found, c.found ? tank : nullptr) << c.name;
        // An occupied position is not offered as a result but is reported through the extra
        // pointer, which lets a caller tell a full vehicle from none at all.
        EXPECT_EQ(taken, c.occupied ? tank : nullptr) << c.name;
        if (c.occupied)
            tank->exit(false);
        if (c.vehicleTeam != 0)
            tank->clearTeam();
    }
}

// Follows two soldiers of one team through a vehicle with two positions: the driver's seat, a
// second position behind it, and the team that both of them hold.
TEST_F(VehicleTest, ASoldierSitsInTheSeatAndGetsOutAtTheExitLocation)
{
    registerModuleCommands();
    // The bench is used twice, once in the rear position and once in the car itself, so each
    // position has a seat of its own. Only the car's bench is raised by 1.
    script({"ObjectTemplate.create SeatObject bench", "ObjectTemplate.create PlayerControlObject rear",
            "ObjectTemplate.addTemplate bench", "ObjectTemplate.create PlayerControlObject car",
            "ObjectTemplate.setSoldierExitLocation 2/0/0 0/0/0", "ObjectTemplate.addTemplate bench",
            "ObjectTemplate.setPosition 0/1/0", "ObjectTemplate.addTemplate rear"});
    PlayerControlObject* car = vehicleOf("car", Vec3(50.0f, 4.0f, 60.0f));
    VHSoldier* driver = soldierFor(m_driver);
    VHSoldier* passenger = soldierFor(m_other);
    // Both players are on the same team, so the second one adds to the holders of the team already
    // set.
    m_other.team = 1;

    car->enter(&m_driver, false);
    ASSERT_TRUE(car->isOccupied());
    EXPECT_EQ(m_driver.vehicle, car);
    EXPECT_EQ(m_driver.handed.back(), car->getPcoId());
    ASSERT_NE(driver->m_parent, nullptr);
    // The soldier hangs on the seat and not on the vehicle, so his height is the car's 4 plus the
    // seat's 1.
    EXPECT_EQ(go::templateClassOf(driver->m_parent), go::CID_SeatObjectTemplate);
    EXPECT_FLOAT_EQ(driver->getAbsolutePosition().y, 5.0f);
    EXPECT_EQ(car->getTeam(), 1);

    // A second player in the rear position holds the team too; another
    // player cannot take a taken position unless forced.
    auto* rear = dynamic_cast<PlayerControlObject*>(car->getPcos().at(1));
    ASSERT_NE(rear, nullptr);
    // The refused attempt must leave m_other free, as he gets into the rear position right after
    // it.
    car->enter(&m_other, false);
    EXPECT_EQ(car->getOccupingPlayer(), &m_driver);
    rear->enter(&m_other, false);
    EXPECT_EQ(car->getTeamHolders(), 2);

    car->exit(false);
    EXPECT_FALSE(car->isOccupied());
    EXPECT_EQ(car->getOccupingObject(), nullptr);
    EXPECT_EQ(driver->m_parent, nullptr);
    // He has to be enabled again as well as detached, and the player has to control him instead of
    // the car.
    EXPECT_EQ(driver->m_flags & sw::OFDisabled, 0u);
    EXPECT_EQ(m_driver.vehicle, driver);
    EXPECT_EQ(car->getLastOccupidePlayer(), 3);
    const Pos3 out = driver->getAbsolutePosition();
    // The exit offset 2/0/0 is added to the car at 50/4/60. The raised seat plays no part in it,
    // so y is 4 and not 5.
    EXPECT_FLOAT_EQ(out.x, 52.0f);
    EXPECT_FLOAT_EQ(out.y, 4.0f);
    EXPECT_FLOAT_EQ(out.z, 60.0f);
    EXPECT_EQ(car->getTeam(), 1) << "the rear position still holds it";

    rear->exit(false);
    EXPECT_EQ(passenger->m_parent, nullptr);
    // The team goes only with its last holder: after the driver left it was still 1, held by the
    // passenger.
    EXPECT_EQ(car->getTeam(), 0);
    EXPECT_EQ(car->getTeamHolders(), 0);
}

// Runs the same refusal on a position without a seat and on one with a seat, since only the cart
// is given the bench. Nothing of the attempt may remain: no player, no occupant, no team, and a
// soldier who is neither attached nor disabled.
TEST_F(VehicleTest, ARefusedEnterLeavesTheSoldierFreeAndThePositionEmpty)
{
    registerModuleCommands();
    script({"ObjectTemplate.create SeatObject bench", "ObjectTemplate.create PlayerControlObject car",
            "ObjectTemplate.create PlayerControlObject cart", "ObjectTemplate.addTemplate bench"});
    for (const char* name : {"car", "cart"}) {
        PlayerControlObject* vehicle = vehicleOf(name);
        VHSoldier* soldier = soldierFor(m_driver);
        // Set only after the soldier is made and handed to the player, so that what gets refused
        // is the vehicle.
        m_driver.refuse = true;
        vehicle->enter(&m_driver, false);
        EXPECT_FALSE(vehicle->isOccupied()) << name;
        EXPECT_EQ(vehicle->getOccupingPlayer(), nullptr) << name;
        EXPECT_EQ(vehicle->getOccupingObject(), nullptr) << name;
        EXPECT_EQ(soldier->m_parent, nullptr) << name;
        EXPECT_EQ(soldier->m_flags & sw::OFDisabled, 0u) << name;
        EXPECT_EQ(vehicle->getTeam(), 0) << name;
        // Taken back so that the second vehicle starts with a player who accepts again.
        m_driver.refuse = false;
    }
}

// Walks the unused time through its stages: no limit set, running down, run out, and brought back
// by a crew.
TEST_F(VehicleTest, AnAbandonedVehicleStandsItsTimeToLiveThenTakesDamageEachHalfSecond)
{
    FakeArmorHost host;
    positionTemplate("car");
    PlayerControlObject* car = vehicleOf("car");
    // Each call advances a quarter of a second, so it takes two calls to fill one half-second
    // upkeep.
    const auto upkeeps = [car](int n) {
        for (int i = 0; i < n; ++i)
            car->handleFrameUpdate(0.25f);
    };
    // That is 50 seconds without a crew, longer than the limit set below, and still no damage.
    upkeeps(200);
    EXPECT_EQ(host.damageCalls, 0) << "no time to live, no rule";

    car->setTimeToLiveUnused(30.0f);
    // 120 calls make exactly 30 seconds, which uses up the time but does no harm yet. The next
    // half second brings the first damage, 0.5.
    upkeeps(120);
    EXPECT_EQ(host.damageCalls, 0);
    EXPECT_FLOAT_EQ(car->getTimeToLiveUnused(), 0.0f);
    upkeeps(2);
    ASSERT_EQ(host.damageCalls, 1);
    // The cast goes through IObject so that the IBase pointer compared is the one belonging to
    // that base.
    EXPECT_EQ(host.given[0].object, static_cast<IBase*>(static_cast<sw::IObject*>(car)));
    EXPECT_FLOAT_EQ(host.given[0].amount, 0.5f);

    // A crew brings the count back to its start.
    soldierFor(m_driver);
    car->enter(&m_driver, false);
    upkeeps(2);
    EXPECT_FLOAT_EQ(car->getTimeToLiveUnused(), 30.0f);
    car->exit(false);
    upkeeps(4);
    // Four calls make one second, counted from the full 30 again and not from the zero reached
    // before.
    EXPECT_FLOAT_EQ(car->getTimeToLiveUnused(), 29.0f);
    EXPECT_EQ(host.damageCalls, 1);
}

// Takes one submarine down until its air is gone, up to fill it again, and then below its maximum
// depth. The first damage goes to the crew and the last to the hull, told apart by the object the
// host recorded.
TEST_F(VehicleTest, ASubmarineUsesItsOxygenBelowThePeriscopeAndThenHurtsItsCrew)
{
    FakeArmorHost host;
    // Rates of 0.125 and 0.25 over half-second steps are exact in binary, so the level reaches
    // exactly 0 and 1 without rounding drift.
    positionTemplate("sub", {"ObjectTemplate.hasMobilePhysics 1"})
        ->submarineData(0.125f, 0.25f, 5.0f, 2.0f, 4.0f, 30.0f, 10.0f);
    PlayerControlObject* sub = vehicleOf("sub");
    auto* node = dynamic_cast<FakePhysicsNode*>(sub->m_physicsNode);
    ASSERT_NE(node, nullptr);
    VHSoldier* crew = soldierFor(m_driver);
    sub->enter(&m_driver, false);
    EXPECT_FLOAT_EQ(sub->getSubmarineCurrentOxygenLevel(), 1.0f);
    // Here each call is half a second long and so makes one full upkeep.
    const auto upkeeps = [sub](int n) {
        for (int i = 0; i < n; ++i)
            sub->handleFrameUpdate(0.5f);
    };
    node->underWater = 10.0f;
    // Each upkeep uses 0.0625, so fifteen leave 1 - 0.9375 = 0.0625 and the sixteenth empties it.
    // Damage starts with the seventeenth, when there is nothing left to take.
    upkeeps(15);
    EXPECT_FLOAT_EQ(sub->getSubmarineCurrentOxygenLevel(), 0.0625f);
    upkeeps(1);
    EXPECT_EQ(host.damageCalls, 0) << "empty, not yet short";
    upkeeps(2);
    EXPECT_FLOAT_EQ(sub->getSubmarineCurrentOxygenLevel(), 0.0f);
    ASSERT_EQ(host.damageCalls, 2);
    for (const auto& d : host.given) {
        EXPECT_EQ(d.object, static_cast<IBase*>(static_cast<sw::IObject*>(crew)));
        // Five per second over half a second.
        EXPECT_FLOAT_EQ(d.amount, 2.5f);
    }

    // At periscope depth it fills again, never above full.
    node->underWater = 3.0f;
    // Each upkeep gives back 0.125, so eight fill the empty tank and the ninth must add nothing.
    upkeeps(9);
    EXPECT_FLOAT_EQ(sub->getSubmarineCurrentOxygenLevel(), 1.0f);
    EXPECT_EQ(host.damageCalls, 2);

    // Below its maximum depth the hull takes damage.
    node->underWater = 31.0f;
    // One unit past the limit of 30 is enough, and half a second at 10 gives 5. The oxygen is
    // nearly full again, so the crew is not hurt in the same upkeep and only one call is added.
    upkeeps(1);
    ASSERT_EQ(host.damageCalls, 3);
    EXPECT_EQ(host.given.back().object, static_cast<IBase*>(static_cast<sw::IObject*>(sub)));
    EXPECT_FLOAT_EQ(host.given.back().amount, 5.0f);
}

// A part that records the messages it is passed.
constexpr u32 c_partClass = 48102;
// Shared by all the parts because the template creates them and the test holds no pointer to one.
// It outlives a single test, so it has to be cleared before use.
std::vector<int> g_partMessages;

// Notes the message number only; the player it came from is not kept, so the test tells senders
// apart by whether anything arrived.
class Part : public sw::PlayerObject {
public:
    explicit Part(const sw::IObjectTemplate* t) : sw::PlayerObject(t) {}
    void handleMessage(sw::TemplateMessage message, sw::IPlayer*) override
    {
        g_partMessages.push_back(static_cast<int>(message));
    }
};

// Lets the script create parts by name, so the part comes into the vehicle by the same way as any
// other child template.
class PartTemplate : public vhtest::world::TestTemplate<c_partClass> {
public:
    sw::IObject* createObject() override { return new Part(this); }
};

TEST_F(VehicleTest, AClientReachesOnlyThePositionItSitsInAndNoWeaponOutsideTheList)
{
    static const bool once =
        classManager.registerClass({c_partClass, "test.Template.VehiclePart", &ClassFactory<PartTemplate>::create});
    (void)once;
    m_templates->registerTemplateClass(c_partClass, "Part");
    registerModuleCommands();
    script({"ObjectTemplate.create Part gearbox", "ObjectTemplate.create PlayerControlObject car",
            "ObjectTemplate.addTemplate gearbox"});
    PlayerControlObject* car = vehicleOf("car");
    g_partMessages.clear();
    // Only the last id matches the position. The three before it must be dropped without reaching
    // the part, including -1 and 200, which belong to no position of this car.
    for (int inputId : {-1, 1, 200, car->getPcoId()}) {
        m_driver.inputId = inputId;
        car->handleMessage(sw::TemplateMessage(6), &m_driver);
    }
    EXPECT_EQ(g_partMessages, std::vector<int>{6}) << "only from the player whose input the position takes";
    // A message without a player is not held to the input check and goes through, which makes the
    // second entry.
    car->handleMessage(sw::TemplateMessage(6), nullptr);
    EXPECT_EQ(g_partMessages.size(), 2u);

    // The car has no weapons, so even index 0 is outside the list. Each request returns null and
    // leaves one warning.
    for (int index : {-1, 0, 1 << 30})
        EXPECT_EQ(car->getWeapon(index), nullptr) << index;
    const auto warnings = m_debug.texts(c_DTWarning);
    // The count is exact, so no other step of this test may warn, the dropped messages included.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], "getWeapon out of range, -1 size:0");
}

} // namespace
} // namespace vhtest::vehicle
