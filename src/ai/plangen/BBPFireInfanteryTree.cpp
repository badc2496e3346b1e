// The soldier's fire plan built from its stored firing state: the weapon
// change, a reload, the movement (towards the target, to a firing position
// or none) and the firing itself.
#include <algorithm>
#include <initializer_list>

#include "ai/bot/BotMain.h"
#include "ai/core/IAITimer.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/knowledge/Weapon.h"
#include "ai/plan/BAPAimAt.h"
#include "ai/plan/BAPConditions.h"
#include "ai/plan/BAPContext.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPFlow.h"
#include "ai/plan/BAPLook.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/BAPPrecision.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plangen/BBPFireInfantery.h"
#include "ai/plangen/PlanBuilder.h"
#include "ai/plangen/PlanFrame.h"
#include "base/Debug.h"

namespace kelv::vh::ai {

namespace {

using sarn::io::PlayerInputMap;

// Both are about 5 degrees in radians. They are neighbouring float values, not the same one, so
// merging them would change one tolerance slightly.
constexpr float c_lookTolerance = 0.0872664675f;
constexpr float c_turnTolerance = 0.0872664601f;

// The press condition is constantly true and the release condition constantly false, so no
// condition inside this node lets the key go. Other parts of the plan release it with a reset of
// PIReload.
BAPStatement* pressReload(planframe::Builder& b)
{
    return b.make<BAPATrigger>(sarn::io::PIReload, b.make<BAPConTrue>(), b.make<BAPConFalse>(),
                               planframe::channelBit(sarn::io::PIReload), b.id);
}

// Whether the plan must press reload itself. A count of exactly 1 rules it out; any other count, 0
// included, passes when the weapon does not reload by itself.
bool magazineReload(Weapon* w) { return !w->hasAutoReload() && w->getNMags() != 1; }

std::uint64_t pair(int a, int b) { return planframe::channelBit(a) | planframe::channelBit(b); }

} // namespace

// Prepares the ranges and shared variables, then builds one serial: reset, weapon change, reload,
// and last a movement or firing part picked by the state's flags. Returns null on a missing
// prerequisite, a failed node, or a state that neither moves nor fires.
BotScript* BBPFireInfantery::createPlanInternal(Bot* bot, bool lowDetail)
{
    BotMain* owner = planframe::botOf(bot);
    const int i = slot(bot);
    if (owner == nullptr || i < 0)
        return nullptr;
    // A reference, not a copy: the firing position adjusted further down is written back into the
    // bot's stored state and remains there after the plan is built.
    FiringState& state = m_firingStates[static_cast<std::size_t>(i)];
    // The old plan's state is cleared before the checks that follow, so a null returned after this
    // point does not bring the previous plan back.
    planframe::clearPlanState(*owner);
    owner->setHadPrecisionTimeStamp(IAITimer::instance ? IAITimer::instance->getGameTime() : 0.0f);
    planframe::discardPlan(*owner);

    Information* self = resolveInformation(bot->getCurrentEquipment());
    auto* armament = plugInOf<IPIArmament>(self, IPKArmament);
    auto* control = plugInOf<IPIControlInfo>(self, IPKControlInfo);
    auto* controlObject = self ? planframe::aiPlugIn<AIObjectControlInfo>(self->getAIObject(), 5) : nullptr;
    const AITemplateControlInfo* ct = controlObject ? controlObject->getTemplate() : nullptr;
    if (armament == nullptr || plugInOf<IPIPhysical>(self, IPKPhysical) == nullptr || control == nullptr ||
        ct == nullptr)
        return nullptr;
    const sarn::Pos3 ownPosition = self->getPosition();
    Information* target = resolveInformation(state.m_target);
    auto* targetPhysical = plugInOf<IPIPhysical>(target, IPKPhysical);
    if (targetPhysical == nullptr)
        return nullptr;

    Weapon* weapon = nullptr;
    // An index of -1 means a plan without a weapon. Otherwise the weapon is made active right
    // away, even if building the plan fails later.
    if (state.m_weaponIndex != -1) {
        weapon = armament->getWeapon(state.m_weaponIndex);
        armament->setActiveWeapon(state.m_weaponIndex, bot->getSide());
    }
    const WeaponTemplate* wt = weapon ? weapon->getWeaponTemplate() : nullptr;
    // A weapon without a template is treated as no weapon: its ranges become 0 and the firing,
    // reload and weapon change parts are left out.
    if (wt == nullptr)
        weapon = nullptr;
    const float minRange = wt ? wt->m_minRange : 0.0f;
    const float maxRange = wt ? wt->m_maxRange : 0.0f;
    // The middle of the range, but at most 50 m beyond the minimum. Ranges of 10 and 50 give 30;
    // ranges of 10 and 300 give 60 rather than 155.
    const float preferred = minRange + std::min(0.5f * (maxRange - minRange), 50.0f);

    auto* mobile = plugInOf<IPIMobile>(self, IPKMobile);
    auto* mobileObject = planframe::aiPlugIn<AIObjectMobile>(self->getAIObject(), 2);
    const AITemplateMobile* mt = mobileObject ? mobileObject->getTemplate() : nullptr;
    // A stored position less than 5 m from the soldier (25 squared) is hardly a move, so it is
    // replaced by one at the preferred distance from the target.
    if (mobile && mt && (ownPosition - state.m_firingPosition).lengthSqr() < 25.0f)
        calculateAwayPosition(ownPosition, target->getPosition(), mt->m_vehicleNumber, state.m_firingPosition,
                              preferred);
    const float maxSpeed = mt ? mt->m_maxSpeed : 0.0f;
    const bool turnable = mobile && mt && mt->m_isTurnable;
    const std::uint64_t drive = pair(ct->m_driveThrottleControl, ct->m_driveTurnControl);
    const std::uint64_t aim = pair(ct->m_aimVerticalControl, ct->m_aimHorizontalControl);
    const std::uint64_t turnControls = planframe::channelBit(ct->m_driveTurnControl);
    const unsigned selfHandle = bot->getCurrentEquipment();
    const unsigned t = state.m_target;

    BAPContext* context = owner->getScriptContext();
    if (context == nullptr)
        return nullptr;
    auto* weaponVariable = context->newVariable<Weapon*>(weapon);
    auto* targetVariable = context->newVariable<unsigned int>(t);
    // Shared between the aiming wrapper and the aim conditions of the move-and-aim plan. The aim
    // starts as not valid, so the vector's initial value is a mere placeholder.
    auto* aimValid = context->newVariable<bool>(false);
    auto* aimVector = context->newVariable<sarn::Vec3>(sarn::Vec3(0.0f, 1.0f, 0.0f));
    if (weaponVariable == nullptr || targetVariable == nullptr || aimValid == nullptr || aimVector == nullptr)
        return nullptr;

    // Node failures are gathered in b.failed and tested once at the end, so the steps between need
    // not check every node they make.
    planframe::Builder b{m_id};
    // A shot count of 0 means aiming or moving without fire. A negative count is unlimited and
    // does fire.
    const bool fires = weapon != nullptr && state.m_numShots != 0;
    auto firing = [&] {
        return fires ? createFirePlan(bot, state, weaponVariable, targetVariable, weapon, self, control, target,
                                      targetPhysical)
                     : nullptr;
    };
    // Takes over otherwise, the branch for a magazine that is not empty, and so must delete it if
    // no If can be built. With reevaluate set, the choice is made anew while the branch runs.
    auto reloadIfEmpty = [&](bool reevaluate, BAPStatement* otherwise) -> BAPStatement* {
        auto* empty = context->newVariable<int>(0);
        if (empty == nullptr) {
            delete otherwise;
            b.failed = true;
            return nullptr;
        }
        return b.iff(b.make<BAPConWeaponMagAmmo>(weaponVariable, empty, false), pressReload(b), otherwise,
                     reevaluate);
    };

    // Until the root takes it over, the serial belongs to this method, and an early return must
    // delete it.
    auto* serial = b.group<BAPCombinerSerial>({b.make<BAPAResetControls>(true, false, true, m_id)});
    if (serial == nullptr)
        return nullptr;
    if (weapon && wt->m_weaponActivate >= 0 && wt->m_weaponActivate < sarn::io::PINone)
        serial->addStatement(b.make<BAPAChangeWeapon>(bot, state.m_weaponIndex, m_id));
    // A reload before the movement part, decided once. The approach below adds its own reload,
    // which is checked again on the way.
    if (weapon && magazineReload(weapon))
        serial->addStatement(reloadIfEmpty(false, nullptr));

    BAPStatement* part = nullptr;
    if (mobile && state.m_approach && state.m_moveAndAim) {
        BAPCondition* validAim = nullptr;
        if (fires) {
            // A soldier that can turn needs just the pitch to be valid here, because the yaw is
            // handled by turning the body before the fire part. One that cannot turn must have the
            // full aim.
            if (turnable)
                validAim = b.make<BAPConSharedCondition>(
                    b.make<BAPConObjectValidPitchAiming>(t, selfHandle, aimValid, aimVector));
            else
                validAim = b.make<BAPConObjectValidAiming>(t, selfHandle, aimValid, aimVector);
        }
        // Decides between moving and firing. With ranges of 10 and 50 the distance bounds are 10
        // and 45, so a tenth of the maximum stays in reserve. The users below take copies, since
        // the original goes into the first If.
        auto* inPosition = b.make<BAPConSharedCondition>(b.conditions<BAPConAnd>(
            {b.make<BAPConObjectDistance>(t, minRange, 0.9f * maxRange, true, false), validAim,
             b.make<BAPConObjectLineOfFire>(t, lowDetail)}));
        BAPStatement* follow = b.make<BAPAMoveToObjectFinding>(bot, t, 0.9f * maxRange, maxSpeed, 0.5f * maxSpeed,
                                                                b.make<BAPConFalse>(), drive, m_id, false,
                                                                b.negate(b.copy(inPosition)), 1.1f * minRange);
        BAPStatement* toPosition = b.make<BAPAMoveToFinding>(bot, state.m_firingPosition, maxSpeed, maxSpeed,
                                                             b.make<BAPConFalse>(), drive, m_id, false, 0.0f);
        // Beyond the preferred distance the soldier follows the target; nearer than that it goes
        // to its firing position. If that position is itself within 1.5 times the minimum range
        // plus 1 of the target (16 m for a minimum of 10), moving there gains too little and the
        // plan is ended.
        BAPStatement* moving = b.iff(
            b.make<BAPConObjectDistance>(t, preferred, true, false),
            b.iff(b.make<BAPConObjectDistanceToPoint>(state.m_firingPosition, t, 1.5f * minRange + 1.0f, true, false),
                  b.make<BAPFlowCEnd>(m_id, BAPFlowCEnd::EndFailWhenTrue, nullptr), toPosition, true),
            follow, true);
        BAPStatement* fire = firing();
        // Fires when the yaw is valid and otherwise turns the body towards the target. Without a
        // fire part there is nothing to turn for.
        if (fire && turnable)
            fire = b.iff(b.make<BAPConObjectValidYawAiming>(t, selfHandle, aimValid, aimVector), fire,
                         b.make<BAPATurnTowardsObject>(bot, t, c_turnTolerance, b.make<BAPConFalse>(), turnControls,
                                                       m_id),
                         true);
        // The two Ifs run side by side on the same condition: in position, the first resets the
        // controls while the second fires; out of position, the first moves while the second looks
        // at the target.
        BAPStatement* first = b.iff(inPosition, b.make<BAPAResetControls>(true, false, false, m_id), moving, true);
        BAPStatement* second =
            b.iff(b.negate(b.copy(inPosition)),
                  b.make<BAPALookAtObject>(bot, t, c_lookTolerance, b.make<BAPConFalse>(), aim, m_id), fire, true);
        // The wrapper receives the two aim variables that the conditions inside read, so it has to
        // run alongside them and not before them.
        part = b.group<BAPCombinerParallel>(
            {b.make<BAPWrapperAiming>(aimVector, aimValid, selfHandle, t, true),
             b.group<BAPCombinerParallel>({first, second}, false)});
    } else if (mobile && state.m_approach) {
        // The aim test gets null in place of the variables because no aiming wrapper runs in this
        // plan. Line of fire is required only if the state asks for it.
        auto* inRange = b.make<BAPConSharedCondition>(b.conditions<BAPConAnd>(
            {b.make<BAPConObjectDistance>(t, 0.9f * maxRange, true, false),
             fires ? b.make<BAPConObjectValidAiming>(t, nullptr, nullptr) : nullptr,
             state.m_needLineOfFire ? b.make<BAPConObjectLineOfFire>(t, lowDetail) : nullptr}));
        BAPStatement* reload = nullptr;
        // Reloads on the move. Once the magazine is no longer empty, the other branch releases the
        // key, which pressReload does not do by itself.
        if (weapon && magazineReload(weapon))
            reload = reloadIfEmpty(true, b.make<BAPAResetControls>(sarn::io::PIReload, m_id));
        auto* lookAt = b.make<BAPALookAtObject>(bot, t, 0.0f, b.make<BAPConFalse>(), aim, m_id);
        // The condition watches the same look statement that the If runs, so it must be built from
        // that very node. The turn is needed when the view is more than 30 degrees off the target.
        BAPStatement* turnToTarget =
            lookAt ? b.iff(b.negate(b.make<BAPCConLookDeviation>(lookAt, 0.5235988f, false)), lookAt, nullptr, true)
                   : nullptr;
        // Lets the chase stop after 3 seconds if the target is outside the camera's view. The
        // serial then goes on to turnToTarget, so the soldier looks for the target instead of
        // running on blind.
        auto* stop = b.conditions<BAPConAnd>(
            {b.make<BAPConTime>(3.0f, true, true),
             b.negate(b.make<BAPConObjectInsideFrustum>(t, BAPConObjectInsideFrustum::TTCamera))});
        BAPStatement* chase = b.make<BAPAMoveToObjectFinding>(bot, t, 0.9f * maxRange, maxSpeed, 0.5f * maxSpeed, stop,
                                                               drive, m_id, false, b.negate(b.copy(inRange)),
                                                               1.1f * minRange);
        BAPStatement* move = b.group<BAPCombinerParallel>({reload, b.group<BAPCombinerSerial>({chase, turnToTarget})});
        BAPStatement* shoot = b.group<BAPCombinerParallel>({b.make<BAPAResetControls>(true, false, false, m_id), firing()});
        // Checked continually: a target that leaves the range during the fire part sends the
        // soldier back to moving.
        part = b.iff(b.negate(inRange), move, shoot, true);
    } else if (mobile && state.m_useFiringPosition) {
        // Movement and fire follow one another here, so firing waits for the arrival. The arrival
        // radius is half the tolerance: 2 m for a tolerance of 4.
        serial->addStatement(b.make<BAPAMoveToFinding>(
            bot, state.m_firingPosition, maxSpeed, 0.5f * maxSpeed,
            b.make<BAPConPosition>(sarn::Pos2(state.m_firingPosition.x, state.m_firingPosition.z),
                                   0.5f * state.m_positionTolerance),
            drive, m_id, false, 0.0f));
        part = firing();
    } else {
        part = firing();
        // Without movement the fire part is the plan's whole purpose, so without it there is no
        // plan. The serial has no owner yet and is deleted by hand.
        if (part == nullptr) {
            delete serial;
            return nullptr;
        }
    }
    if (part)
        serial->addStatement(part);
    auto* root = b.make<BAPIWFire>(t, m_firstInitFlag, state.m_backOff, weapon ? weapon->getId() : -1, -1, serial, m_id);
    // A root that was made owns the serial, so deleting both would free it twice. If no root was
    // made, the serial is still on its own.
    if (root == nullptr || b.failed) {
        if (root)
            delete root;
        else
            delete serial;
        return nullptr;
    }
    return planframe::handOver(root, this);
}

// Builds a loop of passes beside an optional pose. A pass either pauses, for an empty magazine or
// heat, or stores the ammunition, aims and shoots, then counts. The loop sits under an If that
// ends the fire when the shots are used up or the target is dead.
BAPStatement* BBPFireInfantery::createFirePlan(Bot* bot, const FiringState& state,
                                               BAPVariable<Weapon*>* weaponVariable,
                                               BAPVariable<unsigned int>* targetVariable, Weapon* weapon,
                                               Information* self, IPIControlInfo*, Information* targetInformation,
                                               IPIPhysical* targetPhysical)
{
    auto* owner = planframe::botOf(bot);
    BAPContext* context = owner ? owner->getScriptContext() : nullptr;
    const WeaponTemplate* wt = weapon ? weapon->getWeaponTemplate() : nullptr;
    auto* controlObject = self ? planframe::aiPlugIn<AIObjectControlInfo>(self->getAIObject(), 5) : nullptr;
    const AITemplateControlInfo* ct = controlObject ? controlObject->getTemplate() : nullptr;
    if (context == nullptr || wt == nullptr || ct == nullptr || targetPhysical == nullptr)
        return nullptr;
    planframe::Builder b{m_id};
    const unsigned t = state.m_target;
    const bool limited = state.m_numShots >= 0;
    const bool magazine = magazineReload(weapon);
    const auto fire = static_cast<PlayerInputMap>(wt->m_weaponFire);
    const std::uint64_t fireMask = planframe::channelBit(wt->m_weaponFire);
    // A weapon without a fire channel is aimed but never fired.
    const bool fires = fireMask != 0;
    // The flag lives in the template, so weapons that share it give one warning between them and
    // not one for each plan.
    if (!fires && !wt->m_noFireChannelWarned) {
        wt->m_noFireChannelWarned = true;
        sarn::Debug(sarn::c_DTWarning) << "setInput out of range: " << wt->m_weaponFire << ". Max is: "
                                       << static_cast<int>(sarn::io::PINone);
    }
    const std::uint64_t aimControls = pair(ct->m_aimVerticalControl, ct->m_aimHorizontalControl);
    const std::uint64_t lookControls = pair(ct->m_lookVerticalControl, ct->m_lookHorizontalControl);
    const sarn::LocalBoundingBox& box = targetPhysical->getLocalBoundingBox();
    const sarn::Vec3 size = box.m_max - box.m_min;
    // How near the aim must come, scaled to the target. A box of 0.6 x 1.8 x 0.6 gives 3.0 / 4 =
    // 0.75; small boxes stop at 0.4. An air target uses its longest side, at least 1.
    const float precision = targetInformation->isOfType(ITAir)
                                ? std::max(1.0f, std::max({size.x, size.y, size.z}))
                                : std::max(0.4f, (size.x + size.y + size.z) * 0.25f);
    auto* mobileObject = planframe::aiPlugIn<AIObjectMobile>(self->getAIObject(), 2);
    const bool turning = plugInOf<IPIMobile>(self, IPKMobile) != nullptr && self->getAIObject() &&
                         self->getAIObject()->isPrimary() && mobileObject && mobileObject->getTemplate() &&
                         mobileObject->getTemplate()->m_isTurnable;

    auto* counter = context->newVariable<int>(0);
    auto* limit = limited ? context->newVariable<int>(state.m_numShots) : nullptr;
    auto* magazineTest = magazine ? context->newVariable<int>(0) : nullptr;
    auto* burstStart = context->newVariable<int>(0);
    auto* lookAtPoint = state.m_useLookAt ? context->newVariable<sarn::Vec3>(state.m_lookAt) : nullptr;
    auto* stopTest = context->newVariable<int>(0);
    auto* emptyTest = context->newVariable<int>(0);
    auto* notifyAmount = context->newVariable<int>(1);
    auto* one = limited ? context->newVariable<int>(1) : nullptr;
    // The variables are all checked before the first node is made, so this return has no nodes to
    // delete.
    if (counter == nullptr || (limited && (limit == nullptr || one == nullptr)) || (magazine && !magazineTest) ||
        burstStart == nullptr || (state.m_useLookAt && !lookAtPoint) || stopTest == nullptr || emptyTest == nullptr ||
        notifyAmount == nullptr)
        return nullptr;

    BAPCondition* alive = b.negate(b.make<BAPConObjectHealth>(t, 0.0f));
    // With a limit of 3, passes start at counts 0, 1 and 2, and the count of 3 ends the fire.
    // Without a limit the target's health alone decides.
    BAPCondition* continueFiring =
        limited ? b.conditions<BAPConAnd>({b.make<BAPConOpLessThan<int>>(counter, limit), alive}) : alive;

    auto* magazineEmpty =
        magazine ? b.make<BAPConSharedCondition>(b.make<BAPConWeaponMagAmmo>(weaponVariable, magazineTest, false))
                 : nullptr;
    BAPCondition* pause = b.conditions<BAPConOr>(
        {magazineEmpty, weapon->hasHeat() ? b.negate(b.make<BAPConWeaponHeat>(weaponVariable, 0.8f, 0.5f)) : nullptr});
    // A pause may come from heat alone, so reload is pressed under its own copy of the magazine
    // test. Meanwhile the fire key is released and the soldier keeps looking at the target with
    // the look controls.
    BAPStatement* pauseBranch = b.group<BAPCombinerParallel>(
        {magazine ? b.iff(b.copy(magazineEmpty), pressReload(b), nullptr, true) : nullptr,
         fires ? b.make<BAPAResetControls>(fire, m_id) : nullptr,
         b.make<BAPALookAtObject>(bot, t, 0.0f, b.make<BAPConFalse>(), lookControls, m_id)});

    BAPAAimAt* aim = nullptr;
    // A given point replaces the target as the aim, for fire that must go somewhere other than
    // straight at the target. The trigger still tests precision against the target's handle.
    if (state.m_useLookAt)
        aim = b.make<BAPAAimAtPoint>(bot, lookAtPoint, sarn::Vec3(), b.make<BAPConFalse>(), aimControls, m_id,
                                     nullptr, nullptr);
    else
        aim = b.make<BAPAAimAtObject>(bot, t, sarn::Pos3(), b.make<BAPConFalse>(), aimControls, m_id, false, nullptr,
                                      nullptr);
    // Reads the aim statement that runs beside it in the shot group, so the condition cannot be
    // made without one.
    BAPCondition* precise = aim && fires ? b.make<BAPCConPrecision>(t, aim, precision, !wt->m_burst) : nullptr;
    // Releases the trigger by comparing the magazine with its content at the start of the pass, or
    // because it is empty.
    BAPCondition* release =
        fires ? b.conditions<BAPConOr>({b.make<BAPConWeaponMagAmmo>(weaponVariable, burstStart, true),
                                        b.make<BAPConWeaponMagAmmo>(weaponVariable, stopTest, false)})
              : nullptr;
    BAPStatement* trigger = nullptr;
    if (precise && release) {
        if (wt->m_burst)
            trigger = b.make<BAPATriggerContinously>(fire, precise, nullptr, release, fireMask, m_id);
        else
            trigger = b.make<BAPATrigger>(fire, precise, release, fireMask, m_id);
    } else if (fires) {
        // No trigger took over the two conditions, so whichever was made is deleted here, and the
        // failure flag rejects the whole tree.
        b.failed = true;
        delete precise;
        delete release;
    }
    // The reload key pressed during a pause has no release condition, so it must be let go while
    // shooting.
    BAPStatement* keepReloadReleased = nullptr;
    if (magazine)
        if (auto* reset = b.make<BAPAResetControls>(sarn::io::PIReload, m_id))
            keepReloadReleased = b.make<BAPWrapperFinished>(reset, false);
    BAPStatement* shot = b.group<BAPCombinerParallel>({keepReloadReleased, aim, trigger}, false);

    BAPStatement* countUp = nullptr;
    if (limited)
        if (auto* add = b.make<BAPOpAdd<int>>(counter, counter, one))
            countUp = b.make<BAPAEvaluate>(add);
    BAPStatement* count = b.group<BAPCombinerParallel>(
        {b.make<BAPANotifyBot>(BAPANotifyBot::NTSpotted, notifyAmount, targetVariable), countUp});
    // The count is guarded by the magazine test: a pass that leaves the magazine empty adds
    // nothing to the counter. The controls are reset in either case.
    BAPStatement* after = b.group<BAPCombinerParallel>(
        {b.iff(b.negate(b.make<BAPConWeaponMagAmmo>(weaponVariable, emptyTest, false)), count, nullptr, true),
         b.make<BAPAResetControls>(false, true, true, m_id)},
        false);
    // The order matters: burstStart must hold the current ammunition before the shot starts,
    // because the trigger's release compares against it.
    BAPStatement* fireBranch = b.group<BAPCombinerSerial>(
        {b.make<BAPWrapperWeapon>(BAPWrapperWeapon::MagazineAmmo, burstStart, weaponVariable, false), shot, after});

    // Checked continually, so a magazine that runs empty, or heat, interrupts a shot in progress.
    BAPStatement* main = b.iff(pause, pauseBranch, fireBranch, true);
    if (turning)
        main = b.group<BAPCombinerParallel>(
            {b.make<BAPATurnTowardsObject>(bot, t, c_turnTolerance, b.make<BAPConFalse>(),
                                           planframe::channelBit(ct->m_driveTurnControl), m_id),
             main});
    BAPStatement* pose = state.m_setPose
                             ? b.make<BAPASoldierPose>(state.m_pose, b.make<BAPConTrue>(), b.make<BAPConFalse>(), m_id)
                             : nullptr;
    // Pass after pass while the shots last: an If ends with its branch, so
    // main alone would fire one shot and end the plan.
    BAPStatement* passes = main ? b.make<BAPFlowCWhile>(b.make<BAPConTrue>(), main, false, m_id) : nullptr;
    // The pose runs beside the fire and not before it. When continueFiring turns false, the End
    // node takes the place of the endless loop.
    BAPStatement* root = b.group<BAPCombinerParallel>(
        {pose,
         b.iff(continueFiring, passes, b.make<BAPFlowCEnd>(m_id, BAPFlowCEnd::EndFailWhenTrue, nullptr), true)},
        false);
    // The builder is local, so the caller does not see its failure flag; null is the one sign it
    // gets.
    if (b.failed) {
        delete root;
        return nullptr;
    }
    return root;
}

} // namespace kelv::vh::ai
