// The bot over real AI objects of stub world objects: its orders and morale,
// its plan step and the input it hands the game, its control groups and pose
// keys, its decisions in groups under a budget, its memory, hearing and
// paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ai/bot/BotMain.h"
#include "ai/bot/BotOrder.h"
#include "ai/bot/UrgencyMerger.h"
#include "ai/framework/AICollisionHandler.h"
#include "ai/framework/AISettings.h"
#include "ai/bot/WPEmpty.h"
#include "ai/knowledge/AIPlayer.h"
#include "ai/knowledge/KnowledgeFixture.h"
#include "ai/pathfinding/AStarLocalSearch.h"
#include "ai/plan/BAPAimAt.h"
#include "ai/plan/BAPWrappers.h"
#include "io/Services.h"
#include "support/FakeAICoreMain.h"
#include "support/FakeAIGamePlayers.h"
#include "support/FakeAIBotManager.h"
#include "support/FakeAITimer.h"
#include "support/FakeBehaviourFactory.h"
#include "support/FakeBotActions.h"
#include "support/FakeClock.h"
#include "support/FakeGameLink.h"
#include "support/FakePathSearches.h"
#include "support/FakePlanBot.h"
#include "support/FakePlanInterpreter.h"
#include "support/FakeSAI.h"
#include "support/FakeShot.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;
namespace io = kelv::sarn::io;

// A statement that writes channels for a number of steps, then finishes.
class Steering final : public BAPStatement {
public:
    Steering(int steps, float yaw) : BAPStatement(7), m_steps(steps), m_yaw(yaw) {}
    bool execute(Bot* bot, bool& ok, bool& done) override
    {
        // The cast holds because the plans in these tests are run by a BotMain; another kind of
        // Bot would make it undefined.
        auto* input = static_cast<BotMain*>(bot)->getPlayerInput();
        input->setInput(io::PIYaw, m_yaw);
        input->setInput(io::PIFire, 1.0f);
        input->setInput(io::PICrouch, 1.0f);
        // The channels are written in the finishing step too. With 2 steps the first call leaves
        // done untouched and the second sets it; done is never set to false here, so the caller
        // must clear it beforehand.
        if (--m_steps <= 0)
            done = true;
        ok = true;
        return true;
    }
    int getId() override { return BAPSTIdle; }
    bool hasDefault() override { return true; }

private:
    int m_steps;
    float m_yaw;
};

// A statement holding one other, down to the levels asked for.
class Nest final : public BAPStatement {
public:
    // Each level builds the next: Nest(3) holds Nest(2), which holds Nest(1), whose inner pointer
    // is null. Deleting the outermost frees the whole chain.
    explicit Nest(int levels) : BAPStatement(7), m_inner(levels > 1 ? new Nest(levels - 1) : nullptr) {}
    ~Nest() override { delete m_inner; }
    bool execute(Bot*, bool& ok, bool&) override
    {
        ok = true;
        return true;
    }
    // The walk stops as soon as the limit is used up, so a chain of 300 is not followed to its
    // end. Nest(65) asked for 64 reaches its last link with 0 left and answers true; Nest(64)
    // reaches its last link with 1 left, finds no inner and answers false.
    bool deeperThan(int levels) override { return levels < 1 || (m_inner && m_inner->deeperThan(levels - 1)); }
    int getId() override { return BAPSTIdle; }
    bool hasDefault() override { return true; }

private:
    Nest* m_inner;
};

// Puts a bot for player 40 on side 1 into a soldier's body, with three behaviour slots. The bot
// and the merger work through raw pointers into this fixture, so the order in which members are
// declared, set up and torn down is part of its contract.
class BotMainTest : public KnowledgeFixture {
protected:
    BotMainTest()
    {
        io::Services::s_process.botActions = &actions;
        // The count is static and is set before the bot exists. It has to agree with the 3 given
        // to the generators, the merger, the morale and the bot's constructor.
        BotMain::setNBehaviours(3);
        generators.assign(3, nullptr);
        // The merger gets the address of the vector's storage, so generators must not be resized
        // from here on.
        merger = std::make_unique<UrgencyMerger>(3, nullptr, generators.data());
        aiTemplate->addType(ITSoldier);
        body.m_position = Pos3(100, 5.0f, 100);
        // Position and matrix are separate fields of the stub and are kept equal by hand, here and
        // in moveTo().
        body.m_matrix.setTranslation(body.m_position);
        soldier = aiTemplate->createAIObject(1, &body);
        soldier->setObject(&body);
        soldier->init();
        // The link runs both ways: the AI object knows its body, and the body leads back to the AI
        // object. The player's vehicle is set before the bot is built and takes it over.
        body.aiObject = soldier;
        player.vehicle = &body;
        bot = std::make_unique<BotMain>(new AIPlayer(&player), 3, nullptr, 1.0f, 1.0f, 0, 0.5f, nullptr,
                                        BotMoralAdmin::makeDefault(3), new BotMemory, &interpreter, 1, merger.get(),
                                        generators.data());
        // Makes the bot take the soldier as its current equipment. A change of player.vehicle
        // alone does not do this, which the vehicle tests rely on.
        bot->updateBotVehicle(nullptr);
    }
    ~BotMainTest() override
    {
        // The bot goes first, while the soldier it sits in and the actions it reports to still
        // exist. The global pointer is cleared last so that it does not outlive this fixture's
        // member.
        bot.reset();
        soldier->release();
        io::Services::s_process.botActions = nullptr;
    }

    // The channels the last hand-over carried that are not 0, as "n=v".
    std::string lastInput() const
    {
        // Tells "nothing was ever handed over" apart from "handed over with all channels at 0",
        // which gives an empty string.
        if (actions.inputs.empty())
            return "none";
        std::ostringstream out;
        const io::PlayerInput& input = actions.inputs.back().second;
        // Channels appear in ascending order, each followed by a space, so expected strings need
        // the trailing space, as in "22=1 29=1 ".
        for (unsigned c = 0; c < io::PlayerInput::count; ++c)
            if (input.values[c] != 0.0f)
                out << c << '=' << input.values[c] << ' ';
        return out.str();
    }
    void moveTo(Pos3 p)
    {
        body.m_position = p;
        body.m_matrix.setTranslation(p);
    }

    FakeAIGamePlayers players;
    FakeBotActions actions;
    AITestPlayer player{40, "Bot40", true};
    AITestObject body; // the bot's soldier
    FakePlanInterpreter interpreter;
    std::vector<UrgencyGenerator*> generators;
    std::unique_ptr<UrgencyMerger> merger;
    AIObject* soldier = nullptr;
    std::unique_ptr<BotMain> bot;
};

TEST_F(BotMainTest, ABotDrivesOnlyItsChannelsTakesOrdersByItsMoraleAndKnowsWhenItHasJustSpawned)
{
    const io::PlayerInput* input = bot->getPlayerInput();
    // One bit per channel number: channel 3, for example, sets the value 8. The 64-bit type keeps
    // the shift defined whatever the channel, and a channel missing from the list must be unmapped
    // for the masks to match.
    std::uint64_t expected = 0;
    for (int c : {0, 1, 2, 3, 4, 5, 8, 10, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 28, 29})
        expected |= std::uint64_t(1) << c;
    EXPECT_EQ(input->mappedMask, expected);
    EXPECT_EQ(bot->getCurrentEquipment(), soldier->getInformation(1));
    EXPECT_TRUE(bot->isTakingOrders());

    auto* order = new BotOrder;
    // One weight per behaviour slot. The order names behaviour 1, so its handles must turn up in
    // list 1 and its weight 2.0 in the bot's modifiers.
    order->weights = {0.5f, 2.0f, 1.0f};
    order->behaviourId = 1;
    EXPECT_TRUE(bot->recieveOrder(order, {11, 12}));
    EXPECT_EQ(bot->getCurrentBehaviourMods()[1], 2.0f);
    EXPECT_EQ(*bot->getOrderList(1), (std::list<unsigned>{11, 12}));
    EXPECT_TRUE(bot->getOrderList(0)->empty());
    // Compares the pointers, not the contents: behaviours without an order share one list object,
    // so a caller must not change what it gets back.
    EXPECT_EQ(bot->getOrderList(0), bot->getOrderList(2)) << "one empty list for the others";
    auto* again = new BotOrder{{1.0f, 1.0f, 1.0f}, 1};
    EXPECT_TRUE(bot->recieveOrder(again, {13}));
    EXPECT_EQ(*bot->getOrderList(1), std::list<unsigned>{13}) << "replaced, not extended";
    EXPECT_EQ(bot->getSpottedObjectFromHandle(999), nullptr);

    EXPECT_FALSE(bot->isJustSpawned());
    // Asking changes the answer. While the player is dead each call returns true; the first call
    // after it lives again returns true once more and uses the mark up, and the next returns
    // false. Code that asks twice in one step would miss the spawn the second time.
    players.alive = false;
    EXPECT_TRUE(bot->isJustSpawned());
    EXPECT_TRUE(bot->isJustSpawned());
    EXPECT_TRUE(bot->isDead());
    players.alive = true;
    EXPECT_TRUE(bot->isJustSpawned()) << "once more after it lives again";
    EXPECT_FALSE(bot->isJustSpawned());
}

TEST_F(BotMainTest, APlanSteersUntilItEndsThenItsControlsAreReleasedAndTheInputReachesTheGameEachStep)
{
    FakeBehaviour idle(0, 0);
    idle.baseUrgency = 1.0f;
    idle.makePlan = [] { return new Steering(2, 0.5f); };
    bot->addBehaviour(&idle, 0);
    // The return value is the number of behaviours that were fully recalculated, here the single
    // one added.
    EXPECT_EQ(bot->decisionMaking(1.0), 1);
    ASSERT_TRUE(bot->hasPlan());
    // Taking a plan hangs it below the bot, so the top statement's parent is the bot itself.
    EXPECT_EQ(static_cast<BAPStatement*>(bot->getPlan())->m_parent, bot.get());

    // Golden traces of the channels handed to the game (all others 0).
    struct Step {
        float height;
        bool release;
        bool valid;
        const char* input;
    };
    // Yaw shows as channel 0, fire as 8, crouch as 29 and the ninth menu key as 22. The plan lasts
    // two steps, so the second row is the one in which it ends: yaw and fire drop to 0 in that
    // same hand-over.
    const Step steps[] = {
        {5.0f, false, true, "0=0.5 8=1 29=1 "}, // 5.0 above the ground: no ninth menu key
        {5.01f, false, false, "22=1 29=1 "},    // ended: released, a living soldier keeps its crouch
        {5.01f, true, false, "22=1 29=1 "},     // skipped for time: buttons let go, still above 5
        {3.0f, false, false, "22=1 29=1 "},     // at 5 or below the key keeps its value
    };
    for (const Step& s : steps) {
        moveTo(Pos3(100, s.height, 100));
        // The plan step has to come before the hand-over, since it writes the channels that
        // updatePlayerAction() then sends.
        EXPECT_EQ(bot->planStep(), s.valid) << s.height;
        bot->updatePlayerAction(s.release);
        EXPECT_EQ(lastInput(), s.input) << s.height;
        EXPECT_EQ(actions.inputs.back().first, 40);
        EXPECT_EQ(bot->getChangeTarget(), ~0u);
        EXPECT_FALSE(bot->getIsScouting());
        // Set at the end of a turn so that the checks in the next turn prove both requests were
        // cleared. Without this they would only show the starting values.
        bot->setChangeTarget(5);
        bot->scoutInterrupt();
    }
    EXPECT_FALSE(bot->getPlanLock());
    // One hand-over per turn, including the two after the plan had ended: the game gets input
    // whether or not a plan is running.
    EXPECT_EQ(actions.inputs.size(), 4u);
}

TEST_F(BotMainTest, BehavioursAreScoredByGroupWithinTheBudgetAndLeftOversMoveOneGroupForward)
{
    // The timer reads this clock, so time stands still while behaviours are scored. A budget of
    // 1.0 is then never used up, and 0.0 is used up from the start.
    FakeClock clock;
    FakeAITimer clocked(&clock);
    std::vector<std::string> log;
    FakeBehaviour a(0, 0), b(1, 0), c(2, 1);
    for (FakeBehaviour* x : {&a, &b, &c}) {
        x->baseUrgency = 0.5f;
        x->log = &log;
    }
    // b has the highest urgency but is not scored under the empty budget. That is why a, with 0.5,
    // is asked for its plan in the first decision and b becomes active in the second.
    b.baseUrgency = 0.6f;
    b.makePlan = [] { return new Steering(100, 0.0f); };
    bot->addBehaviour(&a, 0);
    bot->addBehaviour(&b, 1);
    bot->addBehaviour(&c, 2);

    // Budget 0: the first of group 0 is still recalculated; the rest of group
    // 1 is refreshed and moves forward.
    EXPECT_EQ(bot->decisionMaking(0.0), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"0 calculate 1.000000", "2 refresh 1.000000", "0 commit", "1 commit",
                                             "2 commit", "0 plan"}));
    // Cleared so that the next comparison sees the second decision's entries alone.
    log.clear();
    EXPECT_EQ(bot->decisionMaking(1.0), 3);
    // Must stop the test when entries are missing, because the range below reads up to begin() +
    // 3.
    ASSERT_GE(log.size(), 3u);
    // b was left over from the first group and leads, c moved forward behind it, and a, already
    // scored in the first decision, comes last.
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3),
              (std::vector<std::string>{"1 calculate 1.000000", "2 calculate 1.000000", "0 calculate 1.000000"}));
    EXPECT_EQ(bot->getActiveBehaviour(), &b);

    // A plan that stays the chosen behaviour's is not reset.
    BotScript* plan = bot->getPlan();
    // A marker: letting go of a plan sets yaw back to 0, so the 0.25 survives only if the
    // unchanged plan is recognised by its pointer and left running.
    bot->getPlayerInput()->setInput(io::PIYaw, 0.25f);
    b.makePlan = [plan] { return plan; };
    bot->decisionMaking(1.0);
    EXPECT_EQ(bot->getPlan(), plan);
    EXPECT_EQ(bot->getPlayerInput()->values[io::PIYaw], 0.25f);

    // Nothing urgent: the plan is left invalid.
    for (FakeBehaviour* x : {&a, &b, &c})
        x->baseUrgency = 0.0f;
    // The running plan is dropped first. With all urgencies at 0 no behaviour is chosen to supply
    // another, so the bot ends up without one.
    bot->invalidatePlan();
    bot->decisionMaking(1.0);
    EXPECT_FALSE(bot->hasPlan());
}

TEST_F(BotMainTest, APlanOfMoreThanSixtyFourLevelsIsRefusedAndLeavesTheBotWithoutAPlan)
{
    FakeBehaviour chosen(0, 0);
    chosen.baseUrgency = 1.0f;
    bot->addBehaviour(&chosen, 0);
    // 64 is the deepest accepted plan and 65 the first refused. The second 64 after the refusal
    // shows that a refusal does not stick and the next good plan is taken.
    for (int levels : {1, 64, 65, 64, 300}) {
        chosen.makePlan = [levels] { return new Nest(levels); };
        // The plan of the previous round is invalidated, so the checks below speak for this
        // round's plan and not for one still running.
        bot->invalidatePlan();
        bot->decisionMaking(1.0);
        EXPECT_EQ(bot->hasPlan(), levels <= 64) << levels;
        EXPECT_EQ(bot->getPlan() != nullptr, levels <= 64) << levels;
    }
    // Handed in by pointer, a refused plan stays its caller's.
    const auto deep = std::make_unique<Nest>(65);
    // The unique_ptr deletes the plan at the end of the test, so setPlan() may neither keep nor
    // delete what it refuses; either would leave a pointer to freed memory or free it twice.
    EXPECT_FALSE(bot->setPlan(deep.get()));
    EXPECT_EQ(bot->getPlan(), nullptr);
}

TEST_F(BotMainTest, AVehicleChangeWaitsForTheGamesReportThenTellsTheSidesStrategicAIOnce)
{
    std::vector<std::string> log;
    FakeSAI sai(1, &log);
    FakeAICoreMain main;
    // The entry must be that of the bot's own side, 1, as this is where the bot's report is
    // expected.
    main.sai[1] = &sai;
    FakeBehaviour idle(0, 0);
    idle.baseUrgency = 1.0f;
    idle.makePlan = [] { return new Steering(100, 0.0f); };
    bot->addBehaviour(&idle, 0);
    AITestObject car;
    AIObject* carAI = aiTemplate->createAIObject(1, &car);
    carAI->setObject(&car);
    carAI->init();
    car.aiObject = carAI;

    // From here the player sits in the car while the bot still holds the soldier as its equipment.
    // Until updateBotVehicle() runs, decisions score nothing and return 0, and the plan is a
    // trigger statement that waits.
    player.vehicle = &car;
    // Two rounds, because waiting must be a stable state and must not send a report on the second
    // try.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(bot->decisionMaking(1.0), 0);
        EXPECT_EQ(static_cast<BAPStatement*>(bot->getPlan())->getId(), BAPSTTrigger);
    }
    EXPECT_TRUE(log.empty());
    // The game's report, as the bot manager hands it on.
    bot->updateBotVehicle(nullptr);
    bot->updateBot();
    // Drops the waiting plan so that the next decision chooses among the behaviours again.
    bot->invalidatePlan();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(bot->decisionMaking(1.0), 1);
    // Two decisions were made after the change but there is a single entry, so the report belongs
    // to the change and not to the decision.
    EXPECT_EQ(log, (std::vector<std::string>{"side 1 changed 3"}));
    // The car, the side's AI and the core main are locals that die before the fixture does. The
    // bot is therefore destroyed here, before the car's AI object is released; the reset in the
    // fixture's destructor then finds nothing left to do.
    player.vehicle = &body;
    bot.reset();
    carAI->release();
}

TEST_F(BotMainTest, TheMemoryStaysConsistentUnderRandomSightingsAndUpkeepsAndForgetsAfterSixtySeconds)
{
    std::vector<AIObject*> others;
    for (int i = 0; i < 12; ++i)
        others.push_back(&make(Pos3(120.0f + static_cast<float>(i), 0, 100), 2));
    // The fixed seed makes each run take the same sequence, so a failing round number can be
    // reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 400; ++round) {
        // 400 rounds of half a second cover 200 s, well past the 60 s memory, so records can
        // expire and be made anew during the run.
        timer.gameTime += 0.5f;
        AIObject* seen = others[random() % others.size()];
        const unsigned handle = seen->getInformation(1);
        if (random() % 2 == 0)
            bot->event_SpottedEnemyObject(handle, Vec3(), 0, resolveInformation(handle));
        // About one upkeep in three gets no time at all, which exercises the structures when the
        // work is cut short.
        bot->updateMemory(random() % 3 == 0 ? 0.0 : 1.0);
        // Checked after each round and fatal, so the run stops at the first step that breaks the
        // structures and not at some later effect of it.
        ASSERT_TRUE(bot->validateDataStructures()) << "round " << round;
        // With 12 objects the memory may hold at most 12 records: seeing one again has to reuse
        // its record.
        ASSERT_LE(bot->getVisionMemorySize(), others.size());
    }
    // Out of view, every record is lost and forgotten once 60 s have passed.
    bot->updateMemory(1.0);
    // One second over the limit. The upkeep before this marks the records as lost; the one after
    // it may then drop them.
    timer.gameTime += 61.0f;
    bot->updateMemory(1.0);
    EXPECT_EQ(bot->getVisionMemorySize(), 0u);
    EXPECT_TRUE(bot->getSpottedEnemyObjects()->empty());
}

TEST_F(BotMainTest, TheFirstUpkeepConfirmsASightingAndASightingAfterItWasLostIsNewAgain)
{
    AIObject& other = make(Pos3(120, 0, 100), 2);
    const unsigned handle = other.getInformation(1);
    timer.gameTime = 10.0f;
    bot->event_SpottedEnemyObject(handle, Vec3(), 0, resolveInformation(handle));
    // The pointer is read again after later upkeeps. This works because the record is kept
    // throughout: only 10 s pass in this test, far less than the 60 s after which it would be
    // forgotten.
    const BotSpottedObject* r = bot->getSpottedObjectFromHandle(handle);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->m_confirmed);
    timer.gameTime = 12.0f;
    bot->updateMemory(1.0);
    EXPECT_TRUE(r->m_confirmed);
    // The time of the upkeep, 12, and not that of the sighting, 10.
    EXPECT_EQ(r->m_confirmationTime, 12.0f);
    timer.gameTime = 20.0f;
    bot->updateMemory(1.0);
    EXPECT_EQ(r->m_confirmationTime, 12.0f) << "the first upkeep's time stays";
    // A precondition of the last step: only a sighting of a lost record starts a new one. The same
    // record is reused and its confirmation is cleared, so r still shows the result.
    ASSERT_TRUE(r->m_lost) << "out of view";
    bot->event_SpottedEnemyObject(handle, Vec3(), 0, resolveInformation(handle));
    EXPECT_FALSE(r->m_confirmed);
}

TEST_F(BotMainTest, AResetForgetsTheNeutralUnitsAsWellAsTheEnemies)
{
    // Side 0 is nobody's and side 2 the enemy's. Both go through the same sighting event, and the
    // object's side decides which list it ends up in.
    for (const int side : {0, 2}) {
        const unsigned handle = make(Pos3(120.0f + static_cast<float>(side), 0, 100), side).getInformation(1);
        bot->event_SpottedEnemyObject(handle, Vec3(), 0, resolveInformation(handle));
    }
    bot->updateMemory(1.0);
    // Both lists must be filled first, otherwise finding them empty after the reset would prove
    // nothing.
    ASSERT_EQ(bot->getSpottedNeutralUnits()->size(), 1u);
    ASSERT_EQ(bot->getSpottedEnemyObjects()->size(), 1u);
    bot->reset();
    EXPECT_TRUE(bot->getSpottedEnemyObjects()->empty());
    EXPECT_TRUE(bot->getSpottedNeutralUnits()->empty()) << "its records went back to the pool";
}

TEST_F(BotMainTest, ReleasingButtonsLeavesALivingSoldiersPoseKeysAndAnAircraftsThrottle)
{
    io::PlayerInput* input = bot->getPlayerInput();
    // Each channel starts at 1, so a 0 found later is the work of the reset, and a 1 shows a
    // channel it left alone.
    for (unsigned c = 0; c < io::PlayerInput::count; ++c)
        input->values[c] = 1.0f;
    // With the first flag false the yaw axis keeps its value and buttons such as fire are let go.
    bot->resetAllControls(false, false, true);
    EXPECT_EQ(input->values[io::PICrouch], 1.0f);
    EXPECT_EQ(input->values[io::PILie], 1.0f);
    EXPECT_EQ(input->values[io::PIFire], 0.0f);
    EXPECT_EQ(input->values[io::PIMenuSelect6], 0.0f);
    EXPECT_EQ(input->values[io::PIMenuSelect7], 1.0f) << "never released here";
    EXPECT_EQ(input->values[io::PIYaw], 1.0f);
    // Death is what frees the pose keys: crouch was kept by the call above and falls to 0 in the
    // next. The throttle goes too, as the bot is on foot and not in an aircraft.
    players.alive = false;
    bot->resetAllControls(true, false, true);
    EXPECT_EQ(input->values[io::PICrouch], 0.0f);
    EXPECT_EQ(input->values[io::PIThrottle], 0.0f);
    EXPECT_EQ(input->values[io::PIMouseLookX], 1.0f);
}

TEST_F(BotMainTest, ABotBoardsAnAircraftWithItsEngineAtRestWhateverItsWalkHeld)
{
    auto planeTemplate = std::make_shared<AITemplate>("planeAI");
    // The type is what makes the bot treat the vehicle as an aircraft, and it has to be on the
    // template before the object is created from it.
    planeTemplate->addType(ITAir);
    AITestObject plane;
    AIObject* planeAI = planeTemplate->createAIObject(1, &plane);
    planeAI->setObject(&plane);
    planeAI->init();
    plane.aiObject = planeAI;
    io::PlayerInput* input = bot->getPlayerInput();

    // Walking up to it, the soldier held its throttle.
    input->values[io::PIThrottle] = 1.0f;
    player.vehicle = &plane;
    bot->updateBotVehicle(nullptr);
    // Makes sure the change of vehicle took place, so that the throttle check below is about
    // boarding.
    ASSERT_EQ(bot->getCurrentEquipment(), planeAI->getInformation(1));
    // Boarding has to clear the throttle itself. An aircraft's throttle is spared when controls
    // are released, so a value carried over from walking would otherwise stay.
    EXPECT_EQ(input->values[io::PIThrottle], 0.0f);
    // In the air its own plans' throttle stays when a plan lets go.
    input->values[io::PIThrottle] = 0.7f;
    // All three flags are set, the widest release this call offers, and the 0.7 still stands.
    bot->resetAllControls(true, true, true);
    EXPECT_EQ(input->values[io::PIThrottle], 0.7f);

    // The bot goes back to the soldier before the plane's AI object is released, so it is not left
    // holding an object that is gone.
    player.vehicle = &body;
    bot->updateBotVehicle(nullptr);
    planeAI->release();
}

TEST_F(BotMainTest, AHeardObjectIsIgnoredForThreeSecondsAfterTheBotsOwnShot)
{
    bool track = false;
    timer.gameTime = 10.0f;
    bot->event_firing(track, 1, Vec3());
    EXPECT_EQ(bot->getLastFiringTime(), 10.0f);
    // A moving source well inside its sound sphere, heard but for the shot.
    FakePIMobile motion;
    motion.soundRadius = 50.0f;
    FakeInformation source(nullptr, Pos3(105, 5.0f, 100));
    source.plugIns[IPKMobile] = &motion;
    // 2.9 s after the shot at 10 s, just inside the three seconds. The source is 5 m away with a
    // sound radius of 50, so distance cannot be what silences it.
    timer.gameTime = 12.9f;
    // Hearing has a random miss, so one silent try would prove little. At 15 % misses, 40 misses
    // in a row are practically impossible, and silence must come from the shot.
    for (int i = 0; i < 40; ++i)
        bot->event_soundEmitter(source.handle);
    EXPECT_TRUE(source.times.empty()) << "a heard source is stamped";

    // Past the three seconds it is heard, once; each try misses at most 15 % of the time.
    timer.gameTime = 13.1f;
    for (int i = 0; i < 40; ++i)
        bot->event_soundEmitter(source.handle);
    // Forty calls leave one stamp, so tries after the first success at the same time add nothing.
    EXPECT_EQ(source.times, std::vector<float>{13.1f});
}

// The bot's shots through the real collision handler: the round is followed
// until a plan step takes it past the target's distance; what becomes of it
// later teaches the aim nothing more.
TEST_F(BotMainTest, ARoundTakenAtAPlanStepOnceItPassedTheTargetTeachesTheAimOnceWhateverItMeetsLater)
{
    AIServices services;
    FakeGameLink game;
    services.game = &game;
    game.players.push_back(&player);
    // Registers the player's side with the game link, which the handler was given through the
    // services.
    game.teams[&player] = 1;
    AISettings settings{services};
    settings.setMaxNBots(4);
    FakeAIBotManager bots;
    bots.bots.push_back(bot.get());
    AICollisionHandler handler(services);
    // Constructing the handler makes it the shared instance, so code that asks for the instance
    // during this test meets the real handler and not a fake.
    ASSERT_EQ(core::IAICollisionHandler::instance, &handler);

    // The target stands 20 m north of the bot, which aims 1.5 m over the ground there.
    AIObject& target = make(Pos3(100, 5.0f, 120), 2);
    const Vec3 aimPoint(100, 6.5f, 120);
    PlaceObject ground;
    for (const char* then : {"miss", "hit elsewhere", "time-out"}) {
        const std::string event = then;
        // Going through no target makes the next call a change of target in each round. A
        // correction carried over from the round before would add up, and by the second ending it
        // would leave the range checked below.
        bot->setFiringTarget(c_noHandle);
        bot->setFiringTarget(target.getInformation(1));
        FireCorrectionData& record = *bot->getFireCorrectionData();
        record.aimed(Vec3(0, 0, 1), &aimPoint);

        // Fired from the muzzle, the round flies high: it passes the target's
        // distance 1 m over the aim point.
        FakeShot round;
        round.attackerId = player.getId();
        round.m_id = 501;
        round.setAbsolutePosition(Pos3(100, 6.5f, 101));
        handler.handleProjectileFire(Pos3(100, 6.5f, 101), &round, &player);
        ASSERT_TRUE(record.m_following) << event;
        // The handler samples the round's position at each update, so the position is set before
        // the call. The first sample, at z 110, is short of the target at z 120; the second, at
        // 121, is past it. Between them the height at 120 is about 7.45, some 0.95 over the aim
        // point.
        for (const Pos3& at : {Pos3(100, 7.0f, 110), Pos3(100, 7.5f, 121)}) {
            round.setAbsolutePosition(at);
            handler.updateBotProjectiles();
        }
        ASSERT_TRUE(handler.botProjectilePassedPoint(static_cast<int>(bot->getBotId()))) << event;
        // The plan step is what moves the passed round's data from the handler into the bot's
        // record; correctAim() then learns from it and uses it up.
        bot->planStep();
        ASSERT_TRUE(record.m_hasProjectileData) << event;
        ASSERT_TRUE(record.m_passedPoint) << event;
        const Vec3 learnt = BAPAAimAt::correctAim(bot.get());
        // The error is about one metre upwards, so the correction must lie around -1, between the
        // two bounds.
        EXPECT_LT(learnt.y, -0.5f) << event << ": a high shot lowers the aim";
        EXPECT_GT(learnt.y, -1.5f) << event;

        // The round flies on and comes down 60 m further.
        round.setAbsolutePosition(Pos3(100, 5.0f, 180));
        // The handler sees the landing place as well. If it still followed the round, these new
        // numbers would end up in the record.
        handler.updateBotProjectiles();
        if (event == "miss")
            handler.handleProjectileMiss(player.getId(), static_cast<int>(round.m_id), Vec3(100, 5.0f, 180));
        else if (event == "hit elsewhere")
            handler.handleCollision(&round, &ground, Vec3(100, 5.0f, 180));
        else
            handler.handleProjectileTimeout(&round);
        EXPECT_FALSE(record.m_hasProjectileData) << event;
        // No new data came in, so a second call returns the same correction exactly. Learning
        // twice from one shot would move it further.
        EXPECT_EQ(BAPAAimAt::correctAim(bot.get()), learnt) << event;
        EXPECT_TRUE(record.m_readyToTrack) << event << ": the next shot is followed";
    }
}

// Ground valid below a line of z, lines passable as scripted, and a fixed
// nearest strategic position; a probe for a valid point reaches its end.
class AvoidanceMaps final : public FakePathSearches {
public:
    using FakePathSearches::isValidPosition;
    using FakePathSearches::trace;
    using FakePathSearches::traceValidPoint;
    // The second component of the flat vector is the world's z, so the limit is a line across the
    // map. The default of 1e9 makes the whole ground valid.
    bool isValidPosition(int, const kelv::sarn::Vec2& p) override { return p.y <= validBelowZ; }
    bool trace(int, const Pos2&, const Pos2&, Pos2*) override
    {
        // An empty script means a clear line. Otherwise each call uses up one answer, so a test
        // must list them in the order in which the code asks.
        if (traces.empty())
            return true;
        const bool clear = traces.front();
        traces.pop_front();
        return clear;
    }
    bool getNearStrategicPosition(int, const MapPos&, MapPos& out) override
    {
        out = strategicPosition;
        return true;
    }
    bool traceValidPoint(int, const Pos2&, const Pos2& to, Pos2& found) override
    {
        // Returns the far end of the probe, not the first valid point along it, so expected
        // positions lie at the probe's full length.
        found = to;
        return true;
    }
    float validBelowZ = 1e9f;
    std::deque<bool> traces;
    MapPos strategicPosition{0, 0, 0};
};

// A body of smallest radius 1 around its position.
struct ObstacleBody final : FakePIPhysical {
    float getSmallestRadius() override { return 1.0f; }
};

// The bot's own record takes such a body, of the given radius, and a motion.
void giveOwnBody(BotMain* bot, float radius)
{
    Information* own = resolveInformation(bot->getCurrentEquipment());
    // In a helper a fatal check leaves only the helper, not the test that called it. It also
    // protects the use of own below.
    ASSERT_NE(own, nullptr);
    auto* body = new ObstacleBody;
    body->radius = radius;
    // Both plug-ins are on the heap because the record keeps those it accepts. One it refuses, for
    // example because it has that kind already, still belongs to this function and is deleted
    // here.
    for (InformationPlugIn* p : std::initializer_list<InformationPlugIn*>{body, new FakePIMobile})
        if (!own->addPlugIn(p))
            delete p;
}

// A parked vehicle at (101, 0, 100) facing +z, its side axis +x.
struct ParkedCar {
    // The members point at each other: the object at the world stub, the record at the object and
    // the body. The struct must therefore stay where it was built and not be copied, and object
    // must be declared before record, whose initialiser takes its address.
    ParkedCar()
    {
        object.object = &world;
        record.face(Vec3(0, 0, 1));
        record.plugIns[IPKPhysical] = &body;
    }
    AITestObject world;
    FakeAIObject object;
    PlacedInformation record{Pos3(101, 0, 100), &object};
    ObstacleBody body;
};

TEST_F(BotMainTest, PathsRunStrategicThenLocalSearchesInSlicesAndGiveBackEveryResource)
{
    FakePathSearches maps;
    using Answer = FakePathSearches::Answer;
    bool timedOut = false;
    bool noResource = false;
    EXPECT_FALSE(bot->initPathfinding(Pos3(110, 0, 110), PCAvoid, 0.0f)) << "the avoidance cache is not started so";

    // Same strategic area: no strategic search; the local one in two slices.
    ASSERT_TRUE(bot->initPathfinding(Pos3(110, 0, 110), PCPoint, 2.0f));
    // The first answer runs out of time and the second completes. The first update only settles
    // that no strategic search is needed, so three updates are required for two slices.
    maps.local = {Answer{true, false, {}}, Answer{false, false, {MapPos(105, 0, 105), MapPos(110, 0, 110)}}};
    EXPECT_TRUE(bot->updatePathfinding(0.001, timedOut, &noResource));
    EXPECT_EQ(bot->getPath(PCPoint)->m_state, PSLocal);
    EXPECT_EQ(maps.strategicCalls, 0);
    EXPECT_TRUE(bot->updatePathfinding(0.001, timedOut, &noResource));
    EXPECT_TRUE(timedOut);
    // A search that was cut short keeps its resource until it is finished, so that the next slice
    // can go on from there.
    EXPECT_EQ(maps.held, 1);
    EXPECT_TRUE(bot->updatePathfinding(0.001, timedOut, &noResource));
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(bot->getPath(PCPoint)->m_state, PSDone);
    // The bot's own position plus the two that the search returned.
    EXPECT_EQ(bot->getLocalPathLength(), 3);
    EXPECT_EQ(maps.held, 0);

    // Far away: the strategic cells first, then a local segment per cell.
    ASSERT_TRUE(bot->initPathfinding(Pos3(300, 0, 300), PCPointAlt, 0.0f));
    EXPECT_EQ(bot->getCurrentPathCacheUsed(), PCPointAlt);
    maps.resources = 0;
    EXPECT_TRUE(bot->updatePathfinding(0.001, timedOut, &noResource));
    EXPECT_TRUE(noResource) << "none free: asks again later";
    maps.resources = 1;
    // Three cells come back but only (200, 200) is kept: the bot already stands in the first, and
    // the goal takes the place of the last.
    maps.strategic = {Answer{false, false, {MapPos(100, 0, 100), MapPos(200, 0, 200), MapPos(300, 0, 300)}}};
    EXPECT_TRUE(bot->updatePathfinding(0.001, timedOut, &noResource));
    EXPECT_EQ(bot->getStrategicPathLength(), 1) << "the start cell and the goal's own dropped";
    EXPECT_EQ(maps.held, 0);
    // The first segment succeeds and uses up the one strategic cell; the second, to the goal
    // itself, is scripted to fail.
    maps.local = {Answer{false, false, {MapPos(150, 0, 150), MapPos(200, 0, 200)}}, Answer{false, true, {}}};
    EXPECT_TRUE(bot->updatePathfinding(0.001, timedOut, &noResource));
    EXPECT_EQ(bot->getStrategicPathLength(), 0);
    EXPECT_EQ(bot->getPath(PCPointAlt)->m_state, PSLocal);
    maps.smoothing = 10; // fewer positions left than the smoothing: the next segment
    EXPECT_FALSE(bot->updatePathfinding(0.001, timedOut, &noResource)) << "that search fails";
    EXPECT_EQ(bot->getPath(PCPointAlt)->m_state, PSNone);
    bool reached = true;
    MapPos next;
    // After a failed search there is no next position to give out, so the call returns false.
    EXPECT_FALSE(bot->getNewIntermediatePathPos(reached, next));
    EXPECT_EQ(maps.held, 0) << "no search keeps a resource";

    // A held resource is given back when the cache changes.
    ASSERT_TRUE(bot->initPathfinding(Pos3(300, 0, 300), PCObject, 0.0f));
    // A strategic search that has not finished, so that the change of cache below finds a resource
    // in use.
    maps.strategic = {Answer{true, false, {}}};
    bot->updatePathfinding(0.001, timedOut, &noResource);
    EXPECT_EQ(maps.held, 1);
    ASSERT_TRUE(bot->initPathfinding(Pos3(110, 0, 110), PCPoint, 0.0f));
    EXPECT_EQ(maps.held, 0);
    bot->resetPathfinding();
    EXPECT_EQ(bot->getPath(PCPoint)->m_state, PSNone);
}

// A walk to a point ends where its waypoint counts as reached: every goal the
// last segment's search accepts lies within the goal radius, so the bot,
// stopping up to its removal distance short of it, is within the radius and
// that distance. A radius of 0 still asks for the goal cell itself.
TEST_F(BotMainTest, TheLastSegmentsSearchAcceptsOnlyGoalsWithinTheGoalRadius)
{
    FakePathSearches maps;
    bool timedOut = false;
    bool noResource = false;
    // Covers whole and broken radii, one larger than the rest, and 0, which leaves no room around
    // the goal cell.
    for (float radius : {2.0f, 5.0f, 5.5f, 10.0f, 0.0f}) {
        SCOPED_TRACE(radius);
        bot->resetPathfinding();
        ASSERT_TRUE(bot->initPathfinding(Pos3(110, 0, 110), PCPoint, radius));
        maps.local = {FakePathSearches::Answer{false, false, {MapPos(110, 0, 110)}}};
        const int before = maps.localCalls;
        // The first update may only change the path's state, so up to three are allowed until the
        // local search has been asked once.
        for (int i = 0; i < 3 && maps.localCalls == before; ++i)
            bot->updatePathfinding(0.001, timedOut, &noResource);
        ASSERT_EQ(maps.localCalls, before + 1);

        AStarLocalSearch search;
        // The real search is given the tolerance that the bot passed to the stub, so its own goal
        // test decides which cells count.
        search.initNormal(nullptr, MapPos(0, 0, 0), MapPos(100, 0, 100), maps.localTolerance, -1.0f);
        float widest = -1.0f;
        // The square reaches 12 cells each way, beyond the largest radius of 10, so a tolerance
        // that is too wide shows up as a cell outside the radius. For 5.5 the widest accepted cell
        // must lie between 4 and 5.5.
        for (int dz = -12; dz <= 12; ++dz)
            for (int dx = -12; dx <= 12; ++dx) {
                SearchNode node;
                node.mPos = MapPos(100 + dx, 0, 100 + dz);
                if (search.isGoal(node))
                    widest = std::max(widest, std::hypot(float(dx), float(dz)));
            }
        EXPECT_LE(widest, radius);
        // Not narrowed to nothing: within a cell and a half of the radius counts.
        EXPECT_GE(widest, radius - 1.5f);
    }
}

TEST_F(BotMainTest, PlanStatementsReachTheBotsInputPlanLockChangeTargetAndShotRecord)
{
    bool ok = true, done = false;
    BAPICTurnLock lock(true);
    BAPICChangeVehicle change(5);
    BAPICScout scout;
    for (BAPStatement* s : std::initializer_list<BAPStatement*>{&lock, &change, &scout})
        runChild(s, bot.get(), ok, done);
    EXPECT_TRUE(ok && done);
    EXPECT_TRUE(bot->getPlanLock());
    EXPECT_EQ(bot->getChangeTarget(), 5u);
    EXPECT_TRUE(bot->getIsScouting());

    // A shot that fell 20 short of its target raises the learnt correction by 2.
    FireCorrectionData* shot = bot->getFireCorrectionData();
    // The round ended at 30 with the target at 50 and never passed it, so it was 20 short. A tenth
    // of that, 2, is added upwards.
    shot->m_hasProjectileData = true;
    shot->m_passedPoint = false;
    shot->m_prePoint = Vec3(0, 0, 30);
    shot->m_projectileTargetPoint = Vec3(0, 0, 50);
    EXPECT_FLOAT_EQ(BAPAAimAt::correctAim(bot.get()).y, 2.0f);
    EXPECT_FLOAT_EQ(shot->m_correction.y, 2.0f);
    // The data is used up by the correction, so a second call cannot learn from the same shot
    // again.
    EXPECT_FALSE(shot->m_hasProjectileData);
}

TEST_F(BotMainTest, AnObstacleIsAddedOnceBecomesCirclesFlagsAGoalInsideItAndIsDroppedOnceItMovesFast)
{
    struct Body final : FakePIPhysical {
        float getSmallestRadius() override { return 1.0f; }
        float getSubSpheres2d(std::vector<kelv::sarn::Pos2>& out) override
        {
            // Two circles of radius 0.5 for a single body, which is why one obstacle gives two
            // avoid circles below.
            out = {kelv::sarn::Pos2(0, 0), kelv::sarn::Pos2(2, 0)};
            return 0.5f;
        }
    };
    Body crateBody;
    FakePIMobile crateMotion;
    // The soldier's own record takes a body and a motion of the test's.
    Information* own = resolveInformation(bot->getCurrentEquipment());
    ASSERT_NE(own, nullptr);
    // These two are created on the heap, since the bot's record takes them over. The crate's
    // plug-ins are locals entered directly into its fake record.
    for (InformationPlugIn* p : std::initializer_list<InformationPlugIn*>{new Body, new FakePIMobile})
        if (!own->addPlugIn(p))
            delete p;
    AITestObject crateWorld;
    FakeAIObject crate;
    crate.object = &crateWorld;
    FakeInformation record(&crate, Pos3(110, 0, 100));
    record.plugIns[IPKPhysical] = &crateBody;
    record.plugIns[IPKMobile] = &crateMotion;

    // The second call succeeds as well but adds nothing: there is still one handle and one pair of
    // circles.
    EXPECT_TRUE(bot->addPotentialObstacle(record.handle));
    EXPECT_TRUE(bot->addPotentialObstacle(record.handle)); // once only
    std::list<unsigned> handles;
    bot->getPotentialObstacles(handles);
    EXPECT_EQ(handles, std::list<unsigned>{record.handle});
    ASSERT_EQ(bot->getAvoidCircles().size(), 2u);

    // A goal inside the obstacle is flagged at the update.
    bot->setWaypoints(new WPEmpty(Pos3(0.2f, 0, 0)));
    bot->updatePotentialObstacles();
    EXPECT_EQ(bot->getAvoidCircles().size(), 2u);
    EXPECT_TRUE(bot->getWaypoints()->getWayPointError());

    // Faster than 1.2 times the allowed speed: dropped at once.
    crateMotion.speed = 100.0f;
    bot->updatePotentialObstacles();
    // The circles and the handle have to go together; the handle list is checked separately below.
    EXPECT_TRUE(bot->getAvoidCircles().empty());
    handles.clear();
    bot->getPotentialObstacles(handles);
    EXPECT_TRUE(handles.empty());
    EXPECT_FALSE(bot->addPotentialObstacle(0)) << "no record";
}

TEST_F(BotMainTest, ASoldierInsideAnObstaclesClearanceStartsItsPathBesideItOrAheadOfABoat)
{
    AvoidanceMaps maps;
    moveTo(Pos3(100, 0, 100));
    giveOwnBody(bot.get(), 1.0f);
    std::vector<Pos3> starts;
    // The list begins with the bot's own position even when there is nothing to get out of.
    EXPECT_TRUE(bot->resolveAvoidStartingPoint(starts));
    EXPECT_EQ(starts, std::vector<Pos3>{Pos3(100, 0, 100)}) << "no obstacles";

    // A parked vehicle 1 to the side, facing +z, its side axis +x: clearance 1 + 1 + 1.
    ParkedCar car;
    PlacedInformation& record = car.record;
    ASSERT_TRUE(bot->addPotentialObstacle(record.handle));

    struct Case {
        const char* name;
        unsigned types;
        // Answers for the passability checks, used up in order: the first is for the way to the
        // side, the second for the way ahead.
        std::deque<bool> traces;
        float validBelowZ;
        bool result;
        std::vector<Pos3> starts;
    };
    // The step has length 3, the clearance, along the direction (3, 1). Its parts are 3s, about
    // 2.85, and s, about 0.95, and their squares add up to 9.
    const float s = 3.0f * std::sqrt(0.1f);
    // The car's centre is at x 101 and the bot at 100, so the way out on the bot's side is 101 - 3
    // = 98. Ahead keeps x at 100 and goes to z 100 + 3 = 103. Where there is no way out the result
    // is false, but the bot's own position is still in the list.
    const Case cases[] = {
        {"beside", 0, {}, 1e9f, true, {Pos3(100, 0, 100), Pos3(98, 0, 100)}},
        {"ahead when the side is blocked", 0, {false, true}, 1e9f, true, {Pos3(100, 0, 100), Pos3(100, 0, 103)}},
        {"no way out", 0, {false, false}, 1e9f, false, {Pos3(100, 0, 100)}},
        {"another soldier is no obstacle", 1u << ITSoldier, {}, 1e9f, true, {Pos3(100, 0, 100)}},
        {"a boat's bow", 1u << ITNaval, {}, 1e9f, true, {Pos3(100, 0, 100), Pos3(100, 0, 103)}},
        // The bow is off the valid ground: round the boat towards the
        // strategic position, then probe to it.
        {"round a boat", 1u << ITNaval, {}, 102.0f, true,
         {Pos3(100, 0, 100), Pos3(100, 0, 103), Pos3(100 + 3 * s, 0, 103 + s), Pos3(110, 0, 103)}},
    };
    maps.strategicPosition = MapPos(110, 0, 103);
    for (const Case& c : cases) {
        // The same obstacle is used throughout; only its type bits, the scripted answers and the
        // valid ground change between cases.
        record.types = c.types;
        maps.traces = c.traces;
        maps.validBelowZ = c.validBelowZ;
        starts.clear();
        EXPECT_EQ(bot->resolveAvoidStartingPoint(starts), c.result) << c.name;
        // Fatal, because the loop below indexes the expected list with the size of the actual one.
        ASSERT_EQ(starts.size(), c.starts.size()) << c.name;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            EXPECT_NEAR(starts[i].x, c.starts[i].x, 1e-3f) << c.name << " " << i;
            EXPECT_NEAR(starts[i].z, c.starts[i].z, 1e-3f) << c.name << " " << i;
        }
    }
    // A strategic position inside the clearance, and an obstacle without a
    // facing, give no start.
    record.types = 1u << ITNaval;
    maps.validBelowZ = 102.0f;
    // This position is about 1.4 from the boat's centre, well within the clearance of 3. The valid
    // ground again ends at z 102, so the bow at 103 is no way out either.
    maps.strategicPosition = MapPos(102, 0, 101);
    EXPECT_FALSE(bot->resolveAvoidStartingPoint(starts));
    record.types = 0;
    // A zero vector gives neither a side axis nor a way ahead to step out along.
    record.face(Vec3(0, 0, 0));
    EXPECT_FALSE(bot->resolveAvoidStartingPoint(starts));
}

TEST_F(BotMainTest, AnAddedObstacleRestartsAFollowedPathFromTheWayOutOfIt)
{
    AvoidanceMaps maps;
    moveTo(Pos3(100, 0, 100));
    giveOwnBody(bot.get(), 1.0f);
    ASSERT_TRUE(bot->initPathfinding(Pos3(110, 0, 110), PCPoint, 2.0f));
    maps.local = {FakePathSearches::Answer{false, false, {MapPos(105, 0, 105), MapPos(110, 0, 110)}}};
    bool timedOut = false;
    // The first update settles the state and the second runs the search, so the path is complete
    // and being followed when the obstacle is added.
    EXPECT_TRUE(bot->updatePathfinding(0.001, timedOut, nullptr));
    EXPECT_TRUE(bot->updatePathfinding(0.001, timedOut, nullptr));
    ASSERT_EQ(bot->getLocalPathLength(), 3);

    ParkedCar car;
    PlacedInformation& record = car.record;
    ASSERT_TRUE(bot->addPotentialObstacle(record.handle));
    // Adding an obstacle only marks the path for a check. The work is done when the next position
    // is asked for, which also clears the mark.
    EXPECT_TRUE(bot->getAvoidCheckPending());
    bool reached = true;
    MapPos next;
    EXPECT_TRUE(bot->getNewIntermediatePathPos(reached, next));
    EXPECT_FALSE(bot->getAvoidCheckPending());
    ASSERT_EQ(bot->getLocalPathLength(), 2) << "the position, then the way out";
    // The same way out as in the test before: one clearance of 3 to the side of the car at x 101.
    EXPECT_EQ(bot->getLocalPathCoord(1), MapPos(98, 0, 100));
    // The request to find a new start is used up with it, so the next update searches on and does
    // not resolve the start again.
    EXPECT_EQ(bot->getPath(PCPoint)->m_flags & PFResolveStart, 0u);
    EXPECT_EQ(bot->getPath(PCPoint)->m_state, PSLocal) << "searched again from the new start";
}

TEST_F(BotMainTest, TheObjectsBelowTheBotAreTheStaticOnesOfItsSideAndOfNobodyWithinItsRadius)
{
    moveTo(Pos3(100, 5, 100));
    giveOwnBody(bot.get(), 3.0f);
    FakePIMobile motion;
    struct Placed {
        Pos3 at;
        int side;
        bool units;
        bool moving;
    };
    const Placed placed[] = {
        {Pos3(99, 0, 101), 0, false, false},  // nobody's, not a unit
        {Pos3(101, 0, 100), 1, true, false},  // the side's unit
        {Pos3(100, 0, 101), 1, true, true},   // moves: not below
        {Pos3(102, 0, 100), 1, false, false}, // the side's, not a unit
        {Pos3(100, 0, 100), 2, true, false},  // the other side's
        {Pos3(200, 0, 200), 0, true, false},  // too far
        {Pos3(100, 0, 98), 0, true, false},   // nobody's unit
    };
    // Each record has its own allocation, so it stays at its address while the vector grows.
    std::vector<std::unique_ptr<FakeInformation>> records;
    for (const Placed& p : placed) {
        records.push_back(std::make_unique<FakeInformation>(nullptr, p.at));
        if (p.moving)
            records.back()->plugIns[IPKMobile] = &motion;
        // There is one grid per side for units and one for other objects, so side and kind are
        // told by the grid and not by the record.
        world.grids[p.side][p.units]->addInfo(records.back()->handle);
    }
    timer.gameTime = 12.0f;
    // The moving unit, the other side's unit and the distant one are missing. Those left stand at
    // most 2 away, within the body's radius of 3.
    const std::vector<unsigned> expected{records[1]->handle, records[3]->handle, records[6]->handle,
                                         records[0]->handle};
    EXPECT_EQ(bot->getObjectsPotentiallyBelowBot(), expected) << "by grid: side units, side, nobody's units, nobody's";
    EXPECT_EQ(bot->getObjectsPotentiallyBelowBot(), expected) << "replaced, not appended";
}

TEST_F(BotMainTest, TheDetourRunsFromBesideATouchingObstacleToThePathPositionPastIt)
{
    AvoidanceMaps maps;
    moveTo(Pos3(100, 0, 100));
    body.m_radius = 1.0f;
    giveOwnBody(bot.get(), 1.0f);
    // With no obstacle marked for a check the call leaves the path alone, so it can be made at
    // each step.
    bot->checkAndInitAvoidPathfinding();
    EXPECT_EQ(bot->getCurrentPathCacheUsed(), PCPoint) << "nothing pending";
    ASSERT_TRUE(bot->initPathfinding(Pos3(110, 0, 100), PCPoint, 2.0f));
    maps.local = {
        FakePathSearches::Answer{false, false, {MapPos(102, 0, 100), MapPos(104, 0, 100), MapPos(110, 0, 100)}}};
    bool timedOut = false;
    bot->updatePathfinding(0.001, timedOut, nullptr);
    bot->updatePathfinding(0.001, timedOut, nullptr);
    ASSERT_EQ(bot->getLocalPathLength(), 4);

    ParkedCar car;
    // The world object has its own position, which is set to match that of the record.
    car.world.m_position = Pos3(101, 0, 100);
    ASSERT_TRUE(bot->addPotentialObstacle(car.record.handle));
    bot->checkAndInitAvoidPathfinding();
    EXPECT_FALSE(bot->getAvoidCheckPending());
    EXPECT_EQ(bot->getCurrentPathCacheUsed(), PCAvoid);
    const BotPath* detour = bot->getPath(PCAvoid);
    // The positions within reach of the car are passed over; the start is
    // probed from 1.1 clearances out along its side axis.
    EXPECT_EQ(detour->m_goal, MapPos(104, 0, 100));
    ASSERT_FALSE(detour->m_localPath.empty());
    // The stub's probe answers with its far end, hence a start so far out on the bot's side of the
    // car.
    EXPECT_EQ(detour->m_localPath.front(), MapPos(78, 0, 100));
    ASSERT_EQ(bot->getAvoidCircles().size(), 1u);
    // The reach is 2, the bot's radius of 1 plus the car's smallest radius of 1, and its square is
    // 4. Code that reads this circle while the detour is in use must compare squared distances.
    EXPECT_FLOAT_EQ(bot->getAvoidCircles().front().second, 4.0f) << "the detour keeps squared radii";
}

} // namespace
} // namespace vhtest::ai
