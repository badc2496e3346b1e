// The item, firearms and objective networkables: golden bits, fields at and
// past their ranges, and what a receiving peer applies to its own owner.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "replication/FireArmsNetworkable.h"
#include "replication/ItemNetworkable.h"
#include "replication/NetworkableOwnerTest.h"
#include "replication/ObjectiveNetworkable.h"
#include "support/DebugRecorder.h"

namespace vhtest::net {
namespace {

using world::FireArmsNetworkable;
using world::ItemNetworkable;
using world::ObjectiveNetworkable;
using Item = Bound<ItemNetworkable, FakeItem>;
using Arms = Bound<FireArmsNetworkable, FakeFireArms>;
using Objective = Bound<ObjectiveNetworkable, FakeObjective>;

// The three components as 32-bit IEEE floats. Positions in these tests travel as plain floats, so
// they can be compared exactly.
const std::string c_floats123 = bits(0x3F800000, 32) + bits(0x40000000, 32) + bits(0xC0400000, 32); // 1, 2, -3

class ItemNetworkableTest : public NetworkableOwnerTest {
protected:
    DebugRecorder m_debug;
};

// The update holds a 5-bit mask, then position, owner id, item type, the enabled bit and team, in
// the order of the mask bits. The receiver reads them in that same order.
TEST_F(ItemNetworkableTest, GoldenBitsAndTheReceiverAppliesEveryField)
{
    Item sender;
    ASSERT_TRUE(sender.init());
    EXPECT_EQ(sender.changes(), 0u);
    sender.owner->setAbsolutePosition(Pos3(1.0f, 2.0f, -3.0f));
    sender.owner->ownerId = 5;
    sender.owner->itemType = 2;
    sender.owner->team = 1;
    // The flag and the item's own enabled field are separate: the flag does not stop recording
    // here, while it does for a firearm or an engine.
    sender.owner->updateFlags(world::OFDisabled, 0); // an item records all the same
    sender.owner->enabled = false;
    EXPECT_EQ(sender.changes(), 0x1Fu);
    const std::string golden = bits(0x1F, 5) + c_floats123 + bits(5, 32) + bits(2, 32) + "0" + bits(1, 32);
    ASSERT_EQ(updateOf(*sender.net, 0x1F), golden);
    EXPECT_EQ(sender.net->getMinimumBitSize(), 6u);

    Item receiver;
    ASSERT_TRUE(receiver.init());
    receive(*receiver.net, golden, 25.0f);
    const FakeItem& r = *receiver.owner;
    EXPECT_EQ(r.getAbsolutePosition().z, -3.0f);
    EXPECT_EQ(r.ownerId, 5);
    EXPECT_EQ(r.itemType, 2);
    EXPECT_FALSE(r.enabled);
    // The fake counts its calls, so this shows that the item was disabled through its method, and
    // just once.
    EXPECT_EQ(r.disables, 1);
    EXPECT_EQ(r.team, 1);
    EXPECT_EQ(receiver.net->newest().time, 25.0f);
    EXPECT_TRUE(m_debug.texts(c_DTWarning).empty());
}

TEST_F(ItemNetworkableTest, WholeNumbersTravelAsTheyAre)
{
    // The ends of the int range show that these fields are not clamped: -1 goes out as 32 set bits
    // and comes back as -1.
    for (const int value : {-1, INT_MIN, INT_MAX, 0}) {
        Item sender, receiver;
        ASSERT_TRUE(sender.init());
        ASSERT_TRUE(receiver.init());
        sender.owner->ownerId = sender.owner->itemType = sender.owner->team = value;
        sender.changes();
        // Position and the enabled bit are left out, so the three words follow the mask directly.
        const unsigned mask = ItemNetworkable::BOwnerId | ItemNetworkable::BItemType | ItemNetworkable::BTeam;
        const std::string word = bits(static_cast<std::uint32_t>(value), 32);
        const std::string wire = updateOf(*sender.net, mask);
        EXPECT_EQ(wire, bits(mask, 5) + word + word + word) << value;
        receive(*receiver.net, wire);
        EXPECT_EQ(receiver.owner->ownerId, value);
        EXPECT_EQ(receiver.owner->itemType, value);
        EXPECT_EQ(receiver.owner->team, value);
    }
}

TEST_F(ItemNetworkableTest, EmptyMaskChangesNothingAndAMoveKeepsTheRotation)
{
    Item receiver;
    ASSERT_TRUE(receiver.init());
    Mat4 turned;
    // A quaternion holds half the angle, so 0.3 here is a turn of 0.6 about y, the angle checked
    // after the move.
    Quat(0.0f, std::sin(0.3f), 0.0f, std::cos(0.3f)).toMat(turned);
    turned.setTranslation(Vec3(7.0f, 0.0f, 0.0f));
    receiver.owner->setAbsoluteTransformation(turned);
    // The owner was moved after init, so writing back the seeded state would pull it away from x =
    // 7. The enable and disable counters must stay at zero too.
    receive(*receiver.net, "00000");
    EXPECT_EQ(receiver.owner->getAbsolutePosition().x, 7.0f);
    EXPECT_EQ(receiver.owner->enables + receiver.owner->disables, 0);
    receive(*receiver.net, "10000" + c_floats123);
    EXPECT_EQ(receiver.owner->getAbsolutePosition().x, 1.0f);
    EXPECT_NEAR(receiver.owner->getAbsoluteTransformation()[2][0], std::sin(0.6f), 1e-5f);

    // A cut update applies nothing.
    receive(*receiver.net, "01000" + bits(9, 20));
    // The mask announces an owner id of 32 bits and 20 are there, so the read fails and the id
    // keeps its initial -1.
    EXPECT_EQ(m_debug.texts(c_DTWarning), std::vector<std::string>{"error reading data"});
    EXPECT_EQ(receiver.owner->ownerId, -1);
}

class FireArmsNetworkableTest : public NetworkableOwnerTest {
protected:
    DebugRecorder m_debug;
};

TEST_F(FireArmsNetworkableTest, GoldenBitsAndEveryWriteTellsTheSourceWhetherToReload)
{
    Arms sender;
    // The first entry is the number of rounds in the magazine in use; the length of the list is
    // the number of magazines.
    sender.owner->magazines = {12, 30};
    ASSERT_TRUE(sender.init());
    EXPECT_EQ(sender.changes(), 0u);
    EXPECT_EQ(sender.net->getMinimumBitSize(), 2u);
    // rounds + 1 over 0 to 31 (6 bits), magazines + 1 over 0 to 4 (3 bits): 11 with the mask
    ASSERT_EQ(updateOf(*sender.net, 3), "11" + bits(13, 6) + bits(3, 3));
    // Writing has a side effect on the sender's own firearm: with 12 rounds left it is marked
    // loaded and no reload is asked for.
    EXPECT_TRUE(sender.owner->magazineLoaded);
    EXPECT_FALSE(sender.owner->reloadRequest);

    sender.owner->magazines = {};
    sender.owner->magazineLoaded = false;
    // An emptied list changes both fields, since there is no first magazine to count rounds in.
    EXPECT_EQ(sender.changes(), 3u);
    EXPECT_EQ(updateOf(*sender.net, 0), "00"); // an empty mask tells it too
    EXPECT_TRUE(sender.owner->reloadRequest);
    EXPECT_FALSE(sender.owner->magazineLoaded);
}

TEST_F(FireArmsNetworkableTest, ReadsAndFillsTheFirearmThatHoldsTheMagazines)
{
    Arms sender;
    auto* holder = new FakeFireArms;
    holder->magazines = {4};
    sender.owner->magazines = {30, 30, 30};
    // From here the magazines are read from the holder, although init still seeds the history from
    // the firearm itself. The two disagree, so the first check reports both fields as changed.
    sender.owner->source = holder;
    ASSERT_TRUE(sender.init());
    EXPECT_EQ(sender.net->newest().magazineCount, 3); // seeded from the firearm itself
    EXPECT_EQ(sender.changes(), 3u);                  // then recorded from the holder
    EXPECT_EQ(sender.net->newest().rounds, 4);
    EXPECT_EQ(sender.net->newest().magazineCount, 1);
    // The test created the holder and gives up its own reference here.
    holder->release();
}

TEST_F(FireArmsNetworkableTest, RangesFollowTheTemplatesAndValuesPastThemAreClamped)
{
    struct Case {
        const char* what;
        int magSize, numOfMag;
        std::vector<int> magazines;
        std::string wire; // after the 2-bit mask 11
        std::vector<int> received; // the receiver starts with {1, 1, 1}
    };
    // Adding one leaves code 0 for -1, the value for "none". With 30 rounds per magazine the codes
    // run from 0 to 31; 45 rounds are limited to 30 and sent as 31. Without a magazine size only
    // code 0 remains, in one bit, and the receiver keeps its first magazine.
    const Case cases[] = {
        {"a full first magazine", 30, 3, {30}, bits(31, 6) + bits(2, 3), {30}},
        {"more rounds than fit", 30, 3, {45, 30}, bits(31, 6) + bits(3, 3), {30, 1}},
        {"more magazines than fit", 30, 3, {5, 1, 1, 1, 1}, bits(6, 6) + bits(4, 3), {5, 1, 1}},
        {"no magazine size", -1, 3, {12, 1, 1}, "0" + bits(4, 3), {1, 1, 1}},
        // A count of -1 leaves the list alone, and the rounds with it.
        {"no magazine count", 30, -1, {12}, bits(13, 6) + "0", {1, 1, 1}},
        {"one magazine left", 30, 3, {7}, bits(8, 6) + bits(2, 3), {7}},
        {"an empty magazine", 30, 3, {0, 30, 30}, bits(1, 6) + bits(4, 3), {0, 1, 1}},
    };
    for (const Case& c : cases) {
        Arms sender, receiver;
        // The field widths come from the template values on each side, so these must match or the
        // receiver would split the bits differently.
        sender.owner->magSize = receiver.owner->magSize = c.magSize;
        sender.owner->numOfMag = receiver.owner->numOfMag = c.numOfMag;
        sender.owner->magazines = c.magazines;
        // The ones mark what the update did not touch: rounds go into the first magazine, and a
        // smaller count shortens the list without altering the others.
        receiver.owner->magazines = {1, 1, 1};
        ASSERT_TRUE(sender.init());
        ASSERT_TRUE(receiver.init());
        const std::string wire = updateOf(*sender.net, 3);
        EXPECT_EQ(wire, "11" + c.wire) << c.what;
        receive(*receiver.net, wire);
        EXPECT_EQ(receiver.owner->magazines, c.received) << c.what;
    }
}

TEST_F(FireArmsNetworkableTest, ReceivedCountsResizeTheListAndRoundsSetTheLoadFlags)
{
    Arms receiver;
    receiver.owner->magazines = {1};
    ASSERT_TRUE(receiver.init());
    receive(*receiver.net, "01" + bits(4, 3)); // three magazines
    // Code 4 means three magazines. The two added ones are filled to the magazine size of 30,
    // while the first keeps its single round.
    EXPECT_EQ(receiver.owner->magazines, (std::vector<int>{1, 30, 30}));
    // Code 1 is zero rounds, a real value that empties the magazine and asks for a reload, unlike
    // code 0, which leaves it alone.
    receive(*receiver.net, "10" + bits(1, 6)); // no rounds
    EXPECT_EQ(receiver.owner->magazines.front(), 0);
    EXPECT_TRUE(receiver.owner->reloadRequest);
    EXPECT_FALSE(receiver.owner->magazineLoaded);
    receive(*receiver.net, "11" + bits(13, 6) + bits(2, 3));
    // Code 2 means one magazine, so the list shrinks from three entries to one, holding 13 - 1 =
    // 12 rounds.
    EXPECT_EQ(receiver.owner->magazines, std::vector<int>{12});
    EXPECT_TRUE(receiver.owner->magazineLoaded);

    // A cut update applies nothing.
    receive(*receiver.net, "11" + bits(13, 6));
    EXPECT_EQ(m_debug.texts(c_DTWarning), std::vector<std::string>{"error reading data"});
    EXPECT_EQ(receiver.owner->magazines, std::vector<int>{12});
}

TEST_F(FireArmsNetworkableTest, DisabledFirearmRecordsNothing)
{
    Arms arms;
    ASSERT_TRUE(arms.init());
    arms.owner->updateFlags(world::OFDisabled, 0);
    arms.owner->magazines = {3};
    const std::uint32_t newest = arms.net->getNewestIndex();
    EXPECT_EQ(arms.changes(), 0u);
    // The magazines were changed after disabling, so a recorded entry would have moved the index.
    EXPECT_EQ(arms.net->getNewestIndex(), newest);
}

class ObjectiveNetworkableTest : public NetworkableOwnerTest {
protected:
    DebugRecorder m_debug;
};

TEST_F(ObjectiveNetworkableTest, GoldenBitsAndCompletionAtAndPastItsRange)
{
    Objective sender;
    ASSERT_TRUE(sender.init());
    sender.owner->setAbsolutePosition(Pos3(1.0f, 2.0f, -3.0f));
    sender.owner->completion = 1.0f;
    EXPECT_EQ(sender.changes(), 3u);
    const std::string golden = "11" + c_floats123 + bits(31, 5);
    ASSERT_EQ(updateOf(*sender.net, 3), golden);
    // Two mask bits and the five of the completion; the position's 96 bits are not counted.
    EXPECT_EQ(sender.net->getMinimumBitSize(), 7u);
    Objective receiver;
    ASSERT_TRUE(receiver.init());
    receive(*receiver.net, golden, 70.0f);
    EXPECT_EQ(receiver.owner->getAbsolutePosition().y, 2.0f);
    // What arrives is read from the fake's stored field; completion is the field the sender side
    // is read from.
    EXPECT_EQ(receiver.owner->stored, 1.0f);
    EXPECT_EQ(receiver.net->newest().time, 70.0f);

    struct Case {
        float completion;
        unsigned code; // of (c + 1) / 2 in 5 bits, truncated
        float received;
    };
    // For 0.5 the code is 0.75 of 31 = 23.25, cut to 23, which reads back as 23 / 15.5 - 1, about
    // 0.484. Values past the range end at code 0 or 31, and a value that is not a number takes the
    // middle code 15.
    const Case cases[] = {
        {-1.0f, 0, -1.0f}, {0.5f, 23, 23.0f / 15.5f - 1.0f}, {1.01f, 31, 1.0f}, {-3.0f, 0, -1.0f},
        {std::nanf(""), 15, 15.0f / 15.5f - 1.0f},
    };
    // One sender and one receiver serve all the cases, so each value has to be recorded by
    // changes() before it is written.
    for (const Case& c : cases) {
        sender.owner->completion = c.completion;
        sender.changes();
        const std::string wire = updateOf(*sender.net, ObjectiveNetworkable::BCompletion);
        EXPECT_EQ(wire, "01" + bits(c.code, 5)) << c.completion;
        receive(*receiver.net, wire);
        EXPECT_NEAR(receiver.owner->stored, c.received, 1e-5f) << c.completion;
    }

    // An empty mask changes nothing.
    receiver.owner->stored = -5.0f;
    receive(*receiver.net, "00");
    // -5 lies outside the range that can be received, so its survival shows that nothing was
    // written back, not even the last known completion.
    EXPECT_EQ(receiver.owner->stored, -5.0f);
    EXPECT_TRUE(m_debug.texts(c_DTWarning).empty());
}

} // namespace
} // namespace vhtest::net
