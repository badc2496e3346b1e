#pragma once
// A small world for the node tests: bodies that keep their placement and
// components, hung into hierarchies by hand, and the real physics system in
// the process-wide pointer while a test runs.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "base/SmartPtr.h"
#include "physics/BasicPhysicsSystem.h"
#include "physics/PhysicsNode.h"
#include "support/PhysicsBody.h"
#include "support/WorldStubs.h"

namespace vhtest::physicstest {

using namespace kelv::sarn;
using namespace kelv::sarn::physics;

constexpr float c_dt = 1.0f / 30.0f;

class BodyTemplate : public StubTemplate<> {
public:
    explicit BodyTemplate(u32 classId, std::string name = "body") : m_classId(classId), m_name(std::move(name)) {}
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    IBase* queryInterface(u32 iid) override { return iid == IID_IBase ? this : nullptr; }
    u32 getClassID() const override { return m_classId; }
    u32 getId() const override { return 1; }
    const std::string& getName() const override { return m_name; }
    const world::IObjectTemplate* queryImplementation(u32 c) const override { return c == m_classId ? this : nullptr; }

private:
    u32 m_classId;
    std::string m_name;
};

// A body whose node is a rigid one unless the test gives another.
class Body : public PhysicsBody {
public:
    template <class Node = PhysicsNode>
    Node* giveNode(Node* node = new Node)
    {
        return PhysicsBody::giveNode(node);
    }
    float y() const { return m_matrix.getTranslation().y; }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_system = SmartPtr<IPhysicsSystem>::adopt(new BasicPhysicsSystem);
        m_previous = basicPhysicsSystem;
        basicPhysicsSystem = m_system.get();
    }
    void TearDown() override { basicPhysicsSystem = m_previous; }

    Body& body(const Vec3& at = Vec3())
    {
        Body& b = m_bodies.emplace_back();
        b.setAbsolutePosition(at);
        return b;
    }
    // A rigid node on a new body.
    PhysicsNode& node(const Vec3& at = Vec3()) { return *body(at).giveNode(); }
    static void steps(IPhysicsNode& n, int count)
    {
        for (int i = 0; i < count; ++i)
            n.updatePhysics(c_dt);
    }

    SmartPtr<IPhysicsSystem> m_system;
    std::deque<Body> m_bodies; // stable addresses

private:
    IPhysicsSystem* m_previous = nullptr;
};

} // namespace vhtest::physicstest
