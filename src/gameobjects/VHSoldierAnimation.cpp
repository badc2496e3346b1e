// The soldier's animation layers: which states they play, their advance each
// frame, and the posing of the skeleton from them, the look angles and the
// strafe twist, followed by the placing of the held item and bound parts.
#include <algorithm>
#include <cmath>

#include "animation/AnimationStateMachine.h"
#include "animation/Skeleton.h"
#include "base/Debug.h"
#include "base/math/MatrixFunctions.h"
#include "gameobjects/ActiveKitPartTemplate.h"
#include "gameobjects/IAnimatedBundle.h"
#include "gameobjects/SoldierNames.h"
#include "gameobjects/VHSoldier.h"
#include "base/WorldPref.h"

namespace kelv::vh::gameobjects {

using namespace sarn;
using anim::AnimationStateMachine;
using anim::AnimationStateMachineInstance;
using anim::Skeleton;

namespace {

AnimationStateMachine* machine()
{
    return AnimationStateMachine::getActiveAnimationStateMachine();
}

IAnimatedBundle* animatedBundleOf(world::IObject* object)
{
    return object ? static_cast<IAnimatedBundle*>(object->queryInterface(IID_IAnimatedBundle)) : nullptr;
}

// Movement bits of the state word.
constexpr std::uint16_t c_moveForward = 1;
constexpr std::uint16_t c_moveBackward = 2;
constexpr std::uint16_t c_moveSideA = 4;
constexpr std::uint16_t c_moveSideB = 8;
// Twist units per unit of dt. A swing from -0.8 to 0.8 takes 1.6 / 3, about 0.53, so a change of
// strafe direction is spread over several frames.
constexpr float c_twistRate = 3.0f;
constexpr float c_farViewerDistance = 100.0f;
// Key frames without interpolation, bones of level 4 and below.
constexpr int c_farBoneLimit = 0x10000 | 4;

// Picks a signed twist from the movement bits; side A wins when both side bits are set. A pure
// strafe gives -0.8 or 0.8, a diagonal less, and moving backward flips the sign because the legs
// then point the other way. For example 8 | 1 gives 0.5, while 8 | 2 gives -0.5.
float strafeTwistTarget(std::uint16_t bits)
{
    const bool sideA = (bits & c_moveSideA) != 0;
    if (!sideA && (bits & c_moveSideB) == 0)
        return 0.0f;
    if ((bits & (c_moveForward | c_moveBackward)) == 0)
        return sideA ? -0.8f : 0.8f;
    const float target = sideA ? -0.4f : 0.5f;
    return (bits & c_moveBackward) ? -target : target;
}

Mat4 rotationXY(float xDegrees, float yDegrees)
{
    Mat4 x;
    Mat4 y;
    setRotateXDeg(x, xDegrees);
    setRotateYDeg(y, yDegrees);
    return x * y;
}

// Callers pass offsets from the spine bone, such as spine + 5, which can run past the end of a
// short skeleton. Such a bone is skipped rather than written outside m_bones. The flag set here is
// also what makes updateAnimations hand the matrix on to bound parts.
void setPostAbsolute(Skeleton& skeleton, int bone, const Mat4& m)
{
    if (bone < 0 || bone >= skeleton.m_boneCount)
        return;
    skeleton.m_bones[bone].m_postAbsolute = m;
    skeleton.m_bones[bone].m_hasPostAbsolute = true;
}

} // namespace

anim::IAnimationStateMachineInstance* VHSoldier::getAnimationLayer(int layer)
{
    return layer == 0 || layer == 1 ? &animationLayer(layer) : nullptr;
}

// Layer 0 alone decides the flags, so lying, crouching, climbing and swimming follow the lower
// body whatever the upper body plays.
std::uint32_t VHSoldier::getStateFlags() const
{
    return animationLayer(0).getCurrentStateFlags();
}

void VHSoldier::setDefaultAnimationStates()
{
    for (int layer = 0; layer < 2; ++layer)
        animationLayer(layer).reset(m_soldierTemplate->getAnimationState(layer));
    // The face animation joins with the speech work; the server draws no face.
}

// Resolves the name and passes the index on. An unknown name or layer leaves the current state as
// it is. Without force, a state that is already playing is not set again.
void VHSoldier::setAnimationState(int layer, const std::string& name, bool force)
{
    AnimationStateMachine* m = machine();
    if (m == nullptr)
        return;
    if (layer != 0 && layer != 1)
        return;
    const int index = m->findState(name, true);
    if (index < 0) {
        Debug(c_DTWarning) << "setAnimationState: state not found: " << name;
        return;
    }
    if (!force && animationLayer(layer).getCurrentState() == index)
        return;
    setAnimationState(layer, index);
}

// Both layers are forced, so the pair is applied even if one of them already plays its state.
void VHSoldier::setAnimationStates(const soldier_names::StatePair& states)
{
    setAnimationState(0, states.lower, true);
    setAnimationState(1, states.upper, true);
}

// This overload tests neither the layer nor the index; the name overload and
// networkForceAnimationState do so before they call it. Only a change on layer 1 can reach the
// held weapon.
void VHSoldier::setAnimationState(int layer, int state)
{
    AnimationStateMachine* m = machine();
    if (m == nullptr)
        return;
    AnimationStateMachineInstance& instance = animationLayer(layer);
    instance.setCurrentState(state);
    if (layer != 1 || instance.getOtherState(1) >= 0)
        return;
    // An upper body without a weapon state stops whatever the weapon plays.
    if (IAnimatedBundle* weapon = animatedBundleOf(m_activeItemIndex < 0 ? nullptr : getItem(m_activeItemIndex))) {
        const int stop = m->findState(soldier_names::c_stopDummyState);
        if (stop >= 0)
            weapon->setAnimationState(stop);
    }
}

int VHSoldier::getAnimationState(int layer) const
{
    return animationLayer(layer).getCurrentState();
}

void VHSoldier::networkForceAnimationState(int layer, int state)
{
    if (layer != 0 && layer != 1)
        return;
    // The network's index is checked against the machine before it is played.
    AnimationStateMachine* m = machine();
    if (m == nullptr || m->getState(state) == nullptr)
        return;
    // The climbing flag is read on both sides of the change, so that only a real transition starts
    // or stops the climb. startClimbing then sets the upper layer itself, and stopClimbing resets
    // both layers to the template's states.
    const bool wasClimbing = (getStateFlags() & VHSoldierTemplate::IsClimbing) != 0;
    setAnimationState(layer, state);
    const bool climbing = (getStateFlags() & VHSoldierTemplate::IsClimbing) != 0;
    if (!wasClimbing && climbing)
        startClimbing();
    else if (wasClimbing && !climbing)
        stopClimbing();
}

void VHSoldier::showAnimationStateInfo()
{
    (void)machine();
}

// Forced, so that a shot fired while the previous fire state still plays sets the state again.
void VHSoldier::triggerFireAnimation()
{
    const bool lying = (getStateFlags() & VHSoldierTemplate::IsLying) != 0;
    setAnimationState(1, lying ? soldier_names::c_lieFireState : soldier_names::c_fireState, true);
}

void VHSoldier::triggerFallingAnimation()
{
    m_fallStartTime = WorldPref::mWorldTime;
}

// First chooses the state the upper body rests in, then advances layer 0 and after it layer 1.
// That order matters, as layer 1 takes its sync time from layer 0.
void VHSoldier::advanceAnimationLayers(float dt)
{
    if (machine() == nullptr)
        return;
    world::IObject* item = m_activeItemIndex < 0 ? nullptr : getItem(m_activeItemIndex);
    const int firstPerson = m_isFirstPerson ? 1 : 0;

    const std::uint32_t flags = getStateFlags();
    const VHSoldierTemplate::NamedState returnState = (flags & VHSoldierTemplate::IsCrouching) ? VHSoldierTemplate::UbCrouch
                                                      : (flags & VHSoldierTemplate::IsLying) ? VHSoldierTemplate::UbLie
                                                                                           : VHSoldierTemplate::UbStandAim;
    int poseState = m_soldierTemplate->state(returnState);
    // A kit part may take over the upper body only off ladders and parents, and not in the
    // parachute fall or while swimming. If this test fails, the stance's own pose state is used
    // and the saved one is left untouched.
    if (ghostActiveKitPart(this) && !m_activeKitParts.empty() && m_ladder == nullptr && m_parent == nullptr &&
        getAnimationState(0) != m_soldierTemplate->state(VHSoldierTemplate::LbParachuteFall) &&
        !(flags & VHSoldierTemplate::IsSwimming)) {
        // The first kit part naming a state the machine knows holds the upper body.
        int chosen = -1;
        for (IActiveKitPart* part : m_activeKitParts) {
            const ActiveKitPartTemplate* kt = part->getActiveKitPartTemplate();
            std::string name;
            // The lookup is part of the condition: a part that names a state the machine lacks
            // leaves chosen negative, and the search goes on with the next part.
            if (kt != nullptr && kt->fallBackAnimOverride(name, static_cast<int>(flags), m_stateBits) &&
                (chosen = machine()->findState(name)) >= 0)
                break;
            chosen = -1;
        }
        if (chosen >= 0) {
            // Saved on the first overriding frame only. If a standing soldier's part names state
            // 40, the standing state is saved and 40 is used for as long as it is named. The first
            // frame without a name uses the saved state and clears it to -1; the next frame
            // follows the stance again.
            if (m_savedUpperReturnState == -1)
                m_savedUpperReturnState = poseState;
            poseState = chosen;
        } else if (m_savedUpperReturnState != -1) {
            poseState = m_savedUpperReturnState;
            m_savedUpperReturnState = -1;
        }
    }
    AnimationStateMachineInstance& upper = animationLayer(1);
    upper.m_poseState = poseState;

    // The pose state above is already set at this point; only the advance of the layers is skipped
    // for a visible first-person soldier.
    if (firstPerson && (m_flags & world::OFVisible) != 0)
        return;
    const std::string key = item && item->m_template ? item->m_template->getName() : std::string();
    for (int layer = 0; layer < 2; ++layer) {
        AnimationStateMachineInstance& instance = animationLayer(layer);
        // In first person layer 0 uses its own slot and layer 1 uses slot 1; in third person both
        // use 0.
        const int variant = layer == 0 && firstPerson ? AnimationStateMachineInstance::c_slotOwnView : firstPerson;
        // Holds the upper state that last came with a weapon state, or -1. It is dropped once the
        // upper layer plays something else, and set again when the layer at hand has a weapon
        // state.
        if (m_weaponStateSource != -1 && m_weaponStateSource != upper.getCurrentState())
            m_weaponStateSource = -1;
        if (instance.getOtherState(1) >= 0 && upper.getCurrentState() != m_weaponStateSource)
            m_weaponStateSource = upper.getCurrentState();
        // Layer 0 has been through updateState in the previous pass, so the upper body syncs to
        // this frame's time and not to the last one's.
        if (layer == 1)
            upper.m_syncTime = animationLayer(0).m_time;
        instance.updateState(dt, variant, key);
    }
}

// Copies whatever pose m_skeleton holds, so it has to run after updateAnimations to get this
// frame's pose.
void VHSoldier::poseCollisionSkeleton()
{
    if (m_skeleton == nullptr || m_collisionSkeleton == nullptr)
        return;
    m_collisionSkeleton->copyPose(*m_skeleton);
}

// Layers and hand signs write the bones first, then the look angles go in as post-absolute
// matrices, then the transform works out absolute bones. The held item and bound parts read those
// absolutes, so they must come last.
void VHSoldier::updateAnimations(float dt)
{
    if (m_skeleton == nullptr)
        return;
    Skeleton& skeleton = *m_skeleton;
    const VHSoldierTemplate& t = *m_soldierTemplate;
    const std::uint32_t flags = getStateFlags();

    float pitch = -m_upperBodyPitch;
    float yaw = -m_upperBodyYaw;
    if ((flags & VHSoldierTemplate::LockFreeLook) && !m_isFirstPerson)
        pitch = yaw = 0.0f;
    // A soldier with a parent is posed as in third person even when m_isFirstPerson is set. The
    // limit of -1 means all bones; a viewer at exactly 100 still gets them.
    const bool fp = m_isFirstPerson && m_parent == nullptr;
    const int limit = !fp && m_viewerDistance > c_farViewerDistance ? c_farBoneLimit : -1;

    if (machine() != nullptr) {
        for (int layer = fp ? 1 : 0; layer < 2; ++layer)
            animationLayer(layer).updateAnimations(skeleton, fp ? 1 : 0, limit);
        // State 0 (or none yet) is the hand-sign player at rest.
        AnimationStateMachineInstance& hands = handSignInstance();
        // updateState may bring the player back to 0. In that frame the hands add no pose, and the
        // upper layer's blend is zeroed instead.
        if (hands.getCurrentState() > 0) {
            hands.updateState(dt, 0, std::string());
            if (hands.getCurrentState() == 0)
                animationLayer(1).m_blend = 0.0f;
            else
                hands.updateAnimations(skeleton, fp ? 1 : 0, -1);
        }
    }

    Mat4 root = rotate90aroundX;
    bool transform = true;
    if (limit != -1) {
        // A far soldier's root is constant.
    } else {
        const float target = strafeTwistTarget(m_stateBits);
        m_strafeTwistTarget = target;
        // The min and max stop the twist at its target instead of letting it swing around it. With
        // dt 0.1 the step is 0.3, so a twist going to 0.8 runs 0.3, 0.6, 0.8.
        const float step = c_twistRate * dt;
        if (m_strafeTwist < target)
            m_strafeTwist = std::min(m_strafeTwist + step, target);
        else if (m_strafeTwist > target)
            m_strafeTwist = std::max(m_strafeTwist - step, target);

        if (fp) {
            // The server keeps soldiers in third person; a first-person root
            // would hang from the active camera.
            transform = false;
        } else {
            if (flags & VHSoldierTemplate::IsLying) {
                // In this pair first is the upper limit and second the lower one.
                pitch = std::min(pitch, t.m_liePointUpDownAngle.first);
                pitch = std::max(pitch, t.m_liePointUpDownAngle.second);
            } else {
                pitch = std::clamp(pitch, -20.0f, 20.0f);
            }
            // While any twist is left it replaces the look yaw. At 0.8 the root turns by 72
            // degrees and each of the three spine bones gets -24, which brings the chest back
            // towards the front.
            const float spineYaw = m_strafeTwist == 0.0f ? yaw : -30.0f * m_strafeTwist;
            const int spine = t.m_spineBone;
            setPostAbsolute(skeleton, spine, rotationXY(pitch, spineYaw));
            setPostAbsolute(skeleton, spine + 1, rotationXY(pitch, spineYaw));
            // The third spine bone bends half as far: a pitch of 20 gives 20, 20 and 10. The
            // variable itself is halved, so later code would see the smaller value.
            pitch *= 0.5f;
            setPostAbsolute(skeleton, spine + 2, rotationXY(pitch, spineYaw));
            setPostAbsolute(skeleton, spine + 5, rotationXY(-m_headPitch, -2.0f * m_headYaw));
            if (m_strafeTwist != 0.0f) {
                Mat4 twist;
                setRotateYDeg(twist, 90.0f * m_strafeTwist);
                root = rotate90aroundX * twist;
            }
        }
    }
    if (transform) {
        Vec3 position = root.getTranslation();
        position.y = t.m_characterHeight;
        root.setTranslation(position);
        skeleton.transform(&root, limit);
    }

    world::IObject* item = m_activeItemIndex < 0 ? nullptr : getItem(m_activeItemIndex);
    if (IAnimatedBundle* weapon = animatedBundleOf(item)) {
        // A weapon implies an item, since animatedBundleOf returns null for a null object. The
        // hand's absolute transform is only current after the transform above.
        if (t.m_rightHandBone >= 0 && t.m_rightHandBone < skeleton.m_boneCount)
            weapon->setRelativeBoneTransform(0, skeleton.getBoneAbsolute(t.m_rightHandBone));
        if (item->m_flags & world::OFVisualUpdate)
            item->updateFlags(0, world::OFVisualUpdate);
        item->handleVisualUpdate(dt, 0.0f);
    }

    for (const ChildToSkeleton& binding : m_childToSkeleton) {
        world::IObject* child = binding.child;
        if (child == nullptr || !(child->m_flags & world::OFVisible) || (child->m_flags & world::OFDisabled) ||
            binding.bone < 0 || binding.bone >= skeleton.m_boneCount)
            continue;
        if (child->m_flags & world::OFVisualUpdate)
            child->updateFlags(0, world::OFVisualUpdate);
        // A count of zero means that the whole object rides on one bone; otherwise a run of bones
        // is copied into the child's own skeleton.
        if (binding.boneCount == 0) {
            child->setRelativeTransformation(rotateToSarnAxis * skeleton.getBoneAbsolute(binding.bone));
            child->handleVisualUpdate(dt, 0.0f);
            child->updateComponents();
            continue;
        }
        IAnimatedBundle* part = animatedBundleOf(child);
        if (part == nullptr)
            continue;
        // Cuts the run at the skeleton's end: a part bound at bone 40 with 10 bones gets 5 from a
        // skeleton of 45.
        const int count = std::min(binding.boneCount, skeleton.m_boneCount - binding.bone);
        for (int i = 0; i < count; ++i) {
            const Skeleton::Bone& bone = skeleton.m_bones[binding.bone + i];
            // The first bone is absolute and so anchors the part in the soldier's space; the
            // others stay relative and follow from it.
            part->setRelativeBoneTransform(i, i == 0 ? bone.m_absolute : bone.m_relative);
            if (bone.m_hasPostAbsolute)
                part->setPostAbsoluteBoneTransform(i, bone.m_postAbsolute);
        }
        child->handleVisualUpdate(dt, 0.0f);
    }
}

} // namespace kelv::vh::gameobjects
