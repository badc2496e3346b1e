// The soldier hurt, killed and colliding, and its messages, seats, parachute
// and camera shake, on a soldier of a real template with a fake armour.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "gameobjects/SoldierMovementFixture.h"
#include "gameobjects/ObstacleTemplate.h"
#include "support/FakeArmor.h"
#include "support/FakeArmorHost.h"
#include "support/FakeProjectile.h"
#include "support/FakeSoldierEventLog.h"
#include "support/StubPlayer.h"
#include "support/TeamPlayer.h"
#include "physics/ResponsePhysics.h"
#include "world/NullPlayerControlObject.h"

namespace vhtest::gameobjects {

namespace {

// A weapon that keeps the template messages it is handed.
class MessageLoggingWeapon : public FakeHeldFireArms {
public:
    using FakeHeldFireArms::FakeHeldFireArms;
    // The number is recorded and nothing is passed on to the base class, so the vector holds the
    // messages in the order the soldier forwarded them. The player argument is dropped.
    void handleMessage(TemplateMessage message, IPlayer*) override { messages.push_back(static_cast<int>(message)); }
    std::vector<int> messages;
};

// A player whose id is fixed by the test, so that an expected log line such as "beginMedPack 4"
// can name it.
class NumberedPlayer : public StubPlayer {
public:
    explicit NumberedPlayer(int id) : m_id(id) {}
    int getId() override { return m_id; }

private:
    int m_id;
};

// An armoured object a team controls, for the engineer to repair.
class Vehicle : public FakeHeldFireArms, public NullPlayerControlObject {
public:
    using FakeHeldFireArms::FakeHeldFireArms;
    // Both bases bring reference counting with them. Sending the calls to FakeHeldFireArms gives
    // the object a single count, whichever interface pointer is used.
    u32 addRef() override { return FakeHeldFireArms::addRef(); }
    u32 release() override { return FakeHeldFireArms::release(); }
    // The control interface lives in the second base, so the cast is needed to yield the right
    // pointer. The pointer is returned here without adding a reference; other ids go to the weapon
    // base.
    IBase* queryInterface(u32 iid) override
    {
        if (iid == IID_IPlayerControlObject)
            return static_cast<IPlayerControlObject*>(this);
        return FakeHeldFireArms::queryInterface(iid);
    }
    int getPcoId() override { return 0; }
    int getTeam() const override { return team; }
    float getBoundingRadius() override { return radius; }
    // Set by the repair test for each vehicle: the team decides whether it is a friend, the radius
    // whether it is too large to be preferred.
    int team = 0;
    float radius = 1.0f;
};

// A laid mine or explosive pack.
class Mine : public FakeHeldFireArms, public FakeProjectile {
public:
    using FakeHeldFireArms::FakeHeldFireArms;
    u32 addRef() override { return FakeHeldFireArms::addRef(); }
    u32 release() override { return FakeHeldFireArms::release(); }
    // Answers for the projectile as well as for the object, which lets code holding an IObject
    // reach the FakeProjectile half and its log.
    IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::vh::gameobjects::IID_IProjectile)
            return static_cast<kelv::vh::gameobjects::IProjectile*>(this);
        return FakeHeldFireArms::queryInterface(iid);
    }
};

// Extends the movement fixture with the hit, death, seat, landing and reload states, and with
// extra soldiers that carry a FakeArmor. Tests use either these or the m_soldier of the base
// fixture.
class SoldierDamageTest : public SoldierMovementTest {
protected:
    // The states are created first and the template is initialised last. A state that a test adds
    // afterwards, as Lb_LieStill below, comes after this init call.
    SoldierDamageTest()
    {
        for (const char* name :
             {"Ub_HitChestStand", "Ub_HitBackStand", "Ub_HitChestCrouch", "Ub_HitBackCrouch", "Ub_HitLie",
              "Lb_DieChestStand", "Ub_DieChestStand", "Lb_DieSlow", "Ub_DieSlow", "Lb_DieChestCrouch",
              "Ub_DieChestCrouch", "Lb_DieLie", "Ub_DieLie", "Lb_DieSwim", "Ub_DieSwim", "Lb_DieHitGround",
              "Ub_DieHitGround", "Ub_DieInVehicle", "Lb_ParachuteDie", "Ub_ParachuteDie", "HitShake", "DieShake",
              "BigExplosion", "Lb_SitInVehicle", "Lb_StandInVehicle", "Ub_SitInVehicle", "Lb_ExplosionLandFront",
              "Ub_ExplosionLandFront", "Ub_StandAim", "Ub_StandReload", "Ub_LieReload", "Ub_StandEjectClip",
              "Ub_LieEjectClip"})
            state(name, 0);
        state("Lb_Hidden", Flags::HideWeapon);
        m_soldierTemplate->init();
    }

    // A new soldier with an armour, destroyed with the test.
    VHSoldier* armoured(FakeArmor*& armor)
    {
        // Built straight from the template instead of through createObject. It goes into m_extra
        // before anything else happens, so it is still destroyed when a failed ASSERT leaves the
        // test early.
        auto* s = new VHSoldier(m_soldierTemplate);
        m_extra.push_back(s);
        armor = attach<FakeArmor>(s, kelv::vh::rules::IID_IArmor);
        return s;
    }
    // A derived destructor runs before that of its base, so the soldiers go while the state
    // machine and the template of the base fixture are still there.
    ~SoldierDamageTest() override
    {
        for (VHSoldier* s : m_extra)
            s->immediateDestroy();
    }
    // Layer 0 is the lower body and layer 1 the upper. An unknown state gives "-", so a comparison
    // fails with readable text and no null pointer is followed.
    std::string stateOf(VHSoldier* s, int layer) const
    {
        const kelv::anim::AnimationState* st = m_machine->getState(s->getAnimationState(layer));
        return st ? st->getName() : std::string("-");
    }
    void setLowerOf(VHSoldier* s, const std::string& name) { s->setAnimationState(0, stateId(name)); }
    std::string shakeOf(VHSoldier* s) const
    {
        // The camera shake keeps a state number of its own, but it is looked up in the same
        // machine as the body's states.
        const kelv::anim::AnimationState* st = m_machine->getState(s->cameraShakeInstance().getCurrentState());
        return st ? st->getName() : std::string("-");
    }

    std::vector<VHSoldier*> m_extra;
};

// A fresh soldier is made for each row, because a death stays with the soldier and stops later
// damage. A standing death is left out here, since its state is drawn at random; the next test
// covers it.
TEST_F(SoldierDamageTest, HitsAndDeathsPlayTheStatesOfThePose)
{
    const struct {
        const char* lower;
        bool dies;
        const char* lowerAfter;
        const char* upperAfter;
        const char* shake;
    } cases[] = {
        {"Lb_Stand", false, "Lb_Stand", "Ub_HitChestStand", "HitShake"},
        {"Lb_Crouch", false, "Lb_Crouch", "Ub_HitChestCrouch", "HitShake"},
        {"Lb_Lie", false, "Lb_Lie", "Ub_HitLie", "HitShake"},
        // Thrown by an explosion: the shake, but the throw plays on.
        {"Lb_ExplosionForward", false, "Lb_ExplosionForward", "Ub_Stand", "HitShake"},
        {"Lb_Crouch", true, "Lb_DieChestCrouch", "Ub_DieChestCrouch", "DieShake"},
        {"Lb_Lie", true, "Lb_DieLie", "Ub_DieLie", "DieShake"},
        {"Lb_Swim", true, "Lb_DieSwim", "Ub_DieSwim", "DieShake"},
        {"Lb_ParachuteFall", true, "Lb_DieHitGround", "Ub_DieHitGround", "DieShake"},
    };
    for (const auto& c : cases) {
        FakeArmor* armor = nullptr;
        VHSoldier* s = armoured(armor);
        s->setAnimationState(0, stateId(c.lower));
        // Death follows from what the armour reports, not from the amount: the same 10 points kill
        // in the rows where this flag is set and only hurt in the others. It must be set before
        // the damage arrives.
        armor->destroyed = c.dies;
        s->handleDamage(10.0f);
        EXPECT_EQ(armor->damaged, 10.0f) << c.lower;
        EXPECT_EQ(s->getIsDead(), c.dies) << c.lower;
        EXPECT_EQ(stateOf(s, 0), c.lowerAfter) << c.lower << " " << c.dies;
        EXPECT_EQ(stateOf(s, 1), c.upperAfter) << c.lower << " " << c.dies;
        EXPECT_EQ(shakeOf(s), c.shake) << c.lower << " " << c.dies;
    }
}

TEST_F(SoldierDamageTest, AStandingDeathIsTheChestDeathThreeDrawsInFourElseTheSlowOne)
{
    int slow = 0;
    for (unsigned seed = 1; seed <= 32; ++seed) {
        std::srand(seed);
        // Foretells the soldier's choice by making the same draw from the same seed. The low two
        // bits decide: a draw of 8 gives 0 and the slow death, a draw of 5 gives 1 and the chest
        // death.
        const bool chest = (std::rand() & 3) != 0;
        slow += chest ? 0 : 1;
        FakeArmor* armor = nullptr;
        VHSoldier* s = armoured(armor);
        armor->destroyed = true;
        // Seeded again because the draw above used up the first number, and making the soldier
        // might use more. The draw that picks the death must therefore be the first one inside
        // handleDamage; a new draw ahead of it would break this test.
        std::srand(seed);
        s->handleDamage(100.0f);
        EXPECT_EQ(stateOf(s, 0), chest ? "Lb_DieChestStand" : "Lb_DieSlow") << seed;
        EXPECT_EQ(stateOf(s, 1), chest ? "Ub_DieChestStand" : "Ub_DieSlow") << seed;
    }
    // The sequence of rand depends on the C library, so no exact count is expected. The two bounds
    // only make sure that both kinds of death turned up among the 32 seeds.
    EXPECT_GT(slow, 0);
    EXPECT_LT(slow, 32);
}

TEST_F(SoldierDamageTest, TheDeadAndBrokenAmountsChangeNothing)
{
    FakeArmor* armor = nullptr;
    VHSoldier* s = armoured(armor);
    // Minus infinity is in the list because a negative amount is otherwise a heal; the empty
    // healed list below shows that it is not taken for one.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()})
        s->handleDamage(bad);
    EXPECT_EQ(armor->damaged, 0.0f);
    EXPECT_TRUE(armor->healed.empty());
    EXPECT_EQ(stateOf(s, 1), "Ub_Stand");

    // A heal reaches the armour and plays nothing.
    s->handleDamage(-5.0f);
    // The sign is turned on the way: damage of -5 arrives at the armour as a heal of 5.
    ASSERT_EQ(armor->healed.size(), 1u);
    EXPECT_EQ(armor->healed[0], 5.0f);
    EXPECT_EQ(stateOf(s, 1), "Ub_Stand");

    // From here on any damage is deadly. One point is enough, and the total of 1 checked below
    // also shows that the earlier calls added nothing.
    armor->destroyed = true;
    s->handleDamage(1.0f);
    ASSERT_TRUE(s->getIsDead());
    // The name is remembered, not spelled out, because a standing death is drawn at random.
    // Comparing with it later shows that the first death is neither replaced nor drawn again.
    const std::string lower = stateOf(s, 0);
    // Both signs are tried: a dead soldier takes no further damage and cannot be healed either.
    for (float later : {50.0f, -50.0f}) {
        s->handleDamage(later);
        EXPECT_EQ(armor->damaged, 1.0f);
        EXPECT_EQ(armor->healed.size(), 1u);
        EXPECT_EQ(stateOf(s, 0), lower);
    }
}

TEST_F(SoldierDamageTest, CollisionsKillOnMaterial99IgnoreTheVehicleLeftAndKeepTheMostUpwardNormal)
{
    FakeArmorHost host;
    FakeArmor* armor = nullptr;
    VHSoldier* s = armoured(armor);
    const Vec3 zero(0.0f, 0.0f, 0.0f);

    // Material 99 deals its damage through the armour host, so the 1e10 shows up in host.given and
    // not in the FakeArmor. The upward normal would suit a floor, yet the ground bit stays clear.
    EXPECT_TRUE(s->handleCollision(nullptr, zero, Vec3(0.0f, 1.0f, 0.0f), zero, 0, 99));
    ASSERT_EQ(host.given.size(), 1u);
    EXPECT_EQ(host.given[0].amount, 1e10f);
    EXPECT_EQ(host.given[0].object, static_cast<IObject*>(s));
    EXPECT_EQ(s->m_stateBits & VHSoldier::SBOnGround, 0);

    // The vehicle just left: nothing at all, not even the ground normal.
    auto* vehicle = new FakeHeldFireArms(m_template);
    s->setExitedFromVehicle(vehicle);
    // The normal differs from the stored one on purpose: had the collision been counted, the (0,
    // 0, 1) would show in m_groundNormal.
    EXPECT_TRUE(s->handleCollision(vehicle, zero, Vec3(0.0f, 0.0f, 1.0f), zero, 0, 192));
    EXPECT_EQ(s->m_groundNormal, Vec3(0.0f, 1.0f, 0.0f));
    // Message 22, two seconds later, lets it count again.
    s->handleMessage(TemplateMessage(22), nullptr);
    EXPECT_EQ(s->m_exitedVehicle, nullptr);

    // Material 1 never counts as ground; a floor does; a wall after it in
    // the same tick leaves the floor's normal.
    s->m_stateBits = 0;
    // Material 1 still marks the surface as terrain, although the slope, with an upward part of
    // 0.6, does not set the ground bit.
    s->handleCollision(nullptr, zero, Vec3(0.0f, 0.6f, 0.8f), zero, 0, 1);
    EXPECT_EQ(s->m_stateBits & VHSoldier::SBOnGround, 0);
    EXPECT_EQ(s->m_groundIsTerrain, 1);
    s->handleCollision(nullptr, zero, Vec3(0.0f, 1.0f, 0.0f), zero, 0, 5);
    // The vehicle counts again after message 22, so this is a real contest of normals: its upward
    // part of 0 loses to the floor's 1. The terrain mark stays with the floor too, as it belongs
    // to the winning contact.
    s->handleCollision(vehicle, zero, Vec3(1.0f, 0.0f, 0.0f), zero, 0, 5);
    EXPECT_EQ(s->m_groundNormal, Vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(s->m_groundIsTerrain, 1);
    EXPECT_NE(s->m_stateBits & VHSoldier::SBOnGround, 0);
    // The soldier outlives the vehicle, but message 22 has already cleared its pointer to it.
    vehicle->immediateDestroy();
}

TEST_F(SoldierDamageTest, AThrownSoldierLandsByItsStateAndLife)
{
    const struct {
        const char* throwState;
        bool dead;
        Vec3 normal;
        const char* lower;
    } cases[] = {
        {"Lb_ExplosionForward", false, Vec3(0.0f, 1.0f, 0.0f), "Lb_Stand"},
        {"Lb_ExplosionForward", true, Vec3(0.0f, 1.0f, 0.0f), "Lb_ExplosionLandFront"},
        // A dead soldier against a sloped wall lands no way.
        {"Lb_ExplosionForward", true, Vec3(0.0f, 0.2f, 0.98f), "Lb_ExplosionForward"},
    };
    for (const auto& c : cases) {
        FakeArmor* armor = nullptr;
        VHSoldier* s = armoured(armor);
        s->setAnimationState(0, stateId(c.throwState));
        // Sets the flag alone and plays no death state, so the thrown state is still running when
        // the collision comes. Killing through handleDamage would also bring in the damage
        // reaction.
        s->setIsDead(c.dead);
        const Vec3 zero(0.0f, 0.0f, 0.0f);
        // An upward part of 1 ends the throw: the living soldier stands up, the dead one plays the
        // landing. With an upward part of 0.2 the dead soldier's throw simply goes on.
        s->handleCollision(nullptr, zero, c.normal, zero, 0, 5);
        EXPECT_EQ(stateOf(s, 0), c.lower) << c.dead << " " << c.normal.y;
    }
}

TEST_F(SoldierDamageTest, MessagesReachTheWeaponOnlyAsTheSoldierAllows)
{
    MessageLoggingWeapon* weapon = giveWeapon<MessageLoggingWeapon>();
    for (int m : {6, 7, 8, 9})
        m_soldier->handleMessage(TemplateMessage(m), nullptr);
    EXPECT_EQ(weapon->messages, (std::vector<int>{6, 7, 8, 9}));

    // Out of range goes to the bundle's children: never a crash.
    weapon->messages.clear();
    for (int m : {-7, 0, 19, 20, 23, 1 << 30})
        m_soldier->handleMessage(TemplateMessage(m), nullptr);
    // All six numbers arrive, the negative and the huge one included, so a message without a case
    // of its own is still passed down.
    EXPECT_EQ(weapon->messages.size(), 6u);

    // A hidden weapon ends fire and alternative fire.
    weapon->messages.clear();
    weapon->m_flags |= OFDisabled;
    m_soldier->handleMessage(TemplateMessage(6), nullptr);
    m_soldier->handleMessage(TemplateMessage(7), nullptr);
    EXPECT_TRUE(weapon->messages.empty());
    weapon->m_flags &= ~OFDisabled;

    // While the lower body hides the weapon, or after death, nothing is passed.
    setLower("Lb_Hidden");
    // A marker value: it must survive message 6 while the weapon is hidden, and message 9 must
    // then set it to -1.
    m_soldier->m_healProgress = 0.5f;
    m_soldier->handleMessage(TemplateMessage(6), nullptr);
    EXPECT_TRUE(weapon->messages.empty());
    EXPECT_EQ(m_soldier->m_healProgress, 0.5f);
    setLower("Lb_Stand");
    // This also puts a 9 into the weapon's list. It is the single entry expected at the end, which
    // shows that the message 6 sent after death was dropped.
    m_soldier->handleMessage(TemplateMessage(9), nullptr);
    EXPECT_EQ(m_soldier->m_healProgress, -1.0f);
    m_soldier->setIsDead(true);
    m_soldier->handleMessage(TemplateMessage(6), nullptr);
    EXPECT_EQ(weapon->messages, std::vector<int>{9});
}

TEST_F(SoldierDamageTest, Message18OpensTheParachuteOnlyInItsFall)
{
    m_soldier->handleMessage(TemplateMessage(18), nullptr);
    EXPECT_EQ(m_soldier->m_stateBits & VHSoldier::SBParachute, 0);
    setLower("Lb_ParachuteFall");
    m_soldier->handleMessage(TemplateMessage(18), nullptr);
    EXPECT_NE(m_soldier->m_stateBits & VHSoldier::SBParachute, 0);
    // Sent a second time to show that the message sets the bit and does not toggle it.
    m_soldier->handleMessage(TemplateMessage(18), nullptr);
    EXPECT_NE(m_soldier->m_stateBits & VHSoldier::SBParachute, 0);

    // A seat ends the parachute and poses the soldier by the seat's flags.
    m_soldier->setUseSeat(0, "", "");
    EXPECT_EQ(m_soldier->m_stateBits & VHSoldier::SBParachute, 0);
    EXPECT_EQ(lowerState(), "Lb_SitInVehicle");
    EXPECT_EQ(stateOf(m_soldier, 1), "Ub_SitInVehicle");
    // Flag 16 turns the lower body from sitting to standing, and the state named in the last
    // argument is used for the upper body in place of the sitting one.
    m_soldier->setUseSeat(16, "", "Ub_StandAim");
    EXPECT_EQ(lowerState(), "Lb_StandInVehicle");
    EXPECT_EQ(stateOf(m_soldier, 1), "Ub_StandAim");
}

TEST_F(SoldierDamageTest, CameraShakeTriggersStartTheirStatesAndMinusOneResets)
{
    const struct {
        int trigger;
        const char* state;
    } cases[] = {{0, "BigExplosion"}, {2, "HitShake"}, {3, "DieShake"}};
    for (const auto& c : cases) {
        m_soldier->triggerCameraShake(c.trigger, 0.0f, 0.0f);
        EXPECT_EQ(shakeOf(m_soldier), c.state) << c.trigger;
    }
    // No state for the machine-gun shake in this machine, none past the table.
    for (int unknown : {1, 4, -2, 1 << 20})
        m_soldier->triggerCameraShake(unknown, 0.0f, 0.0f);
    // The unknown triggers leave the running shake alone, so the state of the table's last row is
    // still there.
    EXPECT_EQ(shakeOf(m_soldier), "DieShake");
    // Of the negative numbers tried, -1 has a meaning: it puts the shake back to state 0, while -2
    // above was ignored.
    m_soldier->triggerCameraShake(-1, 0.0f, 0.0f);
    EXPECT_EQ(m_soldier->cameraShakeInstance().getCurrentState(), 0);
}

TEST_F(SoldierDamageTest, AMedicHealsTheFirstHurtSoldierOfItsKindInReachElseItself)
{
    m_manager->initGrid(Vec2(0.0f, 0.0f), Vec2(1024.0f, 1024.0f), 0, Vec3());
    FakeSoldierEventLog log;
    NumberedPlayer medicPlayer(4);
    NumberedPlayer patientPlayer(9);
    const auto place = [](VHSoldier* s, float x) {
        // The flags make the soldier part of the grid and its collisions. The x given is an offset
        // from a common point, so the medic at 0 makes it the distance to the medic.
        s->updateFlags(OFCollision | OFInGrid, 0);
        s->setAbsolutePosition(Vec3(100.0f + x, 10.0f, 100.0f));
    };
    FakeArmor* medicArmor = nullptr;
    VHSoldier* medic = armoured(medicArmor);
    place(medic, 0.0f);
    medicArmor->hitPoints = 50.0f;
    FakeArmor* farArmor = nullptr;
    // More hurt than the patient, with 10 points against 20, so it would be the tempting choice if
    // reach were not checked.
    place(armoured(farArmor), 5.5f); // out of reach
    farArmor->hitPoints = 10.0f;
    FakeArmor* patientArmor = nullptr;
    VHSoldier* patient = armoured(patientArmor);
    place(patient, 3.0f);
    patientArmor->hitPoints = 20.0f;
    // Must follow the placing, because the search for patients works on the grid as it was last
    // updated.
    m_manager->updateObjectsInGrid();

    // Nobody in it: the pack does nothing.
    EXPECT_FALSE(medic->useMedPack());
    medic->m_occupyingPlayer = &medicPlayer;
    patient->m_occupyingPlayer = &patientPlayer;

    ASSERT_TRUE(medic->useMedPack());
    EXPECT_EQ(patientArmor->healed, std::vector<float>{0.1f});
    EXPECT_TRUE(farArmor->healed.empty());
    // The progress is the patient's share of its full hit points: 20 of 50 gives 0.4. The self
    // heal below gives 25 of 50, or 0.5.
    EXPECT_FLOAT_EQ(medic->m_healProgress, 0.4f);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"beginMedPack 4", "medpack_status=0", "healed_player=9", "end"}));
    // A second use in the open session writes no second beginning; the
    // ticks close it once.
    ASSERT_TRUE(medic->useMedPack());
    EXPECT_EQ(log.lines.size(), 4u);
    for (int i = 0; i < 3; ++i)
        medic->handleUpdate(c_tick, 3);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"beginMedPack 4", "medpack_status=0", "healed_player=9", "end",
                                                   "endMedPack 4", "end"}));
    // The value -1 means that no session is open, so the next use writes a new beginning.
    EXPECT_EQ(medic->m_lastMedPackLogTime, -1.0f);

    // A healthy patient: the hurt medic heals itself.
    patientArmor->hitPoints = 50.0f;
    medicArmor->hitPoints = 25.0f;
    // Chosen unlike the 0.1 a patient receives, so the amount alone tells which kind of heal took
    // place.
    m_soldierTemplate->m_selfHealFactor = 0.25f;
    log.lines.clear();
    ASSERT_TRUE(medic->useMedPack());
    EXPECT_EQ(medicArmor->healed, std::vector<float>{0.25f});
    EXPECT_FLOAT_EQ(medic->m_healProgress, 0.5f);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"beginMedPack 4", "medpack_status=0", "healed_player=4", "end"}));
    // With medic and patient both at full points, and the hurt soldier still out of reach, nobody
    // is left to heal and the pack reports failure.
    medicArmor->hitPoints = 50.0f;
    EXPECT_FALSE(medic->useMedPack());
}

TEST_F(SoldierDamageTest, AnEngineerRepairsTheNearestFriendNotLargerThanTheFirstOrDisarmsWhileCrouching)
{
    m_manager->initGrid(Vec2(0.0f, 0.0f), Vec2(1024.0f, 1024.0f), 0, Vec3());
    FakeSoldierEventLog log;
    NumberedPlayer engineerPlayer(3);
    IObjectTemplate* mineTemplate = m_templates->createTemplate("SimpleObject", "LandmineProjectile");
    IObjectTemplate* tankTemplate = m_templates->createTemplate("SimpleObject", "tank");
    // The fixture's init ran before the mine and tank templates existed, so it is called again now
    // that they do.
    m_soldierTemplate->init();
    const auto place = [](IObject* o, float x) {
        o->updateFlags(OFCollision | OFInGrid, 0);
        o->setAbsolutePosition(Vec3(100.0f + x, 10.0f, 100.0f));
    };
    FakeArmor* own = nullptr;
    VHSoldier* engineer = armoured(own);
    engineer->m_occupyingPlayer = &engineerPlayer;
    engineer->setTeam(1);
    place(engineer, 0.0f);
    std::vector<IObject*> made;
    // Makes a vehicle, keeps it in the list for the clean-up at the end, and returns its armour,
    // since the checks below are about who was healed.
    const auto vehicle = [&](float x, int team, float radius, float hitPoints) {
        auto* v = new Vehicle(tankTemplate);
        made.push_back(v);
        v->team = team;
        v->radius = radius;
        FakeArmor* armor = attach<FakeArmor>(v, kelv::vh::rules::IID_IArmor);
        armor->hitPoints = hitPoints;
        armor->criticalDamage = 10.0f;
        place(v, x);
        return armor;
    };
    // The enemy is closest but is passed over. The friend at 3.5 has radius 1, which bars the one
    // at 2.5 with radius 2; the one at 3.0 with radius 1 is nearer and fits, so it wins. Team 0
    // counts as friendly to team 1.
    FakeArmor* enemy = vehicle(1.0f, 2, 1.0f, 20.0f);
    FakeArmor* first = vehicle(3.5f, 1, 1.0f, 20.0f);
    FakeArmor* nearerButLarger = vehicle(2.5f, 0, 2.0f, 20.0f);
    FakeArmor* nearer = vehicle(3.0f, 0, 1.0f, 30.0f);
    auto* mine = new Mine(mineTemplate);
    made.push_back(mine);
    place(mine, -1.0f);
    m_manager->updateObjectsInGrid();

    // Standing: the nearer one not larger than the first found; the mine stays.
    ASSERT_TRUE(engineer->useRepairPack());
    EXPECT_TRUE(enemy->healed.empty());
    EXPECT_TRUE(first->healed.empty());
    EXPECT_TRUE(nearerButLarger->healed.empty());
    EXPECT_EQ(nearer->healed, std::vector<float>{0.1f});
    // Unlike the medic's plain share, this fits the part above the critical level: with 50 as
    // full, (30 - 10) / (50 - 10) is 0.5, whereas 30 of 50 would be 0.6.
    EXPECT_FLOAT_EQ(engineer->m_repairProgress, 0.5f);
    EXPECT_TRUE(mine->log.empty());
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"beginRepair 3", "repair_status=0", "vehicle_type=tank", "end"}));

    // Crouching: the mine is disarmed and nothing repaired.
    setLowerOf(engineer, "Lb_Crouch");
    // Emptied so that the repair made while standing cannot be mistaken for one made while
    // crouching.
    nearer->healed.clear();
    ASSERT_TRUE(engineer->useRepairPack());
    EXPECT_EQ(mine->log, std::vector<std::string>{"reset"});
    EXPECT_TRUE(nearer->healed.empty());
    for (IObject* o : made)
        o->immediateDestroy();
}

TEST_F(SoldierDamageTest, AnObstacleSlowsTheSoldierEachTimeAndDamagesItOnce)
{
    // Other fixtures of this binary may have registered the class already; run alone, this one must.
    if (classManager.findClass(CID_ObstacleTemplate) == nullptr)
        classManager.registerClass({CID_ObstacleTemplate, "test.Template.Obstacle",
                                    &ClassFactory<kelv::vh::gameobjects::ObstacleTemplate>::create});
    // The script word must be tied to the class before createTemplate can make a template of that
    // kind.
    m_templates->registerTemplateClass(CID_ObstacleTemplate, "Obstacle");
    auto* fenceTemplate =
        static_cast<kelv::vh::gameobjects::ObstacleTemplate*>(m_templates->createTemplate("Obstacle", "fence"));
    fenceTemplate->setDamage(7.5f);
    IObject* fence = fenceTemplate->createObject();
    FakeArmorHost host;
    FakeArmor* armor = nullptr;
    VHSoldier* s = armoured(armor);
    const Vec3 zero(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 2; ++i) {
        // Cleared in each round, so that the 1 found afterwards comes from this collision and not
        // from the one before.
        s->m_slowDownPending = 0;
        // The obstacle returns false where the other collisions tested here return true, and it
        // does so on both touches.
        EXPECT_FALSE(s->handleCollision(fence, zero, Vec3(0.0f, 1.0f, 0.0f), zero, 0, 5)) << i;
        EXPECT_EQ(s->m_slowDownPending, 1) << i;
    }
    // Two touches but one entry: the repeated touch of the same fence slows the soldier again
    // without hurting it again.
    ASSERT_EQ(host.given.size(), 1u);
    EXPECT_EQ(host.given[0].amount, 7.5f);
    // An obstacle is no ground.
    EXPECT_EQ(s->m_stateBits & VHSoldier::SBOnGround, 0);
    fence->immediateDestroy();
}


TEST_F(SoldierDamageTest, ReloadAndEjectPlayTheirStatesWhenTheWeaponHasJustStarted)
{
    FakeHeldFireArms* weapon = giveWeapon();
    // A lying state without speed. Against the fixture's Lb_Lie it separates lying still, where
    // the reload is seen from outside, from crawling, where it is seen in first person only.
    state("Lb_LieStill", Flags::IsLying)->setSpeed(0.0f, 0.0f, 0.0f);
    const struct {
        const char* lower;
        bool firstPerson;
        int message;
        bool started;
        const char* upper; // after the message
    } cases[] = {
        {"Lb_Stand", false, 9, true, "Ub_StandReload"},
        {"Lb_Stand", false, 9, false, "Ub_Stand"},
        {"Lb_LieStill", false, 9, true, "Ub_LieReload"},
        {"Lb_Lie", false, 9, true, "Ub_Stand"}, // crawling, seen from outside
        {"Lb_Lie", true, 9, true, "Ub_LieReload"},
        {"Lb_Stand", false, 8, true, "Ub_Stand"}, // the eject is seen in first person only
        {"Lb_Stand", true, 8, true, "Ub_StandEjectClip"},
        {"Lb_Lie", true, 8, true, "Ub_LieEjectClip"},
        {"Lb_Stand", true, 8, false, "Ub_Stand"},
    };
    for (const auto& c : cases) {
        setLower(c.lower);
        // Put back for each row, otherwise the reload state of one row could pass for the result
        // of the next.
        m_soldier->setAnimationState(1, stateId("Ub_Stand"));
        m_soldier->m_isFirstPerson = c.firstPerson ? 1 : 0;
        // Just the flag that matches the message is raised, so a reload cannot be set off by an
        // eject or the other way round.
        weapon->reloadStarted = c.message == 9 && c.started;
        weapon->ejectStarted = c.message == 8 && c.started;
        // Marker values: starting a reload state turns the head back to 0, and the rows without
        // one must leave the 5 alone.
        m_soldier->m_headYaw = m_soldier->m_headPitch = 5.0f;
        m_soldier->handleMessage(TemplateMessage(c.message), nullptr);
        const std::string label = std::string(c.lower) + " message " + std::to_string(c.message);
        EXPECT_EQ(m_machine->getState(m_soldier->getAnimationState(1))->getName(), c.upper) << label;
        const bool reloads = std::string(c.upper).find("Reload") != std::string::npos;
        EXPECT_EQ(m_soldier->m_headYaw, reloads ? 0.0f : 5.0f) << label;
    }
    m_soldier->m_isFirstPerson = 0;
}

TEST_F(SoldierDamageTest, AFriendlyHitIsNoticedOnlyFromTheOwnTeamAndOnceInThreeSeconds)
{
    TeamPlayer player;
    m_soldier->enter(&player, false);
    const double savedTime = WorldPref::mWorldTime;
    const struct {
        double time;
        int team;
        float noticedAt;
    } cases[] = {
        {5.0, 1, 0.0f},  // another team's hit
        {5.0, 2, 5.0f},
        {7.5, 2, 5.0f},  // too soon after
        {8.5, 2, 8.5f},
    };
    for (const auto& c : cases) {
        WorldPref::mWorldTime = c.time;
        // The three seconds run from the last hit that was noticed. At 7.5 only 2.5 have passed
        // since 5.0 and the hit is ignored; at 8.5 it is 3.5 and the hit counts, which it would
        // not if the ignored one had restarted the wait.
        m_soldier->projectileHit(c.team);
        EXPECT_EQ(m_soldier->m_lastHitSoundTime, c.noticedAt) << c.time << " team " << c.team;
    }
    m_soldier->exit(false);
    // Long enough after 8.5 for the wait to be over, so the empty soldier is the one reason left
    // for ignoring the hit.
    WorldPref::mWorldTime = 20.0;
    m_soldier->projectileHit(2);
    EXPECT_EQ(m_soldier->m_lastHitSoundTime, 8.5f) << "nobody occupies it";
    // The world time is global and shared with other tests, so the value found at the start is put
    // back.
    WorldPref::mWorldTime = savedTime;
}

TEST_F(SoldierDamageTest, TheSelectedItemIsEnabledOnEnterAndDisabledOnExit)
{
    FakeHeldFireArms* weapon = giveWeapon();
    TeamPlayer player;
    m_soldier->enter(&player, false);
    EXPECT_EQ(weapon->enables, 1);
    EXPECT_TRUE(weapon->enabled);
    m_soldier->exit(false);
    EXPECT_EQ(weapon->disables, 1);
    EXPECT_FALSE(weapon->enabled);
    // The counter matters here: the enabled flag would look the same after a second disable, but
    // the count would rise to 2.
    m_soldier->exit(false);
    EXPECT_EQ(weapon->disables, 1) << "nobody left";
}

TEST_F(SoldierDamageTest, TheMostUpwardNormalOfTheTickReachesTheResponse)
{
    // The fixture's response goes back before the soldier is destroyed.
    kelv::sarn::physics::IResponsePhysics* own = m_soldier->m_responsePhysics;
    // Replacing the component may drop the soldier's reference, so the test holds one of its own
    // to keep the old response alive until it is put back.
    own->addRef();
    auto* response = new kelv::sarn::physics::ResponsePhysics;
    m_soldier->setComponent(IID_IResponsePhysics, response);
    // Gives up the reference from new. From here the soldier's component keeps the response alive,
    // and the raw pointer is good only until the component is replaced again.
    response->release();
    const Vec3 zero(0.0f, 0.0f, 0.0f);
    m_soldier->handleCollision(nullptr, zero, Vec3(0.0f, 0.6f, 0.8f), zero, 0, 5);
    // The first contact of the tick is taken even though it is a slope. The floor then replaces
    // it, as 1 is above 0.6, and the wall with 0 changes nothing.
    EXPECT_EQ(response->getGroundNormal(), Vec3(0.0f, 0.6f, 0.8f));
    m_soldier->handleCollision(nullptr, zero, Vec3(0.0f, 1.0f, 0.0f), zero, 0, 5);
    m_soldier->handleCollision(nullptr, zero, Vec3(1.0f, 0.0f, 0.0f), zero, 0, 5);
    EXPECT_EQ(response->getGroundNormal(), Vec3(0.0f, 1.0f, 0.0f));
    m_soldier->setComponent(IID_IResponsePhysics, own);
    // Balances the addRef above, now that the soldier holds its old response again.
    own->release();
}

} // namespace

} // namespace vhtest::gameobjects
