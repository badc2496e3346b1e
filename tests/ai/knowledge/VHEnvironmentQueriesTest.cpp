// The AI's world interface over the sides' grids of real AI objects: a
// radius query appends nobody's records before the asking side's, the
// enemy search's default radius follows the bot's kind and counts only
// manned enemies, and a missing strategic object reads as safe and cold.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ai/framework/VHEnvironment.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/KnowledgeFixture.h"
#include "support/FakeAIBot.h"
#include "ai/strategy/AIStrategicArea.h"
#include "base/SmartPtr.h"
#include "support/FakeVehicleObject.h"
#include "world/ObjectManager.h"

namespace vhtest::ai {
namespace {

using kelv::sarn::Pos3;
using kelv::vh::ai::AIObject;
using kelv::vh::ai::AITemplate;
using Handles = kelv::vh::ai::IAIEnvironment::Handles;

// Each started object is made known to all sides, so whether a query returns it depends on the
// query's own filters and not on who has seen it.
class VHEnvironmentQueriesTest : public ::testing::Test {
protected:
    VHEnvironmentQueriesTest()
    {
        for (auto* t : {&units, &aircraft})
            EXPECT_TRUE(t->addPlugIn(std::make_shared<kelv::vh::ai::AITemplateUnit>()));
        aircraft.addType(kelv::vh::ai::ITAir);
    }
    // Released in the destructor's body, while the bodies in places and vehicles are still there.
    ~VHEnvironmentQueriesTest() override
    {
        for (AIObject* o : made)
            o->release();
    }
    VHEnvironmentQueriesTest(const VHEnvironmentQueriesTest&) = delete;
    VHEnvironmentQueriesTest& operator=(const VHEnvironmentQueriesTest&) = delete;

    AIObject& start(AITemplate& t, kelv::sarn::world::IObject& body, int side)
    {
        AIObject* o = t.createAIObject(side, &body);
        o->setObject(&body);
        o->init();
        // Every side knows of it, so each side's grid holds a record of it.
        for (int s = 0; s < kelv::vh::ai::VHEnvironment::c_sides; ++s)
            o->getInformation(s);
        made.push_back(o);
        return *o;
    }
    // A unit of the template at p.
    AIObject& unit(AITemplate& t, Pos3 p, int side)
    {
        // The reference stays good when the vector grows, because the object is on the heap and
        // only its pointer moves.
        PlaceObject& body = *places.emplace_back(std::make_unique<PlaceObject>());
        body.m_position = p;
        body.m_matrix.setTranslation(p);
        return start(t, body, side);
    }
    // A vehicle at p, manned or not.
    AIObject& vehicle(Pos3 p, int side, bool manned)
    {
        FakeVehicleObject& body = *vehicles.emplace_back(std::make_unique<FakeVehicleObject>());
        body.setAbsolutePosition(p);
        body.occupied = manned;
        return start(units, body, side);
    }

    ScopedInformationPool pool;
    FakeAITimer timer;
    kelv::vh::ai::VHEnvironment world{8, kelv::sarn::Vec2(1024.0f, 1024.0f)};
    AITemplate units{"unit"};
    AITemplate aircraft{"plane"};
    std::vector<std::unique_ptr<PlaceObject>> places;
    std::vector<std::unique_ptr<FakeVehicleObject>> vehicles;
    std::vector<AIObject*> made;
};

TEST_F(VHEnvironmentQueriesTest, ARadiusQueryAppendsNobodysRecordsBeforeTheSidesOwn)
{
    // Seen from 10/10 the first three are 0, 2 and about 1.4 m away, well within the 5 m asked
    // for, and far is about 269 m off.
    AIObject& nobodys = unit(units, Pos3(10, 0, 10), 0);
    AIObject& ours = unit(units, Pos3(12, 0, 10), 2);
    AIObject& theirs = unit(units, Pos3(11, 0, 11), 1);
    AIObject& far = unit(units, Pos3(200, 0, 200), 2);

    Handles out{7};
    world.getObjectsWithinRadius(out, Pos3(10, 0, 10), 5.0f, 2, true, nullptr);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front(), 7u) << "appended to what the list held";
    // An object is listed once for each of the two grids that hold it, so the query can return two
    // handles for the same one. With all six records there are 1 + 3 + 3 = 7 entries.
    std::vector<unsigned> nobodysGrid, sideGrid;
    for (AIObject* o : {&nobodys, &ours, &theirs}) {
        // A handle of 0 means that the side has no record, and then there is nothing to expect.
        if (o->getInformation(0) != 0)
            nobodysGrid.push_back(o->getInformation(0));
        if (o->getInformation(2) != 0)
            sideGrid.push_back(o->getInformation(2));
    }
    ASSERT_FALSE(nobodysGrid.empty());
    ASSERT_FALSE(sideGrid.empty());
    ASSERT_EQ(out.size(), 1 + nobodysGrid.size() + sideGrid.size());
    // The split lies past the 7 and side 0's handles, whose order among themselves is left open.
    const auto split = out.begin() + 1 + static_cast<std::ptrdiff_t>(nobodysGrid.size());
    EXPECT_TRUE(std::is_permutation(out.begin() + 1, split, nobodysGrid.begin())) << "side 0's grid first";
    EXPECT_TRUE(std::is_permutation(split, out.end(), sideGrid.begin()));
    EXPECT_EQ(std::count(out.begin(), out.end(), far.getInformation(2)), 0);

    EXPECT_EQ(world.getSecurity(5, 2), 1.0f) << "no strategic object: safe";
    EXPECT_EQ(world.getTemperature(5, 2), 0.0f);
}

TEST_F(VHEnvironmentQueriesTest, TheEnemySearchReachesFurtherFromTheAirAndCountsMannedEnemies)
{
    // Distances are from 500/500, where both searchers stand: 70 is inside 75, while 500 is only
    // inside 600.
    AIObject& near = vehicle(Pos3(570, 0, 500), 2, true); // 70 away
    AIObject& distant = vehicle(Pos3(500, 0, 1000), 2, true); // 500 away
    // Just 10 m away, so only the missing crew can rule it out; the friend below is nearer still
    // and fails by its side.
    vehicle(Pos3(510, 0, 500), 2, false);                     // empty
    vehicle(Pos3(505, 0, 505), 1, true);                      // a friend
    AIObject& onFoot = unit(units, Pos3(500, 0, 500), 1);
    AIObject& flying = unit(aircraft, Pos3(500, 0, 500), 1);

    // A negative radius asks for the default, which follows the searcher's ITAir type. A given
    // radius is used as it is, so 600 finds the distant one from the ground too.
    const struct {
        const char* name;
        AIObject* self;
        float radius;
        std::vector<AIObject*> found;
    } cases[] = {
        {"on the ground, default 75", &onFoot, -1.0f, {&near}},
        {"in the air, default 600", &flying, -1.0f, {&near, &distant}},
        {"given 5", &flying, 5.0f, {}},
        {"given 600 on the ground", &onFoot, 600.0f, {&near, &distant}},
    };
    for (const auto& c : cases) {
        FakeBot bot(1, nullptr);
        bot.side = 1;
        // The bot, its equipment and the expected results all use side 1's handles, as the same
        // object has another handle on another side.
        bot.equipment = c.self->getInformation(1);
        Handles out;
        world.getEnemyObjects(out, &bot, c.radius);
        std::vector<unsigned> expected;
        for (AIObject* o : c.found)
            expected.push_back(o->getInformation(1));
        std::sort(out.begin(), out.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(out, expected) << c.name;
    }
}

TEST_F(VHEnvironmentQueriesTest, AnAreaFindsTheFirstControlPointAnywhereInItsBox)
{
    using kelv::sarn::world::objectManager;
    auto objects = kelv::sarn::SmartPtr<kelv::sarn::world::ObjectManager>::adopt(new kelv::sarn::world::ObjectManager);
    kelv::sarn::world::IObjectManager* previous = objectManager;
    // The area looks up control points through the global manager, so the test's own one takes its
    // place until the last line.
    objectManager = objects.get();
    kelv::vh::ai::AIStrategicArea area("C", {10, 20}, {40, 60}, 1.0f, 1);
    auto lookUp = [&](std::initializer_list<Pos3> points) {
        // The old points go first, so the index returned counts only the points of this call.
        places.clear();
        objects->getControlPointVector().clear();
        for (const Pos3& p : points) {
            places.push_back(std::make_unique<PlaceObject>());
            places.back()->m_position = p;
            objects->addControlPoint(places.back().get());
        }
        area.addObjectTypeFlag(kelv::vh::ai::AIStrategicArea::ControlPoint);
        return area.getControlPoint();
    };
    // Corner 10/20 and centre 40/60: the box runs to 70/100.
    EXPECT_EQ(lookUp({Pos3(60, 0, 90)}), 0) << "off the centre";
    // Both corners count as inside. The far one follows from the centre: 2 * 40 - 10 = 70 and 2 *
    // 60 - 20 = 100.
    EXPECT_EQ(lookUp({Pos3(70, 0, 100)}), 0) << "the far corner";
    EXPECT_EQ(lookUp({Pos3(10, 0, 20)}), 0) << "the near corner";
    EXPECT_EQ(lookUp({Pos3(75, 0, 90)}), -1);
    EXPECT_EQ(lookUp({Pos3(60, 0, 101)}), -1);
    // Index 0 is outside the box, and 1 wins over 2 although 2 is right at the centre: order
    // decides, not nearness.
    EXPECT_EQ(lookUp({Pos3(0, 0, 0), Pos3(65, 0, 95), Pos3(40, 0, 60)}), 1) << "the first inside";
    places.clear();
    // Put back before objects goes out of scope, or the global would point to a manager that is
    // gone.
    objectManager = previous;
}

} // namespace
} // namespace vhtest::ai
