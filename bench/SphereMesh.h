#pragma once
// A geometry whose surface is a solid sphere about the object's origin,
// inside a larger bounding radius. It is its own collider and collision
// mesh, and counts the collider calls and the levels they ran at. The line
// benchmarks and the line query tests share it.
#include <cmath>
#include <vector>

#include "base/math/LocalBoundingBox.h"
#include "world/ICollisionMesh.h"
#include "world/IGeometry.h"
#include "world/IObject.h"

namespace vhbench {

class SphereMesh : public kelv::sarn::geom::IGeometry,
                   public kelv::sarn::geom::IVectorCollider,
                   public kelv::sarn::collision::ICollisionMesh {
public:
    using u32 = kelv::sarn::u32;
    using Vec3 = kelv::sarn::Vec3;

    SphereMesh(float boundRadius, float coreRadius) : bound(boundRadius), core(coreRadius) {}

    // The first t in [0, 1] at which start + t * vector enters the sphere;
    // a start inside it sees no surface, and a core of 0 is never hit.
    static bool entry(const Vec3& start, const Vec3& vector, const Vec3& centre, float radius, float& t)
    {
        const Vec3 w = start - centre;
        const float a = vector.lengthSqr();
        const float b = 2.0f * kelv::sarn::dot(w, vector);
        const float c = w.lengthSqr() - radius * radius;
        const float disc = b * b - 4.0f * a * c;
        if (radius <= 0.0f || a == 0.0f || c < 0.0f || disc < 0.0f)
            return false;
        t = (-b - std::sqrt(disc)) / (2.0f * a);
        return t >= 0.0f && t <= 1.0f;
    }

    u32 addRef() override { return ++refs; }
    u32 release() override
    {
        const u32 n = --refs;
        if (n == 0)
            delete this;
        return n;
    }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::sarn::IID_IBase || iid == kelv::sarn::geom::IID_IGeometry)
            return static_cast<kelv::sarn::geom::IGeometry*>(this);
        if (iid == kelv::sarn::geom::IID_IVectorCollider && collider)
            return static_cast<kelv::sarn::geom::IVectorCollider*>(this);
        if (iid == kelv::sarn::world::IID_ICollisionMesh)
            return static_cast<kelv::sarn::collision::ICollisionMesh*>(this);
        return nullptr;
    }
    float getRadius() override { return bound; }
    const kelv::sarn::LocalBoundingBox& getBoundingBox() override { return box; }
    kelv::sarn::geom::IGeometryTemplate* getTemplate() override { return nullptr; }
    void setTransformation(const kelv::sarn::Mat4&) override {}
    void overideTransformation(bool) override {}
    void setIntensity(float, float) override {}
    void draw(kelv::sarn::rend::IRenderView*, kelv::sarn::rend::IRenderContext*) override {}
    int getSortMode() override { return 1; }
    bool isSupported(kelv::sarn::rend::IRenderContext*) override { return true; }

    bool getDistanceToGeometry(bool, const kelv::sarn::Mat4& transformation, const Vec3& start, const Vec3& vector,
                               Vec3& normal, Vec3& point, float&, float&, float&, int*) override
    {
        steps.push_back(vector.length());
        levelsAtCall.push_back(lod);
        const Vec3 centre = transformation.getTranslation();
        float t = 0.0f;
        if (!entry(start, vector, centre, core, t))
            return false;
        point = start + vector * t;
        normal = (point - centre) / core;
        return true;
    }

    unsigned getNumCollisionLods() override { return levels; }
    unsigned getCollisionLod() override { return lod; }
    void setCollisionLod(unsigned level) override { lod = level; }
    // The sphere has no triangles.
    u32 getVertexCount() const override { return 0; }
    const kelv::sarn::geom::CollisionVertex* getVertices() const override { return nullptr; }
    u32 getFaceCount() const override { return 0; }
    const kelv::sarn::geom::CollisionFace* getFaces() const override { return nullptr; }

    u32 refs = 1;
    float bound;
    float core;
    bool collider = true;
    unsigned levels = 0;
    unsigned lod = 0;
    std::vector<float> steps;
    std::vector<unsigned> levelsAtCall;
    kelv::sarn::LocalBoundingBox box;
};

} // namespace vhbench
