/*
 * Stands in for a physics simulation: it hands out nodes and responses that do not act, and lists
 * the nodes and objects registered with it. One instance is put behind the three physics globals
 * by install, and its destructor takes it out again. A new node is not listed until addPhysicsNode
 * is called for it.
 */
#include "physics/InertPhysics.h"

#include <algorithm>

#include "base/Component.h"

namespace kelv::sarn::physics {

namespace {

// Stores speeds, accelerations and frictions and gives them back unchanged. Mass, drag and parent
// are dropped.
class InertNode : public SimpleComponent<IPhysicsNode, IID_IPhysicsNode> {
public:
    void setParent(IPhysicsNode*) override {}
    void setCompositeObject(world::IObject*) override {}
    void setDrag(float) override {}
    void setDragOffset(const Vec3&) override {}
    void setMass(float) override {}
    void setCenterOfMassOffset(const Vec3&) override {}
    void setInertiaModifier(const Vec3&) override {}
    // Nothing moves the node, so its speeds are what was last given.
    const Vec3& getPositionalSpeed() const override { return m_positionalSpeed; }
    void setPositionalSpeed(const Vec3& speed) override { m_positionalSpeed = speed; }
    void setRotationalSpeed(const Vec3& speed) override { m_rotationalSpeed = speed; }
    // What replication restores is kept as given and never acts.
    bool getIsMobile() const override { return false; }
    const Vec3& getRotationalSpeed() const override { return m_rotationalSpeed; }
    const Vec3& getPositionalAcceleration() const override { return m_positionalAcceleration; }
    void setPositionalAcceleration(const Vec3& a) override { m_positionalAcceleration = a; }
    const Vec3& getRotationalAcceleration() const override { return m_rotationalAcceleration; }
    void setRotationalAcceleration(const Vec3& a) override { m_rotationalAcceleration = a; }
    const Vec3& getPositionalFriction() const override { return m_positionalFriction; }
    void setPositionalFriction(const Vec3& f) override { m_positionalFriction = f; }
    const Vec3& getRotationalFriction() const override { return m_rotationalFriction; }
    void setRotationalFriction(const Vec3& f) override { m_rotationalFriction = f; }
    // Sleep is constant here: setIsAwake and setSleepiness do not change it.
    bool isSleeping() const override { return true; }
    void setSleepiness(int) override {}
    void setIsAwake() override {}
    // The rotational speed adds nothing, so the answer is the same at every point.
    Vec3 getTangentSpeed(const Vec3&) const override { return m_positionalSpeed; }
    int getUnderWater() const override { return 0; }
    void addAccelerationAtAbsolutePosition(const Vec3&, const Vec3&) override {}
    void setHasSeparatePhysicsUpdate(bool) override {}
    // The stored speeds, accelerations and frictions survive a reset.
    void reset() override {}

private:
    Vec3 m_positionalSpeed;
    Vec3 m_rotationalSpeed;
    Vec3 m_positionalAcceleration;
    Vec3 m_rotationalAcceleration;
    Vec3 m_positionalFriction;
    Vec3 m_rotationalFriction;
};

// Has no state, so a response acts the same whatever object, grip or group it is given.
class InertResponse : public SimpleComponent<IResponsePhysics, IID_IResponsePhysics> {
public:
    void setDirtyCollisionLodCache() override {}
    void setDirtyNextToCheck() override {}
    void setObject(world::IObject*) override {}
    void setPermanentGrip(unsigned char) override {}
    void addToCollisionGroup(u32) override {}
    void reset() override {}
};

template <class T>
void eraseFrom(std::vector<T*>& list, T* item)
{
    // The kept items move forward in their order and the tail is cut off, so duplicates of the
    // item all go and an unlisted item changes nothing.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

template <class T, class I>
void fillIfEmpty(T*& global, I* value)
{
    // A global that already points to another implementation is left alone.
    if (global == nullptr)
        global = value;
}

template <class T, class I>
void clearIfOurs(T*& global, I* value)
{
    // An implementation that has since taken the global's place must stay there when this one
    // ends.
    if (global == value)
        global = nullptr;
}

} // namespace

InertPhysics::~InertPhysics()
{
    clearIfOurs(physicsComponentPools, static_cast<IPhysicsComponentPools*>(this));
    clearIfOurs(physicsNodeManager, static_cast<IPhysicsNodeManager*>(this));
    clearIfOurs(responsePhysicsManager, static_cast<IResponsePhysicsManager*>(this));
}

bool InertPhysics::install()
{
    fillIfEmpty(physicsComponentPools, static_cast<IPhysicsComponentPools*>(this));
    fillIfEmpty(physicsNodeManager, static_cast<IPhysicsNodeManager*>(this));
    fillIfEmpty(responsePhysicsManager, static_cast<IResponsePhysicsManager*>(this));
    // When this is false, the globals that were empty have still been filled and point here until
    // the destructor runs.
    return physicsComponentPools == this && physicsNodeManager == this && responsePhysicsManager == this;
}

IPhysicsNode* InertPhysics::newPhysicsNode(PhysicsNodeClass)
{
    // The requested kind makes no difference to the node.
    return new InertNode;
}

IResponsePhysics* InertPhysics::newResponsePhysics(ResponsePhysicsClass)
{
    return new InertResponse;
}

void InertPhysics::addPhysicsNode(IPhysicsNode* node)
{
    // Only the bare pointer is kept, which does not hold the node alive. A node added twice counts
    // twice in nodeCount.
    m_nodes.push_back(node);
}

void InertPhysics::removePhysicsNode(IPhysicsNode* node)
{
    eraseFrom(m_nodes, node);
}

void InertPhysics::addObject(world::IObject* object)
{
    m_objects.push_back(object);
}

void InertPhysics::removeObject(world::IObject* object)
{
    eraseFrom(m_objects, object);
}

} // namespace kelv::sarn::physics
