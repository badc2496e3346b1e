// The fire plans of vehicles through the bot core: the gunner's reach and
// line-of-fire states, its firing loop and how precisely it aims, the
// approach towards a target it cannot hit, the driver's escape, engagement
// and approach, and the guided weapon's plan.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ai/behaviour/BBFireLargeBore.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/plan/BAPActions.h"
#include "ai/plan/BAPAimAt.h"
#include "ai/plan/BAPConditions.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPLook.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/BAPPrecision.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plangen/BBPChange.h"
#include "ai/plangen/BBPFire2d.h"
#include "ai/plangen/BBPFire2dDriver.h"
#include "ai/plangen/BBPFireGuided.h"
#include "ai/plangen/VehicleFire.h"
#include "support/CommandOutput.h"
#include "support/FakeAIPathfinding.h"
#include "support/TempDir.h"

#include "PlanGeneratorFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos2;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;
namespace io = kelv::sarn::io;

// The returned pointers lead into the plan, so the tests read them before they delete it.
template <class T>
std::vector<T*> all(BotScript* plan)
{
    return statementsOfClass<T>(plan);
}

// A null plan and a plan whose root is not a BAPIWFire both give -1, since dynamic_cast of a null
// pointer is null. The tables use -1 for "no plan"; 0 is the approach, 1 direct fire and 2 fire
// along an indirect line.
int stateOf(BotScript* plan)
{
    auto* root = dynamic_cast<BAPIWFire*>(plan);
    return root ? root->m_spare : -1;
}

// The vehicle stands at the origin, so the x of a target on the x axis is its distance. gun() adds
// weapons to an empty armament, foe() adds targets, and fixed() takes the mobility away.
class VehicleFireTest : public PlanGeneratorFixture {
protected:
    VehicleFireTest()
    {
        mobileTemplate->m_vehicleNumber = 0;
        own.information.position = Pos3(0, 0, 0);
        own.information.plugIns[IPKArmament] = &arms;
        // Aim and look get four channels of their own, apart from the throttle and yaw used for
        // driving, so aiming and driving can run side by side. A test that wants a clash
        // overwrites one of them.
        control->m_aimVerticalControl = io::PIMouseLookY;
        control->m_aimHorizontalControl = io::PIMouseLookX;
        control->m_lookVerticalControl = io::PICameraY;
        control->m_lookHorizontalControl = io::PICameraX;
    }
    // The order of calls gives a weapon its index in arms: the first is 0, the second 1, the
    // numbers passed to init() as the preferred weapon.
    FakeAIWeapon& gun(float maxRange = 100.0f, float minRange = 0.0f)
    {
        FakeAIWeapon& w = weapon(5, -1, maxRange, minRange);
        // templates.back() is the template that weapon() has just added, so these settings must
        // directly follow that call.
        templates.back()->m_weaponFire = io::PIFire;
        templates.back()->m_weaponActivate = io::PIMenuSelect2;
        arms.weapons.push_back(&w);
        return w;
    }
    // An enemy at p, seen by the bot unless told otherwise.
    TestRecord& foe(Pos3 p, bool seen = true)
    {
        TestRecord& r = enemy(p);
        // The place is needed twice: the distance comes from information.position, while the point
        // where the target was last seen is carried by the transformation.
        r.information.transformation.setTranslation(p);
        if (seen)
            bot->event_SpottedEnemyObject(r.handle(), Vec3(), 0, &r.information);
        return r;
    }
    // Undone by own.withMobile(), which the table tests call at the end of a turn so that the next
    // row starts mobile.
    void fixed() { own.information.plugIns.erase(IPKMobile); }

    SlotArmament arms;
    FakeAIPathfinding paths;
    BBPFire2dGunner gunner{7};
};

TEST_F(VehicleFireTest, TheGeneratorsAnswerByTheirNamesAndKeepTheInitFlagsOfTheLastInit)
{
    const struct {
        const char* name;
        int type;
    } cases[] = {{"BBPFire2d", 2}, {"BBPFire2dDriver", 3}, {"BBPFireGuided", 6}};
    for (const auto& c : cases) {
        auto made = this->made(c.name, 4);
        auto* fire = dynamic_cast<BBPFire*>(made.get());
        ASSERT_NE(fire, nullptr) << c.name;
        EXPECT_EQ(fire->getImplementationType(), c.type) << c.name;
        EXPECT_EQ(fire->getGeneratorId(), 4) << c.name;
        // No init() has run on this object, so there is no target for the bot and the answer has
        // to be null.
        EXPECT_EQ(fire->createPlan(bot.get()), nullptr) << "not initiated";
    }
    auto change = made("BBPChange", 4);
    EXPECT_NE(dynamic_cast<BBPChangeVehicle*>(change.get()), nullptr);

    // The five-argument init stores no third flag; the generator-wide flags
    // are the last init's, for whichever bot.
    gunner.init(bot.get(), 33, 2, false, false, true);
    // The third flag is asked for per bot, the first two for the generator as a whole. The second
    // init() reverses all three values, so one left over from the first would show.
    EXPECT_TRUE(gunner.getThirdInitFlag(bot.get()));
    gunner.init(bot.get(), 33, 2, true, true);
    EXPECT_FALSE(gunner.getThirdInitFlag(bot.get()));
    EXPECT_TRUE(gunner.getFirstInitFlag());
    EXPECT_TRUE(gunner.getSecondInitFlag());
    EXPECT_EQ(gunner.getTarget(bot.get()), 33u);
    EXPECT_EQ(gunner.getPreferredWeapon(bot.get()), 2);
}

// With a range of 100 the reach ends at 95, so 90 is within it and 96 beyond. The indirect line is
// asked for when the target is within reach but lost, which explains the query counts. A fixed gun
// cannot approach, so what would be state 0 becomes no plan.
TEST_F(VehicleFireTest, TheGunnersStateFollowsReachSightAndTheIndirectLine)
{
    gun(100.0f);
    const struct {
        const char* name;
        float distance;
        bool lost, indirect, mobile;
        int state; // -1: no plan
        int queries;
    } cases[] = {
        {"seen within reach: no query", 90, false, false, true, 1, 0},
        {"hidden, an indirect line", 90, true, true, true, 2, 1},
        {"hidden, no line: approach", 90, true, false, true, 0, 1},
        {"hidden, no line, a fixed gun", 90, true, false, false, -1, 1},
        {"beyond 0.95 of the range", 96, false, false, true, 0, 0},
        {"beyond it, a fixed gun", 96, false, false, false, -1, 0},
    };
    for (const auto& c : cases) {
        if (!c.mobile)
            fixed();
        TestRecord& target = foe(Pos3(c.distance, 0, 0));
        BotSpottedObject* seen = bot->getSpottedObjectFromHandle(target.handle());
        ASSERT_NE(seen, nullptr);
        seen->m_lost = c.lost;
        seen->m_localPoint = Vec3(1, 2, 3);
        // The counter lives as long as the test, so without this reset the queries of earlier rows
        // would add up in later ones.
        world.indirectQueries = 0;
        world.indirectFire = c.indirect;
        gunner.init(bot.get(), target.handle(), -1, true, false);
        BotScript* p = ask(gunner);
        EXPECT_EQ(stateOf(p), c.state) << c.name;
        EXPECT_EQ(world.indirectQueries, c.queries) << c.name;
        // For the target at 90 the local point (1, 2, 3) becomes (91, 2, 3).
        if (c.queries > 0) {
            // Towards where it was seen, carried by the target's frame.
            EXPECT_EQ(world.lastIndirect.to, Vec3(c.distance + 1, 2, 3)) << c.name;
            EXPECT_EQ(world.lastIndirect.ignore, (IAIEnvironment::AIObjects{own.information.aiObject, nullptr}));
        }
        if (p) {
            auto* root = dynamic_cast<BAPIWFire*>(p);
            EXPECT_EQ(root->m_target, target.handle());
            EXPECT_TRUE(root->m_flagA) << "the generator's first init flag";
            EXPECT_EQ(root->m_valueA, 0);
            EXPECT_EQ(root->m_parent, &gunner);
        } else {
            // The refusal is noted in the spotted record, where a fire behaviour can later see
            // that this target is not worth choosing again.
            EXPECT_EQ(seen->hits, BotSpottedObject::c_unreachable) << c.name;
            EXPECT_TRUE(seen->firedAt) << c.name;
        }
        // ask() does not give a new plan to the bot, so the test has to free it. For the refused
        // rows this deletes null, which does nothing.
        delete p;
        own.withMobile();
    }
}

// At 120 the target is beyond 95 and the gun cannot move. The bot has no spotted record in which
// to note the refusal, so the generator must create one, with a zero local point.
TEST_F(VehicleFireTest, AFixedGunsTargetNeverSeenGetsARecordMadeAndMarked)
{
    gun(100.0f);
    fixed();
    TestRecord& target = foe(Pos3(120, 0, 0), false);
    addVariable();
    gunner.init(bot.get(), target.handle(), -1, false, false);
    EXPECT_EQ(ask(gunner), nullptr);
    BotSpottedObject* made = bot->getSpottedObjectFromHandle(target.handle());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_localPoint, Vec3());
    EXPECT_EQ(made->hits, BotSpottedObject::c_unreachable);
    EXPECT_TRUE(made->firedAt);
    EXPECT_EQ(variables(), 2u) << "the weapon and the target only";
}

TEST_F(VehicleFireTest, TheGunnersPlanIsKeptForTheSameTargetAndStateWhateverTheWeapon)
{
    gun(100.0f);
    gun(100.0f);
    TestRecord& target = foe(Pos3(50, 0, 0));
    gunner.init(bot.get(), target.handle(), 0, false, false);
    // decide() leaves the plan with the bot, so it is not deleted here. When ask() later returns
    // this same pointer, the plan was kept.
    BotScript* first = decide(gunner);
    ASSERT_EQ(stateOf(first), 1);
    EXPECT_EQ(arms.active, 0);
    // Only the preferred weapon changes. The target and state 1 stay as they were, and these
    // decide whether the held plan still fits.
    gunner.init(bot.get(), target.handle(), 1, false, false);
    EXPECT_EQ(ask(gunner), first);
    EXPECT_EQ(arms.active, 1) << "the choice is made before the plan is kept";
    // 99 lies past the limit of 95, so the state turns from 1 to 0 and the held plan no longer
    // fits.
    target.information.position = Pos3(99, 0, 0);
    EXPECT_EQ(stateOf(decide(gunner)), 0) << "out of reach: the approach";
    // No weapon serves against the target: no plan, and the plan in hand stays.
    BotScript* approach = bot->getPlan();
    // The choice of weapon comes before the comparison with the held plan. When it fails, null is
    // returned at once and the held plan is not deleted.
    target.physical.strengthType = 9;
    EXPECT_EQ(ask(gunner), nullptr);
    EXPECT_EQ(bot->getPlan(), approach);
}

TEST_F(VehicleFireTest, ThePrecisionGrowsFromPoint1AtTheMinimumRangeTo5AtTheMaximum)
{
    // The expected size is a factor times an extent term. At 60 between 10 and 110 the factor is
    // 0.1 + 4.9 x 0.5 = 2.55, at 160 it is 0.1 + 4.9 x 1.5 = 7.45. The term is 1.5 x extent but at
    // least 5 for a ground target, 2.5 x extent but at least 10 for a known one, and 0.8 x extent
    // in the air, known or not.
    const struct {
        float distance, minRange, maxRange, extent;
        bool air, known;
        float size;
    } cases[] = {
        {60, 10, 110, 3, false, false, 2.55f * 5.0f},
        {60, 10, 110, 3, false, true, 2.55f * 10.0f},
        {60, 10, 110, 12, true, true, 2.55f * 9.6f},
        {60, 10, 110, 12, true, false, 2.55f * 9.6f},
        {10, 10, 110, 3, false, false, 0.1f * 5.0f},
        {110, 10, 110, 8, false, false, 5.0f * 12.0f},
        {160, 10, 110, 3, false, false, 7.45f * 5.0f}, // linear beyond the range too
        // Equal ranges: the minimum's end inside it, the maximum's at it and beyond.
        {5, 50, 50, 3, false, false, 0.1f * 5.0f},
        {50, 50, 50, 3, false, false, 5.0f * 5.0f},
    };
    // With equal ranges the slope would divide by zero, so the last two rows pin a step instead:
    // below 50 the factor is 0.1, from 50 on it is 5.
    for (const auto& c : cases)
        EXPECT_NEAR(vehiclefire::precisionSize(c.distance, c.minRange, c.maxRange, c.extent, c.air, c.known), c.size,
                    1e-4f)
            << c.distance << " " << c.minRange << " " << c.maxRange;

    // In the plan: the aim's precise condition at 60 m of a 3 m vehicle.
    gun(110.0f, 10.0f);
    TestRecord& target = foe(Pos3(60, 0, 0));
    // The box measures 2 x 2 x 3, and its longest side gives the extent of 3. The term 2.5 x 3 =
    // 7.5 is raised to 10, and 2.55 x 10 makes 25.5.
    target.physical.box.m_min = Vec3(-1, 0, -1.5f);
    target.physical.box.m_max = Vec3(1, 2, 1.5f);
    // The last argument is the third init flag, which reaches the precision as "known". Without it
    // the size would be 2.55 x 5 = 12.75.
    gunner.init(bot.get(), target.handle(), -1, false, false, true);
    BotScript* p = ask(gunner);
    ASSERT_EQ(stateOf(p), 1);
    // The order counts too: the next step takes the last of the three as the fire tap.
    ASSERT_EQ(all<BAPATrigger>(p).size(), 3u) << "the reload tap, the reload loop, the fire tap";
    auto* precise = dynamic_cast<BAPCConPrecision*>(all<BAPATrigger>(p).back()->m_startCondition);
    ASSERT_NE(precise, nullptr);
    EXPECT_NEAR(precise->m_precisionSq, 25.5f * 25.5f, 1e-2f) << "known: 2.5 x 3, at least 10";
    EXPECT_TRUE(precise->m_waitForClosest);
    delete p;
}

// One weapon and one target serve all rows, so a turn sets all five varied fields before it
// builds. A field left out would keep the value of the row before.
TEST_F(VehicleFireTest, TheFiringLoopFollowsTheWeapon)
{
    const struct {
        const char* name;
        int activate;
        bool burst, autoReload, heated, sharedAim;
        std::size_t variables;
    } cases[] = {
        {"plain", io::PIMenuSelect2, false, false, false, false, 10},
        {"no activation", io::PINone, false, false, false, false, 10},
        {"burst", io::PIMenuSelect2, true, false, false, false, 10},
        {"automatic reload", io::PIMenuSelect2, false, true, false, false, 9},
        {"its own heat", io::PIMenuSelect2, false, false, true, false, 10},
        {"drive and aim share a channel", io::PIMenuSelect2, false, false, false, true, 10},
    };
    FakeAIWeapon& rifle = gun(100.0f);
    TestRecord& target = foe(Pos3(50, 0, 0));
    for (const auto& c : cases) {
        templates.back()->m_weaponActivate = c.activate;
        templates.back()->m_burst = c.burst;
        rifle.autoReload = c.autoReload;
        rifle.heated = c.heated;
        // The drive holds the throttle, so an aim on that channel cannot run beside it and the top
        // of the plan is no longer a parallel combiner.
        control->m_aimVerticalControl = c.sharedAim ? io::PIThrottle : io::PIMouseLookY;
        gunner.init(bot.get(), target.handle(), -1, false, false);
        BotScript* p = ask(gunner);
        ASSERT_EQ(stateOf(p), 1) << c.name;
        auto* top = dynamic_cast<BAPIWFire*>(p)->m_statement;
        EXPECT_EQ(dynamic_cast<BAPCombinerParallel*>(top) != nullptr, !c.sharedAim) << c.name;
        // With PINone there is no input that could select the weapon, so the plan has no step for
        // it.
        EXPECT_EQ(all<BAPAChangeWeapon>(p).size(), c.activate == io::PINone ? 0u : 1u) << c.name;
        EXPECT_EQ(all<BAPATriggerContinously>(p).size(), c.burst ? 1u : 0u) << c.name;
        std::size_t reloads = 0;
        // The comparison yields 0 or 1, so the sum counts the triggers on the reload input. A
        // weapon that reloads by itself leaves one of the two.
        for (BAPATrigger* t : all<BAPATrigger>(p))
            reloads += t->m_input == io::PIReload;
        EXPECT_EQ(reloads, c.autoReload ? 1u : 2u) << c.name;
        std::size_t pauses = 0;
        // The pause of the firing loop is recognised by its look tolerance of exactly 0.1; looks
        // with another tolerance are not counted.
        for (BAPALookAtObject* l : all<BAPALookAtObject>(p))
            pauses += l->getLookTolerance() == 0.1f;
        EXPECT_EQ(pauses, c.heated ? 0u : 1u) << c.name;
        EXPECT_EQ(all<BAPAAimAtObject>(p).size(), 1u) << c.name;
        EXPECT_EQ(all<BAPANotifyBot>(p).size(), 1u) << c.name;
        // The reload step dropped for an automatic weapon takes one variable with it, hence 9
        // instead of 10.
        EXPECT_EQ(variables(), c.variables) << c.name;
        delete p;
    }
}

TEST_F(VehicleFireTest, TheApproachKeepsWithinReachAndNeverHeadsForTheOrigin)
{
    const struct {
        const char* name;
        Pos3 target;
        bool traced;
        float radius; // of the move; 0: no move
        bool towardsObject;
    } cases[] = {
        {"far", Pos3(200, 0, 0), false, 104.5f, true},
        {"just out of reach", Pos3(110, 0, 0), false, 82.5f, true},
        {"not on the map: the first valid point", Pos3(-200, 0, 0), true, 20.0f, false},
        {"not on the map, no valid point: the look alone", Pos3(-200, 0, 0), false, 0.0f, false},
    };
    gun(110.0f, 10.0f);
    for (const auto& c : cases) {
        // Set anew in each turn because it reads the row's target and answer. The checks inside it
        // run only if the plan asks for a trace. The y of a Pos2 is the world's z.
        paths.onTraceValidPoint = [&](const Pos2& from, const Pos2& to, Pos2& out) {
            EXPECT_EQ(from, Pos2(c.target.x, c.target.z)) << "from the target towards the vehicle";
            EXPECT_EQ(to, Pos2(0, 0));
            // The point is written even when the trace fails, so a plan that ignored the return
            // value would show a move in the last row.
            out = Pos2(-5, 4);
            return c.traced;
        };
        TestRecord& target = foe(c.target);
        gunner.init(bot.get(), target.handle(), -1, false, false);
        BotScript* p = ask(gunner);
        ASSERT_EQ(stateOf(p), 0) << c.name;
        // The look is present in each row, so the approach still has something to do when no move
        // can be planned.
        EXPECT_EQ(all<BAPALookAtObject>(p).size(), 1u) << c.name;
        const auto toObject = all<BAPAMoveToObjectFinding>(p);
        const auto toPoint = all<BAPAMoveToFinding>(p);
        // A point left at its default of (0, 0) would send the vehicle to the origin, so a failed
        // trace must give no move of either kind.
        if (c.radius == 0.0f) {
            EXPECT_TRUE(toObject.empty() && toPoint.empty()) << c.name;
        } else if (c.towardsObject) {
            ASSERT_EQ(toObject.size(), 1u) << c.name;
            EXPECT_NEAR(toObject.front()->m_radius, c.radius, 1e-4f) << c.name;
        } else {
            ASSERT_EQ(toPoint.size(), 1u) << c.name;
            EXPECT_EQ(toPoint.front()->getCoordinate(), Pos3(-5, 0, 4)) << c.name;
            EXPECT_NEAR(toPoint.front()->m_goalRadius, c.radius, 1e-4f) << c.name;
        }
        delete p;
    }
}

// Driver and gun are two seats of one vehicle. The driver's record has no armament; the gun seat
// is a secondary object with its own record and weapons, and the driver's generator must reach it
// through the vehicle to judge the range.
class DriverFireTest : public VehicleFireTest {
protected:
    DriverFireTest()
    {
        auto* carrier = dynamic_cast<AIObject*>(own.information.aiObject);
        gunSeat = unitObject(false, true);
        // The link is made both ways: the vehicle lists the seat, and the seat names the vehicle
        // as its primary object.
        carrier->registrateSecondaryPosition(gunSeat);
        gunSeat->setPrimaryObject(carrier);
        own.information.side = bot->getSide();
        gunHandle = gunSeat->getInformation(bot->getSide());
        resolveInformation(gunHandle)->addPlugIn(gunArms = new SlotArmament);
        own.information.plugIns.erase(IPKArmament); // the driver's own seat has no arms
    }
    FakeAIWeapon& gunWeapon(float maxRange, float minRange)
    {
        FakeAIWeapon& w = gun(maxRange, minRange);
        // gun() has put the weapon into the vehicle's own arms. It is taken out again so that the
        // gun seat alone holds it.
        arms.weapons.pop_back();
        gunArms->weapons.push_back(&w);
        return w;
    }

    AIObject* gunSeat = nullptr;
    unsigned gunHandle = 0;
    SlotArmament* gunArms = nullptr; // the gun record's
    BBPFire2dDriver driver{8};
};

TEST_F(DriverFireTest, TheEscapePointMatchesThePythonModel)
{
    // The escape aims for a point 2 x minRange + 5 from the target. In the first row that is 25,
    // away from (10, 0) through the vehicle, so x = 10 - 25 = -15.
    const struct {
        Pos2 vehicle, target;
        float minRange, xmin, zmin;
    } cases[] = {
        {{0, 0}, {10, 0}, 10, -1000, -1000}, // open ground: straight away
        {{0, 0}, {10, 0}, 10, -1000, 1},     // the first tries fail at the edge
        {{5, 3}, {10, 0}, 20, -10, -1000},   // the wall cuts the first tries short
        {{10, 0.1f}, {10, 0}, 0, -1000, -1000}, // on the target: along +x
        {{0, 0}, {3, 4}, 15, -20, -20},      // both, the last try at +90
        {{0, 0}, {0, 5}, 5, -1000, 1000},    // nothing reachable: the vehicle's place
    };
    TempDir temp;
    std::ofstream input(temp / "escapes.txt");
    std::vector<Vec3> found;
    for (const auto& c : cases) {
        // Two straight edges bound the ground. An end below zmin fails and leaves reached
        // unwritten; an end left of xmin succeeds, but with the way cut at the wall.
        paths.onTrace = [&](const Pos2& from, const Pos2& to, Pos2* reached) {
            if (to.y < c.zmin)
                return false;
            *reached = to;
            if (to.x < c.xmin) {
                // From x = 5 to x = -25 with the wall at -10, s is -15 / -30 = 0.5, half the way.
                // The divisor is not zero as long as the start itself is not left of the wall.
                const float s = (c.xmin - from.x) / (to.x - from.x);
                *reached = Pos2(from.x + s * (to.x - from.x), from.y + s * (to.y - from.y));
            }
            return true;
        };
        // The target's height of 9 differs from the vehicle's 0, so the check on y below shows
        // whose height the point takes.
        found.push_back(BBPFire2dDriver::escapePoint(Pos3(c.vehicle.x, 0, c.vehicle.y), Pos3(c.target.x, 9, c.target.y),
                                                     0, c.minRange));
        // The order of these numbers is the script's input format, so a change here needs the same
        // change in escape_search.py.
        input << c.vehicle.x << ' ' << c.vehicle.y << ' ' << c.target.x << ' ' << c.target.y << ' ' << c.minRange
              << ' ' << c.xmin << ' ' << c.zmin << '\n';
    }
    // Closing writes the buffered rows to disk before the script opens the file.
    input.close();
    std::istringstream model(
        commandOutput("python3 " VH_TESTS_DIR "/ai/plangen/escape_search.py '" + (temp / "escapes.txt") + "'"));
    for (std::size_t i = 0; i < found.size(); ++i) {
        float x = 0.0f;
        float z = 0.0f;
        // The answers are read as one pair of x and z per row, in row order. The loop stops at the
        // first missing pair, since the rest would be compared with zeros.
        ASSERT_TRUE(model >> x >> z) << "no model answer for case " << i;
        EXPECT_NEAR(found[i].x, x, 1e-3f) << i;
        EXPECT_NEAR(found[i].z, z, 1e-3f) << i;
        EXPECT_EQ(found[i].y, 0.0f) << i;
    }
}

// With ranges 10 and 100 the driver escapes below 10.5, engages up to 95, and approaches beyond
// that or without a line of fire. Escape and engagement share state 1 and differ in m_flagB.
TEST_F(DriverFireTest, TheDriverEscapesEngagesOrApproachesAndKeepsThePlanWhileNothingChanges)
{
    gunWeapon(100.0f, 10.0f);
    paths.onTrace = [](const Pos2&, const Pos2& to, Pos2* reached) {
        *reached = to;
        return true;
    };
    TestRecord& target = foe(Pos3(50, 0, 0));
    driver.init(bot.get(), target.handle(), -1, false, false);
    BotScript* engage = decide(driver);
    ASSERT_EQ(stateOf(engage), 1);
    EXPECT_FALSE(dynamic_cast<BAPIWFire*>(engage)->m_flagB);
    EXPECT_EQ(gunArms->active, -1) << "the driver selects nothing";
    const auto aiming = all<BAPWrapperAiming>(engage);
    ASSERT_EQ(aiming.size(), 1u);
    EXPECT_EQ(aiming.front()->m_shooter, gunHandle) << "the gun seat aims";
    EXPECT_TRUE(all<BAPATrigger>(engage).empty()) << "a driver never fires";
    EXPECT_EQ(all<BAPAMoveToObjectFinding>(engage).size(), 1u) << "the approach branch";
    EXPECT_EQ(variables(), 4u);
    EXPECT_EQ(ask(driver), engage);

    // Inside the minimum range + 0.5: away to 2 x 10 + 5 from the target.
    target.information.position = Pos3(10.4f, 0, 0);
    // 10.4 is just below 10.5. The state stays 1, so the change of m_flagB alone must make the
    // generator give up the engagement plan.
    BotScript* escape = decide(driver);
    ASSERT_EQ(stateOf(escape), 1);
    EXPECT_TRUE(dynamic_cast<BAPIWFire*>(escape)->m_flagB);
    auto* away = dynamic_cast<BAPAMoveToFinding*>(dynamic_cast<BAPIWFire*>(escape)->m_statement);
    ASSERT_NE(away, nullptr);
    // The way leads from the target through the vehicle at the origin and ends at x = -14.6.
    EXPECT_NEAR(away->getCoordinate().x, 10.4f - 25.0f, 1e-4f);

    // Out of sight and without an indirect line: the approach alone.
    target.information.position = Pos3(50, 0, 0);
    // 50 is within reach again, so the lost sight is the one reason left for approaching.
    bot->getSpottedObjectFromHandle(target.handle())->m_lost = true;
    BotScript* approach = decide(driver);
    ASSERT_EQ(stateOf(approach), 0);
    EXPECT_NE(dynamic_cast<BAPAMoveToObjectFinding*>(dynamic_cast<BAPIWFire*>(approach)->m_statement), nullptr);
}

TEST_F(DriverFireTest, ATurnableVehicleTestsPitchAndTurnsTowardsTheTargetOnItsTurnChannel)
{
    gunWeapon(100.0f, 10.0f);
    // Such a vehicle turns its whole body to the target, so the aiming test in the plan needs to
    // cover the pitch alone.
    mobileTemplate->m_isTurnable = true;
    TestRecord& target = foe(Pos3(50, 0, 0));
    driver.init(bot.get(), target.handle(), -1, false, false);
    BotScript* p = ask(driver);
    ASSERT_EQ(stateOf(p), 1);
    bool pitch = false;
    bool plain = false;
    // Looks through the if statements for an Or with negated members; BAPConNot keeps what it
    // negates as the first entry of its list. The flags gather over all of them, so a false
    // "plain" means that no such statement uses the full aiming test.
    for (BAPStatement* s : statementsOf(p))
        if (auto* i = dynamic_cast<BAPFlowCIf*>(s)) {
            if (auto* o = dynamic_cast<BAPConOr*>(i->getCondition()))
                for (BAPCondition* m : o->m_conditions)
                    if (auto* n = dynamic_cast<BAPConNot*>(m)) {
                        pitch |= dynamic_cast<BAPConObjectValidPitchAiming*>(n->m_conditions.front()) != nullptr;
                        plain |= dynamic_cast<BAPConObjectValidAiming*>(n->m_conditions.front()) != nullptr;
                    }
        }
    EXPECT_TRUE(pitch);
    EXPECT_FALSE(plain);
    const auto turns = all<BAPATurnTowardsObject>(p);
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns.front()->m_controls, std::uint64_t{1} << io::PIYaw);
    // 0.0872665 radians are 5 degrees.
    EXPECT_NEAR(turns.front()->m_tolerance, 0.0872665f, 1e-7f);
    // The hold loop keeps id 0.
    for (BAPFlowCWhile* w : all<BAPFlowCWhile>(p))
        EXPECT_EQ(w->m_planId, 0);
    delete p;
}

TEST_F(DriverFireTest, AVehicleWithoutAGunSeatOrAGunWithoutAWeaponForTheTargetGetsNoPlan)
{
    // The gun seat exists from the fixture on, but its armament is still empty.
    TestRecord& target = foe(Pos3(50, 0, 0));
    driver.init(bot.get(), target.handle(), -1, false, false);
    EXPECT_EQ(ask(driver), nullptr) << "the gun has no weapon";
    // No new init() follows, so a later request must look up the gun's weapons afresh to find this
    // one.
    gunWeapon(100.0f, 10.0f);
    BotScript* p = ask(driver);
    EXPECT_NE(p, nullptr);
    delete p;
    // The weapon is still in gunArms, but the new object has no secondary position that leads to
    // it.
    own.information.aiObject = &KnowledgeFixture::make(Pos3(), 1); // the same kind of vehicle with no seats
    EXPECT_EQ(ask(driver), nullptr);
}

// The target is lost in all three rows and no indirect line may be asked for, so the distance
// alone decides. The limit is again 95 for a range of 100.
TEST_F(VehicleFireTest, AGuidedWeaponFiresWithinReachWhateverTheCoverAndLooksAtTheTarget)
{
    gun(100.0f);
    BBPFireGuided guided{9};
    EXPECT_EQ(guided.getImplementationType(), 6);
    const struct {
        const char* name;
        float distance;
        bool mobile;
        int range; // -1: no plan
    } cases[] = {
        {"within reach, hidden", 90, true, 1},
        {"beyond reach", 96, true, 0},
        {"beyond reach, fixed", 96, false, -1},
    };
    for (const auto& c : cases) {
        if (!c.mobile)
            fixed();
        TestRecord& target = foe(Pos3(c.distance, 0, 0));
        bot->getSpottedObjectFromHandle(target.handle())->m_lost = true;
        world.indirectQueries = 0;
        guided.init(bot.get(), target.handle(), -1, false, false);
        BotScript* p = ask(guided);
        EXPECT_EQ(stateOf(p), c.range) << c.name;
        EXPECT_EQ(world.indirectQueries, 0) << c.name;
        if (c.range == 1) {
            EXPECT_NE(dynamic_cast<BAPCombinerSerial*>(dynamic_cast<BAPIWFire*>(p)->m_statement), nullptr)
                << "always serial at the top";
            EXPECT_TRUE(all<BAPAAimAtObject>(p).empty());
            // The fire tap is the last trigger here too. Its start condition is constantly true,
            // so it does not wait for the aim to settle.
            const auto fire = all<BAPATrigger>(p).back();
            EXPECT_EQ(fire->m_input, io::PIFire);
            EXPECT_NE(dynamic_cast<BAPConTrue*>(fire->m_startCondition), nullptr) << "no precision to wait for";
            std::size_t looks = 0;
            // Counts the looks held at c_lookAngle: one look at the target takes the place of the
            // gunner's aim.
            for (BAPALookAtObject* l : all<BAPALookAtObject>(p))
                looks += l->getLookTolerance() == vehiclefire::c_lookAngle;
            EXPECT_EQ(looks, 1u);
        }
        if (c.range == -1) {
            EXPECT_EQ(bot->getSpottedObjectFromHandle(target.handle())->hits, BotSpottedObject::c_unreachable);
        }
        delete p;
        own.withMobile();
    }
}

// Behaviour and generator work in a circle: calculateUrgency() picks a target and initiates the
// generator, the refused plan marks the target unreachable, and the next calculateUrgency() reads
// that mark. Without it the same target would be chosen again and again.
TEST_F(VehicleFireTest, AFixedGunsBehaviourPassesOverTheTargetItsPlanFoundOutOfReach)
{
    gun(100.0f);
    own.unit.setBattleStrength(0, 3.0f);
    fixed();
    const struct {
        const char* name;
        BehaviourKind kind;
        float distance;
        bool lost; // with no indirect line
    } cases[] = {
        {"ground fire, beyond 0.95 of the range", BehaviourKind::Fire, 97, false},
        {"heavy gun, hidden", BehaviourKind::FireLargeBore, 50, true},
    };
    for (const auto& c : cases) {
        auto fire = make<BBFire>(c.kind, "BBPFire2d");
        TestRecord& target = foe(Pos3(c.distance, 0, 0));
        BotSpottedObject* seen = bot->getSpottedObjectFromHandle(target.handle());
        seen->m_lost = c.lost;
        // The behaviour chooses from this list. Nothing here removes the first row's target from
        // it, so in the second row that one is passed over by its mark.
        bot->spottedEnemies().push_back(seen);
        fire->calculateUrgency(bot.get(), true, 1.0f);
        ASSERT_EQ(fire->getChoice(bot.get()), static_cast<int>(target.handle())) << c.name;
        EXPECT_EQ(ask(*fire->getPlanGenerator()), nullptr) << c.name;
        fire->calculateUrgency(bot.get(), true, 1.0f);
        EXPECT_EQ(fire->getChoice(bot.get()), -1) << c.name;
        // Without a choice the generator is un-initiated too, so it cannot go on planning for the
        // old target.
        EXPECT_FALSE(fire->getPlanGenerator()->isInitiated(bot.get())) << c.name;
    }
}

} // namespace
} // namespace vhtest::ai
