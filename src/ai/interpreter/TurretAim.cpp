/*
 * Finds the direction a turret weapon must point in and moves its aim channels towards it.
 * turretAimVector solves for the direction from the weapon, a velocity such as ownVelocityOf
 * gives, and the aim statement; keyTurretAim and sampleAim work on such a direction. The errors
 * left over live in the statement, which both turretAimVector and keyTurretAim write, so steps on
 * one statement build on each other.
 */
#include "ai/interpreter/TurretAim.h"

#include <cmath>

#include "ai/bot/FireCorrectionData.h"
#include "ai/interpreter/ControlFunctions.h"
#include "ai/interpreter/EntryParts.h"
#include "ai/interpreter/InputChannels.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/knowledge/Weapon.h"
#include "ai/plan/BAPAimAt.h"

namespace kelv::vh::ai {

namespace {

constexpr float c_pi = 3.1415927f;
constexpr float c_halfPi = 1.5707964f;

// NaN passes through both tests, so a direction has to be finite before it gets here.
float clamp1(float v) { return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v); }

bool finite(const sarn::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

IPIMobile* mobileOf(Information* information)
{
    return information ? dynamic_cast<IPIMobile*>(information->getPlugIn(IPKMobile)) : nullptr;
}

} // namespace

sarn::Vec3 ownVelocityOf(Information* information, int side)
{
    if (IPIMobile* mobile = mobileOf(information))
        return mobile->getSpeed();
    IAIObject* object = information ? information->getAIObject() : nullptr;
    if (object == nullptr || object->isPrimary())
        return sarn::Vec3();
    // Reached by a part without motion of its own; the primary object's record is looked up for
    // the same side, and a missing one ends in zero velocity.
    IAIObject* primary = object->getPrimaryObject();
    IPIMobile* carrier = primary && primary != object ? mobileOf(resolveInformation(primary->getInformation(side)))
                                                      : nullptr;
    return carrier ? carrier->getSpeed() : sarn::Vec3();
}

bool turretAimVector(BAPAAimAt& aim, Weapon& weapon, const sarn::Vec3& ownVelocity, Bot* bot, sarn::Vec3& a)
{
    const sarn::Mat4 frame = weapon.getAbsoluteTransformation();
    const WeaponTemplate* t = weapon.getTemplate();
    const float drag = t ? t->m_drag : 0.0f;
    const bool indirect = t && t->m_indirect;
    // A solution with a NaN or infinite part is refused like a failed one, and the straight line
    // is tried.
    if (aim.getAimVec(frame, weapon.getProjectileOrigin(), ownVelocity, weapon.hasAsynchronousFire(),
                      weapon.getActiveBarellOffset(), a, 0.5f, drag, weapon.getExitVelocity(),
                      weapon.getGravityModifier(), indirect, bot) &&
        finite(a))
        return true;
    sarn::Vec3 line;
    if (aim.getVectorToTarget(frame.getRow(3), line) && finite(line)) {
        a = unitOrZero(line);
        return true;
    }
    // The largest error keeps the weapon from looking lined up. The vertical error is left alone,
    // and a may hold a refused solution, so it is not to be used after false.
    aim.m_remainingHorizontalError = c_pi;
    return false;
}

void keyTurretAim(const sarn::Vec3& a, const sarn::Mat4& weapon, BAPAAimAt& aim, const AITemplateControlInfo& t,
                  sarn::io::PlayerInput* input)
{
    const float vertical = std::acos(clamp1(sarn::dot(a, weapon.getRow(1)))) - c_halfPi;
    float horizontal = std::acos(clamp1(sarn::dot(a, weapon.getRow(0)))) - c_halfPi;
    // The angle above reaches a quarter turn each way, so a target behind is folded out: a dot of
    // 0.5 with the right axis gives about -0.52 ahead and -2.62 behind, and dead astern gives pi.
    if (sarn::dot(a, weapon.getRow(2)) < 0.0f)
        horizontal = (horizontal < 0.0f ? -c_pi : c_pi) - horizontal;

    float up = readInput(input, t.m_aimVerticalControl);
    float side = readInput(input, t.m_aimHorizontalControl);
    updateAngle(vertical, vertical - aim.m_remainingVerticalError, up, t.m_pitchSensitivity, t.m_pitchLookAhead,
                t.m_pitchScale);
    updateAngle(horizontal, horizontal - aim.m_remainingHorizontalError, side, t.m_rollSensitivity,
                t.m_rollLookAhead, t.m_rollScale);
    writeInput(input, t.m_aimVerticalControl, up, t.m_noChannelWarned);
    writeInput(input, t.m_aimHorizontalControl, side, t.m_noChannelWarned);
    // Stored after both updates, which take their change from the former values.
    aim.m_remainingVerticalError = vertical;
    aim.m_remainingHorizontalError = horizontal;
}

void sampleAim(FireCorrectionData* record, const sarn::Vec3& a, const BAPAAimAt& aim)
{
    if (record == nullptr)
        return;
    // Without a solution there is no prediction: the record keeps its last
    // point rather than take the map's origin.
    sarn::Pos3 predicted;
    const bool solved = aim.getPredictedPosition(predicted);
    record->aimed(a, solved ? &predicted : nullptr);
}

} // namespace kelv::vh::ai
