#pragma once
// A bone hierarchy loaded from a skeleton file (versions 1 and 2, at most 80
// bones). Animations write the bones' relative transforms; transform() turns
// them into absolute ones, which hit detection reads. Objects copy their
// template's skeleton by assignment. Skeleton objects and bone arrays come
// from fixed-block pools (arrays of 10 or 80 records).
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "base/MemoryPool.h"
#include "base/math/BaseMatrix4.h"
#include "base/math/BaseQuaternion.h"
#include "base/math/BaseVector3.h"
#include "geometry/ISkeletonView.h"
#include "io/IStream.h"

namespace kelv::anim {

using sarn::Mat4;
using sarn::Quat;
using sarn::Vec3;

class Skeleton : public sarn::geom::ISkeletonView {
public:
    static constexpr int c_smallBoneCount = 10;
    static constexpr int c_maxBoneCount = 80;

    struct Bone {
        std::int16_t m_nameIndex = -1;
        Bone* m_parent = nullptr;
        Mat4 m_relative;
        Mat4 m_absolute;
        Mat4 m_postAbsolute;
        bool m_hasPostAbsolute = false;
        int m_depth = 0;
        float m_collisionOffset = 0.0f;
        float m_collisionRadius = -1.0f;
        int m_collisionMaterial = 0;
        int m_disabledRoot = -1;
        int m_ikHandle = -1;
        bool m_fromLargePool = false;
    };

    struct IkHandle {
        Vec3 m_position;
        Mat4 m_orientation;
        int m_bone = -1;
    };

    Skeleton();
    // Loads a skeleton file from the stream, else from the named file. *ok is
    // true only after a sound file loaded; a failed load leaves no bones.
    Skeleton(const std::string& fileName, bool* ok, sarn::io::IStream* stream = nullptr);
    Skeleton(const Skeleton& other);
    ~Skeleton() override;
    // Copies the bones and their settings; IK handles are not copied.
    Skeleton& operator=(const Skeleton& other);

    // Skeleton objects made with new live in the skeleton pool.
    static void* operator new(std::size_t size);
    static void operator delete(void* p);

    // Position of the first bone with that name index, or -1.
    std::int16_t getBoneIndex(short nameIndex) const;
    // Absolute transforms from the relative ones, parents first. Bones deeper
    // than maxDepth (when it is 0 or more) only follow their parent's position.
    void transform(const Mat4* root, int maxDepth);

    void applyIk(int bone, const Vec3& position, const Mat4& orientation);
    void clearAllIk();
    // Bends the chain ending at the bone (its parent and grandparent before
    // it) so that the bone reaches the target; a chain laid out otherwise is
    // left alone.
    void applyIK2BoneSolver(Vec3& target, int bone);

    // Freezes every bone below the named one onto it; one subtree at a time.
    void disableBoneTree(short nameIndex);
    void resetDisableBoneTree();
    void removeAllPostAbsoluteBoneTransforms();
    // Replaces (weight 1 or more) or blends towards the rotation and position.
    void setRelativeBoneTransform(int bone, const Quat& rotation, const Vec3* position, float weight);
    // Only a bone with a parent can be a hit bone.
    void setSkeletonCollisionBone(short nameIndex, float radius, float offset, int material);
    void addHitPoint(int, const Vec3&) {}
    // The relative, absolute and post-absolute matrices of the bones both have.
    void copyPose(const Skeleton& from);

    static void initMemory();
    static void closeMemory();
    static sarn::IMemoryPool* skeletonPool() { return m_skeletonMemoryPool; }
    static sarn::IMemoryPool* smallBonePool() { return m_skeletonSmallBoneMemoryPool; }
    static sarn::IMemoryPool* largeBonePool() { return m_skeletonLargeBoneMemoryPool; }

    // The geometry view.
    int getBoneCount() const override { return m_boneCount; }
    int getBoneParent(int bone) const override;
    const Mat4& getBoneAbsolute(int bone) const override { return m_bones[bone].m_absolute; }
    float getBoneHitRadius(int bone) const override { return m_bones[bone].m_collisionRadius; }
    float getBoneHitOffset(int bone) const override { return m_bones[bone].m_collisionOffset; }
    int getBoneHitMaterial(int bone) const override { return m_bones[bone].m_collisionMaterial; }
    const std::vector<int>& getCollisionBones() const override { return m_collisionBones; }
    std::uint64_t getPoseStamp() const override { return m_poseStamp; }

    // Owners read these directly; only the members above write the absolute
    // matrices, hit fields and collision bones, which keeps the stamp true.
    Bone* m_bones = nullptr;
    int m_boneCount = 0;
    std::vector<IkHandle> m_ikHandles;
    std::vector<int> m_collisionBones;
    std::string m_fileName;
    int m_disabledBoneTreeRoot = -1;

private:
    bool load(const std::string& fileName, sarn::io::IStream* stream);
    // A fresh array of default records for count bones (none for 0).
    void allocateBones(int count);
    void freeBones();
    bool hasIkChain(int bone) const;
    int positionOf(const Bone* bone) const { return bone ? static_cast<int>(bone - m_bones) : -1; }
    static std::uint64_t nextPoseStamp() { return s_poseStamps.fetch_add(1, std::memory_order_relaxed) + 1; }
    void touchPose() { m_poseStamp = nextPoseStamp(); }

    static inline std::atomic<std::uint64_t> s_poseStamps{0};
    std::uint64_t m_poseStamp = nextPoseStamp();

    static inline sarn::IMemoryPool* m_skeletonMemoryPool = nullptr;
    static inline sarn::IMemoryPool* m_skeletonSmallBoneMemoryPool = nullptr;
    static inline sarn::IMemoryPool* m_skeletonLargeBoneMemoryPool = nullptr;
};

} // namespace kelv::anim
