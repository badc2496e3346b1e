#pragma once
// What the world model uses of physics: an object's physics node, its
// collision response and the manager of top-level colliding objects.
#include "base/IBase.h"
#include "base/math/Vector.h"

namespace kelv::sarn::world {
class IObject;
}

namespace kelv::sarn::physics {

constexpr u32 IID_IPhysicsNode = 50210;
constexpr u32 IID_IResponsePhysics = 50220;

class IPhysicsNode : public IBase {
public:
    // Links the node under the parent object's node; null unlinks it.
    virtual void setParent(IPhysicsNode* parent) = 0;
    // Linear and angular velocity of the node.
    virtual const Vec3& getPositionalSpeed() const = 0;
    virtual void setPositionalSpeed(const Vec3& speed) = 0;
    virtual void setRotationalSpeed(const Vec3& speed) = 0;
};

class IResponsePhysics : public IBase {
public:
    // Cached collision detail and the objects to check are out of date after
    // a hierarchy change.
    virtual void setDirtyCollisionLodCache() = 0;
    virtual void setDirtyNextToCheck() = 0;
};

// The top-level objects whose collisions are resolved; children of a
// hierarchy are not among them.
class IResponsePhysicsManager {
public:
    virtual ~IResponsePhysicsManager() = default;
    virtual void addObject(world::IObject* object) = 0;
    virtual void removeObject(world::IObject* object) = 0;
};

// Null while physics does not run.
inline IResponsePhysicsManager* responsePhysicsManager = nullptr;

} // namespace kelv::sarn::physics
