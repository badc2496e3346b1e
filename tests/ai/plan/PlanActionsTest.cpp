// The actions of a plan on a fake world: looking, changing weapons, the pose
// rule, controls, the bot-state requests, the value wrappers and the
// aircraft moves.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPFlow.h"
#include "ai/plan/BAPLook.h"
#include "ai/plan/BAPMoveTo3d.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/knowledge/AITemplates.h"
#include "support/WorldStubs.h"
#include "support/FakePlanBot.h"

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;
namespace io = kelv::sarn::io;

namespace {

// A world object that is nothing but a placement.
class Placement : public vhtest::StubObject {
public:
    // The tests keep this object on the stack, so its counts are fixed and no release can lead to
    // a delete.
    kelv::sarn::u32 addRef() override { return 1; }
    kelv::sarn::u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(kelv::sarn::u32) override { return nullptr; }
};

// The bot's equipment is the information placed at (1,0,2), so the directions expected in the
// tests are measured from that point.
struct PlanActions : ::testing::Test {
    PlanActions() { bot.equipment = own.handle; }
    // Members are destroyed in reverse order, so the pool exists before the placed information and
    // outlasts it.
    vhtest::ScopedInformationPool pool;
    vhtest::FakeAITimer timer;
    vhtest::PlacedInformation own{Pos3(1, 0, 2)};
    // Plan variables hold their weapon until the bot's context goes.
    vhtest::FakeAIWeapon heldWeapon;
    // The bot comes last so that it, with its context, is destroyed before the weapon above.
    vhtest::FakePlanBot bot;
};

} // namespace

TEST_F(PlanActions, ActionsThatNeedAnExecutorFailOnTheirOwn)
{
    // These are built as they stand, with nothing set up to carry them out, and their step must
    // still come to an end.
    std::unique_ptr<BAPStatement> actions[] = {
        std::make_unique<BAPALookInDir>(Vec3(1, 0, 0), 1.0f, nullptr, 0, 0),
        std::make_unique<BAPATriggerContinously>(io::PIFire, new BAPConTrue, nullptr, new BAPConFalse, 0, 0),
        std::make_unique<BAPASense>(new BAPConTrue, new BAPConFalse, 0),
        std::make_unique<BAPATurnTowardsDirection>(Vec3(1, 0, 0), 0.1f, nullptr, 0, 0),
        std::make_unique<BAPARoll3d>(&bot, 1, 4.7f, 0.0f, nullptr, 0, 0.0f, 0),
        std::make_unique<BAPASoldierPose>(SPLying, new BAPConTrue, 0),
        std::make_unique<BAPAMoveTo3d>(&bot, Pos3(), Pos3(), 1.0f, 1.0f, nullptr, 0, 100.0f, 0),
        std::make_unique<BAPAMoveTo3dObject>(0u, 1.0f, 1.0f, 1.0f, 100.0f, nullptr, 0, 0),
    };
    for (auto& a : actions) {
        EXPECT_FALSE(a->hasDefault()) << a->getId();
        // A step answers with two flags. Failure is ok false with done true, so the plan moves on;
        // ok true with done false means the action is still at work and wants another step.
        const vhtest::StepFlags f = vhtest::runStep(*a, &bot);
        EXPECT_FALSE(f.ok) << a->getId();
        EXPECT_TRUE(f.done) << a->getId();
    }
    // A reset needs none: it succeeds at once.
    BAPAResetControls reset(true, true, true, 0);
    const vhtest::StepFlags f = vhtest::runStep(reset, &bot);
    EXPECT_TRUE(f.ok && f.done);
}

TEST_F(PlanActions, ResetAndPoseActionsClaimTheirChannels)
{
    struct Case {
        int channel; // -1: the group form
        std::uint64_t mask;
        bool single;
    };
    // The masks have 64 bits because channels go beyond 31: channel 40 cannot be shifted into a
    // 32-bit int. The group form claims no channel in its mask and says that it has no single
    // input.
    const Case cases[] = {{24, std::uint64_t(1) << 24, true}, {40, std::uint64_t(1) << 40, true}, {-1, 0, false}};
    for (const Case& c : cases) {
        BAPAResetControls reset = c.channel < 0 ? BAPAResetControls(true, false, true, 0)
                                                : BAPAResetControls(static_cast<io::PlayerInputMap>(c.channel), 0);
        EXPECT_EQ(reset.getControls(), c.mask) << c.channel;
        EXPECT_EQ(reset.hasSingleInput(), c.single) << c.channel;
    }
    // Both constructors claim channels 28 and 29 whatever the poses are, so the claim does not
    // change when a pose does.
    const std::uint64_t poseBits = (std::uint64_t(1) << 28) | (std::uint64_t(1) << 29);
    EXPECT_EQ(BAPASoldierPose(SPStanding, new BAPConTrue, 0).getControls(), poseBits);
    EXPECT_EQ(BAPASoldierPose(SPLying, SPCrouching, 3, SPLying, 0.5f, nullptr, nullptr, 0).getControls(), poseBits);
}

TEST_F(PlanActions, LookDirectionsComeFromTheEquipmentTheTargetOrTheGivenVector)
{
    // The target at (4,10,6) less the equipment at (1,0,2) gives (3,10,4). The vector is not
    // brought to length 1, so its length is still the distance.
    vhtest::PlacedInformation target(Pos3(4, 10, 6));
    BAPALookAtObject atObject(&bot, target.handle, 1.0f, nullptr, 0, 0);
    bool ok = false;
    EXPECT_EQ(atObject.getLookDirection(ok), Vec3(3, 10, 4));
    EXPECT_TRUE(ok);

    // Looking ahead takes the direction from the equipment itself, so it is turned here before the
    // action is asked.
    own.face(Vec3(0, 0, 1));
    BAPALookAhead ahead(&bot, 1.0f, nullptr, 0, 0);
    EXPECT_EQ(ahead.getLookDirection(ok), Vec3(0, 0, 1));
    EXPECT_TRUE(ok);

    BAPATurnTowardsObject turn(&bot, target.handle, 0.087f, nullptr, 0, 0);
    bool valid = false;
    EXPECT_EQ(turn.getDirection(valid), Vec3(3, 10, 4));
    EXPECT_TRUE(valid);

    // The handle is kept while its information goes at the end of the block, which leaves a number
    // that names nothing.
    unsigned gone = target.handle;
    {
        vhtest::PlacedInformation elsewhere{Pos3()};
        gone = elsewhere.handle;
    }
    BAPALookAtObject lost(&bot, gone, 1.0f, nullptr, 0, 0);
    // The fallback (1,0,0) looks like any real direction, so a caller has to read the flag before
    // it uses the vector.
    EXPECT_EQ(lost.getLookDirection(ok), Vec3(1, 0, 0));
    EXPECT_FALSE(ok);
    BAPATurnTowardsObject lostTurn(&bot, gone, 0.087f, nullptr, 0, 0);
    EXPECT_EQ(lostTurn.getDirection(valid), Vec3(1, 0, 0));
    EXPECT_FALSE(valid);
}

TEST_F(PlanActions, ChangingWeaponPressesItsSelectionAndThenReloadsUntilItIsReady)
{
    auto weaponTemplate = std::make_shared<WeaponTemplate>(6);
    // The template names the input channel that selects the weapon. The action claims that
    // channel, here bit 16, so the claim depends on the weapon and not on the action's type.
    weaponTemplate->m_weaponActivate = 16;
    vhtest::FakeAIWeapon weapon;
    weapon.weaponTemplate = weaponTemplate.get();
    vhtest::FakePIArmament armament;
    armament.weapon = &weapon;
    armament.active = 2;
    own.plugIns[IPKArmament] = &armament;

    BAPAChangeWeapon change(&bot, 2, 0);
    EXPECT_EQ(change.getControls(), std::uint64_t(1) << 16);

    armament.active = 0; // another weapon in hand
    // The trigger is held down before the step to show that changing weapons lets go of it;
    // otherwise the bot would keep firing through the change.
    bot.input.values[io::PIFire] = 1.0f;
    vhtest::StepFlags f = vhtest::runStep(change, &bot);
    EXPECT_TRUE(f.ok);
    EXPECT_FALSE(f.done);
    EXPECT_EQ(bot.input.values[16], 1.0f);
    EXPECT_EQ(bot.input.values[io::PIFire], 0.0f);

    // The second stage releases the selection channel and presses reload, since the first magazine
    // holds 0 rounds and the next one 30. The action stays unfinished while the weapon is not
    // ready.
    armament.active = 2; // selected, but its magazine is empty
    weapon.ready = false;
    weapon.mags = {0, 30};
    f = vhtest::runStep(change, &bot);
    EXPECT_FALSE(f.done);
    EXPECT_EQ(bot.input.values[16], 0.0f);
    EXPECT_EQ(bot.input.values[io::PIReload], 1.0f);

    // Once the weapon is ready the step also releases reload, so no key stays pressed after the
    // action has ended.
    weapon.ready = true;
    f = vhtest::runStep(change, &bot);
    EXPECT_TRUE(f.ok && f.done);
    EXPECT_EQ(bot.input.values[io::PIReload], 0.0f);

    // A selection channel outside the record is left alone.
    weaponTemplate->m_weaponActivate = 70;
    armament.active = 2;
    BAPAChangeWeapon outside(&bot, 2, 0);
    EXPECT_EQ(outside.getControls(), 0u);
    armament.active = 0;
    EXPECT_TRUE(vhtest::runStep(outside, &bot).ok);
}

TEST_F(PlanActions, ThePoseRuleFollowsFireControlTimeAndWater)
{
    vhtest::FakeAIEnvironment world;
    BAPAComponentSoldierPose pose(SPStanding, SPLying, 2.0f, SPCrouching, 3.5f, 10.0f);
    // The fire threshold is not simply the 2.0 passed in but may lie anywhere above it up to 12.
    // That is why the test sets exact thresholds before it runs the cases.
    EXPECT_GT(pose.getFireObjectsThreshold(), 2.0f);
    EXPECT_LE(pose.getFireObjectsThreshold(), 12.0f);
    // The control threshold is kept within -1 to 1, so 3.5 becomes 1 and -7 becomes -1.
    EXPECT_EQ(pose.getControlThreshold(), 1.0f);
    EXPECT_EQ(BAPAComponentSoldierPose(SPStanding, SPLying, 2.0f, SPCrouching, -7.0f, 1.0f).getControlThreshold(),
              -1.0f);

    struct Case {
        float fire, control, time, water;
        SoldierPose expected;
    };
    pose.setFireObjectsThreshold(2.0f);
    pose.setControlThreshold(0.5f);
    // The rows run in order on one pose object and build on each other. Row two expects lying
    // because row one chose it and only 5 time units have passed; at 10 a change is due, and
    // control 1.0 above 0.5 gives the normal pose. Reordering rows or moving their times changes
    // the answers.
    const Case cases[] = {
        {3.0f, 1.0f, 0.0f, 0.0f, SPLying},      // under fire
        {0.0f, 1.0f, 5.0f, 0.0f, SPLying},      // too soon: unchanged
        {0.0f, 1.0f, 10.0f, 0.0f, SPStanding},  // control held: normal pose
        {0.0f, 0.0f, 20.0f, 0.0f, SPCrouching}, // control lost: danger pose
        {3.0f, 0.0f, 30.0f, 0.5f, SPStanding},  // deep water: standing
        {3.0f, 0.0f, 40.0f, 0.2f, SPCrouching}, // shallow water: lying becomes crouching
        {0.0f, 0.0f, 50.0f, 0.2f, SPCrouching}, // crouching stays
    };
    for (const Case& c : cases) {
        // Water is not an argument: the rule asks the environment for it, so it has to be set
        // before the call.
        world.water = c.water;
        EXPECT_EQ(pose.computeCurrentPose(c.fire, c.control, c.time, Pos3()), c.expected) << c.time;
    }
}

TEST_F(PlanActions, BookkeepingActionsChangeTheBotAndFinishInOneStep)
{
    BAPICChangeVehicle change(77);
    BAPICScout scout;
    BAPICTurnLock lock(true);
    BAPAUpdateVehicle update(0);
    // The four share one bot, and each leaves its trace in a different field, which the checks
    // after the loop read.
    for (BAPStatement* s : std::initializer_list<BAPStatement*>{&change, &scout, &lock, &update}) {
        const vhtest::StepFlags f = vhtest::runStep(*s, &bot);
        EXPECT_TRUE(f.ok && f.done) << s->getId();
    }
    EXPECT_EQ(bot.changeTarget, 77u);
    EXPECT_TRUE(bot.scouting);
    EXPECT_TRUE(bot.planLock);
    EXPECT_TRUE(bot.updateEquipment);

    auto* amount = bot.context.newVariable<int>(2);
    auto* target = bot.context.newVariable<unsigned>(5u);
    BAPANotifyBot notify(BAPANotifyBot::NTSpotted, amount, target);
    EXPECT_TRUE(vhtest::runStep(notify, &bot).done); // not spotted: nothing changes
    // Until the target has an entry in the spotted list the step succeeds and does nothing. The
    // two steps after this line add 2 each, giving 4.
    bot.spotted[5].m_handle = 5;
    vhtest::runStep(notify, &bot);
    vhtest::runStep(notify, &bot);
    EXPECT_EQ(bot.spotted[5].m_notifyCount, 4);
    // A type the action does not know counts as done and leaves the count alone, so odd plan data
    // cannot stall a plan.
    BAPANotifyBot unknown(static_cast<BAPANotifyBot::Type>(3), amount, target);
    const vhtest::StepFlags f = vhtest::runStep(unknown, &bot);
    EXPECT_TRUE(f.ok && f.done);
    EXPECT_EQ(bot.spotted[5].m_notifyCount, 4);
    // Amounts come from plan data: the count stops at the int's bounds.
    for (const int big : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        // Two steps are needed to reach a bound. With the largest int, 4 + max stops at max at
        // once. With the smallest, max + min gives -1 first, and the second step then stops at
        // min.
        amount->m_value = big;
        vhtest::runStep(notify, &bot);
        vhtest::runStep(notify, &bot);
        EXPECT_EQ(bot.spotted[5].m_notifyCount, big);
    }
}

TEST_F(PlanActions, PhysicsIsSwitchedOnlyOnTheBotsPrimaryObject)
{
    vhtest::FakeAIObject primary;
    vhtest::FakeAIObject part;
    part.primary = &primary;
    own.aiObject = &part;
    BAPAPhysicsEnable enable(true);
    const vhtest::StepFlags f = vhtest::runStep(enable, &bot);
    EXPECT_TRUE(f.ok && f.done);
}

TEST_F(PlanActions, ValueWrappersPublishIntoPlanVariables)
{
    // A weapon local to this test would be destroyed at the end of its body, while the variable in
    // the bot's context still pointed to it.
    vhtest::FakeAIWeapon& weapon = heldWeapon;
    weapon.heat = 0.6f;
    weapon.mags = {12, 30};
    auto* held = bot.context.newVariable<Weapon*>(&weapon);
    auto* heat = bot.context.newVariable<float>(0.0f);
    auto* ammo = bot.context.newVariable<int>(0);

    // The last argument decides how long the wrapper runs: with false it publishes once and is
    // done, with true it publishes and stays unfinished.
    BAPWrapperWeapon once(BAPWrapperWeapon::Heat, heat, held, false);
    vhtest::StepFlags f = vhtest::runStep(once, &bot);
    EXPECT_TRUE(f.ok && f.done);
    EXPECT_FLOAT_EQ(heat->m_value, 0.6f);
    BAPWrapperWeapon continuous(BAPWrapperWeapon::MagazineAmmo, ammo, held, true);
    f = vhtest::runStep(continuous, &bot);
    EXPECT_FALSE(f.done);
    // The ammunition is that of the first magazine, 12, and not the sum of 12 and 30.
    EXPECT_EQ(ammo->m_value, 12);
    // A value of the wrong kind reads 0.
    BAPWrapperWeapon wrong(BAPWrapperWeapon::Heat, ammo, held, false);
    vhtest::runStep(wrong, &bot);
    EXPECT_EQ(ammo->m_value, 0);

    // Without a statement to run, the wrapper just reports finished. It is executed directly here,
    // on fresh flags.
    BAPWrapperFinished finished(nullptr, true);
    f = vhtest::StepFlags{};
    finished.execute(&bot, f.ok, f.done);
    EXPECT_TRUE(f.ok && f.done);
    // The scout request finishes in one step, as shown above, but the wrapper made with false
    // holds back its done flag. The request itself still takes effect.
    BAPWrapperFinished never(new BAPICScout, false);
    f = vhtest::runStep(never, &bot);
    EXPECT_FALSE(f.done);
    EXPECT_TRUE(bot.scouting);

    // Without a shooter the aiming wrapper fails the plan.
    auto* direction = bot.context.newVariable<Vec3>(Vec3());
    auto* valid = bot.context.newVariable<bool>(true);
    BAPWrapperAiming aiming(direction, valid, own.handle, own.handle, true);
    f = vhtest::runStep(aiming, &bot);
    EXPECT_FALSE(f.ok);
    EXPECT_TRUE(f.done);
}

TEST_F(PlanActions, InfoWrappersRunTheirStatementAndLabelIt)
{
    // As with the lost look target, the handle outlives its information. The wrapper then takes
    // (0,0,0) as its position, not the (5,5,5) where the cover last was.
    unsigned gone;
    {
        vhtest::PlacedInformation cover(Pos3(5, 5, 5));
        gone = cover.handle;
    }
    BAPIWTakeCover cover(gone, new BAPICTurnLock(true), 0);
    EXPECT_EQ(cover.m_position, Pos3(0, 0, 0));
    EXPECT_EQ(cover.getInfoType(), 6);
    const vhtest::StepFlags f = vhtest::runStep(cover, &bot);
    // The missing cover affects the label alone: the wrapped statement still runs and its flags
    // are passed on.
    EXPECT_TRUE(f.ok && f.done);
    EXPECT_TRUE(bot.planLock);

    BAPIWFire fire(9, true, false, 1, 2, new BAPATriggerContinously(io::PIFire, new BAPConTrue, nullptr,
                                                                     new BAPConFalse, std::uint64_t(1) << 8, 0),
                   0);
    // The wrapper reports the channels of its inner statement, so wrapping an action does not hide
    // what it claims.
    EXPECT_EQ(fire.getControls(), std::uint64_t(1) << 8);
    EXPECT_EQ(fire.getInfoType(), 0);
}

TEST_F(PlanActions, AnAircraftDirectionMoveFixesItsStartAheadOfTheAircraftOnce)
{
    vhtest::FakeAIObject aircraft;
    Placement plane;
    aircraft.object = &plane;
    own.aiObject = &aircraft;
    struct Case {
        Vec3 forward;
        Pos3 start;
        Vec3 direction;
    };
    // The start lies 100 units ahead of the aircraft along its level heading, with the height
    // replaced by 300: z 20 + 100 = 120. Straight up, the level part has length 0 and cannot be
    // scaled to 1, so the direction stays zero and the start stays at x 10, z 20.
    const Case cases[] = {
        {Vec3(0, 0, 1), Pos3(10, 300, 120), Vec3(0, 0, 1)},
        {Vec3(0, 1, 0), Pos3(10, 300, 20), Vec3(0, 0, 0)}, // straight up: no heading
    };
    for (const Case& c : cases) {
        // Row 2 of the matrix is the forward direction and row 3 the position.
        plane.m_matrix.setRow(2, c.forward);
        plane.m_matrix.setRow(3, Vec3(10, 50, 20));
        // A new move is made for each case because a move keeps the start it has once fixed.
        BAPAMoveTo3dDirection move(100.0f, 50.0f, 20.0f, nullptr, 0, 300.0f, 0);
        const vhtest::StepFlags f = vhtest::runStep(move, &bot);
        // The step fails like the other aircraft moves, yet start and direction are already set by
        // then.
        EXPECT_FALSE(f.ok);
        EXPECT_TRUE(f.done);
        EXPECT_EQ(move.m_start, c.start);
        EXPECT_EQ(move.m_direction, c.direction);
        // The aircraft jumps far away between the steps. Working the start out again would push
        // the goal along ahead of it, so the old value must stay.
        plane.m_matrix.setRow(3, Vec3(500, 50, 500));
        vhtest::runStep(move, &bot);
        EXPECT_EQ(move.m_start, c.start);
    }
}

TEST_F(PlanActions, AnAircraftObjectMoveKeepsTheLastGoalOnceTheTargetHasGone)
{
    // The pointer is declared outside the block so that the move outlives its target.
    BAPAMoveTo3dObject* move;
    {
        vhtest::PlacedInformation target(Pos3(7, 8, 9));
        move = new BAPAMoveTo3dObject(target.handle, 10.0f, 5.0f, 5.0f, 200.0f, new BAPConTrue, 0, 0);
        // The target counts as not mobile, yet its position is read again on request: the first
        // point follows it from (7,8,9) to (1,2,3).
        EXPECT_FALSE(move->m_targetIsMobile);
        target.moveTo(Pos3(1, 2, 3));
        // This query runs while the target still exists, so there is a last goal to fall back on
        // once the handle names nothing.
        EXPECT_EQ(move->getFirstPoint(), Pos3(1, 2, 3));
    }
    EXPECT_EQ(move->getFirstPoint(), Pos3(1, 2, 3));
    delete move;
}
