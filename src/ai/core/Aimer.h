#pragma once
// The gunnery of a bot: from samples of where a target is and how it moves
// relative to the shooter's muzzle (the origin), and from how the projectile
// flies (speed, gravity, drag), the launch direction that meets the target,
// where they meet and when. A plain value its owner embeds; the owner sets
// the projectile's values before it samples.
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class Aimer {
public:
    // The elevation never passes this (0.49 pi).
    static constexpr float c_elevationLimit = 1.5393804f;
    // A high arc starts halfway between the direct elevation and 0.48 pi.
    static constexpr float c_highArcElevation = 1.5079645f;
    // A search that has not settled after this many trials gives up.
    static constexpr int c_maxIterations = 1025;

    Aimer() = default;

    // Taken when it is the first or comes more than a millisecond after the
    // last one; every accepted sample replaces the previous one.
    bool addTargetSample(const sarn::Vec3& position, const sarn::Vec3& velocity, float time);
    // Straight on from the newest sample.
    void getPredictedTargetPosition(float time, sarn::Vec3& out) const;
    // Where a shot along the unit direction is after t seconds.
    void getImpactPosition(sarn::Vec3& out, const sarn::Vec3& direction, float t) const;
    // The closest approach of that shot to the sampled target at t >= 0;
    // false when there is none.
    bool getNearestImpactPoint(const sarn::Vec3& direction, sarn::Vec3& impact, float& time) const;
    // The launch direction against the sampled target by a bracketing search
    // on the elevation. False when the elevation would pass the limit, a
    // prediction is no number, the target is never bracketed or the answer
    // is shorter than sqrt(0.9). target gets the last predicted position and
    // impactTime (when given) now plus the last flight time.
    bool getFiringDirection(float now, float precision, bool highArc, sarn::Vec3& direction, sarn::Vec3& target,
                            float* impactTime);
    // The same search with explicit values and an exponential drag; the
    // flight time goes to flightTime.
    bool aimAt(const sarn::Vec3& targetPosition, const sarn::Vec3& targetVelocity, float drag, float gravity,
               float speed, float precision, bool highArc, sarn::Vec3& direction, float* flightTime);
    // Steps a shot of the given elevation from (x0, y0) until it reaches
    // xTarget or five seconds pass.
    void iterationTargeting(float angle, float x0, float y0, float xTarget, float dt, float& time, float& y) const;
    // Half the flight time of the last trial.
    float getVerticalExtreme() const { return m_verticalExtreme; }
    int getSampleCount() const { return m_nSamples; }

    float m_drag = 0.0f;    // k; 0 is the drag-free model
    float m_invDrag = 0.0f; // 1 / k or 0, kept by the owner
    float m_gravity = 0.0f; // negative pulls down
    float m_speed = 1.0f;

private:
    float m_sampleTime = 0.0f;
    float m_lastSampleTime = 0.0f;
    sarn::Vec3 m_position;
    sarn::Vec3 m_velocity;
    int m_nSamples = 0;
    float m_verticalExtreme = 0.0f;
};

} // namespace kelv::vh::ai
