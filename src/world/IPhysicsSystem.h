#pragma once
// The world's physics constants as scripts set them, and the ids under which
// the world module names the three physics singletons.
#include <string>

#include "base/IBase.h"
#include "base/math/Vector.h"
#include "io/Services.h"
#include "world/WorldIds.h"

namespace kelv::sarn::physics {

class IPhysicsSystem : public IBase {
public:
    // Called at the start of every node pass.
    virtual void update(float dt) = 0;
    virtual void setGravity(float gravity) = 0;
    virtual float getGravity() const = 0;
    virtual void setWind(const Vec3& wind) = 0;
    virtual const Vec3& getWind() const = 0;
    virtual void setAirDensityZeroAtHeight(float height) = 0;
    virtual float getAirDensityZeroAtHeight() const = 0;
    // Size, drag, inertia and mass of every root physics node.
    virtual std::string listProperties() = 0;

protected:
    ~IPhysicsSystem() override = default;
};

// Null while no physics system runs; the process-wide services' entry.
inline constinit IPhysicsSystem*& basicPhysicsSystem = io::Services::s_process.physicsSystem;

} // namespace kelv::sarn::physics
