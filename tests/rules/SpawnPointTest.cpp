// Team spawn points and their groups: when a point is usable, which groups a
// point joins and leaves, what a group answers, and the template's checks
// and script.
#include <cmath>
#include <limits>

#include "SpawnFixture.h"
#include "base/PlatformRandom.h"
#include "base/WorldPref.h"
#include "support/FakeArmor.h"
#include "support/FakeVehicleObject.h"
#include "geometry/GeometryTemplateManager.h"
#include "geometry/SimpleGeomTemplate.h"
#include "world/IGeometry.h"

namespace vhtest::rules {
namespace {

using kelv::sarn::c_DTWarning;

// Drives spawn points, their groups and the manager directly, without console text. A template
// makes a point, place() positions and initialises it, and the group it joins then answers for it:
// an average position, a usable point to spawn at, a team. The tests change the fixture's host,
// terrain, entry search or armour between calls and expect the next query to follow. Minimum
// height and entry options are read from the template at each query, while a point's group and
// spawn id stay as they were when it was made.
TEST_F(SpawnTest, UsabilityFollowsAreaGroundHeightAndVehicles)
{
    FakeVehicleObject vehicle;
    const float none = -1.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        Pos3 at;
        // Negative turns the height test off. Zero is a real minimum: a point 0.5 below ground
        // fails with 0 and passes with -1.
        float minHeight = -1.0f;
        bool enter = false;
        bool aiEnter = false;
        bool area = false; // the combat area 10, 20, 30 wide, 40 deep
        int material = 1;
        float water = -10.0f;
        bool isAI = false;
        // Negative means that the search finds no vehicle; otherwise it is the distance the search
        // reports.
        float vehicleAt = -1.0f;
        // The defaults describe a usable point, so a row names only what it changes.
        bool usable = true;
    } cases[] = {
        {.name = "inside", .at = {50, 1, 50}},
        {.name = "on the terrain's far corner", .at = {100, 1, 200}},
        {.name = "past the terrain's x", .at = {100.01f, 1, 50}, .usable = false},
        {.name = "below the terrain's x", .at = {-0.01f, 1, 50}, .usable = false},
        {.name = "past the terrain's z", .at = {50, 1, 200.01f}, .usable = false},
        {.name = "no position", .at = {nan, 1, 50}, .usable = false},
        {.name = "on the combat area's edge", .at = {40, 1, 60}, .area = true},
        {.name = "on its near corner", .at = {10, 1, 20}, .area = true},
        {.name = "just past the combat area", .at = {40.01f, 1, 60}, .area = true, .usable = false},
        {.name = "on the terrain, off the combat area", .at = {5, 1, 50}, .area = true, .usable = false},
        {.name = "on harmful ground", .at = {50, 1, 50}, .material = 7, .usable = false},
        {.name = "harmful ground however high", .at = {50, 100, 50}, .material = 7, .usable = false},
        {.name = "1.5 above ground, 2 needed", .at = {50, 1.5f, 50}, .minHeight = 2, .usable = false},
        {.name = "2 above ground, 2 needed", .at = {50, 2, 50}, .minHeight = 2},
        {.name = "height counts from water above ground", .at = {50, 2.5f, 50}, .minHeight = 2, .water = 1, .usable = false},
        {.name = "3 above ground, 2 above water", .at = {50, 3, 50}, .minHeight = 2, .water = 1},
        {.name = "below ground, minimum 0", .at = {50, -0.5f, 50}, .minHeight = 0, .usable = false},
        {.name = "below ground, test off", .at = {50, -0.5f, 50}, .minHeight = none},
        {.name = "human, vehicle at 5", .at = {50, 1, 50}, .enter = true, .vehicleAt = 5},
        {.name = "human, vehicle at 6", .at = {50, 1, 50}, .enter = true, .vehicleAt = 6, .usable = false},
        {.name = "bot, vehicle at 15", .at = {50, 1, 50}, .enter = true, .isAI = true, .vehicleAt = 15},
        {.name = "bot, vehicle at 16", .at = {50, 1, 50}, .enter = true, .isAI = true, .vehicleAt = 16, .usable = false},
        {.name = "human, no vehicle", .at = {50, 1, 50}, .enter = true, .usable = false},
        {.name = "bots' entry, human without vehicle", .at = {50, 1, 50}, .aiEnter = true},
        {.name = "bots' entry, bot without vehicle", .at = {50, 1, 50}, .aiEnter = true, .isAI = true, .usable = false},
        {.name = "bots' entry, bot with vehicle at 15", .at = {50, 1, 50}, .aiEnter = true, .isAI = true, .vehicleAt = 15},
    };
    // One point serves all the rows, so the loop sets every condition anew and nothing carries
    // over from the row before.
    VHSpawnPoint* point = place(m_point, {50, 1, 50});
    ASSERT_NE(point, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        point->setAbsolutePosition(c.at);
        m_point->m_minSpawnHeight = c.minHeight;
        m_point->m_options.enterOnSpawn = c.enter;
        m_point->m_options.aiEnterOnSpawn = c.aiEnter;
        m_host.useCombatArea = c.area;
        // The area is a near corner in x and z, then a width and a depth. It reaches x 10 + 30 =
        // 40 and z 20 + 40 = 60, edges included, so 40 passes and 40.01 fails.
        m_host.area[0] = 10;
        m_host.area[1] = 20;
        m_host.area[2] = 30;
        m_host.area[3] = 40;
        m_terrain.material = c.material;
        // Height is taken from the higher of ground and water. With water at 1, a point at 2.5 is
        // only 1.5 up and fails a minimum of 2, while one at 3 just meets it.
        m_terrain.water = c.water;
        // enterOnSpawn asks for a vehicle for humans and bots alike, aiEnterOnSpawn for bots only.
        // The rows place a human's limit between 5 and 6, and a bot's between 15 and 16.
        m_entries.found = c.vehicleAt >= 0.0f ? &vehicle : nullptr;
        m_entries.distance = c.vehicleAt;
        EXPECT_EQ(point->getActive(c.isAI, 1), c.usable);
    }
}

TEST_F(SpawnTest, PointsBelowCriticallyDamagedArmourAreNotUsed)
{
    kelv::sarn::world::IObject* carrier = make();
    auto* armor = new FakeArmor;
    armor->hitPoints = 50.0f;
    armor->criticalDamage = 20.0f;
    carrier->setComponent(kelv::vh::rules::IID_IArmor, armor);
    // The test gives up its own reference here; the write to hitPoints further down relies on the
    // carrier keeping the armour alive.
    armor->release();
    VHSpawnPoint* point = place(m_point, {50, 1, 50});
    ASSERT_NE(point, nullptr);
    carrier->addChild(point);
    // Placed again once it is a child, so that the carrier's own position has no say in where the
    // point stands.
    point->setAbsolutePosition({50, 1, 50});
    m_spawns->getSpawnGroup(1)->m_team = 1;
    EXPECT_TRUE(point->getActive(false, 1));
    EXPECT_EQ(m_spawns->getSpawnGroup(1)->getSpawnPoint(false), point);

    // Equal counts as critical: 20 hit points against a limit of 20 already rule the point out,
    // and with it the only point its group has.
    armor->hitPoints = 20.0f;
    EXPECT_FALSE(point->getActive(false, 1));
    EXPECT_FALSE(m_spawns->getSpawnGroup(1)->getActive(false));
    EXPECT_EQ(m_spawns->getSpawnGroup(1)->getSpawnPoint(false), nullptr);
    // Its position leaves the group's average at the next change.
    point->setAbsolutePosition({60, 1, 50});
    // No usable point is left to average, so the answer is the zero vector and not the point's new
    // place at 60.
    EXPECT_EQ(m_spawns->getSpawnGroup(1)->getPos(), Vec3(0, 0, 0));
}

TEST_F(SpawnTest, APointSwitchedOffByItsVehicleIsNotUsedUntilSwitchedOn)
{
    VHSpawnPoint* point = place(m_point, {50, 1, 50});
    ASSERT_NE(point, nullptr);
    m_spawns->getSpawnGroup(1)->m_team = 1;
    // The face a manned vehicle switches its carried points through.
    auto* face = static_cast<kelv::vh::gameobjects::ISpawnPointSwitch*>(
        point->queryInterface(kelv::vh::gameobjects::IID_ISpawnPointSwitch));
    ASSERT_NE(face, nullptr);
    // The switch overrules everything else: the point stands on good ground, yet both its own
    // answer and the group's choice turn it down.
    face->setEnabled(false);
    EXPECT_FALSE(face->getEnabled());
    EXPECT_FALSE(point->getActive(false, 1));
    EXPECT_EQ(m_spawns->getSpawnGroup(1)->getSpawnPoint(false), nullptr);
    face->setEnabled(true);
    EXPECT_TRUE(point->getActive(false, 1));
    EXPECT_EQ(m_spawns->getSpawnGroup(1)->getSpawnPoint(false), point);

    // New object spawners read the manager's dummy display.
    ASSERT_EQ(kelv::vh::gameobjects::spawnerDummyDisplay, m_spawns);
    // Set through the manager and read back through the spawners' pointer, which shows that both
    // lead to the same state.
    m_spawns->showDummy(true);
    EXPECT_TRUE(kelv::vh::gameobjects::spawnerDummyDisplay->showsDummy());
    EXPECT_EQ(kelv::vh::gameobjects::spawnerDummyDisplay->getSpawnerDummyGeometry(), "vehicle_spawn");
    m_spawns->showDummy(false);
}

// Shown dummies are the points' "soldier_spawn" geometry, for points there
// and points made while they show.
TEST_F(SpawnTest, ShownDummiesGiveThePointsTheirGeometry)
{
    namespace geom = kelv::sarn::geom;
    using kelv::sarn::SmartPtr;
    auto geometry = SmartPtr<geom::GeometryTemplateManager>::adopt(new geom::GeometryTemplateManager);
    auto dummy = SmartPtr<geom::SimpleGeomTemplate>::adopt(new geom::SimpleGeomTemplate);
    geometry->addTemplate(dummy.get(), "soldier_spawn");
    // The global takes a plain pointer to a manager this test owns, so it has to be set back to
    // null before the test ends.
    geom::geometryTemplateManager = geometry.get();
    // Null covers both a point without a geometry component and a geometry without a template.
    const auto shown = [](VHSpawnPoint* p) {
        auto* g = static_cast<geom::IGeometry*>(
            p->queryComponent(kelv::sarn::world::IID_IGeometry, kelv::sarn::world::IID_IGeometry));
        return g != nullptr ? g->getTemplate() : nullptr;
    };
    VHSpawnPoint* before = place(m_point, {50, 1, 50});
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(shown(before), nullptr);
    // One point is made before this call and one after it, because the two get their geometry at
    // different moments.
    m_spawns->showDummy(true);
    VHSpawnPoint* during = place(m_point, {60, 1, 60});
    ASSERT_NE(during, nullptr);
    EXPECT_EQ(shown(before), dummy.get());
    EXPECT_EQ(shown(during), dummy.get());
    EXPECT_TRUE(during->m_flags & kelv::sarn::world::OFVisible);
    m_spawns->showDummy(false);
    // Hiding is judged by the visible flag; whether the geometry itself stays is left open.
    EXPECT_FALSE(before->m_flags & kelv::sarn::world::OFVisible);
    geom::geometryTemplateManager = nullptr;
}

TEST_F(SpawnTest, APointLeavesTheGroupItJoined)
{
    VHSpawnPoint* a = place(m_point, {0, 0, 0});
    VHSpawnPoint* b = place(m_point, {10, 0, 20});
    VHSpawnPointTemplate* other = makeTemplate("other", 2);
    VHSpawnPoint* c = place(other, {30, 0, 30});
    ASSERT_TRUE(a && b && c);
    VHSpawnGroup* one = m_spawns->getSpawnGroup(1);
    VHSpawnGroup* two = m_spawns->getSpawnGroup(2);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->getPoints().size(), 2u);
    // The mean of the two points: x (0 + 10) / 2 = 5 and z (0 + 20) / 2 = 10.
    EXPECT_EQ(one->getPos(), Vec3(5, 0, 10));
    EXPECT_EQ(two->getPos(), Vec3(30, 0, 30));
    // Nothing here called setGroup: making the points left the last one's group current.
    EXPECT_EQ(m_spawns->getGroup(), 2u);
    // The list runs over all groups, one line to a point, in the order they were made.
    EXPECT_EQ(m_spawns->listSpawnPoints(),
              "id" + std::to_string(a->m_id) + "\nid" + std::to_string(b->m_id) + "\nid" + std::to_string(c->m_id) + "\n");

    // The template now names group 2: a's moves and its removal still concern group 1.
    m_point->m_group = 2;
    // Group 1 now averages (20 + 10) / 2 = 15 and (40 + 20) / 2 = 30. Had the point followed its
    // template, group 2's position would have moved instead.
    a->setAbsolutePosition({20, 0, 40});
    EXPECT_EQ(one->getPos(), Vec3(15, 0, 30));
    EXPECT_EQ(two->getPos(), Vec3(30, 0, 30));
    // Destroying the point takes it out of both its group and the manager's list, leaving b alone
    // to set group 1's position.
    a->immediateDestroy();
    EXPECT_EQ(one->getPoints().size(), 1u);
    EXPECT_EQ(two->getPoints().size(), 1u);
    EXPECT_EQ(one->getPos(), Vec3(10, 0, 20));
    EXPECT_EQ(m_spawns->getSpawnPoints().size(), 2u);

    // A point not in the list is not removed twice; null and no group are refused.
    EXPECT_EQ(m_spawns->remove(a), nullptr);
    EXPECT_FALSE(m_spawns->add(nullptr));
    // This clears the groups as well as the points. With no current group left, even a valid point
    // is refused.
    m_spawns->removeAll();
    EXPECT_EQ(m_spawns->getGroupPtr(), nullptr);
    EXPECT_FALSE(m_spawns->add(b));
}

TEST_F(SpawnTest, GroupsAboveTheLastAreRefused)
{
    EXPECT_TRUE(m_spawns->setGroup(127));
    EXPECT_FALSE(m_spawns->setGroup(128));
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "ZKT: group nr out of range!"));
    // The refused call leaves the earlier choice in place.
    EXPECT_EQ(m_spawns->getGroup(), 127u);
    EXPECT_EQ(m_spawns->getSpawnGroup(128), nullptr);

    const struct {
        int group;
        const char* warning;
    } refused[] = {{-1, "No SpawnGroup set"}, {128, "Spawngroup to big big"}, {200, "Spawngroup to big big"}};
    // The second "big" in the warnings is this template's name. -1 counts as no group set and has
    // a warning of its own, while 128 and above are too large.
    VHSpawnPointTemplate* big = makeTemplate("big", 0);
    for (const auto& r : refused) {
        SCOPED_TRACE(r.group);
        big->m_group = r.group;
        EXPECT_EQ(big->createObject(), nullptr);
        EXPECT_TRUE(m_debug.contains(c_DTWarning, r.warning));
    }
    big->m_group = 127;
    EXPECT_NE(place(big, {1, 1, 1}), nullptr);
    EXPECT_EQ(m_spawns->getSpawnGroup(127)->getPoints().size(), 1u);
    // A negative group the template lets through joins nothing.
    big->m_group = -5;
    // Only -1 is taken as unset, so -5 still yields an object. It enters neither a group nor the
    // manager's list, whose single entry is the point in group 127.
    VHSpawnPoint* stray = place(big, {1, 1, 1});
    ASSERT_NE(stray, nullptr);
    EXPECT_EQ(stray->getJoinedGroup(), VHSpawnPoint::c_noGroup);
    EXPECT_EQ(m_spawns->getSpawnPoints().size(), 1u);
}

TEST_F(SpawnTest, AGroupIsUsableOnlyWithAUsablePointOnTheServer)
{
    m_spawns->setGroup(4);
    VHSpawnGroup* empty = m_spawns->getGroupPtr();
    EXPECT_FALSE(empty->getActive(false));
    // A client goes by the group's active flag alone, even without points; the server also wants a
    // usable point in it.
    m_host.isServer = false;
    EXPECT_TRUE(empty->getActive(false));
    empty->m_active = false;
    EXPECT_FALSE(empty->getActive(false));
    m_host.isServer = true;

    ASSERT_NE(place(m_point, {50, 1, 50}), nullptr);
    VHSpawnGroup* group = m_spawns->getSpawnGroup(1);
    // Each flag shuts out the other kind of player, so with both set nobody may use the group.
    const struct {
        bool onlyAI, onlyHuman, human, bot;
    } cases[] = {{false, false, true, true}, {true, false, false, true}, {false, true, true, false},
                 {true, true, false, false}};
    for (const auto& c : cases) {
        group->m_onlyForAI = c.onlyAI;
        group->m_onlyForHuman = c.onlyHuman;
        EXPECT_EQ(group->getActive(false), c.human);
        EXPECT_EQ(group->getActive(true), c.bot);
    }
}

TEST_F(SpawnTest, APointIsDrawnFromTheUsableOnes)
{
    // The second point, at x 500, lies far off the 100 wide terrain, but it keeps its index in
    // this array.
    VHSpawnPoint* points[] = {place(m_point, {10, 1, 10}), place(m_point, {500, 1, 10}),
                              place(m_point, {20, 1, 10}), place(m_point, {30, 1, 10})};
    VHSpawnGroup* group = m_spawns->getSpawnGroup(1);
    int draw = 0;
    // The source reads draw by reference, so each row can set the next number. It must be taken
    // out again before draw goes out of scope.
    kelv::sarn::setPlatformRandomSource([&draw] { return draw; });
    // The second point is off the terrain: three remain, taken by draw mod 3.
    const struct {
        int draw;
        // An index into points, not into the usable ones. A draw of 4 gives 4 mod 3 = 1, the
        // second usable point, which is points[2].
        int chosen;
    } cases[] = {{0, 0}, {1, 2}, {2, 3}, {4, 2}, {5, 3}};
    for (const auto& c : cases) {
        draw = c.draw;
        EXPECT_EQ(group->getSpawnPoint(false), points[c.chosen]) << c.draw;
    }
    kelv::sarn::setPlatformRandomSource({});
}

TEST_F(SpawnTest, TeamsCountTheirGroupsWithPoints)
{
    VHSpawnPointTemplate* t3 = makeTemplate("three", 3);
    VHSpawnPointTemplate* t5 = makeTemplate("five", 5);
    // Group 5 gets its point first, yet the list below must come out in ascending order, as 1 and
    // 5.
    place(t5, {1, 1, 1});
    place(m_point, {1, 1, 1});
    place(t3, {1, 1, 1});
    m_spawns->setGroup(2); // team 1's, without points
    for (int g : {1, 2, 5})
        m_spawns->getSpawnGroup(g)->m_team = 1;
    m_spawns->getSpawnGroup(3)->m_team = 2;
    // Group 2 also belongs to team 1 but has no points, so neither the list nor the count includes
    // it.
    EXPECT_EQ(m_spawns->getGroupListForTeam(1), (std::vector<int>{1, 5}));
    EXPECT_EQ(m_spawns->getGroupsForTeam(1), 2);
    EXPECT_EQ(m_spawns->getGroupsForTeam(2), 1);
    EXPECT_EQ(m_spawns->getGroupsForTeam(3), 0);
    EXPECT_EQ(m_spawns->getGroupListForTeam(2), (std::vector<int>{3}));

    EXPECT_TRUE(m_spawns->canTeamGetAnySpawnGroup(1));
    // Group 3 is the only one with points that team 1 doesn't hold. Once it is locked, team 1 has
    // nothing left to gain, while team 2 can still take 1 or 5.
    m_spawns->getSpawnGroup(3)->m_enableToChangeTeam = false;
    EXPECT_FALSE(m_spawns->canTeamGetAnySpawnGroup(1));
    EXPECT_TRUE(m_spawns->canTeamGetAnySpawnGroup(2));
    // A group whose team may not change keeps it whatever a control point says.
    m_spawns->getSpawnGroup(3)->setTeam(1);
    EXPECT_EQ(m_spawns->getSpawnGroup(3)->getTeam(), 2);
}

TEST_F(SpawnTest, ObjectSpawnersAreListedByIdUntilTheyGo)
{
    kelv::sarn::world::IObject* a = make();
    kelv::sarn::world::IObject* b = make();
    // Spawners and game code reach the manager through these two ways in, and both must lead to
    // the fixture's manager.
    EXPECT_EQ(kelv::vh::gameobjects::spawnerGroups, m_spawns);
    EXPECT_EQ(kelv::vh::rules::getVHSpawnPointManager(), m_spawns);
    m_spawns->addObjectSpawner(3, a);
    m_spawns->addObjectSpawner(3, b);
    m_spawns->addObjectSpawner(4, a);
    // Id 0 means no group for a spawner: the call is ignored and no list is made for it.
    m_spawns->addObjectSpawner(0, b);
    ASSERT_NE(m_spawns->getObjectSpawner(3), nullptr);
    EXPECT_EQ(*m_spawns->getObjectSpawner(3), (std::vector<kelv::sarn::world::IObject*>{a, b}));
    EXPECT_EQ(m_spawns->getObjectSpawner(0), nullptr);
    // One call takes the spawner out of every list it is in, here 3 and 4.
    m_spawns->removeObjectSpawner(a);
    EXPECT_EQ(*m_spawns->getObjectSpawner(3), (std::vector<kelv::sarn::world::IObject*>{b}));
    // A list that has been emptied stays and is not null; null is the answer for an id that never
    // had one.
    ASSERT_NE(m_spawns->getObjectSpawner(4), nullptr);
    EXPECT_TRUE(m_spawns->getObjectSpawner(4)->empty());
}

TEST_F(SpawnTest, TheTemplateWritesItsSpawnLinesAfterItsBase)
{
    m_point->m_spawnRotation = Vec3(90, 0, 0);
    m_point->m_spawnPreventionDelay = 2.5f;
    m_point->m_spawnId = 4;
    m_point->m_options.aiEnterOnSpawn = true;
    m_point->m_minSpawnHeight = 3.0f;
    const std::string text = scriptOf(m_point);
    // These lines must close the script in exactly this order, values left at their defaults
    // included. Of what comes before them only the opening create line is checked.
    EXPECT_TRUE(text.ends_with("ObjectTemplate.setSpawnRotation 90/0/0\n"
                               "ObjectTemplate.setSpawnPositionOffset 0/0/0\n"
                               "ObjectTemplate.setSpawnPreventionDelay 2.5\n"
                               "ObjectTemplate.setSpawnId 4\n"
                               "ObjectTemplate.setGroup 1\n"
                               "ObjectTemplate.setEnterOnSpawn 0\n"
                               "ObjectTemplate.setAIEnterOnSpawn 1\n"
                               "ObjectTemplate.setSpawnAsParaTroper 0\n"))
        << text;
    EXPECT_TRUE(text.starts_with("ObjectTemplate.create SpawnPoint point\n")) << text;
}

TEST_F(SpawnTest, APointKeepsItsDelayAndPlacesWhatSpawns)
{
    m_point->m_spawnPreventionDelay = 10.0f;
    m_point->m_spawnId = 9;
    VHSpawnPoint* point = place(m_point, {50, 1, 50});
    // Changed after the point was made, which must go on answering 9.
    m_point->m_spawnId = 1;
    EXPECT_EQ(point->getSpawnId(), 9u);
    // The clock is shared by the whole program, so it is set here and not assumed. Time 0 is well
    // within the delay of 10, but a point that has spawned nothing yet is not occupied.
    kelv::sarn::WorldPref::mWorldTime = 0.0;
    EXPECT_FALSE(point->isOccupied(0.0f));
    // Without an object to place, the spawn is refused.
    EXPECT_FALSE(point->spawn(nullptr, 0.0f));
    kelv::sarn::world::IObject* thing = make();
    EXPECT_TRUE(point->spawn(thing, 0.0f));
    EXPECT_EQ(thing->getAbsolutePosition(), Pos3(50, 1, 50));
    // The point has several interfaces, whose addresses within the object may differ, so it is
    // cast to the one asked for before comparing.
    EXPECT_EQ(point->queryInterface(kelv::vh::rules::IID_IVHSpawnPoint), static_cast<IVHSpawnPoint*>(point));
}

} // namespace
} // namespace vhtest::rules
