#pragma once
// What the world model uses of physics: an object's physics node, its
// collision response, the managers that simulate them, and the pools the
// node and response classes are taken from.
#include <cstddef>
#include <optional>
#include <string>

#include "base/IBase.h"
#include "base/math/BaseMatrix4.h"
#include "base/math/Vector.h"
#include "io/Services.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {
class IObject;
using ICompositeObject = IObject;
}
namespace kelv::sarn::geom {
class IVectorCollider;
}
namespace kelv::sarn::collision {
class ICollisionMesh;
}

namespace kelv::sarn::physics {


// The physics component of an object. It keeps no placement of its own: it
// reads and moves its object's transformation. Vector getters answer
// references that stay valid until the next change.
class IPhysicsNode : public IBase {
public:
    virtual void setCompositeObject(world::ICompositeObject* object) = 0;
    virtual world::ICompositeObject* getCompositeObject() = 0;
    // The parent always follows the object hierarchy; the setter is inert.
    virtual void setParent(IPhysicsNode* parent) = 0;
    virtual IPhysicsNode* getParent() = 0;
    virtual float getBoundingRadius() = 0;
    virtual const Mat4& getAbsoluteTransformation() = 0;
    // A matrix or position with a non-finite entry is ignored.
    virtual void setAbsoluteTransformation(const Mat4& m) = 0;
    virtual const Mat4& getRelativeTransformation() = 0;
    virtual const Pos3& getAbsolutePosition() = 0;
    virtual void setAbsolutePosition(const Pos3& position) = 0;
    virtual const Vec3& getRelativePosition() = 0;
    // Linear and angular velocity of the node; zero for a part of a hierarchy.
    virtual const Vec3& getPositionalSpeed() const = 0;
    virtual const Vec3& getRotationalSpeed() const = 0;
    virtual void setPositionalSpeed(const Vec3& speed) = 0;
    virtual void setRotationalSpeed(const Vec3& speed) = 0;
    virtual void addPositionalSpeed(const Vec3& speed) = 0;
    virtual void addRotationalSpeed(const Vec3& speed) = 0;
    virtual void setPositionalAcceleration(const Vec3& acceleration) = 0;
    virtual void setRotationalAcceleration(const Vec3& acceleration) = 0;
    virtual void setPositionalFriction(const Vec3& friction) = 0;
    virtual void setRotationalFriction(const Vec3& friction) = 0;
    // Impulses, forces and friction at world points; a part fixed to its
    // parent hands them to the parent's node.
    virtual void addSpeedAtAbsolutePosition(const Pos3& point, const Vec3& speed) = 0;
    virtual void addSpeedAtRelativePosition(const Vec3& lever, const Vec3& speed) = 0;
    virtual void addAccelerationAtAbsolutePosition(const Pos3& point, const Vec3& acceleration) = 0;
    virtual void addAccelerationAtRelativePosition(const Vec3& lever, const Vec3& acceleration) = 0;
    virtual void addFrictionAtAbsolutePosition(const Pos3& point, const Vec3& speed) = 0;
    // The velocity of the body at a world point.
    virtual Vec3 getTangentSpeed(const Pos3& point) const = 0;
    virtual const Vec3& getPositionalAcceleration() const = 0;
    virtual const Vec3& getRotationalAcceleration() const = 0;
    virtual const Vec3& getPositionalFriction() const = 0;
    virtual const Vec3& getRotationalFriction() const = 0;
    virtual void setDragOffset(const Vec3& offset) = 0;
    virtual const Vec3& getDragOffset() const = 0;
    // One simulation step of dt seconds.
    virtual void updatePhysics(float dt) = 0;
    virtual void setDrag(float drag) = 0;
    virtual float getDrag() const = 0;
    virtual void setMass(float mass) = 0;
    virtual float getMass() const = 0;
    virtual void setCenterOfMassOffset(const Vec3& offset) = 0;
    virtual const Vec3& getCenterOfMassOffset() const = 0;
    virtual void setInertiaModifier(const Vec3& modifier) = 0;
    virtual const Vec3& getInertiaModifier() const = 0;
    virtual void setGravityModifier(float modifier) = 0;
    // A node stepped by its player's own pass rather than the world's.
    virtual void setHasSeparatePhysicsUpdate(bool on) = 0;
    virtual bool getHasSeparatePhysicsUpdate() const = 0;
    // Depth of the object's lowest point under the water; 0 above it.
    virtual void setUnderWater(float depth) = 0;
    virtual float getUnderWater() const = 0;
    // Clears speeds, accelerations and frictions; answers 0.
    virtual int reset() = 0;
    // Asleep at a count of 0 or less; below 0 the node's own motion never
    // wakes it.
    virtual bool isSleeping() const = 0;
    virtual void setIsSleeping() = 0;
    virtual void setIsAwake() = 0;
    virtual void setSleepiness(int sleepiness) = 0;
    virtual int getSleepiness() const = 0;
    virtual bool getIsMobile() const = 0;
    virtual bool getIsPoint() const = 0;

    // The node's slot in the node manager's pass, written by the manager
    // when it lists the node; never set for a node that is not listed.
    std::optional<std::size_t> m_managerPosition;

protected:
    ~IPhysicsNode() override = default;
};

struct ResponsePhysicsList;

class IResponsePhysics : public IBase {
public:
    virtual void setObject(world::IObject* object) = 0;
    virtual world::IObject* getObject() const = 0;
    // Clears what the contacts of a step gathered.
    virtual void reset() = 0;
    // One contact: the point relative to the object, the tester's speed
    // against the surface, the surface normal and the signed depth
    // (negative inside).
    virtual void impulseOn(const Vec3& position, const Vec3& speed, const Vec3& normal, float depth,
                           int material1, int material2) = 0;
    // Applies what the step's contacts gathered to the node.
    virtual void solveImpulse(IPhysicsNode* node) = 0;
    // The six floats are not read.
    virtual void addFriction(IPhysicsNode* node, float, float, float, float, float, float) = 0;
    virtual void checkVsTerrain(float dt) = 0;
    // The pass counter at which the object last ran its own object tests.
    virtual void setCollisionChecked(u32 counter) = 0;
    virtual u32 getCollisionChecked() const = 0;
    // Objects sharing a group bit never collide; bit 0 also skips the ground.
    virtual void addToCollisionGroup(u32 mask) = 0;
    virtual void removeFromCollisionGroup(u32 mask) = 0;
    virtual u32 getCollisionGroups() const = 0;
    // The chain from a root through the parts below it that collide.
    virtual void setDirtyNextToCheck() = 0;
    virtual IResponsePhysics* getNextToCheck() = 0;
    virtual IResponsePhysics* getSimpleNextToCheck() = 0;
    virtual void setNextToCheck(IResponsePhysics* next) = 0;
    virtual void resetNextToCheck() = 0;
    virtual bool shouldCheckCollision() = 0;
    // Cached collision detail is out of date after a hierarchy change.
    virtual void setDirtyCollisionLodCache() = 0;
    // The object's collision shape; asking selects the mesh's level.
    virtual geom::IVectorCollider* getFaceCollision(unsigned char level) = 0;
    virtual collision::ICollisionMesh* getVertexCollision(unsigned char level) = 0;
    // The tester's vertices against the other's faces, with this share of
    // the correction.
    virtual void checkObjectVsObject(world::IObject* tester, world::IObject* other, float dt, float share) = 0;
    virtual u32 getClassID() const = 0;
    virtual bool getIsIntersectingTerrain(Vec3& point) const = 0;
    virtual unsigned char getPermanentGrip() const = 0;
    virtual void setPermanentGrip(unsigned char grip) = 0;
    virtual void setSurfacePositionalSpeed(const Vec3& speed) = 0;
    virtual const Vec3& getSurfacePositionalSpeed() const = 0;
    // Positional, root positional and speed adjust, in this order.
    virtual const Vec3* getPositionalAdjusts() const = 0;
    // The response of the object's hierarchy root; may be null.
    virtual IResponsePhysics* getRootResponse() const = 0;

    // The collision pass keeps its responses in intrusive lists; false for a
    // damaged list (a push then clears this element's links).
    bool pushBackOnList(ResponsePhysicsList& list);
    bool removeFromList(ResponsePhysicsList& list);

    IResponsePhysics* m_previous = nullptr;
    IResponsePhysics* m_next = nullptr;

protected:
    ~IResponsePhysics() override = default;
};

// The nodes that take part in the simulation; static nodes never do.
class IPhysicsNodeManager : public IBase {
public:
    virtual void addPhysicsNode(IPhysicsNode* node) = 0;
    virtual void removePhysicsNode(IPhysicsNode* node) = 0;
    // One simulation step of the node, or of every listed node without one;
    // the int is not used.
    virtual void update(float step, int unused, IPhysicsNode* node) = 0;
    // Size, drag, inertia and mass of every listed root node.
    virtual std::string listProperties() = 0;

protected:
    ~IPhysicsNodeManager() override = default;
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

// Null while physics does not run; the process-wide services' entries.
inline constinit IPhysicsNodeManager*& physicsNodeManager = io::Services::s_process.physicsNodeManager;
inline constinit IResponsePhysicsManager*& responsePhysicsManager = io::Services::s_process.responseManager;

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
