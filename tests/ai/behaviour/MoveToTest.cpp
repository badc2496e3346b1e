// The move kinds: the waypoint list's urgency under the go, hold-position
// and wait calls, the generator initiated only while the list asks for
// movement, and the fixed kind that never competes and never compounds.
#include "ai/behaviour/BBMoveTo.h"

#include "BehaviourFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
namespace menu = kelv::vh::menu;

class MoveToTest : public BehaviourFixture {
protected:
    MoveToTest() { bot->setWaypoints(waypoints = new FakeWaypoints(kelv::sarn::Pos3(50, 0, 0))); }
    // What the bot's move inclination took in from one call.
    float inclinationFrom(BotBehaviour& b, bool full, float factor)
    {
        bot->clearMoveInclination();
        b.calculateUrgency(bot.get(), full, factor);
        bot->stepMoveInclination();
        return bot->getMoveInclination() / 0.2f;
    }
    void hear(menu::RadioMessage m, float s) { radio.strengths[{m, 3}] = s; }
    FakeWaypoints* waypoints = nullptr;
};

TEST_F(MoveToTest, TheCallsScaleTheListsUrgencyAndSilenceUninitsTheGenerator)
{
    auto b = make<BBMoveTo>(BehaviourKind::MoveTo, "BBPGotoWaypointSoldier");
    auto& generator = generatorOf<FakeWaypointGenerator>(*b);
    waypoints->urgency = 0.4f;
    struct Case {
        float go, hold, wait, urgency;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 0.2f}, {1.0f, 0.0f, 0.0f, 0.4f},  {0.5f, 0.5f, 0.0f, 0.15f},
        {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.2f},
    };
    for (const Case& c : cases) {
        hear(menu::RMLocalGo, c.go);
        hear(menu::RMLocalHoldPosition, c.hold);
        hear(menu::RMLocalWait, c.wait);
        const bool wasMoving = generator.isInitiated(bot.get());
        EXPECT_FLOAT_EQ(inclinationFrom(*b, true, 0.5f), c.urgency);
        EXPECT_FLOAT_EQ(b->getUrgency(bot.get()), c.urgency);
        EXPECT_EQ(generator.isInitiated(bot.get()), c.urgency > 0.0f);
        if (c.urgency == 0.0f)
            EXPECT_EQ(b->hasChangedTarget(bot.get()), wasMoving) << "a bot that was moving chooses again";
        else
            EXPECT_TRUE(b->hasChangedTarget(bot.get())) << "the list's goal changed";
    }
    waypoints->m_targetChanged = false;
    b->calculateUrgency(bot.get(), true, 0.5f);
    EXPECT_FALSE(b->hasChangedTarget(bot.get()));

    // The cheap road keeps the urgency while initiated and still feeds the inclination.
    waypoints->urgency = 0.9f;
    EXPECT_FLOAT_EQ(inclinationFrom(*b, false, 0.5f), 0.2f);
    generator.unInit(bot.get());
    EXPECT_FLOAT_EQ(inclinationFrom(*b, false, 0.5f), 0.0f);
    EXPECT_EQ(b->getUrgency(bot.get()), 0.0f);

    // Ordered and taking orders, the memory's order weight applies.
    bot->getMemory()->m_factor = 2.0f;
    bot->setTakingOrders(true);
    b->calculateUrgency(bot.get(), true, 0.5f);
    EXPECT_FLOAT_EQ(b->getUrgency(bot.get()), 0.45f) << "not ordered to this behaviour";
}

TEST_F(MoveToTest, TheFixedKindOnlyFeedsTheInclinationAndRescalesTheRawUrgencyEachTime)
{
    auto b = make<BBMoveToFixed>(BehaviourKind::MoveToFixed, "BBPGotoWaypointSoldier");
    EXPECT_EQ(b->getPlanGenerator(), nullptr);
    EXPECT_EQ(b->getFactors(), nullptr);
    EXPECT_EQ(b->getCurve(), nullptr);
    waypoints->urgency = 0.4f;
    // The strategic AI has no position for it yet: the list is read.
    EXPECT_FLOAT_EQ(inclinationFrom(*b, true, 0.5f), 0.2f);
    EXPECT_EQ(b->getUrgency(bot.get()), 0.0f) << "never chosen";
    EXPECT_TRUE(b->hasChangedTarget(bot.get()));
    waypoints->m_targetChanged = false;

    // Ordered and present positions agree: the last list urgency is scaled anew, not the scaled one.
    orders.ordered = orders.current = 5;
    waypoints->urgency = 0.9f;
    hear(menu::RMLocalGo, 1.0f);
    for (int n = 0; n < 3; ++n) {
        EXPECT_FLOAT_EQ(inclinationFrom(*b, true, 0.5f), 0.4f);
        EXPECT_FALSE(b->hasChangedTarget(bot.get()));
    }
    EXPECT_FLOAT_EQ(inclinationFrom(*b, false, 0.5f), 0.4f);
    hear(menu::RMLocalWait, 1.0f);
    EXPECT_FLOAT_EQ(inclinationFrom(*b, true, 0.5f), 0.0f);
    EXPECT_FALSE(b->hasChangedTarget(bot.get()));
}

} // namespace
} // namespace vhtest::ai
