#pragma once
// What a path-map build reads, as tests and benchmarks make it: a terrain of
// fields given as functions, collision meshes of plain records (a box by
// default) that also answer the vertical line test, and world objects that
// carry such a mesh under a template of a chosen class and name.
#include <functional>
#include <string>
#include <vector>

#include "geometry/CollisionFace.h"
#include "geometry/CollisionVertex.h"
#include "support/FakeTerrain.h"
#include "support/WorldStubs.h"
#include "world/ICollisionMesh.h"
#include "world/IGeometry.h"
#include "world/WorldIds.h"

namespace vhtest {

// A terrain whose height, water, slope and material are functions of (x, z).
class FieldTerrain : public FakeTerrain {
public:
    using Field = std::function<float(float, float)>;

    float getHeight(float x, float z) override { return heightAt ? heightAt(x, z) : height; }
    float getHeightAndNormal(float x, float z, Vec3& n) override
    {
        n = normalAt ? normalAt(x, z) : normal;
        return getHeight(x, z);
    }
    float getWaterLevel(float x, float z) override { return waterAt ? waterAt(x, z) : water; }
    float getSlope(float x, float z) override { return slopeAt ? slopeAt(x, z) : 0.0f; }
    int getMaterial(float x, float z) override { return materialAt ? materialAt(x, z) : material; }

    Field heightAt, waterAt, slopeAt;
    std::function<Vec3(float, float)> normalAt;
    std::function<int(float, float)> materialAt;
};

class FakeCollisionMesh : public kelv::sarn::collision::ICollisionMesh, public kelv::sarn::geom::IVectorCollider {
public:
    using u32 = kelv::sarn::u32;
    using Vec3 = kelv::sarn::Vec3;

    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::sarn::geom::IID_IVectorCollider)
            return collides ? static_cast<kelv::sarn::geom::IVectorCollider*>(this) : nullptr;
        if (iid == kelv::sarn::world::IID_ICollisionMesh)
            return static_cast<kelv::sarn::collision::ICollisionMesh*>(this);
        return nullptr;
    }
    void setCollisionLod(unsigned level) override { lod = level; }
    unsigned getCollisionLod() override { return lod; }
    unsigned getNumCollisionLods() override { return lods; }
    u32 getVertexCount() const override { return static_cast<u32>(vertices.size()); }
    const kelv::sarn::geom::CollisionVertex* getVertices() const override { return vertices.data(); }
    u32 getFaceCount() const override { return static_cast<u32>(faces.size()); }
    const kelv::sarn::geom::CollisionFace* getFaces() const override { return faces.data(); }
    bool getDistanceToGeometry(bool, const kelv::sarn::Mat4& t, const Vec3& start, const Vec3& ray, Vec3&, Vec3&,
                               float&, float&, float&, int*) override
    {
        ++rays;
        return collides(t, start, ray);
    }

    // An axis-aligned box in the mesh's frame, two faces a side of the given material.
    static FakeCollisionMesh box(const Vec3& lo, const Vec3& hi, std::uint16_t material = 1)
    {
        FakeCollisionMesh m;
        for (int i = 0; i < 8; ++i)
            m.vertices.push_back({Vec3((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z), 0, 0});
        const std::uint16_t quads[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                           {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        for (const auto& q : quads) {
            m.faces.push_back({q[0], q[1], q[2], material});
            m.faces.push_back({q[0], q[2], q[3], material});
        }
        return m;
    }

    std::vector<kelv::sarn::geom::CollisionVertex> vertices;
    std::vector<kelv::sarn::geom::CollisionFace> faces;
    unsigned lods = 1;
    unsigned lod = 0;
    // The vertical line test; null: the mesh offers none.
    std::function<bool(const kelv::sarn::Mat4&, const Vec3&, const Vec3&)> collides;
    int rays = 0;
};

class MapTemplate : public StubTemplate<> {
public:
    MapTemplate(u32 classId, std::string name) : m_classId(classId), m_name(std::move(name)) {}
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(u32) override { return nullptr; }
    u32 getClassID() const override { return m_classId; }
    const std::string& getName() const override { return m_name; }
    u32 getId() const override { return 0; }
    const kelv::sarn::world::IObjectTemplate* queryImplementation(u32 classId) const override
    {
        return classId == m_classId ? this : nullptr;
    }

private:
    u32 m_classId;
    std::string m_name;
};

// A world object with a collision mesh (not owned), placed by a translation.
class MapObject : public StubObject {
public:
    MapObject(FakeCollisionMesh* mesh, const kelv::sarn::Vec3& at, u32 id)
    {
        m_mesh = mesh;
        m_matrix.setTranslation(at);
        m_position = at;
        m_id = id;
        m_flags = kelv::sarn::world::OFRoot | kelv::sarn::world::OFCollision;
    }
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(u32) override { return nullptr; }
    kelv::sarn::IBase* queryComponent(u32 component, u32 iid) override
    {
        if (component == kelv::sarn::world::IID_IGeometry && iid == kelv::sarn::world::IID_ICollisionMesh && m_mesh)
            return static_cast<kelv::sarn::collision::ICollisionMesh*>(m_mesh);
        if (component == kelv::sarn::world::IID_IGeometry && iid == kelv::sarn::world::IID_IGeometry)
            return m_geometry;
        return nullptr;
    }
    kelv::sarn::world::ICompositeObject* getChild() override { return m_child; }

    FakeCollisionMesh* m_mesh = nullptr;
    kelv::sarn::world::IObject* m_child = nullptr;
};

} // namespace vhtest
