/*
 * Holds the data that soldiers of one kind share and refuses to build a soldier while that data is
 * incomplete. Setup calls first load a skeleton, then attach bones, part settings, camera
 * positions and default animation states to it. Names of bones, items and states are turned into
 * indices by init, which runs from the check made before each construction. That check returns the
 * first fault as text, and an empty text lets the soldier be created. Settings for a child part
 * apply to the child added last, so they must follow its addition.
 */
#include "gameobjects/VHSoldierTemplate.h"

#include <algorithm>
#include <iterator>

#include "animation/AnimationStateMachine.h"
#include "animation/BoneManager.h"
#include "animation/Skeleton.h"
#include "base/Debug.h"
#include "gameobjects/SoldierNames.h"
#include "gameobjects/VHSoldier.h"
#include "io/IoIds.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::gameobjects {

using namespace sarn;
using anim::AnimationStateMachine;
using anim::BoneManager;
using anim::Skeleton;

namespace {

// Indexed by NamedState, and init stores each result under the same index, so the order must match
// the enumeration. A list shorter than the count would leave null pointers at its end.
constexpr const char* c_stateNames[VHSoldierTemplate::c_namedStateCount] = {
    "Lb_StrafeLeft",        "Lb_StrafeRight",      "StopClimbing",        "Lb_ClimbLadderExit",
    "Lb_ClimbLadderEnd1",   "Lb_ParachuteFall",    "Ub_ParachuteFall",    "Lb_ExplosionForward",
    "Lb_ExplosionBackward", "BigExplosion",        "FireMachineGunShake", "HitShake",
    "DieShake",             "Ub_HitLie",           "Lb_HitChestCrouch",   "Lb_HitBackCrouch",
    "Ub_HitChestCrouch",    "Ub_HitBackCrouch",    "Lb_HitChestStand",    "Lb_HitBackStand",
    "Ub_HitChestStand",     "Ub_HitBackStand",     "Lb_DieLie",           "Ub_DieLie",
    "Lb_DieChestCrouch",    "Lb_DieBackCrouch",    "Ub_DieChestCrouch",   "Ub_DieBackCrouch",
    "Lb_DieChestStand",     "Lb_DieBackStand",     "Ub_DieChestStand",    "Ub_DieBackStand",
    "Lb_ParachuteDie",      "Ub_ParachuteDie",     "Lb_DieSwim",          "Ub_DieSwim",
    "Lb_DieSlow",           "Ub_DieSlow",          "Lb_DieHead",          "Ub_DieHead",
    "Lb_DieByVehicle",      "Ub_DieByVehicle",     "Ub_StandAim",         "Ub_Crouch",
    "Ub_Lie",               "Lb_SitInVehicle",     "Ub_SitInVehicle",     "Lb_StandInVehicle",
};

// Indexed by NamedItem in the same way; the first entry also decides whether init runs again.
constexpr const char* c_itemNames[VHSoldierTemplate::c_namedItemCount] = {
    "ExpPackProjectile", "ExpPack", "Detonator", "MedPack", "RepairPack", "LandmineProjectile",
};

constexpr u32 c_unresolvedItem = 0xFFFFFFFFu;

// Scripts write the blanks of bone names as underscores.
std::string boneNameFromScript(std::string name)
{
    // "Bip01_Spine1" becomes "Bip01 Spine1". The parameter is a copy, so callers can still print
    // the name as the script wrote it.
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

// The bone's position in the skeleton, -1 when the name or bone is unknown.
int bonePosition(const Skeleton& skeleton, const std::string& name)
{
    // Two steps: the bone manager maps the name to its index, then the skeleton maps that index to
    // a position. An unknown name stops before the skeleton is asked.
    const std::int16_t nameIndex = BoneManager::getInstance().getBoneNameIndex(name);
    return nameIndex < 0 ? -1 : skeleton.getBoneIndex(nameIndex);
}

} // namespace

// No range check: the state must be below c_namedStateCount.
const char* VHSoldierTemplate::stateName(NamedState state)
{
    return c_stateNames[state];
}

const char* VHSoldierTemplate::itemName(NamedItem item)
{
    return c_itemNames[item];
}

// The unresolved marks must be in place before init, which tests one of them to see whether its
// work is done.
VHSoldierTemplate::VHSoldierTemplate()
{
    std::fill(std::begin(m_states), std::end(m_states), -1);
    std::fill(std::begin(m_itemTemplateIds), std::end(m_itemTemplateIds), c_unresolvedItem);
}

// The skeleton is owned here and is replaced only through createSkeleton.
VHSoldierTemplate::~VHSoldierTemplate()
{
    delete m_skeleton;
}

// The cast selects the right base subobject before the pointer is returned as IBase; other ids go
// to the base class.
IBase* VHSoldierTemplate::queryInterface(u32 iid)
{
    if (iid == IID_IItemContainerTemplate)
        return static_cast<IItemContainerTemplate*>(this);
    return BundleTemplate::queryInterface(iid);
}

const world::IObjectTemplate* VHSoldierTemplate::queryImplementation(u32 classId) const
{
    return classId == world::CID_VHSoldierTemplate ? this : BundleTemplate::queryImplementation(classId);
}

// The same content fault is an error while a level loads and a warning at other times.
int VHSoldierTemplate::contentProblemType()
{
    return levelLoading() ? c_DTError : c_DTWarning;
}

int VHSoldierTemplate::findState(const std::string& name)
{
    AnimationStateMachine* machine = AnimationStateMachine::getActiveAnimationStateMachine();
    if (machine == nullptr)
        return -1;
    const int index = machine->findState(name);
    return index < 0 ? -1 : index;
}

// Returns null on a fault, so callers must be ready for no object. The soldier keeps a pointer to
// this template.
world::IObject* VHSoldierTemplate::constructObject()
{
    const std::string fault = soldierFault();
    if (!fault.empty()) {
        Debug(static_cast<DebugType>(contentProblemType())) << fault << " (soldier template " << getName() << ")";
        return nullptr;
    }
    return new VHSoldier(this);
}

// The id of the first named item marks the work as done. Until that item is found, each call
// repeats all the lookups; the run that finds it is the last, so the bones and states it resolved
// stay.
void VHSoldierTemplate::init()
{
    if (m_itemTemplateIds[ExpPackProjectile] != c_unresolvedItem)
        return;
    if (m_skeleton != nullptr) {
        m_spineBone = bonePosition(*m_skeleton, soldier_names::c_spineBone);
        m_headBone = bonePosition(*m_skeleton, soldier_names::c_headBone);
        m_rightHandBone = bonePosition(*m_skeleton, soldier_names::c_rightHandBone);
    }
    // Items that are not found keep the unresolved mark, without a message.
    if (world::objectTemplateManager != nullptr)
        for (int i = 0; i < c_namedItemCount; ++i)
            if (world::IObjectTemplate* t = world::objectTemplateManager->getTemplate(c_itemNames[i]))
                m_itemTemplateIds[i] = t->getId();
    if (AnimationStateMachine::getActiveAnimationStateMachine() != nullptr)
        for (int i = 0; i < c_namedStateCount; ++i)
            m_states[i] = findState(c_stateNames[i]);
}

// The skeleton is tested before init because the bone lookups need it, and the bone tests come
// after because init fills them in.
std::string VHSoldierTemplate::soldierFault()
{
    if (m_skeleton == nullptr)
        return "no skeleton set";
    if (m_skeleton->getBoneCount() == 0)
        return "error nBones 0";
    init();
    if (m_spineBone < 0)
        return "Bip01 Spine1 not found";
    if (m_headBone < 0)
        return "Bip01 Head not found";
    if (m_rightHandBone < 0)
        return "Bip01 R Hand not found";
    AnimationStateMachine* machine = AnimationStateMachine::getActiveAnimationStateMachine();
    // States cannot be judged without an active state machine, so the soldier passes on its
    // skeleton alone.
    if (machine == nullptr)
        return {};
    // The number reported counts from the first death state, so 0 means the entry at
    // c_firstDeathState and not the first name in the table.
    for (int i = 0; i < c_deathStateCount; ++i)
        if (m_states[c_firstDeathState + i] < 0)
            return "die state not found nr:" + std::to_string(i);
    for (int layer = 0; layer < 2; ++layer)
        if (machine->getState(m_defaultAnimationState[layer]) == nullptr)
            return "default init state not found: " + std::to_string(m_defaultAnimationState[layer]);
    return {};
}

// The former skeleton is gone even when the new file fails to load. The pointer is then null,
// which the bone calls below take as nothing to do and soldierFault reports.
void VHSoldierTemplate::createSkeleton(const std::string& file)
{
    delete m_skeleton;
    bool ok = false;
    m_skeleton = new Skeleton(file, &ok);
    if (!ok) {
        delete m_skeleton;
        m_skeleton = nullptr;
    }
}

void VHSoldierTemplate::bindToSkeletonPart(const std::string& bone, int boneCount)
{
    if (m_skeleton == nullptr)
        return;
    const int position = bonePosition(*m_skeleton, boneNameFromScript(bone));
    if (position < 0) {
        Debug(c_DTWarning) << "bindToSkeletonPart: the skeleton of " << getName() << " has no bone " << bone;
        return;
    }
    // The binding belongs to the child added last: with three children the index is 2.
    const int child = getNoTemplates() - 1;
    // One binding per child: a second one would never be used.
    for (const ChildToSkeleton& binding : m_childToSkeleton)
        if (binding.childIndex == child) {
            Debug(c_DTWarning) << "bindToSkeletonPart " << bone << ": child " << child << " of " << getName()
                               << " is bound already";
            return;
        }
    m_childToSkeleton.push_back({child, nullptr, position, boneCount});
}

void VHSoldierTemplate::setSkeletonCollisionBone(const std::string& bone, float radius, float offset, int material)
{
    if (m_skeleton == nullptr)
        return;
    const std::string name = boneNameFromScript(bone);
    // Tests that the bone is in this skeleton and not merely known by name. The call below takes
    // the name index, not the position.
    if (bonePosition(*m_skeleton, name) < 0) {
        Debug(c_DTWarning) << "setSkeletonCollisionBone: the skeleton of " << getName() << " has no bone " << bone;
        return;
    }
    m_skeleton->setSkeletonCollisionBone(BoneManager::getInstance().getBoneNameIndex(name), radius, offset, material);
}

// Entries are created on demand, up to the current number of children. With two entries and four
// children the list grows to four and the last is returned. Use the pointer at once, since a later
// growth can move the entries.
SoldierPartInfo* VHSoldierTemplate::getActivePartInfo()
{
    const int count = getNoTemplates();
    if (count == 0)
        return nullptr;
    if (static_cast<int>(m_partInfos.size()) < count)
        m_partInfos.resize(static_cast<std::size_t>(count));
    return &m_partInfos[static_cast<std::size_t>(count - 1)];
}

// Without a child the setting is dropped silently.
void VHSoldierTemplate::setIsFirstPersonPart(int on)
{
    if (SoldierPartInfo* info = getActivePartInfo())
        info->isFirstPersonPart = on;
}

void VHSoldierTemplate::setLodValue(float value)
{
    if (SoldierPartInfo* info = getActivePartInfo())
        info->lodValue = value;
}

void VHSoldierTemplate::setPoseCameraPos(int pose, const Vec3& position)
{
    if (pose < 0 || pose > 2) {
        Debug(c_DTWarning) << "setPoseCameraPos: pose " << pose << " of " << getName() << " refused (0 to 2)";
        return;
    }
    m_poseCameraPos[pose] = position;
}

// Reading clamps where writing refuses: pose 5 reads entry 2 and pose -1 reads entry 0, so the
// reference is always valid.
const Vec3& VHSoldierTemplate::getPoseCameraPos(int pose) const
{
    return m_poseCameraPos[std::clamp(pose, 0, 2)];
}

// An unknown name leaves the former default in place. Without an active state machine the call has
// no effect and says nothing.
void VHSoldierTemplate::setAnimationState(int layer, const std::string& state)
{
    AnimationStateMachine* machine = AnimationStateMachine::getActiveAnimationStateMachine();
    if (machine == nullptr || (layer != 0 && layer != 1))
        return;
    const int index = machine->findState(state);
    if (index < 0) {
        Debug(static_cast<DebugType>(contentProblemType())) << "default init state not found: " << state;
        return;
    }
    m_defaultAnimationState[layer] = index;
}

void VHSoldierTemplate::setAnimationState(int layer, int state)
{
    AnimationStateMachine* machine = AnimationStateMachine::getActiveAnimationStateMachine();
    if (machine == nullptr || (layer != 0 && layer != 1))
        return;
    // Negative indices are rejected before the state machine is asked for the state.
    if (state < 0 || machine->getState(state) == nullptr) {
        Debug(static_cast<DebugType>(contentProblemType())) << "default init state not found: " << state;
        return;
    }
    m_defaultAnimationState[layer] = state;
}

int VHSoldierTemplate::getAnimationState(int layer) const
{
    // The cast turns a negative layer into a very large number, so one comparison covers both ends
    // of the range.
    return static_cast<unsigned>(layer) < 2 ? m_defaultAnimationState[layer] : -1;
}

void VHSoldierTemplate::setCameraShakeFactor(float factor)
{
    // Only NaN differs from itself. It needs its own test because clamp compares and would let it
    // through; a factor of 3 simply becomes 1.
    if (!(factor == factor)) {
        Debug(c_DTWarning) << "Soldier.cameraShakeFactor " << factor << " refused: not a number";
        return;
    }
    cameraShakeFactor = std::clamp(factor, -1.0f, 1.0f);
}

} // namespace kelv::vh::gameobjects
