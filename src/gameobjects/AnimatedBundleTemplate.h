#pragma once
// The template of bundles with a skeleton of their own: it loads the
// skeleton once, records which child part follows which bone, which bones of
// the occupying soldier are pulled to points of the bundle, the state every
// new object starts in, and the generated bones of the content tools, which
// write a rigid multi-part model out as a skeleton and a skin.
#include <memory>
#include <string>
#include <vector>

#include "animation/Skeleton.h"
#include "base/math/Vector.h"
#include "gameobjects/GameObjectIds.h"
#include "world/BundleTemplate.h"

namespace kelv::vh::gameobjects {

using sarn::Mat4;
using sarn::u32;
using sarn::Vec2;
using sarn::Vec3;

namespace internalAnimatedBundle {

// A child part bound to a bone: the template keeps the child's index, the
// object the child itself.
struct ChildToSkeleton {
    int childIndex = -1;
    sarn::world::IObject* object = nullptr;
    int boneIndex = -1;
};

} // namespace internalAnimatedBundle

class AnimatedBundleTemplate : public sarn::world::BundleTemplate {
public:
    struct SkeletonIkInfo {
        std::int16_t boneNameIndex = -1; // in the occupant's skeleton, not the bundle's
        int childIndex = -1;              // -1: the bundle itself carries the point
        int boneIndex = c_ikBoneUnresolved;
        Vec3 position;
        Mat4 rotation;
    };

    struct BoneInfo {
        int childIndex = -1;
        int parent = -1;
        Vec3 boneOffset;
        Vec3 originOffset{0.0f, 0.0f, 0.0f};
    };

    // The IK bone of an entry before its first use, and once it was not found.
    static constexpr int c_ikBoneUnresolved = -1;
    static constexpr int c_ikBoneMissing = -2;

    AnimatedBundleTemplate() = default;

    u32 getClassID() const override { return CID_AnimatedBundleTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(u32 classId) const override;
    bool makeScript(sarn::io::IStream* stream) override;

    // A file that does not load leaves the template without a skeleton.
    void createSkeleton(const std::string& file);
    // Binds the child added last; "_" in the name stands for a blank.
    void bindToSkeletonPart(const std::string& bone);
    void addSkeletonIK(const std::string& bone, const Vec3& position, const Vec3& rotation);
    void useSkeletonPartAsMain(const std::string&) { m_useSkeletonPartAsMain = true; }
    // A distance that is not finite and above 0 is refused.
    void setCheckBoneDistance(float distance);
    // A speed with a component that is not finite is refused.
    void setAnimatedTextureSpeed(const Vec2& speed);
    void setInitialAnimationState(const std::string& state) { m_initialAnimationState = state; }

    // The content tools: the child added last becomes the next generated bone.
    void useAsBone(const Vec3& offset);
    void setBoneOriginOffset(const Vec3& offset);
    void buildSkeleton(const std::string& file);
    void buildSkin(const std::string& mesh, const std::string& file);
    // The skin file's bytes for these mesh vertices; vertices farther than
    // the check distance from every generated bone are left out.
    std::string skinFileBytes(const std::vector<Vec3>& vertices) const;
    std::string skeletonFileBytes() const;

    const anim::Skeleton* getSkeleton() const { return m_skeleton.get(); }
    const std::string& getSkeletonFileName() const { return m_skeletonFileName; }
    const std::string& getInitialAnimationState() const { return m_initialAnimationState; }
    const std::vector<internalAnimatedBundle::ChildToSkeleton>& getChildToSkeleton() const
    {
        return m_childToSkeleton;
    }
    // The IK bone cache is filled by the first object that meets a soldier.
    std::vector<SkeletonIkInfo>& getIkInfos() { return m_ikInfos; }
    const std::vector<SkeletonIkInfo>& getIkInfos() const { return m_ikInfos; }
    const std::vector<BoneInfo>& getBoneInfos() const { return m_boneInfos; }
    float getCheckBoneDistance() const { return m_checkBoneDistance; }
    const Vec2& getAnimatedTextureSpeed() const { return m_animatedTextureSpeed; }
    bool getUseSkeletonPartAsMain() const { return m_useSkeletonPartAsMain; }

    // How bad broken content is: fatal while the level loads, a warning after.
    static sarn::DebugType contentProblem();

protected:
    ~AnimatedBundleTemplate() override = default;
    sarn::world::IObject* constructObject() override;

private:
    std::vector<SkeletonIkInfo> m_ikInfos;
    std::string m_initialAnimationState;
    std::vector<BoneInfo> m_boneInfos;
    float m_checkBoneDistance = 0.5f;
    Vec2 m_animatedTextureSpeed{0.0f, 0.0f};
    std::unique_ptr<anim::Skeleton> m_skeleton;
    std::vector<internalAnimatedBundle::ChildToSkeleton> m_childToSkeleton;
    std::string m_skeletonFileName;
    bool m_useSkeletonPartAsMain = false;
};

} // namespace kelv::vh::gameobjects
