/*
 * Animates a bundle of parts from a skeleton of its own, copied from the template so that posing
 * one bundle leaves the others alone. The constructor copies the skeleton, hands it to the meshes,
 * records which children follow which bones and then starts the initial state. From there
 * handleVisualUpdate drives the work: state transitions, the nested part, the occupying soldier's
 * bones, then texture scroll, bone poses and bound parts. A template that uses its skeleton part
 * as main passes its states to the first grandchild and moves the whole bundle by its first two
 * bones.
 */
#include "gameobjects/AnimatedBundle.h"

#include "animation/AnimationStateMachine.h"
#include "base/Debug.h"
#include "geometry/GeometryIds.h"
#include "gameobjects/VHSoldier.h"
#include "geometry/IAnimatedMesh.h"
#include "physics/IEngine.h"
#include "physics/IPhysicsEngine.h"
#include "physics/PhysicsIds.h"
#include "world/IPhysicsNode.h"
#include "world/IPlayerControlObject.h"
#include "world/ObjectUtils.h"
#include "world/IVHSoldier.h"

namespace kelv::vh::gameobjects {

using sarn::world::IObject;
using sarn::world::OFDisabled;
using sarn::world::OFVisible;
using sarn::world::OFVisualUpdate;

namespace {

// The callers test the result, since an object may have no animated mesh.
sarn::geom::IAnimatedMesh* animatedMeshOf(IObject* o)
{
    return static_cast<sarn::geom::IAnimatedMesh*>(
        o->queryComponent(sarn::world::IID_IGeometry, sarn::geom::IID_IAnimatedMesh));
}

u32 templateClass(const IObject* o)
{
    // A null object or one without a template gives 0, so callers can compare the class before
    // testing the pointer. Those that then use the object rely on no class id being 0.
    return o && o->m_template ? o->m_template->getClassID() : 0;
}

// The first child's first child: the part a bundle placed by its skeleton animates.
IObject* grandchild(IObject* o)
{
    IObject* child = o->getChild();
    return child ? static_cast<IObject*>(child->getChild()) : nullptr;
}

IObject* childAt(IObject* o, int index)
{
    // Running past the last child gives null. A negative index would give the first child, so the
    // caller handles that case itself.
    IObject* child = o->getChild();
    for (int i = 0; child && i < index; ++i)
        child = child->m_nextSibling;
    return child;
}

// The rigid inverse: transposed rotation, translation taken back through it.
Mat4 rigidInverse(const Mat4& s)
{
    // Valid only for a rotation plus translation; scale or shear would not be undone. Without
    // rotation, a translation of (1, 2, 3) becomes (-1, -2, -3).
    Mat4 out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out[r][c] = s[c][r];
    const Vec3 t = s.getTranslation();
    out.setTranslation(Vec3(-dot(t, s.getRow(0)), -dot(t, s.getRow(1)), -dot(t, s.getRow(2))));
    return out;
}

} // namespace

AnimatedBundle::AnimatedBundle(AnimatedBundleTemplate* t) : Bundle(t), m_animatedTemplate(t)
{
    // Must come before bindParts, which hands this skeleton's address to the meshes. Without a
    // template skeleton the pointer stays null.
    if (const anim::Skeleton* skeleton = t->getSkeleton()) {
        m_skeleton = std::make_unique<anim::Skeleton>();
        *m_skeleton = *skeleton;
        updateFlags(OFVisualUpdate, 0);
    }
    bindParts();
    // The counts differ when a binding names a child index that does not exist, or when two
    // bindings name the same child, since only the first of them is taken.
    if (m_childToSkeleton.size() != t->getChildToSkeleton().size())
        sarn::Debug(AnimatedBundleTemplate::contentProblem())
            << "animatedBundle() bindToSkeleton, all parts not found. sz=" << m_childToSkeleton.size()
            << " != " << t->getChildToSkeleton().size();
    if (!t->getIkInfos().empty())
        updateFlags(OFVisualUpdate, 0);
    // Comes last because setting a state can run a visual update at once, which needs the skeleton
    // and the bound parts in place.
    if (!t->getInitialAnimationState().empty())
        setAnimationState(t->getInitialAnimationState());
}

AnimatedBundle::~AnimatedBundle() = default;

void AnimatedBundle::bindParts()
{
    const auto& bindings = m_animatedTemplate->getChildToSkeleton();
    // The mesh gets a plain pointer, while the bundle keeps ownership of the skeleton. It is null
    // when the template has none.
    const auto giveSkeleton = [this](IObject* node) {
        if (sarn::geom::IAnimatedMesh* mesh = animatedMeshOf(node))
            mesh->setSkeleton(m_skeleton.get());
    };
    giveSkeleton(this);
    int i = 0;
    // The index i counts children in sibling order, and the bindings refer to that position.
    // Reordering children before this runs would bind bones to other parts.
    for (IObject* node = getChild(); node; node = node->m_nextSibling, ++i) {
        giveSkeleton(node);
        for (const auto& binding : bindings)
            if (binding.childIndex == i) {
                m_childToSkeleton.push_back({i, node, binding.boneIndex});
                break;
            }
    }
    // Below the children only the chain of first children is followed.
    for (IObject* first = getChild(); first && (first = first->getChild());)
        for (IObject* node = first; node; node = node->m_nextSibling)
            giveSkeleton(node);
}

sarn::IBase* AnimatedBundle::queryInterface(u32 iid)
{
    if (iid == IID_IAnimatedBundle)
        return static_cast<IAnimatedBundle*>(this);
    return Bundle::queryInterface(iid);
}

void AnimatedBundle::setAnimationState(const std::string& name)
{
    // With no active state machine, or with a name it does not know, the current state is kept.
    const anim::AnimationStateMachine* machine = anim::AnimationStateMachine::getActiveAnimationStateMachine();
    if (machine == nullptr)
        return;
    const std::int32_t state = machine->findState(name);
    if (state >= 0)
        setAnimationState(static_cast<int>(state));
}

void AnimatedBundle::setAnimationState(int state)
{
    // In this mode the bundle keeps no state of its own. If there is no suitable grandchild the
    // request has no effect.
    if (m_animatedTemplate->getUseSkeletonPartAsMain()) {
        // Exactly an animated bundle: a firearm or control point below plays its own states.
        IObject* part = grandchild(this);
        if (part && templateClass(part) == CID_AnimatedBundleTemplate)
            static_cast<AnimatedBundle*>(part)->setAnimationState(state);
        return;
    }
    // The player is created on the first request, so bundles that are given no state do without
    // one. Visual updates are then switched on to advance it.
    if (!m_animationInstance) {
        m_animationInstance = std::make_unique<anim::AnimationStateMachineInstance>();
        updateFlags(OFVisualUpdate, 0);
    }
    // An update with zero elapsed time shows the new pose at once instead of at the next visual
    // update.
    if (m_animationInstance->setCurrentState(state))
        handleVisualUpdate(0.0f, 0.0f);
}

void AnimatedBundle::setRelativeBoneTransform(int bone, const Mat4& m)
{
    // A bone index out of range, or a bundle without a skeleton, is ignored. The matrix lasts
    // until an animation, a skeleton reset or copyGeneratedBones writes the same bone.
    if (m_skeleton && bone >= 0 && bone < m_skeleton->m_boneCount)
        m_skeleton->m_bones[bone].m_relative = m;
}

void AnimatedBundle::setPostAbsoluteBoneTransform(int bone, const Mat4& m)
{
    if (m_skeleton && bone >= 0 && bone < m_skeleton->m_boneCount) {
        m_skeleton->m_bones[bone].m_postAbsolute = m;
        // Nothing here clears the mark again: resetSkeleton restores only the relative matrices,
        // so this transform outlasts a reset.
        m_skeleton->m_bones[bone].m_hasPostAbsolute = true;
    }
}

void AnimatedBundle::setGeometry(const std::string& geometryTemplate)
{
    // An empty name disables the object and leaves its present geometry in place; a later call
    // with a name enables it again.
    if (geometryTemplate.empty()) {
        updateFlags(OFDisabled, 0);
        return;
    }
    updateFlags(0, OFDisabled);
    sarn::world::setGeometry(this, geometryTemplate);
    // The new mesh does not know the skeleton yet, so it is handed over again as in bindParts.
    if (sarn::geom::IAnimatedMesh* mesh = animatedMeshOf(this))
        mesh->setSkeleton(m_skeleton.get());
}

void AnimatedBundle::handleVisualUpdate(float dt, float distance)
{
    if (m_animationInstance) {
        // Transitions are settled first, so updateState advances the state just entered. When it
        // returns true, the template pose is restored before the animations below write their
        // bones.
        m_animationInstance->checkTransitions();
        if (m_animationInstance->updateState(dt, 0, m_animatedTemplate->getName()) && m_skeleton)
            resetSkeleton();
    }
    if (IObject* part = grandchild(this)) {
        // The part is updated from here, so its own visual update flag is cleared to keep it from
        // being updated twice. This is repeated each time because giving the part its first state
        // sets the flag again.
        part->updateFlags(0, OFVisualUpdate);
        part->handleVisualUpdate(dt, distance);
    }
    updateIk();
    updateAnimations(dt);
}

void AnimatedBundle::resetSkeleton()
{
    const anim::Skeleton* pose = m_animatedTemplate->getSkeleton();
    if (pose == nullptr)
        return;
    // The lower of the two bone counts is the limit, so neither array is read past its end.
    for (int b = 0; b < m_skeleton->m_boneCount && b < pose->m_boneCount; ++b)
        m_skeleton->m_bones[b].m_relative = pose->m_bones[b].m_relative;
}

float AnimatedBundle::engineSpeed()
{
    // Goes from the parent's physics node to the object that owns it, and gives 0 unless that
    // object is an engine with physics.
    auto* node = m_parent ? static_cast<sarn::physics::IPhysicsNode*>(
                                m_parent->queryComponent(sarn::world::IID_IPhysicsNode, sarn::world::IID_IPhysicsNode))
                          : nullptr;
    IObject* owner = node ? node->getCompositeObject() : nullptr;
    if (templateClass(owner) != sarn::physics::CID_EngineTemplate)
        return 0.0f;
    auto* engine = static_cast<sarn::physics::IEngine*>(owner->queryInterface(sarn::physics::IID_IEngine));
    sarn::physics::IPhysicsEngine* physics = engine ? engine->getPhysicsEngine() : nullptr;
    // The bundle's own x offset is passed in, so parts on the left and right of one engine can
    // scroll at different speeds.
    return physics ? physics->getCurrentRatio() * physics->getCurrentDifferentialRPM(getRelativePosition().x) : 0.0f;
}

void AnimatedBundle::updateAnimations(float dt)
{
    (void)dt;
    const Vec2& scroll = m_animatedTemplate->getAnimatedTextureSpeed();
    // A zero scroll speed skips the engine lookup altogether.
    if ((scroll.x != 0.0f || scroll.y != 0.0f) && m_parent) {
        const float speed = engineSpeed();
        // Not scaled by the frame time: the treads move by the engine's speed each update.
        m_textureTransform[3].x += speed * scroll.x;
        m_textureTransform[3].y += speed * scroll.y;
        if (sarn::geom::IAnimatedMesh* mesh = animatedMeshOf(this))
            mesh->setTextureTransform(m_textureTransform);
    }
    if (!m_skeleton)
        return;
    // The animation writes its bones first and copyGeneratedBones may replace them, so for a
    // generated skeleton the position of the child parts wins.
    if (m_animationInstance)
        m_animationInstance->updateAnimations(*m_skeleton, 0, -1);
    copyGeneratedBones();
    if (!m_animatedTemplate->getUseSkeletonPartAsMain()) {
        m_skeleton->transform(nullptr, -1);
    } else if (m_skeleton->m_boneCount >= 2) {
        const anim::Skeleton::Bone* bones = m_skeleton->m_bones;
        // Bone 1 is applied within bone 0, and the product is turned to the engine's axes to
        // become the transform of the bundle itself. With fewer than two bones the bundle stays
        // where it is.
        setRelativeTransformation(rotateToSarnAxis * (bones[1].m_relative * bones[0].m_relative));
        updateComponents();
    }
    placeBoundParts();
}

void AnimatedBundle::copyGeneratedBones()
{
    const auto& bones = m_animatedTemplate->getBoneInfos();
    const std::size_t n = bones.size();
    // Runs only when the skeleton has exactly one bone for each entry in the list, because entry k
    // writes bone k.
    if (m_skeleton->m_boneCount < 1 || static_cast<std::size_t>(m_skeleton->m_boneCount) != n)
        return;
    std::size_t k = 0;
    int c = 0;
    // One pass over the children serves the whole list, so entries must be in rising child order.
    // Indices 0 and 2 match children 0 and 2; listed as 2 and 0, the second is not found and the
    // report reads 1!=2.
    for (IObject* child = getChild(); child && k < n; child = child->m_nextSibling, ++c)
        if (c == bones[k].childIndex) {
            // Only the part's position moves the bone.
            Mat4 m = child->getRelativeTransformation();
            for (int r = 0; r < 3; ++r)
                for (int col = 0; col < 3; ++col)
                    m[r][col] = r == col ? 1.0f : 0.0f;
            m_skeleton->m_bones[k].m_relative = m;
            ++k;
        }
    if (k < n)
        reportOnce("updateAnimations:" + std::to_string(k) + "!=" + std::to_string(n));
}

void AnimatedBundle::placeBoundParts()
{
    for (const auto& binding : m_childToSkeleton) {
        IObject* part = binding.object;
        // A hidden or disabled part keeps its last transform and is placed again at the first
        // update after it is shown.
        if (!(part->m_flags & OFVisible) || (part->m_flags & OFDisabled))
            continue;
        // The inner rotation turns the part into the skeleton's axes before the bone moves it, and
        // the outer one turns the result back to the engine's.
        part->setRelativeTransformation(rotateToSarnAxis *
                                        (m_skeleton->m_bones[binding.boneIndex].m_relative * rotateToSarnAxis));
        part->updateComponents();
    }
}

void AnimatedBundle::updateIk()
{
    // The const is cast away because bone indices found below are stored in the template. Its
    // bundles share them, so a name is looked up once, which presumes that soldiers number their
    // bones alike.
    auto& infos = const_cast<AnimatedBundleTemplate*>(m_animatedTemplate)->getIkInfos();
    if (infos.empty())
        return;
    sarn::world::IPlayerControlObject* control = nullptr;
    // Starts at the bundle itself and climbs until some object can be controlled by a player.
    for (IObject* o = this; o && !control; o = o->m_parent)
        control = static_cast<sarn::world::IPlayerControlObject*>(
            o->queryInterface(sarn::world::IID_IPlayerControlObject));
    if (control == nullptr || control->getOccupingPlayer() == nullptr)
        return;
    IObject* soldier = control->getOccupingObject();
    // Also catches a null soldier, whose class is 0.
    if (templateClass(soldier) != sarn::world::CID_VHSoldierTemplate)
        return;
    auto* face = static_cast<IVHSoldier*>(soldier->queryInterface(IID_IVHSoldier));
    anim::Skeleton* skeleton = face ? face->getSkeleton() : nullptr;
    if (skeleton == nullptr)
        return;
    const Mat4 toSoldier = rigidInverse(soldier->getAbsoluteTransformation());
    for (auto& e : infos) {
        if (e.boneIndex == AnimatedBundleTemplate::c_ikBoneMissing)
            continue;
        if (e.boneIndex == AnimatedBundleTemplate::c_ikBoneUnresolved) {
            e.boneIndex = skeleton->getBoneIndex(e.boneNameIndex);
            if (e.boneIndex < 0) {
                // The failure is remembered too, so the search is not repeated at each update.
                e.boneIndex = AnimatedBundleTemplate::c_ikBoneMissing;
                continue;
            }
        }
        IObject* carrier = e.childIndex < 0 ? this : childAt(this, e.childIndex);
        if (carrier == nullptr)
            continue;
        // Takes points from the carrier's space through the world into the soldier's. With both
        // unrotated, the carrier at x = 5 and the soldier at x = 3, a point at x = 1 ends at x =
        // 3.
        const Mat4 a = carrier->getAbsoluteTransformation() * toSoldier;
        skeleton->applyIk(e.boneIndex, a.transformPoint(e.position), e.rotation * a);
    }
}

void AnimatedBundle::reportOnce(const std::string& text)
{
    // While a level loads, repeats still go out; afterwards only the first does. One flag covers
    // all texts, so a different problem is then silent as well.
    if (m_reported && !AnimatedBundleTemplate::levelLoading())
        return;
    m_reported = true;
    sarn::Debug(AnimatedBundleTemplate::contentProblem()) << text;
}

} // namespace kelv::vh::gameobjects
