/*
 * Gives skinned meshes their pooled memory, interface lookup and skeleton binding; new and delete
 * both go through the pool that initMemory() makes.
 */
#include "geometry/AnimatedMesh.h"

#include "geometry/ISkeletonView.h"
#include "world/ObjectMemory.h"

namespace kelv::sarn::geom {

namespace {

constexpr int c_instancesPerBlock = 1024;

} // namespace

void AnimatedMesh::initMemory()
{
    // A second call keeps the pool already made.
    if (s_memoryPool == nullptr)
        s_memoryPool = createMemoryPool(sizeof(AnimatedMesh), int(sizeof(AnimatedMesh)) * c_instancesPerBlock, false, 0);
}

void AnimatedMesh::closeMemory()
{
    if (s_memoryPool)
        s_memoryPool->release();
    // Null again, so that initMemory() can make a new pool.
    s_memoryPool = nullptr;
}

void* AnimatedMesh::operator new(std::size_t size)
{
    return world::allocFromPool(s_memoryPool, size);
}

void AnimatedMesh::operator delete(void* p)
{
    world::freeToPool(s_memoryPool, p);
}

IBase* AnimatedMesh::queryInterface(u32 iid)
{
    switch (iid) {
    case IID_IAnimatedMesh:
        return static_cast<IAnimatedMesh*>(this);
    // Answered here so that StandardMesh is not asked.
    case IID_IPortalMesh:
    case IID_IPortalCollider:
    case IID_ILightSampleable2:
        return nullptr;
    default:
        return StandardMesh::queryInterface(iid);
    }
}

void AnimatedMesh::setSkeleton(ISkeletonView* skeleton)
{
    if (skeleton == nullptr)
        return;
    // The bound skeleton fixes the bone count: after one of 40 bones, one of 41 is ignored.
    if (m_skeleton == nullptr || m_skeleton->getBoneCount() == skeleton->getBoneCount())
        m_skeleton = skeleton;
}

} // namespace kelv::sarn::geom
