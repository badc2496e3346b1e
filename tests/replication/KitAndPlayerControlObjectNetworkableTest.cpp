// The kit networkable (golden bits, owner id and team at and past their
// ranges, what a receiver applies) and the player-control-object
// networkable, which replicates nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "net/BaseLineData.h"
#include "replication/KitNetworkable.h"
#include "replication/NetworkableOwnerTest.h"
#include "replication/PlayerControlObjectNetworkable.h"
#include "support/DebugRecorder.h"

namespace vhtest::net {
namespace {

using world::KitNetworkable;
using Kit = Bound<KitNetworkable, FakeItem>;

// The recorder lives as long as the fixture, so a test can check that a good update left no
// warning and that a cut one left exactly one.
class KitNetworkableTest : public NetworkableOwnerTest {
protected:
    DebugRecorder m_debug;
};

// The quaternion holds half the angle, so 0.7 goes in as sin(0.35) on y and cos(0.35) on w and
// comes out as a 0.7 radian turn about y. The translation is set after toMat has written the
// matrix.
Mat4 turnedAt(float angle, const Vec3& at)
{
    Quat q(0.0f, std::sin(angle / 2), 0.0f, std::cos(angle / 2));
    Mat4 m;
    q.toMat(m);
    m.setTranslation(at);
    return m;
}

// One bit string serves both directions: it is what the sender must write and what the receiver is
// then fed, so a change of field order or width on either side breaks the test.
TEST_F(KitNetworkableTest, GoldenBitsAndTheReceiverAppliesEveryField)
{
    Kit sender;
    ASSERT_TRUE(sender.init());
    // Nothing has moved since init, so no bit is due. The enabled state stays untouched below too,
    // which is why the next mask lacks BEnabled.
    EXPECT_EQ(sender.changes(), 0u);
    sender.owner->setAbsolutePosition(Pos3(1.0f, 2.0f, -3.0f));
    sender.owner->ownerId = 5;
    sender.owner->team = 2;
    EXPECT_EQ(sender.changes(), unsigned(KitNetworkable::BPosition | KitNetworkable::BOwnerId | KitNetworkable::BTeam));
    // Raw floats; owner id + 1 over 0 to 256 (9 bits); team + 1 over 0 to 8 (4 bits).
    const std::string golden = bits(0xF, 4) + bits(0x3F800000, 32) + bits(0x40000000, 32) + bits(0xC0400000, 32) +
                               bits(6, 9) + "1" + bits(3, 4);
    // The order is mask, position, owner id, enabled flag, team: 4 + 96 + 9 + 1 + 4 = 114 bits.
    // Owner 5 travels as 6 and team 2 as 3.
    ASSERT_EQ(updateOf(*sender.net, 0xF), golden);
    EXPECT_EQ(sender.net->getMinimumBitSize(), 8u);

    Kit receiver;
    // Starting disabled makes the received enabled bit do visible work, since the kit must end up
    // enabled.
    receiver.owner->enabled = false;
    ASSERT_TRUE(receiver.init());
    // A turn is given before the update because the stream carries position only. Writing a whole
    // fresh matrix on receipt would lose it.
    receiver.owner->setAbsoluteTransformation(turnedAt(0.7f, Vec3(0.0f, 0.0f, 0.0f)));
    receive(*receiver.net, golden, 40.0f);
    const Vec3 at = receiver.owner->getAbsolutePosition();
    EXPECT_EQ(at.x, 1.0f);
    EXPECT_EQ(at.y, 2.0f);
    EXPECT_EQ(at.z, -3.0f);
    EXPECT_NEAR(receiver.owner->getAbsoluteTransformation()[2][0], std::sin(0.7f), 1e-5f); // turned as before
    EXPECT_EQ(receiver.owner->ownerId, 5);
    EXPECT_TRUE(receiver.owner->enabled);
    EXPECT_EQ(receiver.owner->team, 2);
    EXPECT_EQ(receiver.net->newest().time, 40.0f);
    EXPECT_TRUE(m_debug.texts(c_DTWarning).empty());
}

// The value plus one is clamped to the field's range before it is sent, so a bad value never
// spills into neighbouring bits. Owner 300 becomes 301, is held at 256 and reads back as 255; team
// 20 becomes 21, is held at 8 and reads back as 7; owner -9 becomes -8, is held at 0 and reads
// back as -1.
TEST_F(KitNetworkableTest, OwnerIdAndTeamAtTheirEdgesAndPastThem)
{
    struct Case {
        unsigned bit;
        int value;
        unsigned code;
        int received;
    };
    const Case cases[] = {
        {KitNetworkable::BOwnerId, -1, 0, -1},  {KitNetworkable::BOwnerId, 255, 256, 255},
        {KitNetworkable::BOwnerId, 300, 256, 255}, {KitNetworkable::BOwnerId, -9, 0, -1},
        {KitNetworkable::BTeam, -1, 0, -1},     {KitNetworkable::BTeam, 7, 8, 7},
        {KitNetworkable::BTeam, 20, 8, 7},
    };
    for (const Case& c : cases) {
        Kit sender, receiver;
        ASSERT_TRUE(sender.init());
        ASSERT_TRUE(receiver.init());
        (c.bit == KitNetworkable::BOwnerId ? sender.owner->ownerId : sender.owner->team) = c.value;
        // 99 is not among the expected results, so a receiver that ignored the field would fail.
        receiver.owner->ownerId = receiver.owner->team = 99;
        // The returned mask is not needed, but the call still comes between altering the owner and
        // writing the update, as in the other tests that send a change.
        sender.changes();
        const std::string wire = updateOf(*sender.net, c.bit);
        EXPECT_EQ(wire, bits(c.bit, 4) + bits(c.code, c.bit == KitNetworkable::BOwnerId ? 9 : 4)) << c.value;
        receive(*receiver.net, wire);
        EXPECT_EQ(c.bit == KitNetworkable::BOwnerId ? receiver.owner->ownerId : receiver.owner->team, c.received)
            << c.value;
    }
}

// Covers both directions of the disabled state: the sender goes on noticing changes while
// disabled, and the receiver is disabled without being moved.
TEST_F(KitNetworkableTest, DisabledKitStillRecordsAndOnlyTheEnabledBitDisablesInPlace)
{
    Kit sender, receiver;
    ASSERT_TRUE(sender.init());
    ASSERT_TRUE(receiver.init());
    sender.owner->updateFlags(world::OFDisabled, 0);
    sender.owner->enabled = false;
    EXPECT_EQ(sender.changes(), unsigned(KitNetworkable::BEnabled));
    const std::string wire = updateOf(*sender.net, KitNetworkable::BEnabled);
    // The third mask position is set, matching the third place of the enabled flag in the full
    // update, and the single bit after it is the flag itself, 0 for disabled.
    EXPECT_EQ(wire, "0010" "0");
    // A position away from the origin would show if the receiver applied a blank position along
    // with the flag.
    receiver.owner->setAbsolutePosition(Pos3(8.0f, 0.0f, 0.0f));
    receive(*receiver.net, wire);
    EXPECT_FALSE(receiver.owner->enabled);
    // The count shows that disabling went through the owner's own call, and only once.
    EXPECT_EQ(receiver.owner->disables, 1);
    EXPECT_EQ(receiver.owner->getAbsolutePosition().x, 8.0f);

    // A kit moved and nothing else: 4 + 96 bits.
    sender.owner->setAbsolutePosition(Pos3(0.0f, 0.0f, 5.0f));
    // The sender is still disabled here. BEnabled is absent because that change was already
    // reported by the previous call.
    const unsigned moved = sender.changes();
    EXPECT_EQ(moved, unsigned(KitNetworkable::BPosition));
    EXPECT_EQ(updateOf(*sender.net, moved).size(), 100u);
}

// The sent position is the offset from the parent, so a receiver whose parent stands elsewhere
// still shows the kit in the right place on it.
TEST_F(KitNetworkableTest, CarriedKitTravelsRelativeToItsParent)
{
    auto* soldier = new world::PlayerObject(nullptr);
    soldier->setAbsolutePosition(Pos3(10.0f, 0.0f, 0.0f));
    Kit sender;
    soldier->addChild(sender.owner);
    sender.owner->setRelativePosition(Vec3(1.0f, 0.0f, 0.0f));
    // The kit is attached and placed before init, because the first history entry is checked
    // straight after it: 1, the offset, and not the absolute 11.
    ASSERT_TRUE(sender.init());
    EXPECT_EQ(sender.net->newest().position.x, 1.0f);

    auto* other = new world::PlayerObject(nullptr);
    other->setAbsolutePosition(Pos3(-20.0f, 0.0f, 0.0f));
    Kit receiver;
    other->addChild(receiver.owner);
    ASSERT_TRUE(receiver.init());
    // 0x40000000 is 2.0f. Applied to a parent at -20 it gives -18, while a receiver that took it
    // as a world position would end at 2.
    receive(*receiver.net, bits(KitNetworkable::BPosition, 4) + bits(0x40000000, 32) + bits(0, 32) + bits(0, 32));
    EXPECT_EQ(receiver.owner->getRelativeTransformation().getTranslation().x, 2.0f);
    EXPECT_NEAR(receiver.owner->getAbsolutePosition().x, -18.0f, 1e-5f);
    // The kits leave their parents before the parents are released, while the owner pointers are
    // still in use.
    soldier->removeChild(sender.owner);
    other->removeChild(receiver.owner);
    soldier->release();
    other->release();
}

// The mask announces an owner id of 9 bits and a flag of 1, but only 4 bits follow, so reading
// fails inside the first field. The receiver must read everything before it touches the owner: the
// id stays 4 and neither enable nor disable is called.
TEST_F(KitNetworkableTest, CutUpdateIsReportedAndAppliesNothing)
{
    Kit receiver;
    ASSERT_TRUE(receiver.init());
    receiver.owner->ownerId = 4;
    receive(*receiver.net, bits(KitNetworkable::BOwnerId | KitNetworkable::BEnabled, 4) + "0001");
    EXPECT_EQ(m_debug.texts(c_DTWarning), std::vector<std::string>{"error reading data"});
    EXPECT_EQ(receiver.owner->ownerId, 4);
    EXPECT_EQ(receiver.owner->disables + receiver.owner->enables, 0);
}

using PlayerControlObjectNetworkableTest = NetworkableOwnerTest;

// An update with nothing to say still counts as a success: getNetUpdate returns true for a full
// mask yet leaves the stream at 0 bits. Callers therefore cannot take true to mean that data was
// written.
TEST_F(PlayerControlObjectNetworkableTest, CarriesNothing)
{
    Bound<world::PlayerControlObjectNetworkable, world::PlayerObject> part;
    ASSERT_TRUE(part.init());
    // The cast makes the comparison use the replicated-object base of the owner, the same type
    // that getOwner hands back.
    EXPECT_EQ(part.net->getOwner(), static_cast<io::IReplicatedObject*>(part.owner));
    EXPECT_NE(part.net->queryInterface(io::IID_INetworkableObject), nullptr);
    EXPECT_EQ(part.changes(), 0u);
    EXPECT_EQ(part.net->getGhostStateMask(), 0xFFFFFFFFu);
    EXPECT_EQ(part.net->getMinimumBitSize(), 0u);
    io::BitStream s(64);
    EXPECT_TRUE(part.net->getNetUpdate(s, nullptr, 0xFFFFFFFFu, io::StatePrecisionFull, true));
    EXPECT_EQ(s.getBitSize(), 0u);
    io::BaseLineData baseline;
    EXPECT_TRUE(part.net->getBaseLine(baseline));
    EXPECT_EQ(baseline.m_position, 0);
}

} // namespace
} // namespace vhtest::net
