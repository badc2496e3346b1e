#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gameobjects/SoldierMovementFixture.h"
#include "support/FakeMesh.h"

namespace vhtest::gameobjects {

namespace {

constexpr float c_eps = 1e-4f;

bool near(const Vec3& a, const Vec3& b)
{
    return std::fabs(a.x - b.x) < c_eps && std::fabs(a.y - b.y) < c_eps && std::fabs(a.z - b.z) < c_eps;
}

// The soldier's forward axis turned about y so that its z part is w.
Mat4 facing(float w, const Pos3& at)
{
    const float side = std::sqrt(std::max(0.0f, 1.0f - w * w));
    Mat4 m;
    m.identity();
    m.setRow(0, Vec3(w, 0.0f, -side));
    m.setRow(2, Vec3(side, 0.0f, w));
    m.setTranslation(at);
    return m;
}

} // namespace

// A ladder 1 wide and 10 high with identity axes, its origin where the test puts it.
class SoldierClimbTest : public SoldierMovementTest {
protected:
    SoldierClimbTest()
    {
        m_ladder = make();
        auto* mesh = new FakeMesh;
        mesh->box = LocalBoundingBox(Vec3(-0.5f, 0.0f, -0.1f), Vec3(0.5f, 10.0f, 0.1f));
        m_ladder->setComponent(IID_IGeometry, static_cast<kelv::sarn::geom::IGeometry*>(mesh));
        mesh->release();
        m_terrain.water = -100.0f;
    }
    ~SoldierClimbTest() override { m_ladder->immediateDestroy(); }

    // Climbing at the height, lateral coordinate 0.
    void climbAt(float y)
    {
        m_soldier->m_ladder = m_ladder;
        m_soldier->m_ladderContact = 0;
        m_soldier->m_ladderPosition = 0.0f;
        m_soldier->setAbsolutePosition(Pos3(0.0f, y, -0.48f));
    }

    IObject* m_ladder = nullptr;
};

TEST_F(SoldierClimbTest, ClosestPositionKeepsInsideTheWidth)
{
    const struct {
        Vec3 from;
        float lateral;
        float x;           // of the position
        float lateralAfter;
    } cases[] = {
        {{0.2f, 3.0f, -1.0f}, VHSoldier::c_noLadderPosition, 0.1f, 0.1f},
        {{-2.0f, 3.0f, -1.0f}, VHSoldier::c_noLadderPosition, -0.1f, -0.1f},
        {{0.0f, 3.0f, -1.0f}, 9.0f, 0.1f, 9.0f}, // a given coordinate is clamped but kept
    };
    for (const auto& c : cases) {
        float lateral = c.lateral;
        const Vec3 at = getLadderClosestPosition(c.from, lateral, m_ladder);
        EXPECT_TRUE(near(at, Vec3(c.x, 3.0f, -0.48f))) << c.from.x << " " << c.lateral;
        EXPECT_NEAR(lateral, c.lateralAfter, c_eps);
    }

    // A turned and moved ladder: local x runs along world -z, local z along x.
    Mat4 turned;
    turned.identity();
    turned.setRow(0, Vec3(0.0f, 0.0f, -1.0f));
    turned.setRow(2, Vec3(1.0f, 0.0f, 0.0f));
    turned.setTranslation(Pos3(10.0f, 2.0f, 0.0f));
    m_ladder->setAbsoluteTransformation(turned);
    float lateral = VHSoldier::c_noLadderPosition;
    EXPECT_TRUE(near(getLadderClosestPosition(Vec3(9.0f, 5.0f, 3.0f), lateral, m_ladder), Vec3(9.52f, 5.0f, 0.1f)));
    m_soldier->setAbsolutePosition(Pos3(9.0f, 5.0f, 3.0f));
    EXPECT_TRUE(near(getRelativeLadderPosition(m_soldier, m_ladder), Vec3(-3.0f, 3.0f, -1.0f)));

    // Without a geometry: the origin, and the coordinate left alone.
    IObject* bare = make();
    lateral = VHSoldier::c_noLadderPosition;
    EXPECT_TRUE(near(getLadderClosestPosition(Vec3(1.0f, 2.0f, 3.0f), lateral, bare), Vec3(0.0f, 0.0f, 0.0f)));
    EXPECT_EQ(lateral, VHSoldier::c_noLadderPosition);
    EXPECT_TRUE(near(getRelativeLadderPosition(m_soldier, bare), Vec3(0.0f, 0.0f, 0.0f)));
    bare->immediateDestroy();
}

TEST_F(SoldierClimbTest, ATouchedLadderIsBoardedOnlyWhenWalkedIntoOnAServer)
{
    const struct {
        float y;     // the ladder's origin is at y 1
        float w;     // movement along the ladder's forward axis
        float water; // level at the soldier
        float throttle;
        bool server;
        bool boards;
        float yAfter;
    } cases[] = {
        {0.0f, 1.0f, -100.0f, 1.0f, true, true, 0.0f},   // into its face from below
        {0.0f, 0.7f, -100.0f, 1.0f, true, false, 0.0f},  // not lined up
        {0.0f, 1.0f, 0.47f, 1.0f, true, true, 0.0f},     // shallow water
        {0.0f, 1.0f, 0.49f, 1.0f, true, false, 0.0f},    // too deep below the surface
        {0.0f, 1.0f, -100.0f, 0.0f, true, false, 0.0f},  // standing still
        {5.0f, -1.0f, -100.0f, 1.0f, true, true, 3.0f},  // off its back from above, lowered
        {5.0f, 1.0f, -100.0f, 1.0f, true, false, 5.0f},  // into its face from above
        {0.0f, 1.0f, -100.0f, 1.0f, false, false, 0.0f}, // a client never boards by itself
    };
    m_ladder->setAbsolutePosition(Pos3(0.0f, 1.0f, 0.0f));
    for (const auto& c : cases) {
        m_game.isServer = c.server;
        m_terrain.water = c.water;
        m_soldier->setAbsoluteTransformation(facing(c.w, Pos3(0.0f, c.y, -1.0f)));
        m_soldier->setDefaultAnimationStates();
        m_soldier->m_ladder = m_ladder;
        m_soldier->m_ladderContact = 1;
        m_soldier->m_ladderPosition = VHSoldier::c_noLadderPosition;
        m_response->groups = 0;
        tick(input({{io::PIThrottle, c.throttle}}));
        const std::string label = std::to_string(c.y) + " w " + std::to_string(c.w) + " water " +
                                  std::to_string(c.water) + " server " + std::to_string(c.server);
        EXPECT_EQ(m_soldier->m_ladderContact, 0) << label;
        EXPECT_EQ(m_soldier->m_ladder != nullptr, c.boards) << label;
        EXPECT_EQ(lowerState() == "Lb_ClimbLadder1", c.boards) << label;
        EXPECT_EQ((m_response->groups & 4u) != 0, c.boards) << label;
        EXPECT_NEAR(m_soldier->getAbsolutePosition().y, c.yAfter, c_eps) << label;
    }
    m_game.isServer = true;
}

TEST_F(SoldierClimbTest, ClimbingThresholdsEndTheClimbOrRewriteTheThrottle)
{
    const struct {
        float y;
        float throttle;
        float pitch;
        const char* lower;
        float water;
        float action;
        bool stops;
        float throttleAfter;
    } cases[] = {
        {5.0f, 0.7f, -1.0f, "Lb_ClimbLadder1", -100.0f, 0.0f, false, -1.0f}, // the look decides the way
        {5.0f, 0.7f, 1.0f, "Lb_ClimbLadder1", -100.0f, 0.0f, false, 1.0f},
        {5.0f, 0.7f, 0.0f, "Lb_ClimbLadder1", -100.0f, 0.0f, false, 0.7f},
        {5.0f, 0.0005f, -1.0f, "Lb_ClimbLadder1", -100.0f, 0.0f, false, 0.0f}, // dead zone
        {1.7f, -1.0f, -1.0f, "Lb_ClimbLadder1", -100.0f, 0.0f, false, -1.0f},
        {1.0f, -1.0f, -1.0f, "Lb_ClimbLadder1", -100.0f, 0.0f, true, -1.0f}, // the bottom
        {1.0f, 1.0f, 1.0f, "Lb_ClimbLadder1", -100.0f, 0.0f, false, 1.0f},   // up from the bottom
        {9.1f, 1.0f, 1.0f, "Lb_ClimbLadder1", -100.0f, 0.0f, false, 1.0f},   // below the top zone
        {9.3f, 1.0f, 1.0f, "Lb_ClimbLadder1", -100.0f, 0.0f, true, 1.0f},    // the top
        {9.3f, 1.0f, 1.0f, "Lb_ClimbLadderExit", -100.0f, 0.0f, false, 1.0f},
        {9.3f, 0.0f, 0.0f, "Lb_ClimbLadderExit", -100.0f, 0.0f, false, 1.0f}, // the exit climbs on
        {9.3f, 1.0f, 1.0f, "Lb_ClimbLadderEnd1", -100.0f, 0.0f, true, 1.0f},
        {5.0f, -1.0f, -1.0f, "Lb_ClimbLadder1", 5.49f, 0.0f, false, -1.0f},
        {5.0f, -1.0f, -1.0f, "Lb_ClimbLadder1", 5.51f, 0.0f, true, -1.0f}, // down into water
        {5.0f, 1.0f, 1.0f, "Lb_ClimbLadder1", 8.0f, 0.0f, false, 1.0f},    // up does not test it
        {5.0f, 0.0f, 0.0f, "Lb_ClimbLadder1", -100.0f, 1.0f, true, 0.0f},  // jumping off
        {5.0f, 0.0f, 0.0f, "StopClimbing", -100.0f, 0.0f, true, 0.0f},
    };
    for (const auto& c : cases) {
        climbAt(c.y);
        setLower(c.lower);
        m_terrain.water = c.water;
        m_soldier->m_upperBodyPitch = c.pitch;
        PlayerInput in = input({{io::PIThrottle, c.throttle}, {io::PIAction, c.action}});
        const Vec3 forward(0.0f, 0.0f, 1.0f);
        Vec3 direction = forward;
        m_soldier->handleClimbAction(in, direction);
        const std::string label = std::to_string(c.y) + " " + c.lower + " throttle " + std::to_string(c.throttle);
        EXPECT_EQ(m_soldier->m_ladder == nullptr, c.stops) << label;
        EXPECT_NEAR(in.values[io::PIThrottle], c.throttleAfter, c_eps) << label;
        EXPECT_EQ(in.values[io::PIAction], 0.0f) << label;
        EXPECT_TRUE(near(direction, c.stops ? forward : Vec3(0.0f, 1.0f, 0.0f))) << label;
    }

    // An absent channel is neither read nor written.
    climbAt(5.0f);
    PlayerInput bare;
    bare.values[io::PIThrottle] = 7.0f;
    Vec3 direction(0.0f, 0.0f, 1.0f);
    m_soldier->handleClimbAction(bare, direction);
    EXPECT_EQ(bare.values[io::PIThrottle], 7.0f);
    EXPECT_NE(m_soldier->m_ladder, nullptr);
}

TEST_F(SoldierClimbTest, LeavingStepsOverTheTopOnlyFromTheTopZone)
{
    const struct {
        float y;
        Vec3 after;
    } cases[] = {{9.3f, {0.0f, 11.3f, 0.52f}}, {5.0f, {0.0f, 5.0f, -0.48f}}};
    for (const auto& c : cases) {
        climbAt(c.y);
        setLower("Lb_ClimbLadder1");
        m_response->groups = 4;
        m_node->pushes.clear();
        m_soldier->stopClimbing();
        EXPECT_TRUE(near(m_soldier->getAbsolutePosition(), c.after)) << c.y;
        EXPECT_EQ(m_soldier->m_ladder, nullptr);
        EXPECT_EQ(m_soldier->m_ladderPosition, VHSoldier::c_noLadderPosition);
        EXPECT_EQ(m_soldier->m_ladderExitTime, 1.0f);
        EXPECT_EQ(m_response->groups & 4u, 0u);
        EXPECT_EQ(lowerState(), "Lb_Stand");
        ASSERT_EQ(m_node->pushes.size(), 1u);
        EXPECT_TRUE(near(m_node->pushes[0].second, Vec3(0.0f, -100.0f, 0.0f)));
    }

    // The replicated state starts and ends a climb.
    climbAt(4.0f);
    m_soldier->setAbsolutePosition(Pos3(0.3f, 4.0f, -0.48f));
    m_soldier->m_ladderPosition = 7.0f;
    m_soldier->networkForceAnimationState(0, stateId("Lb_ClimbLadder1"));
    EXPECT_NEAR(m_soldier->m_ladderPosition, 0.1f, c_eps); // fixed anew from where it stands
    EXPECT_EQ(m_response->groups & 4u, 4u);
    m_soldier->networkForceAnimationState(0, stateId("Lb_Stand"));
    EXPECT_EQ(m_soldier->m_ladder, nullptr);
}

TEST_F(SoldierClimbTest, SwimmingStartsAndEndsByTheDepth)
{
    const struct {
        const char* lower;
        bool dead;
        float water; // the soldier stands at y 0
        const char* lowerAfter;
        float yAfter;
    } cases[] = {
        {"Lb_Swim", false, 0.3f, "Lb_EndSwim", 0.0f}, // too shallow to swim
        {"Lb_Swim", false, 0.5f, "Lb_Swim", 0.1f},    // held below the surface
        {"Lb_Stand", false, 0.5f, "Lb_StartSwim", 0.0f},
        {"Lb_Stand", false, 0.42f, "Lb_Stand", 0.0f},
        {"Lb_Stand", true, 2.0f, "Lb_Stand", 1.6f},       // a body floats 0.4 below
        {"Lb_ClimbLadder1", false, 2.0f, "Lb_ClimbLadder1", 0.0f}, // climbers are left alone
    };
    for (const auto& c : cases) {
        setLower(c.lower);
        m_soldier->m_isDead = c.dead ? 1 : 0;
        m_terrain.water = c.water;
        m_soldier->setAbsolutePosition(Pos3(0.0f, 0.0f, 0.0f));
        m_soldier->updateSwimming(c_tick);
        EXPECT_EQ(lowerState(), c.lowerAfter) << c.lower << " " << c.water;
        EXPECT_NEAR(m_soldier->getAbsolutePosition().y, c.yAfter, c_eps) << c.lower << " " << c.water;
    }
    m_soldier->m_isDead = 0;

    // No terrain loaded: no water for swimming.
    m_terrain.sizeX = -1.0f;
    setLower("Lb_Stand");
    m_terrain.water = 5.0f;
    m_soldier->updateSwimming(c_tick);
    EXPECT_EQ(lowerState(), "Lb_Stand");

    // A swimmer does not jump.
    for (const char* lower : {"Lb_Swim", "Lb_Stand"}) {
        setLower(lower);
        PlayerInput in = input({{io::PIAction, 1.0f}});
        Vec3 direction(0.0f, 0.0f, 1.0f);
        m_soldier->handleSwimAction(in, direction);
        const bool swimming = std::string(lower) == "Lb_Swim";
        EXPECT_EQ(m_soldier->getIsSwimming(), swimming);
        EXPECT_EQ(in.values[io::PIAction], swimming ? 0.0f : 1.0f);
    }
}

} // namespace vhtest::gameobjects
