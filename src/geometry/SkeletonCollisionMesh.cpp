/*
 * Tests a line segment against the bones of a posed skeleton and reports which bone was hit. A
 * query moves the segment into the skeleton's frame, refreshes the cached capsules if the pose
 * stamp calls for it, rejects distant segments with one enclosing sphere, then tries the capsules
 * in turn. A skeleton must be set first, as a query without one misses. The movable vertex cloud
 * is separate and plays no part in this test.
 */
#include "geometry/SkeletonCollisionMesh.h"

#include <algorithm>
#include <cmath>

#include "geometry/GeomUtil.h"
#include "geometry/ISkeletonView.h"
#include "geometry/SkeletonCollisionMeshTemplate.h"
#include "world/ObjectMemory.h"

namespace kelv::sarn::geom {

namespace {
// The cloud moves in steps: smaller changes of the offset are ignored.
constexpr float c_offsetStepSqr = 0.1f;
constexpr float c_hitDepth = -0.1f;

bool finite(const Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

// Takes its own copy of the vertices, so that moving this cloud leaves the template's untouched.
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
    // Back to null, so that a later initMemory makes a new pool.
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

// Before the first hit the bone is -1 and the direction zero. A miss leaves the previous hit in
// place.
Vec3 SkeletonCollisionMesh::getLatestCollision(int& bone) const
{
    bone = m_latestBone;
    return m_latestDirection;
}

void SkeletonCollisionMesh::setCollisionOffset(const Vec3& offset)
{
    // Measured from the last accepted offset, so small moves add up: from zero, an offset of 0.2
    // along one axis (0.04 squared) is ignored, but 0.4 (0.16) is taken.
    if ((m_collisionOffset - offset).lengthSqr() < c_offsetStepSqr)
        return;
    m_collisionOffset = offset;
    const std::vector<CollisionVertex>& cloud = m_template->getVertices();
    // Starts from the template's positions, not the moved ones, or successive offsets would pile
    // up.
    for (std::size_t i = 0; i < m_vertices.size() && i < cloud.size(); ++i)
        m_vertices[i].position = cloud[i].position + offset;
}

void SkeletonCollisionMesh::takeCapsules()
{
    const std::uint64_t stamp = m_skeleton->getPoseStamp();
    // A stamp of 0 turns the cache off and rebuilds on each query. As setSkeleton stores 0, a new
    // skeleton never inherits the old one's capsules.
    if (stamp != 0 && stamp == m_capsulesStamp)
        return;
    m_capsulesStamp = stamp;
    m_capsules.clear();
    m_capsules.reserve(m_skeleton->getCollisionBones().size());
    const int boneCount = m_skeleton->getBoneCount();
    Vec3 low(0.0f, 0.0f, 0.0f), high(0.0f, 0.0f, 0.0f);
    bool bounded = true;
    for (const int bone : m_skeleton->getCollisionBones()) {
        // An index out of range or a bone without a parent ends with radius 0 and is skipped
        // below, since a capsule needs both ends.
        const int parent = bone >= 0 && bone < boneCount ? m_skeleton->getBoneParent(bone) : -1;
        const float hitRadius = parent >= 0 ? m_skeleton->getBoneHitRadius(bone) : 0.0f;
        // A squared distance is never below 0 (nor a NaN value): such a bone is never hit.
        if (!(hitRadius > 0.0f))
            continue;
        const Vec3 q = m_skeleton->getBoneAbsolute(bone).getTranslation();
        const Vec3 p = m_skeleton->getBoneAbsolute(parent).getTranslation();
        const float f = m_skeleton->getBoneHitOffset(bone);
        // The offset is a fraction of the parent-to-bone vector and slides both ends: 0.5 on a
        // bone 2 long moves the capsule 1 along its axis.
        const Vec3 shift = f != 0.0f ? (q - p) * f : Vec3(0.0f, 0.0f, 0.0f);
        const Capsule c{p + shift, q + shift, hitRadius, bone};
        bounded = bounded && finite(c.from) && finite(c.to) && std::isfinite(hitRadius);
        // Seeds the box with the first real end; starting from the origin would stretch it there.
        if (m_capsules.empty())
            low = high = c.from;
        for (const Vec3& v : {c.from, c.to}) {
            low = Vec3(std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z));
            high = Vec3(std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z));
        }
        m_capsules.push_back(c);
    }
    m_reachCentre = (low + high) * 0.5f;
    m_reachRadius = -1.0f;
    if (!bounded)
        return;
    float reach = 0.0f;
    // The hit value is a squared distance, so its root is the real thickness: 0.04 adds 0.2 to the
    // distance of the farther end.
    for (const Capsule& c : m_capsules)
        reach = std::max(reach, std::sqrt(std::max((c.from - m_reachCentre).lengthSqr(),
                                                   (c.to - m_reachCentre).lengthSqr())) +
                                    std::sqrt(c.hitRadius));
    if (std::isfinite(reach) && finite(m_reachCentre))
        m_reachRadius = reach;
}

// Finds the segment's point nearest the sphere's centre and compares squared distances. An unknown
// sphere lets the segment through to the exact test.
bool SkeletonCollisionMesh::mayMeetCapsules(const Vec3& start, const Vec3& end) const
{
    if (m_capsules.empty())
        return false;
    if (m_reachRadius < 0.0f)
        return true;
    const Vec3 d = end - start;
    const float length2 = d.lengthSqr();
    // A segment of no length is treated as its start point, which avoids dividing by zero.
    const float t = length2 > 0.0f ? std::clamp(dot(m_reachCentre - start, d) / length2, 0.0f, 1.0f) : 0.0f;
    const float gap2 = (start + d * t - m_reachCentre).lengthSqr();
    // Room for the rounding of the capsule test, which sees the same segment.
    const float scale = std::sqrt(std::max(start.lengthSqr(), end.lengthSqr())) + m_reachCentre.length();
    // The margin grows with the coordinates: at a scale of 1000 the relative part adds another
    // 0.01.
    const float reach = m_reachRadius + 0.01f + 1e-5f * scale;
    // Written as a negation so that a NaN gap counts as a possible hit and goes on to the
    // capsules.
    return !(gap2 > reach * reach);
}

bool SkeletonCollisionMesh::getDistanceToGeometry(bool, const Mat4& transformation, const Vec3& from,
                                                  const Vec3& direction, Vec3& normal, Vec3& position, float&,
                                                  float& depth, float& hitDepth, int* material)
{
    if (m_skeleton == nullptr)
        return false;
    Mat4 inverse;
    inverse.setInverse(transformation);
    // The translation is taken off before rotating; the direction is a difference of points and
    // needs the rotation alone.
    const Vec3 localStart = inverse.rotateVector(from - transformation.getTranslation());
    const Vec3 localEnd = localStart + inverse.rotateVector(direction);
    // Must come before the sphere test, which reads the capsules and the sphere set here.
    takeCapsules();
    if (!mayMeetCapsules(localStart, localEnd))
        return false;
    for (const Capsule& c : m_capsules) {
        if (!(checkCapsuleCollision(c.from, c.to, localStart, localEnd) < c.hitRadius))
            continue;
        const Mat4& absolute = m_skeleton->getBoneAbsolute(c.bone);
        // The reported position is the bone's own origin in the world, not the point where the
        // segment meets the capsule.
        position = transformation.transformPoint(absolute.getTranslation());
        normal = absolute.getRow(0);
        if (material)
            *material = m_skeleton->getBoneHitMaterial(c.bone);
        depth = c_hitDepth;
        hitDepth = c_hitDepth;
        m_latestDirection = direction;
        m_latestBone = c.bone;
        return true;
    }
    return false;
}

} // namespace kelv::sarn::geom
