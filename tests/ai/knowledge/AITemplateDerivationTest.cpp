// AI templates: the class of AI object their two flags choose, the plug-ins
// an object gets, the type bits, and a cover value derived once from the
// first object's box and armour, health and size derived once, and the
// control plug-ins' channel masks and camera limits.
#include "ai/knowledge/KnowledgeFixture.h"

#include "support/FakeArmor.h"
#include "support/FakeMesh.h"

namespace vhtest::ai {
namespace {

using kelv::vh::ai::AIObject;
using kelv::vh::ai::AITemplate;
using kelv::vh::ai::AITemplateCover;

// A place with a box-shaped geometry and, when given, an armour.
class Crate : public PlaceObject {
public:
    explicit Crate(kelv::sarn::Vec3 size, FakeArmor* armour) : m_armour(armour)
    {
        m_mesh->box.m_min = kelv::sarn::Vec3(-size.x / 2, 0.0f, -size.z / 2);
        m_mesh->box.m_max = kelv::sarn::Vec3(size.x / 2, size.y, size.z / 2);
        m_geometry = m_mesh;
    }
    ~Crate() override
    {
        m_geometry = nullptr;
        m_mesh->release();
    }
    Crate(const Crate&) = delete;
    Crate& operator=(const Crate&) = delete;
    kelv::sarn::IBase* queryComponent(kelv::sarn::u32 iid, kelv::sarn::u32) override
    {
        return iid == kelv::vh::rules::IID_IArmor ? m_armour : nullptr;
    }

private:
    FakeMesh* m_mesh = new FakeMesh;
    FakeArmor* m_armour;
};

using AITemplateDerivationTest = KnowledgeFixture;

TEST_F(AITemplateDerivationTest, TheFlagsChooseTheClassAndTheMaskThePlugIns)
{
    const struct {
        bool common, secondary;
        bool primary, shared;
    } cases[] = {{false, false, true, false}, {true, false, true, true}, {false, true, false, false},
                 {true, true, false, true}};
    for (const auto& c : cases) {
        auto t = std::make_shared<AITemplate>("kind");
        t->m_commonKnowledge = c.common;
        t->m_secondary = c.secondary;
        ASSERT_TRUE(t->addPlugIn(std::make_shared<AITemplateCover>()));
        PlaceObject place;
        AIObject* o = t->createAIObject(0, &place);
        EXPECT_EQ(o->isPrimary(), c.primary);
        EXPECT_EQ(dynamic_cast<kelv::vh::ai::AIObjectShared*>(o) != nullptr, c.shared);
        EXPECT_EQ(o->getFlags(), 1u);
        EXPECT_NE(o->getAIPlugIn(0), nullptr);
        EXPECT_EQ(o->getAIPlugIn(1), nullptr);
        o->release();
    }
    AITemplate t("types");
    t.addType(3);
    t.addType(0);
    t.addType(-1);
    EXPECT_EQ(t.m_types, 9u);
    // A plug-in belongs to one template.
    auto cover = std::make_shared<AITemplateCover>();
    EXPECT_TRUE(t.addPlugIn(cover));
    EXPECT_FALSE(AITemplate("other").addPlugIn(cover));
}

TEST_F(AITemplateDerivationTest, ACoverValueComesFromTheFirstObjectsBoxAndArmour)
{
    FakeArmor strong;
    strong.hitPoints = 400.0f;
    FakeArmor spent;
    spent.hitPoints = 0.0f;
    const struct {
        const char* name;
        FakeArmor* armour;
        float value;
    } cases[] = {{"no armour", nullptr, 2'400'000.0f}, {"400 hit points", &strong, 0.06f},
                 {"no hit points left", &spent, 2'400'000.0f}};
    for (const auto& c : cases) {
        auto cover = std::make_shared<AITemplateCover>();
        cover->m_coverValue = -1.0f;
        auto t = std::make_shared<AITemplate>("crateAI");
        t->addPlugIn(cover);
        Crate first(kelv::sarn::Vec3(2, 3, 4), c.armour);
        AIObject* a = t->createAIObject(0, &first);
        a->setObject(&first);
        cover->initFromObject(a);
        EXPECT_FLOAT_EQ(cover->m_coverValue, c.value) << c.name;
        EXPECT_FLOAT_EQ(cover->m_height, 3.0f) << c.name;

        Crate bigger(kelv::sarn::Vec3(20, 30, 40), nullptr);
        AIObject* b = t->createAIObject(0, &bigger);
        b->setObject(&bigger);
        cover->initFromObject(b);
        EXPECT_FLOAT_EQ(cover->m_coverValue, c.value) << c.name << ": derived once";
        a->release();
        b->release();
    }
}

TEST_F(AITemplateDerivationTest, HealthAndSizeComeOnceFromTheFirstObject)
{
    FakeArmor worn;
    worn.hitPoints = 150.0f;
    worn.criticalDamage = 30.0f;
    const struct {
        const char* name;
        FakeArmor* armour;
        float maxHealth;
    } cases[] = {{"armour less its critical damage", &worn, 120.0f}, {"no armour", nullptr, 1'000'000.0f}};
    for (const auto& c : cases) {
        auto physical = std::make_shared<kelv::vh::ai::AITemplatePhysical>();
        auto t = std::make_shared<AITemplate>("crateAI");
        t->addPlugIn(physical);
        Crate first(kelv::sarn::Vec3(2, 3, 4), c.armour);
        AIObject* a = t->createAIObject(0, &first);
        a->setObject(&first);
        a->init();
        EXPECT_EQ(physical->m_maxHealth, c.maxHealth) << c.name;
        EXPECT_FLOAT_EQ(physical->m_volume, 24.0f) << c.name;
        EXPECT_EQ(physical->m_radius, 1.0f) << c.name;
        EXPECT_TRUE(physical->m_initialised);

        Crate bigger(kelv::sarn::Vec3(20, 30, 40), nullptr);
        AIObject* b = t->createAIObject(0, &bigger);
        b->setObject(&bigger);
        b->init();
        EXPECT_EQ(physical->m_maxHealth, c.maxHealth) << c.name << ": derived once";
        EXPECT_FLOAT_EQ(physical->m_volume, 24.0f) << c.name;
        a->release();
        b->release();
    }
}

TEST_F(AITemplateDerivationTest, ControlChannelsBecomeMasksAndCameraLimitsRadiansWithinPi)
{
    kelv::vh::ai::AITemplateControlInfo ground;
    kelv::vh::ai::AITemplateControlInfo3d air;
    const kelv::vh::ai::AITemplateControlInfo* both[] = {&ground, &air};
    for (const kelv::vh::ai::AITemplateControlInfo* t : both) {
        EXPECT_EQ(t->getDriveControls(), 1u << 23) << "no channel, 55, wraps to bit 23";
        EXPECT_EQ(t->getAimControls(), 1u << 23);
        EXPECT_EQ(t->getLookControls(), 1u << 23);
    }
    air.m_driveThrottleControl = 3;
    air.m_driveTurnControl = 0;
    air.m_driveRollControl = 2;
    air.m_drivePitchControl = 1;
    air.m_aimVerticalControl = 5;
    air.m_aimHorizontalControl = 4;
    air.m_aimThrottleControl = 36; // 36 mod 32
    air.m_aimRollControl = 55;
    EXPECT_EQ(air.getDriveControls(), 0xFu);
    EXPECT_EQ(air.getAimControls(), 1u << 5 | 1u << 4 | 1u << 4 | 1u << 23);
    EXPECT_EQ(air.getTemplateKind(), 1);
    EXPECT_EQ(ground.getTemplateKind(), 0);

    ground.setCameraRelativeMinRotationDeg(kelv::sarn::Vec3(-200.0f, 10.0f, 0.0f));
    EXPECT_EQ(ground.m_cameraRelativeMinRotation, kelv::sarn::Vec3(-3.1415927f, 0.17453292f, 0.0f));
    ground.setCameraRelativeMaxRotationDeg(kelv::sarn::Vec3(180.0f, 400.0f, -90.0f));
    EXPECT_FLOAT_EQ(ground.m_cameraRelativeMaxRotation.x, 3.1415927f);
    EXPECT_EQ(ground.m_cameraRelativeMaxRotation.y, 3.1415927f) << "clamped";
    EXPECT_FLOAT_EQ(ground.m_cameraRelativeMaxRotation.z, -1.5707964f);
}

} // namespace
} // namespace vhtest::ai
