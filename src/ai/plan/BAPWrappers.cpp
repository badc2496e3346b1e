/*
 * Carries out the plan statements that ask something of the bot, label another statement, or
 * publish a value into a plan variable. Requests reach the bot through planBot and finish in one
 * step, while labels hand the step to the wrapped statement through runChild. The publishing
 * statements write into variables they do not delete, so those must outlive them. Firing
 * directions come from aimAtTarget, which loads the aimer through setAimerFor and then feeds it
 * the target's motion relative to the shooter.
 */
#include "ai/plan/BAPWrappers.h"

#include "ai/core/Checkpoints.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAITimer.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/knowledge/Weapon.h"
#include "ai/plan/BAPFlow.h"
#include "ai/plan/PlanBot.h"
#include "base/Debug.h"

namespace kelv::vh::ai {

// Every class the header marks VH_AI_POOLED has its line here; BAPInfoWrapper itself is not
// pooled.
VH_AI_POOL(BAPICChangeVehicle, 10)
VH_AI_POOL(BAPICScout, 10)
VH_AI_POOL(BAPICTurnLock, 10)
VH_AI_POOL(BAPIWFire, 10)
VH_AI_POOL(BAPIWMoveTo, 10)
VH_AI_POOL(BAPIWIdle, 10)
VH_AI_POOL(BAPIWRoam, 10)
VH_AI_POOL(BAPIWScout, 10)
VH_AI_POOL(BAPIWTakeCover, 5)
VH_AI_POOL(BAPIWChange, 10)
VH_AI_POOL(BAPWrapperAiming, 10)
VH_AI_POOL(BAPWrapperFinished, 10)
VH_AI_POOL(BAPWrapperWeapon, 10)

namespace {

// The flag belongs to the caller, one static for each message, so a message appears once however
// many statements trigger it.
void warnOnce(bool& warned, const char* text)
{
    if (!warned) {
        warned = true;
        sarn::Debug(sarn::c_DTWarning) << text;
    }
}

// The speed of the object's primary as the bot's side knows it.
sarn::Vec3 primarySpeed(Information* information, int side)
{
    IAIObject* object = information ? information->getAIObject() : nullptr;
    IAIObject* primary = object ? object->getPrimaryObject() : nullptr;
    Information* known = primary ? resolveInformation(primary->getInformation(side)) : nullptr;
    auto* mobile = plugInOf<IPIMobile>(known, IPKMobile);
    return mobile ? mobile->getSpeed() : sarn::Vec3(0.0f, 0.0f, 0.0f);
}

} // namespace

void setAimerFor(Aimer& aimer, Weapon& weapon)
{
    const WeaponTemplate* weaponTemplate = weapon.getWeaponTemplate();
    aimer.m_drag = weaponTemplate ? weaponTemplate->m_drag : 0.0f;
    // Zero drag leaves the inverse at 0 instead of dividing by zero; a drag of 0.5 gives 2.
    aimer.m_invDrag = aimer.m_drag != 0.0f ? 1.0f / aimer.m_drag : 0.0f;
    aimer.m_gravity = (IAIEnvironment::instance ? IAIEnvironment::instance->getGravity() : 0.0f) *
                      weapon.getGravityModifier();
    aimer.m_speed = weapon.getExitVelocity();
}

// The aimer belongs to the caller and receives one more target sample on each call that gets past
// the checks, so repeated calls for one target should pass the same aimer.
bool aimAtTarget(Bot* bot, unsigned shooter, unsigned target, Aimer& aimer, sarn::Vec3& direction)
{
    Information* s = resolveInformation(shooter);
    auto* armament = plugInOf<IPIArmament>(s, IPKArmament);
    if (!s || !s->getPlugIn(IPKControlInfo) || !armament)
        return false;
    Weapon* w = armament->getWeapon(armament->getActiveWeapon());
    Information* t = resolveInformation(target);
    if (!w || !t || !bot)
        return false;
    const int side = bot->getSide();
    const sarn::Vec3 shooterSpeed = primarySpeed(s, side);
    const sarn::Vec3 targetSpeed = primarySpeed(t, side);

    const WeaponTemplate* weaponTemplate = w->getWeaponTemplate();
    // Reloaded on every call, so a change of active weapon takes effect at the next step.
    setAimerFor(aimer, *w);

    sarn::Pos3 point = t->getPosition();
    const BotSpottedObject* seen = bot->getSpottedObjectFromHandle(target);
    // While the target is spotted, aim at the spotted point, which is stored in the target's own
    // frame and so moves and turns with it. Otherwise the target's position has to do.
    if (seen && !seen->m_lost)
        point = t->getTransformation().transformPoint(seen->m_localPoint);
    const sarn::Vec3 relative = point - w->getAbsoluteTransformation().getRow(3);
    const float now = IAITimer::instance ? IAITimer::instance->getGameTime() : 0.0f;
    // Position and speed are both relative to the shooter: a target moving at 10 with the shooter
    // following at 4 counts as moving at 6.
    aimer.addTargetSample(relative, targetSpeed - shooterSpeed, now);
    sarn::Vec3 predicted;
    return aimer.getFiringDirection(now + 0.1f, 0.5f, weaponTemplate && weaponTemplate->m_indirect, direction,
                                    predicted, nullptr);
}

// ---- interrupt controls

bool BAPICChangeVehicle::execute(Bot* bot, bool& ok, bool& done)
{
    // A bot without the plan face drops the request, yet the statement still succeeds and
    // finishes, so the plan goes on. The other two requests do the same.
    if (PlanBot* p = planBot(bot))
        p->setChangeTarget(m_vehicle);
    ok = true;
    done = true;
    return true;
}

bool BAPICScout::execute(Bot* bot, bool& ok, bool& done)
{
    if (PlanBot* p = planBot(bot))
        p->scoutInterrupt();
    ok = true;
    done = true;
    return true;
}

// The lock outlasts this statement; releasing it takes another request with m_lock false.
bool BAPICTurnLock::execute(Bot* bot, bool& ok, bool& done)
{
    if (PlanBot* p = planBot(bot))
        p->setPlanLock(m_lock);
    ok = true;
    done = true;
    return true;
}

// ---- info wrappers

void BAPInfoWrapper::adopt()
{
    if (m_statement)
        m_statement->m_parent = this;
}

bool BAPInfoWrapper::execute(Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIBotActionPlan/BAPInfoWrapper", __LINE__);
    return runChild(m_statement, bot, ok, done);
}

// Passes on the wrapped statement's channels, since the wrapper drives none itself; 0 when it
// wraps nothing.
std::uint64_t BAPInfoWrapper::getControls() { return m_statement ? m_statement->getControls() : 0; }

BAPIWFire::BAPIWFire(unsigned target, bool flagA, bool flagB, int valueA, int valueB, BAPStatement* statement,
                     int planId)
    : BAPInfoWrapper(statement, planId), m_target(target), m_valueA(valueA), m_valueB(valueB), m_flagA(flagA),
      m_flagB(flagB)
{
    adopt();
}

BAPIWMoveTo::BAPIWMoveTo(const sarn::Pos3& goal, BAPStatement* statement, int planId)
    : BAPInfoWrapper(statement, planId), m_position(goal)
{
    adopt();
}

BAPIWIdle::BAPIWIdle(const sarn::Pos3& position, BAPStatement* statement, int planId)
    : BAPInfoWrapper(statement, planId), m_position(position)
{
    adopt();
}

BAPIWRoam::BAPIWRoam(unsigned object, BAPStatement* statement, int planId)
    : BAPInfoWrapper(statement, planId), m_target(object)
{
    adopt();
}

BAPIWScout::BAPIWScout(const sarn::Vec3& direction, BAPStatement* statement, int planId)
    : BAPInfoWrapper(statement, planId), m_direction(direction)
{
    adopt();
}

// m_coverObject stays 0 here, so check m_hasCoverObject before using the handle.
BAPIWTakeCover::BAPIWTakeCover(const sarn::Pos3& cover, BAPStatement* statement, int planId)
    : BAPInfoWrapper(statement, planId), m_position(cover), m_hasCoverObject(false)
{
    adopt();
}

BAPIWTakeCover::BAPIWTakeCover(unsigned coverObject, BAPStatement* statement, int planId)
    : BAPInfoWrapper(statement, planId), m_coverObject(coverObject), m_hasCoverObject(true)
{
    Information* cover = resolveInformation(coverObject);
    // Taken once: the stored position does not follow a cover object that moves later.
    m_position = cover ? cover->getPosition() : sarn::Pos3(0.0f, 0.0f, 0.0f);
    adopt();
}

BAPIWChange::BAPIWChange(unsigned vehicle, BAPStatement* statement, int planId)
    : BAPInfoWrapper(statement, planId), m_target(vehicle)
{
    adopt();
}

// ---- value wrappers

BAPWrapperAiming::BAPWrapperAiming(BAPVariable<sarn::Vec3>* direction, BAPVariable<bool>* valid, unsigned shooter,
                                   unsigned target, bool continuous)
    : BAPStatement(0), m_direction(direction), m_valid(valid), m_shooter(shooter), m_target(target),
      m_continuous(continuous)
{
}

// Two kinds of failure are kept apart. A missing shooter, weapon or target fails the statement and
// leaves both variables untouched; a target that no shot reaches counts as success with m_valid
// false.
bool BAPWrapperAiming::execute(Bot* bot, bool& ok, bool& done)
{
    Information* s = resolveInformation(m_shooter);
    auto* armament = plugInOf<IPIArmament>(s, IPKArmament);
    if (!s || !s->getPlugIn(IPKControlInfo) || !armament || !armament->getWeapon(armament->getActiveWeapon()) ||
        !resolveInformation(m_target)) {
        ok = false;
        done = true;
        return true;
    }
    sarn::Vec3 direction;
    const bool valid = aimAtTarget(bot, m_shooter, m_target, m_aimer, direction);
    // Written even when no direction was found, so readers must check the valid flag first.
    if (m_direction)
        m_direction->m_value = direction;
    if (m_valid)
        m_valid->m_value = valid;
    ok = true;
    // A continuous wrapper does not finish by itself; it ends here only through the failure branch
    // above.
    done = !m_continuous;
    return true;
}

BAPWrapperFinished::BAPWrapperFinished(BAPStatement* statement, bool finished)
    : BAPStatement(0), m_statement(statement), m_finished(finished)
{
    if (m_statement)
        m_statement->m_parent = this;
}

// The child's result and its done flag are dropped, but its ok flag stands. With no child, ok
// stays as the caller passed it.
bool BAPWrapperFinished::execute(Bot* bot, bool& ok, bool& done)
{
    if (m_statement)
        runChild(m_statement, bot, ok, done);
    done = m_finished;
    return true;
}

// This constructor leaves m_floatValue null and the float one leaves m_intValue null, so execute
// can tell from the pointers which kind to write.
BAPWrapperWeapon::BAPWrapperWeapon(ValueId id, BAPVariable<int>* value, BAPVariable<Weapon*>* weapon,
                                   bool continuous)
    : BAPStatement(0), m_valueId(id), m_intValue(value), m_weapon(weapon), m_continuous(continuous)
{
    static bool warned = false;
    if (id != MagazineAmmo)
        warnOnce(warned, "Unknown integer valueId");
}

BAPWrapperWeapon::BAPWrapperWeapon(ValueId id, BAPVariable<float>* value, BAPVariable<Weapon*>* weapon,
                                   bool continuous)
    : BAPStatement(0), m_valueId(id), m_floatValue(value), m_weapon(weapon), m_continuous(continuous)
{
    static bool warned = false;
    if (id != Heat)
        warnOnce(warned, "Unknown float valueId");
}

bool BAPWrapperWeapon::execute(Bot*, bool& ok, bool& done)
{
    // A value of the wrong kind, or of none, reads 0.
    Weapon* w = m_weapon ? m_weapon->m_value : nullptr;
    if (m_valueId != MagazineAmmo && m_valueId != Heat) {
        static bool warned = false;
        warnOnce(warned, "Unknown valueId");
    }
    if (m_intValue) {
        const std::vector<int> mags = w && m_valueId == MagazineAmmo ? w->getMags() : std::vector<int>();
        // Only the first magazine counts: magazines of 30 and 90 give 30. An int variable paired
        // with Heat gets 0.
        m_intValue->m_value = mags.empty() ? 0 : mags.front();
    }
    if (m_floatValue)
        m_floatValue->m_value = w && m_valueId == Heat ? w->getHeat() : 0.0f;
    ok = true;
    done = !m_continuous;
    return true;
}

} // namespace kelv::vh::ai
