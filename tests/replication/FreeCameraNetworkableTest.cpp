// The free-camera networkable: golden bits, the followed player id at and
// past its eight bits, the free-flight switch (which only a client takes from
// a peer), and prediction between and beyond the received states.
#include <gtest/gtest.h>

#include <cmath>

#include "game/IGameServer.h"
#include "replication/FreeCameraNetworkable.h"
#include "replication/NetworkableOwnerTest.h"
#include "support/DebugRecorder.h"
#include "support/FakeGame.h"
#include "world/camera/FreeCamera.h"
#include "world/camera/FreeCameraTemplate.h"

namespace vhtest::net {
namespace {

using world::FreeCamera;
using world::FreeCameraNetworkable;
using Net = FreeCameraNetworkable;

// A free camera of a template of no parts, with its networkable.
struct Camera {
    Camera()
    {
        camera = new FreeCamera(templ);
        net = static_cast<Net*>(static_cast<io::INetworkable*>(ClassFactory<Net>::create(io::IID_INetworkable, nullptr)));
    }
    ~Camera()
    {
        net->release();
        camera->release();
        templ->release();
    }
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;
    unsigned changes()
    {
        unsigned mask = 0;
        net->updateStateMask(&mask);
        return mask;
    }
    Vec3 at() const { return camera->getAbsolutePosition(); }

    world::FreeCameraTemplate* templ = new world::FreeCameraTemplate;
    FreeCamera* camera = nullptr;
    Net* net = nullptr;
};

Mat4 turnedAt(float angle, const Vec3& at)
{
    Quat q(0.0f, std::sin(angle / 2), 0.0f, std::cos(angle / 2));
    Mat4 m;
    q.toMat(m);
    m.setTranslation(at);
    return m;
}

class FreeCameraNetworkableTest : public NetworkableOwnerTest {
protected:
    FreeCameraNetworkableTest() { FreeCamera::m_enableFreeCamera = false; }
    ~FreeCameraNetworkableTest() override
    {
        FreeCamera::m_enableFreeCamera = false;
        kelv::vh::game = nullptr;
    }
    DebugRecorder m_debug;
};

TEST_F(FreeCameraNetworkableTest, GoldenBitsAndTheFirstUpdatePlacesTheCamera)
{
    Camera sender;
    ASSERT_TRUE(sender.net->init(sender.camera));
    EXPECT_EQ(sender.changes(), 0u);
    sender.camera->setAbsolutePosition(Pos3(1.0f, 2.0f, -3.0f));
    sender.camera->setFollowedPlayerId(3);
    FreeCamera::m_enableFreeCamera = true;
    EXPECT_EQ(sender.changes(), unsigned(Net::BPosition | Net::BFollowedPlayer | Net::BEnableFreeCamera));
    // Position as a full vector (no compression vector set), the identity
    // rotation with 32 bits per component (0 is the middle code), player 3.
    const std::string golden = "1111" "00" + bits(0x3F800000, 32) + bits(0x40000000, 32) + bits(0xC0400000, 32) +
                               "0" + bits(0x7FFFFFFF, 32) + bits(0x7FFFFFFF, 32) + bits(0x7FFFFFFF, 32) + bits(6, 8) +
                               "1";
    ASSERT_EQ(updateOf(*sender.net, 0xF), golden);
    EXPECT_EQ(sender.net->getMinimumBitSize(), 0u);
    EXPECT_EQ(sender.net->getGhostStateMask(), 0xFFFFFFFFu);

    FreeCamera::m_enableFreeCamera = false;
    Camera receiver;
    ASSERT_TRUE(receiver.net->init(receiver.camera));
    receive(*receiver.net, golden, 500.0f);
    EXPECT_EQ(receiver.at().x, 1.0f);
    EXPECT_EQ(receiver.at().y, 2.0f);
    EXPECT_EQ(receiver.at().z, -3.0f);
    EXPECT_EQ(receiver.camera->getFollowedPlayerId(), 3);
    EXPECT_TRUE(FreeCamera::m_enableFreeCamera); // for every free camera of this process

    // A disabled camera records nothing and its ring stands still.
    const std::uint32_t newest = sender.net->getNewestIndex();
    sender.camera->updateFlags(world::OFDisabled, 0);
    sender.camera->setAbsolutePosition(Pos3(9.0f, 9.0f, 9.0f));
    EXPECT_EQ(sender.changes(), 0u);
    EXPECT_EQ(sender.net->getNewestIndex(), newest);
    EXPECT_TRUE(m_debug.texts(c_DTWarning).empty());
}

TEST_F(FreeCameraNetworkableTest, FollowedPlayerIdAtTheEdgesOfItsEightBitsAndPast)
{
    struct Case {
        int id;
        unsigned code; // sign bit first, then the magnitude
        int received;
    };
    const Case cases[] = {
        {-1, 3, -1}, {0, 0, 0}, {127, 254, 127}, {-127, 255, -127}, {200, 254, 127}, {-500, 255, -127},
    };
    for (const Case& c : cases) {
        Camera sender, receiver;
        ASSERT_TRUE(sender.net->init(sender.camera));
        ASSERT_TRUE(receiver.net->init(receiver.camera));
        sender.camera->setFollowedPlayerId(c.id);
        sender.changes();
        const std::string wire = updateOf(*sender.net, Net::BFollowedPlayer);
        EXPECT_EQ(wire, "0010" + bits(c.code, 8)) << c.id;
        receive(*receiver.net, wire);
        EXPECT_EQ(receiver.camera->getFollowedPlayerId(), c.received) << c.id;
    }
}

TEST_F(FreeCameraNetworkableTest, TheServerKeepsItsOwnFreeFlightSwitch)
{
    FakeGame server;
    server.isServer = true;
    kelv::vh::game = static_cast<kelv::vh::IGame*>(&server);
    Camera receiver;
    ASSERT_TRUE(receiver.net->init(receiver.camera));
    receive(*receiver.net, "0001" "1");
    EXPECT_FALSE(FreeCamera::m_enableFreeCamera);

    server.isServer = false; // a client's game object
    receive(*receiver.net, "0001" "1");
    EXPECT_TRUE(FreeCamera::m_enableFreeCamera);
}

TEST_F(FreeCameraNetworkableTest, CutUpdateIsReportedAndAppliesNothing)
{
    Camera receiver;
    ASSERT_TRUE(receiver.net->init(receiver.camera));
    receiver.camera->setFollowedPlayerId(4);
    io::BitStream s(64);
    load(s, "0110" "00" + bits(0, 40));
    EXPECT_FALSE(receiver.net->setNetUpdate(s, 0.0f, false, nullptr, false));
    EXPECT_EQ(m_debug.texts(c_DTWarning), std::vector<std::string>{"error reading data"});
    EXPECT_EQ(receiver.camera->getFollowedPlayerId(), 4);
    EXPECT_EQ(receiver.at().x, 0.0f);
}

TEST_F(FreeCameraNetworkableTest, PredictionInterpolatesExtrapolatesAndSnaps)
{
    struct Case {
        const char* what;
        float secondTime; // 0: a single entry
        float predictAt;
        float x;
        float angle; // the camera's turn about y afterwards
    };
    // Entries at 1000 (x 0, turned 0) and the second time (x 10, turned 1);
    // the look-back is 100 ms and extrapolation reaches 1200 ms.
    const Case cases[] = {
        {"beyond the newest", 1100.0f, 1250.0f, 15.0f, 1.0f},
        {"between the two", 1100.0f, 1150.0f, 5.0f, 0.5f},
        {"too far beyond", 1100.0f, 2500.0f, 10.0f, 1.0f},
        {"entries too far apart", 1600.0f, 1400.0f, 10.0f, 1.0f},
        {"one entry", 0.0f, 1050.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Camera sender, receiver;
        ASSERT_TRUE(sender.net->init(sender.camera));
        ASSERT_TRUE(receiver.net->init(receiver.camera));
        receiver.net->predict(1000.0f); // nothing received: nothing moves
        EXPECT_EQ(receiver.at().x, 0.0f) << c.what;
        receive(*receiver.net, updateOf(*sender.net, 0xF), 1000.0f);
        if (c.secondTime > 0.0f) {
            sender.camera->setAbsoluteTransformation(turnedAt(1.0f, Vec3(10.0f, 0.0f, 0.0f)));
            sender.changes();
            receive(*receiver.net, updateOf(*sender.net, 0xF), c.secondTime);
            EXPECT_EQ(receiver.at().x, 0.0f) << c.what; // a later update waits for prediction
        }
        receiver.net->predict(c.predictAt);
        EXPECT_NEAR(receiver.at().x, c.x, 1e-3f) << c.what;
        EXPECT_NEAR(receiver.camera->getAbsoluteTransformation()[2][0], std::sin(c.angle), 1e-4f) << c.what;
    }
}

} // namespace
} // namespace vhtest::net
