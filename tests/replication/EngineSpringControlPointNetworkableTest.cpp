// The engine, spring and control-point networkables: their bits for a fixed
// state, fields at the edges of their ranges, values past them clamped, and
// what the receiving side applies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "net/BaseLineData.h"
#include "replication/ControlPointNetworkable.h"
#include "replication/EngineNetworkable.h"
#include "replication/NetworkableOwnerTest.h"
#include "replication/NetworkablesModule.h"
#include "replication/SpringNetworkable.h"
#include "support/DebugRecorder.h"

namespace vhtest::net {
namespace {

using world::ControlPointNetworkable;
using world::EngineNetworkable;
using world::SpringNetworkable;
using Point = Bound<ControlPointNetworkable, ControlPointOwner>;
using Engine = Bound<EngineNetworkable, EngineOwner>;
using Spring = Bound<SpringNetworkable, SpringOwner>;

class ControlPointNetworkableTest : public NetworkableOwnerTest {
protected:
    DebugRecorder m_debug;
};

TEST_F(ControlPointNetworkableTest, GoldenBitsAndTheReceiverTakesTeamAndEnabledState)
{
    Point sender;
    ASSERT_TRUE(sender.init());
    EXPECT_EQ(sender.changes(), 0u);
    // updateOf is given the mask by the test, so what is written depends on that argument and not
    // on what changes() returned.
    EXPECT_EQ(updateOf(*sender.net, 0), "00"); // only the mask when nothing changed
    sender.owner->team = 2;
    sender.owner->enabled = true;
    EXPECT_EQ(sender.changes(), 3u);
    // mask 11, team +2 as sign 0 and magnitude 010, enabled 1
    const std::string golden = "11" "0010" "1";
    ASSERT_EQ(updateOf(*sender.net, 3), golden);
    EXPECT_EQ(sender.net->getMinimumBitSize(), 4u);

    Point receiver;
    ASSERT_TRUE(receiver.init());
    receive(*receiver.net, golden);
    EXPECT_EQ(receiver.owner->team, 2);
    EXPECT_TRUE(receiver.owner->enabled);

    // Only the enabled bit: the team stays, also when the point refuses changes.
    receiver.owner->teamLocked = true;
    // The mask announces both fields here. The team bits are sign 0 and then 100, lowest bit
    // first, so they say team 1, and the locked point stays at 2. The enabled bit after them is
    // still applied.
    receive(*receiver.net, "11" "0100" "0");
    EXPECT_EQ(receiver.owner->team, 2);
    EXPECT_FALSE(receiver.owner->enabled);
    EXPECT_TRUE(m_debug.texts(c_DTWarning).empty());
}

// Four bits hold a sign and a three-bit magnitude, so -7 to 7 can travel. The wire accepts more
// values than the point does: 7, -7 and -1 arrive intact but are turned down by the receiver.
TEST_F(ControlPointNetworkableTest, TeamAtTheEdgesOfItsFourBitsAndBeyond)
{
    struct Case {
        int team;
        const char* wire; // the four team bits
        int applied;      // what the receiving point ends with (it starts at 1)
    };
    // The magnitude goes lowest bit first, which -1 shows: sign 1, then 100. A team of 12 is
    // limited to 7 and becomes 0, then 111.
    const Case cases[] = {
        {7, "0111", 1},   // the largest magnitude travels, but is no team
        {-7, "1111", 1},
        {-1, "1100", 1},
        {0, "0000", 0},
        {2, "0010", 2},
        {12, "0111", 1},  // clamped to 7
        {-40, "1111", 1}, // clamped to -7
    };
    for (const Case& c : cases) {
        Point sender, receiver;
        ASSERT_TRUE(sender.init());
        ASSERT_TRUE(receiver.init());
        sender.owner->team = c.team;
        // This call records the owner's new team in the history from which the update is written.
        // Its result is not needed because the mask is chosen by hand below.
        sender.changes();
        const std::string wire = updateOf(*sender.net, ControlPointNetworkable::BTeam);
        EXPECT_EQ(wire, std::string("10") + c.wire) << c.team;
        // A start of 1 differs from the teams 0 and 2 that are accepted, so a refused team shows
        // up as an unchanged 1.
        receiver.owner->team = 1;
        receive(*receiver.net, wire);
        EXPECT_EQ(receiver.owner->team, c.applied) << c.team;
    }
}

TEST_F(ControlPointNetworkableTest, CutUpdateIsReportedAndAppliesNothing)
{
    Point receiver;
    ASSERT_TRUE(receiver.init());
    // Team 1 and enabled are chosen because the zero bits of the cut update would change both if
    // they were applied.
    receiver.owner->team = 1;
    receiver.owner->enabled = true;
    receive(*receiver.net, "11" "00"); // team and enabled announced, not there
    EXPECT_EQ(m_debug.texts(c_DTWarning), std::vector<std::string>{"read error"});
    EXPECT_EQ(receiver.owner->team, 1);
    EXPECT_TRUE(receiver.owner->enabled);
}

class EngineNetworkableTest : public NetworkableOwnerTest {
protected:
    DebugRecorder m_debug;
};

// Ten mask bits, one for each field the engine sends. Passing them all to updateOf writes the
// unchanged fields as well.
constexpr unsigned c_allEngineBits = 0x3FF;

TEST_F(EngineNetworkableTest, GoldenBitsEndWithTheCounterAndReadBack)
{
    Engine sender;
    ASSERT_TRUE(sender.init());
    FakeEngine& e = *sender.owner;
    e.running = true;
    e.physicsEngine.flag = true;
    e.physicsEngine.gear = 3;
    // On the wire the roll (z) comes before the yaw (x), the reverse of their order in the vector.
    e.angles = Vec3(-50.0f, 7.0f, 25.0f); // yaw, pitch, roll
    e.speeds = Vec3(3.0f, 4.0f, 0.0f);
    e.physicsEngine.engineSpeed = 0.625f;
    e.physicsEngine.differential = -1.25f;
    e.physicsEngine.feedback = 1.25f;
    // The start-blocked and roll-speed bits are missing because those two fields kept their
    // values. Pitch 7 and the speeds 3 and 4 in x and y raise no bit either, as they have no field
    // on the wire.
    EXPECT_EQ(sender.changes(), unsigned(EngineNetworkable::BRunning | EngineNetworkable::BPhysicsFlag |
                                         EngineNetworkable::BGear | EngineNetworkable::BRollAngle |
                                         EngineNetworkable::BYawAngle | EngineNetworkable::BEngineSpeed |
                                         EngineNetworkable::BDifferential | EngineNetworkable::BFeedback));
    // Codes: u = (value / range + 1) / 2 of 2^n - 1, truncated. Gear 0 to 5 in 3 bits.
    const std::string golden = bits(0x3FF, 10) + "1" "0" "1" + bits(3, 3) +
                               bits(49151, 16) /* roll 25 of 50 */ + bits(16383, 16) /* yaw -50 of 100 */ +
                               bits(32767, 16) /* roll speed 0 */ + bits(3071, 12) /* 0.625 of 1.25 */ +
                               bits(0, 12) + bits(4095, 12) + bits(0, 32) /* the first update */;
    // Worked through, roll 25 of 50 gives (0.5 + 1) / 2 = 0.75, and 0.75 of 65535 is 49151.25, cut
    // to 49151. Engine speed 0.625 of 1.25 is also 0.75, and 0.75 of 4095 gives 3071.
    ASSERT_EQ(updateOf(*sender.net, c_allEngineBits), golden);
    // The counter goes on in every written update, also one without fields.
    EXPECT_EQ(updateOf(*sender.net, 0), bits(0, 10) + bits(1, 32));
    EXPECT_EQ(updateOf(*sender.net, 0), bits(0, 10) + bits(2, 32));
    EXPECT_EQ(sender.net->getMinimumBitSize(), 11u);

    Engine receiver;
    ASSERT_TRUE(receiver.init());
    // The nines must all disappear. The receiver writes the whole speed vector, so x and y, which
    // are not sent, end at zero instead of keeping the local values.
    receiver.owner->speeds = Vec3(9.0f, 9.0f, 9.0f);
    receive(*receiver.net, golden, 100.0f);
    const FakeEngine& r = *receiver.owner;
    EXPECT_TRUE(r.running);
    EXPECT_FALSE(r.startBlocked);
    EXPECT_TRUE(r.physicsEngine.flag);
    EXPECT_EQ(r.physicsEngine.gear, 3u);
    // Truncation can lose almost one step, so the tolerance is a little over one: code 16383 reads
    // back as about -50.0023.
    EXPECT_NEAR(r.angles.x, -50.0f, 0.0031f); // steps of 200 / 65535
    EXPECT_EQ(r.angles.y, 0.0f); // pitch is not replicated
    EXPECT_NEAR(r.angles.z, 25.0f, 0.002f);
    EXPECT_EQ(r.speeds.x, 0.0f);
    EXPECT_EQ(r.speeds.y, 0.0f);
    // Zero has no exact code. It falls between two codes and is cut to 32767, which reads back as
    // about -0.0008.
    EXPECT_NEAR(r.speeds.z, 0.0f, 0.002f);
    EXPECT_NEAR(r.physicsEngine.engineSpeed, 0.625f, 0.001f);
    EXPECT_FLOAT_EQ(r.physicsEngine.differential, -1.25f);
    EXPECT_FLOAT_EQ(r.physicsEngine.feedback, 1.25f);
    // The time handed to receive is stored with the entry in the receiver's history.
    EXPECT_EQ(receiver.net->newest().time, 100.0f);
    EXPECT_TRUE(m_debug.texts(c_DTWarning).empty());
}

TEST_F(EngineNetworkableTest, FieldsAtTheirEdgesTravelExactlyAndBeyondThemAreClamped)
{
    struct Case {
        const char* what;
        unsigned bit;
        float value;
        float received;
    };
    // Roll range 50, yaw range 100, engine values 1.25 (from the fake's template).
    const Case cases[] = {
        {"roll angle top", EngineNetworkable::BRollAngle, 50.0f, 50.0f},
        {"roll angle bottom", EngineNetworkable::BRollAngle, -50.0f, -50.0f},
        {"roll angle past", EngineNetworkable::BRollAngle, 75.0f, 50.0f},
        {"yaw angle bottom", EngineNetworkable::BYawAngle, -100.0f, -100.0f},
        {"yaw angle past", EngineNetworkable::BYawAngle, -1000.0f, -100.0f},
        {"roll speed past", EngineNetworkable::BRollSpeed, 51.0f, 50.0f},
        {"engine speed top", EngineNetworkable::BEngineSpeed, 1.25f, 1.25f},
        {"engine speed past", EngineNetworkable::BEngineSpeed, 3.0f, 1.25f},
        {"differential past", EngineNetworkable::BDifferential, -2.0f, -1.25f},
        {"feedback not a number", EngineNetworkable::BFeedback, std::nanf(""), 0.0f},
    };
    for (const Case& c : cases) {
        Engine sender, receiver;
        ASSERT_TRUE(sender.init());
        ASSERT_TRUE(receiver.init());
        FakeEngine& e = *sender.owner;
        // The value under test goes into the one field named by the case's bit and the others are
        // set to zero.
        e.angles = Vec3(c.bit == EngineNetworkable::BYawAngle ? c.value : 0.0f, 0.0f,
                        c.bit == EngineNetworkable::BRollAngle ? c.value : 0.0f);
        e.speeds = Vec3(0.0f, 0.0f, c.bit == EngineNetworkable::BRollSpeed ? c.value : 0.0f);
        e.physicsEngine.engineSpeed = c.bit == EngineNetworkable::BEngineSpeed ? c.value : 0.0f;
        e.physicsEngine.differential = c.bit == EngineNetworkable::BDifferential ? c.value : 0.0f;
        e.physicsEngine.feedback = c.bit == EngineNetworkable::BFeedback ? c.value : 0.0f;
        // The state has to be recorded before updateOf, or the update would carry what init saw.
        sender.changes();
        const std::string wire = updateOf(*sender.net, c.bit);
        ASSERT_FALSE(wire.empty()) << c.what;
        receive(*receiver.net, wire);
        const FakeEngine& r = *receiver.owner;
        // The last branch takes whatever bit the others did not match, so a case for a new field
        // needs a branch of its own or it will be checked against the feedback.
        const float got = c.bit == EngineNetworkable::BRollAngle      ? r.angles.z
                          : c.bit == EngineNetworkable::BYawAngle     ? r.angles.x
                          : c.bit == EngineNetworkable::BRollSpeed    ? r.speeds.z
                          : c.bit == EngineNetworkable::BEngineSpeed  ? r.physicsEngine.engineSpeed
                          : c.bit == EngineNetworkable::BDifferential ? r.physicsEngine.differential
                                                                      : r.physicsEngine.feedback;
        // The ends of a range come back exactly, but a value near the middle does not: one step of
        // the 12-bit fields is 2.5 / 4095, about 0.0006, so the tolerance must be larger than
        // that.
        EXPECT_NEAR(got, c.received, 0.001f) << c.what;
    }
}

TEST_F(EngineNetworkableTest, GearTakesTheWidthOfItsRangeAndIsClampedIntoIt)
{
    struct Case {
        int gears;
        unsigned gear;
        unsigned width; // the stream's ranged form: 0 to 1 takes 2 bits, 0 to 0 one
        unsigned received;
    };
    // The width is what the number of values needs: gears 0 to 5 are six values, 110 in binary, so
    // 3 bits; 0 to 8 are nine, 1001, so 4 bits. A negative range of -2 acts like 0, with one bit
    // and gear 0.
    const Case cases[] = {
        {5, 5, 3, 5}, {5, 9, 3, 5}, {8, 8, 4, 8}, {1, 1, 2, 1}, {0, 3, 1, 0}, {-2, 3, 1, 0},
    };
    for (const Case& c : cases) {
        Engine sender, receiver;
        ASSERT_TRUE(sender.init());
        ASSERT_TRUE(receiver.init());
        // Both sides take the field width from their own owner's range, so the ranges must agree
        // or the reader would consume the wrong number of bits.
        sender.owner->gears = receiver.owner->gears = c.gears;
        sender.owner->physicsEngine.gear = c.gear;
        sender.changes();
        const std::string wire = updateOf(*sender.net, EngineNetworkable::BGear);
        // Ten mask bits, the gear, and the 32-bit counter that closes every engine update.
        EXPECT_EQ(wire.size(), 10u + c.width + 32u) << c.gears << " " << c.gear;
        // 77 lies outside every range in the table, so a gear that was never applied cannot pass
        // for a received one.
        receiver.owner->physicsEngine.gear = 77;
        receive(*receiver.net, wire);
        EXPECT_EQ(receiver.owner->physicsEngine.gear, c.received) << c.gears << " " << c.gear;
    }
}

TEST_F(EngineNetworkableTest, PartialAnglesKeepTheOthersFromTheHistory)
{
    Engine sender, receiver;
    ASSERT_TRUE(sender.init());
    ASSERT_TRUE(receiver.init());
    sender.owner->angles = Vec3(10.0f, 0.0f, 20.0f);
    sender.changes();
    // This full update fills the receiver's history with roll 20, which the yaw-only update below
    // relies on.
    receive(*receiver.net, updateOf(*sender.net, c_allEngineBits));
    sender.owner->angles = Vec3(-30.0f, 0.0f, 20.0f);
    EXPECT_EQ(sender.changes(), unsigned(EngineNetworkable::BYawAngle));
    // These local angles stand for an owner that drifted after the first update. The next one
    // overwrites all three: yaw from the wire, roll 20 and pitch 0 from the history, not the 3 and
    // 2 set here.
    receiver.owner->angles = Vec3(1.0f, 2.0f, 3.0f);
    receive(*receiver.net, updateOf(*sender.net, EngineNetworkable::BYawAngle));
    EXPECT_NEAR(receiver.owner->angles.x, -30.0f, 0.0031f);
    EXPECT_EQ(receiver.owner->angles.y, 0.0f);
    EXPECT_NEAR(receiver.owner->angles.z, 20.0f, 0.002f);

    // The start-blocked flag is what the second bit carries, both ways.
    sender.owner->startBlocked = true;
    EXPECT_EQ(sender.changes(), unsigned(EngineNetworkable::BStartBlocked));
    receive(*receiver.net, updateOf(*sender.net, EngineNetworkable::BStartBlocked));
    EXPECT_TRUE(receiver.owner->startBlocked);
}

TEST_F(EngineNetworkableTest, PredictionReappliesTheNewestStateButNotTheFeedback)
{
    Engine sender, receiver;
    ASSERT_TRUE(sender.init());
    ASSERT_TRUE(receiver.init());
    receiver.owner->running = true;
    // Running was switched on after init recorded it as off, so applying that seeded state would
    // turn it off again. Prediction must leave the owner alone until an update has come in.
    receiver.net->predict(10.0f); // nothing received yet
    EXPECT_TRUE(receiver.owner->running);

    sender.owner->physicsEngine.gear = 2;
    sender.owner->physicsEngine.feedback = 0.5f;
    sender.changes();
    receive(*receiver.net, updateOf(*sender.net, c_allEngineBits));
    FakeEngine& r = *receiver.owner;
    r.running = true;
    r.physicsEngine.gear = 4;
    r.physicsEngine.feedback = -1.0f;
    r.angles = Vec3(5.0f, 5.0f, 5.0f);
    // The time is far beyond the update, yet the received state is applied unchanged: the engine
    // is not extrapolated.
    receiver.net->predict(99999.0f);
    EXPECT_FALSE(r.running);
    EXPECT_EQ(r.physicsEngine.gear, 2u);
    // The received feedback was 0.5, so the local -1 shows that prediction passes over this field.
    EXPECT_EQ(r.physicsEngine.feedback, -1.0f);
    EXPECT_EQ(r.angles.y, 0.0f);
}

TEST_F(EngineNetworkableTest, DisabledOwnerRecordsNothingAndMissingPhysicsIsReportedOnce)
{
    Engine engine;
    ASSERT_TRUE(engine.init());
    // The first argument of updateFlags sets flags and the second clears them; the swapped call
    // further down enables the owner again.
    engine.owner->updateFlags(world::OFDisabled, 0);
    engine.owner->running = true;
    const std::uint32_t newest = engine.net->getNewestIndex();
    EXPECT_EQ(engine.changes(), 0u);
    // A disabled owner does not even advance the ring, unlike a spring without its node.
    EXPECT_EQ(engine.net->getNewestIndex(), newest);

    engine.owner->updateFlags(0, world::OFDisabled);
    engine.owner->hasPhysics = false;
    engine.owner->physicsEngine.gear = 4;
    // Running was set while the owner was disabled. Nothing was recorded then, so the change is
    // found now. Gear 4 raises no bit because the physics engine cannot be reached.
    EXPECT_EQ(engine.changes(), unsigned(EngineNetworkable::BRunning));
    EXPECT_EQ(engine.changes(), 0u);
    // Two calls ran without physics and a single warning came out. The text is compared letter for
    // letter, so its spelling must match the code that reports it.
    EXPECT_EQ(m_debug.texts(c_DTWarning), std::vector<std::string>{"An engine must hava a physics Engine"});
    EXPECT_TRUE(m_debug.texts(c_DTError).empty());
}

TEST_F(EngineNetworkableTest, BaselineTakesSixteenUnitsUntilTheBufferIsFull)
{
    Engine engine;
    ASSERT_TRUE(engine.init());
    engine.owner->speeds = Vec3(0.0f, 0.0f, 1.5f);
    engine.owner->angles = Vec3(0.0f, 0.0f, -2.0f);
    engine.owner->physicsEngine.engineSpeed = 0.25f;
    engine.owner->physicsEngine.differential = 0.75f;
    engine.changes();
    io::BaseLineData baseline;
    // Thirty-two calls of 16 units each bring the position to 512, the point at which the next
    // call is refused.
    for (int i = 0; i < 32; ++i)
        ASSERT_TRUE(engine.net->getBaseLine(baseline)) << i;
    EXPECT_EQ(baseline.m_position, 512);
    EXPECT_FALSE(engine.net->getBaseLine(baseline));
    // The refused call must leave the position where it was, with no partial block written.
    EXPECT_EQ(baseline.m_position, 512);
    float block[4];
    // Four floats fill the 16 units in the order roll speed, roll angle, engine speed,
    // differential. Copying them out avoids reading the raw buffer through a float pointer.
    std::memcpy(block, baseline.m_data, sizeof(block));
    EXPECT_EQ(block[0], 1.5f);
    EXPECT_EQ(block[1], -2.0f);
    EXPECT_EQ(block[2], 0.25f);
    EXPECT_EQ(block[3], 0.75f);
}

// The spring-fix switch is a global that one test turns off. It is set on both sides of every
// test, so neither a failed assertion nor the order of tests lets the off state leak into another.
class SpringNetworkableTest : public NetworkableOwnerTest {
protected:
    SpringNetworkableTest() { world::g_springNetworkableUseSpringFix = true; }
    ~SpringNetworkableTest() override { world::g_springNetworkableUseSpringFix = true; }
    DebugRecorder m_debug;
};

TEST_F(SpringNetworkableTest, GoldenBitsAndGhostRecordsCarryNone)
{
    Spring sender;
    // The extra 0.001 puts the value half a step past 100 steps of 0.002, so a small
    // floating-point error cannot tip the truncated count. The motion's -0.101 does the same for
    // 50.
    sender.owner->setAbsolutePosition(Pos3(0.201f, 0.0f, 0.0f));
    sender.owner->node.motion = Vec3(0.0f, -0.101f, 0.0f);
    ASSERT_TRUE(sender.init());
    EXPECT_EQ(sender.changes(), 0u); // init recorded the state
    EXPECT_EQ(sender.net->getGhostStateMask(), 0u);
    EXPECT_EQ(sender.net->getMinimumBitSize(), 0u);
    EXPECT_EQ(updateOf(*sender.net, 0), "0");
    // Both vectors at the finest level (2 bits 11), 8-bit sign-and-magnitude
    // components in steps of 0.002: x 100, then y -50.
    const std::string golden = "1" "11" + bits(200, 8) + bits(0, 8) + bits(0, 8) + "11" + bits(0, 8) + bits(101, 8) +
                               bits(0, 8);
    // The sign is the lowest bit of each 8-bit code: 100 becomes 100 * 2 + 0 = 200, and -50
    // becomes 50 * 2 + 1 = 101.
    EXPECT_EQ(updateOf(*sender.net, 1), golden);

    sender.owner->setAbsolutePosition(Pos3(0.201f, 1.0f, 0.0f));
    EXPECT_EQ(sender.changes(), 1u);
    sender.owner->node.motion = Vec3(5.0f, 0.0f, 0.0f);
    // A change of motion therefore does not cause an update by itself; it goes out with the next
    // one that is sent, since both vectors share the single mask bit.
    EXPECT_EQ(sender.changes(), 0u); // motion alone is recorded, not marked
}

// The part is moved when three things hold together: it is the receiver's first update, the fix is
// on and the physics node exists. Each of the other cases takes away one of them.
TEST_F(SpringNetworkableTest, ReceiverPlacesThePartOnlyOnAResetWithTheFixOn)
{
    struct Case {
        const char* what;
        bool second; // an update after the first
        bool fix;
        bool node;
        bool placed;
    };
    const Case cases[] = {
        {"first update", false, true, true, true},
        {"later update", true, true, true, false},
        {"fix off", false, false, true, false},
        {"no physics node", false, true, false, false},
    };
    for (const Case& c : cases) {
        Spring sender;
        sender.owner->setAbsolutePosition(Pos3(100.0f, 2.0f, -3.0f));
        sender.owner->node.motion = Vec3(0.5f, 0.0f, 0.0f);
        sender.owner->node.stateValue = 9.0f; // not sent
        ASSERT_TRUE(sender.init());
        const std::string wire = updateOf(*sender.net, 1);
        Spring receiver;
        receiver.owner->hasNode = c.node;
        ASSERT_TRUE(receiver.init());
        // An update with an empty mask still counts as the first, so the full one after it no
        // longer places the part.
        if (c.second)
            receive(*receiver.net, "0");
        // The switch is set just before the update under test, because the previous case may have
        // left it off.
        world::g_springNetworkableUseSpringFix = c.fix;
        receive(*receiver.net, wire);
        // The history takes the position in every case, whether or not the part itself is moved.
        EXPECT_NEAR(receiver.net->newest().position.x, 100.0f, 0.002f) << c.what;
        // The comparison is with the history's value, not with 100, because the position may have
        // been rounded on its way through the wire.
        EXPECT_EQ(receiver.owner->getAbsolutePosition().x, c.placed ? receiver.net->newest().position.x : 0.0f)
            << c.what;
        EXPECT_NEAR(receiver.owner->node.motion.x, c.placed ? 0.5f : 0.0f, 0.002f) << c.what;
        EXPECT_EQ(receiver.owner->node.stateValue, 0.0f) << c.what; // the history's value
    }
    EXPECT_TRUE(m_debug.texts(c_DTWarning).empty());
}

TEST_F(SpringNetworkableTest, WithoutANodeTheRingMovesButNothingIsRecorded)
{
    Spring spring;
    spring.owner->hasNode = false;
    ASSERT_TRUE(spring.init());
    const std::uint32_t newest = spring.net->getNewestIndex();
    spring.owner->setAbsolutePosition(Pos3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(spring.changes(), 0u);
    // The ring has 16 entries and the index wraps from 15 to 0, hence the modulo.
    EXPECT_EQ(spring.net->getNewestIndex(), (newest + 1) % 16);

    // A cut update is reported and moves nothing.
    spring.owner->hasNode = true;
    // With the fix on, a node present and no earlier update, a complete message would place the
    // part, so a part still at 0 is down to the cut.
    world::g_springNetworkableUseSpringFix = true;
    Spring receiver;
    ASSERT_TRUE(receiver.init());
    // The finest level promises three components of 8 bits for the first vector, and four bits
    // follow.
    receive(*receiver.net, "1" "11" "0101");
    EXPECT_EQ(m_debug.texts(c_DTWarning), std::vector<std::string>{"error reading data"});
    EXPECT_EQ(receiver.owner->getAbsolutePosition().x, 0.0f);
}

} // namespace
} // namespace vhtest::net
