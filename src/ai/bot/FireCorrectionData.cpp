/*
 * Follows one shot of a bot at a time and keeps what its flight showed. newTarget starts over,
 * aimed supplies the target point without which fired refuses to track, and fired then ties the
 * record to a shot id. The flight ends in missed, timedOut or takePassedProjectile, which clear
 * m_following, while hitTarget makes the record ready again. Trajectory data taken from the
 * handler blocks further tracking as long as m_hasProjectileData is set.
 */
#include "ai/bot/FireCorrectionData.h"

#include "ai/core/IAICollisionHandler.h"
#include "ai/knowledge/InformationPool.h"

namespace kelv::vh::ai {

void FireCorrectionData::newTarget(unsigned targetHandle)
{
    m_hit = true;
    m_readyToTrack = true;
    m_tracking = true;
    m_missTime = -1.0f;
    m_correction = sarn::Vec3();
    m_following = false;
    m_hasTargetPoint = false;
    m_awaitingTargetPoint = true;
    Information* target = resolveInformation(targetHandle);
    // An information without an AI object also leaves the target object null.
    IAIObject* object = target ? target->getAIObject() : nullptr;
    m_targetObject = object ? object->getObject() : nullptr;
}

bool FireCorrectionData::fired(int shotId, const sarn::Vec3& firePosition)
{
    const bool track = m_readyToTrack && !m_hasProjectileData && m_hasTargetPoint;
    if (track) {
        m_readyToTrack = false;
        m_shotId = shotId;
        m_tracking = true;
        m_following = true;
        m_missTime = -1.0f;
        m_firePosition = firePosition;
    } else {
        // A refused shot leaves the id and fire position alone, so an earlier shot still in flight
        // keeps its record: with shot 7 followed and shot 8 refused, a miss of 7 still counts and
        // one of 8 is ignored.
        m_tracking = false;
    }
    return track;
}

void FireCorrectionData::aimed(const sarn::Vec3& aimVector, const sarn::Vec3* targetPoint)
{
    // A shot fired before the first solved aim at a target was not tracked;
    // the aim is still taken until a point is known, so that the next shot is.
    if (!m_tracking && !m_awaitingTargetPoint)
        return;
    m_fireAimVector = aimVector;
    // Without a target point the aim vector is still stored, and the last known point stays.
    if (targetPoint) {
        m_targetPoint = *targetPoint;
        m_hasTargetPoint = true;
        m_awaitingTargetPoint = false;
    }
}

bool FireCorrectionData::hitTarget(sarn::world::IObject* hitObject)
{
    if (hitObject != m_targetObject)
        return false;
    m_hit = true;
    m_readyToTrack = true;
    m_hasProjectileData = false;
    return true;
}

void FireCorrectionData::copyTrajectory(core::IAICollisionHandler* handler, int botId)
{
    m_prePoint = handler->botProjectilePrePoint(botId);
    m_postPoint = handler->botProjectilePostPoint(botId);
    m_projectileTargetPoint = handler->botProjectileTargetPoint(botId);
    m_maxHeight = handler->botProjectileMaxHeight(botId);
}

void FireCorrectionData::missed(int shotId, const sarn::Vec3& position, float now, core::IAICollisionHandler* handler,
                                int botId)
{
    // Misses of other shots, and of a shot whose flight was already dealt with, end here.
    if (shotId != m_shotId || !m_following)
        return;
    m_following = false;
    m_missPoint = position;
    m_missTime = now;
    m_hit = false;
    m_readyToTrack = true;
    // Without a handler the miss point and time are kept, but no trajectory is marked as waiting.
    if (handler == nullptr)
        return;
    // The handler is asked by bot id, so everything is read before the projectile is removed from
    // it.
    copyTrajectory(handler, botId);
    m_hasProjectileData = true;
    m_passedPoint = handler->botProjectilePassedPoint(botId);
    handler->removeBotProjectile(botId);
}

void FireCorrectionData::timedOut(int shotId, core::IAICollisionHandler* handler, int botId)
{
    if (shotId != m_shotId || !m_following)
        return;
    m_following = false;
    // No miss point or trajectory is stored, but the handler still has to drop the projectile.
    if (handler)
        handler->removeBotProjectile(botId);
}

void FireCorrectionData::takePassedProjectile(core::IAICollisionHandler* handler, int botId)
{
    // There is no shot id to compare here; the handler's flag for this bot decides. m_hit and the
    // miss point stay as they were.
    if (handler == nullptr || !handler->botProjectilePassedPoint(botId))
        return;
    copyTrajectory(handler, botId);
    m_following = false;
    m_readyToTrack = true;
    m_hasProjectileData = true;
    m_passedPoint = true;
    handler->removeBotProjectile(botId);
}

} // namespace kelv::vh::ai
