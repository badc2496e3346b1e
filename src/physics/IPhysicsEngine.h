#pragma once
// The physics-node side of a vehicle's engine: the engine speed from which
// its differential speed and torque follow, the value of its feedback loop,
// the scale of a tank-type differential, the state flag the engine's update
// sets from the engine speed, and the current gear.
#include "base/math/Vector.h"

namespace kelv::sarn::physics {

class IPhysicsEngine {
public:
    virtual float getEngineSpeed() const = 0;
    virtual void setEngineSpeed(float speed) = 0;
    virtual float getFeedbackValue() const = 0;
    virtual void setFeedbackValue(float value) = 0;
    virtual float getDifferentialValue() const = 0;
    virtual void setDifferentialValue(float value) = 0;
    virtual bool getStateFlag() const = 0;
    virtual void setStateFlag(bool on) = 0;
    virtual unsigned getGear() const = 0;
    virtual void setGear(unsigned gear) = 0;
    // What a driven wheel's grip reads: the gear's ratio, the differential
    // speed on the side at x, the braking state and the gear-change timer
    // (1 when made, counted down to 0).
    virtual float getCurrentRatio() const = 0;
    virtual float getCurrentDifferentialRPM(float side) const = 0;
    virtual bool getIsBraking() const = 0;
    virtual float getGearChangeTimer() const = 0;
    // The ground's change of a wheel's velocity along forward, fed back
    // to the engine; answers the wheel's feedback.
    virtual float feedbackLoop(const Vec3& change, const Vec3& forward) = 0;

protected:
    virtual ~IPhysicsEngine() = default;
};

} // namespace kelv::sarn::physics
