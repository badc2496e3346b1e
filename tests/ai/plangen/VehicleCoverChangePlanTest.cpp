// A vehicle taking cover by its cover object, and the change plans onto a
// landing craft and through a teleport.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/plangen/BBPChangeCarrier.h"
#include "ai/plangen/BBPTakeCover.h"
#include "support/FakeAICoreMain.h"
#include "support/FakeAIPathfinding.h"
#include "support/FakeSAI.h"

#include "support/DebugRecorder.h"

#include "PlanGeneratorFixture.h"
#include "PlanText.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos2;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;
namespace io = kelv::sarn::io;

// Tests two groups of plans by printing their trees with planText() and comparing the text. The
// first fixture places a cover, fakes the path trace and lets a vehicle hide from a danger given
// as a point or as an object; hideFrom() goes through decide(), so the bot holds those plans and
// later calls can show whether one is kept. The second fixture sends a bot onto a landing craft or
// through a teleport, with two fake sides writing to a shared log. Its tests mostly use ask() and
// delete the plan they get.
class VehicleTakeCoverPlanTest : public PlanGeneratorFixture {
protected:
    VehicleTakeCoverPlanTest()
    {
        own.information.plugIns[IPKControlInfo] = &controlInfo;
        // These two channels become the mask of the look statement: 192 is bits 6 and 7.
        control->m_lookVerticalControl = io::PICameraY;
        control->m_lookHorizontalControl = io::PICameraX;
        cover.information.aiObject = &KnowledgeFixture::make(Pos3(60, 0, 50));
        // The trace stops 2 short of the spot it was sent to.
        paths.onTrace = [this](const Pos2& from, const Pos2& to, Pos2* reached) {
            traced.push_back(from);
            traced.push_back(to);
            *reached = Pos2(to.x - 2.0f, to.y);
            return false;
        };
    }
    BotScript* hideFrom(Pos3 danger)
    {
        hide.init(bot.get(), danger, Pos3(40, 0, 40), cover.handle());
        return decide(hide);
    }
    BotScript* hideFrom(TestRecord& danger)
    {
        hide.init(bot.get(), danger.handle(), Pos3(40, 0, 40), cover.handle());
        return decide(hide);
    }

    IPIControlInfo controlInfo{nullptr};
    FakeAIPathfinding paths;
    std::vector<Pos2> traced;
    TestRecord cover{Pos3(50, 0, 50), 0, 0};
    // The number given here is the plan id that the statements have to carry.
    BBPTakeCoverVehicle hide{6};
};

TEST_F(VehicleTakeCoverPlanTest, TheVehicleDrivesToAFreeSpotByTheCoverAndWatchesTheDanger)
{
    TestRecord& tank = enemy(Pos3(0, 0, 100));
    // Both dangers are at the same place, so the trees differ only in the look. A point is watched
    // along a direction fixed when the plan is built, an object by looking at the target itself.
    // The flat position prints the ground coordinates first, so (58 0 50) appears there as (58 50
    // 0).
    const struct {
        const char* what;
        bool onObject;
        const char* golden;
    } cases[] = {
        {"a danger point", false,
         "TakeCoverInfo (0 0 100)\n"
         "  Serial\n"
         "    Reset steering\n"
         "    Parallel any\n"
         "      Path to (58 0 50) at 3/3 within 0 until And(EndOfPath, FlatPosition (58 50 0) 4)\n"
         "      Look along (-10 -20 70) within 0.314 until False\n"},
        {"a danger object", true,
         "TakeCoverInfo object\n"
         "  Serial\n"
         "    Reset steering\n"
         "    Parallel any\n"
         "      Path to (58 0 50) at 3/3 within 0 until And(EndOfPath, FlatPosition (58 50 0) 4)\n"
         "      Look at target within 0.314 until False\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The list grows with each trace. Emptied here, it also shows that one build traces just
        // once.
        traced.clear();
        BotScript* plan = c.onObject ? hideFrom(tank) : hideFrom(Pos3(0, 0, 100));
        ASSERT_NE(plan, nullptr) << "a cover without its cover plug-in will do";
        EXPECT_EQ(planText(plan), c.golden);
        EXPECT_EQ(traced, (std::vector<Pos2>{Pos2(40, 40), Pos2(60, 50)})) << "from the cover position to the spot";
        for (BAPStatement* s : statementsOf(plan)) {
            EXPECT_EQ(s->m_planId, 6);
            if (s->getId() == BAPSTMoveTo) {
                // 9 is bits 0 and 3.
                EXPECT_EQ(s->m_controls, 9u) << "yaw and throttle";
            }
            if (s->getId() == BAPSTLookAt) {
                EXPECT_EQ(s->m_controls, 192u) << "the camera";
            }
        }
    }
}

TEST_F(VehicleTakeCoverPlanTest, TheArrivalRadiusFollowsTheTopSpeed)
{
    // A top speed of 3 gives a radius of 4; from 4 on the radius is half the speed, so 4 gives 2
    // and 20 gives 10. The blank and the bracket in the text keep 4 from matching inside a longer
    // number.
    const struct {
        float maxSpeed;
        const char* radius;
    } cases[] = {{3.0f, " 4)"}, {4.0f, " 2)"}, {20.0f, " 10)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxSpeed);
        mobileTemplate->m_maxSpeed = c.maxSpeed;
        // The danger is the same on each round, so a held plan would be kept with its old radius.
        // Asking while un-initiated drops it first.
        hide.unInit(bot.get());
        decide(hide);
        const std::string text = planText(hideFrom(Pos3(0, 0, 100)));
        EXPECT_NE(text.find("FlatPosition (58 50 0)" + std::string(c.radius)), std::string::npos) << text;
    }
}

TEST_F(VehicleTakeCoverPlanTest, APlanIsKeptWhileTheDangerStaysWhereItWas)
{
    // Distances are measured from where the danger was when the plan was built, not from the last
    // ask. Going from 2.9 to 3.0 is a step of 0.1, yet it rebuilds because 3 is no longer less
    // than 3; the object does the same from 0.9 to 1.0.
    BotScript* plan = hideFrom(Pos3(0, 0, 100));
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(hideFrom(Pos3(2.9f, 0, 100)), plan) << "a point less than 3 away";
    BotScript* moved = hideFrom(Pos3(3.0f, 0, 100));
    EXPECT_NE(moved, plan);
    TestRecord& tank = enemy(Pos3(0, 0, 100));
    BotScript* watching = hideFrom(tank);
    EXPECT_NE(watching, moved) << "an object instead of a point";
    tank.information.position = Pos3(0.9f, 0, 100);
    EXPECT_EQ(ask(hide), watching) << "moved less than 1";
    tank.information.position = Pos3(1.0f, 0, 100);
    EXPECT_NE(ask(hide), watching);
}

TEST_F(VehicleTakeCoverPlanTest, NoCoverObjectNoPlan)
{
    ASSERT_NE(hideFrom(Pos3(0, 0, 100)), nullptr);
    // A handle 1000 past the real one stands for a cover that cannot be found.
    hide.init(bot.get(), Pos3(0, 0, 10), Pos3(40, 0, 40), cover.handle() + 1000);
    EXPECT_EQ(decide(hide), nullptr);
    EXPECT_EQ(bot->getPlan(), nullptr) << "the old plan is gone";
    cover.information.plugIns.erase(IPKPhysical);
    EXPECT_EQ(hideFrom(Pos3(0, 0, 100)), nullptr) << "a cover without its shape";
    // The shape goes back first, so the last refusal can only come from the vehicle's missing
    // mobile plug-in.
    cover.information.plugIns[IPKPhysical] = &cover.physical;
    own.information.plugIns.erase(IPKMobile);
    EXPECT_EQ(hideFrom(Pos3(0, 0, 100)), nullptr) << "a vehicle that cannot move";
}

class CarrierChangeTest : public PlanGeneratorFixture {
protected:
    CarrierChangeTest()
    {
        main.sai[1] = &side1;
        main.sai[2] = &side2;
        craft = &crewed(Pos3(30, 0, 30), 0.0f, unitObject(false));
    }
    // Reaches the template through the craft's AI object, so it may be called only while that
    // object is set.
    AITemplateUnit& unitOfCraft()
    {
        return *planframe::aiPlugIn<AIObjectUnit>(craft->information.aiObject, 3)->getTemplate();
    }
    // The line a side is expected to log when the bot registers for the teleport. It names the bot
    // and its side but not the craft.
    std::string registered() const { return "side " + std::to_string(bot->getSide()) + " teleport " +
                                             std::to_string(bot->getBotId()); }

    // Declared before the two sides, which keep its address, so that it is built before them and
    // destroyed after them.
    std::vector<std::string> log;
    FakeSAI side1{1, &log};
    FakeSAI side2{2, &log};
    FakeAICoreMain main;
    TestRecord* craft;
    BBPChangeOntoLandingCraft landing{11};
    BBPChangeThroughTeleport teleport{12};
};

TEST_F(CarrierChangeTest, EachPlanNamesTheTargetAndPressesOrWaits)
{
    // Only the plain teleport waits and registers. With the select flag the teleport generator
    // presses the seat's key, 14, like the landing craft one, and tells the side nothing.
    const struct {
        const char* what;
        bool teleporter, select;
        const char* second;
        bool registers;
    } cases[] = {
        {"onto the craft", false, false, "Press 10 when True until False", false},
        {"into a seat of the craft", false, true, "Press 14 when True until False", false},
        {"through the teleport", true, false, "Wait Time 2", true},
        {"into a seat by the teleport", true, true, "Press 14 when True until False", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // The cast gives both branches the same base type, which the conditional needs to yield
        // one reference.
        PlanGenerator& g = c.teleporter ? static_cast<PlanGenerator&>(teleport) : landing;
        if (c.teleporter)
            teleport.init(craft->handle(), c.select, bot.get());
        else
            landing.init(craft->handle(), c.select, bot.get());
        // Read before the ask, because the teleport generator sets the bot's change target while
        // it builds, with or without the select flag; the landing craft one must leave it as it
        // was.
        const unsigned before = bot->getChangeTarget();
        BotScript* plan = ask(g);
        ASSERT_NE(plan, nullptr);
        EXPECT_EQ(planText(plan), "ChangeInfo\n  Parallel\n    ChangeVehicle\n    " + std::string(c.second) + "\n");
        EXPECT_EQ(dynamic_cast<BAPIWChange*>(plan)->m_target, craft->handle());
        EXPECT_EQ(bot->getChangeTarget(), c.teleporter ? craft->handle() : before);
        EXPECT_EQ(log, c.registers ? std::vector<std::string>{registered()} : std::vector<std::string>{});
        for (BAPStatement* s : statementsOf(plan))
            if (s->getId() == BAPSTTrigger) {
                // The mask is the bit of the pressed channel: 1 shifted by 14 is 16384, by 10 it
                // is 1024. The plan that waits has no trigger and passes through here unchecked.
                EXPECT_EQ(s->m_controls, c.select ? 16384u : 1024u);
            }
        delete plan;
    }
}

TEST_F(CarrierChangeTest, TheTeleportRegistersOnceABuild)
{
    teleport.init(craft->handle(), false, bot.get());
    BotScript* plan = decide(teleport);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(decide(teleport), plan) << "the same target keeps its plan";
    EXPECT_EQ(log, std::vector<std::string>{registered()});
    TestRecord& other = crewed(Pos3(60, 0, 30), 0.0f, unitObject(false));
    teleport.init(other.handle(), false, bot.get());
    EXPECT_NE(decide(teleport), plan);
    // Both lines are equal although the targets differ, so it is the count that shows the second
    // build registered again.
    EXPECT_EQ(log, (std::vector<std::string>{registered(), registered()}));
}

TEST_F(CarrierChangeTest, NothingIsToldOrNamedWithoutTheBotsOwnRecord)
{
    // The bot's own handle no longer resolves from here on, while the craft is still there, so the
    // refusal is owed to the bot's side alone.
    bot->setCurrentEquipment(own.handle() + 1000);
    teleport.init(craft->handle(), false, bot.get());
    const unsigned before = bot->getChangeTarget();
    EXPECT_EQ(ask(teleport), nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(bot->getChangeTarget(), before);
    teleport.unInit(bot.get());
    EXPECT_EQ(ask(teleport), nullptr);
}

TEST_F(CarrierChangeTest, ASelectKeyIsPressedOnlyWhenItIsAChannel)
{
    landing.init(craft->handle(), true, bot.get());
    unitOfCraft().m_selectKey = 40;
    BotScript* plan = ask(landing);
    ASSERT_NE(plan, nullptr);
    for (BAPStatement* s : statementsOf(plan))
        if (s->getId() == BAPSTTrigger) {
            EXPECT_EQ(s->m_controls, std::uint64_t{1} << 40u) << "in the upper half of the mask";
        }
    delete plan;
    // A key that names no channel gives no plan, told once for the seat's template.
    DebugRecorder recorder;
    // 55 comes first, so the single warning names it; -1 is refused as well but adds no second
    // line for the same template.
    for (const int key : {55, -1}) {
        unitOfCraft().m_selectKey = key;
        EXPECT_EQ(ask(landing), nullptr) << key;
    }
    EXPECT_EQ(recorder.texts(kelv::sarn::c_DTWarning), std::vector<std::string>{"setInput out of range: 55. Max is: 55"});
    // A seat whose craft has no unit template has no key to press.
    craft->information.aiObject = nullptr;
    EXPECT_EQ(ask(landing), nullptr);
}

TEST_F(CarrierChangeTest, TheTableMakesBothByName)
{
    // The names in the table are not the class names, so the casts check which class each one
    // really makes.
    auto craftPlan = made("BBPChangeLandingCraft", 2);
    EXPECT_NE(dynamic_cast<BBPChangeOntoLandingCraft*>(craftPlan.get()), nullptr);
    auto teleportPlan = made("BBPChangeTeleport", 2);
    EXPECT_NE(dynamic_cast<BBPChangeThroughTeleport*>(teleportPlan.get()), nullptr);
}

} // namespace
} // namespace vhtest::ai
