/*
 * Builds projectiles from a template's script-set values, writes those values back as script lines
 * and guards them against unusable numbers. The constructor gives the template its flags, physics
 * switches and collision group, and constructObject passes the template itself to the new
 * Projectile. The checked setters leave the stored value as it was when they refuse one, and log a
 * warning. makeScript lets the bundle template write first, then adds its own lines, most of them
 * only for values that differ from their defaults.
 */
#include "gameobjects/ProjectileTemplate.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "base/Debug.h"
#include "gameobjects/Projectile.h"
#include "world/ScriptNames.h"

namespace kelv::vh::gameobjects {

using namespace sarn;

namespace {

constexpr u32 c_CGProjectiles = 8;

} // namespace

RandomDistribution ProjectileSettings::defaultTimeToLive()
{
    RandomDistribution d;
    // longestLife takes the larger of a and b for a uniform draw, so this default is bounded by
    // max(3, 0) = 3 seconds.
    d.type = CRD_UNIFORM;
    d.a = 3.0f;
    d.b = 0.0f;
    d.randomSign = false;
    return d;
}

ProjectileTemplate::ProjectileTemplate()
{
    updateFlags(world::TFCreateNotInGrid | world::TFPreCacheObject, 0);
    m_props.drag = 0.0f;
    setPhysicsSwitch(world::PSHasMobilePhysics, true);
    setPhysicsSwitch(world::PSHasCollisionPhysics, true);
    setPhysicsSwitch(world::PSHasResponsePhysics, true);
    setPhysicsSwitch(world::PSHasPointPhysics, true);
    addToCollisionGroup(c_CGProjectiles);
}

const world::IObjectTemplate* ProjectileTemplate::queryImplementation(u32 classId) const
{
    if (classId == world::CID_ProjectileTemplate)
        return this;
    return BundleTemplate::queryImplementation(classId);
}

IBase* ProjectileTemplate::queryInterface(u32 iid)
{
    // The cast picks the IProjectileTemplate base, whose address can differ from that of the
    // BundleTemplate part, so a plain this would not do for a caller that expects the interface.
    if (iid == IID_IProjectileTemplate)
        return static_cast<IProjectileTemplate*>(this);
    return BundleTemplate::queryInterface(iid);
}

world::IObject* ProjectileTemplate::constructObject()
{
    // Projectile declares its own operator new, so this allocation goes through that and not the
    // global one.
    return new Projectile(this);
}

bool ProjectileTemplate::makeScript(io::IStream* stream)
{
    if (!BundleTemplate::makeScript(stream))
        return false;
    const ProjectileSettings& s = settings;
    // A fresh set of defaults to compare with, so the checks against d follow the initialisers in
    // the header when those change.
    const ProjectileSettings d;
    std::ostringstream out;
    out << "ObjectTemplate.timeToLive " << s.timeToLive << '\n';
    if (!s.endEffectTemplate.empty())
        out << "ObjectTemplate.endEffectTemplate " << s.endEffectTemplate << '\n';
    if (s.gravityModifier != 1.0f)
        out << "ObjectTemplate.gravityModifier " << s.gravityModifier << '\n';
    if (s.damageType != 0)
        out << "ObjectTemplate.damageType " << s.damageType << '\n';
    out << "ObjectTemplate.material " << m_props.material << '\n';
    out << "ObjectTemplate.material2 " << s.material2 << '\n';
    if (getRadius() != 10)
        out << "ObjectTemplate.radius " << getRadius() << '\n';
    if (s.invisible)
        out << "ObjectTemplate.invisible 1\n";
    if (s.stopAtEndEffect)
        out << "ObjectTemplate.stopAtEndEffect 1\n";
    if (!s.dieAfterColl)
        out << "ObjectTemplate.dieAfterColl 0\n";
    if (s.hasOnTimeEffect)
        out << "ObjectTemplate.hasOnTimeEffect 1\n";
    if (s.hasCollisionEffect)
        out << "ObjectTemplate.hasCollisionEffect 1\n";
    if (!s.detonateOnWaterCollision)
        out << "ObjectTemplate.detonateOnWaterCollision 0\n";
    // A negative distance counts as unset: the default of -1 writes no line, while 0 does.
    if (s.explodeNearEnemyDistance >= 0.0f)
        out << "ObjectTemplate.explodeNearEnemyDistance " << s.explodeNearEnemyDistance << '\n';
    // Settings the server uses beyond those lines, so that a saved template
    // flies the same when it is read back.
    if (s.minDamage != d.minDamage)
        out << "ObjectTemplate.minDamage " << s.minDamage << '\n';
    if (s.distToStartLoseDamage != d.distToStartLoseDamage)
        out << "ObjectTemplate.distToStartLoseDamage " << s.distToStartLoseDamage << '\n';
    if (s.distToMinDamage != d.distToMinDamage)
        out << "ObjectTemplate.distToMinDamage " << s.distToMinDamage << '\n';
    if (s.proximityFusePrimer != d.proximityFusePrimer)
        out << "ObjectTemplate.ProximityFusePrimer " << s.proximityFusePrimer << '\n';
    if (s.isSticky)
        out << "ObjectTemplate.isSticky 1\n";
    if (s.timeToRemoveTK != d.timeToRemoveTK)
        out << "ObjectTemplate.timeToRemoveTK " << s.timeToRemoveTK << '\n';
    return world::writeAll(stream, out.str());
}

// The bound depends on the kind of draw. With a = 3 and b = -0.5, a normal one gives 3 + 4 * 0.5 =
// 5, and an exponential one ignores b and gives 48.
bool ProjectileTemplate::longestLife(float& seconds) const
{
    const RandomDistribution& d = settings.timeToLive;
    switch (d.type) {
    case CRD_NONE:
        seconds = d.a;
        return true;
    case CRD_UNIFORM:
        seconds = std::max(d.a, d.b);
        return true;
    case CRD_EXPONENTIAL:
        seconds = 16.0f * d.a;
        return true;
    case CRD_NORMAL:
        seconds = d.a + 4.0f * std::fabs(d.b);
        return true;
    }
    // Reached for a type outside the four above; seconds is then left untouched.
    return false;
}

// The member pointer lets one check serve different fields; command only names the setting in the
// warning. Negative values pass here, unlike in setSize.
bool ProjectileTemplate::setFloat(float ProjectileSettings::*field, float value, const char* command)
{
    if (!std::isfinite(value)) {
        Debug(c_DTWarning) << "ObjectTemplate." << command << " " << value << " refused: not finite";
        return false;
    }
    settings.*field = value;
    return true;
}

bool ProjectileTemplate::setSize(float ProjectileSettings::*field, float value, const char* command)
{
    // Infinity would pass value >= 0 by itself, so the finite test is needed too. Zero is
    // accepted.
    if (!(std::isfinite(value) && value >= 0.0f)) {
        Debug(c_DTWarning) << "ObjectTemplate." << command << " " << value << " refused: not a finite size of 0 or more";
        return false;
    }
    settings.*field = value;
    return true;
}

bool ProjectileTemplate::setTimeToLive(const RandomDistribution& value)
{
    float longest = 0.0f;
    // longestLife reads the stored settings, so the new value has to go in before it can be
    // judged; the copy puts the old one back on refusal.
    RandomDistribution previous = settings.timeToLive;
    settings.timeToLive = value;
    // Finite parts can still give an infinite life: an exponential a of 1e38 overflows a float
    // when multiplied by 16. The order matters, as longest is only meaningful once longestLife has
    // returned true.
    if (std::isfinite(value.a) && std::isfinite(value.b) && longestLife(longest) && std::isfinite(longest))
        return true;
    settings.timeToLive = previous;
    Debug(c_DTWarning) << "ObjectTemplate.timeToLive " << value << " refused: not a finite life";
    return false;
}

void ProjectileTemplate::setRadius(int radius)
{
    // A negative radius is refused in setSize and the old one stays; the caller is not told, since
    // the result is dropped.
    setSize(&ProjectileSettings::radius, static_cast<float>(radius), "radius");
}

} // namespace kelv::vh::gameobjects
