#pragma once
// What the world model uses of physics: an object's physics node, its
// collision response, the managers that simulate them, and the pools the
// node and response classes are taken from.
#include "base/IBase.h"
#include "base/math/Vector.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {
class IObject;
}

namespace kelv::sarn::physics {

class IPhysicsNode : public IBase {
public:
    // Links the node under the parent object's node; null unlinks it.
    virtual void setParent(IPhysicsNode* parent) = 0;
    virtual void setCompositeObject(world::IObject* object) = 0;
    virtual void setDrag(float drag) = 0;
    virtual void setDragOffset(const Vec3& offset) = 0;
    virtual void setMass(float mass) = 0;
    // Only a full node turns, so only it is given one.
    virtual void setCenterOfMassOffset(const Vec3& offset) = 0;
    virtual void setInertiaModifier(const Vec3& modifier) = 0;
    // Linear and angular velocity of the node.
    virtual const Vec3& getPositionalSpeed() const = 0;
    virtual void setPositionalSpeed(const Vec3& speed) = 0;
    virtual void setRotationalSpeed(const Vec3& speed) = 0;
    // What replication records and restores of a moving node.
    virtual bool getIsMobile() const = 0;
    virtual const Vec3& getRotationalSpeed() const = 0;
    virtual const Vec3& getPositionalAcceleration() const = 0;
    virtual void setPositionalAcceleration(const Vec3& acceleration) = 0;
    virtual const Vec3& getRotationalAcceleration() const = 0;
    virtual void setRotationalAcceleration(const Vec3& acceleration) = 0;
    virtual const Vec3& getPositionalFriction() const = 0;
    virtual void setPositionalFriction(const Vec3& friction) = 0;
    virtual const Vec3& getRotationalFriction() const = 0;
    virtual void setRotationalFriction(const Vec3& friction) = 0;
    virtual bool isSleeping() const = 0;
    // -1 puts the node to sleep at once.
    virtual void setSleepiness(int sleepiness) = 0;
    virtual void setIsAwake() = 0;
    // The velocity of the body at a world point; a node that does not turn
    // moves every point alike.
    virtual Vec3 getTangentSpeed(const Vec3& point) const = 0;
    // 0 when the body is not under water.
    virtual int getUnderWater() const = 0;
    virtual void addAccelerationAtAbsolutePosition(const Vec3& point, const Vec3& acceleration) = 0;
    // A node stepped by its player's own update rather than the world's.
    virtual void setHasSeparatePhysicsUpdate(bool) = 0;
    virtual void reset() = 0;
};

class IResponsePhysics : public IBase {
public:
    // Cached collision detail and the objects to check are out of date after
    // a hierarchy change.
    virtual void setDirtyCollisionLodCache() = 0;
    virtual void setDirtyNextToCheck() = 0;
    virtual void setObject(world::IObject* object) = 0;
    virtual void setPermanentGrip(unsigned char grip) = 0;
    // Bits are added to the groups the response already belongs to.
    virtual void addToCollisionGroup(u32 mask) = 0;
    virtual void reset() = 0;
};

// The nodes that take part in the simulation; static nodes never do.
class IPhysicsNodeManager {
public:
    virtual ~IPhysicsNodeManager() = default;
    virtual void addPhysicsNode(IPhysicsNode* node) = 0;
    virtual void removePhysicsNode(IPhysicsNode* node) = 0;
    // One simulation step of the node, or of every node without one.
    virtual void update(float step, int argument, IPhysicsNode* node) = 0;
};

// The top-level objects whose collisions are resolved; children of a
// hierarchy are not among them.
class IResponsePhysicsManager {
public:
    virtual ~IResponsePhysicsManager() = default;
    virtual void addObject(world::IObject* object) = 0;
    virtual void removeObject(world::IObject* object) = 0;
    // The world's collision pass of a step: reset, then update with no object.
    virtual void reset() = 0;
    virtual void update(float step, world::IObject* object) = 0;
    virtual void resetCachedCollisionObjects() = 0;
};

// Null while physics does not run.
inline IPhysicsNodeManager* physicsNodeManager = nullptr;
inline IResponsePhysicsManager* responsePhysicsManager = nullptr;

enum class PhysicsNodeClass { Full, Point, Static };
enum class ResponsePhysicsClass { Full, Point, Static };

// Each node and response class keeps a memory pool of its own; an instance
// comes with its creation reference, or null when the class has no pool.
class IPhysicsComponentPools {
public:
    virtual ~IPhysicsComponentPools() = default;
    virtual IPhysicsNode* newPhysicsNode(PhysicsNodeClass kind) = 0;
    virtual IResponsePhysics* newResponsePhysics(ResponsePhysicsClass kind) = 0;
};

// Set by the physics module once its pools exist.
inline IPhysicsComponentPools* physicsComponentPools = nullptr;

} // namespace kelv::sarn::physics
