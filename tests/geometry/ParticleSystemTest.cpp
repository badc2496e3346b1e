/*
 * Checks that particle systems made from a template hold no particles, and that they enter and
 * leave the shared lists correctly. The template creates the systems and lists them as its
 * instances, while two static lists hold the live systems and those that use projected lightmaps.
 * Those lists are shared by the tests, so each test must release its systems or the exact counts
 * in the next one fail.
 */
#include "geometry/ParticleSystem.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "base/SmartPtr.h"
#include "geometry/GeometryBaseModule.h"
#include "geometry/ParticleSystemTemplate.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using geom::ParticleSystem;
using geom::ParticleSystemTemplate;

bool listed(const std::list<ParticleSystem*>& list, const ParticleSystem* system)
{
    return std::find(list.begin(), list.end(), system) != list.end();
}

// The module and then the template are constructed before the constructor body calls init. The
// destructor body closes the module while both members still exist.
class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() { module->init(); }
    ~ParticleSystemTest() override { module->close(); }

    SmartPtr<ParticleSystem> make()
    {
        // createGeometry hands over a reference, which adopt takes without adding another. Setting
        // the pointer to null is therefore enough to destroy the system.
        return SmartPtr<ParticleSystem>::adopt(static_cast<ParticleSystem*>(effect->createGeometry()));
    }

    SmartPtr<geom::GeometryBaseModule> module = SmartPtr<geom::GeometryBaseModule>::adopt(new geom::GeometryBaseModule);
    SmartPtr<ParticleSystemTemplate> effect = SmartPtr<ParticleSystemTemplate>::adopt(new ParticleSystemTemplate);
};

TEST_F(ParticleSystemTest, TemplateKeepsItsSettingsAndBuildsOnFirstUse)
{
    EXPECT_EQ(effect->getSrcBlendMode(), rend::BMSourceAlpha);
    EXPECT_EQ(effect->getDestBlendMode(), rend::BMInvSourceAlpha);
    EXPECT_EQ(effect->getDrawingMode(), 2);
    EXPECT_FALSE(effect->isBuilt());
    effect->settings.timeToLive.randomSign = true;
    EXPECT_EQ(effect->settings.timeToLive.a, 10.0f);
    EXPECT_EQ(effect->settings.timeToLive.generator.getSeed(), 1973272912);

    // The first setter call builds the template. Building leaves b at 10, the value of a, and
    // clears the randomSign set above, so changes made directly to the settings before this point
    // may be lost.
    effect->setDestBlendMode(rend::BMOne);
    EXPECT_TRUE(effect->isBuilt());
    EXPECT_EQ(effect->getDestBlendMode(), rend::BMOne);
    EXPECT_EQ(effect->settings.timeToLive.b, 10.0f);
    EXPECT_FALSE(effect->settings.timeToLive.randomSign);

    effect->setNumAnimationFrames(0);
    EXPECT_FALSE(effect->getAnimateTexture());
    effect->setNumAnimationFrames(4);
    EXPECT_TRUE(effect->getAnimateTexture());

    // Point sprites switched off keep their drawing mode but reset the rotation value.
    effect->setUseUVRotation(true);
    effect->setUsePointSprites(true);
    EXPECT_EQ(effect->getDrawingMode(), 8);
    EXPECT_TRUE(effect->hasSpriteState());
    effect->setUsePointSprites(false);
    EXPECT_EQ(effect->getDrawingMode(), 8);
    EXPECT_EQ(effect->getUVRotationValue(), 4);
    EXPECT_FALSE(effect->hasSpriteState());
}

TEST_F(ParticleSystemTest, SystemsAreInertAndFollowTheProjectedLightmapFlag)
{
    effect->setUseProjectedLightmaps(true);
    auto first = make();
    auto second = make();
    ASSERT_NE(first.get(), nullptr);
    EXPECT_FALSE(first->isSupported(nullptr));
    first->addParticle(Vec3(0, 1, 0), Vec3(0, 0, 1), 1.0f);
    first->update(0.5f);
    EXPECT_EQ(first->getNumParticlesInParticleSystem(), 0u);
    EXPECT_EQ(first->getTemplate(), static_cast<geom::IGeometryTemplate*>(effect.get()));
    EXPECT_TRUE(listed(ParticleSystem::getParticleSystems(), first.get()));
    EXPECT_TRUE(listed(ParticleSystem::getProjectedLightmapParticleSystems(), second.get()));

    // The flag also reaches systems that already exist: both leave the lightmap list but stay in
    // the general one.
    effect->setUseProjectedLightmaps(false);
    EXPECT_TRUE(ParticleSystem::getProjectedLightmapParticleSystems().empty());
    EXPECT_EQ(ParticleSystem::getParticleSystems().size(), 2u);

    // Kept as an address to search for. It is compared after the object is gone and must not be
    // dereferenced.
    ParticleSystem* gone = first.get();
    first = nullptr;
    EXPECT_FALSE(listed(ParticleSystem::getParticleSystems(), gone));
    EXPECT_EQ(effect->getInstances().size(), 1u);
}

TEST_F(ParticleSystemTest, SystemOutlivingItsTemplateLetsGoCleanly)
{
    auto system = make();
    // Drops the template while its system lives. The system must forget the template, and its own
    // release below must still take it off the static list.
    effect = nullptr;
    EXPECT_EQ(system->getTemplate(), nullptr);
    system = nullptr;
    EXPECT_TRUE(ParticleSystem::getParticleSystems().empty());
}

} // namespace
} // namespace vhtest
