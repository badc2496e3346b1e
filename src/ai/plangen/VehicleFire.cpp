/*
 * Builds the plans that bring a vehicle or gun into range of one target and fire at it, with a
 * Scene carrying the facts from step to step. read has to succeed first and chooseWeapon second,
 * since the range test, the line of fire and the tree builders use the weapon and template stored
 * there. gunPlan keeps a running tree when target and state still match; otherwise prepare empties
 * the bot and creates the variables the new firing tree reads. Every tree built there passes
 * through wrap, which records the state on the root or frees the whole tree when a part failed.
 */
#include "ai/plangen/VehicleFire.h"

#include <algorithm>
#include <cmath>

#include "ai/bot/BotMain.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/knowledge/Weapon.h"
#include "ai/plan/BAPActions.h"
#include "ai/plan/BAPAimAt.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPLook.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/BAPPrecision.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plangen/WeaponChoice.h"
#include "base/Debug.h"

namespace kelv::vh::ai::vehiclefire {

using namespace planframe;

namespace {

std::uint64_t pair(int a, int b) { return channelBit(a) | channelBit(b); }

std::uint64_t driveOf(const Scene& s) { return pair(s.control->m_driveThrottleControl, s.control->m_driveTurnControl); }

std::uint64_t lookOf(const Scene& s)
{
    return pair(s.control->m_lookVerticalControl, s.control->m_lookHorizontalControl);
}

// A NaN must not reach the distance: every ordering comparison with it is false, so outOfReach
// would report such a target as within reach.
bool finite(const sarn::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

BAPStatement* pressReload(Builder& b)
{
    return b.make<BAPATrigger>(sarn::io::PIReload, b.make<BAPConTrue>(), b.make<BAPConFalse>(),
                               channelBit(sarn::io::PIReload), b.id);
}

} // namespace

// Differs from the frame's exit of the same name: the variables in the script context stay, and
// the plan is dropped in every case.
BotScript* notInitiated(BotMain& bot)
{
    if (BotScriptDebugger* debugger = bot.getDebugger())
        debugger->clear();
    discardPlan(bot);
    return nullptr;
}

void resetControls(BotMain& bot) { bot.resetAllControls(true, false, true); }

bool read(Scene& s, BotMain& bot, unsigned target, bool fromGun, IPIArmament* gun)
{
    s.owner = &bot;
    s.t = target;
    s.target = resolveInformation(target);
    s.vehicle = resolveInformation(bot.getCurrentEquipment());
    if (s.target == nullptr || s.vehicle == nullptr)
        return false;
    s.targetPhysical = plugInOf<IPIPhysical>(s.target, IPKPhysical);
    // With fromGun set the passed armament counts even when it is null; there is no fallback to
    // the vehicle's own, and the test below turns the null into a failure.
    s.armament = fromGun ? gun : plugInOf<IPIArmament>(s.vehicle, IPKArmament);
    s.mobile = s.vehicle->getPlugIn(IPKMobile) != nullptr;
    IAIObject* object = s.vehicle->getAIObject();
    auto* mobileObject = aiPlugIn<AIObjectMobile>(object, 2);
    s.mobileTemplate = mobileObject ? mobileObject->getTemplate() : nullptr;
    auto* controlObject = aiPlugIn<AIObjectControlInfo>(object, 5);
    s.control = controlObject ? controlObject->getTemplate() : nullptr;
    const sarn::Pos3 a = s.target->getPosition();
    const sarn::Pos3 v = s.vehicle->getPosition();
    // The motion template is demanded only of a vehicle with the mobile plug-in. A fixed gun can
    // pass with mobileTemplate null, so the approach, which reads it unchecked, is only for scenes
    // that have one.
    if (s.targetPhysical == nullptr || s.armament == nullptr || s.control == nullptr ||
        (s.mobile && s.mobileTemplate == nullptr) || !finite(a) || !finite(v))
        return false;
    // Widened before subtracting, so the squares of large finite coordinates cannot overflow: a
    // difference of 1e20 squares to 1e40, past the float limit of about 3.4e38. Offsets of 3, 4
    // and 12 give a distance of 13.
    const double dx = static_cast<double>(a.x) - v.x;
    const double dy = static_cast<double>(a.y) - v.y;
    const double dz = static_cast<double>(a.z) - v.z;
    s.distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    return true;
}

bool chooseWeapon(Scene& s, int preferred, bool activate)
{
    s.index = choseWeapon(s.armament->getWeapons(), preferred, static_cast<float>(s.distance),
                          s.targetPhysical->getStrengthType(), false, false);
    // No weapon was chosen. The scene keeps index -1 and its weapon and template are not set here,
    // so the caller must not go on to the steps that use them.
    if (s.index == -1) {
        if (IAIObject* object = s.vehicle->getAIObject())
            object->update();
        return false;
    }
    s.weapon = s.armament->getWeapon(s.index);
    if (activate)
        s.armament->setActiveWeapon(s.index, s.owner->getSide());
    s.weaponTemplate = s.weapon ? s.weapon->getWeaponTemplate() : nullptr;
    return s.weaponTemplate != nullptr;
}

// The margin matches the cap on the approach radius: with a maximum range of 100, a target at 96
// is out of reach, and approachMove asks for a radius of 95 at most.
bool outOfReach(const Scene& s) { return s.distance > 0.95 * static_cast<double>(s.weaponTemplate->m_maxRange); }

// Answers 1 for a target the bot has spotted and not lost, 2 for an indirect line of fire, 0 for
// none. The first case traces nothing. A lost target is still aimed at through its remembered
// local point, carried along by the target's present transformation; one without an entry is aimed
// at its position. Needs the weapon from chooseWeapon.
int lineOfFire(const Scene& s)
{
    BotSpottedObject* spotted = s.owner->getSpottedObjectFromHandle(s.t);
    if (spotted && !spotted->m_lost)
        return 1;
    const sarn::Vec3 aim =
        spotted ? s.target->getTransformation().transformPoint(spotted->m_localPoint) : s.target->getPosition();
    IAIEnvironment* world = IAIEnvironment::instance;
    if (world == nullptr)
        return 0;
    // Shooter and target are left out of the trace, since it starts at the one and ends at the
    // other and their own bodies would block it.
    const IAIEnvironment::AIObjects ignore{s.vehicle->getAIObject(), s.target->getAIObject()};
    return world->hasIndirectLineOfFire(s.weapon, s.weapon->getPosition(), aim, ignore) ? 2 : 0;
}

BAPIWFire* ownFireRoot(BotMain& bot, int id, unsigned target)
{
    if (!holdsOwnPlan(bot, id))
        return nullptr;
    BAPStatement* root = rootOf(bot);
    // Both type tags are checked before the casts, because a static_cast tests nothing itself.
    if (root->getId() != BAPSTInfoWrapper ||
        static_cast<BAPInfoWrapper*>(root)->getInfoType() != BAPInfoWrapper::ITFire)
        return nullptr;
    auto* fire = static_cast<BAPIWFire*>(root);
    return fire->m_target == target ? fire : nullptr;
}

// Writes the verdict into the bot's entry for the target. A target without an entry is reported as
// spotted first and then looked up again; if there is still none, nothing is marked.
void markUnreachable(Scene& s)
{
    BotSpottedObject* spotted = s.owner->getSpottedObjectFromHandle(s.t);
    if (spotted == nullptr) {
        s.owner->event_SpottedEnemyObject(s.t, sarn::Vec3(), static_cast<unsigned>(-1), s.target);
        spotted = s.owner->getSpottedObjectFromHandle(s.t);
    }
    if (spotted == nullptr)
        return;
    spotted->hits = BotSpottedObject::c_unreachable;
    spotted->firedAt = true;
}

std::uint64_t driveControls(const Scene& s) { return driveOf(s); }

// Clearing comes before the variables are created, since it would otherwise take the new ones
// away. For an unreachable target the answer is false even though the variables exist: the target
// is marked, and the bot is left without a plan.
bool prepare(Scene& s, bool unreachable, Variables& out)
{
    clearPlanState(*s.owner);
    discardPlan(*s.owner);
    BAPContext* context = s.owner->getScriptContext();
    out.weapon = context ? context->newVariable<Weapon*>(s.weapon) : nullptr;
    out.target = context ? context->newVariable<unsigned int>(s.t) : nullptr;
    if (unreachable) {
        markUnreachable(s);
        return false;
    }
    return out.weapon != nullptr && out.target != nullptr;
}

BAPStatement* approachMove(Builder& b, Scene& s, bool objectOtherwise)
{
    const int vehicle = s.mobileTemplate->m_vehicleNumber;
    const float speed = s.mobileTemplate->m_maxSpeed;
    const float minRange = s.weaponTemplate->m_minRange;
    const float maxRange = s.weaponTemplate->m_maxRange;
    const sarn::Pos3 to = s.target->getPosition();
    const sarn::Pos3 from = s.vehicle->getPosition();
    IAIPathfinding* paths = IAIPathfinding::instance;
    auto towardsObject = [&] {
        // The radius stays inside the weapon's reach and also below the present distance, so the
        // move has some way to go. With a maximum range of 100, a target at 200 gives min(95, 150)
        // = 95, and one at 100 gives min(95, 75) = 75.
        const float radius = std::min(0.95f * maxRange, 0.75f * static_cast<float>(s.distance));
        return b.make<BAPAMoveToObjectFinding>(s.owner, s.t, radius, speed, speed, b.make<BAPConFalse>(), driveOf(s),
                                               b.id, false, b.make<BAPConObjectMoved>(s.t, 10.0f), 0.0f);
    };
    // Without pathfinding the target's spot cannot be tested, so the object itself is followed, as
    // for a valid spot.
    if (paths == nullptr || paths->isValidPosition(vehicle, sarn::Vec2(to.x, to.z)))
        return towardsObject();
    sarn::Pos2 point(0.0f, 0.0f);
    // No valid point between them: never a goal at the map's origin.
    if (!paths->traceValidPoint(vehicle, sarn::Pos2(to.x, to.z), sarn::Pos2(from.x, from.z), point))
        return objectOtherwise ? towardsObject() : nullptr;
    // The traced point lies in the ground plane: its y is the world's z, and the height is passed
    // as 0. The radius is a tenth of the way into the weapon's range band, so ranges of 20 and 120
    // give 30.
    return b.make<BAPAMoveToFinding>(s.owner, sarn::Pos3(point.x, 0.0f, point.y), speed, speed, b.make<BAPConFalse>(),
                                     driveOf(s), b.id, false, minRange + 0.1f * (maxRange - minRange));
}

// A missing move is not a failure here. When no valid point is found, approachMove answers null
// without setting the failed flag, the group leaves the child out, and the tree consists of the
// look at the target alone.
BAPStatement* approachTree(Builder& b, Scene& s)
{
    return b.group<BAPCombinerParallel>(
        {approachMove(b, s, false),
         b.make<BAPALookAtObject>(s.owner, s.t, c_lookAngle, b.make<BAPConFalse>(), lookOf(s), b.id)});
}

// Gives the size the precision test works with, growing with distance and with the target's
// extent. For a ground target not known, at 50 in a range of 0 to 100 with an extent of 4: r is
// 0.5, k is 0.05 + 2.5 = 2.55, the larger of 1.5 * 4 and 5 is 6, and the size is 15.3. Equal
// ranges would divide by zero, so r then becomes 0 below the range and 1 from it on. A result that
// is not finite is replaced by five times the least size.
float precisionSize(float distance, float minRange, float maxRange, float extent, bool air, bool known)
{
    const float span = maxRange - minRange;
    const float r = span == 0.0f ? (distance < minRange ? 0.0f : 1.0f) : (distance - minRange) / span;
    const float k = 0.1f * (1.0f - r) + 5.0f * r;
    const float a = air ? 0.8f : known ? 2.5f : 1.5f;
    const float least = air ? 0.5f : known ? 10.0f : 5.0f;
    const float size = k * std::max(a * extent, least);
    return std::isfinite(size) ? size : 5.0f * least;
}

// The tree is a control reset joined with a serial part: change weapon, reload if needed, then
// repeat the shot. One shot is itself serial: preparation, note the magazine, aim and trigger side
// by side, then notify the bot. Parts are built from the inside out, and each must be freed by
// hand until a parent has taken it. A part that cannot be made sets the failed flag, and building
// goes on; wrap drops the result later.
BAPStatement* firingTree(Builder& b, Scene& s, BAPVariable<Weapon*>* weaponVariable,
                         BAPVariable<unsigned int>* targetVariable, const FiringOptions& options)
{
    BAPContext* context = s.owner->getScriptContext();
    if (context == nullptr) {
        b.failed = true;
        return nullptr;
    }
    const WeaponTemplate& wt = *s.weaponTemplate;
    Weapon& weapon = *s.weapon;
    const unsigned t = s.t;
    const int id = b.id;
    // The variable's type follows from the value, so the literals matter: 0 makes an int count,
    // while 0.0f and 0.5f make the floats the less-than condition needs.
    auto variable = [&](auto value) {
        auto* v = context->newVariable(value);
        if (v == nullptr)
            b.failed = true;
        return v;
    };

    auto* outer = b.make<BAPCombinerSerial>(id);
    if (outer == nullptr)
        return nullptr;
    if (wt.m_weaponActivate != sarn::io::PINone)
        outer->addStatement(b.make<BAPAChangeWeapon>(s.owner, s.index, id));
    auto* reloadCount = variable(0);
    outer->addStatement(b.iff(b.make<BAPConWeaponMagAmmo>(weaponVariable, reloadCount, false), pressReload(b), nullptr,
                              false));
    variable(0); // read by no statement
    BAPCondition* dead = b.make<BAPConObjectHealth>(t, 0.0f);
    auto* emptyCount = variable(0);
    // The loop goes on while neither condition holds: the target's health has not come down to 0
    // and the magazine test against the zero count does not apply.
    BAPCondition* keepFiring =
        b.negate(b.conditions<BAPConOr>({dead, b.make<BAPConWeaponMagAmmo>(weaponVariable, emptyCount, false)}));

    auto* shot = b.make<BAPCombinerSerial>(id);
    // This loop reloads within each shot for a weapon that does not reload by itself. The single
    // reload step ahead of the firing loop is added for both kinds.
    if (!weapon.hasAutoReload()) {
        auto* reloadLoop = variable(0);
        if (shot)
            shot->addStatement(b.make<BAPFlowCWhile>(b.make<BAPConWeaponMagAmmo>(weaponVariable, reloadLoop, false),
                                                     pressReload(b), id));
    }
    const std::uint64_t look = lookOf(s);
    if (!weapon.hasHeat() && shot)
        shot->addStatement(b.iff(
            b.make<BAPConWeaponHeat>(weaponVariable, 0.8f),
            b.group<BAPCombinerSerial>(
                {b.make<BAPALookAtObject>(s.owner, t, 0.1f, b.make<BAPConWeaponHeat>(weaponVariable, 0.7f), look, id),
                 b.make<BAPAResetControls>(false, false, true, id)}),
            nullptr, false));
    // Stands before the firing group in the serial shot, so the count is taken before the trigger
    // works. The stop condition compares the magazine with this same variable.
    auto* shotCount = variable(0);
    if (shot)
        shot->addStatement(b.make<BAPWrapperWeapon>(BAPWrapperWeapon::MagazineAmmo, shotCount, weaponVariable, false));

    // With false the group ends as soon as one child ends, as in withLookAhead. The aim or look
    // has a condition that is never true, so it cannot end the group, and the trigger can.
    auto* firing = b.make<BAPCombinerParallel>(id, false);
    BAPAAimAt* aim = nullptr;
    if (firing) {
        if (options.guided) {
            firing->addStatement(b.make<BAPALookAtObject>(s.owner, t, c_lookAngle, b.make<BAPConFalse>(), look, id));
        } else {
            aim = b.make<BAPAAimAtObject>(s.owner, t, sarn::Pos3(), b.make<BAPConFalse>(),
                                          pair(s.control->m_aimVerticalControl, s.control->m_aimHorizontalControl), id,
                                          options.known, nullptr, nullptr);
            firing->addStatement(aim);
        }
    }
    auto* heat = variable(0.0f);
    if (firing)
        firing->addStatement(b.make<BAPWrapperWeapon>(BAPWrapperWeapon::Heat, heat, weaponVariable, true));

    BAPCondition* precise = nullptr;
    if (options.guided) {
        // A guided weapon has no aim statement to measure, so its trigger does not wait for
        // precision.
        precise = b.make<BAPConTrue>();
    } else {
        const sarn::LocalBoundingBox& box = s.targetPhysical->getLocalBoundingBox();
        // The longest side of the box stands for the target's extent: a box of 3 by 2 by 7 counts
        // as 7.
        const sarn::Vec3 e = box.m_max - box.m_min;
        const sarn::Pos3 d = s.target->getPosition() - s.vehicle->getPosition();
        const float size = precisionSize(d.length(), wt.m_minRange, wt.m_maxRange, std::max({e.x, e.y, e.z}),
                                         s.target->isOfType(ITAir), options.known);
        // The precision condition refers to the aim statement, so the aim has to be built first
        // and belong to the same tree.
        precise = aim ? b.make<BAPCConPrecision>(t, aim, size, !wt.m_burst) : nullptr;
        if (aim == nullptr)
            b.failed = true;
    }
    // The condition compares two variables, so even the fixed bound of 0.5 needs one. The heat
    // variable is the one filled by the wrapper in the same parallel group.
    auto* half = variable(0.5f);
    BAPCondition* stop = b.conditions<BAPConOr>(
        {b.make<BAPConWeaponMagAmmo>(weaponVariable, shotCount, true), b.make<BAPConOpLessThan<float>>(half, heat)});

    const std::uint64_t fireMask = channelBit(wt.m_weaponFire);
    const auto fire = static_cast<sarn::io::PlayerInputMap>(wt.m_weaponFire);
    BAPStatement* trigger = nullptr;
    if (fireMask == 0) {
        // A weapon without a fire channel is aimed and never fired.
        if (!wt.m_noFireChannelWarned) {
            // The flag sits on the template, so weapons that share it give the warning once
            // between them.
            wt.m_noFireChannelWarned = true;
            sarn::Debug(sarn::c_DTWarning) << "setInput out of range: " << wt.m_weaponFire
                                           << ". Max is: " << static_cast<int>(sarn::io::PINone);
        }
        // No trigger takes these conditions over, so they are freed here. The failed flag stays
        // unset, because a tree that only aims is a valid result.
        delete precise;
        delete stop;
    } else if (precise == nullptr || stop == nullptr) {
        b.failed = true;
        delete precise;
        delete stop;
    } else if (wt.m_burst) {
        // A burst weapon keeps one trigger statement that is given the stop condition itself; the
        // other kind gets single presses repeated while the stop condition does not hold.
        trigger = b.make<BAPATriggerContinously>(fire, precise, nullptr, stop, fireMask, id);
    } else {
        // negate takes the stop condition over or frees it, so stop must not be deleted after this
        // line.
        BAPCondition* more = b.negate(stop);
        auto* press = b.make<BAPATrigger>(fire, precise, b.make<BAPConFalse>(), fireMask, id);
        trigger = more && press ? b.make<BAPFlowCWhile>(more, press, id) : nullptr;
        // The loop takes both parts over only when it is made. Otherwise whichever of them exists
        // is still unowned, and deleting a null one does nothing.
        if (trigger == nullptr) {
            delete more;
            delete press;
        }
    }
    // A child whose parent could not be made has no owner and is freed here. The parent's own
    // failure has already set the flag that makes wrap drop the rest.
    if (firing && trigger)
        firing->addStatement(trigger);
    else
        delete trigger;
    if (shot && firing)
        shot->addStatement(firing);
    else
        delete firing;
    auto* one = variable(1);
    if (shot)
        shot->addStatement(b.make<BAPANotifyBot>(BAPANotifyBot::NTSpotted, one, targetVariable));
    // The loop needs both parts; if one is missing, the other is freed and the tree is marked as
    // failed.
    if (keepFiring && shot)
        outer->addStatement(b.make<BAPFlowCWhile>(keepFiring, shot, id));
    else {
        b.failed = true;
        delete keepFiring;
        delete shot;
    }
    auto* reset = b.make<BAPAResetControls>(true, false, false, id);
    // The reset runs beside the firing part in the parallel form, while in the serial form the
    // firing part waits for it to end.
    if (options.parallelTop)
        return b.group<BAPCombinerParallel>({reset, outer});
    return b.group<BAPCombinerSerial>({reset, outer});
}

// State 0 builds the approach, state 3 marks the target unreachable and answers null, and any
// other state builds the firing tree. The reuse test comes first because prepare deletes the
// running plan. A change of state alone, such as from approach to firing, is enough for a new
// tree.
BotScript* gunPlan(BotMain& bot, Scene& s, int id, int state, bool first, const FiringOptions& options,
                   PlanGenerator* generator)
{
    if (BAPIWFire* root = ownFireRoot(bot, id, s.t); root && root->m_spare == state)
        return bot.getPlan();
    Variables v;
    if (!prepare(s, state == 3, v))
        return nullptr;
    Builder b{id};
    BAPStatement* tree = state == 0 ? approachTree(b, s) : firingTree(b, s, v.weapon, v.target, options);
    return wrap(b, s, first, false, state, tree, generator);
}

// The tree belongs to this function from the call on: it goes into the root or is freed, and the
// caller must not touch it after a null answer.
BotScript* wrap(Builder& b, Scene& s, bool first, bool second, int state, BAPStatement* tree, PlanGenerator* generator)
{
    auto* root = tree ? b.make<BAPIWFire>(s.t, first, second, s.index, -1, tree, b.id) : nullptr;
    if (root == nullptr || b.failed) {
        // A root that was made already owns the tree, so deleting both would free the tree twice.
        if (root)
            delete root;
        else
            delete tree;
        return nullptr;
    }
    // gunPlan compares this value on its next call to decide whether the tree may stay.
    root->m_spare = state;
    return handOver(root, generator);
}

} // namespace kelv::vh::ai::vehiclefire
