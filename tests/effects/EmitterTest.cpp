// Emitters on a server, driven update by update: the emission interval, the
// cycle clock, when an emitter runs at all, the bound on one update's work,
// and what a bound emitter emits and where.
#include <gtest/gtest.h>

#include <cmath>

#include "base/WorldPref.h"
#include "effects/EmitterFixture.h"
#include "io/Services.h"
#include "support/FakeArmor.h"
#include "support/FakePhysicsSystem.h"
#include "support/FakeSpriteParticleSystem.h"
#include "support/FakeTerrain.h"
#include "world/ITerrain.h"

namespace vhtest::effects {
namespace {

// Objects without a hierarchy of their own.
class PlainTemplate : public vhtest::world::TestTemplate<vhtest::world::c_testClass> {
public:
    // Gives a bare Object, which cannot be a child. The add-child test uses it to reach the
    // warning about objects that are not composite.
    IObject* createObject() override { return new Object(this); }
};

// Gives each test one template, m_t, whose properties the cases change directly, past the setters'
// bounds.
class EmitterRunTest : public EmitterTest {
protected:
    EmitterRunTest() { m_t = makeTemplate(); }

    // Without isSpawnEffect an emitter on a server does nothing in its update, so tests that
    // expect the clock to move call this first.
    void spawnEffect(bool looping)
    {
        m_t->m_props.isSpawnEffect = true;
        m_t->m_props.looping = looping;
    }

    // Puts an emitter at a chosen moment of its cycle. The clock's fields are, in order, the delay
    // left, the lifetime, the age and the next emission time. An all-zero clock stands for an
    // emitter that has not drawn a cycle yet. No child template is bound here, so such an emitter
    // cannot emit.
    Emitter* runningEmitter(const EmitterClock& clock)
    {
        Emitter* e = makeEmitter(m_t);
        e->setClock(clock);
        return e;
    }

    EmitterTemplate* m_t = nullptr;
};

TEST_F(EmitterRunTest, TheIntervalFollowsRateCurveSpeedAndScale)
{
    // An atSpeed of 0 turns speed scaling off; otherwise the rate is multiplied by speed /
    // atSpeed.
    struct Case {
        const char* what;
        float intensity;
        float atSpeed;
        float speed;
        float scale;
        bool fallingCurve; // 1 at the start of a cycle, 0 at its end
        float age;
        float expected;
    };
    // The interval is 1 / rate. Rate 4 at speed 5 of 10 gives 4 * 0.5 = 2, so 0.5 s; half way down
    // the curve gives 1 * 0.5, so 2 s. A rate of zero yields 100 s instead of a division by zero.
    // An infinite rate is replaced by 100, so it ends up slower than a huge finite one, which is
    // held at c_minEmissionInterval.
    const Case cases[] = {
        {"rate 4", 4.0f, 0.0f, 0.0f, 1.0f, false, 0.0f, 0.25f},
        {"half the speed of full rate", 4.0f, 10.0f, 5.0f, 1.0f, false, 0.0f, 0.5f},
        {"a negative rate counts as its size", -4.0f, 0.0f, 0.0f, 1.0f, false, 0.0f, 0.25f},
        {"no rate", 0.0f, 0.0f, 0.0f, 1.0f, false, 0.0f, 100.0f},
        {"at rest with speed scaling", 4.0f, 10.0f, 0.0f, 1.0f, false, 0.0f, 100.0f},
        {"the global scale", 1.0f, 0.0f, 0.0f, 2.0f, false, 0.0f, 0.5f},
        {"half way down the curve", 1.0f, 0.0f, 0.0f, 1.0f, true, 5.0f, 2.0f},
        {"an infinite rate counts as 100", INFINITY, 0.0f, 0.0f, 1.0f, false, 0.0f, 0.01f},
        {"a huge rate meets the floor", 1e30f, 0.0f, 0.0f, 1.0f, false, 0.0f, Emitter::c_minEmissionInterval},
    };
    Emitter* e = makeEmitter(m_t);
    for (const Case& c : cases) {
        m_t->m_props.intensity = fixedDistribution(c.intensity);
        m_t->m_props.intensityAtSpeed = c.atSpeed;
        // The template is shared by the cases, so a curve left from one would bend the rate of the
        // next.
        m_t->clearIntensityOverTime(0, 100);
        if (c.fallingCurve)
            m_t->setIntensityOverTime(100, 0.0f);
        Emitter::m_intensityScale = &c.scale;
        // A lifetime of 10 makes age 5 the 50 percent point of the curve.
        e->setClock({0.0f, 10.0f, c.age, 0.0f});
        EXPECT_FLOAT_EQ(e->calcInvItensity(*m_t, c.speed), c.expected) << c.what;
    }
}

TEST_F(EmitterRunTest, TheCycleClockRunsDelayLifetimeAndRestart)
{
    struct Case {
        const char* what;
        bool looping;
        float delay;
        float timeToLive;
        EmitterClock before;
        float dt;
        EmitterClock after;
    };
    // In the rows that start with a next emission at 100, nothing falls due and only the delay and
    // age logic shows. A restart draws the delay and lifetime anew and sets the next emission to
    // 1. The last two rows fix the slack: 5 s behind, the next emission is pulled up to the age; 1
    // s behind, it stays at 5.
    const Case cases[] = {
        {"a delay counts down", false, 0.0f, 10.0f, {1.0f, 10.0f, 0.0f, 100.0f}, 0.4f, {0.6f, 10.0f, 0.0f, 100.0f}},
        {"the step that ends a delay adds what was left of it", false, 0.0f, 10.0f, {0.3f, 10.0f, 0.0f, 100.0f},
         0.5f, {0.0f, 10.0f, 0.3f, 100.0f}},
        {"a negative age starts again at 0", false, 0.0f, 10.0f, {0.0f, 10.0f, -3.0f, 100.0f}, 1.0f,
         {0.0f, 10.0f, 0.0f, 100.0f}},
        {"a fresh looping emitter draws its first cycle", true, 2.0f, 5.0f, {}, 0.1f, {2.0f, 5.0f, 0.0f, 1.0f}},
        {"a drawn lifetime below 0.01 becomes 0.01", true, 0.0f, 0.005f, {}, 0.1f, {0.0f, 0.01f, 0.0f, 1.0f}},
        {"a cycle that runs out restarts", true, 0.0f, 3.0f, {0.0f, 3.0f, 2.5f, 100.0f}, 0.5f,
         {0.0f, 3.0f, 0.0f, 1.0f}},
        {"an emitter that cannot emit skips its backlog", true, 0.0f, 100.0f, {0.0f, 100.0f, 10.0f, 5.0f}, 0.0f,
         {0.0f, 100.0f, 10.0f, 10.0f}},
        {"within the slack the backlog stays", true, 0.0f, 100.0f, {0.0f, 100.0f, 6.0f, 5.0f}, 0.0f,
         {0.0f, 100.0f, 6.0f, 5.0f}},
    };
    for (const Case& c : cases) {
        spawnEffect(c.looping);
        // A fixed distribution gives the same number at each draw, which lets the cases state the
        // drawn clock exactly.
        m_t->m_props.delay = fixedDistribution(c.delay);
        m_t->m_props.timeToLive = fixedDistribution(c.timeToLive);
        Emitter* e = runningEmitter(c.before);
        e->handleUpdate(c.dt, 0);
        const EmitterClock& got = e->getClock();
        EXPECT_FLOAT_EQ(got.delayLeft, c.after.delayLeft) << c.what;
        EXPECT_FLOAT_EQ(got.timeToLive, c.after.timeToLive) << c.what;
        EXPECT_FLOAT_EQ(got.age, c.after.age) << c.what;
        EXPECT_FLOAT_EQ(got.nextEmissionTime, c.after.nextEmissionTime) << c.what;
        // The one-shot rows stay below their lifetime of 10, and the looping ones restart instead
        // of ending.
        EXPECT_FALSE(e->isObjectDestroyed()) << c.what;
    }
}

TEST_F(EmitterRunTest, AOneShotSpawnEffectEndsItselfUnlessItHasAParent)
{
    spawnEffect(false);
    // Age 1.5 plus 0.4 is 1.9, still under the lifetime of 2; the further 0.1 reaches it.
    Emitter* alone = runningEmitter({0.0f, 2.0f, 1.5f, 100.0f});
    alone->handleUpdate(0.4f, 0);
    EXPECT_FALSE(alone->isObjectDestroyed());
    alone->handleUpdate(0.1f, 0);
    EXPECT_TRUE(alone->isObjectDestroyed());

    // A fresh one ends in its first update; one on a parent stays.
    EXPECT_TRUE([&] {
        // Its lifetime is still 0 and a one-shot emitter draws no new cycle, so the first update
        // already finds it finished.
        Emitter* fresh = makeEmitter(m_t);
        fresh->handleUpdate(0.1f, 0);
        return fresh->isObjectDestroyed();
    }());
    IObject* holder = make();
    Emitter* held = makeEmitter(m_t);
    // The parent has to be set before the first update, since that update would end an emitter
    // without one.
    holder->addChild(held);
    held->handleUpdate(0.1f, 0);
    held->handleUpdate(0.1f, 0);
    EXPECT_FALSE(held->isObjectDestroyed());
}

TEST_F(EmitterRunTest, OnlySpawnEffectsOnAServerRunAndOthersDrawNothing)
{
    struct Case {
        const char* what;
        bool spawnEffect;
        u32 flags;
        bool server;
        bool particlesOff;
        bool runs;
    };
    // The particles switch makes no difference to a server's spawn effects. Flag 4 in the update
    // call and a game that is no server each stop the update before the clock is touched.
    const Case cases[] = {
        {"a spawn effect", true, 0, true, false, true},
        {"a spawn effect while particles are off", true, 0, true, true, true},
        {"no spawn effect", false, 0, true, false, false},
        {"no spawn effect while particles are off", false, 0, true, true, false},
        {"an update that is to be skipped", true, 4, true, false, false},
        {"a game that is no server", true, 0, false, false, false},
    };
    m_t->m_props.looping = true;
    // A delay with a real range makes drawing a cycle use up random numbers, so the seed below
    // tells whether a cycle was drawn.
    m_t->setDelay(CRD_UNIFORM, 1.0f, 2.0f, false);
    for (const Case& c : cases) {
        m_t->m_props.isSpawnEffect = c.spawnEffect;
        m_game.isServer = c.server;
        Emitter::mDebugNoParticles = c.particlesOff;
        Emitter* e = runningEmitter({});
        // Taken after the emitter is made, so that only draws made by the update count.
        const std::int32_t seed = Rand.getSeed();
        e->handleUpdate(0.1f, c.flags);
        // The clock started at zero, so a lifetime other than 0 means that the update drew a
        // cycle.
        EXPECT_EQ(e->getClock().timeToLive != 0.0f, c.runs) << c.what;
        EXPECT_EQ(Rand.getSeed() != seed, c.runs) << c.what;
    }
}

class BoundEmitterTest : public EmitterRunTest {
protected:
    // The huge lifetime keeps a cycle from ending during a test, and the zero start rotation
    // replaces the default of 1, which would otherwise turn up in the rotations compared below.
    BoundEmitterTest()
    {
        spawnEffect(true);
        m_t->m_props.timeToLive = fixedDistribution(1e7f);
        m_t->m_props.startRotation = fixedDistribution(0.0f);
    }

    // Binds the child template directly instead of through its name in the template, so a test can
    // pass one that the template manager does not know.
    Emitter* bound(const EmitterClock& clock, const IObjectTemplate* child)
    {
        Emitter* e = runningEmitter(clock);
        e->bindChildTemplate(child);
        return e;
    }
};

TEST_F(BoundEmitterTest, NoRateOrClockMakesOneUpdateEndless)
{
    // This rate meets the smallest interval, so one second holds more emissions than an update may
    // make. The update stops at c_maxEmissionsPerUpdate, and the rest is dropped by moving the
    // next emission past the age.
    m_t->m_props.intensity = fixedDistribution(1e30f);
    Emitter* e = bound({0.0f, 1e7f, 0.0f, 0.0f}, m_template);
    e->handleUpdate(1.0f, 0);
    EXPECT_EQ(m_spawner.spawns.size(), std::size_t(Emitter::c_maxEmissionsPerUpdate));
    EXPECT_GT(e->getClock().nextEmissionTime, e->getClock().age);

    // So late in a cycle that one interval no longer moves the clock.
    m_spawner.spawns.clear();
    // Floats near 2e6 lie 0.125 apart, so adding a much smaller interval gives the same number
    // back. A loop that waited for the next emission time to pass the age would not end; the count
    // has to end it.
    e->setClock({0.0f, 1e7f, 2e6f, 0.0f});
    e->handleUpdate(0.0f, 0);
    EXPECT_EQ(m_spawner.spawns.size(), std::size_t(Emitter::c_maxEmissionsPerUpdate));

    // With no child bound there is nothing to emit, so the next emission time jumps straight to
    // the age.
    Emitter* idle = runningEmitter({0.0f, 1e7f, 2e6f, 0.0f});
    idle->handleUpdate(0.0f, 0);
    EXPECT_FLOAT_EQ(idle->getClock().nextEmissionTime, 2e6f);
}

TEST_F(BoundEmitterTest, EmissionsFollowThePathSinceTheLastUpdate)
{
    m_t->m_props.intensity = fixedDistribution(4.0f);
    Emitter* e = bound({0.0f, 1e7f, 0.0f, 0.25f}, m_template);
    // The emitter was made at the origin, so the path for this update runs from x = 0 to x = 1.
    e->setAbsolutePosition(Pos3(1.0f, 0.0f, 0.0f));
    e->handleUpdate(1.0f, 0);
    // With an interval of 0.25, emissions fall due at 0.25, 0.5, 0.75 and 1. They are spread from
    // the start of the path, at x = 0, 0.25, 0.5 and 0.75, so none sits at the new position
    // itself.
    ASSERT_EQ(m_spawner.spawns.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(m_spawner.spawns[i].position.x, 0.25f * static_cast<float>(i)) << i;
        EXPECT_EQ(m_spawner.spawns[i].t, m_template);
    }
}

TEST_F(BoundEmitterTest, AnEmitterSpawnsThroughTheContextItWasMadeIn)
{
    m_t->m_props.intensity = fixedDistribution(4.0f);
    FakeSpawnerServer own;
    // The global server is set as a decoy: spawns that land there would mean that the emitter
    // looked the server up at update time.
    kelv::vh::gameobjects::spawnerServer = &m_spawner;
    io::Services context;
    context.spawnerServer = &own;
    Emitter* e = nullptr;
    {
        const io::ScopedServices scope(context);
        e = bound({0.0f, 1e7f, 0.0f, 0.25f}, m_template);
    }
    // The scope has already ended here, so the emitter must have kept the context's server from
    // when it was made.
    e->handleUpdate(1.0f, 0);
    EXPECT_EQ(own.spawns.size(), 4u);
    EXPECT_TRUE(m_spawner.spawns.empty());
}

TEST_F(BoundEmitterTest, TheEmittersMotionScalesTheRateAndIsHandedOn)
{
    // The rate is 4 * 10 / 20 = 2, an interval of 0.5. The one emission due at 1 is made and the
    // next is set to 1.5.
    m_t->m_props.intensity = fixedDistribution(4.0f);
    m_t->m_props.intensityAtSpeed = 20.0f;
    m_t->m_props.addEmitterSpeed = true;
    m_t->m_props.emitterSpeedScale = 0.5f;
    Emitter* e = bound({0.0f, 1e7f, 0.0f, 1.0f}, m_template);
    auto* own = static_cast<FakePhysicsNode*>(e->m_physicsNode);
    ASSERT_NE(own, nullptr);
    own->positionalSpeed = Vec3(10.0f, 0.0f, 0.0f);
    own->rotationalSpeed = Vec3(0.0f, 4.0f, 0.0f);
    FakePhysicsSystem physicsSystem;
    physicsSystem.gravity = -15.0f;
    physics::basicPhysicsSystem = &physicsSystem;
    e->handleUpdate(1.0f, 0);
    // Cleared before the first ASSERT, which could leave the test early and keep the global
    // pointing at a local object.
    physics::basicPhysicsSystem = nullptr;
    ASSERT_EQ(m_spawner.made.size(), 1u);
    // At half the full-rate speed the interval doubles.
    EXPECT_FLOAT_EQ(e->getClock().nextEmissionTime, 1.5f);
    auto* node = static_cast<FakePhysicsNode*>(m_spawner.made[0]->m_physicsNode);
    // Gravity over two simulation steps is taken off, as the physics adds it.
    EXPECT_FLOAT_EQ(node->positionalSpeed.x, 5.0f);
    EXPECT_FLOAT_EQ(node->positionalSpeed.y, 15.0f * 2.0f / g_simulationFps);
    // Each axis spins at 1 of its own, plus half the emitter's spin.
    EXPECT_EQ(node->rotationalSpeed, Vec3(1.0f, 3.0f, 1.0f));

    // Another 0.5 s brings the age to 1.5, where the second emission is due. With noPhysics its
    // node gets no speed at all, neither the emitter's share nor the gravity correction.
    m_t->m_props.noPhysics = true;
    e->handleUpdate(0.5f, 0);
    ASSERT_EQ(m_spawner.made.size(), 2u);
    EXPECT_EQ(static_cast<FakePhysicsNode*>(m_spawner.made[1]->m_physicsNode)->positionalSpeed, Vec3(0.0f, 0.0f, 0.0f));
}

TEST_F(BoundEmitterTest, EmissionsSitOnTheWaterOrTakeRollsThatAddUp)
{
    FakeTerrain terrain;
    terrain.water = 3.0f;
    collision::terrainBase = &terrain;
    m_t->m_props.intensity = fixedDistribution(2.0f);
    m_t->m_props.moveToWaterSurface = true;
    m_t->m_props.relativePositionInUp = fixedDistribution(5.0f);
    Emitter* e = bound({0.0f, 1e7f, 0.0f, 0.5f}, m_template);
    e->handleUpdate(1.0f, 0);
    collision::terrainBase = nullptr;
    ASSERT_EQ(m_spawner.spawns.size(), 2u);
    // The height is the water level of 3 plus 0.2. The relative offset of 5 up has no effect while
    // moveToWaterSurface is on.
    for (const FakeSpawnerServer::Spawn& spawn : m_spawner.spawns)
        EXPECT_FLOAT_EQ(spawn.position.y, 3.2f);

    m_spawner.spawns.clear();
    m_t->m_props.moveToWaterSurface = false;
    m_t->m_props.startRotation = fixedDistribution(90.0f);
    // A new emitter starts with no roll added up, so its first emission is turned by 90 and its
    // second by 180. The sizes are compared because the sign depends on the direction of the roll.
    Emitter* rolled = bound({0.0f, 1e7f, 0.0f, 0.5f}, m_template);
    rolled->handleUpdate(1.0f, 0);
    ASSERT_EQ(m_spawner.spawns.size(), 2u);
    EXPECT_NEAR(std::fabs(m_spawner.spawns[0].rotation.z), 90.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(m_spawner.spawns[1].rotation.z), 180.0f, 1e-3f);
}

TEST_F(BoundEmitterTest, AttachedEmissionsTakeTheRollAndContentFaultsAreWarnedOnce)
{
    m_t->m_props.intensity = fixedDistribution(2.0f);
    m_t->m_props.addChild = true;
    m_t->m_props.startRotation = fixedDistribution(90.0f);
    Emitter* e = bound({0.0f, 1e7f, 0.0f, 0.5f}, m_template);
    e->handleUpdate(1.0f, 0);
    ASSERT_EQ(m_spawner.made.size(), 2u);
    // The roll goes into the child's transform relative to the emitter, not into the spawn call,
    // whose rotation stays 0. Both children show a sine of 1, a roll of 90 each; a total of 180 on
    // the second would give 0.
    for (IObject* o : m_spawner.made) {
        EXPECT_EQ(o->m_parent, e);
        EXPECT_NEAR(std::fabs(o->getRelativeTransformation().getRow(0).y), 1.0f, 1e-5f);
    }
    EXPECT_FLOAT_EQ(m_spawner.spawns[1].rotation.z, 0.0f);

    auto* plain = new PlainTemplate;
    m_spawner.made.clear();
    Emitter* other = bound({0.0f, 1e7f, 0.0f, 0.5f}, plain);
    other->handleUpdate(1.0f, 0);
    other->handleUpdate(1.0f, 0);
    ASSERT_EQ(m_spawner.made.size(), 4u);
    for (IObject* o : m_spawner.made)
        EXPECT_EQ(o->m_parent, nullptr);
    // Four objects could not be attached, yet the whole list of warnings holds one entry. The
    // objects are still spawned, only without a parent.
    EXPECT_EQ(m_debug.texts(c_DTWarning), std::vector<std::string>{"Emitter add child on non composite object"});
    EXPECT_TRUE(m_debug.texts(c_DTError).empty());
    // The spawned objects were built with a pointer to plain, so they go before the test gives up
    // its reference to that template.
    m_manager->deleteAllRegisteredObjects();
    plain->release();
}

TEST_F(BoundEmitterTest, SpriteParticlesGoToTheOneSystemTheEmitterKeeps)
{
    auto* sprites = new FakeSpriteParticleTemplate;
    sprites->staticColor = true;
    m_t->m_props.intensity = fixedDistribution(1.0f);
    m_t->m_props.hasOverDamage = true;
    // One emission falls due in each one-second update, so the added list grows by at most one per
    // step.
    Emitter* e = bound({0.0f, 1e7f, 0.0f, 1.0f}, sprites);
    e->handleUpdate(1.0f, 0);
    ASSERT_EQ(sprites->made.size(), 1u);
    FakeSpriteParticleSystem* system = sprites->made[0];
    EXPECT_EQ(e->getParticleSystem(), system);
    // Coloured by damage, and without an armour on the root nothing is added.
    EXPECT_TRUE(system->added.empty());
    // All bits of the mask have to be set; other flags are left open.
    EXPECT_EQ(system->m_flags & 0x3802u, 0x3802u);

    auto* armor = new FakeArmor;
    armor->hitPoints = 30.0f;
    armor->maxHitPoints = 100;
    e->setComponent(kelv::vh::rules::IID_IArmor, armor);
    armor->release();
    // The emission belongs to the start of this update's path, so it is expected at the old x = 0
    // and not at 2.
    e->setAbsolutePosition(Pos3(2.0f, 0.0f, 0.0f));
    e->handleUpdate(1.0f, 0);
    EXPECT_EQ(sprites->made.size(), 1u);
    ASSERT_EQ(system->added.size(), 1u);
    // The value handed on is the share of damage: 1 - 30 / 100 = 0.7.
    EXPECT_FLOAT_EQ(system->added[0].value, 0.7f);
    EXPECT_FLOAT_EQ(system->added[0].position.x, 0.0f);

    // Takes the update flag away first, so that finding it set again below shows that destroying
    // the emitter did it.
    system->updateFlags(0, OFHasUpdate);
    e->immediateDestroy();
    EXPECT_EQ(system->removed, 1);
    EXPECT_TRUE(system->m_flags & OFHasUpdate);
    m_manager->deleteAllRegisteredObjects();
    sprites->release();
}

} // namespace
} // namespace vhtest::effects
