// The soldier's fire plan through the bot core: the decision it draws and
// carries per bot, the firing state it builds from, the positions it moves
// to, and the tree it hands the bot.
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <string>
#include <vector>

#include "ai/behaviour/BBFire.h"
#include "ai/plan/BAPConditions.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPPrecision.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plan/PrettyPrinter.h"
#include "ai/plangen/BBPFireInfantery.h"
#include "base/Random.h"
#include "support/DebugRecorder.h"
#include "support/FakeAIPathfinding.h"
#include "support/FakePlanInterpreter.h"
#include "support/FakePortalMesh.h"

#include "PlanGeneratorFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos2;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;
namespace io = kelv::sarn::io;

// The bot is a soldier at the origin whose weapons, pathfinding and control information the tests
// script. The usual order is gun(), foe(), step(): the first fills a weapon slot, the second makes
// a spotted enemy and initiates the generator on it, and the third runs one decision. After that
// data() and state() show what the generator keeps for this bot, and dump() turns the plan into
// text.
class InfantryFireTest : public PlanGeneratorFixture {
protected:
    InfantryFireTest()
    {
        own.information.position = Pos3(0, 0, 0);
        own.information.types |= bit(ITSoldier);
        own.information.plugIns[IPKControlInfo] = &controlInfo;
        own.information.plugIns[IPKArmament] = &arms;
        // Aiming and looking use mouse and camera channels here, apart from the drive. The plan
        // tree depends on this: once the horizontal aim is moved to the yaw channel, walking and
        // aiming take turns.
        control->m_aimVerticalControl = io::PIMouseLookY;
        control->m_aimHorizontalControl = io::PIMouseLookX;
        control->m_lookVerticalControl = io::PICameraY;
        control->m_lookHorizontalControl = io::PICameraX;
        gunKind.m_template = &gunTemplate;
        timer.gameTime = 100.0f;
        fire.setUrgencyGenerator(nullptr);
    }

    // A rifle in the bot's next slot, its shots counted by the game.
    FakeAIWeapon& gun(float maxRange = 100.0f, float minRange = 0.0f, bool burst = false)
    {
        FakeAIWeapon& w = weapon(5, -1, maxRange, minRange);
        // The two settings go to the template at the back of the list, so they must follow the
        // weapon() call directly, before another weapon is added.
        templates.back()->m_weaponFire = io::PIFire;
        templates.back()->m_burst = burst;
        w.setObject(&gunKind);
        arms.weapons.push_back(&w);
        return w;
    }
    // An enemy soldier the bot has in view.
    TestRecord& foe(Pos3 at)
    {
        TestRecord& r = enemy(at);
        r.information.transformation.setTranslation(at);
        // The enemy has to be spotted before a decision: tests later look up the spotted record by
        // this handle to read the mark the generator leaves there. The -1 in the initiation below
        // means that no weapon is preferred.
        bot->event_SpottedEnemyObject(r.handle(), Vec3(), 0, &r.information);
        fire.init(bot.get(), r.handle(), -1, false, false);
        return r;
    }
    BotScript* step() { return decide(fire); }
    // The firing sub-tree of the rifle at the target, from that state.
    BAPStatement* firePlan(FakeAIWeapon& rifle, TestRecord& target, const BBPFireInfantery::FiringState& s)
    {
        // Skips the decision and builds only the firing part, with the weapon and the target's
        // handle as script variables of the bot. The tree is not handed to the bot, so the caller
        // has to delete it.
        BAPContext& context = *bot->getScriptContext();
        return fire.createFirePlan(bot.get(), s, context.newVariable<Weapon*>(&rifle),
                                   context.newVariable<unsigned int>(target.handle()), &rifle, &own.information,
                                   &controlInfo, &target.information, &target.physical);
    }
    const BBPFireInfantery::Data& data() { return *fire.getData(bot.get()); }
    const BBPFireInfantery::FiringState& state() { return *fire.getFiringState(bot.get()); }

    // The printer keeps lines and depths in two lists that are walked side by side, two spaces per
    // depth. The depth iterator is not checked against its end, so there must be a depth for each
    // line. update() comes first because it fills what the two getters return.
    static std::string dump(BotScript* plan, Bot* bot)
    {
        PrettyPrinter printer(dynamic_cast<BAPStatement*>(plan), bot);
        printer.update();
        std::list<std::string> lines;
        std::list<int> depths;
        printer.getLineStrings(lines);
        printer.getLineDepths(depths);
        std::string out;
        auto depth = depths.begin();
        for (const std::string& line : lines)
            out += std::string(static_cast<std::size_t>(2 * *depth++), ' ') + line + "\n";
        return out;
    }

    IPIControlInfo controlInfo{nullptr};
    SlotArmament arms;
    FakeAIPathfinding paths;
    PlaceObject gunKind;
    KindTemplate gunTemplate{77};
    BBPFireInfantery fire{4};
};

TEST_F(InfantryFireTest, AFreshGeneratorKnowsNothingOfAnyBot)
{
    // Made by its registered name with id 6, not taken from the fixture, so no earlier initiation
    // can colour the values. The state and the data can be read for a bot the generator was never
    // initiated on, and they hold the defaults below.
    auto made = this->made("BBPFireInfantery", 6);
    auto* byName = dynamic_cast<BBPFireInfantery*>(made.get());
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->getImplementationType(), 5);
    EXPECT_EQ(byName->getGeneratorId(), 6);
    const BBPFireInfantery::FiringState& s = *byName->getFiringState(bot.get());
    EXPECT_EQ(s.m_target, c_noHandle);
    EXPECT_EQ(s.m_weaponIndex, -1);
    EXPECT_EQ(s.m_numShots, -1);
    EXPECT_EQ(s.m_firingPosition, Vec3());
    const BBPFireInfantery::Data& d = *byName->getData(bot.get());
    EXPECT_EQ(d.m_decision, BBPFireInfantery::FDNone);
    EXPECT_EQ(d.m_step, 0);
    EXPECT_EQ(d.m_stepMinDuration, 10.0f);
    EXPECT_EQ(d.m_portal, -1);
    EXPECT_TRUE(d.m_decisionHistory.empty());
    EXPECT_EQ(byName->createPlan(bot.get()), nullptr) << "not initiated";
}

TEST_F(InfantryFireTest, ABurstFromWhereItStandsAndTheFinishThatDrawsTheNext)
{
    gun();
    TestRecord& target = foe(Pos3(40, 0, 0));
    // A fixed seed makes the drawn decision and the number of shots the same on each run.
    kelv::sarn::Rand.setSeed(4711);
    auto* root = dynamic_cast<BAPIWFire*>(step());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->m_target, target.handle());
    EXPECT_EQ(root->m_planId, 4);
    EXPECT_EQ(data().m_decision, BBPFireInfantery::FDFire);
    EXPECT_EQ(data().m_step, 3);
    EXPECT_EQ(state().m_weaponIndex, 0);
    EXPECT_GE(state().m_numShots, 2);
    EXPECT_LE(state().m_numShots, 4) << "2 + 3u for a weapon without bursts";
    EXPECT_TRUE(state().m_approach) << "a soldier that can walk";
    EXPECT_TRUE(state().m_needLineOfFire);
    EXPECT_EQ(arms.active, 0);

    // Not all shots fired: the decision goes on.
    players.bulletsFired = static_cast<unsigned>(state().m_numShots - 1);
    timer.gameTime += 1.0f;
    step();
    EXPECT_EQ(data().m_decision, BBPFireInfantery::FDFire);
    EXPECT_TRUE(data().m_decisionHistory.empty());
    // All fired: the burst is history and the next one is drawn at once.
    players.bulletsFired += 1;
    // The steps up to here are 1 s apart, well under the 5 s after which the history is dropped,
    // so the finished burst is still listed below.
    timer.gameTime += 1.0f;
    ASSERT_NE(step(), nullptr);
    EXPECT_EQ(data().m_decisionHistory, std::list<BBPFireInfantery::FireDecision>{BBPFireInfantery::FDFire});
    EXPECT_EQ(data().m_decision, BBPFireInfantery::FDFire);
    EXPECT_EQ(data().m_step, 3);
    // The new burst starts counting from the current total, not from zero; otherwise the shots of
    // the first burst would end the second one at once.
    EXPECT_EQ(data().m_shotsAtStart, static_cast<int>(players.bulletsFired));

    // A pause of more than 5 s forgets the history.
    timer.gameTime += 5.5f;
    // The step before left one entry in the history, so an empty list here can only come from the
    // pause.
    step();
    EXPECT_TRUE(data().m_decisionHistory.empty());
}

TEST_F(InfantryFireTest, ADrawOfExactlyOneTakesTheFallbackOrTheNextCandidate)
{
    gun();
    foe(Pos3(40, 0, 0));
    world.lineBlocked = true; // out of sight: the approach is a candidate
    // Both seeds draw exactly 1.0 first, so the burst's weight 1 loses.
    const struct {
        std::int32_t seed;
        BBPFireInfantery::FireDecision drawn;
    } cases[] = {
        {225028001, BBPFireInfantery::FDFire},     // then 0.74 against the approach's 0.3: the fallback
        {880388858, BBPFireInfantery::FDApproach}, // then 0.15: the approach
    };
    for (const auto& c : cases) {
        fire.unInit(bot.get());
        // The target is read back after the generator let the bot go, so this line relies on
        // unInit() leaving the target in place. The pair of calls clears the decision, which would
        // otherwise run on from the case before.
        fire.init(bot.get(), fire.getTarget(bot.get()), -1, false, false);
        // Seeded directly before the step, so that nothing in the set-up can use up the two
        // numbers the case counts on.
        kelv::sarn::Rand.setSeed(c.seed);
        step();
        EXPECT_EQ(data().m_decision, c.drawn) << c.seed;
    }
}

TEST_F(InfantryFireTest, InitKeepsARunningDecisionUntilTheBotWasLetGo)
{
    gun();
    TestRecord& target = foe(Pos3(40, 0, 0));
    step();
    ASSERT_EQ(data().m_decision, BBPFireInfantery::FDFire);
    // A second initiation on the same target in mid-decision takes over the new preferred weapon,
    // 0 instead of -1, but leaves the decision and its step alone. The bot can thus be initiated
    // repeatedly without restarting its burst.
    fire.init(bot.get(), target.handle(), 0, false, false);
    EXPECT_EQ(data().m_decision, BBPFireInfantery::FDFire);
    EXPECT_EQ(data().m_step, 3);
    EXPECT_EQ(fire.getPreferredWeapon(bot.get()), 0);
    fire.unInit(bot.get());
    fire.init(bot.get(), target.handle(), 0, false, false);
    EXPECT_EQ(data().m_decision, BBPFireInfantery::FDNone);
    EXPECT_EQ(data().m_step, 0);
    // The target passed to init() is not yet in the firing state: the state is filled by the
    // decision, and none has run since the reset.
    EXPECT_EQ(state().m_target, c_noHandle);
}

TEST_F(InfantryFireTest, NoUsableWeaponKeepsThePlanAndMarksTheTarget)
{
    gun().ammo = 0;
    TestRecord& target = foe(Pos3(40, 0, 0));
    EXPECT_EQ(step(), nullptr);
    // The mark is a special value in the hit counter of the spotted record, so whoever reads that
    // counter has to tell it from a real number of hits.
    EXPECT_EQ(bot->getSpottedObjectFromHandle(target.handle())->hits, BotSpottedObject::c_unreachable);
    EXPECT_EQ(data().m_decision, BBPFireInfantery::FDNone);
}

TEST_F(InfantryFireTest, TheSoldiersBehaviourPassesOverATargetItsPlanHasNoWeaponFor)
{
    gun();
    templates.back()->m_indirect = true; // a mortar: the direct-fire plan has nothing to fire
    own.unit.setBattleStrength(0, 3.0f);
    // This behaviour is made with a generator of its own, named here; the fixture's generator,
    // which foe() initiates, plays no part in the choice checked below.
    auto behaviour = make<BBFire>(BehaviourKind::FireInfantery, "BBPFireInfantery");
    TestRecord& target = foe(Pos3(40, 0, 0));
    // The behaviour is offered the target through this list, which is filled by hand.
    bot->spottedEnemies().push_back(bot->getSpottedObjectFromHandle(target.handle()));
    behaviour->calculateUrgency(bot.get(), true, 1.0f);
    ASSERT_EQ(behaviour->getChoice(bot.get()), static_cast<int>(target.handle()));
    // The refused plan is what changes the outcome: the first urgency calculation chose the
    // target, and the same call after the refusal chooses nothing and lets the bot go from the
    // generator. Without this request in between, the two calculations would see the same
    // situation.
    EXPECT_EQ(ask(*behaviour->getPlanGenerator()), nullptr);
    behaviour->calculateUrgency(bot.get(), true, 1.0f);
    EXPECT_EQ(behaviour->getChoice(bot.get()), -1);
    EXPECT_FALSE(behaviour->getPlanGenerator()->isInitiated(bot.get()));
}

TEST_F(InfantryFireTest, TheRebuildTestOfAnUnchangedPositionAlwaysRebuilds)
{
    // No away position: the firing position stays where the bot stands.
    paths.onTrace = [](const Pos2&, const Pos2&, Pos2*) { return false; };
    gun(100.0f, 10.0f);
    foe(Pos3(40, 0, 0));
    BotScript* first = step();
    ASSERT_NE(first, nullptr);
    // Same decision, same firing position: the squared distance 0 is below
    // 1.55 x 10 + 1, so the plan is built again.
    timer.gameTime += 1.0f;
    // With a minimum range of 10 the limit is 16.5, and a position that has not moved is always
    // below it. The decision checked at the end stays the same, so the new plan is not the result
    // of a new draw.
    BotScript* second = step();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(data().m_decision, BBPFireInfantery::FDFire);
}

TEST_F(InfantryFireTest, AwayFromTheFiringPositionTheBotKeepsThePreferredDistance)
{
    // Every trace reaches its end.
    paths.onTrace = [](const Pos2&, const Pos2& to, Pos2* reached) {
        *reached = to;
        return true;
    };
    // For ranges of 10 to 40 the preferred distance is 25, their midpoint. For 10 to 300 the
    // midpoint would be 155, yet the bot keeps 60, so a long reach does not push it far away.
    const struct {
        float maxRange, minRange, preferred;
    } cases[] = {{300.0f, 10.0f, 60.0f}, {40.0f, 10.0f, 25.0f}};
    for (const auto& c : cases) {
        dropGuns();
        // The armament holds plain pointers to the weapons, so its list has to be emptied together
        // with dropping them; otherwise the next decision would still find the old gun in slot 0.
        arms.weapons.clear();
        gun(c.maxRange, c.minRange);
        foe(Pos3(30, 0, 0));
        fire.unInit(bot.get());
        fire.init(bot.get(), fire.getTarget(bot.get()), -1, false, false);
        ASSERT_NE(step(), nullptr);
        // Measured from the enemy at x = 30 without a sign, so the test fixes the distance but not
        // the side of the enemy. The zero z below keeps the position on the line through both.
        EXPECT_NEAR(std::fabs(state().m_firingPosition.x - 30.0f), c.preferred, 1e-4f) << c.maxRange;
        EXPECT_EQ(state().m_firingPosition.z, 0.0f);
    }
}

TEST_F(InfantryFireTest, ATargetTooCloseMakesAWalkingBotBackOff)
{
    // With each trace reaching its end, the first direction tried is accepted, so the bot backs
    // off straight along the line from the enemy.
    paths.onTrace = [](const Pos2&, const Pos2& to, Pos2* reached) {
        *reached = to;
        return true;
    };
    gun(100.0f, 10.0f);
    foe(Pos3(5, 0, 0)); // within 10 + 1
    auto* root = dynamic_cast<BAPIWFire*>(step());
    ASSERT_NE(root, nullptr);
    // Backing off is step 2 of the decision, where a burst fired on the spot goes to step 3.
    EXPECT_EQ(data().m_step, 2);
    EXPECT_TRUE(state().m_backOff);
    EXPECT_TRUE(root->m_flagB) << "the root says it backs off";
    EXPECT_TRUE(state().m_useLookAt);
    EXPECT_EQ(state().m_lookAt, Vec3(5, 0, 0));
    // 2 x 10 + 5 away from the target, on the bot's side of it.
    EXPECT_NEAR(data().m_backOffPosition.x, 5.0f - 25.0f, 1e-4f);
}

TEST_F(InfantryFireTest, TheAwaySearchTriesThirteenAnglesFromStraightBack)
{
    std::vector<Pos2> tried;
    // Refusing each trace keeps the search going to the end of its list, so the recorded points
    // show all the angles and their order.
    paths.onTrace = [&](const Pos2&, const Pos2& to, Pos2*) {
        tried.push_back(to);
        return false;
    };
    Vec3 position;
    // The bot is placed at height 7 to show that the result drops the height. The position is
    // written even though no trace succeeds, so a caller always gets a place to use.
    BBPFireInfantery::calculateAwayPosition(Pos3(0, 7, 0), Pos3(10, 0, 0), -1, position, 20.0f);
    EXPECT_EQ(position, Vec3(0, 0, 0)) << "nothing found: the bot's own place, at height 0";
    ASSERT_EQ(tried.size(), 13u);
    const float expected[] = {0, 15, -15, 30, -30, 45, -45, 60, -60, 75, -75, 90, -90};
    for (std::size_t i = 0; i < tried.size(); ++i) {
        // The direction from the target to the bot is -x.
        const float angle = std::atan2(tried[i].y, -(tried[i].x - 10.0f)) * 180.0f / 3.14159265f;
        // Angles are taken around the target at x = 10, with -x as zero. The first point is (-10,
        // 0), which gives 0. The second, for 15 degrees, is 20 away at about (-9.32, -5.18); atan2
        // gives -15 there, and the minus sign turns it into the expected 15.
        EXPECT_NEAR(-angle, expected[i], 1e-3f) << i;
    }

    // On the target's own place the direction is +x; a first trace past
    // distance - 1 ends the search.
    tried.clear();
    paths.onTrace = [&](const Pos2&, const Pos2& to, Pos2* reached) {
        tried.push_back(to);
        *reached = to;
        return true;
    };
    BBPFireInfantery::calculateAwayPosition(Pos3(10, 0, 0), Pos3(10, 0, 0), -1, position, 20.0f);
    // The trace reports the full 20, which is more than 20 - 1, so the search stops at the first
    // direction. Bot and target share a place, and the direction falls back to +x: 10 + 20 = 30.
    ASSERT_EQ(tried.size(), 1u);
    EXPECT_EQ(position, Vec3(30, 0, 0));
}

TEST_F(InfantryFireTest, ThePoseIsTheLowestWhoseEyeSeesTheAimPoint)
{
    TestRecord& target = enemy(Pos3(20, 0, 0));
    int blocked = 0; // lines blocked before the first free one
    // The counter goes down by one with each line tested. With 1 the first line is blocked and the
    // second is free, so lying fails and crouching is chosen; with 3 all three poses fail. It is
    // captured by reference, which lets each case set it anew.
    world.onLine = [&](const Pos3&, const Pos3&) { return blocked-- > 0; };
    const struct {
        int blocked;
        bool found;
        SoldierPose pose;
    } cases[] = {{0, true, SPLying}, {1, true, SPCrouching}, {2, true, SPStanding}, {3, false, SPNone}};
    for (const auto& c : cases) {
        blocked = c.blocked;
        bool found = false;
        SoldierPose pose = SPNone;
        BBPFireInfantery::getFiringPose(found, pose, &own.information, &target.information, Vec3(20, 1, 0), false);
        EXPECT_EQ(found, c.found) << c.blocked;
        EXPECT_EQ(pose, c.pose) << c.blocked;
    }
    // Three blocked lines would defeat each pose, so finding one below proves that the last
    // argument really skips the test of the line. The lowest pose is then taken unseen.
    blocked = 3;
    bool found = false;
    SoldierPose pose = SPNone;
    BBPFireInfantery::getFiringPose(found, pose, &own.information, &target.information, Vec3(20, 1, 0), true);
    EXPECT_TRUE(found) << "the check skipped";
    EXPECT_EQ(pose, SPLying);
    own.information.types &= ~bit(ITSoldier);
    // Preset to true so that the check below passes only if the call itself writes false for
    // someone who is not a soldier.
    found = true;
    BBPFireInfantery::getFiringPose(found, pose, &own.information, &target.information, Vec3(20, 1, 0), true);
    EXPECT_FALSE(found) << "not a soldier";
}

TEST_F(InfantryFireTest, AnIndirectWeaponMovesUntilThePointShortOfTheTargetIsInRange)
{
    // The pathfinding hands back the point it was asked about, so the distances below come from
    // the range calculation alone and not from the terrain.
    paths.onTraceValidPoint = [](const Pos2& from, const Pos2&, Pos2& found) {
        found = from;
        return true;
    };
    // The range is 20 to 60. The look-at point lies 10 short of the aim point and the shooter is
    // at the origin, so D is aim - 10. For an aim of 25, D is 15 and too near: the shooter goes
    // back to x = -8, which is 20 + 3 from 15. For 100, D is 90 and too far: it goes forward to x
    // = 33, which is 60 - 3 from 90.
    FakeAIWeapon& mortar = weapon(5, -1, 60.0f, 20.0f);
    TestRecord& target = enemy(Pos3(0, 0, 0));
    const struct {
        float aim;
        bool moves;
        float fromLookAt; // distance from the look-at point after the move
    } cases[] = {
        {25.0f, true, 23.0f},  // D 15: back to 3 m past the minimum range
        {50.0f, false, 0.0f},  // D 40: in range
        {100.0f, true, 57.0f}, // D 90: forward to 3 m inside the maximum range
        {0.0f, false, 0.0f},   // the aim point on the shooter: fire from here
    };
    for (const auto& c : cases) {
        Vec3 place(-1, -1, -1);
        Vec3 lookAt;
        const bool moves = BBPFireInfantery::getIndirectWeaponCloseToFiringPositions(
            place, lookAt, &own.information, -1, &mortar, &target.information, Pos3(c.aim, 0, 0));
        EXPECT_EQ(moves, c.moves) << c.aim;
        // The look-at point and the place are compared only after a move; when the weapon fires
        // from where it is, the test asks nothing of either.
        if (c.moves) {
            EXPECT_NEAR(lookAt.x, c.aim - 10.0f, 1e-4f);
            EXPECT_NEAR(std::fabs(lookAt.x - place.x), c.fromLookAt, 1e-3f) << c.aim;
        }
    }
}

TEST_F(InfantryFireTest, TheFiringSubTreeFollowsTheWeaponAndTheTarget)
{
    FakeAIWeapon& rifle = gun();
    TestRecord& target = enemy(Pos3(20, 0, 0));
    BAPContext& context = *bot->getScriptContext();
    auto* weaponVariable = context.newVariable<Weapon*>(&rifle);
    auto* targetVariable = context.newVariable<unsigned int>(target.handle());
    BBPFireInfantery::FiringState s;
    s.m_target = target.handle();
    s.m_numShots = 3;
    // The first two rows share one box, so the step from 1.0 to 0.4 comes from the air bit alone.
    // The third shows a large target on the ground allowing a coarser aim of 3.
    const struct {
        Vec3 box;
        bool air;
        float precision;
    } boxes[] = {
        {Vec3(0.5f, 0.4f, 0.3f), true, 1.0f},
        {Vec3(0.5f, 0.4f, 0.3f), false, 0.4f},
        {Vec3(4, 2, 6), false, 3.0f},
    };
    for (const auto& c : boxes) {
        target.physical.box.m_max = c.box;
        target.information.types = c.air ? bit(ITAir) : 0u;
        BAPStatement* tree = fire.createFirePlan(bot.get(), s, weaponVariable, targetVariable, &rifle,
                                                 &own.information, &controlInfo, &target.information, &target.physical);
        ASSERT_NE(tree, nullptr);
        // Taken before the search so that a missing trigger is reported together with the whole
        // tree.
        const std::string text = dump(tree, bot.get());
        // The trigger of the fire channel 8, bit 256, on a precision test.
        std::vector<BAPStatement*> open{tree};
        BAPATrigger* trigger = nullptr;
        while (!open.empty() && trigger == nullptr) {
            // A search with an explicit stack through combiners, loops and both branches of an if.
            // Other kinds of statement are not entered, so a fire trigger placed inside one of
            // them would not be found. Triggers on other inputs are passed over.
            BAPStatement* s2 = open.back();
            open.pop_back();
            if (auto* t = dynamic_cast<BAPATrigger*>(s2); t && t->m_input == io::PIFire)
                trigger = t;
            if (auto* c2 = dynamic_cast<BAPCombiner*>(s2))
                open.insert(open.end(), c2->m_children.begin(), c2->m_children.end());
            if (auto* w = dynamic_cast<BAPFlowCWhile*>(s2); w && w->getLoopStatement())
                open.push_back(w->getLoopStatement());
            if (auto* f = dynamic_cast<BAPFlowCIf*>(s2)) {
                if (f->m_trueStatement)
                    open.push_back(f->m_trueStatement);
                if (f->m_falseStatement)
                    open.push_back(f->m_falseStatement);
            }
        }
        ASSERT_NE(trigger, nullptr) << text;
        EXPECT_EQ(trigger->m_controls, 256u);
        auto* precise = dynamic_cast<BAPCConPrecision*>(trigger->m_startCondition);
        ASSERT_NE(precise, nullptr);
        // The condition stores the square of the precision, so 0.4 is held as 0.16 and the root is
        // taken before comparing.
        EXPECT_NEAR(std::sqrt(precise->m_precisionSq), c.precision, 1e-5f);
        // The tree belongs to the test and is built again for each box.
        delete tree;
    }
}

TEST_F(InfantryFireTest, AWeaponWithoutAFireChannelIsAimedButNeverFiredAndToldOfOncePerTemplate)
{
    FakeAIWeapon& rifle = gun();
    rifle.nMags = 1; // no reload trigger either
    TestRecord& target = enemy(Pos3(20, 0, 0));
    BBPFireInfantery::FiringState s;
    s.m_target = target.handle();
    s.m_numShots = 3;
    // "PINone", and the -1 a word that names no channel reads as.
    for (const int channel : {55, -1}) {
        SCOPED_TRACE(channel);
        // A new template for each channel: the warning comes once per template, so a shared one
        // would stay silent in the second round. It lives on the stack, and the trees built from
        // it are deleted before it goes.
        WeaponTemplate t(6);
        t.m_weaponFire = channel;
        rifle.weaponTemplate = &t;
        // Created inside the loop so that it holds the warnings of this channel only.
        DebugRecorder debug;
        // Built twice so that the single warning expected below shows that the second build kept
        // quiet. The tree must still be usable both times, with the aiming in it and no trigger.
        for (int build = 0; build < 2; ++build) {
            BAPStatement* tree = firePlan(rifle, target, s);
            ASSERT_NE(tree, nullptr);
            const std::string text = dump(tree, bot.get());
            EXPECT_EQ(text.find("BAPSTTrigger"), std::string::npos) << text;
            EXPECT_NE(text.find("BAPSTAimAt"), std::string::npos) << text;
            delete tree;
        }
        EXPECT_EQ(debug.texts(kelv::sarn::c_DTWarning),
                  std::vector<std::string>{"setInput out of range: " + std::to_string(channel) + ". Max is: 55"});
    }
}

// The firing sub-tree run step by step, the soldier's entries standing in:
// aiming and looking always hold, and a pressed trigger fires one round.
class FiringRun {
public:
    // Replaces the interpreter's handlers by number for the kinds of statement a firing tree
    // reaches. Some handlers capture this object and the rifle, so both have to stay alive, and
    // the object must not move, while a tree runs.
    FiringRun(FakePlanInterpreter& interpreter, FakeAIWeapon& rifle) : m_interpreter(interpreter)
    {
        const auto holds = [](BAPStatement*, Bot*, bool& ok, bool& done) {
            ok = true;
            done = false;
            return true;
        };
        interpreter.entries[6] = holds;
        interpreter.entries[19] = [this](BAPStatement*, Bot*, bool& ok, bool& done) {
            ++looks;
            ok = true;
            done = false;
            return true;
        };
        interpreter.entries[13] = [](BAPStatement*, Bot*, bool& ok, bool& done) {
            ok = done = true;
            return true;
        };
        // The stop condition is evaluated before the shot, so the step that finds the limit
        // reached ends without firing, and a limit of three gives exactly three rounds. The
        // handler does not look at which input the trigger presses: a reload trigger would count
        // as a shot too, which is why the rifle needs to have a single magazine here.
        interpreter.entries[10] = [this, &rifle](BAPStatement* s, Bot* bot, bool& ok, bool& done) {
            auto* trigger = static_cast<BAPATrigger*>(s);
            ok = true;
            done = trigger->m_stopCondition && trigger->m_stopCondition->evaluate(bot);
            if (!done) {
                --rifle.mags.front();
                ++shots;
            }
            return true;
        };
    }
    ~FiringRun()
    {
        // The handlers hold pointers to this object, so they are cleared when it goes; a later run
        // installs its own.
        for (auto& entry : m_interpreter.entries)
            entry = nullptr;
    }
    // One step of the tree; false once it ended.
    bool step(BAPStatement* tree, Bot* bot)
    {
        bool ok = true, done = false;
        m_interpreter.execute(tree, bot, ok, done);
        // Only the done flag decides whether the tree goes on. The ok flag is needed for the call
        // but is not looked at.
        return !done;
    }

    int shots = 0;
    int looks = 0;

private:
    FakePlanInterpreter& m_interpreter;
};

TEST_F(InfantryFireTest, TheFiringSubTreeCountsItsShotsAndPausesWhileTheWeaponIsHot)
{
    FakeAIWeapon& rifle = gun();
    rifle.nMags = 1;
    // A known number of rounds: each shot takes one from this magazine, so three shots must leave
    // 27.
    rifle.mags = {30};
    rifle.heated = true;
    TestRecord& target = enemy(Pos3(20, 0, 0));
    target.physical.box.m_max = Vec3(0.5f, 1.8f, 0.5f);
    BBPFireInfantery::FiringState s;
    s.m_target = target.handle();
    // Captures the firing state by reference, so a change to the number of shots takes effect in
    // the next tree that is built.
    const auto build = [&] { return firePlan(rifle, target, s); };

    {
        SCOPED_TRACE("three shots, then the end");
        s.m_numShots = 3;
        BAPStatement* tree = build();
        ASSERT_NE(tree, nullptr);
        FiringRun run(interpreter, rifle);
        int steps = 0;
        // The bound of 100 steps turns a tree that never ends into a failed check instead of a
        // test that hangs.
        while (steps < 100 && run.step(tree, bot.get()))
            ++steps;
        EXPECT_LT(steps, 100) << "ended";
        EXPECT_EQ(run.shots, 3);
        EXPECT_EQ(rifle.mags.front(), 27);
        delete tree;
    }
    {
        SCOPED_TRACE("no limit: a pause from a heat of 0.8 until it is back at 0.5");
        // No limit on the shots, so the tree must never end by itself; a step that returns false
        // in the loop below fails the test.
        s.m_numShots = -1;
        BAPStatement* tree = build();
        ASSERT_NE(tree, nullptr);
        FiringRun run(interpreter, rifle);
        const struct {
            float heat;
            bool fires;
        } phases[] = {{0.0f, true}, {0.8f, false}, {0.6f, false}, {0.51f, false}, {0.5f, true}, {0.7f, true}};
        // All phases run on one tree, and their order matters because the pause has a memory. A
        // heat of 0.6 after 0.8 still waits, while 0.7 after 0.5 fires, though it is the hotter of
        // the two. Started alone, 0.6 could not show this.
        for (const auto& phase : phases) {
            SCOPED_TRACE(phase.heat);
            rifle.heat = phase.heat;
            const int shots = run.shots, looks = run.looks;
            // Twelve steps per phase leave the tree time to go round its loop, so a change of heat
            // is noticed and acted on within the phase. Only the difference to the counts taken
            // above is checked.
            for (int i = 0; i < 12; ++i)
                ASSERT_TRUE(run.step(tree, bot.get()));
            EXPECT_EQ(run.shots > shots, phase.fires);
            EXPECT_EQ(run.looks > looks, !phase.fires) << "it looks at the target while it waits";
        }
        delete tree;
    }
}

TEST_F(InfantryFireTest, TheBranchesOfThePlanTree)
{
    gun();
    foe(Pos3(40, 0, 0));
    const struct {
        const char* what;
        // 0 leaves the fixture as it is, 1 puts the horizontal aim on the yaw channel, and 2 takes
        // away the mobile plug-in so that the bot cannot walk.
        int shape;
        // The text shows the kind and nesting of the statements, not their targets or numbers. A
        // blank, indented line under an Else is an empty branch. The firing part, from the
        // soldier's pose down, is the same in all three; what differs is the movement wrapped
        // around it.
        const char* golden;
    } cases[] = {
        {"walking and aiming at once", 0,
             "BAPSTSerial\n"
             "  BAPSTResetControls\n"
             "  BAPSTIf(If)\n"
             "    BAPSTTrigger NoTr StrtT \n"
             "  BAPSTIf(Else)\n"
             "    \n"
             "  BAPSTParallel\n"
             "    BAPSTAimingWrapper\n"
             "    BAPSTParallel\n"
             "      BAPSTIf(If)\n"
             "        BAPSTResetControls\n"
             "      BAPSTIf(Else)\n"
             "        BAPSTIf(If)\n"
             "          BAPSTIf(If)\n"
             "            BAPSTPlanEnd\n"
             "          BAPSTIf(Else)\n"
             "            BAPSTMoveTo\n"
             "        BAPSTIf(Else)\n"
             "          BAPSTMoveToObject\n"
             "      BAPSTIf(If)\n"
             "        BAPSTLookAt\n"
             "      BAPSTIf(Else)\n"
             "        BAPSTParallel\n"
             "          BAPSTSoldierPose\n"
             "          BAPSTIf(If)\n"
             "            BAPSTWhile\n"
             "              BAPSTIf(If)\n"
             "                BAPSTParallel\n"
             "                  BAPSTIf(If)\n"
             "                    BAPSTTrigger NoTr StrtT \n"
             "                  BAPSTIf(Else)\n"
             "                    \n"
             "                  BAPSTResetControls\n"
             "                  BAPSTLookAt\n"
             "              BAPSTIf(Else)\n"
             "                BAPSTSerial\n"
             "                  BAPSTWeaponWrapper\n"
             "                  BAPSTParallel\n"
             "                    BAPSTFinishedWrapper\n"
             "                    BAPSTAimAt\n"
             "                    BAPSTTrigger NoTr StrtF \n"
             "                  BAPSTParallel\n"
             "                    BAPSTIf(If)\n"
             "                      BAPSTParallel\n"
             "                        BAPSTNotifyBot\n"
             "                        BAPSTEvaluate\n"
             "                    BAPSTIf(Else)\n"
             "                      \n"
             "                    BAPSTResetControls\n"
             "          BAPSTIf(Else)\n"
             "            BAPSTPlanEnd\n"},
        {"walking and firing in turns", 1,
             "BAPSTSerial\n"
             "  BAPSTResetControls\n"
             "  BAPSTIf(If)\n"
             "    BAPSTTrigger NoTr StrtT \n"
             "  BAPSTIf(Else)\n"
             "    \n"
             "  BAPSTIf(If)\n"
             "    BAPSTParallel\n"
             "      BAPSTIf(If)\n"
             "        BAPSTTrigger NoTr StrtT \n"
             "      BAPSTIf(Else)\n"
             "        BAPSTResetControls\n"
             "      BAPSTSerial\n"
             "        BAPSTMoveToObject\n"
             "        BAPSTIf(If)\n"
             "          BAPSTLookAt\n"
             "        BAPSTIf(Else)\n"
             "          \n"
             "  BAPSTIf(Else)\n"
             "    BAPSTParallel\n"
             "      BAPSTResetControls\n"
             "      BAPSTParallel\n"
             "        BAPSTSoldierPose\n"
             "        BAPSTIf(If)\n"
             "          BAPSTWhile\n"
             "            BAPSTIf(If)\n"
             "              BAPSTParallel\n"
             "                BAPSTIf(If)\n"
             "                  BAPSTTrigger NoTr StrtT \n"
             "                BAPSTIf(Else)\n"
             "                  \n"
             "                BAPSTResetControls\n"
             "                BAPSTLookAt\n"
             "            BAPSTIf(Else)\n"
             "              BAPSTSerial\n"
             "                BAPSTWeaponWrapper\n"
             "                BAPSTParallel\n"
             "                  BAPSTFinishedWrapper\n"
             "                  BAPSTAimAt\n"
             "                  BAPSTTrigger NoTr StrtF \n"
             "                BAPSTParallel\n"
             "                  BAPSTIf(If)\n"
             "                    BAPSTParallel\n"
             "                      BAPSTNotifyBot\n"
             "                      BAPSTEvaluate\n"
             "                  BAPSTIf(Else)\n"
             "                    \n"
             "                  BAPSTResetControls\n"
             "        BAPSTIf(Else)\n"
             "          BAPSTPlanEnd\n"},
        {"standing", 2,
             "BAPSTSerial\n"
             "  BAPSTResetControls\n"
             "  BAPSTIf(If)\n"
             "    BAPSTTrigger NoTr StrtT \n"
             "  BAPSTIf(Else)\n"
             "    \n"
             "  BAPSTParallel\n"
             "    BAPSTSoldierPose\n"
             "    BAPSTIf(If)\n"
             "      BAPSTWhile\n"
             "        BAPSTIf(If)\n"
             "          BAPSTParallel\n"
             "            BAPSTIf(If)\n"
             "              BAPSTTrigger NoTr StrtT \n"
             "            BAPSTIf(Else)\n"
             "              \n"
             "            BAPSTResetControls\n"
             "            BAPSTLookAt\n"
             "        BAPSTIf(Else)\n"
             "          BAPSTSerial\n"
             "            BAPSTWeaponWrapper\n"
             "            BAPSTParallel\n"
             "              BAPSTFinishedWrapper\n"
             "              BAPSTAimAt\n"
             "              BAPSTTrigger NoTr StrtF \n"
             "            BAPSTParallel\n"
             "              BAPSTIf(If)\n"
             "                BAPSTParallel\n"
             "                  BAPSTNotifyBot\n"
             "                  BAPSTEvaluate\n"
             "              BAPSTIf(Else)\n"
             "                \n"
             "              BAPSTResetControls\n"
             "    BAPSTIf(Else)\n"
             "      BAPSTPlanEnd\n"},
    };
    // The changes pile up: the third case still has the yaw channel set by the second, which does
    // not matter once the bot cannot walk. The order of the cases must stay, because nothing is
    // put back between them.
    for (const auto& c : cases) {
        if (c.shape == 1)
            control->m_aimHorizontalControl = io::PIYaw; // shared with the drive
        if (c.shape == 2)
            own.information.plugIns.erase(IPKMobile);
        // The generator lets the bot go and starts anew, so each tree comes from a fresh decision
        // and not from the burst of the case before. With the seed set again, the draws are the
        // same for each shape.
        fire.unInit(bot.get());
        fire.init(bot.get(), fire.getTarget(bot.get()), -1, false, false);
        kelv::sarn::Rand.setSeed(4711);
        BotScript* plan = step();
        ASSERT_NE(plan, nullptr) << c.what;
        EXPECT_EQ(dump(plan, bot.get()), c.golden) << c.what;
    }
}

// A house whose mesh has meshPortals portals and whose cover template lists
// the given centres, all facing +x, with the given widths.
class House final : public PlaceObject {
public:
    // The mesh and the cover table are sized separately so that a test can make them disagree. The
    // cover plug-in has to be added to the template before the AI object is created from it, and
    // the object is tied to this house before it is initialised. The record then leads the
    // generator from the information to the object.
    House(int meshPortals, const std::vector<std::pair<Vec3, float>>& table)
        : mesh(std::vector<FakePortalMesh::Portal>(static_cast<std::size_t>(meshPortals), {0, 0.0f, 1.0f}))
    {
        auto cover = std::make_shared<AITemplateCover>();
        // Set by hand because the table is filled in below by the test and not by the template's
        // own set-up.
        cover->m_initialised = true;
        cover->m_portalInfo = std::make_unique<AITemplateCover::PortalInfo>(table.size());
        for (std::size_t k = 0; k < table.size(); ++k) {
            cover->m_portalInfo->m_centers[k] = table[k].first;
            cover->m_portalInfo->m_normals[k] = Vec3(1, 0, 0);
            // A width is stored as two halves around the centre: a portal 2 wide gets 1 on the
            // left and 1 on the right.
            cover->m_portalInfo->m_xzExtentL[k] = 0.5f * table[k].second;
            cover->m_portalInfo->m_xzExtentR[k] = 0.5f * table[k].second;
        }
        kind->addPlugIn(cover);
        object = kind->createAIObject(0, this);
        object->setObject(this);
        object->init();
        record.aiObject = object;
    }
    // Released in the body of the destructor, while the template and the mesh declared below still
    // exist; the members are destroyed only afterwards.
    ~House() override { object->release(); }
    // The AI object points back to this house and is released once by it. A copy would release the
    // same object a second time, so copying is ruled out.
    House(const House&) = delete;
    House& operator=(const House&) = delete;
    kelv::sarn::IBase* queryComponent(kelv::sarn::u32 iid, kelv::sarn::u32 sub) override
    {
        // Only the pair of geometry and portal mesh is answered; any other request gets null.
        return iid == kelv::sarn::world::IID_IGeometry && sub == kelv::sarn::geom::IID_IPortalMesh
                   ? static_cast<kelv::sarn::geom::IPortalMesh*>(&mesh)
                   : nullptr;
    }
    FakePortalMesh mesh;
    std::shared_ptr<AITemplate> kind = std::make_shared<AITemplate>("house");
    AIObject* object = nullptr;
    FakeInformation record;
};

TEST_F(InfantryFireTest, TheAttackPortalIsTheLowestScoreWithTheWidthInFull)
{
    FakeAIWeapon& grenade = weapon(5, -1, 30.0f, 10.0f);
    // The shooter and the target both lie on the x axis, and the two portals at z = 1 and z = -1,
    // so each portal is equally far from either of them. The score can then differ by the width
    // alone.
    own.information.position = Pos3(40, 0, 0);
    TestRecord& target = enemy(Pos3(-5, 0, 0));
    const struct {
        const char* what;
        int meshPortals;
        std::vector<std::pair<Vec3, float>> table;
        // Index of the chosen portal, -1 for none. Only indices present in both the mesh and the
        // table take part: with one mesh portal and two table rows the narrower portal 1 is
        // ignored, and with three mesh portals and one row the search stays at 0.
        int chosen;
    } cases[] = {
        {"equal scores: the lower index", 2, {{Vec3(0, 0, 1), 1.0f}, {Vec3(0, 0, -1), 1.0f}}, 0},
        {"2 m wide loses to 0.5 m wide", 2, {{Vec3(0, 0, 1), 2.0f}, {Vec3(0, 0, -1), 0.5f}}, 1},
        {"a table longer than the mesh", 1, {{Vec3(0, 0, 1), 2.0f}, {Vec3(0, 0, -1), 0.5f}}, 0},
        {"a mesh longer than the table", 3, {{Vec3(0, 0, 1), 2.0f}}, 0},
        {"no portals", 0, {{Vec3(0, 0, 1), 2.0f}}, -1},
    };
    for (const auto& c : cases) {
        House house(c.meshPortals, c.table);
        EXPECT_EQ(BBPFireInfantery::getAttackPortal(&own.information, &grenade, nullptr, &target.information,
                                                    &house.record),
                  c.chosen)
            << c.what;
    }
    // One portal at the centre of the house, used for the calls that pass a cover for the shooter,
    // the third argument, as well as or instead of one for the target, the last.
    House house(1, {{Vec3(), 1.0f}});
    EXPECT_EQ(BBPFireInfantery::getAttackPortal(&own.information, &grenade, &house.record, &target.information,
                                                &house.record),
              -1)
        << "in its own cover, against a covered target";
    EXPECT_EQ(
        BBPFireInfantery::getAttackPortal(&own.information, &grenade, &house.record, &target.information, nullptr), 0)
        << "in its own cover: its portal 0";
    // With neither side in a cover there is no portal to attack through.
    EXPECT_EQ(BBPFireInfantery::getAttackPortal(&own.information, &grenade, nullptr, &target.information, nullptr),
              -1);
}

TEST(InfantryFireRebuild, EachOfTheNineTriggersAloneBuildsANewPlan)
{
    // The state the running plan was built from; next is what a new decision would ask for. The
    // test compares the two without a bot.
    BBPFireInfantery::FiringState stored;
    stored.m_target = 7;
    stored.m_weaponIndex = 1;
    stored.m_numShots = 3;
    stored.m_useLookAt = true;
    stored.m_lookAt = Vec3(5, 0, 5);
    stored.m_useFiringPosition = true;
    stored.m_firingPosition = Vec3(0, 0, 0);
    BBPFireInfantery::FiringState next = stored;
    // A shift of 0.4 is kept below the 0.5 that counts as a move, so the pair is unequal and still
    // needs no new plan. A minimum range of -1 switches off the test on the primary weapon's near
    // range.
    next.m_firingPosition = Vec3(0.4f, 0, 0); // within 0.5 m, and no primary weapon's range to test
    // This has to hold before the table is run: only when the unchanged pair needs no rebuild can
    // a true result below be put down to the one change in its row.
    EXPECT_FALSE(BBPFireInfantery::needsRebuild(true, stored, next, -1.0f)) << "nothing changed enough";
    using Change = void (*)(BBPFireInfantery::FiringState& stored, BBPFireInfantery::FiringState& next);
    const struct {
        const char* what;
        bool ownPlan;
        // Gets both states, because some triggers depend on what the old plan lacked. A look-at
        // point where none was is made by clearing the flag in the stored state, not by setting it
        // in the next one.
        Change change;
        float primaryMinRange;
    } cases[] = {
        {"another generator's plan", false, [](auto&, auto&) {}, -1.0f},
        {"another target", true, [](auto&, auto& n) { n.m_target = 8; }, -1.0f},
        {"another weapon", true, [](auto&, auto& n) { n.m_weaponIndex = 2; }, -1.0f},
        {"shots after none", true, [](auto& s, auto&) { s.m_numShots = 0; }, -1.0f},
        {"move and aim", true, [](auto&, auto& n) { n.m_moveAndAim = true; }, -1.0f},
        {"the look-at point moved", true, [](auto&, auto& n) { n.m_lookAt.x += 0.6f; }, -1.0f},
        {"a look-at point where none was", true, [](auto& s, auto&) { s.m_useLookAt = false; }, -1.0f},
        {"the firing position moved", true, [](auto&, auto& n) { n.m_firingPosition.x = 0.6f; }, -1.0f},
        {"a firing position where none was", true, [](auto& s, auto&) { s.m_useFiringPosition = false; }, -1.0f},
        {"backing off", true, [](auto&, auto& n) { n.m_backOff = true; }, -1.0f},
        // 0.16 against 1.55 x 0 + 1: the squared distance, not its root.
        {"the primary weapon's near range", true, [](auto&, auto&) {}, 0.0f},
    };
    for (const auto& c : cases) {
        // Fresh copies for each row, so that no change carries over into the next.
        BBPFireInfantery::FiringState s = stored;
        BBPFireInfantery::FiringState n = next;
        c.change(s, n);
        EXPECT_TRUE(BBPFireInfantery::needsRebuild(c.ownPlan, s, n, c.primaryMinRange)) << c.what;
    }
    // Dropping the look-at point or the firing position alone changes nothing.
    next.m_useLookAt = false;
    next.m_useFiringPosition = false;
    // The flags count in one direction only: gaining a point calls for a new plan, as the table
    // shows, and losing one does not.
    EXPECT_FALSE(BBPFireInfantery::needsRebuild(true, stored, next, -1.0f));
}

} // namespace
} // namespace vhtest::ai
