// The sprite particle object on the server: its particle system never holds
// a particle, so each update takes it off the lists again, and it goes only
// once its emitter has let it go.
#include <gtest/gtest.h>

#include "effects/ISpriteParticleSystem.h"
#include "effects/ParticleFixture.h"
#include "effects/SpriteParticleNew.h"
#include "effects/SpriteParticleNewTemplate.h"

namespace vhtest::effects {
namespace {

// Each sprite particle owns one particle system made from the template's inner template, so
// counting that template's instances tells whether a sprite is gone without touching its pointer.
class SpriteParticleObjectTest : public ParticleTest {
protected:
    SpriteParticleObjectTest()
        : m_smoke(dynamic_cast<SpriteParticleNewTemplate*>(m_templates->createTemplate("SpriteParticle", "smoke")))
    {
    }

    void step() { m_manager->updateObjects(0.02f, UFTDefault, 0); }

    // The number of particle systems alive, one for each sprite particle of this template.
    std::size_t systems() const { return m_smoke->particleSystemTemplate().getInstances().size(); }

    SpriteParticleNewTemplate* m_smoke;
};

// The flags that show the sprite and have it updated. An update clears all three, so they must be
// set again for each emission.
constexpr u32 c_emitted = OFVisible | OFInGrid | OFHasUpdate;

TEST_F(SpriteParticleObjectTest, ItLeavesTheListsAtEachUpdateAndGoesOnlyOnceLetGo)
{
    // The constructor's cast gives null if the template has another class, so this comes before
    // the first use.
    ASSERT_NE(m_smoke, nullptr);
    EXPECT_TRUE(m_smoke->getFlags() & TFPreCacheObject);
    IObject* object = m_smoke->createObject();
    object->init();
    auto* system = static_cast<ISpriteParticleSystem*>(object->queryInterface(IID_ISpriteParticleSystem));
    ASSERT_NE(system, nullptr);
    auto* sprite = static_cast<SpriteParticleNew*>(object);
    // The sprite's geometry is the particle system itself, seen through its geometry interface.
    EXPECT_EQ(static_cast<geom::IGeometry*>(sprite->getParticleSystem()), object->m_geometry);
    EXPECT_TRUE(object->m_flags & OFPhysics);
    EXPECT_EQ(object->getBoundingRadius(), 1.0f);
    EXPECT_EQ(systems(), 1u);

    // Three rounds show that a sprite taken off the lists can be put back and used again, and that
    // an update alone does not destroy it.
    for (int emission = 0; emission < 3; ++emission) {
        object->updateFlags(c_emitted, 0);
        system->addParticle(Vec3(1.0f, 2.0f, 3.0f), Vec3(0.0f, 1.0f, 0.0f), 0.5f);
        step();
        EXPECT_EQ(object->m_flags & c_emitted, 0u) << emission;
        EXPECT_FALSE(object->isObjectDestroyed()) << emission;
    }

    // Letting go only prepares the end; the next update carries it out. OFHasUpdate was cleared by
    // the last round, so without setting it again the step would pass the sprite by.
    system->removeParticleSystem();
    object->updateFlags(OFHasUpdate, 0);
    step();
    // Deleted, and its particle system with it.
    EXPECT_EQ(systems(), 0u);
}

TEST_F(SpriteParticleObjectTest, TheStaticColourIsTheParticleSystemTemplates)
{
    IObject* object = m_smoke->createObject();
    auto* system = static_cast<ISpriteParticleSystem*>(object->queryInterface(IID_ISpriteParticleSystem));
    EXPECT_FALSE(system->hasStaticColor());
    // Changed after the object was created and still seen by it, so the colour setting is looked
    // up in the template at each call.
    m_smoke->particleSystemTemplate().settings.hasStaticColor = true;
    EXPECT_TRUE(system->hasStaticColor());
    object->immediateDestroy();
    EXPECT_EQ(systems(), 0u);
}

} // namespace
} // namespace vhtest::effects
