#pragma once
// Bodies that collide: a rigid node, a collision response and a box whose
// collision shape is a real collision mesh, over a terrain the test sets.
#include <memory>
#include <vector>

#include "base/SmartPtr.h"
#include "collision/SimpleCollisionMesh.h"
#include "physics/PhysicsFixture.h"
#include "physics/ResponsePhysics.h"
#include "support/FakeTerrain.h"
#include "world/ITerrain.h"

namespace vhtest::physicstest {

// A closed box, each face wound so that its normal points out; every face
// has the given material.
inline SmartPtr<collision::SimpleCollisionMesh> boxShape(const Vec3& lo, const Vec3& hi, std::uint16_t material = 3)
{
    auto shape = SmartPtr<collision::SimpleCollisionMesh>::adopt(new collision::SimpleCollisionMesh);
    shape->beginCreation();
    std::vector<Vec3> corners;
    for (int i = 0; i < 8; ++i) {
        corners.emplace_back((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        shape->addVertex(corners.back());
    }
    const Vec3 centre = (lo + hi) * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (int high = 0; high < 2; ++high) {
            const int a = (axis + 1) % 3, b = (axis + 2) % 3;
            const int around[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            std::uint32_t quad[4];
            for (int k = 0; k < 4; ++k)
                quad[k] = static_cast<std::uint32_t>((high << axis) | (around[k][0] << a) | (around[k][1] << b));
            for (int half = 0; half < 2; ++half) {
                std::uint32_t v0 = quad[0], v1 = quad[half + 1], v2 = quad[half + 2];
                const Vec3& p0 = corners[v0];
                const Vec3& p1 = corners[v1];
                const Vec3& p2 = corners[v2];
                // The mesh takes its normal from this product.
                if (dot(cross(p2 - p1, p1 - p0), p0 - centre) < 0.0f)
                    std::swap(v1, v2);
                shape->addFace(v0, v1, v2, material);
            }
        }
    shape->endCreation();
    return shape;
}

class ResponseTest : public PhysicsTest {
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        m_previousTerrain = collision::terrainBase;
        collision::terrainBase = &terrain;
    }
    void TearDown() override
    {
        collision::terrainBase = m_previousTerrain;
        PhysicsTest::TearDown();
    }

    // A movable box of half size h at the place, its node, response and
    // collision mesh.
    Body& box(const Vec3& at, const Vec3& h, float mass = 100.0f, const world::IObjectTemplate* kind = nullptr)
    {
        Body& b = body(at);
        b.m_template = kind;
        b.m_flags |= world::OFCollision;
        b.m_radius = h.length();
        PhysicsNode* n = b.giveNode();
        n->setMass(mass);
        m_shapes.push_back(boxShape(-h, h));
        b.giveBox(-h, h, m_shapes.back()->asBase());
        b.giveResponse(new ResponsePhysics)->setPermanentGrip(1);
        return b;
    }
    static ResponsePhysics& responseOf(Body& b) { return *static_cast<ResponsePhysics*>(b.m_responsePhysics); }

    FakeTerrain terrain;
    std::vector<SmartPtr<collision::SimpleCollisionMesh>> m_shapes;

private:
    collision::ITerrain* m_previousTerrain = nullptr;
};

} // namespace vhtest::physicstest
