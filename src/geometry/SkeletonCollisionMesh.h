#pragma once
// One object's hit geometry: a capsule along each collision bone of the
// skeleton it follows, from the bone's position to its parent's. A segment
// hits the first listed bone whose capsule it passes strictly nearer than
// the bone's hit value, which is compared with a squared distance (0.04 is a
// capsule of radius 0.2). Its collision-mesh side is the template's vertex
// cloud, moved by the collision offset; it has no faces.
#include <vector>

#include "base/Component.h"
#include "base/MemoryPool.h"
#include "base/math/BaseMatrix4.h"
#include "geometry/CollisionFace.h"
#include "geometry/CollisionVertex.h"
#include "geometry/GeometryIds.h"
#include "geometry/ISkeletonCollisionMesh.h"
#include "world/ICollisionMesh.h"

namespace kelv::sarn::geom {

class SkeletonCollisionMeshTemplate;

class SkeletonCollisionMesh
    : public Component<Bases<ISkeletonCollisionMesh, IVectorCollider, collision::ICollisionMesh>,
                       Answers<Itf<ISkeletonCollisionMesh, IID_IRenderable>, Itf<ISkeletonCollisionMesh, IID_IGeometry>,
                               Itf<ISkeletonCollisionMesh, IID_ISkeletonCollisionMesh>,
                               Itf<IVectorCollider, IID_IVectorCollider>,
                               Itf<collision::ICollisionMesh, world::IID_ICollisionMesh>>> {
public:
    static constexpr int c_instancesPerBlock = 256;

    // The template is not referenced and must outlive its meshes.
    explicit SkeletonCollisionMesh(SkeletonCollisionMeshTemplate* owner);

    // The instances' pool, made and released by the geometry base module.
    static void initMemory();
    static void closeMemory();
    static void* operator new(std::size_t size);
    static void operator delete(void* p);

    void draw(rend::IRenderView*, rend::IRenderContext*) override {}
    int getSortMode() override { return 1; }
    bool isSupported(rend::IRenderContext*) override { return true; }
    IGeometryTemplate* getTemplate() override;
    const LocalBoundingBox& getBoundingBox() override;
    float getRadius() override;
    void setTransformation(const Mat4&) override {}
    void overideTransformation(bool) override {}
    void setIntensity(float, float) override {}

    void setSkeleton(ISkeletonView* skeleton) override
    {
        m_skeleton = skeleton;
        m_capsulesStamp = 0;
    }
    void sampleCollisionSkeleton() override {}
    Vec3 getLatestCollision(int& bone) const override;
    void setCollisionOffset(const Vec3& offset) override;

    // The segment from + direction, both in world space; the transformation
    // takes the skeleton's frame to the world. The first float is not written.
    bool getDistanceToGeometry(bool flag, const Mat4& transformation, const Vec3& from, const Vec3& direction,
                               Vec3& normal, Vec3& position, float& unused, float& depth, float& hitDepth,
                               int* material) override;

    unsigned getNumCollisionLods() override { return 0; }
    unsigned getCollisionLod() override { return 0; }
    void setCollisionLod(unsigned) override {}
    std::uint32_t getVertexCount() const override;
    const CollisionVertex* getVertices() const override { return m_vertices.data(); }
    std::uint32_t getFaceCount() const override { return 0; }
    const CollisionFace* getFaces() const override { return nullptr; }

protected:
    ~SkeletonCollisionMesh() override = default;

private:
    // A hit bone's capsule in the skeleton's frame, its ends already moved by the offset.
    struct Capsule {
        Vec3 from;
        Vec3 to;
        float hitRadius;
        int bone;
    };

    // The capsules of the bones that can be hit, in their listed order, and
    // a sphere around them all, taken afresh when the skeleton's stamp moved.
    void takeCapsules();
    // False only when the segment passes so far from the sphere that no capsule can be met.
    bool mayMeetCapsules(const Vec3& start, const Vec3& end) const;

    static inline IMemoryPool* s_memoryPool = nullptr;

    SkeletonCollisionMeshTemplate* m_template;
    ISkeletonView* m_skeleton = nullptr;
    Vec3 m_collisionOffset{0.0f, 0.0f, 0.0f};
    Vec3 m_latestDirection{0.0f, 0.0f, 0.0f};
    int m_latestBone = -1;
    std::vector<CollisionVertex> m_vertices;
    std::vector<Capsule> m_capsules;
    std::uint64_t m_capsulesStamp = 0;
    Vec3 m_reachCentre{0.0f, 0.0f, 0.0f};
    // Negative when the sphere is unknown (a bone not finite).
    float m_reachRadius = -1.0f;
};

} // namespace kelv::sarn::geom
