#pragma once
// What every node kind shares: the object it belongs to, whose placement it
// reads and writes as its own.
#include <cstddef>

#include "base/Component.h"
#include "world/IPhysicsNode.h"
#include "physics/NodePool.h"

namespace kelv::sarn::physics {

class ObjectNodeBase : public SimpleComponent<IPhysicsNode, IID_IPhysicsNode> {
public:
    ObjectNodeBase(const ObjectNodeBase&) = delete;
    ObjectNodeBase& operator=(const ObjectNodeBase&) = delete;

    void setCompositeObject(world::ICompositeObject* object) override { m_object = object; }
    world::ICompositeObject* getCompositeObject() override { return m_object; }
    void setParent(IPhysicsNode*) override {}
    // The node of the parent object; null for a root.
    IPhysicsNode* getParent() override;
    float getBoundingRadius() override;
    const Mat4& getAbsoluteTransformation() override;
    void setAbsoluteTransformation(const Mat4& m) override;
    const Mat4& getRelativeTransformation() override;
    const Pos3& getAbsolutePosition() override;
    void setAbsolutePosition(const Pos3& position) override;
    const Vec3& getRelativePosition() override;

    // The node of an object; null without one.
    static IPhysicsNode* nodeOf(world::ICompositeObject* object);
    // The shared vectors of nodes that keep no such state.
    static const Vec3& zero();
    static const Vec3& one();

protected:
    ObjectNodeBase() = default;
    ~ObjectNodeBase() override = default;

    world::ICompositeObject* m_object = nullptr; // not counted
};

// Each node class comes from a pool of its own; the classes derived from one
// share its pool.
template <class Node>
class PooledNode : public ObjectNodeBase {
public:
    static void initMemory() { s_pool.init(sizeof(Node)); }
    // For a class whose derived nodes are larger than itself.
    static void initMemory(std::size_t blockSize) { s_pool.init(blockSize); }
    static void* operator new(std::size_t size) { return s_pool.allocate(size); }
    static void operator delete(void* p) { s_pool.free(p); }

protected:
    PooledNode() = default;
    ~PooledNode() override = default;

private:
    static inline NodePool s_pool;
};

} // namespace kelv::sarn::physics
