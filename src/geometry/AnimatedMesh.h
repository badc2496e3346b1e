#pragma once
// One object's skinned mesh: a standard mesh with a bound skeleton, kept
// out of portals and light sampling. Drawing and skinning are empty here.
#include "geometry/AnimatedMeshTemplate.h"
#include "geometry/IAnimatedMesh.h"
#include "geometry/StandardMesh.h"

namespace kelv::sarn::geom {

class AnimatedMesh : public StandardMesh, public IAnimatedMesh {
public:
    explicit AnimatedMesh(AnimatedMeshTemplate* owner) : StandardMesh(owner) {}

    // Their own pool, made and released by the geometry base module.
    static void initMemory();
    static void closeMemory();
    static IMemoryPool* memoryPool() { return s_memoryPool; }
    static void* operator new(std::size_t size);
    static void operator delete(void* p);

    u32 addRef() override { return StandardMesh::addRef(); }
    u32 release() override { return StandardMesh::release(); }
    IBase* queryInterface(u32 iid) override;

    void setSkeleton(ISkeletonView* skeleton) override;
    ISkeletonView* getSkeleton() const { return m_skeleton; }
    void setTextureTransform(const Mat4& m) override { m_textureTransform = m; }

protected:
    ~AnimatedMesh() override = default;

private:
    static inline IMemoryPool* s_memoryPool = nullptr;

    Mat4 m_textureTransform;
    ISkeletonView* m_skeleton = nullptr;
};

} // namespace kelv::sarn::geom
