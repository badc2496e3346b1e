#pragma once
// A world object for physics tests and benchmarks: its position is its
// matrix's translation, and it holds one reference to each physics node and
// geometry it is given.
#include "base/math/LocalBoundingBox.h"
#include "world/IPhysicsNode.h"
#include "support/FakeMesh.h"
#include "support/WorldStubs.h"

namespace vhtest {

class PhysicsBody : public StubObject {
public:
    PhysicsBody() = default;
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;
    ~PhysicsBody() override
    {
        if (m_physicsNode)
            m_physicsNode->release();
        if (m_geometry)
            m_geometry->release();
    }
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(u32) override { return static_cast<kelv::sarn::world::IObject*>(this); }
    kelv::sarn::IBase* queryComponent(u32 id, u32) override
    {
        if (id == kelv::sarn::world::IID_IPhysicsNode)
            return m_physicsNode;
        return id == kelv::sarn::world::IID_IGeometry ? m_geometry : nullptr;
    }
    const kelv::sarn::Pos3& getAbsolutePosition() const override
    {
        m_translation = m_matrix.getTranslation();
        return m_translation;
    }
    void setAbsolutePosition(const kelv::sarn::Pos3& p) override { m_matrix.setTranslation(p); }

    // Takes the node's creation reference.
    template <class Node>
    Node* giveNode(Node* node)
    {
        node->setCompositeObject(this);
        m_physicsNode = node;
        return node;
    }
    // A box geometry from min to max.
    void giveBox(const kelv::sarn::Vec3& min, const kelv::sarn::Vec3& max)
    {
        auto* mesh = new FakeMesh;
        mesh->box = kelv::sarn::LocalBoundingBox(min, max);
        m_geometry = mesh;
    }

private:
    mutable kelv::sarn::Pos3 m_translation;
};

} // namespace vhtest
