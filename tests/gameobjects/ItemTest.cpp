// Items made from their template: what they copy, their turning while free,
// enable and disable, the team rule, and the hand-over to and from a carrier.
#include <cmath>

#include "GameObjectsFixture.h"
#include "gameobjects/Item.h"
#include "gameobjects/ItemTemplate.h"
#include "support/FakeItemContainer.h"
#include "support/StubPlayer.h"

namespace vhtest::gameobjects {
namespace {

namespace go = kelv::vh::gameobjects;

class Carrier : public StubPlayer {
public:
    explicit Carrier(int id) : m_id(id) {}
    int getId() override { return m_id; }

private:
    int m_id;
};

class ItemTest : public GameObjectsTest {
protected:
    go::ItemTemplate* itemTemplate(const std::string& name)
    {
        return static_cast<go::ItemTemplate*>(m_templates->createTemplate(go::CID_ItemTemplate, name));
    }
    // A test below expects create to have listed the item in m_roots, so that the teardown
    // destroys it.
    go::Item* item(go::ItemTemplate* t) { return static_cast<go::Item*>(create(t)); }

    // The angle, in radians, of the forward row about the vertical.
    static float heading(const IObject* o)
    {
        const Vec3 f = o->getAbsoluteTransformation().getRow(2);
        // Zero means facing along +z. The result wraps at half a turn, so the tests stay below
        // 3.14 radians when they add up steps.
        return std::atan2(f.x, f.z);
    }
};

TEST_F(ItemTest, ItemCopiesTypeAndTeamAndAnswersItsFaces)
{
    go::ItemTemplate* t = itemTemplate("medal");
    // -1 stands for no type and no team until a script or a test sets them.
    EXPECT_EQ(t->getItemType(), -1);
    EXPECT_EQ(t->getTeam(), -1);
    EXPECT_FALSE(t->getTeamChange());
    EXPECT_EQ(t->m_yawSpeed, 1.0f);
    // The cast matters: an interface that is a further base can have another address than the
    // template itself.
    EXPECT_EQ(t->queryInterface(go::IID_IItemTemplate), static_cast<go::IItemTemplate*>(t));
    EXPECT_EQ(t->queryImplementation(go::CID_ItemTemplate), t);
    EXPECT_EQ(t->queryImplementation(CID_BundleTemplate), t);
    t->setItemType(4);
    t->setTeam(2);
    t->setItemIndex(6);

    go::Item* i = item(t);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->getItemType(), 4);
    EXPECT_EQ(i->getTeam(), 2);
    EXPECT_EQ(i->getItemIndex(), 6);
    EXPECT_EQ(i->getOwnerId(), -1);
    EXPECT_TRUE(i->isEnabled());
    EXPECT_TRUE(i->isReadyToUse());
    EXPECT_EQ(i->queryInterface(go::IID_IItem), static_cast<go::IItem*>(i));
    EXPECT_EQ(i->queryInterface(IID_IItemObject), static_cast<IItemObject*>(i));
    // A later template change is not the item's.
    t->setItemType(5);
    EXPECT_EQ(i->getItemType(), 4);

    // The team changes only where the template allows it.
    i->setTeam(1);
    EXPECT_EQ(i->getTeam(), 2);
    t->setTeamChange(true);
    i->setTeam(1);
    EXPECT_EQ(i->getTeam(), 1);
}

TEST_F(ItemTest, AFreeItemTurnsByItsYawSpeedAtEachUpdate)
{
    go::ItemTemplate* still = itemTemplate("still");
    // Set before the item is made, because the update flag is already checked right after
    // creation.
    still->m_yawSpeed = 0.0f;
    go::Item* resting = item(still);
    EXPECT_EQ(resting->m_flags & OFHasUpdate, 0u) << "an item that never turns wants no update";
    resting->handleUpdate(1.0f, 0);
    EXPECT_NEAR(heading(resting), 0.0f, 1e-6f);

    // This template keeps the default yaw speed of 1.
    go::ItemTemplate* spinning = itemTemplate("spinning");
    go::Item* free = item(spinning);
    EXPECT_NE(free->m_flags & OFHasUpdate, 0u);
    // A position away from the origin shows that the item turns about its own axis: a turn about
    // the world origin would move it.
    free->setAbsolutePosition(Pos3(3.0f, 4.0f, 5.0f));
    // One radian a call, whatever the step.
    free->handleUpdate(0.01f, 0);
    // The size of the angle is compared, so the test does not fix the direction of the turn.
    EXPECT_NEAR(std::fabs(heading(free)), 1.0f, 1e-4f);
    free->handleUpdate(5.0f, 0);
    EXPECT_NEAR(std::fabs(heading(free)), 2.0f, 1e-4f);
    const Pos3 p = free->getAbsolutePosition();
    EXPECT_NEAR(p.x, 3.0f, 1e-5f);
    EXPECT_NEAR(p.y, 4.0f, 1e-5f);
    EXPECT_NEAR(p.z, 5.0f, 1e-5f);
    EXPECT_NEAR(free->getAbsoluteTransformation().getRow(1).y, 1.0f, 1e-5f) << "it stays upright";

    // Held still by the argument, or by being attached.
    const float before = heading(free);
    free->handleUpdate(1.0f, 4);
    // An exact comparison is right here, since a held item's matrix must not be touched at all.
    EXPECT_EQ(heading(free), before);
    IObject* holder = make();
    holder->addChild(free);
    // The holder now answers for the item, so it replaces the item in m_roots; left in the list,
    // the item would be destroyed twice. The erase relies on the item being found, as erasing
    // end() is undefined.
    m_roots.erase(std::find(m_roots.begin(), m_roots.end(), free));
    m_roots.push_back(holder);
    const Mat4 relative = free->getRelativeTransformation();
    free->handleUpdate(1.0f, 0);
    // The relative matrix is compared because an attached item moves with its holder, and only a
    // turn of its own would change this one.
    EXPECT_TRUE(sameMatrix(free->getRelativeTransformation(), relative));
}

TEST_F(ItemTest, EnableAndDisableSwitchTheDisabledFlagOnce)
{
    go::Item* i = item(itemTemplate("radio"));
    // The return value tells whether the state changed, and a new item is already enabled.
    EXPECT_FALSE(i->enable()) << "already enabled";
    EXPECT_EQ(i->m_flags & OFDisabled, 0u);
    i->disable();
    EXPECT_FALSE(i->isEnabled());
    EXPECT_NE(i->m_flags & OFDisabled, 0u);
    // A second disable must leave the flag set and not toggle it.
    i->disable();
    EXPECT_NE(i->m_flags & OFDisabled, 0u);
    EXPECT_TRUE(i->enable());
    EXPECT_TRUE(i->isEnabled());
    EXPECT_EQ(i->m_flags & OFDisabled, 0u);
    EXPECT_EQ(i->getUpdateFrequencyType(), UFTDefault);
}

TEST_F(ItemTest, PickupPutsTheItemIntoItsSlotAndDropTakesItOut)
{
    go::ItemTemplate* t = itemTemplate("binoculars");
    go::Item* i = item(t);
    FakeItemContainer soldier;
    Carrier carrier(7);
    Carrier other(8);

    // No index of its own: the carrier chooses (-1 is passed on).
    i->handlePickup(&carrier, &soldier);
    EXPECT_EQ(i->getOwnerId(), 7);
    EXPECT_EQ(soldier.getItem(-1), i);

    // The item exists already, yet the next pickup uses slot 5, because the index is read from the
    // template at that time.
    t->setItemIndex(5);
    // The owner is 7 and the drop names player 8; the owner is cleared all the same.
    i->handleDrop(&other, &soldier);
    EXPECT_EQ(i->getOwnerId(), -1) << "whoever drops it";
    EXPECT_EQ(soldier.removed, std::vector<IPlayerObject*>{i});
    i->handlePickup(&carrier, &soldier);
    EXPECT_EQ(soldier.getItem(5), i);

    // A carrier without item slots takes nothing.
    go::Item* j = item(t);
    IObject* crate = make();
    m_roots.push_back(crate);
    // Without a place for the item the owner must stay -1, or the item would belong to a player
    // who does not carry it. The hand weapon differs: it takes its owner even when no carrier is
    // given.
    j->handlePickup(&carrier, crate);
    EXPECT_EQ(j->getOwnerId(), -1);
    j->handleDrop(&carrier, nullptr);
    EXPECT_EQ(j->getOwnerId(), -1);
}

} // namespace
} // namespace vhtest::gameobjects
