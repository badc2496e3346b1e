// A side's strategic commander: its cycle's phases and budget, the roster
// of its bots through death, orders and release, its strategy choice by
// heat and time-out, its strength tables and situation figures, and the
// spawner's draws of group and kit.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ai/core/SCurve.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/strategy/CommanderFixture.h"
#include "base/Random.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using SC = StrategyConditionEnums;
using kelv::vh::KTAssault;
using kelv::vh::KTAT;
using kelv::vh::KTNone;

// Phase 18 is where a finished cycle rests, the same value that a reset gives in the next test.
// The checkpoints come oldest first, so the distribution without areas must begin and end before
// the cycle's last mark.
TEST_F(Commander, OneCallWithBudgetRunsTheWholeCycleAndEndsWithoutAreasInTheNoAreaDistribution)
{
    timer.gameTime = 5.0f;
    sai->update(1.0f);
    EXPECT_EQ(sai->getPhase(), 18);
    EXPECT_EQ(lastCheckpoints(3),
              (std::vector<std::string>{"SAI::distributeWNA Begin", "SAI::distributeWNA End", "SAIUpdate_6"}));
}

// Each reading costs a second against a budget of half a second, so an update stops after a single
// step: the phase goes from 18 to 2 and then to 1. After the reset it goes to 2 again instead of
// carrying on from 1.
TEST_F(Commander, ACallWithoutBudgetTakesOneStepAndTheNextResumesThere)
{
    clock.setStepPerRead(1.0); // every reading of the clock spends a second
    sai->update(0.5f);
    EXPECT_EQ(sai->getPhase(), 2);
    sai->update(0.5f);
    EXPECT_EQ(sai->getPhase(), 1);
    // Reset mid-cycle: the next call starts a new cycle at the strengths.
    EXPECT_TRUE(sai->reset());
    EXPECT_EQ(sai->getPhase(), 18);
    sai->update(0.5f);
    EXPECT_EQ(sai->getPhase(), 2);
}

// The side numbers 1 and 2 are separate bits. Side 0 has neither bit, so it is neither friend nor
// enemy to both commanders.
TEST_F(Commander, SidesAreFriendsAndEnemiesByBit)
{
    SAI second(2, 1, 1, kelv::sarn::Vec2(0, 0), kelv::sarn::Vec2(1, 1));
    for (int s : {0, 1, 2}) {
        EXPECT_EQ(sai->isFriend(s), s == 1) << s;
        EXPECT_EQ(sai->isEnemy(s), s == 2) << s;
        EXPECT_EQ(second.isFriend(s), s == 2) << s;
        EXPECT_EQ(second.isEnemy(s), s == 1) << s;
    }
}

// The written 8 is read back through getEnemyStrengths(0) as 4, 2 and 1: with no unit seen, each
// update halves what is left instead of clearing it at once.
TEST_F(Commander, StrengthsHalveWithoutUnits)
{
    sai->mutableEnemyStrengths()[0] = 8.0f;
    for (float expected : {4.0f, 2.0f, 1.0f}) {
        sai->updateStrengths();
        EXPECT_FLOAT_EQ(sai->getEnemyStrengths(0)[0], expected);
    }
}

// F takes the figures as the own side sees them and E those of the enemy. Hostile areas are
// counted in both, and the one route area gives 2, so that figure is not a plain count of areas.
TEST_F(Commander, AnOwnedRouteAreaOnTheFrontFillsTheSituation)
{
    AIStrategicArea* own = area("own", 50, 50);
    AIStrategicArea* theirs = area("theirs", 150, 150);
    own->setStatus(1, StatusMapEnums::Owned);
    theirs->setStatus(1, StatusMapEnums::Hostile);
    own->addObjectTypeFlag(AIStrategicObjectEnums::Route);
    own->addNeighbour(theirs);
    float F[SAIMap::c_states] = {};
    float E[SAIMap::c_states] = {};
    sai->updateStates(F, E);
    EXPECT_EQ(F[SC::NumberOfFriendlyAreas], 1.0f);
    EXPECT_EQ(F[SC::Front], 1.0f);
    EXPECT_EQ(E[SC::EnemyObject], 1.0f);
    EXPECT_EQ(E[SC::NumberOfHostileAreas], 1.0f);
    EXPECT_EQ(F[SC::Route], 2.0f);
    EXPECT_EQ(F[SC::NumberOfHostileAreas], 1.0f);
}

// Links run one way. The neutral area's own link to the owned area counts for nobody, while the
// link from the hostile area to it puts it on the enemy's front. Adding both directions here would
// hide that rule.
TEST_F(Commander, ANeutralAreaIsOnTheFrontOfTheSidesWhoseAreasLeadToIt)
{
    AIStrategicArea* own = area("own", 50, 50);
    AIStrategicArea* middle = area("middle", 100, 100);
    AIStrategicArea* theirs = area("theirs", 150, 150);
    own->setStatus(1, StatusMapEnums::Owned);
    theirs->setStatus(1, StatusMapEnums::Hostile);
    middle->addNeighbour(own);
    theirs->addNeighbour(middle);
    float F[SAIMap::c_states] = {};
    float E[SAIMap::c_states] = {};
    sai->updateStates(F, E);
    EXPECT_EQ(F[SC::NumberOfNeutralAreas], 1.0f);
    EXPECT_EQ(F[SC::FrontNeutral], 0.0f) << "its own link to an owned area makes no front";
    EXPECT_EQ(E[SC::FrontNeutral], 1.0f) << "a hostile area leads to it";
}

TEST_F(Commander, RosterQueriesWithoutRecordAndSpawnCounts)
{
    // Without a record the current and the ordered position answer with values of their own, -22
    // and -44. A bot that has a record but no object or order gives -1 for these, as later tests
    // show, so callers can tell the two states apart.
    EXPECT_EQ(sai->getBotCurrentPos(3), -22);
    EXPECT_EQ(sai->getBotOrderedPos(3), -44);
    EXPECT_EQ(sai->getBotLastOrderedPos(3), -1);
    // A null bot must be accepted and change nothing that the queries below look at.
    sai->addBot(nullptr);
    sai->addSpawnToPoint(7);
    sai->addSpawnToPoint(7);
    EXPECT_EQ(sai->getSpawnsToPoint(7), 2);
    sai->clearSpawnsToPoints();
    EXPECT_EQ(sai->getSpawnsToPoint(7), 0);
    EXPECT_FALSE(sai->foundDeadBot(1));
    EXPECT_FALSE(sai->hasChangedEquipment(1));
}

// Added bots wait in a queue until prepareUpdate, so a bot removed before that step never reaches
// the roster. The second number of a dead entry is the object the bot was ordered to; -1 stands
// for no order.
TEST_F(Commander, ADeadBotAddedWaitsForRespawnAndABotRemovedWhileQueuedLeavesNoRecord)
{
    FakeBot& dead = bot(2, true);
    sai->addBot(&dead);
    FakeBot& gone = bot(3, true);
    sai->addBot(&gone);
    sai->removeBot(&gone);
    sai->prepareUpdate();
    EXPECT_EQ(sai->deadBots(), (std::list<std::pair<int, int>>{{2, -1}}));
    EXPECT_TRUE(dead.transition);
    EXPECT_EQ(sai->getBotInfo(3), nullptr);
    // Death reported twice keeps one entry; removal erases it.
    sai->setBotIsDead(2);
    EXPECT_EQ(sai->deadBots().size(), 1u);
    sai->removeBot(&dead);
    EXPECT_TRUE(sai->deadBots().empty());
    EXPECT_EQ(sai->getBotInfo(2), nullptr);
}

TEST_F(Commander, ABotThatDiesWhileOrderedIsRememberedWithItsTargetAndLeavesEverySet)
{
    // Six areas are made because the order below goes to object 5. The numbers follow the order of
    // creation from 0, since the fixture cleared the manager, so areas[5] is object 5.
    std::vector<AIStrategicArea*> areas;
    for (int i = 0; i < 6; ++i)
        areas.push_back(area("a" + std::to_string(i), 20.0f * static_cast<float>(i + 1), 20.0f));
    SAI::BotInfo& info = freeAt(1, areas[0]);
    EXPECT_TRUE(sai->isBotFree(1));
    info.assign(true, sai.get());
    EXPECT_TRUE(sai->isBotAssigned(1));
    EXPECT_EQ(areas[0]->getNumberOfAvailableAttackers(1), 1);
    // assignBot takes the bot by its place in the attackers' set rather than by its number, so the
    // bot must first be assigned as an attacker. A result of 0 means the order was given.
    auto it = areas[0]->getAvailableAttackers(1).begin();
    EXPECT_EQ(sai->assignBot(it, 5, 1, true), 0);
    EXPECT_EQ(sai->getBotOrderedPos(1), 5);
    EXPECT_EQ(areas[5]->getNumberOfAssignedUnits(1), 1);

    sai->setBotIsDead(1);
    // The target 5 is noted in the dead entry although the order itself is taken back: the checks
    // below find the bot gone from the target's assigned units and from the area where it stood.
    EXPECT_EQ(sai->deadBots(), (std::list<std::pair<int, int>>{{1, 5}}));
    EXPECT_EQ(areas[5]->getNumberOfAssignedUnits(1), 0);
    EXPECT_FALSE(sai->isBotAssigned(1));
    EXPECT_FALSE(areas[0]->isPresentUnit(1, 1));
    EXPECT_EQ(sai->getBotCurrentPos(1), -1);
}

// Each bot passes through three states: free at home, available as a defender, then ordered to the
// goal. Releasing returns how many bots were let go, and clears the order but keeps the goal as
// last ordered position. A second release finds none, and an unknown object number such as 99 also
// gives 0.
TEST_F(Commander, ReleasingAnObjectFreesItsOrderedBots)
{
    AIStrategicArea* home = area("home", 20, 20);
    AIStrategicArea* goal = area("goal", 80, 80);
    for (unsigned id = 0; id < 3; ++id) {
        SAI::BotInfo& info = freeAt(id, home);
        info.assign(false, sai.get());
        info.assignToObject(goal, false, sai.get());
    }
    EXPECT_EQ(goal->getNumberOfAssignedUnits(1), 3);
    EXPECT_EQ(sai->releaseUnitsFromObject(goal->getId(), 1), 3);
    for (int id = 0; id < 3; ++id) {
        EXPECT_TRUE(sai->isBotFree(id));
        EXPECT_FALSE(sai->isBotAssigned(id));
        EXPECT_EQ(sai->getBotOrderedPos(id), -1);
        EXPECT_EQ(sai->getBotLastOrderedPos(id), goal->getId());
    }
    EXPECT_EQ(sai->releaseUnitsFromObject(goal->getId(), 1), 0);
    EXPECT_EQ(sai->releaseUnitsFromObject(99, 1), 0);
}

// The first strategy added becomes active without any choice being made. With two strategies,
// index 2 is one past the end and answers with a zero pair.
TEST_F(Commander, StrategiesListAndAnswerPastTheEnd)
{
    EXPECT_EQ(sai->getActiveStrategy(), nullptr);
    EXPECT_EQ(sai->listStrategies(), "");
    HeatStrategy attack("Attack");
    HeatStrategy hold("Hold");
    sai->addStrategy(&attack);
    sai->addStrategy(&hold);
    EXPECT_EQ(sai->listStrategies(), "0 Attack\n1 Hold\n");
    EXPECT_EQ(sai->getActiveStrategy(), &attack);
    EXPECT_EQ(sai->getStrategyHeat(2), kelv::sarn::Vec2(0.0f, 0.0f));
}

TEST_F(Commander, AHeatChangeRedrawsOnlyPastTheRatioBounds)
{
    struct Case {
        float before;
        float now;
        bool redraw;
    };
    // The bounds are not the same in both directions: a rise from 2 to 2.4, a ratio of 1.2, is
    // still let pass, while the fall from 2.4 to 2, about 0.83, already redraws. A rise to 2.42, a
    // ratio of 1.21, is just outside.
    for (const Case c : {Case{2.0f, 2.4f, false}, Case{2.0f, 2.42f, true}, Case{2.4f, 2.0f, true},
                         Case{1.0f, 0.0f, true}}) {
        SAI commander(1, 1, 1, kelv::sarn::Vec2(0, 0), kelv::sarn::Vec2(1, 1));
        HeatStrategy only("only");
        // The very long limit keeps a time-out from causing the redraw, so only the heat ratio
        // can.
        only.setTimeLimit(1.0e9f);
        commander.addStrategy(&only);
        only.heat = c.before;
        commander.chooseStrategy(); // the first evaluation always draws and stores the heat
        only.heat = c.now;
        commander.chooseStrategy();
        // The stored heat is replaced on a redraw alone, which makes it the sign of one;
        // currentHeat follows each evaluation. Small changes are thus measured against the last
        // draw and not against the last call.
        EXPECT_EQ(commander.strategies()[0].heat, c.redraw ? c.now : c.before) << c.before << " -> " << c.now;
        EXPECT_EQ(commander.strategies()[0].currentHeat, c.now);
    }
}

TEST_F(Commander, TheActiveStrategyTimesOutAfterLongerPeriodsEachTime)
{
    HeatStrategy a("a");
    a.heat = 1.0f;
    a.setTimeLimit(100.0f);
    sai->addStrategy(&a);
    sai->chooseStrategy(); // stores the heat
    // Each wait is half the one before: 100, then 50, then 25, so the time-outs fall due at 100,
    // 150 and 175. The times just before them, 99, 149 and 174, must leave the count alone. The
    // count stands at 1 before the first time-out.
    for (const auto& [at, count] : std::vector<std::pair<float, int>>{{99.0f, 1}, {100.0f, 2}, {149.0f, 2},
                                                                       {150.0f, 3}, {174.0f, 3}, {175.0f, 4}}) {
        timer.gameTime = at;
        sai->chooseStrategy();
        EXPECT_EQ(sai->strategies()[0].timeoutCount, count) << at;
    }
}

// With a and b at heat 0, all the weight lies on c, so c must be drawn. The forced strategy then
// wins although its own heat is 0.
TEST_F(Commander, TheDrawFollowsTheHeatsAndAForcedStrategyWins)
{
    HeatStrategy a("a");
    HeatStrategy b("b");
    HeatStrategy c("c");
    c.heat = 5.0f;
    for (HeatStrategy* s : {&a, &b, &c})
        sai->addStrategy(s);
    kelv::sarn::Rand.setSeed(7);
    sai->chooseStrategy();
    EXPECT_EQ(sai->getActiveStrategy(), &c);
    // Static because the lambda below has no captures and can use only variables of static
    // duration. The fixture's destructor takes the hook away again.
    static HeatStrategy* forced = nullptr;
    forced = &b;
    SAI::forcedStrategy = [](int side) -> Strategy* { return side == 1 ? forced : nullptr; };
    sai->chooseStrategy();
    EXPECT_EQ(sai->getActiveStrategy(), &b);
}

// The strategy a is active from being added first, and only b has heat, so the choice must change
// the strategy. One attacker and one defender are held at home to show that both sets are emptied.
TEST_F(Commander, AStrategyChangeFreesEveryBotTheObjectsHold)
{
    AIStrategicArea* home = area("home", 20, 20);
    HeatStrategy a("a");
    HeatStrategy b("b");
    b.heat = 1.0f;
    sai->addStrategy(&a);
    sai->addStrategy(&b);
    freeAt(0, home).assign(true, sai.get());
    freeAt(1, home).assign(false, sai.get());
    sai->chooseStrategy();
    EXPECT_EQ(sai->getActiveStrategy(), &b);
    EXPECT_EQ(home->getNumberOfAvailableAttackers(1) + home->getNumberOfAvailableDefenders(1), 0);
    EXPECT_TRUE(sai->isBotFree(0));
    EXPECT_TRUE(sai->isBotFree(1));
}

// With both temperatures at 0 no group is favoured by its place, and the choice falls back to list
// order: 3 is not eligible, so 4 is taken, and its spawn is counted. With no eligible group, or no
// group at all, the answer is 0.
TEST_F(Commander, TheSpawnerTakesTheFirstEligibleGroupWhenAllAreCold)
{
    Spawns world;
    for (AIStrategicArea* a : {area("north", 20, 20), area("south", 200, 200)})
        a->setTemperature(1, 0.0f);
    world.groups = {3, 4, 5};
    world.eligible = {4, 5};
    world.positions = {{4, {200, 0, 200}}, {5, {20, 0, 20}}};
    EXPECT_EQ(BotSpawner::findSuitableSpawnGroup(1), 4);
    EXPECT_EQ(sai->getSpawnsToPoint(4), 1);
    world.eligible.clear();
    EXPECT_EQ(BotSpawner::findSuitableSpawnGroup(1), 0);
    world.groups.clear();
    EXPECT_EQ(BotSpawner::findSuitableSpawnGroup(1), 0);
}

TEST_F(Commander, TheSpawnerNeverPicksAKitTheSideMayNotUse)
{
    Spawns world;
    area("north", 20, 20);
    world.groups = {4};
    world.eligible = {4};
    static KitTemplate allowed(KTAssault);
    static KitTemplate refused(KTAT);
    refused.m_allowedAxis = false;
    // Strength 50 against the four enemies of type 2 would make this the favoured kit, so only the
    // side's ban can keep it from being drawn in the 19 seeded runs.
    refused.setBattleStrength(2, 50);
    // Static because the hook on the next line has no captures and returns the address of this
    // table.
    static const std::array<KitTemplate*, 6> slots{nullptr, &allowed, &refused, nullptr, nullptr, nullptr};
    BotSpawner::kitTemplates = [] { return &slots; };
    const float enemyTypes[6] = {0, 0, 4, 0, 0, 0};
    const float zero[6] = {};
    FakeBot& b = bot(1, true);
    for (int seed = 1; seed < 20; ++seed) {
        kelv::sarn::Rand.setSeed(seed);
        // Set back before each draw, so that a 4 afterwards must come from this call.
        b.player.spawnGroup = -1;
        EXPECT_TRUE(BotSpawner::findSuitableSpawnGroup(zero, enemyTypes, zero, zero, -1, &b));
        EXPECT_EQ(b.player.spawnGroup, 4);
        EXPECT_EQ(b.player.spawnKit, KTAssault); // the kit the bot spawns with
        // A weight of -1 marks a slot that cannot be drawn. The banned kit gets it, and so does
        // the empty slot 0, which is entered with KTNone.
        EXPECT_EQ(BotSpawner::kitWeights()[2].first, -1.0f);
        EXPECT_EQ(BotSpawner::kitWeights()[0], (std::pair<float, kelv::vh::KitType>(-1.0f, KTNone)));
    }
    world.groups.clear();
    // Starts from 0 so that the -1 below is seen to be written by the failed call.
    b.player.spawnGroup = 0;
    EXPECT_FALSE(BotSpawner::findSuitableSpawnGroup(zero, enemyTypes, zero, zero, -1, &b));
    EXPECT_EQ(b.player.spawnGroup, -1);
    // With no kit the side may use, the player keeps its own.
    allowed.m_allowedAxis = false;
    b.player.spawnKit = KTAT;
    world.groups = {4};
    EXPECT_TRUE(BotSpawner::findSuitableSpawnGroup(zero, enemyTypes, zero, zero, -1, &b));
    EXPECT_EQ(b.player.spawnKit, KTAT);
    // The template is static and outlives the test, so the flag is put back for a repeated run in
    // the same process.
    allowed.m_allowedAxis = true;
}

// Component 0 gives 3, squared 9; component 2 gives 8 * 2 * 0.5 = 8, squared 64; with the base of
// 1 the weight is 74. The factor 8 lets half an enemy of type 2 outweigh three of type 0.
TEST_F(Commander, AKitWeighsOnePlusTheSquaredArmouredStrengthAgainstNumerousEnemies)
{
    const int kit[6] = {1, 0, 2, 0, 0, 0};
    const float enemyTypes[6] = {3, 0, 0.5f, 0, 0, 0};
    const float zero[6] = {};
    // 1 + (1 * 1 * 3)^2 + (8 * 2 * 0.5)^2
    EXPECT_FLOAT_EQ(BotSpawner::findKitDiff(zero, enemyTypes, zero, zero, kit), 1.0f + 9.0f + 64.0f);
}

} // namespace
} // namespace vhtest::ai

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;

// The same setup under a suite name of its own.
class AreaCycle : public Commander {};

// Entering the hostile b multiplies its 50 by 5, giving 250; entering the owned c adds its plain
// 60, giving 310. A route is listed from the goal back to the start, so the way to c reads c, b,
// a.
TEST_F(AreaCycle, RouteDistancesWeighTheStatusOfTheAreaEnteredAndKeepTheWayBack)
{
    AIStrategicArea* a = area("a", 0, 0);
    AIStrategicArea* b = area("b", 30, 40);  // 50 from a
    AIStrategicArea* c = area("c", 30, 100); // 60 from b
    b->setStatus(1, StatusMapEnums::Hostile);
    c->setStatus(1, StatusMapEnums::Owned);
    a->addNeighbour(b);
    b->addNeighbour(c);
    a->validateDistances(1);
    const auto& merged = a->getUnitDistances(1);
    ASSERT_EQ(merged.size(), 3u);
    auto it = merged.begin();
    EXPECT_EQ(it->area, a);
    EXPECT_FLOAT_EQ(it->distance, 0.0f);
    // The checks move the iterator themselves, so their order matters: after the next one it
    // stands on c.
    EXPECT_FLOAT_EQ((++it)->distance, 250.0f);
    EXPECT_FLOAT_EQ((++it)->distance, 250.0f + 60.0f);
    EXPECT_EQ(it->area, c);
    EXPECT_EQ(a->getRoute(1, 0, c), (AIStrategicArea::Route{c, b, a}));
    EXPECT_EQ(a->getRoute(1, 0, a), (AIStrategicArea::Route{a}));
    // A cheaper way found later replaces the route.
    a->addNeighbour(c);
    // The distances are kept between calls, so the new link is followed by marking them dirty
    // before they are validated again. The direct way to c is about 104.4, well below 310.
    a->setAsDirty(1);
    a->validateDistances(1);
    EXPECT_EQ(a->getRoute(1, 0, c), (AIStrategicArea::Route{c, a}));
}

TEST_F(AreaCycle, AnEmptyAreaKeepsItsStatusAndWantsAtLeastOneUnit)
{
    const float k = 2.0f - kelv::vh::ai::SCurve::calculate(0.0f);
    for (const auto& [status, wanted] :
         std::vector<std::pair<StatusMapEnums::Status, int>>{{StatusMapEnums::Owned, static_cast<int>(k)},
                                                             {StatusMapEnums::Hostile, static_cast<int>(1.25f * k)}}) {
        AIStrategicArea* a = area(std::string("a") + std::to_string(status), 50, 50);
        a->setStatus(1, status);
        // Starts as true so that the false expected below must have been written by the update.
        bool changed = true;
        a->update(1, nullptr, sai.get(), changed);
        EXPECT_FALSE(changed);
        EXPECT_EQ(a->getStatus(1), status);
        // The wanted strength is cut to a whole number after the factor is applied: k for an owned
        // area, 1.25 times k for a hostile one.
        EXPECT_EQ(a->sideState(1)->wantedStrength, wanted);
        EXPECT_EQ(a->sideState(1)->friendlyShare, 0.0f);
        EXPECT_FLOAT_EQ(a->getTemperature(1), 1.0f); // the basic temperature alone
    }
}

// One defence is allowed and the cut lies at 0.8, so needs from 0.9 * 0.8 = 0.72 upwards are kept.
// The 0.75 stays just above that line and keeps its bot; the 0.5 falls below it and its bot
// becomes free.
TEST_F(AreaCycle, DefenceKeepsTheNeedsNearTheCutAndReleasesTheRest)
{
    HeatStrategy hold("hold");
    hold.setNumberOfDefences(1);
    sai->addStrategy(&hold);
    const float k = 2.0f - kelv::vh::ai::SCurve::calculate(0.0f);
    std::vector<AIStrategicArea*> areas;
    for (const float need : {0.9f, 0.8f, 0.75f, 0.5f}) {
        AIStrategicArea* a = area("n" + std::to_string(areas.size()), 50.0f * static_cast<float>(areas.size() + 1), 50);
        a->setStatus(1, StatusMapEnums::Owned);
        // Dividing by k takes that factor out of the need again, so the areas keep the order and
        // the ratios of the list.
        a->setTemperature(1, need / k);
        a->setAttack(false, 1);
        areas.push_back(a);
    }
    for (AIStrategicArea* a : areas)
        EXPECT_GT(a->calculateDefenseNeed(1), 0.1f);
    // One ordered bot at each of the two lowest.
    for (unsigned id : {0u, 1u}) {
        SAI::BotInfo& info = freeAt(id, areas[0]);
        // Bot 0 goes to the area with need 0.75 and bot 1 to the one with 0.5, one on each side of
        // the line.
        info.assign(false, sai.get());
        info.assignToObject(areas[2 + id], false, sai.get());
    }
    sai->categoryDistributeDefence({areas.begin(), areas.end()});
    EXPECT_EQ(areas[2]->getNumberOfAssignedUnits(1), 1); // 0.75 is within 90 % of the cut (0.8)
    EXPECT_EQ(areas[3]->getNumberOfAssignedUnits(1), 0); // 0.5 is cut off and let go
    EXPECT_TRUE(sai->isBotFree(1));
}

// The test makes no area and adds no bot, so the distribution runs on an empty roster: the attack
// tally must stay at 0 and no release of attackers may be asked for.
TEST_F(AreaCycle, WithoutAFriendlyAreaEveryFreeBotAttacks)
{
    EXPECT_EQ(sai->getMap()->getFriendlyStates()[SC::NumberOfFriendlyAreas], 0.0f);
    sai->updateDistribution();
    sai->distributeResources();
    EXPECT_EQ(sai->getAttackTally(), 0);
    // No bot was free: the defenders' flag may rise, never the attackers'.
    EXPECT_FALSE(sai->releasesAttackers());
}

} // namespace
} // namespace vhtest::ai
