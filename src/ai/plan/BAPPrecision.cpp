/*
 * Decides whether a bot looks or aims precisely enough. The look condition compares the camera's
 * forward axis with the wanted direction; the others square the distance between where the target
 * is predicted to be and where the shot lands, both taken from the aim action, which must hold a
 * valid solution first. They pass at once when the miss is small enough, or wait until it has
 * stopped shrinking, keeping the closest miss between calls. Precise moments are stamped on the
 * bot.
 */
#include "ai/plan/BAPPrecision.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ai/core/IAIDebugRenderer.h"
#include "ai/core/IAITimer.h"
#include "ai/knowledge/AIPlayer.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/knowledge/Weapon.h"
#include "ai/plan/BAPAimAt.h"
#include "ai/plan/BAPLook.h"
#include "ai/plan/PlanBot.h"

namespace kelv::vh::ai {

VH_AI_POOL(BAPCConLookDeviation, 10)
VH_AI_POOL(BAPCConPrecision, 10)
VH_AI_POOL(BAPCConPrecision3d, 10)
VH_AI_POOL(BAPCConBombPrecision3d, 5)

namespace {

// Means no approach has been measured yet: any ordinary miss is smaller and becomes the first
// closest.
constexpr float c_noClosest = std::numeric_limits<float>::max();

float gameTime() { return IAITimer::instance ? IAITimer::instance->getGameTime() : 0.0f; }

// The floor equals a precision of 0.1: asking for 0.05 gives 0.0025, which is raised to 0.01.
float precisionSq(float precision) { return std::max(precision * precision, 0.01f); }

void stamp(Bot* bot)
{
    if (PlanBot* p = planBot(bot))
        p->setHadPrecisionTimeStamp(gameTime());
}

float distanceSq(const sarn::Vec3& a, const sarn::Vec3& b) { return (a - b).lengthSqr(); }

// The squared miss at the predicted impact time, from what the aim action
// solved last.
template <class Aim>
float impactMissSq(Aim* aim)
{
    float t = 0.0f;
    sarn::Vec3 p, q;
    aim->getImpactTime(t);
    aim->getPredictedPosition(p);
    // The impact time is a point in game time, while this call wants the time left: impact at 42.5
    // with the clock at 40 passes 2.5.
    aim->getImpactPosition(q, t - gameTime());
    return distanceSq(p, q);
}

// One step of waiting for the closest approach: false while the miss shrinks,
// then whether the closest was precise, starting over.
bool closestApproach(float d2, float precisionSq, float& closestSq, Bot* bot)
{
    // With a limit of 4, misses of 9, 3 and 5 give false, false (but stamped), then true, as the
    // closest was 3. An unchanged miss still counts as approaching. A closest of 0.01 or less ends
    // the wait at the next call and always passes, since no limit is below 0.01.
    if (closestSq > 0.01f && d2 <= closestSq) {
        closestSq = d2;
        if (d2 <= precisionSq)
            stamp(bot);
        return false;
    }
    const bool result = closestSq <= precisionSq;
    closestSq = c_noClosest;
    return result;
}

bool unitFlat(sarn::Vec3& v, float minimum)
{
    v.y = 0.0f;
    const float length = v.length();
    if (length < minimum)
        return false;
    v = v * (1.0f / length);
    return true;
}

} // namespace

// Within 0 to pi the cosine only falls as the angle grows, so evaluate can compare cosines instead
// of angles: 0.5 radians becomes a minimum of about 0.878.
BAPCConLookDeviation::BAPCConLookDeviation(BAPALook* lookAction, float maxAngle, bool horizontalOnly)
    : m_minCosine(std::cos(std::clamp(maxAngle, 0.0f, 3.14159265f))), m_lookAction(lookAction),
      m_horizontalOnly(horizontalOnly)
{
}

bool BAPCConLookDeviation::evaluate(Bot* bot)
{
    if (!bot || !resolveInformation(bot->getCurrentEquipment()) || !m_lookAction)
        return false;
    bool ok = false;
    sarn::Vec3 direction = m_lookAction->getLookDirection(ok);
    if (!ok)
        return false;
    PlanBot* p = planBot(bot);
    AIPlayer* player = p ? p->getAIPlayer() : nullptr;
    float value;
    // Both vectors are flattened and rescaled, so pitch has no effect; if either is nearly
    // vertical there is no heading to compare and the condition fails.
    if (m_horizontalOnly) {
        if (!unitFlat(direction, 0.0001f) || !player)
            return false;
        sarn::Vec3 camera = player->getCameraTransformation().getRow(2);
        if (!unitFlat(camera, 0.0001f))
            return false;
        value = sarn::dot(direction, camera);
    } else {
        const float length = direction.length();
        if (length < 0.001f || !player)
            return false;
        value = sarn::dot(direction * (1.0f / length), player->getCameraTransformation().getRow(2));
    }
    return value >= m_minCosine;
}

BAPCConPrecision::BAPCConPrecision(unsigned target, BAPAAimAt* aimAction, float precision, bool waitForClosest)
    : m_target(target), m_precisionSq(precisionSq(precision)), m_aimAction(aimAction),
      m_waitForClosest(waitForClosest), m_closestSq(c_noClosest)
{
}

bool BAPCConPrecision::evaluate(Bot* bot)
{
    if (!m_aimAction || !m_aimAction->isAimingValid() || !resolveInformation(m_target))
        return false;
    sarn::Vec3 a;
    m_aimAction->getLastAimVec(a);
    Information* own = bot ? resolveInformation(bot->getCurrentEquipment()) : nullptr;
    // An aimer-only weapon can pass on the aimer's forward axis alone, without the impact test; if
    // it is not fully in line, the impact test below still decides.
    if (auto* armament = plugInOf<IPIArmament>(own, IPKArmament))
        if (Weapon* w = armament->getWeapon(armament->getActiveWeapon()))
            if (const WeaponTemplate* wt = w->getWeaponTemplate(); wt && wt->m_useAimerOnly)
                if (sarn::dot(m_aimAction->getAimerTransform().getRow(2), a) >= 1.0f) {
                    stamp(bot);
                    return true;
                }
    const float d2 = impactMissSq(m_aimAction);
    // A miss exactly at the limit passes only in the waiting mode here, whereas BAPCConPrecision3d
    // accepts it in both.
    const bool result =
        m_waitForClosest ? closestApproach(d2, m_precisionSq, m_closestSq, bot) : d2 < m_precisionSq;
    if (result)
        stamp(bot);
    return result;
}

BAPCConPrecision3d::BAPCConPrecision3d(unsigned target, BAPAAimAt3d* aimAction, float precision, bool waitForClosest)
    : m_target(target), m_precisionSq(precisionSq(precision)), m_aimAction(aimAction),
      m_waitForClosest(waitForClosest), m_closestSq(c_noClosest)
{
}

bool BAPCConPrecision3d::evaluate(Bot* bot)
{
    if (!m_aimAction || !m_aimAction->isAimVecValid() || !resolveInformation(m_target))
        return false;
    const float d2 = impactMissSq(m_aimAction);
    const bool result =
        m_waitForClosest ? closestApproach(d2, m_precisionSq, m_closestSq, bot) : d2 <= m_precisionSq;
    if (result)
        stamp(bot);
    return result;
}

BAPCConBombPrecision3d::BAPCConBombPrecision3d(BAPAAimAt3d* aimAction, float precision, bool waitForClosest)
    : m_precisionSq(precisionSq(precision)), m_aimAction(aimAction), m_closestImpactSq(c_noClosest),
      m_closestNearestSq(c_noClosest), m_waitForClosest(waitForClosest)
{
}

bool BAPCConBombPrecision3d::evaluate(Bot* bot)
{
    if (!m_aimAction || !m_aimAction->isAimVecValid() || !bot || !resolveInformation(bot->getCurrentEquipment()))
        return false;
    // Two misses are followed separately, each with its own closest: this one at the predicted
    // impact time, and below it the one at the nearest impact position. Either can satisfy the
    // condition.
    const float d1 = impactMissSq(m_aimAction);
    if (!m_waitForClosest) {
        if (d1 <= m_precisionSq) {
            stamp(bot);
            return true;
        }
    } else if (m_closestImpactSq > 0.01f && m_closestImpactSq >= d1) {
        m_closestImpactSq = d1;
        if (d1 <= m_precisionSq)
            stamp(bot);
    } else if (m_closestImpactSq <= m_precisionSq && m_precisionSq < m_closestNearestSq) {
        stamp(bot);
        m_closestImpactSq = c_noClosest;
        return true;
    }

    sarn::Vec3 v, w;
    float tn = 0.0f;
    m_aimAction->getNearestImpactPosition(v, tn);
    if (IAIDebugRenderer::instance)
        IAIDebugRenderer::instance->renderLine(m_aimAction->getAimerTransform().getRow(3), v, 0xFF00u, 0.05f);
    // Uses the time just filled in by getNearestImpactPosition, so both positions belong to the
    // same moment; that call has to come first.
    m_aimAction->getPredictedPosition(tn, w);
    const float d2 = distanceSq(w, v);
    if (!m_waitForClosest) {
        const bool result = d2 <= m_precisionSq;
        if (result)
            stamp(bot);
        return result;
    }
    if (m_closestNearestSq > 0.01f && m_closestNearestSq >= d2) {
        m_closestNearestSq = d2;
        if (d2 <= m_precisionSq)
            stamp(bot);
        return false;
    }
    // Unlike in closestApproach, a closest that was not precise is kept, so a later approach must
    // come at least as near to replace it.
    if (m_closestNearestSq <= m_precisionSq) {
        stamp(bot);
        m_closestNearestSq = c_noClosest;
        return true;
    }
    return false;
}

} // namespace kelv::vh::ai
