#pragma once
// A posed skeleton as hit detection reads it, given bone by bone.
#include <cstdint>
#include <vector>

#include "geometry/ISkeletonView.h"

namespace vhtest {

class FakeSkeletonView : public kelv::sarn::geom::ISkeletonView {
public:
    struct Bone {
        int parent = -1;
        kelv::sarn::Mat4 absolute;
        float hitRadius = -1.0f;
        float hitOffset = 0.0f;
        int material = 0;
    };

    // A bone standing at (x, y, z) without rotation; its index.
    int addBone(int parent, float x, float y, float z)
    {
        Bone bone;
        bone.parent = parent;
        bone.absolute.setTranslation(kelv::sarn::Vec3(x, y, z));
        m_bones.push_back(bone);
        return static_cast<int>(m_bones.size() - 1);
    }
    void addCollisionBone(int bone, float hitRadius, float hitOffset, int material)
    {
        m_bones[std::size_t(bone)].hitRadius = hitRadius;
        m_bones[std::size_t(bone)].hitOffset = hitOffset;
        m_bones[std::size_t(bone)].material = material;
        m_collisionBones.push_back(bone);
    }
    Bone& bone(int index) { return m_bones[std::size_t(index)]; }

    int getBoneCount() const override { return static_cast<int>(m_bones.size()); }
    int getBoneParent(int b) const override { return m_bones[std::size_t(b)].parent; }
    const kelv::sarn::Mat4& getBoneAbsolute(int b) const override { return m_bones[std::size_t(b)].absolute; }
    float getBoneHitRadius(int b) const override { return m_bones[std::size_t(b)].hitRadius; }
    float getBoneHitOffset(int b) const override { return m_bones[std::size_t(b)].hitOffset; }
    int getBoneHitMaterial(int b) const override { return m_bones[std::size_t(b)].material; }
    const std::vector<int>& getCollisionBones() const override { return m_collisionBones; }
    // Tests change the bones in place, so readers take them afresh each time.
    std::uint64_t getPoseStamp() const override { return 0; }

    std::vector<Bone> m_bones;
    std::vector<int> m_collisionBones;
};

} // namespace vhtest
