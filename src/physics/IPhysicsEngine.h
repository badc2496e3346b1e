#pragma once
// The physics-node side of a vehicle's engine: the engine speed from which
// its differential speed and torque follow, the value of its feedback loop,
// the scale of a tank-type differential, the state flag the engine's update
// sets from the engine speed, and the current gear.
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

protected:
    virtual ~IPhysicsEngine() = default;
};

} // namespace kelv::sarn::physics
