/*
 * Puts fake kit parts into a soldier's m_activeKitParts and checks what they change: pushes while
 * it moves, look limits under a parent, damage damping and the animation layers. carry() adds the
 * parts, then a test drives the soldier by tick(), handleUpdate() or a direct getter and reads
 * back counters, pushes, angles or states. The fixture owns the parts and the soldier holds only
 * raw pointers, so that list is emptied before the parts are freed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "gameobjects/ActiveKitPartTemplate.h"
#include "gameobjects/ISeatLookLimits.h"
#include "gameobjects/SoldierMovementFixture.h"
#include "support/FakeKitPart.h"
#include "world/WorldFixture.h"

namespace vhtest::gameobjects {

namespace {

// The tolerance is absolute and per axis; a NaN in any component fails the strict comparison and
// so counts as different.
bool near(const Vec3& a, const Vec3& b)
{
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.z - b.z) < 1e-4f;
}

// A seat's template with its look-limit factors.
// A class id of the tests' own: the module makes real seats under the seat class's.
constexpr u32 c_seatClass = 0x7e570011;
// Left and right have different factors, and so have up and down, so that mixed-up sides give a
// wrong angle.
class SeatTemplate : public vhtest::world::TestTemplate<c_seatClass>, public ISeatLookLimits {
public:
    using Base = vhtest::world::TestTemplate<c_seatClass>;
    u32 addRef() override { return Base::addRef(); }
    u32 release() override { return Base::release(); }
    IBase* queryInterface(u32 iid) override
    {
        if (iid == IID_ISeatLookLimits)
            return static_cast<ISeatLookLimits*>(this);
        return Base::queryInterface(iid);
    }
    float getLeftAngleMultiplier() const override { return 0.5f; }
    float getRightAngleMultiplier() const override { return 0.25f; }
    float getHeadMaxAngleMultiplier() const override { return 0.5f; }
    float getUpAngleMultiplier() const override { return 0.5f; }
    float getDownAngleMultiplier() const override { return 0.1f; }
};

struct ReleaseTemplate {
    void operator()(ActiveKitPartTemplate* t) const { t->release(); }
};
using KitTemplate = std::unique_ptr<ActiveKitPartTemplate, ReleaseTemplate>;

KitTemplate kitTemplate()
{
    return KitTemplate(new ActiveKitPartTemplate);
}

} // namespace

class SoldierKitPartTest : public SoldierMovementTest {
protected:
    // The unique_ptr keeps each part at one address while m_parts grows, so pointers handed out
    // earlier and those in the soldier's list stay valid. The template is borrowed and may be
    // null.
    FakeKitPart* carry(const ActiveKitPartTemplate* t = nullptr)
    {
        m_parts.push_back(std::make_unique<FakeKitPart>());
        m_parts.back()->kitTemplate = t;
        m_soldier->m_activeKitParts.push_back(m_parts.back().get());
        return m_parts.back().get();
    }
    // This body runs first, then m_parts frees the parts, and only then does the base destructor
    // destroy the soldier. Without the clear, the soldier would be destroyed with pointers to
    // freed parts in its list.
    ~SoldierKitPartTest() override { m_soldier->m_activeKitParts.clear(); }

    std::vector<std::unique_ptr<FakeKitPart>> m_parts;
};

TEST_F(SoldierKitPartTest, KitPartsRunEachTickWithTheJumpFlagAndPushInTheSoldiersFrame)
{
    // Facing +x: the soldier's forward axis is the world's x.
    Mat4 m;
    m.identity();
    m.setRow(0, Vec3(0.0f, 0.0f, -1.0f));
    m.setRow(2, Vec3(1.0f, 0.0f, 0.0f));
    m_soldier->setAbsoluteTransformation(m);
    FakeKitPart* strong = carry();
    // Squared length 0.25 + 4 = 4.25, enough to push. In the world it is 0.5 of up plus 2 of
    // forward, hence the (2, 0.5, 0) looked for below.
    strong->acceleration = Vec3(0.0f, 0.5f, 2.0f);
    FakeKitPart* weak = carry();
    weak->acceleration = Vec3(0.9f, 0.0f, 0.0f); // squared length below 1: no push

    // One match is enough, so other pushes of the same tick do no harm. tick() empties the list
    // first, so a match can't come from an earlier tick.
    const auto pushed = [&](const Vec3& a) {
        for (const auto& p : m_node->pushes)
            if (near(p.second, a))
                return true;
        return false;
    };
    const struct {
        float jump;
        bool jumpFlag;
    } cases[] = {{1.0f, true}, {0.0f, false}};
    int ticks = 0;
    for (const auto& c : cases) {
        tick(input({{io::PIAction, c.jump}}));
        ++ticks;
        for (FakeKitPart* part : {strong, weak}) {
            EXPECT_EQ(part->updates, ticks);
            EXPECT_EQ((part->flags & static_cast<int>(Flags::IsJumping)) != 0, c.jumpFlag) << c.jump;
        }
        EXPECT_TRUE(pushed(Vec3(2.0f, 0.5f, 0.0f))) << c.jump;
        EXPECT_FALSE(pushed(Vec3(0.0f, 0.0f, -0.9f))) << c.jump;
    }

    // Climbing: the parts run, but nothing pushes the soldier.
    IObject* ladder = make();
    m_soldier->m_ladder = ladder;
    tick(input());
    EXPECT_EQ(strong->updates, 3);
    EXPECT_FALSE(pushed(Vec3(2.0f, 0.5f, 0.0f)));
    // Taken off before the ladder is destroyed, so the soldier keeps no pointer to it.
    m_soldier->m_ladder = nullptr;
    ladder->immediateDestroy();

    // A client runs the parts of others only from the network, in the tick.
    m_game.isServer = false;
    tick(input());
    EXPECT_EQ(strong->updates, 3);
    EXPECT_EQ(strong->simpleUpdates, 0);
    m_soldier->handleUpdate(c_tick, 3);
    EXPECT_EQ(strong->simpleUpdates, 1);
    EXPECT_EQ(weak->simpleUpdates, 1);
    m_game.isServer = true;
    m_soldier->handleUpdate(c_tick, 3);
    EXPECT_EQ(strong->simpleUpdates, 1);
}

TEST_F(SoldierKitPartTest, ASeatNarrowsTheLookAndSeatedSoldiersRunNoKitParts)
{
    static const bool once = [] {
        classManager.registerClass({c_seatClass, "test.Template.Seat", &ClassFactory<SeatTemplate>::create});
        return true;
    }();
    (void)once;
    m_templates->registerTemplateClass(c_seatClass, "Seat");
    FakeKitPart* part = carry();
    IObject* seat = m_templates->createTemplate("Seat", "seat")->createObject();
    IObject* truck = make();
    const struct {
        bool isSeat;
        float look;   // both look inputs
        float yaw;    // upper body
        float head;   // head yaw
        float pitch;  // upper body
    } cases[] = {
        {true, -100.0f, 22.5f, 15.0f, 30.0f}, // left 45 x 0.5, head 30 x 0.5, up 60 x 0.5
        {true, 100.0f, -10.0f, -15.0f, -5.0f}, // right 40 x 0.25, down 50 x 0.1
        {false, -100.0f, 27.0f, 18.0f, 24.0f}, // any other parent: 0.6, head 18, pitch 0.4
        {false, 100.0f, -24.0f, -18.0f, -20.0f},
    };
    for (const auto& c : cases) {
        IObject* parent = c.isSeat ? seat : truck;
        parent->addChild(m_soldier);
        m_soldier->m_upperBodyYaw = m_soldier->m_headYaw = m_soldier->m_upperBodyPitch = 0.0f;
        // 100 either way goes far past the limits, so the angles read back are the limits
        // themselves. A negative look gives positive angles; under the truck 45 x 0.6 = 27 left
        // and 50 x 0.4 = 20 down.
        tick(input({{io::PIMouseLookX, c.look}, {io::PIMouseLookY, c.look}}));
        EXPECT_NEAR(m_soldier->m_upperBodyYaw, c.yaw, 1e-4f) << c.isSeat << " " << c.look;
        EXPECT_NEAR(m_soldier->m_headYaw, c.head, 1e-4f) << c.isSeat << " " << c.look;
        EXPECT_NEAR(m_soldier->m_upperBodyPitch, c.pitch, 1e-4f) << c.isSeat << " " << c.look;
        // The soldier must be free for the next parent, and must not hang on the seat or truck
        // when these are destroyed.
        parent->removeChild(m_soldier);
    }
    seat->immediateDestroy();
    truck->immediateDestroy();
    EXPECT_EQ(part->updates, 0);
}

TEST_F(SoldierKitPartTest, DampingIsTheSmallestOfTheCarriedTemplates)
{
    EXPECT_EQ(m_soldier->getDamageDampingFromActiveKitParts(), 1.0f);
    KitTemplate a = kitTemplate();
    KitTemplate b = kitTemplate();
    // 1.5 is above the result without parts, so a minimum that started at 1 would fail the next
    // check.
    a->setDamping(1.5f);
    b->setDamping(0.8f);
    carry();
    carry(a.get());
    EXPECT_EQ(m_soldier->getDamageDampingFromActiveKitParts(), 1.5f); // above 1 too, and no template counts not
    carry(b.get());
    EXPECT_EQ(m_soldier->getDamageDampingFromActiveKitParts(), 0.8f);
}

TEST_F(SoldierKitPartTest, KitPartTemplatesOverrideTheLayersAndGiveThemBack)
{
    KitTemplate jet = kitTemplate();
    jet->setDefaultAnims("Lb_Crouch", "");
    // Lb_Crouch carries IsCrouching, so once the override is on, the soldier counts as crouching.
    // Naming the same state here keeps the layer still in the next update.
    jet->setCrouchingAnims("Lb_Crouch", "");
    jet->setDefaultFallbackAnimOverride("Ub_Jump");
    jet->setCrouchingFallbackAnimOverride("Ub_Jump");
    KitTemplate plain = kitTemplate();
    FakeKitPart* part = carry(jet.get());

    setLower("Lb_Stand");
    m_soldier->handleUpdate(c_tick, 3);
    EXPECT_EQ(lowerState(), "Lb_Crouch");
    // The second update must not save the override itself as the state to return to; Lb_Stand is
    // expected back further down.
    m_soldier->handleUpdate(c_tick, 3);
    EXPECT_EQ(lowerState(), "Lb_Crouch");
    m_soldier->advanceAnimationLayers(c_tick);
    EXPECT_EQ(m_soldier->animationLayer(1).m_poseState, stateId("Ub_Jump"));

    part->kitTemplate = plain.get();
    m_soldier->handleUpdate(c_tick, 3);
    EXPECT_EQ(lowerState(), "Lb_Stand");
    EXPECT_EQ(m_soldier->m_kitPartSavedLowerState, -1);
    m_soldier->advanceAnimationLayers(c_tick);
    EXPECT_NE(m_soldier->animationLayer(1).m_poseState, stateId("Ub_Jump"));
    EXPECT_EQ(m_soldier->m_savedUpperReturnState, -1);

    // A template lifting the air restrictions keeps a fast fall out of the fall pose.
    m_terrain.height = 0.0f;
    for (const bool lifted : {true, false}) {
        plain->setOverrideAirMovementInhibitations(lifted);
        setLower("Lb_Stand");
        m_soldier->setAbsolutePosition(Pos3(0.0f, 20.0f, 0.0f));
        m_node->positionalSpeed = Vec3(0.0f, -9.0f, 0.0f);
        // The false leaves SBOnGround alone; no earlier tick in this test has set it.
        tick(input(), false);
        EXPECT_EQ(lowerState(), lifted ? "Lb_Stand" : "Lb_ParachuteFall");
    }
}

} // namespace vhtest::gameobjects
