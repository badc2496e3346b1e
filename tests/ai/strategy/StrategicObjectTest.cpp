// A strategic object's per-side bookkeeping: the bots available, assigned
// and present, the assigned share of the wanted strength, the statuses a
// side change sets, and its random positions.
#include <gtest/gtest.h>

#include "ai/strategy/AIStrategicArea.h"
#include "ai/strategy/AIStrategicObjectManager.h"
#include "base/Random.h"

namespace vhtest::ai {
namespace {

using kelv::vh::ai::AIStrategicArea;
using kelv::vh::ai::AIStrategicObject;
using kelv::vh::ai::StatusMapEnums;

// Exercises one small area by itself, then the manager that numbers and finds such areas. Each
// area test starts from a fresh copy of this one, whose bots, strengths and statuses are kept
// apart for sides 1 and 2. The manager is a single shared instance, so its test resets it before
// use and again at the end.
AIStrategicArea area() { return AIStrategicArea("a", {0, 0}, {10, 20}, 5.0f, 1); }

TEST(StrategicObject, BotSetsPerSideAndTheirErrors)
{
    AIStrategicArea a = area();
    EXPECT_EQ(a.unregisterAllAvailableAttackers(1), 0);
    EXPECT_TRUE(a.registerAvailableAttacker(4, 1));
    EXPECT_TRUE(a.registerAvailableAttacker(7, 1));
    // Bot 4 is already an attacker for side 1; the sets are separate by role and by side, so this
    // is no duplicate.
    EXPECT_TRUE(a.registerAvailableDefender(4, 2));
    EXPECT_FALSE(a.registerAvailableAttacker(4, 3)); // no such side
    EXPECT_EQ(a.getNumberOfAvailableBots(true, 1), 2);
    EXPECT_EQ(a.getNumberOfAvailableBots(false, 1), 0);
    EXPECT_TRUE(a.unregisterAvailableAttacker(4, 1));
    EXPECT_FALSE(a.unregisterAvailableAttacker(4, 1));
    auto it = a.getAvailableDefenders(2).begin();
    // The iterator is passed by reference and moved on to the element after the removed one, here
    // the end. That lets a caller remove while looping.
    EXPECT_TRUE(a.unregisterAvailableDefender(it, 2));
    EXPECT_TRUE(it == a.getAvailableDefenders(2).end());
    // The end iterator is refused instead of being erased, which would be undefined for a standard
    // container.
    EXPECT_FALSE(a.unregisterAvailableDefender(it, 2));
    // Answers how many were removed: only bot 7 was left.
    EXPECT_EQ(a.unregisterAllAvailableAttackers(1), 1);
    EXPECT_EQ(a.getNumberOfAvailableAttackers(0), 0);
    auto none = a.getAvailableAttackers(1).begin();
    EXPECT_FALSE(a.bookBot(true, 1, none)); // nothing at the iterator

    EXPECT_TRUE(a.setAsPresentUnit(3, 2));
    EXPECT_TRUE(a.setAsPresentUnit(5, 2));
    EXPECT_TRUE(a.isPresentUnit(3, 2));
    EXPECT_FALSE(a.isPresentUnit(3, 1));
    // Removal answers the unit that follows the removed one, so 3 leads to 5. Removing 3 again
    // finds nothing and gives the end, with 5 still present.
    EXPECT_EQ(*a.removeAsPresentUnit(3, 2), 5);
    EXPECT_TRUE(a.removeAsPresentUnit(3, 2) == a.getPresentUnits(2).end());
    EXPECT_EQ(a.getNumberOfPresentUnits(2), 1);
}

TEST(StrategicObject, AssignedShareStatusesAndAllowedGroups)
{
    AIStrategicArea a = area();
    // With no strength wanted the share counts as full, which avoids a division by zero. A side
    // that does not exist gets the same answer further down.
    EXPECT_FLOAT_EQ(a.getAssignedPartOfWantedStrength(1), 1.0f);
    a.sideState(1)->wantedStrength = 4;
    a.sideState(1)->assignedStrength = 3;
    EXPECT_FLOAT_EQ(a.getAssignedPartOfWantedStrength(1), 0.75f);
    EXPECT_FLOAT_EQ(a.getAssignedPartOfWantedStrength(7), 1.0f);
    EXPECT_NE(a.getBattleStatistics(2), a.getBattleStatistics(1));
    EXPECT_EQ(a.getStrategicStatistics(0), nullptr);
    EXPECT_TRUE(a.isAttack(1));
    a.setAttack(false, 1);
    EXPECT_FALSE(a.isAttack(1));

    // Taking the area for one side also sets the status seen by the other: hostile for side 2.
    a.setSide(1);
    EXPECT_EQ(a.getStatus(2), StatusMapEnums::Hostile);
    a.setSide(0);
    EXPECT_EQ(a.getSide(), 0);
    EXPECT_EQ(a.getStatus(1), StatusMapEnums::Owned); // until the reset
    a.resetStatus();
    EXPECT_EQ(a.getStatus(1), StatusMapEnums::Neutral);

    // An empty list allows each group; the first one added turns it into a list of the only groups
    // allowed.
    EXPECT_TRUE(a.isAllowedVehicleGroup(5));
    a.addAllowedVehicleGroup(3);
    EXPECT_TRUE(a.isAllowedVehicleGroup(3));
    EXPECT_FALSE(a.isAllowedVehicleGroup(5));
    EXPECT_FALSE(a.isAllowedVehicleGroup(-1));
    // The argument is a bit mask: 8 is the bit of group 3, and one allowed bit is enough.
    EXPECT_TRUE(a.allowsSomeVehicleGroups(8 | 1));
    EXPECT_FALSE(a.allowsSomeVehicleGroups(1));
    a.addExpelledUnit(2);
    EXPECT_TRUE(a.isExpelledUnit(2));
    EXPECT_FALSE(a.isExpelledUnit(-2));
}

TEST(StrategicObject, RandomPositionsLieInTheAreasOwnBox)
{
    // An area reaches from its corner (0, 0) to twice its position less the corner.
    AIStrategicArea a = area();
    a.sideState(1)->extent = 2.0f; // the base's extent no longer decides for an area
    kelv::sarn::Vec2 out;
    // A factor of 0 removes the random part and leaves the corner.
    a.randomizePos(1, 0.0f, out);
    EXPECT_FLOAT_EQ(out.x, 0.0f);
    EXPECT_FLOAT_EQ(out.y, 0.0f);
    for (int i = 0; i < 50; ++i) {
        a.randomizePos(1, 1.0f, out);
        EXPECT_GE(out.x, 0.0f);
        EXPECT_LE(out.x, 20.0f);
        EXPECT_GE(out.y, 0.0f);
        EXPECT_LE(out.y, 40.0f);
    }
}

TEST(StrategicObjectManager, NumbersCategoriesAndTheClosestObject)
{
    using kelv::vh::ai::AIStrategicObjectManager;
    AIStrategicObjectManager* m = AIStrategicObjectManager::getInstance();
    // Clears whatever other tests left in the shared manager.
    m->reset();
    m->createNewCategory("coast");
    m->createNewCategory("hills");
    m->createNewCategory("coast");
    EXPECT_EQ(m->getNumberOfCategories(), 3);
    // The name was created twice; the lookup answers the first number.
    EXPECT_EQ(m->getCategoryFromName("coast"), 0);
    ASSERT_TRUE(m->create("b", {0, 0}, {1, 1}, 1.0f, "hills"));
    ASSERT_TRUE(m->create("a", {0, 0}, {1, 1}, 1.0f, "coast"));
    // Names are unique: the second "a" is refused although it lies elsewhere, and afterwards no
    // area is active.
    EXPECT_FALSE(m->create("a", {0, 0}, {2, 2}, 1.0f, "coast"));
    EXPECT_EQ(m->getActiveArea(), nullptr);
    // Numbers follow the order of creation, not the name.
    EXPECT_EQ(m->getStrategicArea(0)->getName(), "b");
    EXPECT_EQ(m->getStrategicArea(2), nullptr);
    EXPECT_EQ(m->getStrategicAreaOfCategory(0, 1), m->getStrategicArea(0));
    // The first argument is the area's own number, not its place within the category: "a" is in
    // category 0, but area 0 is "b" of category 1, so the answer is null.
    EXPECT_EQ(m->getStrategicAreaOfCategory(0, 0), nullptr);
    EXPECT_EQ(m->getStrategicObjectOfCategory(-1, 0), nullptr);
    // Every gravity 0: the lowest number above -1, nothing above 0.
    EXPECT_EQ(m->getClosestObject(kelv::sarn::Vec3(), 1), m->getStrategicObject(0));
    EXPECT_EQ(m->getClosestObject(kelv::sarn::Vec3(), 0, -1, 1), nullptr);
    // A flag that was not set stays unset.
    ASSERT_TRUE(m->setActive("a"));
    EXPECT_EQ(m->removeObjectTypeFlag(AIStrategicArea::Base), 0);
    // A type outside the range is answered with -1, apart from 0 for no flags.
    EXPECT_EQ(m->addObjectTypeFlag(AIStrategicArea::NumberOfObjectTypes), -1);
    m->reset();
    EXPECT_EQ(m->getClosestObject(kelv::sarn::Vec3(), 1), nullptr);
}

} // namespace
} // namespace vhtest::ai
