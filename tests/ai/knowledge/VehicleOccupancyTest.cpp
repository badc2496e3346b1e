// A vehicle counts as occupied when its primary object or one of its seats
// is, seen through the records the asking side holds of them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/KnowledgeFixture.h"
#include "support/FakeVehicleObject.h"

namespace vhtest::ai {
namespace {

using kelv::vh::ai::AIObject;
using kelv::vh::ai::AITemplate;

// A hull that holds seats and has no seat of its own.
class Hull : public PlaceObject {
public:
    kelv::sarn::world::ICompositeObject* getChild() override { return child; }
    kelv::sarn::world::ICompositeObject* child = nullptr;
};

class VehicleOccupancyTest : public ::testing::Test {
protected:
    VehicleOccupancyTest()
    {
        seatTemplate->m_secondary = true;
        for (auto* t : {hullTemplate.get(), seatTemplate.get()})
            EXPECT_TRUE(t->addPlugIn(std::make_shared<kelv::vh::ai::AITemplateUnit>()));
    }
    // The AI objects go first. The bodies are members and outlive them, so their links are cleared
    // and do not point to released objects.
    ~VehicleOccupancyTest() override
    {
        for (AIObject* o : made)
            o->release();
        hull.m_aiObject = nullptr;
        for (auto& s : seats)
            s->m_aiObject = nullptr;
    }
    VehicleOccupancyTest(const VehicleOccupancyTest&) = delete;
    VehicleOccupancyTest& operator=(const VehicleOccupancyTest&) = delete;

    // Links body and AI object both ways but does not start the object: build calls init once the
    // whole vehicle is linked.
    AIObject& carry(kelv::sarn::world::IObject& body, AITemplate& t)
    {
        AIObject* o = t.createAIObject(1, &body);
        o->setObject(&body);
        body.m_aiObject = o;
        // The order matters to the tests: build carries the hull first, so made[0] is the hull and
        // made[1] the first seat.
        made.push_back(o);
        return *o;
    }
    // The hull with two seats, the second one manned or not.
    AIObject& build(bool secondSeatManned)
    {
        // The seats form a sibling list: the hull's child is the first seat, whose next sibling is
        // the second. Each seat also points up to the hull, so the vehicle can be walked from any
        // part.
        kelv::sarn::world::ICompositeObject* previous = nullptr;
        for (int i = 0; i < 2; ++i) {
            FakeVehicleObject& seat = *seats.emplace_back(std::make_unique<FakeVehicleObject>());
            seat.m_parent = &hull;
            (previous ? static_cast<kelv::sarn::world::IObject*>(previous)->m_nextSibling : hull.child) = &seat;
            previous = &seat;
        }
        seats[1]->occupied = secondSeatManned;
        AIObject& whole = carry(hull, *hullTemplate);
        for (auto& s : seats)
            carry(*s, *seatTemplate);
        // The hull is started before its seats, and only after every part has its AI object.
        whole.init();
        for (AIObject* o : made)
            if (o != &whole)
                o->init();
        return whole;
    }

    ScopedInformationPool pool;
    FakeAITimer timer;
    FakeAIEnvironment world;
    std::shared_ptr<AITemplate> hullTemplate = std::make_shared<AITemplate>("hullAI");
    std::shared_ptr<AITemplate> seatTemplate = std::make_shared<AITemplate>("seatAI");
    Hull hull;
    std::vector<std::unique_ptr<FakeVehicleObject>> seats;
    std::vector<AIObject*> made;
};

TEST_F(VehicleOccupancyTest, AMannedSeatMakesTheWholeVehicleOccupiedForEveryPartAsked)
{
    AIObject& whole = build(true);
    // The vehicle belongs to side 1, yet sides 0 and 2 must get the same answer from their own
    // records.
    for (int side : {0, 1, 2}) {
        EXPECT_TRUE(kelv::vh::ai::vehicleOccupied(whole.getInformation(side), side)) << side;
        // made[1] is the empty first seat; it counts as occupied because the other seat is manned.
        EXPECT_TRUE(kelv::vh::ai::vehicleOccupied(made[1]->getInformation(side), side)) << "an empty seat, " << side;
    }
}

TEST_F(VehicleOccupancyTest, AnEmptyVehicleAndAnUnknownHandleAreNotOccupied)
{
    AIObject& whole = build(false);
    EXPECT_FALSE(kelv::vh::ai::vehicleOccupied(whole.getInformation(2), 2));
    // Both 0 and c_noHandle stand for no object and have to give a plain false.
    EXPECT_FALSE(kelv::vh::ai::vehicleOccupied(0, 2));
    EXPECT_FALSE(kelv::vh::ai::vehicleOccupied(kelv::vh::ai::c_noHandle, 2));
}

} // namespace
} // namespace vhtest::ai
