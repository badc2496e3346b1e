/*
 * Drives the soldier's per-tick update and checks what it leaves behind: a position history, the
 * body's orientation, the animation states and the falling bit. The tests set positions, speeds
 * and matrices directly on the soldier or its physics node, run an update and read the same places
 * back. The history is then queried through getLatencyPosition(), which looks back by a fixed
 * latency plus the shooter's ping. Cases in a table share one soldier, so each sets its starting
 * state again before the update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gameobjects/SoldierMovementFixture.h"
#include "support/StubPlayer.h"

namespace vhtest::gameobjects {

namespace {

// A shooter whose client is this many milliseconds away.
class Shooter : public StubPlayer {
public:
    // The ping is in milliseconds, while the soldier's latency setting is in seconds.
    Shooter(bool remote, int ping) : m_remote(remote), m_ping(ping) {}
    bool getIsRemote() const override { return m_remote; }
    int getPing() const override { return m_ping; }

private:
    bool m_remote;
    int m_ping;
};

} // namespace

// The look-back is latency plus ping, turned into updates: 0.1 s and 150 ms make 0.25 s, which is
// 7.5 updates at 30 a second. Counted back from 20 this gives 12.5, a blend of two neighbouring
// entries.
TEST_F(SoldierMovementTest, LatencyPositionLooksBackIntoTheHistory)
{
    // The first update fills the whole history: no look-back reaches the origin.
    m_soldier->setAbsolutePosition(Pos3(5.0f, 0.0f, 0.0f));
    m_soldier->handleUpdate(c_tick, 3);
    Shooter far(true, 150);
    EXPECT_EQ(m_soldier->getLatencyPosition(&far), Pos3(5.0f, 0.0f, 0.0f));

    // Update n writes x = n; the newest entry is 20.
    for (int n = 1; n <= 20; ++n) {
        // Position and update go together: the update stores the position the soldier has at that
        // moment.
        m_soldier->setAbsolutePosition(Pos3(static_cast<float>(n), 0.0f, 0.0f));
        m_soldier->handleUpdate(c_tick, 3);
    }
    const struct {
        float latency;
        bool remote;
        int ping;
        float x;
    } cases[] = {
        {0.1f, true, 150, 12.5f},  // 0.25 s: 7.5 updates back
        {0.1f, true, 900, 11.0f},  // the ping is cut to 0.2 s
        {0.5f, true, 150, 5.5f},   // 19.5 updates, cut to 14 whole ones and the half
        {0.0f, true, 150, 20.0f},  // switched off
        {0.1f, false, 150, 20.0f}, // a local shooter sees the soldier where it is
        {0.1f, true, -1, 11.0f},   // a ping that is not one counts as a long one
    };
    for (const auto& c : cases) {
        VHSoldierTemplate::latency = c.latency;
        Shooter shooter(c.remote, c.ping);
        EXPECT_NEAR(m_soldier->getLatencyPosition(&shooter).x, c.x, 1e-3f) << c.latency << " " << c.ping;
    }
    // The table leaves its last latency in a static member. The checks below count on 0.1 again,
    // and so do later tests.
    VHSoldierTemplate::latency = 0.1f;
    m_game.isServer = false;
    // On a client there is no look-back; the same remote shooter gets the current position.
    EXPECT_EQ(m_soldier->getLatencyPosition(&far).x, 20.0f);
    m_game.isServer = true;
    // Without a shooter there is no ping to look back by, so the current position is returned.
    EXPECT_EQ(m_soldier->getLatencyPosition(nullptr).x, 20.0f);

    // The flag 4 skips the history.
    m_soldier->setAbsolutePosition(Pos3(99.0f, 0.0f, 0.0f));
    m_soldier->handleUpdate(c_tick, 4);
    // Still 12.5: neither was 99 stored nor did the older entries move on by one.
    EXPECT_NEAR(m_soldier->getLatencyPosition(&far).x, 12.5f, 1e-3f);
}

// A standing body moves halfway to the vertical in one update, so (0.6, 0.8) becomes (0.3, 0.9). A
// lying one moves a tenth of the way to the ground normal: 0.9 of (0, 1, 0) plus 0.1 of (0.6, 0.8,
// 0) is (0.06, 0.98, 0).
TEST_F(SoldierMovementTest, TheBodyIsKeptUprightOrAlongTheGround)
{
    const struct {
        const char* lower;
        Vec3 up;
        Vec3 ground;
        bool onTerrain;
        Vec3 expected; // before normalising
    } cases[] = {
        {"Lb_Stand", {0.6f, 0.8f, 0.0f}, {0.0f, 1.0f, 0.0f}, false, {0.3f, 0.9f, 0.0f}},   // halfway up
        {"Lb_Stand", {0.995f, 0.0998f, 0.0f}, {0.0f, 1.0f, 0.0f}, false, {0.0f, 1.0f, 0.0f}}, // fallen over
        {"Lb_Lie", {0.0f, 1.0f, 0.0f}, {0.6f, 0.8f, 0.0f}, false, {0.06f, 0.98f, 0.0f}},  // 10% to the ground
        {"Lb_Lie", {0.6f, 0.8f, 0.0f}, {0.98f, 0.2f, 0.0f}, false, {0.0f, 1.0f, 0.0f}},  // a wall is no ground
        {"Lb_Lie", {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, true, {0.0f, 0.98f, 0.06f}},  // the terrain's normal
    };
    m_terrain.normal = Vec3(0.0f, 0.8f, 0.6f);
    for (const auto& c : cases) {
        setLower(c.lower);
        m_soldier->m_groundNormal = c.ground;
        m_soldier->m_groundIsTerrain = c.onTerrain;
        Mat4 m;
        Vec3 up = c.up;
        up.normalize();
        // Completes the up vector to three perpendicular axes. The cross product with Z works
        // because no case has its up vector along Z.
        Vec3 side = cross(up, Vec3(0.0f, 0.0f, 1.0f));
        side.normalize();
        m.set(side, up, cross(side, up));
        m_node->matrix = m;
        m_soldier->handleUpdate(c_tick, 3);
        Vec3 expected = c.expected;
        expected.normalize();
        const Mat4& out = m_node->matrix;
        // Both vectors have unit length, so a dot product of 1 means the same direction. The
        // checks after it make sure that the other axes were turned along and the matrix is not
        // skewed.
        EXPECT_NEAR(dot(out.getRow(1), expected), 1.0f, 1e-5f) << c.lower << " " << c.up.x;
        EXPECT_NEAR(dot(out.getRow(0), out.getRow(1)), 0.0f, 1e-5f);
        EXPECT_NEAR(dot(out.getRow(2), out.getRow(1)), 0.0f, 1e-5f);
        EXPECT_NEAR(out.getRow(2).length(), 1.0f, 1e-5f);
    }
}

TEST_F(SoldierMovementTest, AFallingSoldierLandsBelowTwoMetresASecond)
{
    // The limit itself does not count as landed, and the sign does not matter: 1.9 upwards lands
    // as well.
    for (auto [vy, lands] : {std::pair{-1.5f, true}, {-2.0f, false}, {1.9f, true}}) {
        // Set again for each case, because a landing has replaced the state.
        setLower("Lb_ParachuteFall");
        m_node->positionalSpeed = Vec3(0.0f, vy, 0.0f);
        m_soldier->handleUpdate(c_tick, 3);
        EXPECT_EQ(lowerState(), lands ? "Lb_ParachuteHitGround" : "Lb_ParachuteFall") << vy;
        // Still falling without a parachute: bit 13.
        EXPECT_EQ((m_soldier->m_stateBits & VHSoldier::SBParachuteFall) != 0, !lands) << vy;
    }
    setLower("Lb_Stand");
    m_soldier->handleUpdate(c_tick, 3);
    EXPECT_FALSE(m_soldier->m_stateBits & VHSoldier::SBParachuteFall);
}

TEST_F(SoldierMovementTest, AFastFallFromAHeightTakesTheParachuteFallPose)
{
    // Raised terrain makes sure that the height is measured from the ground and not from zero.
    m_terrain.height = 100.0f;
    const struct {
        float vy, height;
        const char* lower;
    } cases[] = {
        {-9.0f, 12.0f, "Lb_ParachuteFall"},
        {-9.0f, 9.0f, "Lb_Stand"},
        {-8.0f, 12.0f, "Lb_Stand"},
    };
    for (const auto& c : cases) {
        setLower("Lb_Stand");
        // The fall replaces the state of both layers, so the upper one is put back as well.
        m_soldier->setAnimationState(1, stateId("Ub_Stand"));
        m_soldier->setAbsolutePosition(Pos3(0.0f, 100.0f + c.height, 0.0f));
        m_node->positionalSpeed = Vec3(0.0f, c.vy, 0.0f);
        tick(input(), false);
        EXPECT_EQ(lowerState(), c.lower) << c.vy << " at " << c.height;
        if (std::string(c.lower) == "Lb_ParachuteFall") {
            EXPECT_EQ(m_soldier->getAnimationState(1), stateId("Ub_ParachuteFall"));
        }
    }
}

TEST_F(SoldierMovementTest, AThrowFasterThanEightMetresASecondPlaysTheExplosion)
{
    const struct {
        bool dead;
        Vec3 speed;
        const char* lower;
    } cases[] = {
        {true, {0.0f, 0.0f, 8.0f}, "Lb_Stand"},  // |v|^2 = 64 exactly
        {true, {0.0f, 0.0f, 8.1f}, "Lb_ExplosionForward"},
        {true, {0.0f, 0.0f, -8.1f}, "Lb_ExplosionBackward"},
        {false, {0.0f, 0.0f, 8.0f}, "Lb_Stand"},
        {false, {0.0f, 0.0f, -8.1f}, "Lb_ExplosionBackward"},
    };
    for (const auto& c : cases) {
        setLower("Lb_Stand");
        m_soldier->m_isDead = c.dead;
        // The explosion belongs to a recent throw, so the start time is renewed for each case.
        m_soldier->m_fallStartTime = kelv::sarn::WorldPref::mWorldTime; // thrown just now
        m_node->positionalSpeed = c.speed;
        // The update may turn a dead body along its flight. With the identity matrix the body
        // faces along Z again, so the sign of the speed decides between forward and backward.
        m_node->matrix = Mat4();
        m_soldier->handleUpdate(c_tick, 3);
        EXPECT_EQ(lowerState(), c.lower) << c.dead << " " << c.speed.z;
        if (c.dead && std::string(c.lower) != "Lb_Stand") { // the body faces along its flight
            // The absolute value accepts facing along the flight or against it.
            EXPECT_NEAR(std::fabs(m_node->matrix.getRow(2).z), 1.0f, 1e-5f);
        }
    }
}

} // namespace vhtest::gameobjects
