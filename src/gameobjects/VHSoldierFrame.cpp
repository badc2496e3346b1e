// The soldier's frame and visual updates, the template messages it answers
// (fire, reload, slot selection, the parachute, the end of a vehicle exit),
// vehicle seats, the parachute, the camera shake and speech.
#include <algorithm>
#include <cmath>

#include "animation/AnimationStateMachine.h"
#include "animation/BoneManager.h"
#include "animation/Skeleton.h"
#include "base/Debug.h"
#include "gameobjects/IAnimatedBundle.h"
#include "gameobjects/IFireArms.h"
#include "gameobjects/IHeldFireArms.h"
#include "gameobjects/IItem.h"
#include "gameobjects/SoldierNames.h"
#include "gameobjects/VHSoldier.h"
#include "world/ICameraObject.h"
#include "world/IObjectManager.h"
#include "world/IPhysicsNode.h"
#include "world/templ/SimpleObjectTemplate.h"

namespace kelv::vh::gameobjects {

using namespace sarn;
using anim::AnimationStateMachine;
using T = VHSoldierTemplate;
using world::TemplateMessage;

namespace {

constexpr u32 c_hiddenFlag = world::OFDisabled;
constexpr float c_exitGracePeriod = 2.0f;
constexpr float c_speakSymbolTime = 0.1f;
constexpr float c_lastMouthShapeTime = 0.5f;
constexpr int c_handSignCount = 7;
// These two are bits of the seat flags given to setUseSeat, tested one by one, so a seat can have
// both.
constexpr u32 c_halfBodySeat = 1;
constexpr u32 c_standingSeat = 16;
// The slot the soldier falls back to when an explosive pack leaves the hand.
constexpr int c_fallbackSlot = 11;
constexpr int c_explosivePackSlot = 4;

bool hidden(const world::IObject* o)
{
    return (o->m_flags & c_hiddenFlag) != 0;
}

IAnimatedBundle* animatedBundleOf(world::IObject* o)
{
    return o != nullptr ? static_cast<IAnimatedBundle*>(o->queryInterface(IID_IAnimatedBundle)) : nullptr;
}

// An id of 0 matches nothing, so an item template that was not resolved is never mistaken for the
// item in hand.
bool hasTemplate(const world::IObject* o, u32 templateId)
{
    return o != nullptr && o->m_template != nullptr && templateId != 0 && o->m_template->getId() == templateId;
}

} // namespace

void VHSoldier::handleVisualUpdate(float dt, float)
{
    smoothFirstPerson();
    updateAnimations(dt);
}

void VHSoldier::handleFrameUpdate(float dt)
{
    // Runs before the hidden test, so the shake keeps advancing for a hidden soldier or while no
    // state machine is active.
    if (m_isFirstPerson)
        updateCameraShake(dt);
    if (hidden(this) || AnimationStateMachine::getActiveAnimationStateMachine() == nullptr)
        return;
    AnimationStateMachine* machine = AnimationStateMachine::getActiveAnimationStateMachine();
    // Plays queued symbols as mouth shapes, one every 0.1 seconds. With two symbols that have
    // faces, the first shows at once, the second 0.1 seconds later and stays for 0.5 seconds, and
    // then the face returns to its resting state.
    if (!m_speakSymbols.empty()) {
        m_speakTimer -= dt;
        if (m_speakTimer <= 0.0f) {
            const int symbol = m_speakSymbols.front();
            m_speakSymbols.pop_front();
            const int face = machine->getSpeakConnectionState(symbol);
            // A symbol without a face leaves the timer at or below zero, so it is dropped and the
            // next frame goes straight to the following one.
            if (face >= 0) {
                playFaceAnimation(face);
                m_speakTimer = c_speakSymbolTime;
            }
            if (m_speakSymbols.empty())
                m_speakTimer = c_lastMouthShapeTime;
        }
    } else if (m_speakTimer > 0.0f) {
        m_speakTimer -= dt;
        if (m_speakTimer <= 0.0f) {
            m_speakTimer = 0.0f;
            playFaceAnimation("FaceLook");
        }
    }
    // The order matters: the layers advance first, because the item visibility reads the flags of
    // the state they have reached.
    advanceAnimationLayers(dt);
    updateVisibleSets();
    updateItemVisibility();
    // On foot the whole body is animated again. A seated soldier is left out, or the pelvis branch
    // that setUseSeat disabled would come back on the next frame.
    if (m_parent == nullptr && m_skeleton != nullptr)
        m_skeleton->resetDisableBoneTree();
}

// Messages are plain numbers here. Early returns come first: 21 goes to the base even for the
// dead, 18 only opens the parachute, and a state that hides the weapon swallows the rest. The
// switch then decides whether the item hears the message and whether the slot changes.
void VHSoldier::handleMessage(TemplateMessage message, IPlayer* player)
{
    const int number = static_cast<int>(message);
    if (number == 21) {
        Bundle::handleMessage(message, player);
        return;
    }
    if (m_isDead)
        return;
    const T& t = *m_soldierTemplate;
    if (number == 18) {
        // The parachute opens only out of the falling state. The first test keeps an unresolved
        // state from matching an idle layer.
        if (t.state(T::LbParachuteFall) >= 0 && getAnimationState(0) == t.state(T::LbParachuteFall))
            setIsParachuting(true);
        return;
    }
    if (getStateFlags() & T::HideWeapon)
        return;
    // Clears the progress of an earlier pack use; -1 stands for none. A successful use in the
    // switch below sets it again, so this has to come first.
    m_healProgress = -1.0f;
    m_repairProgress = -1.0f;

    IObject* item = m_activeItemIndex < 0 ? nullptr : getItem(m_activeItemIndex);
    bool forward = false;
    bool selectFallback = false;
    switch (number) {
    case 6:
        forward = true;
        if (item == nullptr)
            break;
        if (hidden(item))
            return;
        if (hasTemplate(item, t.itemTemplateId(T::Detonator))) {
            if (!hasTemplate(getItem(c_explosivePackSlot), t.itemTemplateId(T::ExpPack)))
                Debug(c_DTWarning) << "ExpPack NotFound!";
        } else if (hasTemplate(item, t.itemTemplateId(T::MedPack)) && packHasRoundsToUse() && !useMedPack()) {
            forward = false;
        } else if (hasTemplate(item, t.itemTemplateId(T::RepairPack)) && packHasRoundsToUse() && !useRepairPack()) {
            forward = false;
        }
        break;
    case 7:
        forward = true;
        if (item == nullptr)
            break;
        if (hidden(item))
            return;
        // While the held weapon is not ready, the message still goes to the item, but the two
        // explosive cases below are skipped.
        if (IHeldFireArms* arms = getHeldFireArms(); arms != nullptr && !arms->isReadyToUse())
            break;
        if (hasTemplate(item, t.itemTemplateId(T::ExpPack))) {
            selectFallback = true;
            forward = false;
        } else if (hasTemplate(item, t.itemTemplateId(T::Detonator))) {
            // Answers itself with message 13, which selects slot 4. The nested call has done the
            // whole change when it returns, so the outer one forwards nothing.
            handleMessage(TemplateMessage(13), player);
            forward = false;
        }
        break;
    case 8:
    case 9:
        forward = true;
        break;
    case 22:
        m_exitedVehicle = nullptr;
        break;
    default:
        if (number >= 10 && number <= 17) {
            if (isNotFireingOrHaveRecoil() && m_recoilCounter == 0) {
                // Messages 10 to 17 map to slots 1 to 8, so 13 is slot 4. The change is refused
                // while the soldier is firing or recoil is still counted.
                const int slot = number - 9;
                enableItem(static_cast<signed char>(slot));
                if (slot == c_explosivePackSlot) {
                    IObject* now = m_activeItemIndex < 0 ? nullptr : getItem(m_activeItemIndex);
                    // If the item in hand after the change is not the explosive pack, slot 11 is
                    // selected instead.
                    selectFallback = now != nullptr && !hasTemplate(now, t.itemTemplateId(T::ExpPack));
                }
            }
        } else {
            Bundle::handleMessage(message, player);
            return;
        }
    }
    // This uses the item that was selected when the message arrived. The hidden test is repeated
    // for messages 8 and 9, which have not checked it.
    if (forward && item != nullptr && !hidden(item))
        item->handleMessage(message, player);
    if (selectFallback)
        enableItem(static_cast<signed char>(c_fallbackSlot));
    // Looked up again, because the slot may have changed since the top of the method.
    IObject* selected = m_activeItemIndex < 0 ? nullptr : getItem(m_activeItemIndex);
    if (selected != nullptr)
        animateWeaponMessage(number, selected);
}

void VHSoldier::animateWeaponMessage(int number, IObject* item)
{
    auto* arms = static_cast<IFireArms*>(item->queryInterface(IID_IFireArms));
    if (arms == nullptr)
        return;
    const bool lying = (getStateFlags() & T::IsLying) != 0;
    if (number == 6 && m_isFirstPerson) {
        IFireArms* mags = arms->mags();
        const bool empty = mags == nullptr || mags->getMagazines().empty() || mags->getMagazines().front() == 0;
        auto* bundle = static_cast<IAnimatedBundle*>(item->queryInterface(IID_IAnimatedBundle));
        // The out-of-ammo animation needs an empty front magazine, a weapon that has magazines at
        // all and no reload still running.
        if (arms->getTimeToReloadFinished() <= 0.0f && arms->getMagSize() > 0 && empty && bundle != nullptr &&
            item->m_template != nullptr)
            bundle->setAnimationState("WeaponOutOfAmmo" + item->m_template->getName());
    } else if (number == 8 && m_isFirstPerson) {
        if (arms->startedEjecting())
            setAnimationState(1, lying ? soldier_names::c_lieEjectClipState : soldier_names::c_standEjectClipState,
                              true);
    } else if (number == 9 && arms->startedReloading()) {
        float speed = 0.0f, f2 = 0.0f, f3 = 0.0f;
        animationLayer(0).getCurrentState(speed, f2, f3);
        // A lying soldier that crawls seen from outside reloads after it stops.
        if (lying && !m_isFirstPerson && speed != 0.0f)
            return;
        setAnimationState(1, lying ? soldier_names::c_lieReloadState : soldier_names::c_standReloadState, true);
        // The head is turned back to the centre so that the aim does not bend the reload
        // animation.
        m_headPitch = 0.0f;
        m_headYaw = 0.0f;
    }
}

bool VHSoldier::packHasRoundsToUse()
{
    IHeldFireArms* arms = getHeldFireArms();
    IObject* item = m_activeItemIndex < 0 ? nullptr : getItem(m_activeItemIndex);
    auto* fireArms = item != nullptr ? static_cast<IFireArms*>(item->queryInterface(IID_IFireArms)) : nullptr;
    if (arms == nullptr || fireArms == nullptr || fireArms->mags() == nullptr)
        return false;
    // The rounds must exceed the whole part of the reload time. At a reload time of 2.5, three
    // rounds are enough and two are not.
    const std::vector<int>& magazines = fireArms->mags()->getMagazines();
    // A broken reload time lets no pack be used.
    return !magazines.empty() && static_cast<double>(magazines.front()) > std::trunc(arms->getReloadTime());
}

// Puts the soldier into a seat whose states are named by the caller; an empty name takes the
// template's sitting or standing state. The soldier must already be attached, since the view is
// chosen by walking up m_parent.
void VHSoldier::setUseSeat(u32 flags, const std::string& lowerState, const std::string& upperState)
{
    m_cameraShakeTransform.identity();
    if (m_ladder != nullptr)
        stopClimbing();
    // Must come before the seat states, because closing the parachute sets landing states that
    // would otherwise replace them.
    setIsParachuting(false);
    if (m_skeleton != nullptr)
        m_skeleton->resetDisableBoneTree();
    const T& t = *m_soldierTemplate;
    if (upperState.empty()) {
        if (t.state(T::UbSitInVehicle) >= 0)
            setAnimationState(1, t.state(T::UbSitInVehicle));
    } else {
        setAnimationState(1, upperState, true);
    }
    if ((flags & c_halfBodySeat) && m_skeleton != nullptr) {
        const short pelvis = anim::BoneManager::getInstance().getBoneNameIndex(soldier_names::c_pelvisBone);
        // The whole branch below the pelvis stops being animated. The reset further up comes
        // first, so a branch disabled by an earlier seat does not linger.
        if (pelvis >= 0)
            m_skeleton->disableBoneTree(pelvis);
    }
    if (lowerState.empty()) {
        const int state = t.state((flags & c_standingSeat) ? T::LbStandInVehicle : T::LbSitInVehicle);
        if (state >= 0)
            setAnimationState(0, state);
    } else {
        setAnimationState(0, lowerState, true);
    }
    if (IObject* item = m_activeItemIndex < 0 ? nullptr : getItem(m_activeItemIndex))
        if (auto* i = static_cast<IItem*>(item->queryInterface(IID_IItem)))
            i->disable();
    // Only the nearest ancestor that a player can control counts. Its first camera decides the
    // view asked for, and the loop stops there even if it has none.
    for (IObject* o = m_parent; o != nullptr; o = o->m_parent) {
        auto* pco = static_cast<IPlayerControlObject*>(o->queryInterface(world::IID_IPlayerControlObject));
        if (pco == nullptr)
            continue;
        const std::list<ICameraObject*>& cameras = pco->getCameras();
        if (!cameras.empty())
            setFirstPerson(cameras.front()->getViewMode() == world::CVMInside);
        break;
    }
}

void VHSoldier::setIsParachuting(bool open)
{
    // Only a real change goes on, so repeated calls neither restart the animations nor set the
    // drag again.
    if (((m_stateBits & SBParachute) != 0) == open)
        return;
    if (open)
        m_stateBits |= SBParachute;
    else
        m_stateBits &= static_cast<std::uint16_t>(~SBParachute);
    // The state bit has already changed at this point, also for a soldier without a parachute
    // object or physics node; just the drag and the animations are skipped.
    if (m_parachute == nullptr || m_physicsNode == nullptr)
        return;
    if (open) {
        m_physicsNode->setDrag(m_soldierTemplate->m_parachuteDrag);
        m_parachute->m_flags &= ~c_hiddenFlag;
        if (IAnimatedBundle* chute = animatedBundleOf(m_parachute))
            chute->setAnimationState(std::string("OpenParachute"));
        setAnimationStates(soldier_names::c_parachuteOpen);
    } else {
        m_physicsNode->setDrag(m_soldierTemplate->m_props.drag);
        m_parachute->m_flags |= c_hiddenFlag;
        setAnimationStates(m_isDead ? soldier_names::c_parachuteDeadHitGround : soldier_names::c_parachuteHitGround);
    }
}

// The pointer makes handleCollision ignore this vehicle. The posted message 22 comes back to
// handleMessage after the grace period and clears it there.
void VHSoldier::setExitedFromVehicle(IObject* vehicle)
{
    m_exitedVehicle = vehicle;
    if (world::objectManager != nullptr)
        world::objectManager->postMessage(this, TemplateMessage(22), c_exitGracePeriod);
}

void VHSoldier::triggerCameraShake(int trigger, float, float)
{
    // The trigger value is the index into this table, so its order has to follow the Cst
    // constants.
    static constexpr T::NamedState c_shakeStates[] = {T::BigExplosion, T::FireMachineGunShake, T::HitShake,
                                                      T::DieShake};
    if (trigger == CstNoShake) {
        cameraShakeInstance().reset(0);
        return;
    }
    if (trigger < 0 || trigger >= static_cast<int>(std::size(c_shakeStates)))
        return;
    const int state = m_soldierTemplate->state(c_shakeStates[trigger]);
    if (state >= 0)
        cameraShakeInstance().setCurrentState(state);
}

void VHSoldier::triggerCameraShake(int state)
{
    cameraShakeInstance().setCurrentState(state);
}

void VHSoldier::updateCameraShake(float dt)
{
    // In a seat the body layers are left out, so only a triggered shake moves the camera.
    if (m_parent != nullptr) {
        cameraShakeInstance().getCameraShakeTransform(m_cameraShakeTransform, dt, 1.0f);
        return;
    }
    // On foot up to three shakes are multiplied in a fixed order: lower layer, triggered shake,
    // upper layer. Matrix products depend on that order. One that reports nothing is not
    // multiplied in.
    if (animationLayer(0).getCameraShakeTransform(m_cameraShakeTransform, dt, T::cameraShakeFactor)) {
        Mat4 shake;
        if (cameraShakeInstance().getCameraShakeTransform(shake, dt, 1.0f))
            m_cameraShakeTransform = m_cameraShakeTransform * shake;
    } else {
        cameraShakeInstance().getCameraShakeTransform(m_cameraShakeTransform, dt, 1.0f);
    }
    Mat4 upper;
    if (animationLayer(1).getCameraShakeTransform(upper, dt, 1.0f))
        m_cameraShakeTransform = m_cameraShakeTransform * upper;
}

IAnimatedBundle* VHSoldier::faceBundle() const
{
    // The head is found by type: the first child bound to the skeleton that is an animated bundle.
    // Binding another such child ahead of it would redirect the face animations.
    for (const ChildToSkeleton& bound : m_childToSkeleton)
        if (IAnimatedBundle* head = animatedBundleOf(bound.child))
            return head;
    return nullptr;
}

void VHSoldier::playFaceAnimation(int state)
{
    if (IAnimatedBundle* head = faceBundle())
        head->setAnimationState(state);
}

void VHSoldier::playFaceAnimation(const std::string& state)
{
    if (IAnimatedBundle* head = faceBundle())
        head->setAnimationState(state);
}

bool VHSoldier::startHandSign(int handSign)
{
    AnimationStateMachine* machine = AnimationStateMachine::getActiveAnimationStateMachine();
    if (machine == nullptr)
        return false;
    const int freeze = machine->findState("HandSign_Freeze");
    if (freeze < 0) {
        Debug(c_DTWarning) << "handsign not found";
        return false;
    }
    // The hand signs are taken as consecutive states starting at HandSign_Freeze, so sign 2 is
    // that index plus 2. The range is not tested here; speak clamps it and speakLine checks it.
    handSignInstance().setCurrentState(freeze + handSign);
    return true;
}

// Replaces whatever is still being said. The sign is forced into 0 to 6, so 9 becomes 6, and if it
// cannot start the old speech goes on and the new text is dropped.
void VHSoldier::speak(int handSign, const std::string& text, const std::string&)
{
    if (!startHandSign(std::clamp(handSign, 0, c_handSignCount - 1)))
        return;
    m_speakSymbols.clear();
    m_speakTimer = 0.0f;
    // The cast gives the same symbol numbers whether plain char is signed or not on the platform.
    for (char c : text)
        m_speakSymbols.push_back(static_cast<signed char>(c));
}

// Appends to the queue instead of clearing it, so lines follow one another. A sign outside 0 to 6
// means speech without a gesture, while a valid one that cannot start drops the line.
void VHSoldier::speakLine(int handSign, const std::string& text)
{
    if (handSign >= 0 && handSign < c_handSignCount && !startHandSign(handSign))
        return;
    for (char c : text)
        m_speakSymbols.push_back(static_cast<signed char>(c));
}

} // namespace kelv::vh::gameobjects
