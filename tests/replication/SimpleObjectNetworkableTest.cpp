// The simple-object networkable: which changes set which bits, what is
// written for an owner with or without a moving node and armour, the
// receiving side, baselines and linear prediction.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "base/ClassFactory.h"
#include "net/BaseLineData.h"
#include "net/BitStream.h"
#include "replication/NetworkableInfoManager.h"
#include "replication/SimpleObjectNetworkable.h"
#include "support/DebugRecorder.h"
#include "support/FakeArmor.h"
#include "support/FakePhysicsNode.h"
#include "world/ObjectMemory.h"
#include "world/Objects.h"

namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::world;
using Net = SimpleObjectNetworkable;

// The seven fields that are read from the physics node. The size and ghost mask checks below use
// them to tell what a mobile node adds from what an owner sends without one.
constexpr unsigned c_motionBits = Net::BPositionalSpeed | Net::BRotationalSpeed | Net::BPositionalAcceleration |
                                  Net::BRotationalAcceleration | Net::BSleeping | Net::BPositionalFriction |
                                  Net::BRotationalFriction;

// An object with an optional physics node and armour, and its networkable.
struct Owner {
    // The object already exists here through its member initialiser, so the components can be
    // attached at once. The constructor drops its own reference to each of them, while the tests
    // go on using the raw node and armor pointers, so these are good only as long as the object
    // keeps its components.
    Owner(bool withNode, bool mobile, bool withArmor)
    {
        if (withNode) {
            node = new vhtest::FakePhysicsNode;
            node->mobile = mobile;
            object->setComponent(IID_IPhysicsNode, node);
            node->release();
        }
        if (withArmor) {
            armor = new vhtest::FakeArmor;
            armor->maxHitPoints = 100;
            armor->hitPoints = 80.0f;
            object->setComponent(kelv::vh::rules::IID_IArmor, armor);
            armor->release();
        }
        // The factory is asked for the INetworkable interface, so its result is cast to that
        // interface first and only from there down to Net.
        networkable = static_cast<Net*>(static_cast<io::INetworkable*>(
            ClassFactory<Net>::create(io::IID_INetworkable, nullptr)));
        EXPECT_TRUE(networkable->init(object));
    }
    ~Owner()
    {
        // The networkable was initialised with the object, so it is let go before the object is.
        networkable->release();
        object->release();
    }
    // Records the owner's present state and returns the bits of what differs from the state
    // recorded before. The mask starts at 0, so it holds only what this call set, and a second
    // call without a change in between gives 0.
    unsigned changes()
    {
        unsigned mask = 0;
        networkable->updateStateMask(&mask);
        return mask;
    }
    // Size in bits of one ghost update for the given mask, written without a baseline. The stream
    // is new on each call, so its position is the size of that update alone, with the mask itself
    // included.
    unsigned bitsFor(unsigned mask)
    {
        io::BitStream s(512);
        EXPECT_TRUE(networkable->getNetUpdate(s, nullptr, mask, io::StatePrecisionGhost, false));
        return s.getBitPosition();
    }

    PlayerObject* object = new PlayerObject(nullptr);
    vhtest::FakePhysicsNode* node = nullptr;
    vhtest::FakeArmor* armor = nullptr;
    Net* networkable = nullptr;
};

class SimpleObjectNetworkableTest : public ::testing::Test {
protected:
    SimpleObjectNetworkableTest()
    {
        // The fixture is built before a test body runs and destroyed after the body's locals are
        // gone. The pools therefore exist before the first Owner is made and are released only
        // after the last one.
        createObjectPools();
        NetworkableBase::initMemory();
    }
    ~SimpleObjectNetworkableTest() override { releaseObjectPools(); }
    vhtest::DebugRecorder m_debug;
};

// A turn about the y axis: the quaternion takes the sine and cosine of half the angle, and element
// [2][0] of the matrix then holds the sine of the whole angle. The translation is put in after the
// rotation is converted, so the conversion cannot overwrite it.
Mat4 turned(float angle, const Vec3& at)
{
    Quat q(0.0f, std::sin(angle / 2), 0.0f, std::cos(angle / 2));
    Mat4 m;
    q.toMat(m);
    m.setTranslation(at);
    return m;
}

TEST_F(SimpleObjectNetworkableTest, EachChangeSetsItsOwnBit)
{
    Owner o(true, true, true);
    EXPECT_EQ(o.changes(), 0u);
    o.object->setAbsolutePosition(Pos3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(o.changes(), unsigned(Net::BPosition));
    // The translation equals the position set just before, so only the rotation may be reported.
    o.object->setAbsoluteTransformation(turned(0.5f, Vec3(3.0f, 0.0f, 0.0f)));
    EXPECT_EQ(o.changes(), unsigned(Net::BRotation));
    EXPECT_EQ(o.changes(), 0u); // a turned owner left alone stays unchanged
    o.node->positionalSpeed = Vec3(0.0f, 0.0f, 1e-6f); // no threshold
    o.node->rotationalFriction = Vec3(1.0f, 0.0f, 0.0f);
    o.node->sleeping = true;
    EXPECT_EQ(o.changes(), unsigned(Net::BPositionalSpeed | Net::BRotationalFriction | Net::BSleeping));
    o.armor->hitPoints = 79.2f; // still 80 whole points
    EXPECT_EQ(o.changes(), 0u);
    o.armor->hitPoints = 12.0f;
    EXPECT_EQ(o.changes(), unsigned(Net::BHitPoints));

    // A disabled owner records nothing and its ring stands still.
    const std::uint32_t newest = o.networkable->getNewestIndex();
    // The first argument names the flags to set and the second those to clear.
    o.object->updateFlags(OFDisabled, 0);
    o.object->setAbsolutePosition(Pos3(9.0f, 9.0f, 9.0f));
    EXPECT_EQ(o.changes(), 0u);
    EXPECT_EQ(o.networkable->getNewestIndex(), newest);
}

// Setting an owner's matrix files it anew in the culler (it is marked moved),
// so only an owner whose matrix is not yet the replicated pair is set.
TEST_F(SimpleObjectNetworkableTest, OnlyAnOwnerThatIsNotItsReplicatedPairIsSetAgain)
{
    Owner o(false, false, false);
    // Clears the moved flag before recording, so that afterwards the flag tells whether the
    // recording itself set the owner's matrix. The test's own calls to set a transformation mark
    // the owner too and would hide this.
    const auto recordSettled = [&o] {
        o.object->updateFlags(0, OFMoved);
        return o.changes();
    };
    EXPECT_EQ(recordSettled(), 0u);
    EXPECT_FALSE(o.object->m_flags & OFMoved);

    // Scaled rows are no rotation: the owner is set to the pair it replicates.
    Mat4 scaled = turned(0.5f, Vec3(2.0f, 0.0f, 0.0f));
    // Only the three by three rotation part is doubled; the translation stays at (2, 0, 0), which
    // is checked further down.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            scaled[row][column] *= 2.0f;
    o.object->setAbsoluteTransformation(scaled);
    EXPECT_EQ(recordSettled(), unsigned(Net::BRotation | Net::BPosition));
    EXPECT_TRUE(o.object->m_flags & OFMoved);
    Mat4 pair;
    o.networkable->newest().rotation.toMat(pair);
    pair.setTranslation(o.networkable->newest().position);
    // The matrix is built again from the newest recorded rotation and position and compared byte
    // for byte. A comparison within a tolerance would not do, as the next recording has to find
    // nothing left to set.
    EXPECT_EQ(std::memcmp(&pair, &o.object->getAbsoluteTransformation(), sizeof(Mat4)), 0);
    EXPECT_EQ(pair.getTranslation(), Vec3(2.0f, 0.0f, 0.0f));

    EXPECT_EQ(recordSettled(), 0u);
    EXPECT_FALSE(o.object->m_flags & OFMoved);
    EXPECT_EQ(std::memcmp(&pair, &o.object->getAbsoluteTransformation(), sizeof(Mat4)), 0);
}

TEST_F(SimpleObjectNetworkableTest, FieldsTheOwnerLacksAreNeitherRecordedNorWritten)
{
    // The node is there but not mobile, so neither its speed nor its sleeping flag may count as a
    // change.
    Owner still(true, false, false);
    still.node->positionalSpeed = Vec3(1.0f, 0.0f, 0.0f);
    still.node->sleeping = true;
    EXPECT_EQ(still.changes(), 0u);
    const unsigned pose = Net::BPosition | Net::BRotation | Net::BTeam;
    // 0x7FF asks for eleven fields, yet the update is no larger than one of position, rotation and
    // team: what the owner lacks is dropped from the write even when the mask names it.
    EXPECT_EQ(still.bitsFor(0x7FF), still.bitsFor(pose));
    // Hit points asked of an owner without armour leave nothing but the mask.
    EXPECT_EQ(still.bitsFor(Net::BHitPoints), Net::c_maskBits);

    Owner moving(true, true, true);
    EXPECT_GT(moving.bitsFor(0x7FF), moving.bitsFor(0x7FF & ~c_motionBits));
    // Of the seven motion fields only the sleeping flag belongs to the ghost mask.
    EXPECT_EQ(moving.networkable->getGhostStateMask() & c_motionBits, unsigned(Net::BSleeping));
    EXPECT_EQ(moving.networkable->getMinimumBitSize(), 10u);
}

TEST_F(SimpleObjectNetworkableTest, ReceivedFirstUpdateSnapsTheOwnerAndHitPointsAboveTheRangeAreClamped)
{
    Owner sender(true, true, true);
    Owner receiver(true, true, true);
    receiver.networkable->setOwnsState(false);
    sender.object->setAbsoluteTransformation(turned(1.0f, Vec3(10.0f, 2.0f, -3.0f)));
    sender.node->positionalSpeed = Vec3(0.0f, 4.0f, 0.0f);
    sender.armor->hitPoints = 150.0f; // above the maximum of 100
    // Recording comes before writing, so that the update carries the values just set.
    sender.changes();
    io::BitStream s(512);
    ASSERT_TRUE(sender.networkable->getNetUpdate(s, nullptr, 0x7FF, io::StatePrecisionFull, true));
    s.setMode(io::BSRead);
    // The reset argument is false and the owner still jumps to the received pose, because the
    // first update a receiver gets is applied like a reset. The last argument is the same as the
    // one given to getNetUpdate, as in each exchange here.
    receiver.networkable->setNetUpdate(s, 1000.0f, false, nullptr, true);
    EXPECT_FALSE(s.hasError());
    const Vec3 at = receiver.object->getAbsolutePosition();
    EXPECT_NEAR(at.x, 10.0f, 0.001f);
    EXPECT_NEAR(at.y, 2.0f, 0.001f);
    EXPECT_NEAR(at.z, -3.0f, 0.001f);
    EXPECT_NEAR(receiver.object->getAbsoluteTransformation()[2][0], std::sin(1.0f), 1e-4f);
    EXPECT_NEAR(receiver.node->positionalSpeed.y, 4.0f, 0.002f);
    EXPECT_EQ(receiver.armor->hitPoints, 100.0f);
    // With no warning up to here, the single one counted below must come from the cut update.
    EXPECT_TRUE(m_debug.texts(c_DTWarning).empty());

    // A cut update is reported and applies nothing.
    io::BitStream cut(512);
    // The mask announces a position, but no position follows, so the reader runs out of data.
    cut.writeUnsigned(Net::BPosition, Net::c_maskBits);
    cut.setMode(io::BSRead);
    receiver.networkable->setNetUpdate(cut, 1100.0f, true, nullptr, false);
    EXPECT_EQ(m_debug.texts(c_DTWarning).size(), 1u);
    EXPECT_NEAR(receiver.object->getAbsolutePosition().x, 10.0f, 0.001f);
}

TEST_F(SimpleObjectNetworkableTest, BaselineHoldsFiveSimpleObjectsAndDeltasReadBack)
{
    Owner o(true, true, false);
    io::BaseLineData baseline;
    // Each object takes 100 of the baseline, so five end at 500. The sixth is refused and must
    // leave the position where it was.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(o.networkable->getBaseLine(baseline)) << i;
    EXPECT_EQ(baseline.m_position, 500);
    EXPECT_FALSE(o.networkable->getBaseLine(baseline));
    EXPECT_EQ(baseline.m_position, 500);

    // A delta against the baseline gives back the state on the other side.
    Owner there(true, true, false);
    // Writer and reader both walk through the baseline and advance its position, here by one block
    // of 100. It is set back to 0 before each of them, so that both work from the same block, the
    // one taken while the object stood at the origin.
    baseline.m_position = 0;
    o.object->setAbsolutePosition(Pos3(1000.0f, 50.0f, 1000.0f));
    o.changes();
    io::BitStream s(512);
    ASSERT_TRUE(o.networkable->getNetUpdate(s, &baseline, 0x7FF, io::StatePrecisionFull, true));
    EXPECT_EQ(baseline.m_position, 100);
    baseline.m_position = 0;
    s.setMode(io::BSRead);
    there.networkable->setNetUpdate(s, 10.0f, true, &baseline, true);
    EXPECT_NEAR(there.object->getAbsolutePosition().x, 1000.0f, 0.001f);
}

TEST_F(SimpleObjectNetworkableTest, PredictionExtrapolatesInterpolatesButNotAcrossLongGaps)
{
    auto* infos = new NetworkableInfoManager;
    NetworkableInfo* linear = infos->createNewInfo("linear");
    linear->setPredictionMode(io::PMLinear);
    Owner sender(true, true, false);
    // Moves the shared sender to x, records that and delivers an update with the position alone,
    // stamped with the given time in milliseconds.
    const auto receive = [&](Owner& to, float time, float x) {
        sender.object->setAbsolutePosition(Pos3(x, 0.0f, 0.0f));
        sender.changes();
        io::BitStream s(512);
        sender.networkable->getNetUpdate(s, nullptr, Net::BPosition, io::StatePrecisionGhost, false);
        s.setMode(io::BSRead);
        to.networkable->setNetUpdate(s, time, false, nullptr, false);
    };
    Owner near(true, true, false);
    near.networkable->setNetworkableInfo(linear);
    receive(near, 1000.0f, 0.0f);
    receive(near, 1100.0f, 10.0f);
    // The state shown lies 100 ms behind the time passed in: 1250 stands for 1150, which is 50 ms
    // past the entry at 1100. At 10 units in 100 ms this adds 5 to 10 and gives 15. In the same
    // way 1150 stands for 1050, halfway between the entries, and gives 5.
    near.networkable->predict(1250.0f); // 50 ms past the newest at 100 a second
    EXPECT_NEAR(near.object->getAbsolutePosition().x, 15.0f, 0.01f);
    EXPECT_NEAR(near.node->positionalSpeed.x, 100.0f, 0.1f);
    near.networkable->predict(1150.0f); // between the two
    EXPECT_NEAR(near.object->getAbsolutePosition().x, 5.0f, 0.01f);

    // Cubic over four entries of a steady motion stays on the line.
    NetworkableInfo* cubic = infos->createNewInfo("cubic");
    cubic->setPredictionMode(io::PMCubic);
    Owner smooth(true, true, false);
    smooth.networkable->setNetworkableInfo(cubic);
    for (int i = 0; i < 4; ++i)
        receive(smooth, 100.0f * static_cast<float>(i), 10.0f * static_cast<float>(i));
    // 250 stands for 150, between the second and the third of the four entries, where the line is
    // at 15.
    smooth.networkable->predict(250.0f);
    EXPECT_NEAR(smooth.object->getAbsolutePosition().x, 15.0f, 0.01f);

    Owner far(true, true, false);
    far.networkable->setNetworkableInfo(linear);
    receive(far, 1000.0f, 0.0f);
    receive(far, 1600.0f, 10.0f);
    // 1400 stands for 1300, halfway between the entries, where interpolation would give 5. They
    // lie 600 ms apart, so the owner is put at the later one instead.
    far.networkable->predict(1400.0f);
    EXPECT_NEAR(far.object->getAbsolutePosition().x, 10.0f, 0.01f);
    infos->release();
}

} // namespace
