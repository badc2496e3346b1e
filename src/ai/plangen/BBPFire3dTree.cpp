// The aircraft's attack trees: chasing an air target, attack and bombing
// runs over a ground target, and the aiming and firing they all hold.
#include <cmath>

#include "ai/bot/BotMain.h"
#include "ai/core/IAISettings.h"
#include "ai/core/IBotManager.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/knowledge/Weapon.h"
#include "ai/plan/BAPAimAt.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPMoveTo3d.h"
#include "ai/plan/BAPPrecision.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plangen/BBPFire3d.h"
#include "ai/plangen/PlanBuilder.h"
#include "base/Debug.h"

namespace kelv::vh::ai {

using namespace planframe;
using sarn::io::PlayerInputMap;

namespace {

// What the trees read of the bot, its vehicle, the weapon and the target.
struct Attack {
    BAPContext* context = nullptr;
    Information* vehicle = nullptr;
    IPIArmament* arms = nullptr;
    Weapon* weapon = nullptr;
    const WeaponTemplate* weaponTemplate = nullptr;
    // May stay null after a successful read: a weapon that cannot move has no such template, and
    // the flying trees test for it themselves.
    const AITemplateMobile* mobile = nullptr;
    // The input channels that the moves are given, one bit for each; aim is the same for the
    // aiming statement.
    std::uint64_t drive = 0;
    std::uint64_t aim = 0;
};

// Each lookup yields null when the one before it failed, so the chain runs through without early
// exits and is judged once near the end.
bool readAttack(Bot* bot, const BBPFire3d::FireData& data, Attack& a)
{
    BotMain* owner = botOf(bot);
    a.context = owner ? owner->getScriptContext() : nullptr;
    a.vehicle = bot ? resolveInformation(bot->getCurrentEquipment()) : nullptr;
    a.arms = a.vehicle ? plugInOf<IPIArmament>(a.vehicle, IPKArmament) : nullptr;
    a.weapon = a.arms ? a.arms->getWeapon(data.weaponIndex) : nullptr;
    a.weaponTemplate = a.weapon ? a.weapon->getWeaponTemplate() : nullptr;
    IAIObject* object = a.vehicle ? a.vehicle->getAIObject() : nullptr;
    auto* control = aiPlugIn<AIObjectControlInfo>(object, 5);
    const AITemplateControlInfo* ct = control ? control->getTemplate() : nullptr;
    // A weapon template can only have come through the vehicle, its armament and the weapon, so
    // this single test covers all of them.
    if (a.context == nullptr || a.weaponTemplate == nullptr || ct == nullptr)
        return false;
    a.drive = channelBit(ct->m_driveThrottleControl) | channelBit(ct->m_driveTurnControl);
    a.aim = channelBit(ct->m_aimVerticalControl) | channelBit(ct->m_aimHorizontalControl);
    // An aircraft also steers by roll and pitch and aims by throttle and roll; with plain control
    // info the masks keep two channels each.
    if (const auto* flying = dynamic_cast<const AITemplateControlInfo3d*>(ct)) {
        a.drive |= channelBit(flying->m_driveRollControl) | channelBit(flying->m_drivePitchControl);
        a.aim |= channelBit(flying->m_aimThrottleControl) | channelBit(flying->m_aimRollControl);
    }
    auto* mobile = aiPlugIn<AIObjectMobile>(object, 2);
    a.mobile = mobile ? mobile->getTemplate() : nullptr;
    return true;
}

// Whether the target is a bot that plays at less than full detail, so the
// line of fire is taken as free.
bool lineOfFireFlag(Information* target)
{
    IAIObject* object = target ? target->getAIObject() : nullptr;
    const core::IBotManager* bots = core::IBotManager::instance;
    Bot* other = object && bots ? bots->getBot(object) : nullptr;
    // False as well when the target is no bot or there is no bot manager, so the line of fire is
    // then really tested.
    return other != nullptr && other->getLodLevel() > BLLFull;
}

// Inside 0 ... limit; a value that is no number is 0.
float inside(float v, float limit) { return v > 0.0f ? (v < limit ? v : limit) : 0.0f; }
// Zero, and a value that is no number, give 0, which leaves the border point without a sideways
// offset.
float sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

} // namespace

// Finds where a circle of radius run around the vehicle meets the crossed border. On a 1000 x 1000
// map, with the vehicle at x 500, z 950, heading (0.6, 0.8) and a run of 100, the point ahead has
// z 1030. The border is z 1000, 50 away, so the offset along it is sqrt(10000 - 2500) = 86.6 and
// the result is x 586.6, z 1000.
sarn::Pos3 BBPFire3d::borderPoint(const sarn::Pos3& vehicle, const sarn::Vec3& forward, float run, float sizeX,
                                  float sizeZ)
{
    // The offsets start from a place clamped to the map, so a vehicle already outside is treated
    // as standing on the edge.
    const float cx = inside(vehicle.x, sizeX);
    const float cz = inside(vehicle.z, sizeZ);
    const float px = vehicle.x + run * forward.x;
    const float pz = vehicle.z + run * forward.z;
    auto along = [run](float across) {
        const float d = run * run - across * across;
        // A border farther off than the run has no crossing; 0 then puts the point straight across
        // and keeps a negative number out of the root.
        return d > 0.0f ? std::sqrt(d) : 0.0f;
    };
    if (pz < 0.0f || pz > sizeZ) {
        const float bz = pz < 0.0f ? 0.0f : sizeZ;
        return sarn::Pos3(inside(cx + sign(forward.x) * along(bz - cz), sizeX), 100.0f, bz);
    }
    // The caller must have found the point ahead to be outside the map: if neither border is
    // crossed, this falls through to sizeX.
    const float bx = px < 0.0f ? 0.0f : sizeX;
    return sarn::Pos3(bx, 100.0f, inside(cz + sign(forward.z) * along(bx - cx), sizeZ));
}

// Runs in series: release the controls and activate the weapon, reload if needed, then aim and
// trigger side by side. It is the whole plan for a fixed weapon and the firing part inside the
// flying trees, so it contains no movement.
BAPStatement* BBPFire3d::createMobileLessAttackPlan(Bot* bot, FireData& data)
{
    Attack a;
    if (!readAttack(bot, data, a))
        return nullptr;
    const WeaponTemplate& wt = *a.weaponTemplate;
    const unsigned target = getTarget(bot);
    Builder b{m_id};

    BAPStatement* activation = b.make<BAPAResetControls>(false, true, true, m_id);
    // A zero mask means the weapon names no activation channel, and the reset then stands alone.
    if (const std::uint64_t mask = channelBit(wt.m_weaponActivate))
        activation = b.group<BAPCombinerParallel>(
            {activation, b.make<BAPATrigger>(static_cast<PlayerInputMap>(wt.m_weaponActivate), b.make<BAPConTrue>(),
                                             b.make<BAPConFalse>(), mask, m_id)});

    BAPStatement* reload = nullptr;
    // The magazine is compared with a context variable that holds 0, so reload is pressed for an
    // empty one; a weapon that reloads by itself gets no such step.
    if (!a.weapon->hasAutoReload()) {
        auto* count = a.context->newVariable<int>(0);
        auto* held = a.context->newVariable<Weapon*>(a.weapon);
        BAPCondition* empty = count && held ? b.make<BAPConWeaponMagAmmo>(held, count, false) : nullptr;
        reload = b.iff(empty,
                       b.make<BAPATrigger>(sarn::io::PIReload, b.make<BAPConTrue>(), b.make<BAPConFalse>(),
                                           channelBit(sarn::io::PIReload), m_id),
                       nullptr, false);
    }

    const float aimHeight = data.attackType == ATGroundDirect ? 50.0f : 75.0f;
    auto* aim = b.make<BAPAAimAtObject3d>(bot, target, sarn::Pos3(), b.make<BAPConFalse>(), a.aim, m_id, aimHeight,
                                          150.0f);
    // The precision conditions are given the aim statement itself, so it has to be made first and
    // must live in the same tree as they do.
    BAPCondition* precision = nullptr;
    if (aim == nullptr)
        b.failed = true;
    else if (data.attackType == ATGroundDirect || data.attackType == ATGroundIndirect)
        precision = b.make<BAPCConBombPrecision3d>(aim, data.hitTolerance, data.attackType == ATGroundIndirect);
    else
        precision = b.make<BAPCConPrecision3d>(target, aim, data.hitTolerance, !wt.m_burst);
    // An indirect shot is judged by its predicted impact alone; the others must also have the
    // target within the weapon's maximum range.
    BAPCondition* firing =
        data.attackType == ATGroundIndirect
            ? b.conditions<BAPConAnd>({precision})
            : b.conditions<BAPConAnd>({b.make<BAPConObjectDistance>(target, wt.m_maxRange, false, false), precision});

    // A weapon without a fire channel is aimed and never fired.
    BAPStatement* trigger = nullptr;
    const std::uint64_t fireMask = channelBit(wt.m_weaponFire);
    const auto fire = static_cast<PlayerInputMap>(wt.m_weaponFire);
    if (fireMask == 0) {
        // No trigger will take this condition over, so it is freed here. The flag on the weapon
        // template limits the warning to one for each template.
        delete firing;
        if (!wt.m_noFireChannelWarned) {
            wt.m_noFireChannelWarned = true;
            sarn::Debug(sarn::c_DTWarning) << "setInput out of range: " << wt.m_weaponFire
                                           << ". Max is: " << static_cast<int>(sarn::io::PINone);
        }
    } else if (firing == nullptr) {
        b.failed = true;
    } else if (wt.m_burst) {
        trigger = b.make<BAPATriggerContinously>(fire, firing, nullptr, b.make<BAPConFalse>(), fireMask, m_id);
    } else {
        trigger = b.make<BAPATrigger>(fire, firing, b.make<BAPConFalse>(), fireMask, m_id);
    }

    BAPStatement* root =
        b.group<BAPCombinerSerial>({activation, reload, b.group<BAPCombinerParallel>({aim, trigger})});
    // The builder notes failures as it goes, so a root may exist and still be incomplete; it is
    // then deleted as a whole.
    if (b.failed || root == nullptr) {
        delete root;
        return nullptr;
    }
    return root;
}

// Wraps the firing part in a loop that lasts while the target is worth attacking and sends the
// aircraft back when it leaves the battle zone. Air targets are chased; ground targets are
// attacked in passes, with a run out and a turn back between them.
BAPStatement* BBPFire3d::createPlanInternal(Bot* bot, FireData& data)
{
    Attack a;
    if (!readAttack(bot, data, a))
        return nullptr;
    // Done before the split by attack type, so a fixed weapon is selected as well.
    if (data.weaponIndex != -1)
        a.arms->setActiveWeapon(data.weaponIndex, bot->getSide());
    const unsigned target = getTarget(bot);
    Information* targetRecord = resolveInformation(target);
    const core::IAISettings* settings = core::IAISettings::instance;
    // Must come before the test for the mobile template, which a fixed weapon does not have.
    if (data.attackType == ATFixed)
        return createMobileLessAttackPlan(bot, data);
    if (data.attackType < ATAir || data.attackType > ATFixed || targetRecord == nullptr || a.mobile == nullptr ||
        settings == nullptr)
        return nullptr;
    const float sizeX = settings->getWorldMapSizeX();
    const float sizeZ = settings->getWorldMapSizeZ();
    // The middle of the map at height 200: a map of 1000 x 800 gives (500, 200, 400).
    const sarn::Pos3 centre(0.5f * sizeX, 200.0f, 0.5f * sizeZ);
    const bool lineOfFire = lineOfFireFlag(targetRecord);
    const float range = a.weaponTemplate->m_maxRange;
    const float maxSpeed = a.mobile->m_maxSpeed;
    Builder b{m_id};

    // Chosen once: a target occupied later is not tested, a weapon without heat never is.
    auto* unit = plugInOf<IPIUnit>(targetRecord, IPKUnit);
    auto* crew = unit ? aiPlugIn<AIObjectUnit>(targetRecord->getAIObject(), 3) : nullptr;
    BAPCondition* heat = nullptr;
    // The heat test becomes part of the loop condition, so when it fails the whole attack ends and
    // not just the trigger.
    if (a.weapon->hasHeat()) {
        auto* held = a.context->newVariable<Weapon*>(a.weapon);
        if (held == nullptr)
            b.failed = true;
        else
            heat = b.make<BAPConWeaponHeat>(held, data.attackType == ATAir ? 0.5f : 0.8f);
    }
    // Null entries stand for tests that do not apply. A target manned now must stay manned, while
    // one that is empty now can still be attacked.
    BAPCondition* alive = b.conditions<BAPConAnd>(
        {b.make<BAPConObjectExists>(target), crew && crew->isOccupied() ? b.make<BAPConObjectOccupied>(target) : nullptr,
         b.negate(b.make<BAPConObjectHealth>(target, 0.0f)), heat});
    BAPStatement* firing = createMobileLessAttackPlan(bot, data);
    // The firing part is made by a builder of its own, so its failure has to be carried over to
    // this one by hand.
    if (firing == nullptr)
        b.failed = true;
    // The flight back ends on a zone test of 200, while leaving the zone is judged with 150; the
    // differing values keep the two from switching at the same spot.
    BAPStatement* back = b.make<BAPAMoveTo3d>(bot, centre, centre, maxSpeed, maxSpeed,
                                              b.make<BAPConInsideBattleZone>(200.0f), a.drive, 200.0f, m_id);
    auto insideZone = [&] { return b.make<BAPConInsideBattleZone>(150.0f); };

    BAPStatement* root = nullptr;
    if (data.attackType == ATAir) {
        // Makes a new condition on each call, because the chase and the branch each need their
        // own: a node shared by two parents would be deleted twice.
        auto inReach = [&](float from) {
            return b.conditions<BAPConAnd>({b.make<BAPConObjectDistance>(target, from, range, false, false),
                                            b.make<BAPConObjectLineOfFire>(target, lineOfFire)});
        };
        BAPStatement* chase = b.make<BAPAMoveTo3dObject>(target, data.approachDistance, maxSpeed, 0.5f * maxSpeed,
                                                         50.0f, inReach(0.8f), a.drive, m_id);
        // Read from the outside in: while the target is worth attacking, fly back if outside the
        // zone, fire if in reach, and chase otherwise.
        root = b.make<BAPFlowCWhile>(
            alive, b.iff(insideZone(), b.iff(inReach(0.9f), firing, chase, false), back, true), m_id);
    } else {
        const bool bombing = data.attackType == ATGroundIndirect;
        const float height = bombing ? 100.0f : 200.0f;
        // The distance from the target at which a run out ends: a turn radius of 80 gives 104 for
        // bombing, and a range of 400 gives 600 for a direct attack.
        const float run = bombing ? 1.3f * a.mobile->m_turnRadius : 1.5f * range;
        // The distance test is negated, so the run is done once the target is farther away than
        // run.
        auto runDone = [&] { return b.negate(b.make<BAPConObjectDistance>(target, run, false, true)); };
        BAPStatement* runOut = nullptr;
        const sarn::Pos3 at = a.vehicle->getPosition();
        const sarn::Vec3 forward = a.vehicle->getTransformation().getRow(2);
        const float px = at.x + run * forward.x;
        const float pz = at.z + run * forward.z;
        // Only a bombing run is checked against the map's edges. The position and heading are read
        // once, while the plan is built, so a border point stays the same for the life of the
        // plan.
        if (!bombing || (px >= 0.0f && px <= sizeX && pz >= 0.0f && pz <= sizeZ))
            runOut = b.make<BAPAMoveTo3dDirection>(1.5f * range, maxSpeed, maxSpeed, runDone(), a.drive, height, m_id);
        else
            runOut = b.make<BAPAMoveTo3dDirection>(borderPoint(at, forward, run, sizeX, sizeZ), maxSpeed, maxSpeed,
                                                   forward, runDone(), a.drive, height, m_id);
        // Heads for the target again after the run out and ends as soon as the target is in front.
        BAPStatement* turnBack = b.make<BAPAMoveTo3dObject>(target, data.approachDistance, maxSpeed, maxSpeed, height,
                                                            b.make<BAPConObjectInFront>(target, 0.0f), a.drive, m_id);
        // The turn lock is on during the attack and taken off for the turn, so each branch sets it
        // before or beside its own movement.
        BAPStatement* attacking = b.group<BAPCombinerParallel>({b.make<BAPICTurnLock>(true), firing});
        BAPStatement* turning = b.group<BAPCombinerParallel>(
            {b.make<BAPICTurnLock>(false), b.group<BAPCombinerSerial>({runOut, turnBack})});
        // With the target in front the aircraft attacks; otherwise it runs out and turns, which
        // brings the target to the front for the next pass.
        BAPStatement* pass = b.iff(b.conditions<BAPConAnd>({b.make<BAPConObjectInFront>(target, 10.0f)}), attacking,
                                   turning, true);
        // The loop can end in the middle of an attack with the lock still on, so a last step after
        // it releases the lock.
        root = b.group<BAPCombinerSerial>(
            {b.make<BAPFlowCWhile>(alive, b.iff(insideZone(), pass, back, true), m_id), b.make<BAPICTurnLock>(false)});
    }
    if (b.failed || root == nullptr) {
        delete root;
        return nullptr;
    }
    return root;
}

} // namespace kelv::vh::ai
