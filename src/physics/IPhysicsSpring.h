#pragma once
// The physics node of a vehicle's spring part: the motion vector it carries
// from one physics step to the next and a further state value.
#include "base/math/Vector.h"

namespace kelv::sarn::physics {

class IPhysicsSpring {
public:
    virtual Vec3 getMotion() const = 0;
    virtual void setMotion(const Vec3& motion) = 0;
    virtual float getStateValue() const = 0;
    virtual void setStateValue(float value) = 0;
    // What the ground's grip fed back to the wheel this step.
    virtual void setWheelFeedback(float feedback) = 0;

protected:
    virtual ~IPhysicsSpring() = default;
};

} // namespace kelv::sarn::physics
