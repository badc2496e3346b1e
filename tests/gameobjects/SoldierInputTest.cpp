/*
 * Drives a soldier with made-up player input, tick by tick, and checks what follows: movement
 * ramps and speeds, jumps, stance changes, aim angles, state bits, bad input values, weapon gating
 * and recoil. The tests feed control values through tick() and then read the soldier's fields, the
 * surface speed in the response and the pushes kept by the node. The soldier's state carries over
 * from one tick to the next, so the loops over cases put back fields they depend on, and the order
 * of ticks matters to the expected numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "gameobjects/SoldierMovementFixture.h"

namespace vhtest::gameobjects {

using namespace kelv::sarn::io;

TEST_F(SoldierMovementTest, RampsGiveSpeedsThatGrowWithTheSquare)
{
    std::vector<int> ramp;
    for (int i = 0; i < 7; ++i) {
        tick(input({{PIThrottle, 0.05f}})); // inside the snap band: only the sign counts
        ramp.push_back(m_soldier->m_forwardMove);
    }
    // A tick with throttle adds 20 and 127 is the cap, so the seventh tick gives 127 instead of
    // 140.
    EXPECT_EQ(ramp, (std::vector<int>{20, 40, 60, 80, 100, 120, 127}));
    // 127 * 0.007874016 is 1, so a full ramp gives the whole 6 m/s, along z alone.
    EXPECT_NEAR(m_response->surfaceSpeed.z, 6.0f, 1e-4f);
    EXPECT_NEAR(m_response->surfaceSpeed.x, 0.0f, 1e-6f);

    // Without input the value falls by 12 a tick, 127 to 115, and the speed follows the square:
    // 0.9055 squared times 6 is about 4.92.
    tick(input());
    EXPECT_EQ(m_soldier->m_forwardMove, 115);
    const float f = 115 * 0.007874016f;
    EXPECT_NEAR(surfaceSpeed(), 6.0f * f * f, 1e-4f);
    // Ten more ticks could take 120 off the 115, so the last one must stop at 0 and not run into
    // reverse.
    for (int i = 0; i < 10; ++i)
        tick(input());
    EXPECT_EQ(m_soldier->m_forwardMove, 0);
    EXPECT_EQ(surfaceSpeed(), 0.0f);

    // Full speed by pose, walking only slows a standing soldier; a state that
    // gives no speed factors stops the soldier.
    const struct {
        const char* lower;
        bool walk;
        float speed;
    } cases[] = {
        {"Lb_Stand", false, 6.0f}, {"Lb_Stand", true, 2.0f},   {"Lb_Crouch", false, 2.0f},
        {"Lb_Crouch", true, 2.0f}, {"Lb_Lie", false, 1.0f},    {"Lb_Frozen", false, 0.0f},
    };
    for (const auto& c : cases) {
        setLower(c.lower);
        m_soldier->m_forwardMove = 127;
        tick(input({{PIThrottle, 1.0f}, {PIWalk, c.walk ? 1.0f : 0.0f}}));
        EXPECT_NEAR(surfaceSpeed(), c.speed, 1e-4f) << c.lower << " walk " << c.walk;
    }
}

TEST_F(SoldierMovementTest, ABotsStrafeIsCutToItsTopSpeed)
{
    // The strafe value starts at full, so one tick shows the limit: 4 m/s times the skill, which
    // is 2.8 for a skill of 0.7.
    for (auto [skill, speed] : {std::pair{1.0f, 4.0f}, {0.7f, 2.8f}}) {
        m_soldier->m_aiSkill = skill;
        m_soldier->m_forwardMove = 0;
        m_soldier->m_strafeMove = 127;
        tick(input({{PIYaw, 1.0f}}));
        EXPECT_NEAR(m_response->surfaceSpeed.x, speed, 1e-4f) << skill;
        EXPECT_TRUE(m_soldier->m_stateBits & VHSoldier::SBStrafePositive);
    }
}

TEST_F(SoldierMovementTest, JumpOnlyFromTheGroundStandingAndNotTwice)
{
    const struct {
        const char* lower;
        const char* upper;
        bool onGround;
        bool jumps;
    } cases[] = {
        {"Lb_Stand", "Ub_Stand", true, true},   {"Lb_Crouch", "Ub_Stand", true, false},
        {"Lb_Lie", "Ub_Stand", true, false},    {"Lb_Stand", "Ub_Stand", false, false},
        {"Lb_Stand", "Ub_Jump", true, false}, // the jump state still plays
    };
    for (const auto& c : cases) {
        setLower(c.lower);
        m_soldier->setAnimationState(1, stateId(c.upper));
        // Clears the bits left by the case before, since the loop uses one soldier throughout.
        m_soldier->m_stateBits = 0;
        tick(input({{PIAction, 1.0f}}), c.onGround);
        bool jumped = false;
        for (const auto& [lever, a] : m_node->pushes)
            jumped = jumped || std::fabs(a.y - 180.0f) < 1e-3f; // 6 m/s in one tick at 30 a second
        EXPECT_EQ(jumped, c.jumps) << c.lower << " " << c.upper << " ground " << c.onGround;
    }
}

TEST_F(SoldierMovementTest, StanceChangesFromTheFlagsOfTheTicksStart)
{
    // Lie works as a toggle, so a lying soldier that presses it stands up, while crouch pressed
    // when crouched changes nothing. Throttle together with lie picks the running variant, and a
    // swimming soldier keeps its state even with both pressed.
    const struct {
        const char* from;
        float crouch, lie, throttle;
        const char* lower;
        const char* upper;
    } cases[] = {
        {"Lb_Stand", 1, 0, 0, "Lb_StandToCrouch", "Ub_StandToCrouch"},
        {"Lb_Stand", 0, 1, 0, "Lb_StandToLie", "Ub_StandToLie"},
        {"Lb_Stand", 1, 1, 0, "Lb_StandToLie", "Ub_StandToLie"}, // the later rule wins
        {"Lb_Stand", 0, 1, 1, "Lb_RunStandToLie", "Ub_RunStandToLie"},
        {"Lb_Crouch", 1, 0, 0, "Lb_Crouch", "Ub_Stand"},
        {"Lb_Crouch", 0, 1, 0, "Lb_CrouchToLie", "Ub_CrouchToLie"},
        {"Lb_Lie", 1, 0, 0, "Lb_LieToCrouch", "Ub_LieToCrouch"},
        {"Lb_Lie", 0, 1, 0, "Lb_LieToStand", "Ub_LieToStand"},
        {"Lb_Swim", 1, 1, 0, "Lb_Swim", "Ub_Stand"},
    };
    for (const auto& c : cases) {
        setLower(c.from);
        // The case before may have left both halves of the body in a transition state, so the
        // upper one is set back as well.
        m_soldier->setAnimationState(1, stateId("Ub_Stand"));
        tick(input({{PICrouch, c.crouch}, {PILie, c.lie}, {PIThrottle, c.throttle}}));
        EXPECT_EQ(lowerState(), c.lower) << c.from << " " << c.crouch << c.lie;
        EXPECT_EQ(m_machine->getState(m_soldier->getAnimationState(1))->getName(), c.upper) << c.from;
    }
}

TEST_F(SoldierMovementTest, TheUpperBodyTurnsFirstAndTheBodyAtTheLimit)
{
    // Standing still: 1 degree a tick, up to the right limit of 40.
    for (int i = 0; i < 40; ++i)
        tick(input({{PIMouseLookX, 1.0f}}));
    // A positive look input lowers the yaw, so the right limit shows as -40. The body's forward
    // row must not have moved yet.
    EXPECT_EQ(m_soldier->m_upperBodyYaw, -40.0f);
    EXPECT_EQ(m_soldier->m_headYaw, -30.0f) << "the head stops at its own limit";
    EXPECT_EQ(m_soldier->getAbsoluteTransformation().getRow(2), Vec3(0.0f, 0.0f, 1.0f));

    // Past the limit the whole turn goes to the body, 3 degrees a unit.
    tick(input({{PIMouseLookX, 1.0f}}));
    EXPECT_EQ(m_soldier->m_upperBodyYaw, -40.0f);
    const float turned = std::atan2(m_soldier->getAbsoluteTransformation().getRow(2).x,
                                    m_soldier->getAbsoluteTransformation().getRow(2).z);
    EXPECT_NEAR(std::fabs(turned), 3.0f * 3.14159265f / 180.0f, 1e-4f);

    // Walking hands the whole upper-body angle to the body at once.
    tick(input({{PIThrottle, 1.0f}}));
    EXPECT_EQ(m_soldier->m_upperBodyYaw, 0.0f);
    const Vec3 forward = m_soldier->getAbsoluteTransformation().getRow(2);
    // The 40 degrees are handed over as 40 units of look input at 3 degrees each: 120, plus the 3
    // already turned, is 123.
    EXPECT_NEAR(std::fabs(std::atan2(forward.x, forward.z)), 123.0f * 3.14159265f / 180.0f, 1e-3f);

    // Pitch stays within the template's limits (up 60, down 50).
    for (int i = 0; i < 10; ++i)
        tick(input({{PIMouseLookY, 10.0f}}));
    EXPECT_EQ(m_soldier->m_upperBodyPitch, -50.0f);
    // From -50 the pitch has 110 degrees to climb; the head stops at 30 while the upper body goes
    // on to 60.
    for (int i = 0; i < 20; ++i)
        tick(input({{PIMouseLookY, -10.0f}}));
    EXPECT_EQ(m_soldier->m_upperBodyPitch, 60.0f);
    EXPECT_EQ(m_soldier->m_headPitch, 30.0f);
}

TEST_F(SoldierMovementTest, MovementAndAirBitsOfTheStateWord)
{
    m_soldier->m_forwardMove = 60;
    m_soldier->m_strafeMove = -60;
    tick(input({{PIThrottle, 1.0f}, {PIYaw, -1.0f}}));
    EXPECT_EQ(m_soldier->m_stateBits & VHSoldier::SBMoveBits, VHSoldier::SBMoveForward | VHSoldier::SBStrafeNegative);
    EXPECT_FALSE(m_soldier->m_stateBits & VHSoldier::SBOnGround) << "the ground bit lives one tick";

    // A lying soldier that only rolls sideways reports no movement.
    setLower("Lb_Lie");
    // The forward value left from the ticks above would count as movement, so it is cleared first.
    m_soldier->m_forwardMove = 0;
    tick(input({{PIYaw, 1.0f}}));
    EXPECT_EQ(m_soldier->m_stateBits & VHSoldier::SBMoveBits, 0);

    // In the air for longer than 0.34 s.
    setLower("Lb_Stand");
    int ticks = 0;
    while (!(m_soldier->m_stateBits & VHSoldier::SBLongInAir) && ticks < 30) {
        tick(input(), false);
        ++ticks;
    }
    // A ground tick leaves the air time at one tick of 1/30 s, so ten air ticks make 11/30, about
    // 0.367 s, the first value over 0.34, and the bit appears on the eleventh.
    EXPECT_EQ(ticks, 11); // the tick after the one that passed 0.34 s
    tick(input(), true);
    EXPECT_FALSE(m_soldier->m_stateBits & VHSoldier::SBLongInAir);
    // Landing clears the air time before the tick's own length is added, so one tick remains.
    EXPECT_FLOAT_EQ(m_soldier->m_airTime, c_tick);
}

TEST_F(SoldierMovementTest, BadValuesCountAsZeroAndADeadSoldierIgnoresInput)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Values that are not finite, or tiny, in every control; huge ones in
    // the look controls (huge movement values snap to full before).
    const struct {
        float value;
        bool everywhere;
    } cases[] = {{nan, true}, {inf, true}, {-inf, true}, {0.0005f, true}, {1e30f, false}, {-123456.0f, false}};
    for (const auto& c : cases) {
        PlayerInput in = input();
        if (c.everywhere) {
            for (float& v : in.values)
                v = c.value;
        } else {
            in.values[PIMouseLookX] = in.values[PIMouseLookY] = c.value;
        }
        in.values[PICrouch] = in.values[PILie] = 0.0f;
        tick(in);
        EXPECT_EQ(m_soldier->m_forwardMove, 0) << c.value;
        EXPECT_EQ(m_soldier->m_strafeMove, 0) << c.value;
        EXPECT_EQ(m_soldier->m_upperBodyYaw, 0.0f) << c.value;
        EXPECT_EQ(m_soldier->m_upperBodyPitch, 0.0f) << c.value;
        EXPECT_EQ(m_soldier->getAbsoluteTransformation().getRow(2), Vec3(0.0f, 0.0f, 1.0f)) << c.value;
        EXPECT_EQ(lowerState(), "Lb_Stand") << c.value;
        // The stored input must hold the replaced values too, as later readers of it would
        // otherwise meet NaN or infinity.
        for (float v : m_soldier->getPlayerInput().values)
            ASSERT_TRUE(std::isfinite(v)) << c.value;
        for (const auto& [lever, a] : m_node->pushes)
            ASSERT_TRUE(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z)) << c.value;
    }

    m_soldier->m_isDead = 1;
    tick(input({{PIThrottle, 1.0f}}));
    EXPECT_NE(m_soldier->getPlayerInput().values[PIThrottle], 1.0f) << "not even stored";
    EXPECT_EQ(m_soldier->m_forwardMove, 0);
}

TEST_F(SoldierMovementTest, TheWeaponGatesFireAndBendsTheLook)
{
    state("Ub_Fire", 0);
    // A fire value from 0.5 to 1.5 moves the upper body to Ub_Fire, so the input of 1 would fire
    // unless the weapon holds it back.
    m_machine->getState(stateId("Ub_Stand"))->addTransitionOne(PIFire, 0.5f, 1.5f, "Ub_Fire");
    FakeHeldFireArms* weapon = giveWeapon();

    weapon->animationReady = false;
    tick(input({{PIFire, 1.0f}}));
    EXPECT_EQ(m_soldier->getAnimationState(1), stateId("Ub_Stand"));
    weapon->animationReady = true;
    tick(input({{PIFire, 1.0f}}));
    EXPECT_EQ(m_soldier->getAnimationState(1), stateId("Ub_Fire"));
    EXPECT_EQ(weapon->deviationUpdates, (std::vector<bool>{false, false}));

    // Zoomed, the look input is scaled by the zoom field of view.
    weapon->zoomed = true;
    m_soldier->m_upperBodyYaw = 0.0f;
    tick(input({{PIMouseLookX, 1.0f}}));
    // The same unit of look turns 1 degree without zoom.
    EXPECT_FLOAT_EQ(m_soldier->m_upperBodyYaw, -0.5f);

    // A jump updates the hand weapon's deviation as jumping.
    tick(input({{PIAction, 1.0f}}));
    EXPECT_TRUE(weapon->deviationUpdates.back());
}

TEST_F(SoldierMovementTest, RecoilStepsTurnTheAimForTwentyTicks)
{
    FakeHeldFireArms* weapon = giveWeapon();
    std::istringstream("CRD_NONE/0/0/0") >> weapon->recoilUp;
    std::istringstream("CRD_NONE/2/0/0") >> weapon->recoilLeftRight;
    // Limits of 90 degrees keep the yaw clamp from cutting any recoil step.
    m_soldierTemplate->m_turnLeftRightAngle = {90.0f, 90.0f};
    m_soldier->calcRecoil();
    EXPECT_EQ(m_soldier->m_recoilCounter, 20);
    EXPECT_FALSE(m_soldier->isNotFireingOrHaveRecoil());

    std::vector<float> steps;
    for (int i = 0; i < 21; ++i) {
        // Steps are taken as before minus after, so a negative one means the yaw grew.
        const float before = m_soldier->m_upperBodyYaw;
        tick(input());
        steps.push_back(before - m_soldier->m_upperBodyYaw);
    }
    // Eight steps carry the aim 1.5 degrees one way and twelve bring it back by the same 1.5, so
    // the aim ends where it began. The last 0 belongs to the 21st tick, when the counter has run
    // out.
    const std::vector<float> expected = {-0.4f, -0.32f, -0.26f, -0.2f, -0.14f, -0.1f, -0.06f, -0.02f,
                                         0.02f, 0.06f,  0.1f,   0.14f, 0.18f,  0.24f, 0.24f,  0.18f,
                                         0.14f, 0.1f,   0.06f,  0.04f, 0.0f};
    ASSERT_EQ(steps.size(), expected.size());
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_NEAR(steps[i], expected[i], 1e-5f) << "tick " << i;
    EXPECT_EQ(m_soldier->m_recoilCounter, 0);
    EXPECT_TRUE(m_soldier->isNotFireingOrHaveRecoil());

    // A weapon that lost its recoil force ends a running sequence at once.
    m_soldier->calcRecoil();
    weapon->recoilForce = false;
    tick(input());
    EXPECT_EQ(m_soldier->m_recoilCounter, 0);
}

} // namespace vhtest::gameobjects
