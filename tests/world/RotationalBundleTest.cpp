/*
 * Turns a bundle part step by step and checks the angle, speed, input and placement it ends up
 * with. The fixture registers a barrel, a turret that carries it and a tank that carries the
 * turret; a test writes the turret template's fields and creates a tank to get at the live part.
 * Parts consult the shared template while they run, so a field changed after creation still takes
 * effect. Input is handed over first, then the part is stepped on a fake clock.
 */
#include <cmath>

#include "support/FakeClock.h"
#include "world/BundleFixture.h"
#include "world/RotationalBundle.h"

namespace vhtest::world {
namespace {

class RotationalBundleTest : public BundleTest {
protected:
    // The barrel has to exist before the turret names it, and the turret before the tank does.
    // Raising the tank's entry 0 by 2 gives the placement test an offset to find.
    RotationalBundleTest()
    {
        m_templates->createTemplate("SimpleObject", "barrel");
        m_turret = rotational("turret");
        m_turret->addTemplate("barrel");
        m_tank = bundle("tank", {"turret"});
        m_tank->setPosition(Vec3(0.0f, 2.0f, 0.0f), 0);
    }

    // Creates a whole new tank each time, so angles and speeds start fresh while the template
    // stays the same. The cast holds because the tank's child is the turret.
    RotationalBundle* makeTurret()
    {
        IObject* tank = create(m_tank);
        return static_cast<RotationalBundle*>(tank->getChild());
    }

    // Steps of dt seconds read from the fake clock.
    void run(RotationalBundle* part, float dt, int steps)
    {
        for (int i = 0; i < steps; ++i) {
            const double before = m_clock.now();
            m_clock.advance(dt);
            part->handleUpdate(static_cast<float>(m_clock.now() - before), 0);
        }
    }

    // A value needs its mapped flag too: an unmapped channel is read as zero.
    static io::PlayerInput inputOn(io::PlayerInputMap channel, float value)
    {
        io::PlayerInput input;
        input.setInputIsMapped(channel, true);
        input.setInput(channel, value);
        return input;
    }

    FakeClock m_clock;
    RotationalBundleTemplate* m_turret = nullptr;
    BundleTemplate* m_tank = nullptr;
};

TEST_F(RotationalBundleTest, AxisMotionFollowsRatesAndLimits)
{
    struct Case {
        const char* what;
        bool automaticReset;
        float acceleration, maxSpeed, constant, lo, hi;
        float startAngle, input, dt;
        int steps;
        float angle, speed;
    };
    // Under automatic reset the acceleration acts as a turning rate: 30 over 8 steps of 0.25 could
    // cover 60, so the angle stops at 45. Without it the speed grows before the angle moves: steps
    // of 0.5 at speeds 5, 10 and 15 add 2.5, 5 and 7.5, giving 15. Limits of 0 and 0 leave the
    // axis free, and 179 plus 9 wraps from 188 to -172.
    const Case cases[] = {
        {"reset turns toward the limit and stops on it", true, 30, 1, 0, -45, 45, 0, 1, 0.25f, 8, 45, 0},
        {"reset turns back once released", true, 30, 1, 0, -45, 45, 45, 0, 0.25f, 4, 15, 0},
        {"reset with negative acceleration aims the other way", true, -30, 1, 0, -45, 45, 0, 1, 0.5f, 4, -45, 0},
        {"reset ignores the constant speed", true, 30, 1, 50, -45, 45, 0, 0, 0.5f, 4, 0, 0},
        {"speed grows by the acceleration", false, 10, 20, 0, -100, 100, 0, 1, 0.5f, 3, 15, 15},
        {"speed stops at the maximum", false, 10, 20, 0, -100, 100, 0, 1, 0.5f, 6, 45, 20},
        {"angle is held at the upper limit", false, 100, 100, 0, -10, 10, 0, 1, 1, 1, 10, 100},
        {"angle is held at the lower limit", false, 100, 100, 0, -10, 10, 0, -1, 1, 1, -10, -100},
        {"free axis wraps past 180", false, 0.1f, 1, 90, 0, 0, 179, 0, 0.1f, 1, -172, 0},
        {"free axis stays within a turn", false, 0.1f, 1, 90, 0, 0, 0, 0, 0.5f, 5, -135, 0},
        {"no acceleration and no constant speed: no motion", false, 0, 20, 0, -100, 100, 5, 1, 1, 3, 5, 0},
    };
    for (const Case& c : cases) {
        m_turret->m_automaticReset = c.automaticReset;
        m_turret->m_acceleration = Vec3(c.acceleration, 0.0f, 0.0f);
        m_turret->m_maxSpeed = Vec3(c.maxSpeed, 0.0f, 0.0f);
        m_turret->m_continousRotationSpeed = Vec3(c.constant, 0.0f, 0.0f);
        m_turret->m_minRotation = Vec3(c.lo, 0.0f, 0.0f);
        m_turret->m_maxRotation = Vec3(c.hi, 0.0f, 0.0f);
        m_turret->setInputToYaw(io::PIYaw);
        RotationalBundle* part = makeTurret();
        part->m_angle.x = c.startAngle;
        part->handlePlayerInput(nullptr, inputOn(io::PIYaw, c.input), 0.0f);
        run(part, c.dt, c.steps);
        EXPECT_NEAR(part->m_angle.x, c.angle, 1e-3f) << c.what;
        EXPECT_NEAR(part->m_speed.x, c.speed, 1e-3f) << c.what;
        EXPECT_EQ(part->m_angle.y, 0.0f) << c.what;
        EXPECT_EQ(part->m_angle.z, 0.0f) << c.what;
    }
}

TEST_F(RotationalBundleTest, RememberedExcessInputIsSpentOneUnitPerUpdate)
{
    m_turret->setRememberExcessInput(true);
    m_turret->m_automaticReset = true;
    // One step of a second at rate 1000 reaches any target between the limits of -1 and 1, so the
    // resulting angle equals the input that was used.
    m_turret->m_acceleration = Vec3(1000.0f, 0.1f, 0.1f);
    m_turret->m_maxRotation = Vec3(1.0f, 0.0f, 0.0f);
    m_turret->m_minRotation = Vec3(-1.0f, 0.0f, 0.0f);
    RotationalBundle* part = makeTurret();
    // Under automatic reset with a fast rate the angle shows the effective input.
    struct Step {
        float input, angle, excess;
    };
    // An input of 3 uses one unit and stores 2, which later zero inputs spend one at a time. The
    // -1 arrives with 2 still stored and drops them instead of being added to them. The last step
    // leaves 39 of 100, so the store has an upper bound.
    for (const Step& s : {Step{3, 1, 2}, Step{0, 1, 1}, Step{0, 1, 0}, Step{0, 0, 0}, Step{3, 1, 2}, Step{-1, -1, 0},
                          Step{100, 1, 39}}) {
        part->m_input.x = s.input;
        part->calculateAndClipAngle(m_turret, 0, 1.0f);
        EXPECT_FLOAT_EQ(part->m_angle.x, s.angle) << s.input;
        EXPECT_FLOAT_EQ(part->m_excessInput.x, s.excess) << s.input;
    }
}

TEST_F(RotationalBundleTest, InputIsReadFromTheMappedChannelsAndDampedWhenDamaged)
{
    m_turret->setInputToYaw(io::PIMouseLookX);
    m_turret->setInputToPitch(io::PIPitch);
    m_turret->setInputToRoll(io::PINone);
    RotationalBundle* part = makeTurret();
    io::PlayerInput input = inputOn(io::PIMouseLookX, 0.5f);
    input.values[io::PIPitch] = 0.75f; // present but not mapped
    // The roll channel is mapped and has a value, but the template assigns no channel to roll, so
    // that axis stays at zero.
    input.setInputIsMapped(io::PIRoll, true);
    input.setInput(io::PIRoll, 1.0f);
    part->handlePlayerInput(nullptr, input, 0.1f);
    EXPECT_EQ(part->m_input, Vec3(0.5f, 0.0f, 0.0f));

    giveArmor(part);
    // Message 20 marks the part critically damaged. The same input has to be handed over again,
    // because the damping is applied as it is read: 0.5 becomes 0.1.
    part->handleMessage(static_cast<TemplateMessage>(20), nullptr);
    part->handlePlayerInput(nullptr, input, 0.1f);
    EXPECT_FLOAT_EQ(part->m_input.x, 0.1f);

    // The player leaving stops the part at its own pace.
    m_turret->m_acceleration = Vec3(10.0f, 0.1f, 0.1f);
    m_turret->m_maxSpeed = Vec3(20.0f, 1.0f, 1.0f);
    part->m_speed.x = 10.0f;
    part->handleMessage(static_cast<TemplateMessage>(3), nullptr);
    EXPECT_EQ(part->m_input, Vec3(0.0f, 0.0f, 0.0f));
    run(part, 0.5f, 1);
    EXPECT_FLOAT_EQ(part->m_speed.x, 5.0f);
    // At 10 per second the speed drops from 10 to 5 in half a second and to 0 in the next; the
    // extra step shows that it does not run on below zero.
    run(part, 0.5f, 2);
    EXPECT_FLOAT_EQ(part->m_speed.x, 0.0f);
}

TEST_F(RotationalBundleTest, TransformationIsPivotThenRotationThenEntryPlacement)
{
    m_turret->m_pivotPosition = Vec3(1.0f, 0.0f, 0.0f);
    m_turret->m_maxSpeed = Vec3(0.0f, 0.0f, 0.0f);
    m_turret->setInputToYaw(io::PIYaw);
    RotationalBundle* part = makeTurret();
    part->m_angle.x = 90.0f;
    part->handlePlayerInput(nullptr, inputOn(io::PIYaw, 1.0f), 0.0f);
    run(part, 0.5f, 3);
    // Never turned, but placed on the first update.
    EXPECT_EQ(part->m_angle, Vec3(90.0f, 0.0f, 0.0f));
    // A yaw of 90 turns the pivot offset 1/0/0 into 0/0/-1, and the tank's entry then adds 0/2/0,
    // giving 0/2/-1.
    const Mat4& m = part->getRelativeTransformation();
    // The pivot offset turns with the part.
    EXPECT_NEAR(m.getTranslation().x, 0.0f, 1e-5f);
    EXPECT_NEAR(m.getTranslation().y, 2.0f, 1e-5f);
    EXPECT_NEAR(m.getTranslation().z, -1.0f, 1e-5f);
    EXPECT_NEAR(m[0][2], -1.0f, 1e-5f); // right row turned a quarter
    // setState applies the angles at once, clamped under automatic reset.
    m_turret->m_automaticReset = true;
    m_turret->m_maxRotation = Vec3(30.0f, 0.0f, 0.0f);
    part->setState();
    EXPECT_EQ(part->m_angle.x, 30.0f);
    EXPECT_NEAR(part->getRelativeTransformation()[0][2], -0.5f, 1e-5f);
}

TEST_F(RotationalBundleTest, LesserYawRescalesTheYawAboveTheRootsSpeed)
{
    m_turret->setLesserYawAtSpeed(0.0f);
    EXPECT_FALSE(m_turret->getLesserYawEnabled());
    m_turret->setLesserYawAtSpeed(1.0f);
    EXPECT_TRUE(m_turret->getLesserYawEnabled());
    // Without acceleration the yaw cannot move by itself, so a changed angle must come from the
    // rescaling.
    m_turret->m_acceleration = Vec3(0.0f, 0.0f, 0.0f);
    RotationalBundle* part = makeTurret();
    FakePhysicsNode* rootNode = nodeOf(part->m_parent);
    part->m_angle.x = 20.0f;
    rootNode->positionalSpeed = Vec3(0.5f, 0.0f, 0.0f);
    run(part, 0.1f, 1);
    EXPECT_FLOAT_EQ(part->m_angle.x, 20.0f);
    // At four times the threshold speed the yaw is halved, not quartered.
    rootNode->positionalSpeed = Vec3(0.0f, 0.0f, 4.0f);
    run(part, 0.1f, 1);
    EXPECT_FLOAT_EQ(part->m_angle.x, 10.0f);
}

TEST_F(RotationalBundleTest, ScriptWritesTheSettingsThatDifferFromTheirDefaults)
{
    const std::string base = scriptOf(m_turret);
    m_turret->m_minRotation = Vec3(-10.0f, 0.0f, 0.0f);
    m_turret->m_maxSpeed = Vec3(1.0f, 2.0f, 1.0f);
    // Too close to the default to count as different, so no pivot line is expected below.
    m_turret->m_pivotPosition = Vec3(0.00005f, 0.0f, 0.0f);
    m_turret->setInputToPitch(io::PIMouseLookY);
    m_turret->m_automaticReset = true;
    m_turret->setLesserYawAtSpeed(5.0f);
    m_turret->setRememberExcessInput(true);
    EXPECT_TRUE(m_turret->getPotentiallyMouseControlled());
    EXPECT_EQ(scriptOf(m_turret), base + "ObjectTemplate.setMinRotation -10/0/0\n"
                                         "ObjectTemplate.setMaxSpeed 1/2/1\n"
                                         "ObjectTemplate.setInputToPitch c_PIMouseLookY\n"
                                         "ObjectTemplate.setAutomaticReset 1\n"
                                         "ObjectTemplate.setLesserYawAtSpeed 5\n"
                                         "ObjectTemplate.rememberExcessInput 1\n");
    EXPECT_EQ(m_turret->queryImplementation(CID_RotationalBundleTemplate), m_turret);
    EXPECT_EQ(m_turret->queryImplementation(CID_BundleTemplate), m_turret);
}

} // namespace
} // namespace vhtest::world
