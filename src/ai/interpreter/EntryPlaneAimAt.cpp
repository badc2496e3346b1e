/*
 * Solves the firing aim of the aircraft's active weapon for the statement's object or point and
 * steers the nose along the result. Each step needs, in turn, the right statement, a flying
 * aircraft and a weapon with a template; without one of them the statement ends as failed. An aim
 * that cannot be computed is replaced by a fallback line before PlaneControl gets the direction. A
 * break condition that holds still lets this step steer.
 */
#include "ai/interpreter/EntryPlaneAimAt.h"

#include "ai/core/AIEnums.h"
#include "ai/interpreter/EntryParts.h"
#include "ai/interpreter/PlaneControl.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/knowledge/Weapon.h"
#include "ai/plan/BAPAimAt.h"

namespace kelv::vh::ai {

using sarn::Vec3;

namespace {

Vec3 flatFacing(Information* own)
{
    Vec3 f = own->getFaceing();
    f.y = 0.0f;
    f.normalize();
    return f;
}

// The line to the target when the aim cannot be computed; false without one.
bool fallBack(BAPAAimAt3d& aim, Information* own, bool flatten, Vec3& a)
{
    if (!aim.getVectorToTarget(own->getPosition(), a))
        return false;
    if (flatten)
        a.y = 0.0f;
    // A line no longer than 1 gives way to the level heading: a target 200 straight below flattens
    // to length 0, which has no direction to normalise.
    if (a.length() > 1.0f)
        a.normalize();
    else
        a = flatFacing(own);
    return true;
}

} // namespace

bool EntryPlaneAimAt::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    auto* aim = dynamic_cast<BAPAAimAt3d*>(statement);
    if (aim == nullptr) {
        ok = false;
        done = true;
        return true;
    }
    ok = true;
    done = aim->m_breakCondition && aim->m_breakCondition->evaluate(bot);
    IPIMobile* mobile = nullptr;
    Information* own = flyingEquipment(bot, mobile);
    auto* armament = own ? dynamic_cast<IPIArmament*>(own->getPlugIn(IPKArmament)) : nullptr;
    Weapon* weapon = armament ? armament->getWeapon(armament->getActiveWeapon()) : nullptr;
    const WeaponTemplate* kind = weapon ? weapon->getTemplate() : nullptr;
    if (kind == nullptr) {
        ok = false;
        done = true;
        return true;
    }
    const bool indirect = kind->m_indirect;
    const float drag = kind->m_drag;
    const float speed = mobile->getSpeedMagnitude();
    // An object whose record is gone leaves this null and is then handled as a point.
    Information* target = nullptr;
    if (aim->getAimAtType() == BAPAAimAt::AATObject)
        target = resolveInformation(aim->getTargetHandle());

    Vec3 a;
    float floor = 1.0f;
    const sarn::Mat4 frame = weapon->getAbsoluteTransformation();
    // An air target or a point is solved with the aircraft's velocity as a vector; for other
    // targets that vector is zero and the speed is added to the exit velocity, so exit 50 at speed
    // 100 is solved as 150.
    if (target == nullptr || target->isOfType(ITAir)) {
        if (!aim->getAimVec(frame, weapon->getProjectileOrigin(), mobile->getSpeed(), a, 0.5f, drag,
                            weapon->getExitVelocity(), weapon->getGravityModifier(), indirect) &&
            !fallBack(*aim, own, false, a)) {
            ok = false;
            done = true;
            return true;
        }
    } else {
        floor = 0.5f;
        bool aimed = aim->getAimVec(frame, weapon->getProjectileOrigin(), Vec3(), a, 0.75f, drag,
                                    weapon->getExitVelocity() + speed, weapon->getGravityModifier(), false);
        if (aimed && indirect) {
            // Bombs fly along the flat line; straight down gives none.
            a.y = 0.0f;
            aimed = a.length() >= 0.001f;
            if (aimed)
                a.normalize();
        }
        if (!aimed && !fallBack(*aim, own, true, a)) {
            ok = false;
            done = true;
            return true;
        }
    }
    ok = PlaneControl::aimAtDirection(bot, own, a, floor, aim->m_controlValue, inputOf(bot));
    return true;
}

} // namespace kelv::vh::ai
