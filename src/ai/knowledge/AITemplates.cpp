/*
 * Builds AI objects and AI weapons from their templates and keeps the template data that scripts
 * and first objects fill in. AITemplate holds plug-ins by slot and, for each AI object it creates,
 * asks every installed one for its object counterpart. WeaponTemplate picks the weapon class from
 * the world object's class id and accepts derived values once through init. KitTemplate takes its
 * battle strengths from a unit plug-in. Indexed accessors check their range, so a bad index reads
 * 0 or changes nothing.
 */
#include "ai/knowledge/AITemplates.h"

#include <cmath>

#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/Weapon.h"
#include "ai/pathfinding/PathfindingDiagnostics.h"
#include "base/Debug.h"
#include "gameobjects/IFireArmsState.h"
#include "gameobjects/GameObjectIds.h"
#include "world/IObject.h"

namespace kelv::vh::ai {

// ---- AI templates ---------------------------------------------------------------------

IAIComponent* AITemplate::createObject(int side, sarn::world::IObject* object)
{
    return createAIObject(side, object);
}

AIObject* AITemplate::createAIObject(int side, sarn::world::IObject* object)
{
    AIObject* made = nullptr;
    // The two flags choose one of four classes, and they are read only at creation: changing them
    // later affects new objects alone. The casts give both branches of each conditional a common
    // pointer type.
    if (m_secondary)
        made = m_commonKnowledge ? static_cast<AIObject*>(new AIObjectSecondaryShared(this, side, object))
                                 : static_cast<AIObject*>(new AIObjectSecondaryReal(this, side, object));
    else
        made = m_commonKnowledge ? static_cast<AIObject*>(new AIObjectPrimaryShared(this, side, object))
                                 : static_cast<AIObject*>(new AIObjectPrimaryReal(this, side, object));
    if (made == nullptr) {
        allocationFailed();
        return nullptr;
    }
    // Runs in slot order, cover first and control info last, after the AI object is fully
    // constructed, since each plug-in is handed a pointer to it.
    for (const auto& plugIn : m_plugIns)
        if (plugIn)
            made->addPlugIn(plugIn->createPlugIn(made, this));
    return made;
}

bool AITemplate::addPlugIn(std::shared_ptr<AITemplatePlugIn> plugIn)
{
    if (!plugIn)
        return false;
    const int slot = plugIn->getId();
    if (slot < 0 || slot >= c_slots)
        return false;
    auto& held = m_plugIns[static_cast<std::size_t>(slot)];
    // Must precede the isInstalled test: a plug-in already in this slot is marked installed and
    // would otherwise be refused instead of accepted as a repeat.
    if (held == plugIn)
        return true;
    // Once in a template a plug-in is that template's.
    if (plugIn->isInstalled())
        return false;
    // Marked before the move, which leaves the parameter empty. The mark is not cleared when
    // another plug-in takes the slot, so a replaced plug-in cannot be installed again, even here.
    plugIn->setInstalled();
    held = std::move(plugIn);
    // Slot 4 adds 16. Replacing a plug-in leaves the mask unchanged.
    m_plugInMask |= 1u << slot;
    return true;
}

void AITemplate::addType(int type)
{
    // Shifting a 32-bit value by 32 or more, or by a negative count, is undefined, so the range is
    // tested first. Types 1 and 3 together give 10.
    if (type >= 0 && type < 32)
        m_types |= 1u << type;
}

// ---- weapon templates -------------------------------------------------------------------

WeaponTemplate::WeaponTemplate(int strengthValues)
    : m_strengths(static_cast<std::size_t>(strengthValues > 0 ? strengthValues : 0), 0)
{
}

IAIComponent* WeaponTemplate::createWeapon(bool real, sarn::world::IObject* object)
{
    return createAIWeapon(real, object);
}

Weapon* WeaponTemplate::createAIWeapon(bool real, sarn::world::IObject* object)
{
    // The class id is read through the object's template, so both pointers are needed.
    if (object == nullptr || object->m_template == nullptr)
        return nullptr;
    const sarn::u32 kind = object->m_template->getClassID();
    if (kind == gameobjects::CID_FireArmsTemplate || kind == gameobjects::CID_HandFireArmsTemplate) {
        auto* fireArms = static_cast<gameobjects::IFireArmsState*>(object->queryInterface(gameobjects::IID_IFireArmsState));
        if (fireArms == nullptr)
            return nullptr;
        Weapon* made = real ? static_cast<Weapon*>(new WeaponFireArmReal(fireArms, this))
                            : static_cast<Weapon*>(new WeaponFireArmKnown(fireArms, this));
        if (made == nullptr)
            allocationFailed();
        return made;
    }
    // The flag silences only the repeated warning; a bundle yields null every time.
    if (kind == gameobjects::CID_FireArmsBundleTemplate && !m_bundleRefused) {
        // Content met while objects are made: no reason to stop the server.
        m_bundleRefused = true;
        sarn::Debug(sarn::c_DTWarning) << "FireArmsBundle no longer supported.";
    }
    return nullptr;
}

bool WeaponTemplate::init(float drag, float gravityModifier, float exitVelocity, int material, int ammo,
                          int refillAmmo)
{
    if (m_initialised)
        return false;
    m_drag = drag;
    m_gravityModifier = gravityModifier;
    // Zero means not set by script: a scripted 300 survives a derived 250. The other values here
    // are overwritten regardless.
    if (m_exitVelocity == 0.0f)
        m_exitVelocity = exitVelocity;
    m_initialised = true;
    m_projectileMaterial = material;
    m_refillAmmo = refillAmmo;
    m_initialAmmo = ammo;
    return true;
}

void WeaponTemplate::setDeviationCorrectionTime(float seconds)
{
    // The finiteness test catches NaN, which would pass the comparison with 0. A refused value
    // leaves the time and its inverse as they were.
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        sarn::Debug(sarn::c_DTWarning) << "weaponTemplate.deviationCorrectionTime " << seconds
                                       << " refused: not a finite time";
        return;
    }
    m_deviationCorrectionTime = seconds;
    // Kept in step with the time so users can multiply: 4 seconds give 0.25. Zero gets 0 to avoid
    // the division.
    m_invDeviationCorrectionTime = seconds != 0.0f ? 1.0f / seconds : 0.0f;
}

int WeaponTemplate::getStrength(int type) const
{
    // Returning 0 past the end lets AITemplateUnit ask for every battle strength whatever the
    // length of this list.
    return type >= 0 && static_cast<std::size_t>(type) < m_strengths.size() ? m_strengths[static_cast<std::size_t>(type)]
                                                                            : 0;
}

void WeaponTemplate::setStrength(int type, int value)
{
    if (type >= 0 && static_cast<std::size_t>(type) < m_strengths.size())
        m_strengths[static_cast<std::size_t>(type)] = value;
}

int WeaponTemplate::getActivation(int which) const
{
    // Another selector reads 0, not c_noChannel.
    return which == 0 ? m_weaponActivate : (which == 1 ? m_weaponFire : 0);
}

void WeaponTemplate::setActivation(int which, int value)
{
    if (which == 0)
        m_weaponActivate = value;
    else if (which == 1)
        m_weaponFire = value;
}

// ---- kit templates ------------------------------------------------------------------------

void KitTemplate::initFromObject(IAIObject* object)
{
    // A null object, a missing unit plug-in and one of another class all end up as null here.
    auto* unit = object ? dynamic_cast<AIObjectUnit*>(object->getPlugIn(AIOFUnit)) : nullptr;
    if (unit == nullptr)
        return;
    // Replaces all battle strengths, including those set earlier through setBattleStrength;
    // strategic strengths are untouched. The flag is not tested first, so another call copies
    // again.
    m_battleStrengths = unit->m_battleStrengths;
    m_initialised = true;
}

void KitTemplate::setStrategicStrength(int i, int value)
{
    if (i >= 0 && i < c_strategicStrengths)
        m_strategicStrengths[static_cast<std::size_t>(i)] = value;
}

int KitTemplate::getStrategicStrength(int i) const
{
    return i >= 0 && i < c_strategicStrengths ? m_strategicStrengths[static_cast<std::size_t>(i)] : 0;
}

void KitTemplate::setBattleStrength(int type, int value)
{
    if (type >= 0 && type < c_battleStrengths)
        m_battleStrengths[static_cast<std::size_t>(type)] = value;
}

int KitTemplate::getBattleStrength(int type) const
{
    return type >= 0 && type < c_battleStrengths ? m_battleStrengths[static_cast<std::size_t>(type)] : 0;
}

} // namespace kelv::vh::ai
