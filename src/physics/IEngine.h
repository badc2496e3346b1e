#pragma once
// A vehicle's engine as replication sees it: a rotational bundle that a start
// message runs (unless its start is blocked) and a stop message stops, with a
// physics engine as its physics node.
#include "base/IBase.h"
#include "base/math/Vector.h"
#include "physics/PhysicsIds.h"

namespace kelv::sarn::physics {

class IPhysicsEngine;

class IEngine : public IBase {
public:
    virtual bool getIsRunning() const = 0;
    // What a bot watches before it pushes the engine harder.
    virtual float getHeat() const = 0;
    virtual void setIsRunning(bool on) = 0;
    virtual bool getIsStartBlocked() const = 0;
    virtual void setIsStartBlocked(bool on) = 0;
    // Of the engine's template.
    virtual int getNumberOfGears() const = 0;
    virtual Vec3 getMinRotation() const = 0;
    virtual Vec3 getMaxRotation() const = 0;
    // The object's physics node as an engine; null when it has none of that kind.
    virtual IPhysicsEngine* getPhysicsEngine() = 0;
    // The bundle's yaw, pitch and roll angles (degrees) and speeds, stored as
    // they are, without the bundle rebuilding its rotation.
    virtual Vec3 getBundleAngles() const = 0;
    virtual void setBundleAngles(const Vec3& angles) = 0;
    virtual Vec3 getBundleSpeeds() const = 0;
    virtual void setBundleSpeeds(const Vec3& speeds) = 0;

protected:
    ~IEngine() override = default;
};

} // namespace kelv::sarn::physics
