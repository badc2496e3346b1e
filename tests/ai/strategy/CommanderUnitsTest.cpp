// The commander and its areas over units the side knows: strengths blended
// by security, an area taken by who is inside, assigned strengths truncated
// at each addition, the roster through equipment changes and teleports,
// collection, release of a surplus, re-orders of idle bots, the orders of
// landing craft and the empty vehicles an area knows of.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/bot/WaypointLists.h"
#include "ai/strategy/AILandingZone.h"
#include "ai/strategy/CommanderFixture.h"
#include "ai/strategy/ILandingZones.h"
#include "support/FakeAIBotManager.h"
#include "support/StrategicUnits.h"

namespace vhtest::ai {
namespace {

using kelv::sarn::Pos2;
using kelv::sarn::Pos3;

// Extends the commander fixture with units, the bots that use them and the spawn world. A test
// makes a unit, ties a bot to it by handle, puts the bot on the roster with placed(), and then
// calls assign() to make it available as attacker (true) or defender (false). Units that should be
// found in the world also need fileIn(), because unit() only creates them.
class Units : public Commander {
protected:
    Units() { settings->setNVehiclesTypes(2); }

    // The returned reference stays valid as more units are added: the vector holds owning
    // pointers, so growing it moves the pointers and not the units.
    StrategicUnit& unit(int side, Pos3 at, int vehicleType = 0, bool mobile = true)
    {
        units.push_back(std::make_unique<StrategicUnit>(side, at, vehicleType, mobile));
        return *units.back();
    }
    // A bot of side 1 using the unit, known to the bot manager.
    FakeBot& botWith(unsigned id, const StrategicUnit& u)
    {
        FakeBot& b = bot(id);
        b.equipment = u.handle();
        // The manager's list is indexed by bot id. Growing it fills skipped ids with null, so
        // using id 3 first leaves 0 to 2 as empty entries.
        if (botManager.bots.size() <= id)
            botManager.bots.resize(id + 1, nullptr);
        botManager.bots[id] = &b;
        return b;
    }
    // On the roster, placed at the area that pulls hardest at its equipment.
    SAI::BotInfo& placed(unsigned id, const StrategicUnit& u)
    {
        // prepareUpdate() has to follow addBot(), since the bot gets its current area in that
        // pass. The bot comes back free, and it enters an area's available lists only once the
        // caller assigns it a role.
        sai->addBot(&botWith(id, u));
        sai->prepareUpdate();
        return *sai->getBotInfo(static_cast<int>(id));
    }
    // Valid only for ids already passed through botWith() or placed(): there is no bounds or null
    // check here.
    FakeBot& botOf(unsigned id) { return *static_cast<FakeBot*>(botManager.bots[id]); }

    Spawns world;
    FakeAIBotManager botManager;
    std::vector<std::unique_ptr<StrategicUnit>> units;
};

// Each update moves a table halfway to the current sum, and that sum is weighted by security.
// Infantry: 2 * 0.5 = 1, so the table goes 0, 0.5, then (0.5 + 1) / 2 = 0.75. Air: 4 * 0.5 = 2
// gives 1 and 1.5. The type count: 1 * 0.5 gives 0.25 and 0.375. The unoccupied unit's 100 would
// swamp the infantry figures if it were counted.
TEST_F(Units, StrengthTablesBlendHalfTheSecureSumOfOccupiedUnits)
{
    StrategicUnit& enemy = unit(2, Pos3(100, 0, 100));
    enemy.battle(0, 2).battle(5, 4);
    enemy.record.security = 0.5f;
    enemy.physical.strengthType = 1;
    enemy.fileIn(world, 1);
    StrategicUnit& empty = unit(2, Pos3(120, 0, 100));
    empty.battle(0, 100);
    empty.body.occupied = false;
    empty.fileIn(world, 1);

    struct Expected {
        float infantry, air, lightArmourCount;
    };
    // The rows are successive rounds on the same tables, so their order matters: the second
    // expects the result of the first as its starting point.
    for (const Expected e : {Expected{0.5f, 1.0f, 0.25f}, Expected{0.75f, 1.5f, 0.375f}}) {
        sai->updateStrengths();
        EXPECT_FLOAT_EQ(sai->getEnemyStrengths(0)[0], e.infantry);
        EXPECT_FLOAT_EQ(sai->getEnemyStrengths(0)[5], e.air);
        EXPECT_FLOAT_EQ(sai->getEnemyTypes(0)[1], e.lightArmourCount);
        EXPECT_EQ(sai->getEnemyTypes(0)[0], 0.0f);
    }
}

TEST_F(Units, WhoIsInsideDecidesWhoTakesAnArea)
{
    struct Case {
        const char* name;
        StatusMapEnums::Status before;
        bool friendly, enemySoldier, enemyAircraft, takeable;
        StatusMapEnums::Status after;
        bool changed;
    };
    using S = StatusMapEnums;
    const Case cases[] = {
        {"a lone friend takes a neutral area", S::Neutral, true, false, false, true, S::Owned, true},
        {"a lone friend takes a hostile area", S::Hostile, true, false, false, true, S::Owned, true},
        {"an aircraft above does not hold it", S::Hostile, true, false, true, true, S::Owned, true},
        {"friend and foe inside change nothing", S::Hostile, true, true, false, true, S::Hostile, false},
        {"an untakeable area stays", S::Neutral, true, false, false, false, S::Neutral, false},
        {"a lone enemy makes an owned area hostile", S::Owned, false, true, false, true, S::Hostile, true},
        {"hostile to neutral is no change", S::Hostile, false, false, false, true, S::Hostile, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Units filed by earlier rows stay in the world, so each row gets its own area 100 further
        // along x.
        const float x = 100.0f + 100.0f * static_cast<float>(n);
        AIStrategicArea* a = area("case" + std::to_string(n++), x, 100);
        a->setStatus(1, c.before);
        a->setTakeable(1, c.takeable);
        if (c.friendly)
            unit(1, Pos3(x, 0, 100)).fileIn(world, 1);
        if (c.enemySoldier)
            unit(2, Pos3(x + 2, 0, 100)).battle(0, 1).fileIn(world, 1);
        if (c.enemyAircraft)
            unit(2, Pos3(x - 2, 0, 100)).battle(5, 3).ofKind(ITAir).fileIn(world, 1);
        // Starts as the opposite of the expected answer, so the check fails if update() leaves the
        // flag unwritten, whichever way the row expects it.
        bool changed = !c.changed;
        a->update(1, nullptr, sai.get(), changed);
        EXPECT_EQ(a->getStatus(1), c.after) << c.name;
        EXPECT_EQ(changed, c.changed) << c.name;
        if (c.enemyAircraft) {
            // The aircraft does not stop the area from being taken, yet its strength of 3 still
            // counts as enemy strength there.
            EXPECT_FLOAT_EQ(a->sideState(1)->enemyStrength, 3.0f) << c.name;
        }
    }
}

// Three bots become available attackers, collecting orders one of them and leaves two, and a
// friendly unit then flips the area to owned. The reset must undo all of this at once: live
// status, available list, assigned units and the bot's order.
TEST_F(Units, TheRoundResetGivesBackTheConfiguredStatusAndFreesTheAreasBots)
{
    AIStrategicArea* home = area("home", 100, 100);
    // The configured side is what the reset goes back to: hostile for side 1 and owned for side 2.
    home->setSide(2);
    for (unsigned id : {0u, 1u, 2u})
        placed(id, unit(1, Pos3(100, 0, 100)).strategic(1, 1)).assign(true, sai.get());
    ASSERT_EQ(home->collectAdditionalResources(0, 1), 1);
    ASSERT_EQ(sai->getBotOrderedPos(0), home->getId());
    ASSERT_EQ(home->getNumberOfAvailableAttackers(1), 2);
    // A lone friend takes it in play.
    unit(1, Pos3(100, 0, 100)).fileIn(world, 1);
    bool changed = false;
    home->update(1, nullptr, sai.get(), changed);
    ASSERT_EQ(home->getStatus(1), StatusMapEnums::Owned);
    EXPECT_EQ(home->getSide(), 2) << "play changes the live status only";

    manager().resetAreas();
    EXPECT_EQ(home->getStatus(1), StatusMapEnums::Hostile);
    EXPECT_EQ(home->getStatus(2), StatusMapEnums::Owned);
    EXPECT_EQ(home->getNumberOfAvailableAttackers(1), 0);
    EXPECT_EQ(home->getNumberOfAssignedUnits(1), 0);
    EXPECT_TRUE(sai->isBotFree(0)) << "the ordered bot is released";
}

// The running total is an integer, so the fraction is lost after every addition and not once at
// the end. For 0.6, 0.6, 1.5 it goes 0, 0, 1, though the plain sum is 2.7; for 1.5, 1.5 it goes 1,
// then 2.5 cut to 2, not 3.
TEST_F(Units, AssignedStrengthsAreTruncatedAtEachAddition)
{
    struct Case {
        std::vector<float> defences;
        int assigned;
    };
    const Case cases[] = {{{0.6f, 0.6f}, 0}, {{0.6f, 0.6f, 1.5f}, 1}, {{1.5f, 1.5f}, 2}};
    unsigned id = 0;
    int n = 0;
    for (const Case& c : cases) {
        AIStrategicArea* a = area("held" + std::to_string(n++), 100, 100);
        // With attack off, the defence values are summed. The attack value of 9 given to every
        // unit below would show up at once if the wrong one were used.
        a->setAttack(false, 1);
        for (const float v : c.defences) {
            botWith(id, unit(1, Pos3(500, 0, 500)).strategic(9, v));
            // Put straight into the assigned set, without an order. The units stand at 500, far
            // from the area, so being assigned is enough to count. Ids run on across the cases, so
            // no bot is shared between areas.
            a->getAssignedUnits(1).insert(static_cast<int>(id++));
        }
        bool changed = false;
        a->update(1, nullptr, sai.get(), changed);
        EXPECT_EQ(a->sideState(1)->assignedStrength, c.assigned) << n;
    }
}

TEST_F(Units, TheRosterPlacesBotsByTheirEquipmentAndFollowsAChangeOfVehicle)
{
    AIStrategicArea* north = area("north", 100, 100);
    AIStrategicArea* south = area("south", 400, 400);
    StrategicUnit& soldier = unit(1, Pos3(100, 0, 100));
    StrategicUnit& jeep = unit(1, Pos3(400, 0, 400), 1);

    SAI::BotInfo& info = placed(0, soldier);
    EXPECT_EQ(sai->getBotCurrentPos(0), north->getId());
    EXPECT_TRUE(sai->isBotFree(0));
    EXPECT_TRUE(north->isPresentUnit(0, 1));
    info.assign(true, sai.get());
    // assignBot() takes the bot's place in the available list, so assign() must have filled that
    // list first; otherwise begin() would be the end iterator.
    auto it = north->getAvailableAttackers(1).begin();
    sai->assignBot(it, south->getId(), 0, true);
    EXPECT_EQ(sai->getBotOrderedPos(0), south->getId());

    // Into the jeep, which stands at the south: the order goes and the bot counts there, free;
    // where it was last sent is forgotten, so the next distribution orders it anew.
    botOf(0).equipment = jeep.handle();
    // The new handle must already be set on the bot, because the roster places it again within
    // this call, with no prepareUpdate() in between.
    sai->setBotHasChangedEquipment(0);
    EXPECT_TRUE(sai->isBotFree(0));
    EXPECT_FALSE(sai->isBotAssigned(0));
    EXPECT_EQ(sai->getBotOrderedPos(0), -1);
    EXPECT_EQ(sai->getBotLastOrderedPos(0), -1);
    EXPECT_EQ(sai->getBotCurrentPos(0), south->getId());
    EXPECT_TRUE(south->isPresentUnit(0, 1));
    EXPECT_FALSE(north->isPresentUnit(0, 1));
    EXPECT_EQ(south->getNumberOfAssignedUnits(1), 0);
    // Its waypoints went with the soldier it left: the next distribution
    // orders it anew, though it was last sent where it now is.
    ASSERT_EQ(botOf(0).waypoints, nullptr);
    sai->distributeResources();
    EXPECT_NE(botOf(0).waypoints, nullptr);

    // Equipment that is no unit places nothing.
    StrategicUnit& crate = unit(1, Pos3(100, 0, 100));
    crate.record.plugIns.erase(IPKUnit);
    // The bot still gets a roster entry, which is why placed() can return it, but it has no
    // current area and does not count as free.
    placed(1, crate);
    EXPECT_EQ(sai->getBotCurrentPos(1), -1);
    EXPECT_FALSE(sai->isBotFree(1));
}

TEST_F(Units, ATeleportWithoutASpawnGroupIsDroppedAndWithOneTheBotDiesToRespawnThere)
{
    AIStrategicArea* north = area("north", 100, 100);
    placed(0, unit(1, Pos3(100, 0, 100)));
    // No spawn group is set up yet, so the request is used up without effect and the bot keeps its
    // area.
    sai->registerTeleporter(0);
    sai->prepareUpdate();
    EXPECT_EQ(sai->getBotCurrentPos(0), north->getId());
    EXPECT_TRUE(sai->deadBots().empty());

    // Group 3 now exists, is eligible and has a position, so the same request goes through.
    world.groups = {3};
    world.eligible = {3};
    world.positions = {{3, {100, 0, 100}}};
    sai->registerTeleporter(0);
    sai->prepareUpdate();
    EXPECT_EQ(sai->deadBots(), (std::list<std::pair<int, int>>{{0, -1}}));
    EXPECT_TRUE(botOf(0).transition);
    EXPECT_EQ(botOf(0).player.spawnGroup, 3);
    EXPECT_FALSE(north->isPresentUnit(0, 1));
    // Teleports are not kept: the next cycle leaves the bot dead.
    sai->prepareUpdate();
    // Still one entry: the second cycle neither revives the bot nor lists it twice.
    EXPECT_EQ(sai->deadBots().size(), 1u);
}

TEST_F(Units, CollectionTakesTheNearestAvailableBotsAndOrdersThem)
{
    AIStrategicArea* home = area("home", 100, 100);
    for (unsigned id : {0u, 1u})
        placed(id, unit(1, Pos3(100, 0, 100)).strategic(1, 1)).assign(true, sai.get());
    ASSERT_EQ(home->getNumberOfAvailableAttackers(1), 2);

    // However little is asked for, one bot is taken.
    EXPECT_EQ(home->collectAdditionalResources(0, 1), 1);
    EXPECT_EQ(sai->getBotOrderedPos(0), home->getId());
    ASSERT_NE(botOf(0).getWaypoints(), nullptr);
    EXPECT_EQ(botOf(0).getWaypoints()->getId(), WaypointList::WPKMoveTo);
    EXPECT_EQ(home->getNumberOfAssignedUnits(1), 1);
    EXPECT_EQ(home->sideState(1)->assignedStrength, 1);
    // More than there is: the list runs out.
    EXPECT_EQ(home->collectAdditionalResources(5, 1), 1);
    EXPECT_EQ(home->getNumberOfAvailableAttackers(1), 0);

    // Already as strong as it wants: nothing taken.
    home->sideState(1)->wantedStrength = 2;
    // A stale 7, to show that the count is overwritten with 0 and not left alone or added to.
    int count = 7;
    EXPECT_TRUE(home->collectResources(1, count));
    EXPECT_EQ(count, 0);
}

// The candidate is bot 1 with defence 3, since bot 2, though weaker at 2, is already at home. It
// goes only if what remains is ample for the wanted strength; the release then lowers the assigned
// strength from 10 to 7.
TEST_F(Units, ASurplusGivesBackTheWeakestUnitNotYetThereWhenTheRestStillSuffices)
{
    AIStrategicArea* home = area("home", 100, 100);
    AIStrategicArea* far = area("far", 600, 600);
    home->setAttack(false, 1);
    struct Member {
        unsigned id;
        float defence;
        float x;
    };
    // 1 is the weakest of those not yet at home; 2 is weaker but already there.
    for (const Member m : {Member{0, 5, 100}, Member{1, 3, 600}, Member{2, 2, 100}}) {
        placed(m.id, unit(1, Pos3(m.x, 0, m.x)).strategic(0, m.defence)).assign(false, sai.get());
        // A bot is listed as available at the area where it stands, so the one at 600 has to be
        // fetched from the far area before it can be assigned to home.
        AIStrategicArea* at = m.x < 300 ? home : far;
        auto it = at->getAvailableDefenders(1).find(static_cast<int>(m.id));
        sai->assignBot(it, home->getId(), static_cast<int>(m.id), false);
    }
    home->getAssignedUnits(1).insert(9); // a bot the manager no longer knows

    struct Case {
        int assigned, wanted;
        bool answer, released;
    };
    // (3 - 3) / 4 is short, (6 - 3) / 4 = 0.75 keeps, (10 - 3) / 4 = 1.75 releases.
    for (const Case c : {Case{3, 4, false, false}, Case{6, 4, true, false}, Case{10, 4, true, true}}) {
        // The strengths are set by hand over the same members each time. The releasing case has to
        // come last, as bot 1 is gone after it.
        home->sideState(1)->assignedStrength = c.assigned;
        home->sideState(1)->wantedStrength = c.wanted;
        EXPECT_EQ(home->releaseSurplus(1), c.answer) << c.assigned;
        EXPECT_EQ(sai->isBotFree(1), c.released) << c.assigned;
        EXPECT_EQ(home->sideState(1)->assignedStrength, c.released ? 7 : c.assigned) << c.assigned;
    }
    // Bot 1 was released, and the unknown id 9 has been dropped from the set as well.
    EXPECT_EQ(home->getAssignedUnits(1), (AIStrategicObject::BotSet{0, 2}));
}

// Order times start at 0, so the game time of a row is also how long the bot has been idle. Rows
// sit half a second either side of 20 on foot and past 35 in a vehicle; unfinished waypoints
// prevent a new order even at 40.
TEST_F(Units, AnIdleBotIsReorderedAfterTwentySecondsOnFootAndThirtyFiveInAVehicle)
{
    AIStrategicArea* home = area("home", 100, 100);
    struct Case {
        bool onFoot;
        float at;
        bool finished;
        bool reordered;
    };
    const Case cases[] = {
        {true, 19.5f, true, false}, {true, 20.5f, true, true},  {false, 20.5f, true, false},
        {false, 35.5f, true, true}, {true, 40.0f, false, false},
    };
    // Keeps the soldiers alive for the whole test, as each player holds only a raw pointer to its
    // own.
    std::vector<std::unique_ptr<FakeAIObject>> soldiers;
    unsigned id = 0;
    for (const Case& c : cases) {
        StrategicUnit& equipment = unit(1, Pos3(100, 0, 100));
        SAI::BotInfo& info = placed(id, equipment);
        info.assign(true, sai.get());
        FakeBot& b = botOf(id);
        soldiers.push_back(std::make_unique<FakeAIObject>());
        // A bot is on foot when its soldier's information entry 1 is the very equipment the bot
        // uses; 0 stands for the vehicle case.
        soldiers.back()->information[1] = c.onFoot ? equipment.handle() : 0u;
        b.player.soldier = soldiers.back().get();
        auto* idle = new FakeWaypoints(Pos3(100, 0, 100));
        idle->m_finished = c.finished;
        b.setWaypoints(idle);
        timer.gameTime = c.at;
        sai->updateBotPositions();
        // Only the addresses are compared, since the old waypoints may have been replaced by the
        // new order.
        EXPECT_EQ(b.getWaypoints() != idle, c.reordered) << id;
        EXPECT_EQ(info.orderTime, c.reordered ? c.at : 0.0f) << id;
        sai->removeBot(&b); // out of the later cases
        ++id;
    }
    EXPECT_TRUE(home->getPresentUnits(1).empty());
}

// Looks zones up by name in a map the test fills, with null for an unknown name. It does not own
// the zones.
class Zones final : public ILandingZones {
public:
    AILandingZone* getAILandingZone(const std::string& name) override
    {
        const auto it = zones.find(name);
        return it == zones.end() ? nullptr : it->second;
    }
    std::map<std::string, AILandingZone*> zones;
};

TEST_F(Units, LandingCraftAreSentToTheBeachOfTheFirstLandingPlaceOnTheirRoute)
{
    AIStrategicArea* a = area("a", 100, 100);
    AIStrategicArea* b = area("b", 200, 200);
    AIStrategicArea* c = area("c", 300, 300);
    AILandingZone beach("beach", 0, Pos2(180, 180), Pos2(220, 220), LZXMin);
    Zones zones;
    zones.zones["beach"] = &beach;
    b->attachLandingZone("beach");
    constexpr int craft = 1;
    b->addToLandingZoneUsers(craft);
    c->addToLandingZoneUsers(craft); // but it has no zone
    botWith(0, unit(1, Pos3(100, 0, 100), craft));
    botWith(1, unit(1, Pos3(100, 0, 100), 0));

    struct Case {
        const char* name;
        unsigned bot;
        AIStrategicArea::Route route;
        unsigned kind;
        std::vector<int> tags; // of the points given
    };
    // Every order is given by c. An empty route still yields c itself as the point, and a route of
    // a, b, c leaves out its first area, so the tank gets b and c. The craft's route is cut at b,
    // the first area that both lists the craft as a user and has a zone.
    const Case cases[] = {
        {"through a landing place: to its beach, no points", 0, {a, b, c}, WaypointList::WPKMoveToBeachLanding, {}},
        {"to a landing place", 0, {b}, WaypointList::WPKBeachLanding, {}},
        {"a landing place without zone is ground", 0, {}, WaypointList::WPKMoveTo, {c->getId()}},
        {"a tank crosses the landing place", 1, {a, b, c}, WaypointList::WPKMoveTo, {b->getId(), c->getId()}},
    };
    for (const Case& k : cases) {
        c->orderBot(1, k.route, static_cast<int>(k.bot));
        WaypointList* given = botOf(k.bot).getWaypoints();
        ASSERT_NE(given, nullptr) << k.name;
        EXPECT_EQ(given->getId(), k.kind) << k.name;
        if (auto* landing = dynamic_cast<WPLanding*>(given)) {
            EXPECT_EQ(landing->m_zone, &beach) << k.name;
        }
        // Stays null for waypoints that carry no points, so their tags compare as empty.
        const TaggedWaypoints* points = nullptr;
        if (auto* move = dynamic_cast<WPMoveTo*>(given))
            points = &move->m_points;
        if (auto* move = dynamic_cast<WPMoveToBeachLanding*>(given))
            points = &move->m_points;
        std::vector<int> tags;
        if (points)
            for (const auto& [p, tag] : *points)
                tags.push_back(tag);
        EXPECT_EQ(tags, k.tags) << k.name;
    }
}

TEST_F(Units, AnAreaKnowsTheMobileVehiclesWithAFreeSeatAroundIt)
{
    AIStrategicArea* depot = area("depot", 100, 100);
    struct Case {
        const char* name;
        bool occupied, mobile;
        int kind; // an information type, -1 for none
        float x;
        int grid;
        bool known;
    };
    const Case cases[] = {
        {"an empty jeep", false, true, -1, 100, 1, true},
        {"an empty jeep nobody owns", false, true, -1, 105, 0, true},
        {"a full jeep", true, true, -1, 100, 1, false},
        {"an empty boat", false, true, ITNaval, 100, 1, false},
        {"an empty gun", false, false, -1, 100, 1, false},
        {"an empty jeep far off", false, true, -1, 300, 1, false},
    };
    std::vector<unsigned> expected;
    for (const Case& c : cases) {
        StrategicUnit& u = unit(1, Pos3(c.x, 0, 100), 0, c.mobile);
        u.body.occupied = c.occupied;
        if (c.kind >= 0)
            u.ofKind(c.kind);
        u.fileIn(world, c.grid);
        if (c.known)
            expected.push_back(u.handle());
    }
    std::vector<unsigned> known;
    depot->getKnownEmptyVehicles(known, 1);
    // The order in which the area reports vehicles is not part of the test. The expected list is
    // not sorted, so it relies on handles rising in order of creation.
    std::sort(known.begin(), known.end());
    EXPECT_EQ(known, expected);

    // Spare vehicles draw bots to the group beside them, less those already heading there.
    world.groups = {4};
    world.eligible = {4};
    world.positions = {{4, {100, 0, 100}}};
    // Both jeeps known to the depot are near group 4. The first search counts 2 and sends someone
    // there, so the second finds only 1 left to fill.
    for (const int spare : {2, 1}) {
        BotSpawner::findSuitableSpawnGroup(1);
        EXPECT_EQ(BotSpawner::pointWeights()[0].spareVehicles, spare);
    }
}

// Bit n of the mask stands for vehicle group n, so two groups give 3. Cleaning group 0 leaves 2,
// and cleaning group 1 leaves 0, at which point the record itself is removed.
TEST_F(Units, CleaningAGroupOutOfTheMergedDistancesDropsRecordsLeftWithoutOne)
{
    settings->createVehicleGroup("land");
    settings->createVehicleGroup("sea");
    AIStrategicArea* a = area("a", 100, 100);
    AIStrategicArea* b = area("b", 130, 140);
    a->addNeighbour(b);
    a->setAsDirty(1);
    a->validateDistances(1);
    // The same area at the same distance for both groups is one record with both bits.
    ASSERT_EQ(a->getUnitDistances(1).size(), 2u);
    // The size check before this loop matters: with no records the loop would pass without testing
    // anything.
    for (const AreaDistanceInfo& e : a->getUnitDistances(1))
        EXPECT_EQ(e.groupMask, 3);
    a->cleanUnitDistances(1, 0);
    for (const AreaDistanceInfo& e : a->getUnitDistances(1))
        EXPECT_EQ(e.groupMask, 2);
    a->cleanUnitDistances(1, 1);
    EXPECT_TRUE(a->getUnitDistances(1).empty());
}

} // namespace
} // namespace vhtest::ai
