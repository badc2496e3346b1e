#pragma once
// A world object for physics tests and benchmarks: its position is its
// matrix's translation, and it holds one reference to each physics node and
// geometry it is given.
#include <map>
#include <vector>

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
        if (m_responsePhysics)
            m_responsePhysics->release();
    }
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        if (auto found = interfaces.find(iid); found != interfaces.end())
            return found->second;
        if (iid == kelv::sarn::IID_IBase || iid == kelv::sarn::world::IID_IObject)
            return static_cast<kelv::sarn::world::IObject*>(this);
        return nullptr;
    }
    // Further interfaces the body answers (a soldier's, an engine's); not owned.
    std::map<u32, kelv::sarn::IBase*> interfaces;
    kelv::sarn::IBase* queryComponent(u32 id, u32 iid) override
    {
        namespace world = kelv::sarn::world;
        kelv::sarn::IBase* c = id == world::IID_IPhysicsNode      ? static_cast<kelv::sarn::IBase*>(m_physicsNode)
                               : id == world::IID_IGeometry        ? static_cast<kelv::sarn::IBase*>(m_geometry)
                               : id == world::IID_IResponsePhysics ? static_cast<kelv::sarn::IBase*>(m_responsePhysics)
                                                                   : nullptr;
        return c && iid != id ? c->queryInterface(iid) : c;
    }
    kelv::sarn::world::ICompositeObject* getChild() override { return firstChild; }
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
    // A box geometry from min to max; shape answers its collision views.
    FakeMesh* giveBox(const kelv::sarn::Vec3& min, const kelv::sarn::Vec3& max, kelv::sarn::IBase* shape = nullptr)
    {
        auto* mesh = new FakeMesh;
        mesh->box = kelv::sarn::LocalBoundingBox(min, max);
        mesh->shape = shape;
        m_geometry = mesh;
        return mesh;
    }
    // Takes the response's creation reference.
    template <class Response>
    Response* giveResponse(Response* response)
    {
        response->setObject(this);
        m_responsePhysics = response;
        return response;
    }

    // Every collision the body is told of; it refuses them when told to.
    struct Collision {
        kelv::sarn::world::IObject* other;
        kelv::sarn::Vec3 speed;
        kelv::sarn::Vec3 normal;
        kelv::sarn::Vec3 position;
        int material1;
        int material2;
    };
    bool handleCollision(kelv::sarn::world::IObject* other, const kelv::sarn::Vec3& speed,
                         const kelv::sarn::Vec3& normal, const kelv::sarn::Vec3& position, int material1,
                         int material2) override
    {
        collisions.push_back({other, speed, normal, position, material1, material2});
        return !refuseCollisions;
    }
    std::vector<Collision> collisions;
    bool refuseCollisions = false;

    // Hung by the test; the links are not counted.
    kelv::sarn::world::ICompositeObject* firstChild = nullptr;

private:
    mutable kelv::sarn::Pos3 m_translation;
};

} // namespace vhtest
