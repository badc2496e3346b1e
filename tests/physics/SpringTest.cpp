/*
 * Hangs a spring part under a fake vehicle root and checks what comes out of it: the pushes the
 * root's node records, the grip on the response object, the strength left after damage and the
 * messages sent to child effects. A test raises the wheel or reports a contact, runs one step,
 * then reads the record. Pushes and grip come from stepping the spring's physics node, effect
 * messages from updating the spring itself. The displacement or contact has to be in place before
 * the step that uses it.
 */
#include <set>
#include <vector>

#include "physics/PhysicsSpring.h"
#include "physics/Spring.h"
#include "physics/SpringTemplate.h"
#include "physics/VehiclePartsFixture.h"
#include "support/FakeResponsePhysics.h"
#include "world/IEffectMaterials.h"

namespace vhtest::physicstest {
namespace {

using kelv::sarn::world::IObject;

// A ground effect: the materials it works on, and the messages its object got.
class EffectObject : public kelv::sarn::world::PlayerObject {
public:
    using kelv::sarn::world::PlayerObject::PlayerObject;
    // Keeps the whole history in order, so a test can tell a repeated start from a single one.
    void handleMessage(kelv::sarn::world::TemplateMessage m, kelv::sarn::world::IPlayer*) override
    {
        messages.push_back(static_cast<int>(m));
    }
    std::vector<int> messages;
};

class EffectTemplate : public vhtest::world::TestTemplate<kelv::sarn::world::CID_EffectBundleTemplate>,
                       public kelv::sarn::world::IEffectMaterials {
public:
    explicit EffectTemplate(std::set<int> on) : materials(std::move(on)) {}
    u32 addRef() override { return TestTemplate::addRef(); }
    u32 release() override { return TestTemplate::release(); }
    IBase* queryInterface(u32 iid) override
    {
        // With two bases the cast decides which address is returned. A caller that turns the
        // result back into IEffectMaterials needs the address of that base, not the one of the
        // template base.
        if (iid == kelv::sarn::world::IID_IEffectMaterials)
            return static_cast<IEffectMaterials*>(this);
        return TestTemplate::queryInterface(iid);
    }
    IObject* createObject() override { return new EffectObject(this); }
    bool worksOnMaterial(int material) const override { return materials.count(material) != 0; }
    std::set<int> materials;
};

class SpringTest : public VehiclePartsTest {
protected:
    SpringTest() { m_springTemplate = part<SpringTemplate>("Spring", "spring"); }

    Spring* spring(FakeVehicleObject* root) { return attach<Spring>(m_springTemplate, root, c_rest); }
    static PhysicsSpring& nodeOf(Spring* s) { return *dynamic_cast<PhysicsSpring*>(s->m_physicsNode); }
    // Where the collision pass left the wheel: this far above its rest place.
    static void pushUp(Spring* s, float by)
    {
        Mat4 m;
        m.setTranslation(c_rest + Vec3(0.0f, by, 0.0f));
        s->setRelativeTransformation(m);
    }
    EffectObject* effect(Spring* s, std::set<int> materials)
    {
        auto* t = new EffectTemplate(std::move(materials));
        // Takes over the reference the template was created with; Release gives it back instead of
        // deleting.
        m_effects.emplace_back(t);
        auto* o = static_cast<EffectObject*>(t->createObject());
        s->addChild(o);
        return o;
    }

    static constexpr Vec3 c_rest{1.0f, -0.5f, 2.0f};
    SpringTemplate* m_springTemplate = nullptr;

private:
    struct Release {
        void operator()(EffectTemplate* t) const { t->release(); }
    };
    std::vector<std::unique_ptr<EffectTemplate, Release>> m_effects;
};

TEST_F(SpringTest, ThePushedWheelIsPutBackAndPushesTheVehicleByStrengthAndDamping)
{
    FakeVehicleObject* root = vehicle();
    Spring* s = spring(root);
    PhysicsSpring& n = nodeOf(s);
    EXPECT_FALSE(n.getCompositeObject() == nullptr);
    const auto lastPush = [&] { return root->node->pushes.back(); };

    // A zero push is recorded too, and lastPush relies on that, as it takes the last entry without
    // looking whether there is one.
    n.updatePhysics(c_step);
    EXPECT_EQ(lastPush().second, Vec3(0.0f, 0.0f, 0.0f)) << "an untouched wheel pushes nothing";

    pushUp(s, 0.1f);
    n.updatePhysics(c_step);
    EXPECT_NEAR(s->getRelativePosition().y, c_rest.y, 1e-6f) << "back at its rest place";
    // The step before put the wheel back, so it is raised again. The first raise went from 0 to
    // 0.1 and brought damping with it; this one repeats 0.1, so damping adds nothing.
    pushUp(s, 0.1f);
    n.updatePhysics(c_step);
    EXPECT_EQ(lastPush().first, c_rest) << "at the rest place relative to the root";
    EXPECT_NEAR(lastPush().second.y, 0.15f, 1e-4f) << "a steady displacement: only the spring";

    m_springTemplate->setStrength(2.0f); // copied when the node was made
    pushUp(s, 0.2f);
    n.updatePhysics(c_step);
    // The node still works with strength 1: 0.2 gives 0.3, where strength 2 would give 0.6. The
    // displacement grew by 0.1 within 1/30 s, a rate of 3, and damping 0.5 makes 1.5 of it, so 1.8
    // is expected in all.
    EXPECT_NEAR(lastPush().second.y, 0.3f + 0.5f * 0.1f / c_step, 1e-3f) << "the change adds damping";
}

TEST_F(SpringTest, GripFollowsTheOccupantWhenTheTemplateAsksForIt)
{
    m_springTemplate->setGrip(PGFRollGripWhenOccupied | PGFContactGrip);
    FakeVehicleObject* root = vehicle();
    Spring* s = spring(root);
    auto* response = dynamic_cast<FakeResponsePhysics*>(s->m_responsePhysics);
    ASSERT_NE(response, nullptr);
    message(s, 2);
    nodeOf(s).updatePhysics(c_step);
    // After message 2 the next step trades contact grip for roll grip and keeps the flag that
    // asked for it; message 3 reverses the trade.
    EXPECT_EQ(response->grip, PGFRollGripWhenOccupied | PGFRollGrip);
    message(s, 3);
    nodeOf(s).updatePhysics(c_step);
    EXPECT_EQ(response->grip, PGFRollGripWhenOccupied | PGFContactGrip);

    // Without the occupied flag the same message leaves the grip alone. The second spring is made
    // after the change so that it starts with the new setting.
    m_springTemplate->setGrip(PGFEngineGrip);
    Spring* plain = spring(root);
    auto* plainResponse = dynamic_cast<FakeResponsePhysics*>(plain->m_responsePhysics);
    message(plain, 2);
    nodeOf(plain).updatePhysics(c_step);
    EXPECT_EQ(plainResponse->grip, PGFEngineGrip);
}

TEST_F(SpringTest, EachDestroyMessageFromTheArmourQuartersTheSpring)
{
    FakeVehicleObject* root = vehicle();
    FakeArmor* armor = giveArmor(root);
    Spring* s = spring(root);
    message(s, 21);
    message(s, 21);
    EXPECT_TRUE(s->isDestroyed());
    // Two messages quarter twice: strength goes 1, 1/4, 1/16 and damping 0.5, 1/8, 1/32. Being
    // destroyed already does not stop the second one.
    EXPECT_NEAR(nodeOf(s).m_strength, 1.0f / 16.0f, 1e-7f);
    EXPECT_NEAR(nodeOf(s).m_damping, 0.5f / 16.0f, 1e-7f);
    // With the armour no longer sending, the same message must leave the strength as it is.
    armor->sending = false;
    message(s, 21);
    EXPECT_NEAR(nodeOf(s).m_strength, 1.0f / 16.0f, 1e-7f);
}

TEST_F(SpringTest, GroundEffectsFollowTheMaterialTheWheelTouches)
{
    Spring* s = spring(vehicle());
    EffectObject* dust = effect(s, {3});
    EffectObject* dustToo = effect(s, {3, 5});
    EffectObject* spray = effect(s, {7});
    const auto touch = [&](int material) {
        // The collision only reports the material; the update that follows compares it with the
        // last one and sends the messages, 0 to start and 1 to stop.
        s->handleCollision(nullptr, Vec3(), Vec3(), Vec3(), 0, material);
        s->handleUpdate(c_step, 0);
    };
    touch(3);
    EXPECT_EQ(dust->messages, (std::vector<int>{0}));
    EXPECT_EQ(dustToo->messages, (std::vector<int>{0}));
    EXPECT_TRUE(spray->messages.empty());
    touch(5);
    EXPECT_EQ(dust->messages, (std::vector<int>{0, 1})) << "stops on the first frame on the new material";
    EXPECT_EQ(dustToo->messages, (std::vector<int>{0})) << "listed for both";
    // An update with no collision before it counts as no contact. Even the spray, which never
    // started, is told to stop, and the last material becomes -1.
    s->handleUpdate(c_step, 0);
    EXPECT_EQ(spray->messages, (std::vector<int>{1})) << "no contact stops every effect";
    EXPECT_EQ(s->m_lastMaterial, -1);
}

} // namespace
} // namespace vhtest::physicstest
