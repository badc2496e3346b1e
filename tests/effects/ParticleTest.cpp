// Particles on the server: drawn from their template at creation, one update
// that hands the curves' values to the node and the geometry, then gone.
#include <gtest/gtest.h>

#include <set>

#include "base/Random.h"
#include "effects/Particle.h"
#include "effects/ParticleFixture.h"
#include "effects/ParticleTemplate.h"
#include "support/Counted.h"

namespace vhtest::effects {
namespace {

// Gives each test one Particle template whose public fields it sets before creating particles. A
// particle takes its values at creation and passes them on in its update, so the order is always
// template, create, step, then checks on what the node or mesh received.
class ParticleObjectTest : public ParticleTest {
protected:
    // The base constructor has already registered the type name "Particle", which createTemplate
    // needs here.
    ParticleObjectTest() : m_spark(dynamic_cast<ParticleTemplate*>(m_templates->createTemplate("Particle", "spark"))) {}

    // A new particle as an emitter makes it; its node is the last one listed.
    Particle* create()
    {
        // init() follows creation at once; the tests look for the physics node only after both.
        auto* p = static_cast<Particle*>(m_spark->createObject());
        p->init();
        return p;
    }

    // Held past the particle, to read what it was given.
    SmartPtr<FakePhysicsNode> lastNode() { return static_cast<FakePhysicsNode*>(m_physics.simulated.back()); }

    // One update of every object in the manager. A particle may be deleted by it, so its pointer
    // must not be used afterwards.
    void step() { m_manager->updateObjects(0.02f, UFTDefault, 0); }

    ParticleTemplate* m_spark;
};

TEST_F(ParticleObjectTest, ADefaultParticleSetsItsNodeOnceAndIsGoneAfterItsFirstUpdate)
{
    Particle* p = create();
    ASSERT_EQ(m_physics.simulated.size(), 1u);
    // This reference keeps the node alive when the particle goes, so that its values can still be
    // read after the step.
    SmartPtr<FakePhysicsNode> node = lastNode();
    EXPECT_EQ(node->kind, physics::PhysicsNodeClass::Point);
    EXPECT_EQ(node->getCompositeObject(), p);
    EXPECT_EQ(node->drag, 0.0f);
    EXPECT_EQ(p->m_flags & (OFHasUpdate | OFPhysics | OFCollision), OFHasUpdate | OFPhysics);
    auto mesh = SmartPtr<FakeMesh>::adopt(new FakeMesh);
    mesh->scaleable = true;
    p->setComponent(IID_IGeometry, static_cast<geom::IGeometry*>(mesh.get()));

    // The mesh has to be in place before this call, because the first update is also the last one
    // this particle gets.
    step();
    EXPECT_EQ(node->gravityModifier, 1.0f);
    EXPECT_EQ(node->drag, 0.0f);
    // Deleted: its node left the manager and was released.
    EXPECT_TRUE(m_physics.simulated.empty());
    // The test held the last reference to the node; until it is dropped the count of live nodes
    // cannot reach 0.
    node.reset();
    EXPECT_EQ(m_physics.liveNodes, 0);
    EXPECT_TRUE(mesh->scales.empty());
    EXPECT_TRUE(mesh->alphas.empty());
    // A second update with the particle gone checks that the manager kept no pointer to it.
    step();
}

// The four ranges do not overlap, so a value drawn for the wrong field would show at once. Exact
// comparison works because both generators start from the same state and make the same draws.
TEST_F(ParticleObjectTest, CreationDrawsTheFourValuesInOrderFromTheSharedGenerator)
{
    const auto uniform = [](float a, float b) {
        RandomDistribution d;
        d.type = CRD_UNIFORM;
        d.a = a;
        d.b = b;
        return d;
    };
    m_spark->timeToLive = uniform(1, 2);
    m_spark->size = uniform(3, 4);
    m_spark->gravityModifier = uniform(5, 6);
    m_spark->drag = uniform(7, 8);
    Rand.setSeed(4711);
    // A copy of the generator, taken before the particle draws from it, replays the same sequence
    // independently.
    Random expected = Rand;
    Particle* p = create();
    EXPECT_EQ(p->getTimeToLive(), expected.getContinuousRandom(CRD_UNIFORM, 1, 2));
    EXPECT_EQ(p->getSize(), expected.getContinuousRandom(CRD_UNIFORM, 3, 4));
    EXPECT_EQ(p->getGravityModifier(), expected.getContinuousRandom(CRD_UNIFORM, 5, 6));
    EXPECT_EQ(p->getDrag(), expected.getContinuousRandom(CRD_UNIFORM, 7, 8));
    // Equal seeds at the end show that creation made these four draws and no more.
    EXPECT_EQ(Rand.getSeed(), expected.getSeed());
    EXPECT_EQ(lastNode()->drag, p->getDrag());

    // Fixed values draw nothing.
    m_spark->timeToLive = m_spark->size = m_spark->gravityModifier = m_spark->drag = RandomDistribution{};
    create();
    EXPECT_EQ(Rand.getSeed(), expected.getSeed());
    step();
}

// The template value times the first curve sample gives the result: gravity 2 * 0.5 = 1 with
// either sign, drag 3 * 2 = 6. Had the curve been read at its end, gravity would be 2 * 4 = 8.
TEST_F(ParticleObjectTest, ARandomSignGivesTheNodeEitherSignTimesTheCurveAtAgeZero)
{
    m_spark->gravityModifier.a = 2.0f;
    m_spark->gravityModifier.randomSign = true;
    m_spark->gravityModifierOverTime.setKey(0, 0.5f);
    m_spark->gravityModifierOverTime.setKey(100, 4.0f);
    m_spark->drag.a = 3.0f;
    m_spark->dragOverTime.setKey(0, 2.0f);
    // A fixed seed makes the signs repeatable, so the 32 rounds give the same mix on every run.
    Rand.setSeed(99);
    std::set<float> given;
    for (int i = 0; i < 32; ++i) {
        create();
        SmartPtr<FakePhysicsNode> node = lastNode();
        step();
        given.insert(node->gravityModifier);
        EXPECT_EQ(node->drag, 6.0f);
    }
    // The set folds the 32 results together; exactly two members mean that both signs came up and
    // no other value did.
    EXPECT_EQ(given, (std::set<float>{-1.0f, 1.0f}));
}

// The age over a lifetime of 0 is read as 0: the curves are read at their
// first sample, never outside them.
TEST_F(ParticleObjectTest, ALifetimeOfZeroOrLessReadsTheCurvesAtTheirStart)
{
    // The gravity modifier is 1 by default, so the node shows the curve's sample directly: 0.25
    // from the start, or 4 if the lookup ran to the end.
    m_spark->gravityModifierOverTime.setKey(0, 0.25f);
    m_spark->gravityModifierOverTime.setKey(100, 4.0f);
    for (float life : {0.0f, -0.0f, -3.0f}) {
        // Written to the field itself and not through setTimeToLive, which bounds its arguments,
        // so the negative lifetime reaches the particle unchanged.
        m_spark->timeToLive.a = life;
        create();
        SmartPtr<FakePhysicsNode> node = lastNode();
        step();
        EXPECT_EQ(node->gravityModifier, 0.25f) << life;
    }
}

// One row of the look test: what is set on the template and the particle, and the calls the mesh
// should record. An empty scales or alphas list means that no such call is expected.
struct LookCase {
    const char* what;
    Vec3 sizeModifier;
    float alphaKey; // negative: no key
    // Read only when alphaKey is not negative.
    int alphaIndex;
    u32 flags;
    std::vector<Vec3> scales;
    std::vector<int> alphas;
};

TEST_F(ParticleObjectTest, ScaleAndAlphaFollowTheSizeModifierAndAKeyAtTheStart)
{
    const Vec3 none(0.0f, 0.0f, 0.0f);
    // With size 3, a factor of 2 gives 6, while 0 and -1 leave 1, hence the scale (6, 1, 1). Alpha
    // is scaled to 255 and cut to a whole number: 0.5 gives 127.5 and so 127; 2 gives 510, whose
    // low byte is 254.
    const LookCase cases[] = {
        {"per-axis size, a factor 0 or less keeps 1", {2.0f, 0.0f, -1.0f}, -1.0f, 0, 0, {{6.0f, 1.0f, 1.0f}}, {}},
        {"half alpha", none, 0.5f, 0, 0, {}, {127}},
        {"full alpha makes no call", none, 1.0f, 0, 0, {}, {}},
        {"the low byte of twice full", none, 2.0f, 0, 0, {}, {254}},
        {"a key past the start leaves alpha alone", none, 0.5f, 50, 0, {}, {}},
        {"flag bit 26 leaves the look alone", {2.0f, 2.0f, 2.0f}, 0.5f, 0, 1u << 26, {}, {}},
    };
    m_spark->size.a = 3.0f;
    for (const LookCase& c : cases) {
        m_spark->sizeModifier = c.sizeModifier;
        // All rows share one template, so a key left from the row before would spoil the next one.
        m_spark->alphaOverTime.clear();
        if (c.alphaKey >= 0.0f)
            m_spark->alphaOverTime.setKey(c.alphaIndex, c.alphaKey);
        Particle* p = create();
        // The flag goes on between creation and the update, which is where it is looked at.
        p->m_flags |= c.flags;
        auto mesh = SmartPtr<FakeMesh>::adopt(new FakeMesh);
        mesh->scaleable = true;
        p->setComponent(IID_IGeometry, static_cast<geom::IGeometry*>(mesh.get()));
        step();
        EXPECT_EQ(mesh->scales.size(), c.scales.size()) << c.what;
        // A size mismatch above is reported but does not end the test, so the loop stops at the
        // shorter list to stay inside both.
        for (std::size_t i = 0; i < std::min(mesh->scales.size(), c.scales.size()); ++i) {
            EXPECT_EQ(mesh->scales[i].x, c.scales[i].x) << c.what;
            EXPECT_EQ(mesh->scales[i].y, c.scales[i].y) << c.what;
            EXPECT_EQ(mesh->scales[i].z, c.scales[i].z) << c.what;
        }
        EXPECT_EQ(mesh->alphas, c.alphas) << c.what;
    }
}

// Both a size modifier and an alpha key at the start are set, so the empty call lists come from
// the mesh and not from the template. The update must still finish and release the node.
TEST_F(ParticleObjectTest, AGeometryWithoutScaleOrFadeGetsNeither)
{
    m_spark->sizeModifier = Vec3(1.0f, 1.0f, 1.0f);
    m_spark->alphaOverTime.setKey(0, 0.5f);
    Particle* p = create();
    auto mesh = SmartPtr<FakeMesh>::adopt(new FakeMesh);
    mesh->standard = false;
    p->setComponent(IID_IGeometry, static_cast<geom::IGeometry*>(mesh.get()));
    step();
    EXPECT_TRUE(mesh->scales.empty());
    EXPECT_TRUE(mesh->alphas.empty());
    EXPECT_EQ(m_physics.liveNodes, 0);
}

// For the uniform lifetime, 5 and -2 become 2 and 5, in rising order; for the normal size, -1
// becomes 0. Both lose the random sign. Gravity keeps 5, -2 and its sign, and drag keeps -1.
TEST_F(ParticleObjectTest, TheSettersBoundLifetimeAndSizeAndKeepGravityAndDragAsGiven)
{
    m_spark->setTimeToLive(CRD_UNIFORM, 5.0f, -2.0f, true);
    m_spark->setSize(CRD_NORMAL, -1.0f, 3.0f, true);
    m_spark->setGravityModifier(CRD_UNIFORM, 5.0f, -2.0f, true);
    m_spark->setDrag(CRD_EXPONENTIAL, -1.0f, 3.0f, false);
    const auto text = [](const RandomDistribution& d) { return ConsoleCodec<RandomDistribution>::write(d); };
    EXPECT_EQ(text(m_spark->timeToLive), "CRD_UNIFORM/2/5/0");
    EXPECT_EQ(text(m_spark->size), "CRD_NORMAL/0/3/0");
    EXPECT_EQ(text(m_spark->gravityModifier), "CRD_UNIFORM/5/-2/1");
    EXPECT_EQ(text(m_spark->drag), "CRD_EXPONENTIAL/-1/3/0");

    // A size key of -0.5 is stored as 0.5, a key at index 101 is not stored at all, and a gravity
    // key keeps its minus sign.
    m_spark->setSizeOverTime(3, -0.5f);
    m_spark->setDragOverTime(101, 1.0f);
    m_spark->setGravityModifierOverTime(0, -2.0f);
    EXPECT_EQ(ConsoleCodec<OverTimeDistribution>::write(m_spark->sizeOverTime), "3/0.5");
    EXPECT_EQ(ConsoleCodec<OverTimeDistribution>::write(m_spark->dragOverTime), "");
    EXPECT_EQ(ConsoleCodec<OverTimeDistribution>::write(m_spark->gravityModifierOverTime), "0/-2");
    m_spark->clearSizeOverTime(0, 100);
    EXPECT_EQ(ConsoleCodec<OverTimeDistribution>::write(m_spark->sizeOverTime), "");
}

TEST_F(ParticleObjectTest, TheTemplateIsPreCachedAndAnswersItsClassAndInterfaces)
{
    EXPECT_EQ(m_spark->getClassID(), CID_ParticleTemplate);
    EXPECT_TRUE(m_spark->getFlags() & TFPreCacheObject);
    EXPECT_EQ(m_spark->queryImplementation(CID_ParticleTemplate), m_spark);
    EXPECT_EQ(m_spark->queryImplementation(CID_ObjectTemplate), m_spark);
    EXPECT_EQ(m_spark->queryImplementation(CID_SpriteParticleNewTemplate), nullptr);
    // The casts matter: a base part may lie at another address than the whole object, and the
    // interface query has to return that part's pointer.
    EXPECT_EQ(m_spark->queryInterface(IID_IObjectTemplate), static_cast<IObjectTemplate*>(m_spark));
    EXPECT_EQ(m_spark->queryInterface(io::IID_IConsoleSaveable), static_cast<io::IConsoleSaveable*>(m_spark));
    EXPECT_EQ(m_spark->queryInterface(IID_IObject), nullptr);
}

} // namespace
} // namespace vhtest::effects
