/*
 * Works out what a record says of its object's body, cover, movement, strength and weapons. The
 * live() helpers look up the matching plug-in of the AI object at each call, and a missing one
 * yields a neutral value such as zero, an empty list or no handle. The Real classes ask at each
 * call, while the Known ones keep much of what they answer from their last setTime(). The plug-ins
 * also lean on each other: the unit takes health from the physical plug-in and ammunition from the
 * armament's weapons, both found through the owning record.
 */
#include "ai/knowledge/InformationPlugIns.h"

#include <algorithm>
#include <cmath>

#include "ai/core/IAITimer.h"
#include "ai/core/SCurve.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/Weapon.h"
#include "ai/pathfinding/PathfindingDiagnostics.h"

namespace kelv::vh::ai {

namespace {

float gameTimeNow() { return IAITimer::instance ? IAITimer::instance->getGameTime() : 0.0f; }

// The id is one of the AI object's kinds (AIOF), not of the record's (IPK); the two number
// physical and cover differently. A null object, a missing plug-in and one of another class all
// give null.
template <class P>
P* livePlugIn(AIObject* object, int id)
{
    return object ? dynamic_cast<P*>(object->getAIPlugIn(id)) : nullptr;
}

} // namespace

// ---- physical --------------------------------------------------------------------------------

AIObjectPhysical* IPIPhysical::live() const { return livePlugIn<AIObjectPhysical>(m_aiObject, AIOFPhysical); }

const AITemplatePhysical* IPIPhysical::physicalTemplate() const
{
    AIObjectPhysical* physical = live();
    return physical ? physical->getTemplate() : nullptr;
}

// Returns the modifier and hands back the health as a share of the template's maximum: 50 of 200
// gives 0.25 and a modifier of 0.5 plus half the curve at 0.25. The share is not clamped. Without
// a live plug-in the health counts as 0.
float IPIPhysical::condition(float& health) const
{
    AIObjectPhysical* physical = live();
    const AITemplatePhysical* t = physicalTemplate();
    const float now = physical ? physical->getHealth() : 0.0f;
    const float whole = t ? t->m_maxHealth : 0.0f;
    // A template without health counts any health as whole.
    health = whole > 0.0f ? now / whole : (now > 0.0f ? 1.0f : 0.0f);
    return 0.5f + 0.5f * SCurve::calculate(health);
}

float IPIPhysical::getMaxHealth()
{
    const AITemplatePhysical* t = physicalTemplate();
    return t ? t->m_maxHealth : 0.0f;
}

// The caller owns the box in both cases and must delete it, as the cover plug-in does with the box
// it gets from the AI object.
sarn::BoundingBox* IPIPhysical::getBoundingBox()
{
    AIObjectPhysical* physical = live();
    return physical ? physical->getCurrentBoundingBox() : new sarn::BoundingBox;
}

const sarn::LocalBoundingBox& IPIPhysical::getLocalBoundingBox()
{
    // The result is a reference, so the fallback has to outlive the call; one static box serves
    // all records.
    static const sarn::LocalBoundingBox none;
    AIObjectPhysical* physical = live();
    return physical ? physical->getLocalBoundingBox() : none;
}

float IPIPhysical::getRadius()
{
    const AITemplatePhysical* t = physicalTemplate();
    return t ? t->m_radius : 0.0f;
}

sarn::Vec3 IPIPhysical::getSphereLocalOffset()
{
    AIObjectPhysical* physical = live();
    return physical ? physical->getSphereLocalOffset() : sarn::Vec3();
}

float IPIPhysical::getSmallestRadius()
{
    AIObjectPhysical* physical = live();
    return physical ? physical->getSmallestRadius() : 0.0f;
}

float IPIPhysical::getSubSpheres2d(std::vector<sarn::Pos2>& out)
{
    AIObjectPhysical* physical = live();
    return physical ? physical->getSubSpheres2d(out) : 0.0f;
}

int IPIPhysical::getStrengthType()
{
    const AITemplatePhysical* t = physicalTemplate();
    return t ? t->m_strType : 0;
}

float IPIPhysical::getVolume()
{
    const AITemplatePhysical* t = physicalTemplate();
    return t ? t->m_volume : 0.0f;
}

float IPIPhysical::getMass()
{
    const AITemplatePhysical* t = physicalTemplate();
    return t ? t->m_mass : 0.0f;
}

bool IPIPhysical::isTouchingLand(sarn::Vec3& normal)
{
    AIObjectPhysical* physical = live();
    return physical && physical->isTouchingLand(normal);
}

int IPIPhysical::getMaterial()
{
    AIObjectPhysical* physical = live();
    return physical ? physical->getMaterial() : -1;
}

// Keeps only the modifier. The health is dropped because getHealth() works it out from the live
// object each time.
void IPIPhysicalReal::setTime(float)
{
    float health = 0.0f;
    m_mod = condition(health);
}

float IPIPhysicalReal::getHealth()
{
    float health = 0.0f;
    condition(health);
    return health;
}

float IPIPhysicalReal::getMod()
{
    // The overload without a time calls the one above through the base class, so the modifier is
    // never older than this call.
    setTime();
    return m_mod;
}

void IPIPhysicalKnown::setTime(float)
{
    // Health and modifier are stored together here, so both describe the same moment until the
    // next refresh.
    m_mod = condition(m_health);
    AIObjectPhysical* physical = live();
    m_touchingLand = physical && physical->isTouchingLand(m_landNormal);
}

bool IPIPhysicalKnown::isTouchingLand(sarn::Vec3& normal)
{
    // The normal is written even when the answer is false, so callers must test the result before
    // using it.
    normal = m_landNormal;
    return m_touchingLand;
}

// ---- cover ------------------------------------------------------------------------------------

IPICover::IPICover(Information* owner, AIObject* object) : InformationPlugIn(owner), m_aiObject(object)
{
    auto* cover = object && (object->getFlags() & 1u << AIOFCover) != 0
                      ? livePlugIn<AIObjectCover>(object, AIOFCover)
                      : nullptr;
    // A footprint in the cover template wins over the bounding box. The polygon made from it
    // belongs to this plug-in, the footprint to the template.
    if (cover && cover->getTemplate()->m_footprint) {
        m_polygon.reset(cover->getTemplate()->m_footprint->fromTransform(object->getTransformation()));
        return;
    }
    auto* physical = livePlugIn<AIObjectPhysical>(object, AIOFPhysical);
    // An empty polygon instead of null: after construction m_polygon always points to something.
    if (physical == nullptr || owner == nullptr) {
        m_polygon = std::make_unique<sarn::PlanePolygon>();
        return;
    }
    std::unique_ptr<sarn::BoundingBox> box(physical->getCurrentBoundingBox());
    m_polygon = std::make_unique<sarn::PlanePolygon>(*box, owner->getTransformation());
}

// Only a polygon made from a footprint follows the object; one made from the bounding box stays as
// construction left it. A cover that was found also proves that m_aiObject is not null.
void IPICover::setTime(float)
{
    auto* cover = livePlugIn<AIObjectCover>(m_aiObject, AIOFCover);
    if (cover && cover->getTemplate()->m_footprint)
        m_polygon.reset(cover->getTemplate()->m_footprint->fromTransform(m_aiObject->getTransformation()));
}

// ---- mobile -----------------------------------------------------------------------------------

AIObjectMobile* IPIMobile::live() const
{
    return m_owner ? livePlugIn<AIObjectMobile>(m_owner->aiObject(), AIOFMobile) : nullptr;
}

namespace {

// The handle the sector's AI object gives for the side; none outside sectors.
unsigned sectorHandle(AIObjectMobile* mobile, int side)
{
    // Handles differ by side, so the sector is asked for the record that the given side holds of
    // it.
    IAIObject* sector = mobile ? mobile->getSector() : nullptr;
    return sector ? sector->getInformation(side) : c_noHandle;
}

} // namespace

sarn::Vec3 IPIMobileReal::getSpeed()
{
    AIObjectMobile* mobile = live();
    return mobile ? mobile->getSpeed() : sarn::Vec3();
}

sarn::Vec3 IPIMobileReal::getRotationalSpeed()
{
    AIObjectMobile* mobile = live();
    return mobile ? mobile->getRotationalSpeed() : sarn::Vec3();
}

bool IPIMobileReal::getValidPosition(sarn::Pos3& out)
{
    AIObjectMobile* mobile = live();
    return mobile && mobile->getValidPosition(out);
}

float IPIMobileReal::getSoundSphereRadius()
{
    AIObjectMobile* mobile = live();
    return mobile ? mobile->getSoundSphereRadius() : 0.0f;
}

void IPIMobileReal::getPositionEstimate(sarn::Pos3& out) { out = m_owner->getPosition(); }

void IPIMobileReal::getPositionEstimate(float time, sarn::Pos3& out)
{
    // Straight on at the present speed: from x = 10 at 3 per second, a time 2 seconds ahead gives
    // 16. A time in the past runs backwards.
    out = m_owner->getPosition() + getSpeed() * (time - gameTimeNow());
}

unsigned IPIMobileReal::getSector() { return sectorHandle(live(), m_owner->getSide()); }

int IPIMobileReal::getLastPassedPortal()
{
    AIObjectMobile* mobile = live();
    return mobile ? mobile->getLastPassedPortal() : 0;
}

void IPIMobileKnown::setTime(float time)
{
    AIObjectMobile* mobile = live();
    if (mobile) {
        m_speed = mobile->getSpeed();
        m_rotationalSpeed = mobile->getRotationalSpeed();
        // The side comes from the owning record, which has to be up to date before its plug-ins
        // refresh.
        m_sector = sectorHandle(mobile, m_owner->getSide());
        m_lastPassedPortal = mobile->getLastPassedPortal();
        m_hasValidPosition = mobile->getValidPosition(m_validPosition);
    }
    // Must match the moment at which the record copied its position, since getPositionEstimate()
    // counts the travel from here.
    m_time = time;
}

bool IPIMobileKnown::getValidPosition(sarn::Pos3& out)
{
    if (!m_hasValidPosition)
        return false;
    out = m_validPosition;
    return true;
}

float IPIMobileKnown::getSoundSphereRadius()
{
    AIObjectMobile* mobile = live();
    return mobile ? mobile->getSoundSphereRadius() : 0.0f;
}

void IPIMobileKnown::getPositionEstimate(sarn::Pos3& out) { getPositionEstimate(gameTimeNow(), out); }

// At speed 4, 10 seconds after the refresh and with a certainty of 0.5, the estimate lies 20 ahead
// instead of 40. As the certainty falls to 0 the estimate slides back to the remembered position.
void IPIMobileKnown::getPositionEstimate(float time, sarn::Pos3& out)
{
    // Forward from the sighting, the less the less certain the record is.
    out = m_owner->getPosition() + m_speed * (m_owner->getSecurity(time) * (time - m_time));
}

// ---- unit ---------------------------------------------------------------------------------------

IPIUnit::IPIUnit(Information* owner, AIObject* object) : InformationPlugIn(owner), m_aiObject(object)
{
    const float now = gameTimeNow();
    // Armament and physical plug-ins count only if the record already has them; otherwise
    // ammunition and health start as full. setTime() below then reuses this ammunition figure, as
    // it asks for the same time.
    m_ammo = getAmmo(now);
    m_condition = 1.0f;
    setTime(now);
}

AIObjectUnit* IPIUnit::live() const { return livePlugIn<AIObjectUnit>(m_aiObject, AIOFUnit); }

void IPIUnit::setTime(float time)
{
    // The call is made for its effect on m_ammo, which the condition needs. The strengths come
    // last because they are scaled by the condition.
    getAmmo(time);
    auto* physical = m_owner ? dynamic_cast<IPIPhysical*>(m_owner->getPlugIn(IPKPhysical)) : nullptr;
    const float health = physical ? physical->getHealth() : 1.0f;
    const float bracket = 0.5f * SCurve::calculate(m_ammo) + 0.25f;
    m_condition = 0.25f * SCurve::calculate(health) + bracket;
    calculateStrengths();
}

void IPIUnit::calculateStrengths()
{
    // Clamping first keeps the scaled strengths from exceeding the unit's own: a strength of 8 at
    // condition 0.75 gives 6, and at 1.2 it stays 8. Without a live unit all are 0.
    m_condition = std::clamp(m_condition, 0.0f, 1.0f);
    AIObjectUnit* unit = live();
    for (int s = 0; s < c_battleStrengths; ++s)
        m_battleStrengths[static_cast<std::size_t>(s)] =
            unit ? static_cast<float>(unit->m_battleStrengths[static_cast<std::size_t>(s)]) * m_condition : 0.0f;
    for (int s = 0; s < c_strategicStrengths; ++s)
        m_strategicStrengths[static_cast<std::size_t>(s)] =
            unit ? static_cast<float>(unit->m_strategicStrengths[static_cast<std::size_t>(s)]) * m_condition : 0.0f;
}

float IPIUnit::getAmmo(float time)
{
    // One count serves all calls for the same time. An earlier time also gets the stored figure,
    // so a plug-in or shot added since shows only at a later time.
    if (m_ammoTime >= time)
        return m_ammo;
    m_ammoTime = time;
    // What the next call at the same time answers, whichever way this one ends.
    m_ammo = 1.0f;
    auto* armament = m_owner ? dynamic_cast<IPIArmament*>(m_owner->getPlugIn(IPKArmament)) : nullptr;
    if (armament == nullptr)
        return 1.0f;
    double sum = 0.0;
    for (Weapon* weapon : armament->getWeapons()) {
        // Empty slots are normal: the Known armament leaves null for a weapon it does not copy.
        if (weapon == nullptr)
            continue;
        const int ammo = weapon->getAmmo();
        // Unlimited ammunition is always full.
        if (ammo < 0)
            return 1.0f;
        sum += ammo;
    }
    AIObjectUnit* unit = live();
    const int most = unit ? unit->getTemplate()->m_totalAmmo : 0;
    // Weapons holding 30 and 90 against a total of 240 give 0.5. A total of 0 counts as full,
    // which also avoids the division, and there is no upper clamp.
    m_ammo = most > 0 ? static_cast<float>(sum / most) : 1.0f;
    return m_ammo;
}

namespace {

unsigned handleFor(IAIObject* object, int side) { return object ? object->getInformation(side) : c_noHandle; }

} // namespace

// The side is the one that asks: the result is its own handle for the occupier, or c_noHandle
// without one.
unsigned IPIUnit::getOccupier(int side)
{
    AIObjectUnit* unit = live();
    return handleFor(unit ? unit->getOccupier() : nullptr, side);
}

unsigned IPIUnit::getOccupiedObject(int side)
{
    AIObjectUnit* unit = live();
    return handleFor(unit ? unit->getOccupiedObject() : nullptr, side);
}

// ---- armament -----------------------------------------------------------------------------------

AIObjectArmament* IPIArmament::live() const
{
    return m_owner ? livePlugIn<AIObjectArmament>(m_owner->aiObject(), AIOFArmament) : nullptr;
}

void IPIArmament::setActiveWeapon(int slot, int side)
{
    AIObjectArmament* armament = live();
    // Only the object's own side may switch weapons. An armament that was found proves that owner
    // and object are not null.
    if (armament == nullptr || side != m_owner->aiObject()->getSide())
        return;
    const int count = static_cast<int>(armament->getWeapons().size());
    // With three weapons, slots 0 to 2 are taken as given, while -1 or 3 selects slot 0.
    armament->setActiveWeapon(slot >= 0 && slot < count ? slot : 0);
}

int IPIArmament::getWeaponIdFromActivationId(int activation, int fire)
{
    return AIObjectArmament::weaponIdFromActivationId(activation, fire);
}

Weapon* IPIArmament::getLastFiredWeapon()
{
    // Comes from the live object even for a Known record, so the result is not one of its copies.
    AIObjectArmament* armament = live();
    return armament ? armament->getLastFiredWeapon() : nullptr;
}

bool IPIArmament::isAntiAircraft()
{
    AIObjectArmament* armament = live();
    return armament && armament->getTemplate()->m_isAntiAircraft;
}

void IPIArmament::rearm(float amount, int side)
{
    if (AIObjectArmament* armament = live())
        armament->rearm(amount, side);
}

int IPIArmamentReal::getActiveWeapon()
{
    AIObjectArmament* armament = live();
    return armament ? armament->getActiveWeapon() : -1;
}

Weapon* IPIArmamentReal::getWeapon(int slot)
{
    const std::vector<Weapon*>& weapons = getWeapons();
    return slot >= 0 && slot < static_cast<int>(weapons.size()) ? weapons[static_cast<std::size_t>(slot)] : nullptr;
}

const std::vector<Weapon*>& IPIArmamentReal::getWeapons()
{
    static const std::vector<Weapon*> none;
    AIObjectArmament* armament = live();
    return armament ? armament->getWeapons() : none;
}

IPIArmamentKnown::~IPIArmamentKnown() { clearCopies(); }

void IPIArmamentKnown::clearCopies()
{
    for (Weapon*& copy : m_weapons)
        if (copy) {
            // Copies are released, not deleted, and the slot is nulled so that a second pass
            // cannot release one twice.
            copy->release();
            copy = nullptr;
        }
}

void IPIArmamentKnown::rebuild()
{
    // Has to come before assign(), which would overwrite the pointers and leak the copies.
    clearCopies();
    AIObjectArmament* armament = live();
    const std::vector<Weapon*>* live = armament ? &armament->getWeapons() : nullptr;
    // Same length as the live list, so a slot number means the same weapon in both; skipped
    // weapons stay null.
    m_weapons.assign(live ? live->size() : 0, nullptr);
    for (std::size_t i = 0; live && i < live->size(); ++i) {
        auto* fireArm = dynamic_cast<WeaponFireArm*>((*live)[i]);
        if (fireArm == nullptr || fireArm->getId() != WKFireArm || fireArm->getFireArms() == nullptr)
            continue;
        Weapon* copy = new WeaponFireArmKnown(fireArm->getFireArms(), fireArm->getTemplate());
        if (copy == nullptr)
            allocationFailed();
        m_weapons[i] = copy;
    }
    // Read together with the weapons, so the index fits the list. It is not read again until the
    // next rebuild, as setTime() updates only the copies.
    m_activeWeapon = armament ? armament->getActiveWeapon() : -1;
    m_dirty = false;
}

void IPIArmamentKnown::setTime(float)
{
    // Rebuilding comes first so that update() runs on the current set of copies.
    if (m_dirty)
        rebuild();
    for (Weapon* copy : m_weapons)
        if (copy)
            copy->update();
}

int IPIArmamentKnown::getActiveWeapon()
{
    if (m_dirty)
        rebuild();
    return m_activeWeapon;
}

Weapon* IPIArmamentKnown::getWeapon(int slot)
{
    if (m_dirty)
        rebuild();
    return slot >= 0 && slot < static_cast<int>(m_weapons.size()) ? m_weapons[static_cast<std::size_t>(slot)] : nullptr;
}

const std::vector<Weapon*>& IPIArmamentKnown::getWeapons()
{
    // A rebuild releases the old copies, so pointers taken from this list must not be kept across
    // one.
    if (m_dirty)
        rebuild();
    return m_weapons;
}

} // namespace kelv::vh::ai
