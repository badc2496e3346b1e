// The decal manager made by class id, its emitters' 128 decals and the
// objects they mark; light objects and their templates.
#include <gtest/gtest.h>

#include "effects/DecalEmitter.h"
#include "effects/DecalManager.h"
#include "effects/FxFixture.h"
#include "effects/Light.h"
#include "effects/LightTemplate.h"

namespace vhtest::effects {
namespace {

// Exercises the global decal manager, the emitters it makes for marked objects, and lights that
// answer through their templates. A manager comes from the class manager by class id and sets
// decalManager; releasing it clears that pointer again. Each test that makes one must therefore
// release it before it ends, because the destructor expects a null pointer.
class DecalAndLightTest : public FxTest {
protected:
    ~DecalAndLightTest() override { EXPECT_EQ(decalManager, nullptr); }

    static IDecalManager* createManager()
    {
        return static_cast<IDecalManager*>(classManager.createInstance(CID_DecalManager, IID_IDecalManager, nullptr));
    }
};

TEST_F(DecalAndLightTest, ManagerExistsOnlyWhenMadeByClassIdAndOwnsItsEmitters)
{
    EXPECT_EQ(decalManager, nullptr);
    // Asking for an interface the manager does not answer gives null and must not leave a
    // half-made manager in decalManager.
    EXPECT_EQ(classManager.createInstance(CID_DecalManager, kelv::sarn::effects::IID_IDecalEmitter, nullptr), nullptr);
    EXPECT_EQ(decalManager, nullptr);
    IDecalManager* manager = createManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(decalManager, manager);

    // An object whose template asks for one gets an emitter that knows it.
    auto* simple = new SimpleObjectTemplate;
    // The switch has to be on before createObject, as the emitter is looked up on the object
    // straight after it is made.
    simple->setPhysicsSwitch(PSHasDecalEmitter, true);
    IObject* marked = simple->createObject();
    auto* emitter = static_cast<IDecalEmitter*>(
        marked->queryComponent(kelv::sarn::effects::IID_IDecalEmitter, kelv::sarn::effects::IID_IDecalEmitter));
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->getObject(), marked);
    EXPECT_EQ(static_cast<DecalManager*>(manager)->emitterCount(), 1u);

    // The object's reference keeps its emitter past the manager.
    manager->release();
    EXPECT_EQ(decalManager, nullptr);
    // The emitter is used once more after the manager is gone, so it must not reach back through
    // decalManager, which is null here.
    emitter->addDecal(Vec3(0.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 1.0f), 1);
    marked->immediateDestroy();
    simple->release();
}

TEST_F(DecalAndLightTest, AFullEmitterReusesItsFrontDecal)
{
    IDecalManager* manager = createManager();
    auto* emitter = static_cast<DecalEmitter*>(manager->createEmitter());
    // Kinds 0 to 127 fill all 128 places, and each kind tells which place its decal took.
    for (int kind = 0; kind < 128; ++kind)
        emitter->addDecal(Vec3(1.0f, 2.0f, 3.0f), Vec3(0.0f, 0.0f, 1.0f), kind);
    const auto kinds = [&] {
        std::vector<int> out;
        for (const Decal& d : emitter->getDecals())
            out.push_back(d.kind);
        return out;
    };
    // Both extra decals land in place 0: 500 replaces kind 0, then 501 replaces 500, while places
    // 1 and 127 keep their kinds. The reuse does not move on round the list.
    for (int kind : {500, 501}) {
        emitter->addDecal(Vec3(1.0f, 2.0f, 3.0f), Vec3(1.0f, 0.0f, 0.0f), kind);
        const std::vector<int> now = kinds();
        ASSERT_EQ(now.size(), 128u);
        EXPECT_EQ(now.front(), kind);
        EXPECT_EQ(now[1], 1);
        EXPECT_EQ(now.back(), 127);
    }
    // Corners lie around the position, across the normal, opaque white.
    const Decal& d = emitter->getDecals().front();
    // The last normal points along x, so the corners keep the position's x of 1 and move off its y
    // of 2.
    for (const Decal::Corner& c : d.corners) {
        EXPECT_EQ(c.colour, 0xffffffffu);
        EXPECT_FLOAT_EQ(c.position.x, 1.0f);
        EXPECT_NE(c.position.y, 2.0f);
    }
    EXPECT_FLOAT_EQ(d.corners[3].v, 1.0f);
    EXPECT_FLOAT_EQ(d.corners[2].u, 1.0f);
    manager->release();
}

TEST_F(DecalAndLightTest, LightsAnswerTheirTemplatesAmbientAndClassIds)
{
    run("ObjectTemplate.create Light lamp");
    auto* t = dynamic_cast<LightTemplate*>(m_templates->getTemplate("lamp"));
    ASSERT_NE(t, nullptr);
    for (u32 id : {CID_LightTemplate, CID_SimpleObjectTemplate, CID_ObjectTemplate})
        EXPECT_EQ(t->queryImplementation(id), t) << id;
    EXPECT_EQ(t->queryImplementation(CID_EffectBundleTemplate), nullptr);
    auto* light = dynamic_cast<Light*>(t->createObject());
    ASSERT_NE(light, nullptr);
    // The colour is set after the light was made, so the light has to read it from its template
    // rather than keep one from its creation.
    t->setAmbient(Vec3(1.0f, 0.5f, 0.0f));
    EXPECT_EQ(light->getAmbient(), Vec3(1.0f, 0.5f, 0.0f));
    light->immediateDestroy();
}

} // namespace
} // namespace vhtest::effects
