// AI templates: the class of AI object their two flags choose, the plug-ins
// an object gets, the type bits, and a cover value derived once from the
// first object's box and armour, health and size derived once, and the
// control plug-ins' channel masks, camera limits and the camera's placement
// on the first object that has one.
#include "ai/knowledge/KnowledgeFixture.h"

#include "support/FakeArmor.h"
#include "world/camera/Camera.h"
#include "world/camera/CameraTemplate.h"

namespace vhtest::ai {
namespace {

using kelv::vh::ai::AIObject;
using kelv::vh::ai::AITemplate;
using kelv::vh::ai::AITemplateCover;

// A place with a box-shaped geometry and, when given, an armour.
class Crate : public BoxPlace {
public:
    // The box is centred on x and z and stands on the ground: a size of (2, 3, 4) spans x -1 to 1,
    // y 0 to 3 and z -2 to 2.
    explicit Crate(kelv::sarn::Vec3 size, FakeArmor* armour)
        : BoxPlace(kelv::sarn::Vec3(-size.x / 2, 0.0f, -size.z / 2), kelv::sarn::Vec3(size.x / 2, size.y, size.z / 2)),
          m_armour(armour)
    {
    }
    // A crate made without armour answers null here, just as for any other interface.
    kelv::sarn::IBase* queryComponent(kelv::sarn::u32 iid, kelv::sarn::u32) override
    {
        return iid == kelv::vh::rules::IID_IArmor ? m_armour : nullptr;
    }

private:
    // Not owned; the armour has to outlive the crate.
    FakeArmor* m_armour;
};

// A place with one child, its camera.
class Cab : public PlaceObject {
public:
    kelv::sarn::world::ICompositeObject* getChild() override { return camera; }
    kelv::sarn::world::IObject* camera = nullptr;
};

using AITemplateDerivationTest = KnowledgeFixture;

TEST_F(AITemplateDerivationTest, TheFlagsChooseTheClassAndTheMaskThePlugIns)
{
    // The flags work independently: secondary decides whether the object is a primary, common
    // whether it is a shared one.
    const struct {
        bool common, secondary;
        bool primary, shared;
    } cases[] = {{false, false, true, false}, {true, false, true, true}, {false, true, false, false},
                 {true, true, false, true}};
    for (const auto& c : cases) {
        // A new template for each case, with its flags set before createAIObject reads them.
        auto t = std::make_shared<AITemplate>("kind");
        t->m_commonKnowledge = c.common;
        t->m_secondary = c.secondary;
        ASSERT_TRUE(t->addPlugIn(std::make_shared<AITemplateCover>()));
        PlaceObject place;
        AIObject* o = t->createAIObject(0, &place);
        EXPECT_EQ(o->isPrimary(), c.primary);
        EXPECT_EQ(dynamic_cast<kelv::vh::ai::AIObjectShared*>(o) != nullptr, c.shared);
        // Bit 0 stands for the plug-in in slot 0, the cover; slot 1 stays empty.
        EXPECT_EQ(o->getFlags(), 1u);
        EXPECT_NE(o->getAIPlugIn(0), nullptr);
        EXPECT_EQ(o->getAIPlugIn(1), nullptr);
        o->release();
    }
    AITemplate t("types");
    t.addType(3);
    t.addType(0);
    t.addType(-1);
    // Types 3 and 0 set bits 8 + 1 = 9; the negative type is ignored and not shifted by.
    EXPECT_EQ(t.m_types, 9u);
    // A plug-in belongs to one template.
    auto cover = std::make_shared<AITemplateCover>();
    EXPECT_TRUE(t.addPlugIn(cover));
    // Refused because cover already belongs to t.
    EXPECT_FALSE(AITemplate("other").addPlugIn(cover));
}

TEST_F(AITemplateDerivationTest, ACoverValueComesFromTheFirstObjectsBoxAndArmour)
{
    FakeArmor strong;
    strong.hitPoints = 400.0f;
    FakeArmor spent;
    spent.hitPoints = 0.0f;
    // The box has a volume of 2 * 3 * 4 = 24. Over 400 hit points that gives 0.06; without armour,
    // or with no hit points to divide by, it is 24 * 100000.
    const struct {
        const char* name;
        FakeArmor* armour;
        float value;
    } cases[] = {{"no armour", nullptr, 2'400'000.0f}, {"400 hit points", &strong, 0.06f},
                 {"no hit points left", &spent, 2'400'000.0f}};
    for (const auto& c : cases) {
        auto cover = std::make_shared<AITemplateCover>();
        // Starts below zero, so a value that was never derived would show in the checks.
        cover->m_coverValue = -1.0f;
        auto t = std::make_shared<AITemplate>("crateAI");
        t->addPlugIn(cover);
        Crate first(kelv::sarn::Vec3(2, 3, 4), c.armour);
        AIObject* a = t->createAIObject(0, &first);
        a->setObject(&first);
        cover->initFromObject(a);
        EXPECT_FLOAT_EQ(cover->m_coverValue, c.value) << c.name;
        EXPECT_FLOAT_EQ(cover->m_height, 3.0f) << c.name;

        // Ten times as large on each axis, so deriving again would give a clearly different value.
        Crate bigger(kelv::sarn::Vec3(20, 30, 40), nullptr);
        AIObject* b = t->createAIObject(0, &bigger);
        b->setObject(&bigger);
        cover->initFromObject(b);
        EXPECT_FLOAT_EQ(cover->m_coverValue, c.value) << c.name << ": derived once";
        // Released inside the loop, before the crates they refer to go out of scope.
        a->release();
        b->release();
    }
}

TEST_F(AITemplateDerivationTest, HealthAndSizeComeOnceFromTheFirstObject)
{
    // 150 hit points less 30 critical damage leave a maximum health of 120.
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
        // Here the object's own init makes the template derive its values; the cover test calls
        // initFromObject directly.
        a->init();
        EXPECT_EQ(physical->m_maxHealth, c.maxHealth) << c.name;
        EXPECT_FLOAT_EQ(physical->m_volume, 24.0f) << c.name;
        // Half of the box's shortest side, 2.
        EXPECT_EQ(physical->m_radius, 1.0f) << c.name;
        EXPECT_TRUE(physical->m_initialised);

        // Its volume would be 24000 and its health that of an object without armour, so a second
        // derivation could not go unnoticed in the armoured case.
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
        // A channel becomes bit channel mod 32, and 55 - 32 = 23. The unset channels all land on
        // that bit, so the combined mask still has just one.
        EXPECT_EQ(t->getDriveControls(), 1u << 23) << "no channel, 55, wraps to bit 23";
        EXPECT_EQ(t->getAimControls(), 1u << 23);
        EXPECT_EQ(t->getLookControls(), 1u << 23);
    }
    // Channels 3, 0, 2 and 1 give 8 + 1 + 4 + 2 = 0xF.
    air.m_driveThrottleControl = 3;
    air.m_driveTurnControl = 0;
    air.m_driveRollControl = 2;
    air.m_drivePitchControl = 1;
    air.m_aimVerticalControl = 5;
    air.m_aimHorizontalControl = 4;
    // Lands on bit 4, which the horizontal channel already uses, so the aim mask has three bits
    // set for four channels.
    air.m_aimThrottleControl = 36; // 36 mod 32
    air.m_aimRollControl = 55;
    EXPECT_EQ(air.getDriveControls(), 0xFu);
    EXPECT_EQ(air.getAimControls(), 1u << 5 | 1u << 4 | 1u << 4 | 1u << 23);
    EXPECT_EQ(air.getTemplateKind(), 1);
    EXPECT_EQ(ground.getTemplateKind(), 0);

    // -200 degrees is held at -pi, while 10 degrees becomes 0.1745 radians.
    ground.setCameraRelativeMinRotationDeg(kelv::sarn::Vec3(-200.0f, 10.0f, 0.0f));
    EXPECT_EQ(ground.m_cameraRelativeMinRotation, kelv::sarn::Vec3(-3.1415927f, 0.17453292f, 0.0f));
    ground.setCameraRelativeMaxRotationDeg(kelv::sarn::Vec3(180.0f, 400.0f, -90.0f));
    EXPECT_FLOAT_EQ(ground.m_cameraRelativeMaxRotation.x, 3.1415927f);
    // Compared exactly, since a clamped value is the limit itself; the converted ones beside it
    // allow for rounding.
    EXPECT_EQ(ground.m_cameraRelativeMaxRotation.y, 3.1415927f) << "clamped";
    EXPECT_FLOAT_EQ(ground.m_cameraRelativeMaxRotation.z, -1.5707964f);
}

} // namespace
} // namespace vhtest::ai

namespace vhtest::ai {
namespace {

// Compares element by element with a small tolerance, because the products of the matrices round;
// the message names the element that differs.
void expectNear(const kelv::sarn::Mat4& m, const kelv::sarn::Mat4& expected, const char* what)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(m[i][j], expected[i][j], 1e-5f) << what << " [" << i << "][" << j << "]";
}

TEST_F(AITemplateDerivationTest, TheCameraBaseIsTheFirstCamerasPlacementOnTheObject)
{
    auto control = std::make_shared<kelv::vh::ai::AITemplateControlInfo>();
    ASSERT_TRUE(aiTemplate->addPlugIn(control));
    // An object without a camera leaves the base at identity and the template not initialised, so
    // a later object can still supply it.
    make(kelv::sarn::Pos3(1, 0, 0));
    EXPECT_FALSE(control->m_initialised) << "no camera yet";
    expectNear(control->m_cameraBase, kelv::sarn::Mat4(), "without a camera");

    // Turned a quarter to the right at (10, 0, 0); its camera 2 up and 6 behind.
    kelv::sarn::Mat4 placement;
    // Row 0, the right axis, becomes (0, 0, -1) and row 2, forward, becomes (1, 0, 0).
    placement[0][0] = 0.0f;
    placement[0][2] = -1.0f;
    placement[2][0] = 1.0f;
    placement[2][2] = 0.0f;
    placement.setTranslation(kelv::sarn::Vec3(10, 0, 0));
    kelv::sarn::Mat4 relative;
    relative.setTranslation(kelv::sarn::Vec3(0, 2, -6));
    auto* cameraKind = new kelv::sarn::world::CameraTemplate;
    auto* camera = new kelv::sarn::world::Camera(cameraKind);
    // The relative placement applies first, then the object's. Six behind an object facing along x
    // at 10 puts the camera at (4, 2, 0) in the world.
    camera->setAbsoluteTransformation(relative * placement);
    Cab cab;
    cab.m_matrix = placement;
    cab.camera = camera;
    AIObject* o = aiTemplate->createAIObject(0, &cab);
    o->setObject(&cab);
    o->init();
    EXPECT_TRUE(control->m_initialised);
    expectNear(control->m_cameraBase, relative, "relative to the object");
    kelv::sarn::Mat4 conjugate;
    // With the inverse applied first, the rotations cancel but the offset stays in world axes: six
    // behind becomes -6 on x instead of on z.
    conjugate.setTranslation(kelv::sarn::Vec3(-6, 2, 0));
    expectNear(control->m_cameraBaseInverseProduct, conjugate, "the object's inverse first");
    o->release();

    // The object moves while the camera stays at its absolute place, so deriving again would give
    // another base.
    cab.m_matrix = kelv::sarn::Mat4();
    AIObject* later = aiTemplate->createAIObject(0, &cab);
    later->setObject(&cab);
    later->init();
    expectNear(control->m_cameraBase, relative, "derived once");
    later->release();
    // The AI objects are gone by now; the camera goes before the template it was made from.
    camera->release();
    cameraKind->release();
}

} // namespace
} // namespace vhtest::ai
