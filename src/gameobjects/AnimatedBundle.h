#pragma once
// A bundle with its own copy of its template's skeleton and, once a state is
// set, its own player of the animation state machine. Each visual update
// advances the state, poses the skeleton, moves the child parts bound to
// bones, pulls the occupying soldier's bones to points of the bundle and
// scrolls its mesh texture with the speed of an engine above it.
#include <memory>
#include <vector>

#include "animation/AnimationStateMachineInstance.h"
#include "animation/Skeleton.h"
#include "gameobjects/AnimatedBundleTemplate.h"
#include "gameobjects/IAnimatedBundle.h"
#include "world/Bundle.h"

namespace kelv::vh::gameobjects {

class AnimatedBundle : public sarn::world::Bundle, public IAnimatedBundle {
public:
    explicit AnimatedBundle(AnimatedBundleTemplate* t);
    ~AnimatedBundle() override;

    u32 addRef() override { return Bundle::addRef(); }
    u32 release() override { return Bundle::release(); }
    sarn::IBase* queryInterface(u32 iid) override;

    void setRelativeBoneTransform(int bone, const Mat4& m) override;
    void setPostAbsoluteBoneTransform(int bone, const Mat4& m) override;
    void setAnimationState(const std::string& name) override;
    void setAnimationState(int state) override;
    void setGeometry(const std::string& geometryTemplate) override;

    void handleVisualUpdate(float dt, float distance) override;
    void handleFrameUpdate(float) override {}

    void updateIk();
    void updateAnimations(float dt);

    anim::Skeleton* getSkeleton() { return m_skeleton.get(); }
    anim::AnimationStateMachineInstance* getAnimationInstance() { return m_animationInstance.get(); }
    const std::vector<internalAnimatedBundle::ChildToSkeleton>& getChildToSkeleton() const
    {
        return m_childToSkeleton;
    }
    const Mat4& getTextureTransform() const { return m_textureTransform; }

private:
    void bindParts();
    void copyGeneratedBones();
    void placeBoundParts();
    // The skeleton's template pose, for a state that asks for a reset.
    void resetSkeleton();
    float engineSpeed();
    // A content fault of this object, reported once.
    void reportOnce(const std::string& text);

    const AnimatedBundleTemplate* m_animatedTemplate;
    std::unique_ptr<anim::AnimationStateMachineInstance> m_animationInstance;
    std::unique_ptr<anim::Skeleton> m_skeleton;
    std::vector<internalAnimatedBundle::ChildToSkeleton> m_childToSkeleton;
    Mat4 m_textureTransform;
    bool m_reported = false;
};

static_assert(sizeof(AnimatedBundle) <= sarn::world::c_objectBlockSize);

} // namespace kelv::vh::gameobjects
