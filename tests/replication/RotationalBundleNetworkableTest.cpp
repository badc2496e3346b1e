// The rotational-bundle networkable: what the template lets it send, the
// exact bits of one state, fields at and beyond their ranges, the receiving
// side and linear prediction.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "io/Input.h"
#include "net/BaseLineData.h"
#include "net/BitStream.h"
#include "replication/NetworkableTesting.h"
#include "replication/RotationalBundleNetworkable.h"
#include "world/RotationalBundle.h"
#include "world/RotationalBundleTemplate.h"

namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::world;
using Net = RotationalBundleNetworkable;

// Stands for an input that is neither yaw, pitch nor roll. An axis given this input counts as not
// mapped and sends neither angle nor speed.
constexpr int c_none = 55;

// The settings of one template. The cases fill it by position, so the order of the members
// matters. A plain {} for the whole struct keeps the defaults below, while a {} in the last place
// replaces the 10, 20, 30 with an empty Vec3.
struct Mount {
    bool yaw = true, pitch = true, roll = false;
    bool automaticReset = false;
    bool rememberExcess = true;
    Vec3 maxSpeed{10.0f, 20.0f, 30.0f};
};

// A bundle of its own template, with its networkable.
struct Turret {
    // The template is filled in completely before the bundle and its networkable are made from it,
    // so both start from the final mapping and speed limits.
    explicit Turret(const Mount& s = {})
    {
        templ->setInputToYaw(s.yaw ? io::PIYaw : c_none);
        templ->setInputToPitch(s.pitch ? io::PIPitch : c_none);
        templ->setInputToRoll(s.roll ? io::PIRoll : c_none);
        templ->m_automaticReset = s.automaticReset;
        templ->setRememberExcessInput(s.rememberExcess);
        templ->m_maxSpeed = s.maxSpeed;
        bundle = new RotationalBundle(templ);
        networkable = vhtest::makeNetworkable<Net>();
        EXPECT_TRUE(networkable->init(bundle));
    }
    ~Turret()
    {
        // Released in the reverse order of making: the networkable works on the bundle, and the
        // bundle on its template.
        networkable->release();
        bundle->release();
        templ->release();
    }
    unsigned changes() { return vhtest::changesOf(networkable); }
    // Records the bundle and writes the masked fields.
    std::string written(unsigned mask, bool* ok = nullptr)
    {
        // The networkable writes its recorded state, so changes made to the bundle since the last
        // recording would be missing without this call.
        changes();
        io::BitStream s(64);
        const bool done = networkable->getNetUpdate(s, nullptr, mask, io::StatePrecisionGhost, false);
        if (ok)
            *ok = done;
        return vhtest::hexOf(s);
    }
    // What this bundle writes, read by the other one.
    void sendTo(Turret& to, float time, unsigned mask = 0x7F, bool reset = false)
    {
        changes();
        io::BitStream s(64);
        ASSERT_TRUE(networkable->getNetUpdate(s, nullptr, mask, io::StatePrecisionGhost, false));
        s.setMode(io::BSRead);
        // The result is not checked here; the stream's error flag below tells whether the reader
        // asked for more bits than the writer put in.
        to.networkable->setNetUpdate(s, time, reset, nullptr, false);
        EXPECT_FALSE(s.hasError());
    }

    RotationalBundleTemplate* templ = new RotationalBundleTemplate;
    RotationalBundle* bundle = nullptr;
    Net* networkable = nullptr;
};

using RotationalBundleNetworkableTest = vhtest::NetworkableTest;

TEST_F(RotationalBundleNetworkableTest, TemplateDecidesWhatMaySend)
{
    struct Case {
        const char* what;
        Mount setup;
        unsigned sendMask;
    };
    // Bits 0 to 2 are the yaw, pitch and roll angles, bits 3 to 5 their speeds, and bit 6 the
    // excess input of pitch. Yaw and pitch with excess input give 0x01 + 0x02 + 0x08 + 0x10 + 0x40
    // = 0x5B. With automatic reset the speeds drop out, so yaw and roll leave 0x01 + 0x04 = 0x05.
    const Case cases[] = {
        {"nothing mapped, nothing remembered", {false, false, false, false, false, {}}, 0x00},
        {"every axis mapped", {true, true, true, false, false, {}}, 0x3F},
        {"automatic reset sends angles only", {true, false, true, true, false, {}}, 0x05},
        {"remembered excess input alone", {false, false, false, false, true, {}}, 0x40},
        {"yaw and pitch with excess input", {}, 0x5B},
    };
    for (const Case& c : cases) {
        Turret t(c.setup);
        EXPECT_EQ(t.networkable->getSendMask(), c.sendMask) << c.what;
        t.bundle->m_angle = Vec3(30.0f, 40.0f, 50.0f);
        t.bundle->m_speed = Vec3(1.0f, 2.0f, 3.0f);
        t.bundle->m_excessInput = Vec3(0.0f, 4.0f, 0.0f);
        // Recording does not filter; writing does.
        EXPECT_EQ(t.changes(), 0x7Fu) << c.what;
        io::BitStream s(64);
        ASSERT_TRUE(t.networkable->getNetUpdate(s, nullptr, 0x7F, io::StatePrecisionGhost, false));
        // The mask takes 7 bits and each field that is let through takes 16. For 0x5B, which has
        // five bits set, that is 7 + 5 x 16 = 87 bits; for 0x00 only the 7 are left.
        EXPECT_EQ(s.getBitPosition(), 7u + 16u * static_cast<unsigned>(std::popcount(c.sendMask))) << c.what;
    }
    Turret none({false, false, false, false, false, {}});
    EXPECT_EQ(none.written(0x7F), "00");
    // The ghost mask covers the angles and speeds but not the excess input, and it does not depend
    // on the template: this one may send nothing and still reports 0x3F.
    EXPECT_EQ(none.networkable->getGhostStateMask(), 0x3Fu);
    EXPECT_EQ(none.networkable->getMinimumBitSize(), 7u);
}

TEST_F(RotationalBundleNetworkableTest, FixedStateHasFixedBitsAndReadsBack)
{
    Turret sender;
    sender.bundle->m_angle = Vec3(90.0f, -180.0f, 12.0f); // roll is not sent
    // Both speeds are within their ranges of 16 times the axis maximum: 160 is the very edge for
    // yaw (16 x 10), and -160 is half way to the edge for pitch (16 x 20).
    sender.bundle->m_speed = Vec3(160.0f, -160.0f, 7.0f);
    sender.bundle->m_excessInput = Vec3(0.0f, 0.0f, 0.0f);
    // Five fields pass the send mask, so 87 bits are written. They fill 11 bytes, the last one
    // partly, which gives 22 hex digits.
    EXPECT_EQ(sender.written(0x7F), "dbff5f0080ffffff9fff3f");

    Turret receiver;
    sender.sendTo(receiver, 1000.0f);
    EXPECT_NEAR(receiver.bundle->m_angle.x, 90.0f, 0.01f);
    EXPECT_NEAR(receiver.bundle->m_angle.y, -180.0f, 0.01f);
    // The sender's roll of 12 never entered the stream, so the receiver keeps the angle it started
    // with.
    EXPECT_EQ(receiver.bundle->m_angle.z, 0.0f);
    EXPECT_NEAR(receiver.bundle->m_speed.x, 160.0f, 0.01f);
    EXPECT_NEAR(receiver.bundle->m_speed.y, -160.0f, 0.01f);
    EXPECT_TRUE(m_debug.texts(c_DTWarning).empty());
}

TEST_F(RotationalBundleNetworkableTest, FieldsAtAndBeyondTheirRangesAreSentClamped)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Vec3 angle, speed;
        float excess;
        Vec3 angleRead, speedRead;
        float excessRead;
    };
    // Ranges: angles 180, speeds 16 x (10, 20, 30), excess input 41.
    const Case cases[] = {
        {"upper edges", {180, 180, 180}, {160, 320, 480}, 41, {180, 180, 180}, {160, 320, 480}, 41},
        {"lower edges", {-180, -180, -180}, {-160, -320, -480}, -41, {-180, -180, -180}, {-160, -320, -480}, -41},
        {"angles wrap by whole turns", {270, -270, 540}, {0, 0, 0}, 0, {-90, 90, 180}, {0, 0, 0}, 0},
        {"speeds and excess beyond the range", {0, 0, 0}, {1000, -1000, 481}, 99, {0, 0, 0}, {160, -320, 480}, 41},
        {"values that are no numbers", {nan, 0, 0}, {nan, 0, 0}, nan, {0, 0, 0}, {0, 0, 0}, 0},
    };
    // Every axis is mapped and excess input is remembered, so the send mask lets all seven fields
    // through and each expected value is really read from the stream.
    const Mount all{true, true, true, false, true, {10.0f, 20.0f, 30.0f}};
    for (const Case& c : cases) {
        Turret sender(all), receiver(all);
        sender.bundle->m_angle = c.angle;
        sender.bundle->m_speed = c.speed;
        sender.bundle->m_excessInput = Vec3(0.0f, c.excess, 0.0f);
        bool ok = false;
        // This write only checks that values out of range do not make getNetUpdate fail. sendTo()
        // then writes the same state again; that it is unchanged by then does not matter, because
        // the mask is given.
        sender.written(0x7F, &ok);
        EXPECT_TRUE(ok) << c.what;
        sender.sendTo(receiver, 1000.0f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(receiver.bundle->m_angle[axis], c.angleRead[axis], 0.01f) << c.what << " angle " << axis;
            EXPECT_NEAR(receiver.bundle->m_speed[axis], c.speedRead[axis], 0.02f) << c.what << " speed " << axis;
        }
        EXPECT_NEAR(receiver.bundle->m_excessInput.y, c.excessRead, 0.01f) << c.what;
    }

    // An axis that cannot turn has an empty speed range: its speed goes as 0.
    Turret still({true, false, false, false, false, {0.0f, 0.0f, 0.0f}}), there({true, false, false, false, false,
                                                                                  {0.0f, 0.0f, 0.0f}});
    still.bundle->m_speed = Vec3(5.0f, 0.0f, 0.0f);
    still.sendTo(there, 1000.0f);
    EXPECT_EQ(there.bundle->m_speed.x, 0.0f);
}

TEST_F(RotationalBundleNetworkableTest, ReceivedUpdatesApplyOnlyOnReset)
{
    Turret sender, receiver;
    receiver.bundle->m_input = Vec3(1.0f, 1.0f, 1.0f);
    receiver.bundle->m_excessInput = Vec3(0.0f, 9.0f, 0.0f);
    sender.bundle->m_angle = Vec3(10.0f, 0.0f, 0.0f);
    // Excess input has 16 bits for -41 to 41, a step of about 0.00125, so 0.0005 is less than one
    // step. The newest entry must hold exactly 0, not a small remainder of the rounding.
    sender.bundle->m_excessInput = Vec3(0.0f, 0.0005f, 0.0f); // a tiny value is taken as 0
    // The first update counts as a reset although the flag is not set. It puts the received state
    // into the bundle at once, replaces the old excess input of 9, and clears the player input so
    // that the bundle does not go on turning with it.
    sender.sendTo(receiver, 1000.0f);
    EXPECT_NEAR(receiver.bundle->m_angle.x, 10.0f, 0.01f);
    EXPECT_EQ(receiver.networkable->newest().excessInput, 0.0f);
    EXPECT_EQ(receiver.bundle->m_excessInput.y, 0.0f);
    EXPECT_EQ(receiver.bundle->m_input, Vec3(0.0f, 0.0f, 0.0f));

    // Later updates only fill the history; prediction moves the bundle.
    sender.bundle->m_angle = Vec3(50.0f, 0.0f, 0.0f);
    sender.sendTo(receiver, 1100.0f);
    EXPECT_NEAR(receiver.bundle->m_angle.x, 10.0f, 0.01f);
    EXPECT_NEAR(receiver.networkable->newest().angle.x, 50.0f, 0.01f);
    EXPECT_EQ(receiver.networkable->getHistoryCount(), 2u);

    // A cut update is a warning and applies nothing, even as a reset.
    io::BitStream cut(8);
    // The mask promises a yaw angle, but its 16 bits never come. The read fails before anything is
    // applied, and the bundle keeps the 10 degrees of the first update.
    cut.writeUnsigned(Net::BYawAngle, Net::c_maskBits);
    cut.setMode(io::BSRead);
    receiver.networkable->setNetUpdate(cut, 1200.0f, true, nullptr, false);
    EXPECT_EQ(m_debug.texts(c_DTWarning), std::vector<std::string>{"error reading data"});
    EXPECT_NEAR(receiver.bundle->m_angle.x, 10.0f, 0.01f);
}

TEST_F(RotationalBundleNetworkableTest, RecordingSetsTheBitsOfWhatChanged)
{
    Turret t;
    // A bundle that still has its starting values reports no change on the first recording.
    EXPECT_EQ(t.changes(), 0u);
    t.bundle->m_angle.y = 5.0f;
    t.bundle->m_speed.z = 1e-6f; // no threshold
    EXPECT_EQ(t.changes(), unsigned(Net::BPitchAngle | Net::BRollSpeed));
    t.bundle->m_angle.x = 400.0f; // recorded as 40, and unchanged from then on
    // The comparison uses the wrapped angle: 400 - 360 = 40. If the raw 400 were compared with the
    // recorded 40, each later recording would report the yaw as changed.
    EXPECT_EQ(t.changes(), unsigned(Net::BYawAngle));
    EXPECT_EQ(t.networkable->newest().angle.x, 40.0f);
    EXPECT_EQ(t.changes(), 0u);
    t.bundle->m_excessInput.y = 2.0f;
    EXPECT_EQ(t.changes(), unsigned(Net::BPitchExcessInput));

    const std::uint32_t newest = t.networkable->getNewestIndex();
    // A disabled bundle is not recorded at all: the new yaw sets no bit, and the index of the
    // newest entry stays the same.
    t.bundle->updateFlags(OFDisabled, 0);
    t.bundle->m_angle.x = 10.0f;
    EXPECT_EQ(t.changes(), 0u);
    EXPECT_EQ(t.networkable->getNewestIndex(), newest);
}

TEST_F(RotationalBundleNetworkableTest, BaselineBlocksHoldSpeedsThenAngles)
{
    Turret t;
    t.bundle->m_speed = Vec3(1.0f, 2.0f, 3.0f);
    t.bundle->m_angle = Vec3(4.0f, 5.0f, 6.0f);
    t.changes();
    io::BaseLineData baseline;
    int blocks = 0;
    // Each call that succeeds writes one block at the cursor and moves it on by 24 bytes, the size
    // of six floats. The loop ends when the next block no longer fits, and the failed call leaves
    // the cursor at 21 x 24 = 504.
    while (t.networkable->getBaseLine(baseline))
        ++blocks;
    EXPECT_EQ(blocks, 21); // the last starts at 480, the next would at 504
    EXPECT_EQ(baseline.m_position, 504);
    float block[6];
    // Looks at the third block, which starts at byte 48. The speeds come first and the angles
    // second, the other way round than in the bits of the mask. The bytes are copied out so that
    // no float is read through a pointer into a byte buffer.
    std::memcpy(block, baseline.m_data + 2 * 24, sizeof(block));
    EXPECT_EQ(Vec3(block[0], block[1], block[2]), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Vec3(block[3], block[4], block[5]), Vec3(4.0f, 5.0f, 6.0f));

    // Writing and reading neither use nor move the cursor.
    baseline.m_position = 24;
    io::BitStream s(64);
    ASSERT_TRUE(t.networkable->getNetUpdate(s, &baseline, 0x7F, io::StatePrecisionGhost, false));
    EXPECT_EQ(baseline.m_position, 24);
}

TEST_F(RotationalBundleNetworkableTest, LinearPredictionExtrapolatesAndInterpolates)
{
    struct Entry {
        float time, yaw, yawSpeed;
    };
    struct Case {
        const char* what;
        io::PredictionMode mode;
        std::vector<Entry> received;
        float at;
        float yaw, yawSpeed;
    };
    // Interpolation time 100 and extrapolation time 1200 by default.
    const Case cases[] = {
        {"two entries extrapolate by their change", io::PMLinear, {{1000, 10, 0}, {1100, 20, 0}}, 1250, 25, 0},
        {"one entry extrapolates by its speed over the extrapolation time",
         io::PMLinear,
         {{1000, 10, 120}},
         1700,
         70,
         120},
        {"beyond the extrapolation time the newest holds", io::PMLinear, {{1000, 10, 0}, {1100, 20, 0}}, 2500, 20, 0},
        {"between two entries", io::PMLinear, {{1000, 10, 4}, {1100, 20, 8}}, 1150, 15, 6},
        {"across the half turn", io::PMLinear, {{1000, -170, 0}, {1100, 170, 0}}, 1150, 180, 0},
        {"speeds blend straight", io::PMLinear, {{1000, 0, -150}, {1100, 0, 150}}, 1150, 0, 0},
        {"entries 500 apart are not blended", io::PMLinear, {{1000, 10, 0}, {1500, 20, 0}}, 1300, 20, 0},
        {"none sets the newest", io::PMNone, {{1000, 10, 0}, {1100, 20, 0}}, 1150, 20, 0},
        {"cubic moves nothing", io::PMCubic, {{1000, 10, 0}, {1100, 20, 0}}, 1150, 10, 0},
    };
    // With a maximum of 20 the speed range is 16 x 20 = 320, so the speeds of up to 150 in the
    // cases arrive without being clamped.
    const Mount wide{true, true, true, false, false, {20.0f, 20.0f, 20.0f}};
    for (const Case& c : cases) {
        Turret sender(wide), receiver(wide);
        // The info is set before the updates arrive, and each case gets a new one, so no mode or
        // time carries over from the case before.
        receiver.networkable->setNetworkableInfo(info(c.mode));
        for (const Entry& e : c.received) {
            sender.bundle->m_angle = Vec3(e.yaw, 0.0f, 0.0f);
            sender.bundle->m_speed = Vec3(e.yawSpeed, 0.0f, 0.0f);
            sender.sendTo(receiver, e.time);
        }
        // The first update has already placed the bundle by its reset, and the later ones only
        // filled the history. What differs from the first entry is therefore the work of this
        // call, and in the cubic case the yaw of 10 is simply still there.
        receiver.networkable->predict(c.at);
        EXPECT_NEAR(receiver.bundle->m_angle.x, c.yaw, 0.02f) << c.what;
        EXPECT_NEAR(receiver.bundle->m_speed.x, c.yawSpeed, 0.02f) << c.what;
    }
}

} // namespace
