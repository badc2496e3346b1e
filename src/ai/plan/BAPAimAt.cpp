/*
 * Turns a target and a weapon's frame into a firing direction. getAimVec expresses the target
 * relative to the weapon, hands that position and a relative velocity to the action's aimer as a
 * sample, then asks the aimer for a direction. The solution stays in the action, so the getters
 * for the last aim, predicted position and impact time report on the latest solve and belong after
 * it. The ground family also shifts the target by a correction kept with the bot, which correctAim
 * updates from the last tracked shot.
 */
#include "ai/plan/BAPAimAt.h"

#include <cmath>

#include "ai/core/Checkpoints.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAITimer.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/PlanBot.h"

namespace kelv::vh::ai {

VH_AI_POOL(BAPAAimAtObject, 10)
VH_AI_POOL(BAPAAimAtPoint, 10)
VH_AI_POOL(BAPAAimAtObject3d, 5)
VH_AI_POOL(BAPAAimAtPoint3d, 5)

namespace {

// Samples and queries share this clock; without a timer it stands at 0.
float gameTime() { return IAITimer::instance ? IAITimer::instance->getGameTime() : 0.0f; }

float worldGravity() { return IAIEnvironment::instance ? IAIEnvironment::instance->getGravity() : 0.0f; }

// A drag of 0 stores an inverse of 0 instead of dividing by zero. Gravity is scaled per weapon: a
// world value of 10 with a scale of 0.5 gives 5.
void setAimer(Aimer& aimer, float drag, float speed, float gravityScale)
{
    aimer.m_drag = drag;
    aimer.m_invDrag = drag != 0.0f ? 1.0f / drag : 0.0f;
    aimer.m_speed = speed;
    aimer.m_gravity = worldGravity() * gravityScale;
}

// The point seen on a target, in world coordinates; false without a sighting.
bool sightedPoint(Bot* bot, unsigned target, Information* t, sarn::Pos3& out)
{
    const BotSpottedObject* seen = bot ? bot->getSpottedObjectFromHandle(target) : nullptr;
    if (!seen)
        return false;
    IAIObject* object = t->getAIObject();
    // The seen point is kept in the target's own coordinates, so it moves and turns with the
    // target. The object's transformation is preferred; the record's serves when there is no
    // object.
    const sarn::Mat4 m = object ? object->getTransformation() : t->getTransformation();
    out = m.transformPoint(seen->m_localPoint);
    return true;
}

// A target's speed, or that of its primary when it is a part.
sarn::Vec3 targetSpeed(Bot* bot, Information* t)
{
    if (auto* mobile = plugInOf<IPIMobile>(t, IPKMobile))
        return mobile->getSpeed();
    // A part without a mobile plug-in of its own, on a moving primary, still needs lead, so the
    // primary's speed is looked up through the record of the bot's side. If that fails too, the
    // target counts as standing still.
    IAIObject* object = t->getAIObject();
    if (bot && object && !object->isPrimary())
        if (IAIObject* primary = object->getPrimaryObject())
            if (auto* mobile = plugInOf<IPIMobile>(resolveInformation(primary->getInformation(bot->getSide())),
                                                   IPKMobile))
                return mobile->getSpeed();
    return sarn::Vec3(0.0f, 0.0f, 0.0f);
}

bool finite(const sarn::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

// ---- the ground family

bool BAPAAimAt::execute(Bot*, bool& ok, bool& done)
{
    checkpointPassed("AIBotActionPlan/BAPAAimAt", __LINE__);
    return failWithoutExecutor(ok, done);
}

// The constructors pass plan id 0 to the base, so the real id, the controls and the ownership of
// the break condition are set here. The destructor deletes that condition, so it must not be
// shared.
void BAPAAimAt::take(BAPCondition* breakCondition, std::uint64_t controls, int planId)
{
    m_breakCondition = breakCondition;
    ownCondition(m_breakCondition, this);
    m_controls = controls;
    m_planId = planId;
}

bool BAPAAimAt::getLastAimVec(sarn::Vec3& out) const
{
    if (m_aimingValid)
        out = m_aimVec;
    return m_aimingValid;
}

bool BAPAAimAt::getPredictedPosition(sarn::Pos3& out) const
{
    if (m_aimingValid)
        out = m_predictedPosition;
    return m_aimingValid;
}

bool BAPAAimAt::getImpactTime(float& out) const
{
    if (m_aimingValid)
        out = m_impactTime;
    return m_aimingValid;
}

void BAPAAimAt::getImpactPosition(sarn::Vec3& out, float t) const
{
    sarn::Vec3 along;
    // The aimer answers with a displacement along the forward axis, row 2; adding the frame's
    // origin, row 3, makes it a world position.
    m_aimer.getImpactPosition(along, m_aimerTransform.getRow(2), t);
    out = m_aimerTransform.getRow(3) + along;
}

sarn::Vec3 BAPAAimAt::prepare(const sarn::Mat4& frame, const sarn::Vec3& muzzleOffset, bool scaleOffset,
                              const sarn::Vec3& offsetScale, float drag, float speed, float gravityScale)
{
    m_aimerTransform = frame;
    // The offset is in the weapon's axes and is scaled before it is turned into the world: 2
    // forward with a z scale of 1.5 puts the muzzle 3 along row 2 from the frame's origin.
    sarn::Vec3 offset = muzzleOffset;
    if (scaleOffset)
        offset = sarn::Vec3(offset.x * offsetScale.x, offset.y * offsetScale.y, offset.z * offsetScale.z);
    setAimer(m_aimer, drag, speed, gravityScale);
    return frame.getRow(3) + frame.getRow(0) * offset.x + frame.getRow(1) * offset.y + frame.getRow(2) * offset.z;
}

bool BAPAAimAt::solve(const sarn::Vec3& relativeTarget, const sarn::Vec3& relativeVelocity, float precision,
                      bool highArc)
{
    // One reading of the clock stamps the sample and the query, so the direction is asked for the
    // very moment of the newest sample. The sample has to go in first.
    const float now = gameTime();
    m_aimer.addTargetSample(relativeTarget, relativeVelocity, now);
    m_aimingValid = m_aimer.getFiringDirection(now, precision, highArc, m_aimVec, m_predictedPosition, &m_impactTime);
    return m_aimingValid;
}

sarn::Vec3 BAPAAimAt::correctAim(Bot* bot)
{
    PlanBot* p = planBot(bot);
    AimCorrection shot;
    if (!p || !p->getAimCorrection(shot) || !shot.correction || !shot.hasProjectileData)
        return sarn::Vec3(0.0f, 0.0f, 0.0f);
    // A reference to the stored correction, so the changes below last into later calls.
    sarn::Vec3& correction = *shot.correction;
    // The flag marks a tracked shot not yet learnt from. Both learning branches clear it, so a
    // shot counts once however often the aim is asked for. The fade works per call, not per
    // second: 100 idle calls leave about 37 percent.
    if (!*shot.hasProjectileData) {
        // Idle a while: the correction fades slowly.
        if (gameTime() - shot.lastFiringTime > 10.0f)
            correction = correction * 0.99f;
    } else if (!shot.passedPoint) {
        // Short of the target: aim higher by a tenth of the horizontal miss.
        const float dx = shot.projectileTargetPoint.x - shot.prePoint.x;
        const float dz = shot.projectileTargetPoint.z - shot.prePoint.z;
        // The miss is measured on the ground plane: 30 in x and 40 in z make 50, which raises the
        // correction by 5.
        correction.y += 0.1f * std::sqrt(dx * dx + dz * dz);
        *shot.hasProjectileData = false;
    } else {
        // The shot got past its target point, so its direction, from the firing position to the
        // point recorded after passing, is compared with the direction to the target.
        sarn::Vec3 d = shot.postPoint - shot.firePosition;
        const sarn::Vec3 e = shot.projectileTargetPoint - shot.firePosition;
        sarn::Vec3 flatE(e.x, 0.0f, e.z);
        flatE.normalize();
        // c and s are the parts of the shot along and across the flat direction to the target.
        // Dividing c by their length leaves the cosine of the horizontal angle between the two.
        float c = d.x * flatE.x + d.z * flatE.z;
        const float s = d.z * flatE.x - d.x * flatE.z;
        const float length = std::sqrt(c * c + s * s);
        c = length > 0.0f ? c / length : 0.0f;
        // At right angles the range is not defined: that shot teaches nothing.
        if (std::fabs(c) >= 1e-6f) {
            // Dividing by the cosine lengthens the range until the shot is level with the target.
            // For a target 100 ahead in z and a shot 10 off in x at that depth, the cosine is
            // about 0.995 and the range about 100.5.
            const float range = e.length() / c;
            d.normalize();
            // A share of 0.8 of the miss is taken back: in that example x is 10 too far, so the
            // correction's x falls by 8.
            correction = correction + (shot.projectileTargetPoint - (shot.firePosition + d * range)) * 0.8f;
        }
        *shot.hasProjectileData = false;
    }
    // One infinite or NaN component would spoil every later sum, so the stored correction starts
    // again from zero.
    if (!finite(correction))
        correction = sarn::Vec3(0.0f, 0.0f, 0.0f);
    return correction;
}

BAPAAimAtObject::BAPAAimAtObject(Bot* bot, unsigned target, const sarn::Pos3& aimOffset,
                                 BAPCondition* breakCondition, std::uint64_t controls, int planId,
                                 bool useInformationPosition, BAPVariable<bool>* valid, BAPVariable<sarn::Vec3>* aim)
    : BAPAAimAt(valid, aim), m_bot(bot), m_target(target), m_useInformationPosition(useInformationPosition)
{
    m_aimOffset = aimOffset;
    take(breakCondition, controls, planId);
}

bool BAPAAimAtObject::getAimVec(const sarn::Mat4& frame, const sarn::Vec3& muzzleOffset,
                                const sarn::Vec3& shooterVelocity, bool scaleOffset, const sarn::Vec3& offsetScale,
                                sarn::Vec3& aimVec, float precision, float drag, float speed, float gravityScale,
                                bool highArc, Bot* bot)
{
    checkpointPassed("AIBotActionPlan/BAPAAimAtObject", __LINE__);
    // With both variables present the aim comes ready made from them: nothing is solved, and the
    // stored solution and the bot's correction stay untouched.
    if (m_validVariable && m_aimVariable) {
        aimVec = m_aimVariable->m_value;
        return m_validVariable->m_value;
    }
    // Runs before the target is looked up, so a tracked shot is learnt from even when the target's
    // record has gone.
    const sarn::Vec3 correction = correctAim(bot);
    Information* t = resolveInformation(m_target);
    if (!t)
        return false;
    const sarn::Vec3 muzzle = prepare(frame, muzzleOffset, scaleOffset, offsetScale, drag, speed, gravityScale);
    sarn::Pos3 point;
    // Without a sighting the record's position is used only if the action was built to allow it;
    // otherwise there is no aim, and the stored solution remains that of the previous call.
    if (!sightedPoint(bot, m_target, t, point)) {
        if (!m_useInformationPosition)
            return false;
        point = t->getPosition();
    }
    const sarn::Vec3 relative = point - muzzle + m_aimOffset + correction;
    // The aimer works relative to the shooter: a target at 20 followed by a shooter at 5 along the
    // same line is sampled at 15.
    solve(relative, targetSpeed(bot, t) - shooterVelocity, precision, highArc);
    // The aimer's prediction is relative to the muzzle and includes the correction. Adding one and
    // removing the other gives the expected world position, aim offset included, rather than the
    // shifted point that is aimed at.
    m_predictedPosition = m_predictedPosition + muzzle - correction;
    aimVec = m_aimVec;
    return m_aimingValid;
}

bool BAPAAimAtObject::getVectorToTarget(const sarn::Pos3& from, sarn::Vec3& out) const
{
    Information* t = resolveInformation(m_target);
    if (!t)
        return false;
    // Measures to the record's position, without the sighted point, aim offset or correction.
    out = t->getPosition() - from;
    return true;
}

BAPAAimAtPoint::BAPAAimAtPoint(Bot* bot, BAPVariable<sarn::Vec3>* point, const sarn::Vec3& aimOffset,
                               BAPCondition* breakCondition, std::uint64_t controls, int planId,
                               BAPVariable<bool>* valid, BAPVariable<sarn::Vec3>* aim)
    : BAPAAimAt(valid, aim), m_point(point), m_bot(bot)
{
    m_aimOffset = aimOffset;
    take(breakCondition, controls, planId);
}

bool BAPAAimAtPoint::getAimVec(const sarn::Mat4& frame, const sarn::Vec3& muzzleOffset,
                               const sarn::Vec3& shooterVelocity, bool scaleOffset, const sarn::Vec3& offsetScale,
                               sarn::Vec3& aimVec, float precision, float drag, float speed, float gravityScale,
                               bool highArc, Bot* bot)
{
    const sarn::Vec3 correction = correctAim(bot);
    // The variable is read at each call, so a script can move the point while the action runs.
    // Null means no aim.
    if (!m_point)
        return false;
    const sarn::Vec3 muzzle = prepare(frame, muzzleOffset, scaleOffset, offsetScale, drag, speed, gravityScale);
    const sarn::Vec3 relative = m_point->m_value - muzzle + m_aimOffset + correction;
    // The point is sampled as standing still, so its relative velocity is the shooter's reversed:
    // driving at 5 towards it makes it approach at 5.
    solve(relative, sarn::Vec3(0.0f, 0.0f, 0.0f) - shooterVelocity, precision, highArc);
    m_predictedPosition = m_predictedPosition + muzzle - correction;
    aimVec = m_aimVec;
    return m_aimingValid;
}

bool BAPAAimAtPoint::getVectorToTarget(const sarn::Pos3& from, sarn::Vec3& out) const
{
    if (!m_point)
        return false;
    out = m_point->m_value - from;
    return true;
}

// ---- the aircraft family

BAPAAimAt3d::BAPAAimAt3d(const sarn::Vec3& aimOffset, BAPCondition* breakCondition, std::uint64_t controls,
                         int planId, float a, float b)
    : BAPAction(planId), m_breakCondition(breakCondition), m_aimOffset(aimOffset), m_controlValue(a), m_extraValue(b)
{
    m_controls = controls;
    // From here on the condition belongs to this action, whose destructor deletes it; null is
    // allowed.
    ownCondition(m_breakCondition, this);
}

bool BAPAAimAt3d::execute(Bot*, bool& ok, bool& done)
{
    checkpointPassed("AIBotActionPlan/BAPAAimAt3d", __LINE__);
    return failWithoutExecutor(ok, done);
}

bool BAPAAimAt3d::getLastAimVec(sarn::Vec3& out)
{
    out = m_aimVec;
    return m_aimingValid;
}

bool BAPAAimAt3d::getPredictedPosition(sarn::Vec3& out) const
{
    out = m_predictedPosition;
    return m_aimingValid;
}

bool BAPAAimAt3d::getImpactTime(float& out) const
{
    out = m_impactTime;
    return m_aimingValid;
}

void BAPAAimAt3d::getImpactPosition(sarn::Vec3& out, float t) const
{
    sarn::Vec3 along;
    m_aimer.getImpactPosition(along, m_aimerTransform.getRow(2), t);
    out = muzzle() + along;
}

bool BAPAAimAt3d::getNearestImpactPosition(sarn::Vec3& out, float& time) const
{
    sarn::Vec3 impact;
    const bool found = m_aimer.getNearestImpactPoint(m_aimerTransform.getRow(2), impact, time);
    // Written even when no nearest point was found, so the caller must go by the result.
    out = impact + muzzle();
    return found;
}

void BAPAAimAt3d::getPredictedPosition(float dt, sarn::Vec3& out) const
{
    // The samples carry game time, so the offset is added to the present game time. The answer is
    // relative to the weapon until the frame's origin is added.
    m_aimer.getPredictedTargetPosition(gameTime() + dt, out);
    out = out + muzzle();
}

BAPAAimAtObject3d::BAPAAimAtObject3d(Bot* bot, unsigned target, const sarn::Pos3& aimOffset,
                                     BAPCondition* breakCondition, std::uint64_t controls, int planId, float a,
                                     float b)
    : BAPAAimAt3d(aimOffset, breakCondition, controls, planId, a, b), m_bot(bot), m_target(target)
{
}

bool BAPAAimAtObject3d::getVectorToTarget(const sarn::Pos3& from, sarn::Vec3& out) const
{
    Information* t = resolveInformation(m_target);
    if (!t)
        return false;
    out = t->getPosition() - from;
    return true;
}

bool BAPAAimAtObject3d::getAimVec(const sarn::Mat4& frame, const sarn::Vec3& muzzleOffset,
                                  const sarn::Vec3& shooterVelocity, sarn::Vec3& aimVec, float precision, float drag,
                                  float speed, float gravityScale, bool highArc)
{
    Information* t = resolveInformation(m_target);
    if (!t)
        return false;
    m_aimerTransform = frame;
    // Moves the frame's origin by the offset along the frame's three axes; unlike the ground
    // family, no scale is applied.
    const sarn::Vec3 muzzle = frame.getRow(3) + frame.getRow(0) * muzzleOffset.x + frame.getRow(1) * muzzleOffset.y +
                              frame.getRow(2) * muzzleOffset.z;
    setAimer(m_aimer, drag, speed, gravityScale);
    sarn::Pos3 point;
    // A missing sighting never ends the aim here: the record's position steps in without a flag to
    // permit it.
    if (!sightedPoint(m_bot, m_target, t, point))
        point = t->getPosition();
    const float now = gameTime();
    m_aimer.addTargetSample(point - muzzle + m_aimOffset, targetSpeed(m_bot, t) - shooterVelocity, now);
    m_aimingValid = m_aimer.getFiringDirection(now, precision, highArc, aimVec, m_predictedPosition, &m_impactTime);
    m_aimVec = aimVec;
    // Turns the muzzle-relative prediction into a world position; there is no correction to take
    // out again.
    m_predictedPosition = m_predictedPosition + muzzle;
    return m_aimingValid;
}

BAPAAimAtPoint3d::BAPAAimAtPoint3d(const sarn::Pos3& point, const sarn::Pos3& offset, BAPCondition* breakCondition,
                                   std::uint64_t controls, int planId, float a, float b)
    : BAPAAimAt3d(offset, breakCondition, controls, planId, a, b), m_point(point + offset)
{
}

bool BAPAAimAtPoint3d::getVectorToTarget(const sarn::Pos3& from, sarn::Vec3& out) const
{
    // The constructor has already added the offset to m_point, and the point is held by value, so
    // this cannot fail.
    out = m_point - from;
    return true;
}

bool BAPAAimAtPoint3d::getAimVec(const sarn::Mat4& frame, const sarn::Vec3& muzzleOffset,
                                 const sarn::Vec3& shooterVelocity, sarn::Vec3& aimVec, float precision, float drag,
                                 float speed, float gravityScale, bool highArc)
{
    checkpointPassed("AIBotActionPlan/BAPAAimAtPoint3d", __LINE__);
    setAimer(m_aimer, drag, speed, gravityScale);
    const float now = gameTime();
    m_aimer.addTargetSample(m_point - frame.getRow(3) + m_aimOffset + muzzleOffset, shooterVelocity, now);
    m_aimingValid = m_aimer.getFiringDirection(now, precision, highArc, m_aimVec, m_predictedPosition, &m_impactTime);
    // Copied out whether or not a solution was found; the result tells the caller if it may be
    // used.
    aimVec = m_aimVec;
    m_predictedPosition = m_predictedPosition + m_storedMuzzle;
    return m_aimingValid;
}

} // namespace kelv::vh::ai
