// The soldier's two representations and the parts it shows. First person is
// only for a soldier that a local human player occupies; the server's human
// players are all remote, so there every soldier stays in third person.
#include <algorithm>
#include <cmath>

#include "animation/Skeleton.h"
#include "gameobjects/IHeldFireArms.h"
#include "gameobjects/IItem.h"
#include "gameobjects/VHSoldier.h"
#include "world/ICameraObject.h"
#include "world/IObjectManager.h"
#include "world/IPlayer.h"
#include "world/IRenderView.h"

namespace kelv::vh::gameobjects {

using namespace sarn;

namespace {

constexpr u32 c_hiddenFlag = 1;
constexpr u32 c_visibleFlag = 2;
constexpr u32 c_shadowFlag = 0x80;
// Set on a part that becomes shown; the object base passes it up.
constexpr u32 c_shownFlag = 0x80000;
// The template's "hasDynamicShadow".
constexpr u32 c_templateShadowFlag = 32;

// The first-person code treats kit parts apart from the body: they are hidden or shown as a whole
// and take no field of view.
bool isKitPart(const world::IObject* o)
{
    const u32 cls = o->m_template != nullptr ? o->m_template->getClassID() : 0;
    return cls == CID_KitPartTemplate || cls == CID_ActiveKitPartTemplate;
}

} // namespace

// Fields of view belong to drawing, which the server leaves out: no geometry
// or emitter here takes one, so the walk has nothing to give it to.
void setFirstPersonFov(world::ICompositeObject*, float) {}

void VHSoldier::applyFovModifier(float m)
{
    const float fov = m_isFirstPerson ? m * m_soldierTemplate->m_1pFov : -1.0f;
    for (IObject* child = getChild(); child != nullptr; child = child->m_nextSibling)
        if (!isKitPart(child))
            setFirstPersonFov(child, fov);
}

void VHSoldier::setFirstPerson(bool on)
{
    if ((m_flags & c_hiddenFlag) != 0)
        return;
    // The server keeps every soldier in third person, a local player's too,
    // so that the hit volumes always follow the third-person animation.
    on = false;
    // Since the request is now third person, everything below runs only for a soldier whose
    // first-person flag is still set.
    if ((m_isFirstPerson != 0) == on)
        return;
    if (m_skeleton != nullptr) {
        m_skeleton->removeAllPostAbsoluteBoneTransforms();
        const anim::Skeleton* bind = m_soldierTemplate->skeleton();
        // The smaller bone count bounds the copy, so neither skeleton is read or written past its
        // end. The bind pose clears what the other view's animation left in the bones.
        const int bones = bind != nullptr ? std::min(bind->m_boneCount, m_skeleton->m_boneCount) : 0;
        for (int b = 0; b < bones; ++b)
            m_skeleton->m_bones[b].m_relative = bind->m_bones[b].m_relative;
        m_skeleton->transform(nullptr, -1);
    }
    // Restarts both layers in the state they already had, so the soldier keeps doing the same
    // thing after the pose was reset.
    for (int layer = 0; layer < 2; ++layer)
        animationLayer(layer).reset(animationLayer(layer).getCurrentState());
    ICameraObject* camera = getActiveCamera();
    if (camera != nullptr)
        if (auto* object = static_cast<IObject*>(camera->queryInterface(world::IID_IObject)))
            object->setRelativePosition(Vec3(0.0f, 0.0f, 0.0f));
    m_upperBodyPitch = 0.0f;
    m_upperBodyYaw = 0.0f;
    m_isFirstPerson = on ? 1 : 0;
    const float fov = on ? m_soldierTemplate->m_1pFov : -1.0f;
    for (IObject* level = this; level != nullptr; level = level->getChild())
        for (IObject* o = level; o != nullptr; o = o->m_nextSibling) {
            if (isKitPart(o))
                o->updateFlags(on ? c_hiddenFlag : 0, on ? 0 : c_hiddenFlag);
            else
                setFirstPersonFov(o, fov);
        }
    // The first argument of updateFlags is set and the second cleared, so this makes the soldier
    // visible and no longer hidden.
    if (!on)
        updateFlags(c_visibleFlag, c_hiddenFlag);
    // Switching the item off and on makes it run its enabling again under the new m_isFirstPerson,
    // which was stored above. The visible sets read that flag too and are updated last.
    if (IPlayerObject* selected = m_activeItemIndex >= 1 ? getItem(m_activeItemIndex) : nullptr)
        if (auto* item = static_cast<IItem*>(selected->queryInterface(IID_IItem))) {
            item->disable();
            item->enable();
        }
    updateVisibleSets();
    if (on && camera != nullptr)
        camera->setViewMode(3, nullptr, false);
}

// Returns 0 for nearest to 1 for farthest. The distance is scaled by the field of view, so a
// narrow view counts as closer: distance 60 with 0.5 is 30, and a template distance of 100 gives
// 0.3. Without a camera the distance is 0.
float VHSoldier::getLevelOfDetail()
{
    IObject* camera = world::objectManager != nullptr ? world::objectManager->getCamera() : nullptr;
    float d = 0.0f;
    if (camera != nullptr)
        d = (camera->getAbsolutePosition() - getAbsolutePosition()).length();
    if (rend::renderView != nullptr)
        d *= rend::renderView->getFieldOfView();
    m_viewerDistance = d;
    const float lodDistance = m_soldierTemplate->m_lodDistance;
    // Written as a negated comparison so that a value that is not a number ends here too, instead
    // of reaching the division.
    if (!(lodDistance > 0.0f))
        return 1.0f;
    return std::clamp(d / lodDistance, 0.0f, 1.0f);
}

void VHSoldier::updateVisibleSets()
{
    m_levelOfDetail = getLevelOfDetail();
    const bool firstPerson = m_isFirstPerson != 0;
    const bool seated = m_parent != nullptr;
    if (m_parachute != nullptr && (m_stateBits & SBParachute) != 0)
        m_parachute->updateFlags(firstPerson ? 0 : c_visibleFlag, firstPerson ? c_visibleFlag : 0);
    const std::vector<SoldierPartInfo>& infos = m_soldierTemplate->partInfos();
    std::size_t i = 0;
    // The index advances with every child, also with those skipped by continue, because the part
    // table is matched to the children by position. Inserting or reordering children shifts which
    // entry applies to which part.
    for (IObject* child = getChild(); child != nullptr; child = child->m_nextSibling, ++i) {
        if (child == m_parachute)
            continue;
        if (child->m_template != nullptr && (child->m_template->getFlags() & c_templateShadowFlag) != 0) {
            if (seated || firstPerson)
                child->updateFlags(0, c_shadowFlag);
            else
                child->updateFlags(c_shadowFlag, 0);
        }
        // Children beyond the table, such as ones attached later, keep the visibility they have.
        if (i >= infos.size())
            continue;
        const SoldierPartInfo& info = infos[i];
        // The sign of lodValue selects the side of the limit. A part with 0.3 shows up to level
        // 0.3, one with -0.3 only above it, so such a pair swaps a detailed mesh for a simple one.
        // First person ignores the level and shows nothing while seated.
        bool shown = false;
        if (firstPerson)
            shown = info.isFirstPersonPart == 1 && !seated;
        else if (info.lodValue >= 0.0f)
            shown = m_levelOfDetail <= info.lodValue && info.isFirstPersonPart == 0;
        else
            shown = m_levelOfDetail > -info.lodValue;
        if (shown)
            child->updateFlags(c_shownFlag, c_hiddenFlag);
        else
            child->updateFlags(c_hiddenFlag, 0);
    }
}

// Moves by a share of the remaining gap on every call, independent of the frame time, so the speed
// follows the update rate. A modifier going from 1.0 to 0.5 passes 0.85 and then 0.745.
void VHSoldier::smoothFirstPerson()
{
    if (!m_isFirstPerson)
        return;
    if (m_handsOffset != m_handsOffsetTarget)
        m_handsOffset = m_handsOffset + (m_handsOffsetTarget - m_handsOffset) * 0.25f;
    if (m_fovModifier != m_fovModifierTarget) {
        // Without this snap the modifier would creep towards its target and the field of view
        // would be applied again on each call.
        if (std::fabs(m_fovModifier - m_fovModifierTarget) <= 0.001f)
            m_fovModifier = m_fovModifierTarget;
        else
            m_fovModifier = 0.3f * m_fovModifierTarget + 0.7f * m_fovModifier;
        applyFovModifier(m_fovModifier);
    }
}

// The animation state decides first: a state that hides the weapon switches the item off and, in
// first person, the arms as well. It therefore has to run after the layers have advanced, as
// handleFrameUpdate does.
void VHSoldier::updateItemVisibility()
{
    IPlayerObject* selected = m_activeItemIndex >= 1 ? getItem(m_activeItemIndex) : nullptr;
    auto* item = selected != nullptr ? static_cast<IItem*>(selected->queryInterface(IID_IItem)) : nullptr;
    if (item == nullptr)
        return;
    const bool firstPerson = m_isFirstPerson != 0;
    if ((getStateFlags() & VHSoldierTemplate::HideWeapon) != 0) {
        item->disable();
        if (firstPerson)
            updateFlags(0, c_visibleFlag);
        return;
    }
    item->enable();
    if (!firstPerson)
        return;
    updateFlags(c_visibleFlag, 0);
    IHeldFireArms* arms = static_cast<IHeldFireArms*>(selected->queryInterface(IID_IHeldFireArms));
    if (arms == nullptr || !arms->hasTemplate())
        return;
    // Looking through a scope hides both the soldier and the weapon. A zoom without a scope shows
    // both, provided the weapon has a zoom field of view.
    if (arms->isZoomed() && arms->getUseScope()) {
        updateFlags(0, c_visibleFlag);
        selected->updateFlags(0, c_visibleFlag);
    } else if (arms->getZoomFov() > 0.0f) {
        updateFlags(c_visibleFlag, 0);
        selected->updateFlags(c_visibleFlag, 0);
    }
}

} // namespace kelv::vh::gameobjects
