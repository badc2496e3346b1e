/*
 * Implements the AI's weapons: a reference-counted base that answers ballistic questions from a
 * weapon template, a fire arm layer over the state of a world fire arm, and two forms of it, one
 * that reads the fire arm live and one that keeps a copy. The fire arm pointer can be null, so
 * each call through it is guarded and falls back to a neutral value. A weapon's init fills in its
 * template with the help of a temporary projectile; the copy changes only when update is called.
 */
#include "ai/knowledge/Weapon.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ai/core/IAITimer.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/ObjectTrees.h"
#include "ai/knowledge/TemplateFaces.h"
#include "ai/pathfinding/PathfindingDiagnostics.h"
#include "gameobjects/IFireArmsState.h"
#include "gameobjects/IProjectile.h"
#include "gameobjects/IProjectileTemplate.h"
#include "world/IObject.h"
#include "world/IObjectManager.h"
#include "world/IPhysicsNode.h"
#include "world/ObjectUtils.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::ai {

namespace {

// Without a timer the time is 0, so firing times and elapsed times are then counted from 0.
float gameTimeNow() { return IAITimer::instance ? IAITimer::instance->getGameTime() : 0.0f; }

constexpr float c_pi = 3.1415927f;

} // namespace

Weapon* weaponOf(sarn::world::IObject* object)
{
    // The static cast relies on whatever answers to IID_IWeapon being an IAIComponent; the dynamic
    // cast then gives null for a component that is not a Weapon.
    sarn::IBase* face = object ? object->queryComponent(IID_IWeapon, IID_IWeapon) : nullptr;
    return face ? dynamic_cast<Weapon*>(static_cast<IAIComponent*>(face)) : nullptr;
}

// ---- Weapon ---------------------------------------------------------------------------------

Weapon::Weapon(WeaponTemplate* weaponTemplate) : m_template(shareOf(weaponTemplate)) {}

Weapon::~Weapon() = default;

sarn::u32 Weapon::release()
{
    // The new count is kept in a local because the member is gone once the object has deleted
    // itself.
    const int left = --m_refCount;
    if (left == 0)
        delete this;
    return static_cast<sarn::u32>(left);
}

// Each accepted id gets the same IWeapon face, and the reference count is not raised here.
sarn::IBase* Weapon::queryInterface(sarn::u32 iid)
{
    switch (iid) {
    case sarn::IID_IBase:
    case IID_IWeapon:
    case sarn::world::IID_IObjectComponent:
        return static_cast<IWeapon*>(this);
    default:
        return nullptr;
    }
}

float Weapon::getGravityModifier() { return m_template ? m_template->m_gravityModifier : 0.0f; }

float Weapon::getExitVelocity() { return m_template ? m_template->m_exitVelocity : 0.0f; }

float Weapon::getSoundSphereRadius() { return m_template ? m_template->getSoundSphereRadius() : 0.0f; }

// ---- fire arms --------------------------------------------------------------------------------

WeaponFireArm::WeaponFireArm(WeaponTemplate* weaponTemplate, gameobjects::IFireArmsState* fireArms, bool takesShots)
    : Weapon(weaponTemplate), m_fireArms(fireArms)
{
    // From the start, so that it hears of the fire arm's end whoever holds it.
    if (m_fireArms) {
        m_fireCallback = new FireCallback(this, takesShots);
        m_fireArms->addFireCallback(m_fireCallback);
    }
}

WeaponFireArm::~WeaponFireArm()
{
    // Taken off the fire arm before it is deleted, or the fire arm would be left with a dangling
    // callback. When the fire arm pointer is null there is nothing to take it off, but the
    // callback is still owned here and deleted.
    if (m_fireArms && m_fireCallback)
        m_fireArms->removeFireCallback(m_fireCallback);
    delete m_fireCallback;
}

namespace {

struct Derived {
    float drag = 0.0f;
    float gravity = 0.0f;
    int material = -1;
};

// What a shot of the projectile template weighs against the air, from a
// temporary projectile that nothing else sees.
Derived deriveFromProjectile(sarn::world::IObjectTemplate* p)
{
    Derived d;
    sarn::world::IObject* shot = p->createObject();
    if (shot == nullptr) {
        allocationFailed();
        return d;
    }
    shot->init();
    if (auto* projectile = static_cast<gameobjects::IProjectile*>(shot->queryInterface(gameobjects::IID_IProjectile)))
        projectile->activate();
    // A shot without a physics node counts as mass 1, which leaves the drag undivided.
    const float mass = shot->m_physicsNode ? shot->m_physicsNode->getMass() : 1.0f;
    sarn::world::updateFlagsRecursive(shot, 0x80000, 0);
    const float r = shot->getBoundingRadius();
    const sarn::world::ISimpleObjectTemplate* simple = simpleTemplateOf(p);
    const float drag = simple ? simple->getDrag() : 0.0f;
    // Cross-section area times drag coefficient over mass: radius 0.1, drag 0.5 and mass 2 give
    // about 0.00785. Zero mass gives 0 rather than a division by zero, and the check below turns
    // any other infinite or undefined result into 0.
    d.drag = mass != 0.0f ? r * r * c_pi * drag / mass : 0.0f;
    if (!std::isfinite(d.drag))
        d.drag = 0.0f;
    auto* projectileTemplate =
        templateFace<gameobjects::IProjectileTemplate>(p, gameobjects::IID_IProjectileTemplate);
    d.gravity = projectileTemplate ? projectileTemplate->getGravityModifier() : 0.0f;
    // The shot is made of its template's material.
    const sarn::world::ISimpleObjectTemplate* made = simpleTemplateOf(shot);
    d.material = made ? made->getMaterial() : -1;
    // Comes last because mass, radius and material are all read from the live shot.
    destroyTemporary(shot);
    return d;
}

} // namespace

void WeaponFireArm::init()
{
    // A template already marked as initialised is left alone, which also spares making another
    // projectile.
    if (m_fireArms == nullptr || m_template == nullptr || m_template->m_initialised)
        return;
    const std::string& projectile = m_fireArms->getProjectileTemplateName();
    sarn::world::IObjectTemplate* p = sarn::world::objectTemplateManager && !projectile.empty()
                                          ? sarn::world::objectTemplateManager->getTemplate(projectile)
                                          : nullptr;
    // With no template manager, an empty name or an unknown template, the defaults stand: no drag,
    // no gravity, material -1. The weapon template still gets its velocity and ammunition.
    const Derived d = p ? deriveFromProjectile(p) : Derived{};
    const int ammo = getAmmo();
    m_template->init(d.drag, d.gravity, m_fireArms->getVelocity(), d.material, ammo, ammo * getNMags());
}

float WeaponFireArm::getReloadTime() { return m_fireArms ? m_fireArms->getTemplateReloadTime() : 0.0f; }

bool WeaponFireArm::hasAutoReload() { return m_fireArms && m_fireArms->getAutoReload(); }

sarn::Vec3 WeaponFireArm::getProjectileOrigin()
{
    return m_fireArms ? m_fireArms->getProjectilePosition() : sarn::Vec3();
}

sarn::Vec3 WeaponFireArm::getActiveBarellOffset() { return m_fireArms ? m_fireArms->getActiveBarellOffset() : sarn::Vec3(); }

bool WeaponFireArm::hasAsynchronousFire()
{
    if (m_fireArms == nullptr)
        return false;
    const int n = m_fireArms->getNumberOfBarrels();
    // A single barrel counts as asynchronous whatever the fire arm's flag says; two or more need
    // the flag, and none gives false.
    return (m_fireArms->getAsynchronyFire() && n >= 1) || n == 1;
}

bool WeaponFireArm::hasHeat()
{
    if (m_fireArms == nullptr || (m_template && m_template->m_isThrown))
        return false;
    return m_fireArms->getHasHeat();
}

bool WeaponFireArm::operator==(const Weapon& other) const
{
    // Identity of the underlying fire arm decides, not its state: two weapons over the same one
    // are equal even if their ammunition or heat differ.
    auto* fireArm = dynamic_cast<const WeaponFireArm*>(&other);
    return fireArm && other.getId() == WKFireArm && fireArm->m_fireArms == m_fireArms;
}

void WeaponFireArm::fire() { m_timeOfFiring = gameTimeNow(); }

// Turns a fractional refill into whole units and carries the rest to the next call. With a refill
// of 3 and a fraction of 0.5, the first call gives 1.5, so 1 unit and 0.5 carried; the second
// gives 2.0, so 2 units and nothing carried.
int WeaponFireArm::refillUnits(int refill, float fraction, float& remainder)
{
    const float x = static_cast<float>(refill) * fraction + remainder;
    // A refill below none reloads nothing, and no value that is no number
    // is carried on.
    if (!std::isfinite(x)) {
        remainder = 0.0f;
        return 0;
    }
    // The remainder stays as it was here, so a negative refill does not use up what earlier ones
    // carried over.
    if (!(x > 0.0f))
        return 0;
    // A refill past any magazine's size carries nothing over.
    if (x >= 1.0e9f) {
        remainder = 0.0f;
        return 1'000'000'000;
    }
    const float whole = std::floor(x);
    remainder = x - whole;
    return static_cast<int>(whole);
}

void WeaponFireArm::refillAmmo(float fraction)
{
    // The remainder is updated even when no whole unit comes out, which is how small fractions add
    // up to a unit over several calls.
    const int units = refillUnits(m_template ? m_template->m_refillAmmo : 0, fraction, m_ammoRemainder);
    if (units >= 1 && m_fireArms)
        m_fireArms->reloadAmmo(units);
}

void WeaponFireArm::setBotSkill(float skill, float startTime, float baseDeviation)
{
    const float c = m_template ? m_template->m_deviationCorrectionTime : 0.0f;
    const float inverse = m_template ? m_template->m_invDeviationCorrectionTime : 0.0f;
    const float d = m_template ? m_template->m_deviation : 0.0f;
    // Correction time still to run, which shrinks with skill and with the time since startTime. A
    // correction time of 2, skill 0.5 and 0.4 elapsed leave 1 - 0.4 = 0.6; once it has run out,
    // the clamp below holds it at 0.
    float r = c * (1.0f - skill) - (gameTimeNow() - startTime);
    if (!(r > 0.0f))
        r = 0.0f;
    // Going on with 0.6 left, an inverse of 0.5, a base deviation of 1 and a template deviation of
    // 2: 0.625 * 1 + 2 * (0.3 + 0.125) = 1.475. At skill 1 with the time run out, just a quarter
    // of the base deviation remains.
    const float deviation = (1.0f - 0.75f * skill) * baseDeviation + d * (r * inverse + 0.25f * (1.0f - skill));
    if (m_fireArms)
        m_fireArms->setAIDeviation(deviation);
}

// ---- the real fire arm ----------------------------------------------------------------------------

// Gone, it is an empty weapon that never fires.
int WeaponFireArmReal::getAmmo() { return m_fireArms ? m_fireArms->getTotalAmmo() : 0; }

int WeaponFireArmReal::getNMags()
{
    if (m_fireArms == nullptr)
        return 0;
    // A negative total is reported as -1 magazines instead of the size of the list.
    if (m_fireArms->getTotalAmmo() < 0)
        return -1;
    return static_cast<int>(m_fireArms->getAmmo().size());
}

std::vector<int> WeaponFireArmReal::getMags() { return m_fireArms ? m_fireArms->getAmmo() : std::vector<int>(); }

sarn::Mat4 WeaponFireArmReal::getAbsoluteTransformation()
{
    return m_fireArms ? m_fireArms->getFireArmsTransformation() : sarn::Mat4::getIdentity();
}

sarn::Vec3 WeaponFireArmReal::getPosition() { return m_fireArms ? m_fireArms->getFireArmsPosition() : sarn::Vec3(); }

bool WeaponFireArmReal::isReadyToFire() { return m_fireArms && m_fireArms->isReadyToUse(); }

float WeaponFireArmReal::getHeat() { return m_fireArms ? m_fireArms->getHeat() : 0.0f; }

void WeaponFireArmReal::setFakeFire(bool on)
{
    if (m_fireArms)
        m_fireArms->setFakeFire(on);
}

bool WeaponFireArmReal::getFakeFire() { return m_fireArms && m_fireArms->getFakeFire(); }

// ---- the known copy ---------------------------------------------------------------------------------

WeaponFireArmKnown::WeaponFireArmKnown(gameobjects::IFireArmsState* fireArms, WeaponTemplate* weaponTemplate)
    : WeaponFireArm(weaponTemplate, fireArms, false)
{
    // The first copy sizes the magazine list to what is there; later ones, through update, may
    // only lengthen it.
    copy(false);
}

void WeaponFireArmKnown::copy(bool growMags)
{
    // What was last seen of a fire arm that is gone stays known.
    if (m_fireArms == nullptr)
        return;
    m_transformation = m_fireArms->getFireArmsTransformation();
    m_position = m_fireArms->getFireArmsPosition();
    m_ammo = static_cast<float>(m_fireArms->getTotalAmmo());
    m_readyToFire = m_fireArms->isReadyToUse();
    m_heat = m_fireArms->getHeat();
    if (!(m_ammo > 0.0f))
        return;
    const std::vector<int>& live = m_fireArms->getAmmo();
    const int wanted = m_fireArms->getNumOfMag();
    const std::size_t n = wanted > 0 ? static_cast<std::size_t>(wanted) : 0;
    if (growMags) {
        if (m_mags.size() < n)
            m_mags.resize(n, 0);
    } else {
        m_mags.assign(n, 0);
    }
    // Bounded by both counts, as the declared number of magazines and the live list can differ in
    // length.
    for (std::size_t i = 0; i < n && i < live.size(); ++i)
        m_mags[i] = live[i];
    // With 4 magazines declared and 2 live, the first copy ends with 2 entries, while an update
    // grows the list to 4 and leaves the new ones at 0.
    if (!growMags)
        m_mags.resize(std::min(n, live.size()));
}

// Reports true even when the fire arm is gone and the copy was left unchanged.
bool WeaponFireArmKnown::update()
{
    copy(true);
    return true;
}

} // namespace kelv::vh::ai
