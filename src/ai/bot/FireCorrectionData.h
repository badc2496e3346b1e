#pragma once
// A bot's record of its last tracked shot: where it was fired from, where it
// went relative to the target, and the aim correction learnt from it, which
// the aim actions add to later shots. The collision handler follows the
// tracked projectile by bot id.
#include "base/math/Vector.h"

namespace kelv::sarn::world {
class IObject;
}

namespace kelv::vh::ai {

namespace core {
class IAICollisionHandler;
}

class FireCorrectionData {
public:
    // Firing at another target: the correction starts over and the next
    // shot is tracked; the target's world object, null for a stale handle.
    void newTarget(unsigned targetHandle);

    // The bot's weapon fired: whether the collision handler follows this
    // shot (ready, no projectile data still waiting for a correction, and a
    // target point aimed at since the target was chosen).
    bool fired(int shotId, const sarn::Vec3& firePosition);
    // The aim at firing, and the point aimed at when there is one.
    void aimed(const sarn::Vec3& aimVector, const sarn::Vec3* targetPoint);
    // A shot hit the target's object: ready again, waiting data dropped.
    // False for any other object, which counts as a miss of the tracked shot.
    bool hitTarget(sarn::world::IObject* hitObject);
    // The tracked shot went astray: takes its trajectory from the handler,
    // while the shot is still followed.
    void missed(int shotId, const sarn::Vec3& position, float now, core::IAICollisionHandler* handler, int botId);
    // The tracked shot expired, while still followed; readiness stays as it
    // is.
    void timedOut(int shotId, core::IAICollisionHandler* handler, int botId);
    // At a plan step: a tracked projectile that passed its target distance
    // gives its trajectory, and from then on the shot is no longer followed.
    void takePassedProjectile(core::IAICollisionHandler* handler, int botId);

    int m_shotId = 0;
    bool m_hit = true;
    bool m_readyToTrack = true;
    bool m_tracking = false;
    sarn::Vec3 m_firePosition;
    sarn::Vec3 m_missPoint;
    sarn::Vec3 m_fireAimVector;
    sarn::Vec3 m_correction;
    sarn::Vec3 m_targetPoint;
    float m_missTime = -1.0f;
    sarn::world::IObject* m_targetObject = nullptr;
    bool m_hasProjectileData = false;
    bool m_passedPoint = false;
    sarn::Vec3 m_prePoint;
    sarn::Vec3 m_postPoint;
    sarn::Vec3 m_projectileTargetPoint;
    float m_maxHeight = 0.0f;
    // The tracked shot is still followed: not after its miss or time-out, a
    // new target, or a plan step that took its trajectory, so that the
    // round's later miss does not teach the same shot twice.
    bool m_following = false;
    // m_targetPoint was written for the present target: a shot aimed at a
    // point nothing wrote would teach a correction towards the map's origin.
    bool m_hasTargetPoint = false;
    // A target was set and no point aimed at yet: the aim is sampled even
    // after a shot that could not be tracked.
    bool m_awaitingTargetPoint = false;

private:
    void copyTrajectory(core::IAICollisionHandler* handler, int botId);
};

} // namespace kelv::vh::ai
