// The projectile networkable: the exact bits of one state, what an ordinary
// projectile keeps to itself, fields at their edges, what a received update
// does to the projectile, and linear prediction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/IGameServer.h"
#include "multiplayer/GameObjectFakes.h"
#include "net/BitStream.h"
#include "replication/NetworkableTesting.h"
#include "replication/ProjectileNetworkable.h"
#include "support/FakeGame.h"
#include "support/FakePhysicsNode.h"

namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::world;
using Net = ProjectileNetworkable;
using Log = std::vector<std::string>;

// A projectile with a moving physics node, and its networkable.
struct Shell {
    // The shell takes its own hold on the node in setComponent, so the reference from new is given
    // back at once. The raw node pointer stays usable for as long as the shell keeps the
    // component, which lets tests read and preset its speed.
    explicit Shell(int damageType = 1)
    {
        shell->damageType = damageType;
        node->mobile = true;
        shell->setComponent(IID_IPhysicsNode, node);
        node->release();
        networkable = vhtest::makeNetworkable<Net>();
        EXPECT_TRUE(networkable->init(shell));
    }
    ~Shell()
    {
        networkable->release();
        shell->release();
    }
    unsigned changes() { return vhtest::changesOf(networkable); }
    // Records the projectile and writes the masked fields.
    void write(io::BitStream& s, unsigned mask)
    {
        // Recording comes first because the update is written from the recorded state and not from
        // the live projectile. The returned change bits are dropped on purpose: the caller's mask
        // picks the fields, so unchanged ones can be sent too.
        changes();
        EXPECT_TRUE(networkable->getNetUpdate(s, nullptr, mask, io::StatePrecisionGhost, false));
    }
    // Carries one update from this shell to another through a real stream. The time is the stamp
    // of the receiver's history entry, which prediction works with later.
    void sendTo(Shell& to, float time, unsigned mask = 0xFF, bool reset = false)
    {
        io::BitStream s(128);
        write(s, mask);
        s.setMode(io::BSRead);
        EXPECT_TRUE(to.networkable->setNetUpdate(s, time, reset, nullptr, false));
    }
    Vec3 at() const { return shell->getAbsolutePosition(); }

    vhtest::ProjectileObject* shell = new vhtest::ProjectileObject;
    vhtest::FakePhysicsNode* node = new vhtest::FakePhysicsNode;
    Net* networkable = nullptr;
};

class ProjectileNetworkableTest : public vhtest::NetworkableTest {
protected:
    // The global game pointer must be set because a received launch of a scout camera is reported
    // to the game. It is cleared before m_game is destroyed.
    ProjectileNetworkableTest() { kelv::vh::game = static_cast<kelv::vh::IGame*>(&m_game); }
    ~ProjectileNetworkableTest() override { kelv::vh::game = nullptr; }

    vhtest::FakeGame m_game;
};

TEST_F(ProjectileNetworkableTest, ScoutCameraStateHasFixedBits)
{
    Shell camera(kelv::vh::gameobjects::c_damageTypeScoutCamera);
    camera.shell->setAbsolutePosition(Pos3(1.0f, 2.0f, 3.0f));
    camera.shell->launchPosition = Vec3(0.5f, 0.0f, -2.0f);
    // The counter travels in four bits, so 21 loses 16 and arrives as 5.
    camera.shell->launchCounter = 21; // sent as 5
    camera.shell->attackerId = -1;
    camera.shell->attackerTeam = 2;
    io::BitStream s(128);
    camera.write(s, 0xFF);
    // 257 bits are 32 full bytes and one more bit, so the text below has 33 bytes or 66 hex
    // digits. Any change of a field's width or order shows up here, and both ends of a connection
    // must agree on them.
    EXPECT_EQ(s.getBitPosition(), 257u);
    EXPECT_EQ(vhtest::hexOf(s), "ff000000fe0000000001000001f9bffffb3f000000f80100000000000000ae7f01");
    // The smallest update is the mask alone, with no field after it.
    EXPECT_EQ(camera.networkable->getMinimumBitSize(), 8u);
}

// The sender filters the requested mask by damage type and writes the filtered mask, since the
// reader learns from it which fields follow. For type 1, 0xFF becomes 0xAF: the 0x50 that is
// missing is the launch position and the firing player. If only those two are asked for, an empty
// mask is left.
TEST_F(ProjectileNetworkableTest, OrdinaryProjectilesKeepLaunchPositionAndShooterToThemselves)
{
    struct Case {
        int damageType;
        unsigned mask, written;
    };
    const Case cases[] = {
        {1, 0xFF, 0xAF},
        {1, Net::BLaunchPosition | Net::BFiringPlayerId, 0x00},
        {3, 0xFF, 0xFF},
        {3, Net::BFiringPlayerId, Net::BFiringPlayerId},
    };
    for (const Case& c : cases) {
        Shell sender(c.damageType);
        io::BitStream s(128);
        sender.write(s, c.mask);
        s.setMode(io::BSRead);
        EXPECT_EQ(s.readUnsigned(Net::c_maskBits), c.written) << c.damageType << " " << c.mask;
    }
}

TEST_F(ProjectileNetworkableTest, SmallFieldsAtTheirEdges)
{
    struct Case {
        const char* what;
        int attackerId;
        int team;
        kelv::sarn::u32 launches;
        int idRead;
        int teamRead;
        unsigned counterRead;
    };
    // The counter keeps its low four bits: 15 stays 15, 16 becomes 0 and 17 becomes 1. An id keeps
    // its low byte, so 263 arrives as 7, and -1 arrives as 255 and is not turned back. The team is
    // clamped to 0 to 3 instead: 200 gives 3 and -1 gives 0, where cutting off bits would have
    // given 0 and 3.
    const Case cases[] = {
        {"none is sent as 255", -1, 0, 0, 255, 0, 0},
        {"the lowest and highest ids", 0, 3, 15, 0, 3, 15},
        {"the top id", 255, 1, 16, 255, 1, 0},
        {"an id past a byte keeps its low byte", 256 + 7, 2, 17, 7, 2, 1},
        {"a team past two bits is clamped", 4, 200, 1, 4, 3, 1},
        {"no team is sent as 0", 4, -1, 1, 4, 0, 1},
    };
    for (const Case& c : cases) {
        // The sender is a scout camera so that the attacker fields are written at all. The
        // receiver is an ordinary projectile and still takes them, because the filter works only
        // on the writing side.
        Shell sender(kelv::vh::gameobjects::c_damageTypeScoutCamera), receiver(1);
        sender.shell->attackerId = c.attackerId;
        sender.shell->attackerTeam = c.team;
        sender.shell->launchCounter = c.launches;
        sender.sendTo(receiver, 1000.0f);
        EXPECT_EQ(receiver.shell->attackerId, c.idRead) << c.what;
        EXPECT_EQ(receiver.shell->attackerTeam, c.teamRead) << c.what;
        EXPECT_EQ(receiver.networkable->newest().launchCounter, c.counterRead) << c.what;
    }
}

TEST_F(ProjectileNetworkableTest, ReceivedUpdatesLaunchReturnAndDetonate)
{
    Shell sender, receiver;
    sender.shell->setAbsolutePosition(Pos3(4.0f, 5.0f, 6.0f));
    sender.shell->finished = true;
    // The caller does not ask for a reset; the receiver does it by itself because its history is
    // empty. The sender is finished, so no activate follows.
    sender.sendTo(receiver, 1000.0f); // the first update resets
    EXPECT_EQ(receiver.shell->log, Log{"reset"});
    EXPECT_EQ(receiver.at(), Vec3(4.0f, 5.0f, 6.0f));

    // Launched again: a new count returns it to the pool before it flies.
    receiver.shell->log.clear();
    sender.shell->finished = false;
    sender.shell->launchCounter = 1;
    sender.sendTo(receiver, 1100.0f);
    // The count went from 0 to 1 while the projectile is no longer finished, which gives the reset
    // and then the activate. Without the reset, a pooled projectile would start its new flight
    // with what was left of the last one.
    EXPECT_EQ(receiver.shell->log, (Log{"reset", "activate"}));

    // Flying on: activate again does nothing to a flying projectile.
    receiver.shell->log.clear();
    sender.shell->setAbsolutePosition(Pos3(8.0f, 5.0f, 6.0f));
    sender.sendTo(receiver, 1200.0f);
    EXPECT_EQ(receiver.shell->log, Log{"activate"});
    EXPECT_EQ(receiver.at(), Vec3(4.0f, 5.0f, 6.0f)); // prediction moves it

    // A detonation places it at the received transformation first.
    receiver.shell->log.clear();
    sender.shell->setAbsolutePosition(Pos3(9.0f, 5.0f, 6.0f));
    sender.shell->detonated = true;
    sender.shell->finished = true;
    sender.sendTo(receiver, 1300.0f);
    // The count is still 1, so there is no reset, and the finished flag keeps activate away. The
    // position is set directly because no prediction would run before the detonation takes effect.
    EXPECT_EQ(receiver.shell->log, Log{"detonate"});
    EXPECT_NEAR(receiver.at().x, 9.0f, 0.01f);

    // Detonated 0 detonates nothing.
    Shell other;
    sender.shell->detonated = false;
    // The detonated field is in the mask here with the value 0, so it is the value that decides
    // and not the presence of the field. The sender is still finished, which leaves only the
    // reset.
    sender.sendTo(other, 1400.0f, 0xFF, true);
    EXPECT_EQ(other.shell->log, Log{"reset"});

    // A cut update is a warning and does nothing.
    receiver.shell->log.clear();
    io::BitStream cut(8);
    // The mask announces a position, but the stream ends right after it, so the read runs out of
    // bits. Although a reset is asked for, the projectile is not touched: the whole update is read
    // before it is applied.
    cut.writeUnsigned(Net::BPosition, Net::c_maskBits);
    cut.setMode(io::BSRead);
    EXPECT_FALSE(receiver.networkable->setNetUpdate(cut, 1500.0f, true, nullptr, false));
    EXPECT_EQ(m_debug.texts(c_DTWarning), Log{"error READING data"});
    EXPECT_TRUE(receiver.shell->log.empty());
}

TEST_F(ProjectileNetworkableTest, ScoutCamerasAreHandedToTheGameWhenLaunched)
{
    Shell sender(kelv::vh::gameobjects::c_damageTypeScoutCamera);
    Shell camera(kelv::vh::gameobjects::c_damageTypeScoutCamera);
    Shell ordinary(1);
    sender.sendTo(camera, 1000.0f);
    sender.sendTo(camera, 1100.0f);
    sender.sendTo(ordinary, 1000.0f);
    // The receiver's own damage type decides: the ordinary projectile is not reported although a
    // scout camera sent the update. Both unfinished updates report the camera, even with an
    // unchanged launch count, so the game gets the same object twice.
    EXPECT_EQ(m_game.scoutCameras, (std::vector<IObject*>{camera.shell, camera.shell}));
    sender.shell->finished = true;
    sender.sendTo(camera, 1200.0f); // finished: not launched
    EXPECT_EQ(m_game.scoutCameras.size(), 2u);
}

TEST_F(ProjectileNetworkableTest, LinearPredictionFollowsTheNewestEntries)
{
    struct Case {
        const char* what;
        io::PredictionMode mode;
        std::vector<std::pair<float, float>> received; // time, x
        float at;
        float x, speed;
    };
    // The drawn time lies 100 behind the given one. At 1250 that is 1150, 50 past the newest
    // entry; 10 units in 100 ms are 100 per second, so x is 10 + 5 = 15. At 1150 it is 1050,
    // halfway between the entries, so x is 5. At 2500 the newest entry is 1300 old, more than the
    // extrapolation time of 1200, and x stays at 10.
    const Case cases[] = {
        {"extrapolated at the derived speed", io::PMLinear, {{1000, 0}, {1100, 10}}, 1250, 15, 100},
        {"past the extrapolation time it snaps", io::PMLinear, {{1000, 0}, {1100, 10}}, 2500, 10, 100},
        {"between two entries", io::PMLinear, {{1000, 0}, {1100, 10}}, 1150, 5, 100},
        {"entries 500 apart snap to the newest", io::PMLinear, {{1000, 0}, {1500, 10}}, 1300, 10, 20},
        {"one entry stands still", io::PMLinear, {{1000, 4}}, 1250, 4, 0},
        {"none snaps and stills", io::PMNone, {{1000, 0}, {1100, 10}}, 1150, 10, 0},
        {"cubic moves nothing", io::PMCubic, {{1000, 0}, {1100, 10}}, 1150, 0, -1},
    };
    for (const Case& c : cases) {
        Shell sender, receiver;
        receiver.networkable->setNetworkableInfo(info(c.mode));
        for (const auto& [time, x] : c.received) {
            sender.shell->setAbsolutePosition(Pos3(x, 0.0f, 0.0f));
            sender.sendTo(receiver, time);
        }
        // A speed that no update produces is put in first. If -1 is still there after predict(),
        // the node was not touched, which is what the cubic case expects.
        receiver.node->positionalSpeed = Vec3(-1.0f, 0.0f, 0.0f);
        receiver.networkable->predict(c.at);
        EXPECT_NEAR(receiver.at().x, c.x, 0.02f) << c.what;
        EXPECT_NEAR(receiver.node->positionalSpeed.x, c.speed, 0.05f) << c.what;
    }

    // A finished projectile is left alone.
    Shell sender, receiver;
    receiver.networkable->setNetworkableInfo(info(io::PMLinear));
    sender.sendTo(receiver, 1000.0f);
    sender.shell->setAbsolutePosition(Pos3(10.0f, 0.0f, 0.0f));
    sender.sendTo(receiver, 1100.0f);
    // Without this flag the same history would place the projectile at 15, as in the first case
    // above. It stays at 0, where the first update put it.
    receiver.shell->finished = true;
    receiver.networkable->predict(1250.0f);
    EXPECT_EQ(receiver.at(), Vec3(0.0f, 0.0f, 0.0f));
}

} // namespace
