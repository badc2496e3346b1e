#include "geometry/SkeletonCollisionMesh.h"

#include "geometry/GeomUtil.h"
#include "geometry/ISkeletonView.h"
#include "geometry/SkeletonCollisionMeshTemplate.h"
#include "world/ObjectMemory.h"

namespace kelv::sarn::geom {

namespace {
// The cloud moves in steps: smaller changes of the offset are ignored.
constexpr float c_offsetStepSqr = 0.1f;
constexpr float c_hitDepth = -0.1f;
} // namespace

SkeletonCollisionMesh::SkeletonCollisionMesh(SkeletonCollisionMeshTemplate* owner)
    : m_template(owner), m_vertices(owner->getVertices())
{
}

void SkeletonCollisionMesh::initMemory()
{
    if (s_memoryPool == nullptr)
        s_memoryPool = createMemoryPool(sizeof(SkeletonCollisionMesh),
                                        int(sizeof(SkeletonCollisionMesh)) * c_instancesPerBlock, false, 0);
}

void SkeletonCollisionMesh::closeMemory()
{
    if (s_memoryPool)
        s_memoryPool->release();
    s_memoryPool = nullptr;
}

void* SkeletonCollisionMesh::operator new(std::size_t size)
{
    return world::allocFromPool(s_memoryPool, size);
}

void SkeletonCollisionMesh::operator delete(void* p)
{
    world::freeToPool(s_memoryPool, p);
}

IGeometryTemplate* SkeletonCollisionMesh::getTemplate()
{
    return m_template;
}

const LocalBoundingBox& SkeletonCollisionMesh::getBoundingBox()
{
    return m_template->getBoundingBox();
}

float SkeletonCollisionMesh::getRadius()
{
    return m_template->getRadius();
}

std::uint32_t SkeletonCollisionMesh::getVertexCount() const
{
    return m_template->getVertexCount();
}

Vec3 SkeletonCollisionMesh::getLatestCollision(int& bone) const
{
    bone = m_latestBone;
    return m_latestDirection;
}

void SkeletonCollisionMesh::setCollisionOffset(const Vec3& offset)
{
    if ((m_collisionOffset - offset).lengthSqr() < c_offsetStepSqr)
        return;
    m_collisionOffset = offset;
    const std::vector<CollisionVertex>& cloud = m_template->getVertices();
    for (std::size_t i = 0; i < m_vertices.size() && i < cloud.size(); ++i)
        m_vertices[i].position = cloud[i].position + offset;
}

bool SkeletonCollisionMesh::getDistanceToGeometry(bool, const Mat4& transformation, const Vec3& from,
                                                  const Vec3& direction, Vec3& normal, Vec3& position, float&,
                                                  float& depth, float& hitDepth, int* material)
{
    if (m_skeleton == nullptr)
        return false;
    Mat4 inverse;
    inverse.setInverse(transformation);
    const Vec3 localStart = inverse.rotateVector(from - transformation.getTranslation());
    const Vec3 localEnd = localStart + inverse.rotateVector(direction);
    const int boneCount = m_skeleton->getBoneCount();
    for (const int bone : m_skeleton->getCollisionBones()) {
        const int parent = bone >= 0 && bone < boneCount ? m_skeleton->getBoneParent(bone) : -1;
        if (parent < 0)
            continue;
        const Vec3 q = m_skeleton->getBoneAbsolute(bone).getTranslation();
        const Vec3 p = m_skeleton->getBoneAbsolute(parent).getTranslation();
        const float f = m_skeleton->getBoneHitOffset(bone);
        const Vec3 shift = f != 0.0f ? (q - p) * f : Vec3(0.0f, 0.0f, 0.0f);
        if (!(checkCapsuleCollision(p + shift, q + shift, localStart, localEnd) < m_skeleton->getBoneHitRadius(bone)))
            continue;
        const Mat4& absolute = m_skeleton->getBoneAbsolute(bone);
        position = transformation.transformPoint(q);
        normal = absolute.getRow(0);
        if (material)
            *material = m_skeleton->getBoneHitMaterial(bone);
        depth = c_hitDepth;
        hitDepth = c_hitDepth;
        m_latestDirection = direction;
        m_latestBone = bone;
        return true;
    }
    return false;
}

} // namespace kelv::sarn::geom
