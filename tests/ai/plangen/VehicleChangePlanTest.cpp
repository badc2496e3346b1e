// The change plan through the bot core: which of the four shapes a bot gets,
// when a soldier walks up and presses use, how a driver counts as arrived,
// where a no-path target is approached from, and what gives no plan.
#include <gtest/gtest.h>

#include <string>

#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/plan/BAPActions.h"
#include "ai/plan/BAPConditions.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plangen/BBPChange.h"
#include "ai/plangen/PlanFrame.h"
#include "support/DebugRecorder.h"
#include "support/FakeAIPathfinding.h"

#include "PlanGeneratorFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::vh::ai::planframe::aiPlugIn;
using kelv::sarn::Pos2;
using kelv::sarn::Pos3;
namespace io = kelv::sarn::io;

// Builds change plans for one bot and one car and checks the resulting tree by collecting its
// statements by class. The fixture puts the bot at the origin and the car 30 away, on a mobile
// template whose vehicle number 0 stands for a map. Tests then vary the bot's type, the car's
// position or the car's unit template and call plan(), which initiates the generator anew and asks
// it. A plan got that way is not held by the bot, so the test deletes it; one got through decide()
// stays with the bot.
template <class T>
std::vector<T*> all(BotScript* plan)
{
    return statementsOfClass<T>(plan);
}

class VehicleChangeTest : public PlanGeneratorFixture {
protected:
    VehicleChangeTest()
    {
        mobileTemplate->m_vehicleNumber = 0;
        own.information.position = Pos3(0, 0, 0);
        AIObject* object = unitObject(false);
        car = &crewed(Pos3(30, 0, 0), 0.0f, object);
        // The car's template is kept at hand so that tests can change its select key and its
        // no-pathfinding flag before they ask for a plan.
        unit = aiPlugIn<AIObjectUnit>(object, 3)->getTemplate();
    }
    void onFoot() { own.information.types |= bit(ITSoldier); }
    BotScript* plan(bool sameVehicle = false)
    {
        change.init(car->handle(), sameVehicle, bot.get());
        return ask(change);
    }
    // Gives -1 when the tree has no trigger or more than one, so comparing with a real channel
    // also proves that exactly one key is pressed.
    static int channelOf(BotScript* p)
    {
        const auto triggers = all<BAPATrigger>(p);
        return triggers.size() == 1 ? triggers.front()->m_input : -1;
    }

    FakeAIPathfinding paths;
    TestRecord* car = nullptr;
    AITemplateUnit* unit = nullptr;
    BBPChangeVehicle change{5};
};

TEST_F(VehicleChangeTest, TheTreeFollowsWhatTheBotIsInAndTheSelectFlag)
{
    // The second row sets both the soldier type and the select flag and still expects use with a
    // walk: being a soldier wins over the flag. The last two rows differ only in the mobile
    // plug-in, which decides between driving up and pressing use on the spot.
    const struct {
        const char* name;
        bool soldier, select, mobile;
        int channel;        // the one trigger's channel
        bool walks, drives; // a soldier's update, a driver's turn lock
    } cases[] = {
        {"on foot", true, false, true, io::PIUse, true, false},
        {"on foot, the soldier test first", true, true, true, io::PIUse, true, false},
        {"another seat", false, true, true, io::PIMenuSelect1, false, false},
        {"driving", false, false, true, io::PIUse, false, true},
        {"fixed object", false, false, false, io::PIUse, false, false},
    };
    for (const auto& c : cases) {
        own.information.types = c.soldier ? bit(ITSoldier) : 0u;
        // The plug-in is put back or removed on each round, because the record is shared by all
        // the rows.
        if (c.mobile)
            own.withMobile();
        else
            own.information.plugIns.erase(IPKMobile);
        BotScript* p = plan(c.select);
        ASSERT_NE(p, nullptr) << c.name;
        auto* root = dynamic_cast<BAPIWChange*>(p);
        ASSERT_NE(root, nullptr) << c.name;
        EXPECT_EQ(root->m_target, car->handle());
        EXPECT_EQ(root->m_parent, &change);
        for (BAPStatement* s : statementsOf(p)) {
            // The interrupt control is left out of the check; the other statements have to carry
            // the number the generator was constructed with.
            if (dynamic_cast<BAPInterruptControl*>(s) == nullptr) {
                EXPECT_EQ(s->m_planId, 5) << c.name;
            }
        }
        ASSERT_EQ(all<BAPICChangeVehicle>(p).size(), 1u) << c.name;
        EXPECT_EQ(all<BAPICChangeVehicle>(p).front()->m_vehicle, car->handle());
        EXPECT_EQ(channelOf(p), c.channel) << c.name;
        // The condition reads as (walks or drives) ? 1 : 0, so a soldier who walks and a driver
        // each get one update, while a seat change and a fixed object get none.
        EXPECT_EQ(all<BAPAUpdateVehicle>(p).size(), c.walks || c.drives ? 1u : 0u) << c.name;
        EXPECT_EQ(all<BAPICTurnLock>(p).size(), c.drives ? 2u : 0u) << c.name;
        delete p;
    }
}

TEST_F(VehicleChangeTest, ASoldierWalksUpFromFartherThan12Point5AndPressesUseWithin12Point375)
{
    onFoot();
    // 12.5 is not farther than 12.5, so it needs no walk. Its press does not start yet either, and
    // neither does the one at 12.4, since both lie beyond 12.375; of these distances only 5 lets
    // the press begin at once.
    const struct {
        float distance;
        bool walks;
    } cases[] = {{12.6f, true}, {12.5f, false}, {12.4f, false}, {5.0f, false}};
    for (const auto& c : cases) {
        car->information.position = Pos3(c.distance, 0, 0);
        BotScript* p = plan();
        ASSERT_NE(p, nullptr);
        const auto moves = all<BAPAMoveToObjectFinding>(p);
        ASSERT_EQ(moves.size(), c.walks ? 1u : 0u) << c.distance;
        if (c.walks) {
            // The walk ends at 6.25, well inside the 12.375 the press waits for, so a soldier who
            // has arrived can press. It arrives at 1.5, half its top speed of 3.
            EXPECT_EQ(moves.front()->m_radius, 6.25f);
            EXPECT_EQ(moves.front()->getMaxSpeed(), 3.0f);
            EXPECT_EQ(moves.front()->getMaxArriveSpeed(), 1.5f);
        }
        // The press waits for 12.375 and stops once someone sits in the car.
        BAPATrigger* press = all<BAPATrigger>(p).front();
        // 1024 is bit 10, the mask form of the use channel.
        EXPECT_EQ(press->m_controls, 1024u);
        EXPECT_EQ(press->m_startCondition->evaluate(bot.get()), c.distance <= 12.375f) << c.distance;
        EXPECT_FALSE(press->m_stopCondition->evaluate(bot.get()));
        delete p;
    }
}

TEST_F(VehicleChangeTest, ADriverArrivesFiveCloserOrAtOnceWhenWithinFive)
{
    // The rows fit the larger of distance less 5 and the two radii added. 20 gives 15 against 2,
    // so 15; 6 with radii of 1 gives 1 against 2, so 2; 6 with 0.2 and 0.3 gives 1 against 0.5, so
    // 1. At 5 or nearer the driver has arrived whatever the radii.
    const struct {
        float distance, ownRadius, carRadius;
        float radius; // 0: arrived at once
    } cases[] = {{20, 1, 1, 15}, {6, 1, 1, 2}, {6, 0.2f, 0.3f, 1}, {5, 1, 1, 0}, {3, 1, 1, 0}};
    for (const auto& c : cases) {
        // With the 7 of height counted, the row at 5 would be about 8.6 away and would no longer
        // arrive at once.
        car->information.position = Pos3(c.distance, 7, 0); // height does not count
        own.physical.radius = c.ownRadius;
        car->physical.radius = c.carRadius;
        BotScript* p = plan();
        ASSERT_NE(p, nullptr);
        const auto moves = all<BAPAMoveToObjectFinding>(p);
        ASSERT_EQ(moves.size(), 1u);
        BAPCondition* arrived = moves.front()->getBreakCondition();
        if (c.radius == 0.0f) {
            EXPECT_NE(dynamic_cast<BAPConTrue*>(arrived), nullptr) << c.distance;
        } else {
            auto* position = dynamic_cast<BAPConPosition*>(arrived);
            ASSERT_NE(position, nullptr) << c.distance;
            // The condition stores its radius squared, so the expected one is squared as well.
            EXPECT_NEAR(position->m_radiusSq, c.radius * c.radius, 1e-4f) << c.distance;
        }
        delete p;
    }
}

TEST_F(VehicleChangeTest, ANoPathTargetIsApproachedFromBehindAndNeverAtTheOrigin)
{
    unit->m_useNoPathfindingToGetToObject = true;
    car->information.position = Pos3(40, 0, 10);
    // The car faces +z, so its rear point is 12 behind it along -z.
    car->information.transformation.setRow(2, kelv::sarn::Vec3(0, 0, 1));
    std::vector<std::pair<Pos2, Pos2>> traced;
    bool found = true;
    // The out point is written even when the trace reports failure. The last row therefore shows
    // that the point is ignored then and the car's own position is used.
    paths.onTraceValidPoint = [&](const Pos2& from, const Pos2& to, Pos2& out) {
        traced.emplace_back(from, to);
        out = Pos2(39, 1);
        return found;
    };
    // A Pos2 holds x and z: 12 behind the car at z = 10 gives z = -2.
    const Pos2 rear(40, -2);
    const Pos2 target(40, 10);
    const struct {
        const char* name;
        bool soldier, found;
        Pos2 from, to;
        Pos3 goal;
    } cases[] = {
        {"on foot: from the rear point towards the car", true, true, rear, target, Pos3(39, 0, 1)},
        {"driving: from the car back to the rear point", false, true, target, rear, Pos3(39, 0, 1)},
        {"no valid point: the car itself", true, false, rear, target, Pos3(40, 0, 10)},
    };
    for (const auto& c : cases) {
        own.information.types = c.soldier ? bit(ITSoldier) : 0u;
        found = c.found;
        traced.clear();
        BotScript* p = plan();
        ASSERT_NE(p, nullptr) << c.name;
        ASSERT_EQ(traced.size(), 1u) << c.name;
        EXPECT_EQ(traced[0].first, c.from) << c.name;
        EXPECT_EQ(traced[0].second, c.to) << c.name;
        // The goal is a fixed coordinate here, not the car as an object to follow, which is why
        // the other move class is looked for.
        const auto moves = all<BAPAMoveToFinding>(p);
        ASSERT_EQ(moves.size(), 1u) << c.name;
        EXPECT_EQ(moves.front()->getCoordinate(), c.goal) << c.name;
        // A soldier also waits to be behind the car before it presses use.
        if (c.soldier) {
            EXPECT_NE(dynamic_cast<BAPConAnd*>(all<BAPATrigger>(p).front()->m_startCondition), nullptr);
        }
        delete p;
    }
}

TEST_F(VehicleChangeTest, WithoutAMapVehicleOnlyAPlanThatMovesOverTheGroundIsRefused)
{
    // A vehicle with no map of its own; the pilot of one, who flies, is
    // tried on the demo's aircraft.
    mobileTemplate->m_vehicleNumber = -1;
    int traces = 0;
    paths.onTraceValidPoint = [&](const Pos2&, const Pos2&, Pos2&) {
        ++traces;
        return true;
    };
    // Near and far follow the 12.5 limit for walking up: at 10 a soldier only presses use, at 30
    // it would have to walk. The last row is near too, but the no-path flag would send it round to
    // the rear over the ground.
    const struct {
        const char* name;
        unsigned types;
        bool noPath;
        float distance;
        bool planned;
    } cases[] = {
        {"a driver would drive on the map", bit(ITGround), false, 200.0f, false},
        {"a soldier near the target only presses use", bit(ITSoldier), false, 10.0f, true},
        {"a soldier would walk up", bit(ITSoldier), false, 30.0f, false},
        {"a soldier would go round to the rear", bit(ITSoldier), true, 10.0f, false},
    };
    for (const auto& c : cases) {
        own.information.types = c.types;
        // The bot can move in each row, so a refusal is not owed to a missing mobile plug-in.
        own.withMobile();
        unit->m_useNoPathfindingToGetToObject = c.noPath;
        car->information.position = Pos3(c.distance, 0, 0);
        BotScript* p = plan();
        if (!c.planned) {
            EXPECT_EQ(p, nullptr) << c.name;
            // Deleting null does nothing; this only frees a plan that was built against the
            // expectation.
            delete p;
            continue;
        }
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_TRUE(all<BAPAMoveToObjectFinding>(p).empty()) << c.name;
        EXPECT_TRUE(all<BAPAMoveToFinding>(p).empty()) << c.name;
        EXPECT_EQ(channelOf(p), io::PIUse) << c.name;
        delete p;
    }
    EXPECT_EQ(traces, 0) << "nothing asks a map that does not exist";
}

// The bot is not put on foot here, because a soldier would press use whatever the select flag
// says.
TEST_F(VehicleChangeTest, TheSelectKeyIsTheSeatsChannelAndOneThatNamesNoneGivesNoPlan)
{
    DebugRecorder debug;
    const struct {
        int key;
        std::uint64_t mask; // 0: no plan
    } cases[] = {{14, 16384u}, {40, std::uint64_t{1} << 40}, {54, std::uint64_t{1} << 54}, {55, 0}, {-1, 0}};
    // Channels run from 0 to 54, and bit 54 needs the 64-bit mask. 55 is the first number past the
    // end and -1 the first below the start.
    for (const auto& c : cases) {
        unit->m_selectKey = c.key;
        BotScript* p = plan(true);
        if (c.mask == 0) {
            EXPECT_EQ(p, nullptr) << c.key;
            continue;
        }
        ASSERT_NE(p, nullptr) << c.key;
        EXPECT_EQ(all<BAPATrigger>(p).front()->m_controls, c.mask) << c.key;
        delete p;
    }
    // One warning for the template, not one per plan.
    EXPECT_EQ(debug.texts(kelv::sarn::c_DTWarning).size(), 1u);
}

TEST_F(VehicleChangeTest, ThePlanIsKeptForTheSameTargetAndNothingIsBuiltFromWhatDoesNotResolve)
{
    onFoot();
    change.init(car->handle(), false, bot.get());
    BotScript* first = decide(change);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ask(change), first) << "same target: the very plan";
    AIObject* other = unitObject(false);
    TestRecord& second = crewed(Pos3(50, 0, 0), 0.0f, other);
    change.init(second.handle(), false, bot.get());
    auto* rebuilt = dynamic_cast<BAPIWChange*>(decide(change));
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->m_target, second.handle()) << "another target: a new plan";

    // A stale target, a map vehicle of -1 and a bot that is not initiated get nothing.
    unsigned stale = 0;
    {
        // The record lives only inside this block, so after it the handle is a number that no
        // longer resolves.
        TestRecord gone(Pos3(), 2, 0);
        stale = gone.handle();
    }
    change.init(stale, false, bot.get());
    EXPECT_EQ(ask(change), nullptr);
    // On foot and 30 away the soldier would have to walk, and that is what the missing map
    // forbids.
    mobileTemplate->m_vehicleNumber = -1;
    EXPECT_EQ(plan(), nullptr);
    // The map is put back so that the refusal below comes from unInit() alone.
    mobileTemplate->m_vehicleNumber = 0;
    change.unInit(bot.get());
    EXPECT_EQ(ask(change), nullptr);
    EXPECT_EQ(bot->getPlan(), nullptr) << "the plan goes with it";
}

} // namespace
} // namespace vhtest::ai
