/*
 * Builds the console rows that read and set the active projectile template. Most rows are made by
 * three small helpers that take a settings member as a template argument and differ in how they
 * write: as given, through setFloat, or through setSize. Reading goes straight to the settings in
 * all three. The time to live and the radius use the template's own setters instead.
 */
#include "gameobjects/commands/ProjectileCommands.h"

#include "gameobjects/ProjectileTemplate.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::gameobjects {

using namespace sarn;
using T = ProjectileTemplate;
using S = ProjectileSettings;

namespace {

T* activeProjectileTemplate()
{
    // The result is null when nothing is active or the active template is not a
    // ProjectileTemplate, so callers must be ready for null.
    return dynamic_cast<T*>(world::getActiveTemplate(world::CID_ProjectileTemplate));
}

// A setting stored as given.
template <auto M>
auto setting()
{
    // The lambda returns a reference to the chosen member, so one lambda serves both reading and
    // writing. No check stands between the console and the setting, which suits flags, texts and
    // integer codes but not a float that must be finite.
    return cmd::field([](T& t) -> auto& { return t.settings.*M; });
}

// A float that must be finite.
template <auto M, cmd::Text N>
auto finite()
{
    // The getter returns a copy, so a write cannot slip past setFloat. The name in N goes along
    // with the value: setting minDamage to 0.25 calls t.setFloat(&S::minDamage, 0.25,
    // "minDamage").
    return cmd::accessors([](T& t) { return t.settings.*M; },
                          [](T& t, float v) { t.setFloat(M, v, N.value); });
}

// A float used as a size or divisor: finite and not negative.
template <auto M, cmd::Text N>
auto size()
{
    // The form is the same as for finite, but the write goes to setSize, which also has to rule
    // out negative values. Use it for a new setting that is divided by or measured as a length,
    // and use finite where a value below zero has a meaning.
    return cmd::accessors([](T& t) { return t.settings.*M; }, [](T& t, float v) { t.setSize(M, v, N.value); });
}

} // namespace

void appendProjectileTemplateCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    // The target gets the resolver and not a template, so this table can be built while no
    // projectile template is active.
    const Target<T> t{"activeTemplate(38037)", &activeProjectileTemplate};
    // A checked float row gives its name twice, once to property and once to the helper. The
    // compiler does not compare the two, so change them together, or the setter will be handed a
    // name other than the command's. The name is also separate from the member: YModOnExplosion is
    // stored in yModOnExplosion. The timeToLive getter returns a copy of the distribution, so a
    // new one takes effect through setTimeToLive.
    rows.insert(
        rows.end(),
        {
            property<"RandomDistribution">(
                "timeToLive", Dynamic, t,
                accessors([](T& p) { return p.settings.timeToLive; },
                          [](T& p, const RandomDistribution& d) { p.setTimeToLive(d); })),
            property<"int">("damageType", Dynamic, t, setting<&S::damageType>()),
            property<"float">("explodeNearEnemyDistance", Dynamic, t,
                              finite<&S::explodeNearEnemyDistance, "explodeNearEnemyDistance">()),
            property<"float">("gravityModifier", Dynamic, t, finite<&S::gravityModifier, "gravityModifier">()),
            property<"std::string">("endEffectTemplate", Dynamic, t, setting<&S::endEffectTemplate>()),
            property<"std::string">("startEffectTemplate", Dynamic, t, setting<&S::startEffectTemplate>()),
            property<"bool">("hasCollisionEffect", Dynamic, t, setting<&S::hasCollisionEffect>()),
            property<"bool">("hasOnTimeEffect", Dynamic, t, setting<&S::hasOnTimeEffect>()),
            property<"bool">("invisibleAtEndEffect", Dynamic, t, setting<&S::invisibleAtEndEffect>()),
            property<"bool">("dieAfterColl", Dynamic, t, setting<&S::dieAfterColl>()),
            property<"bool">("dieAtObjectHit", Dynamic, t, setting<&S::dieAtObjectHit>()),
            property<"bool">("stopAtEndEffect", Dynamic, t, setting<&S::stopAtEndEffect>()),
            property<"bool">("invisible", Dynamic, t, setting<&S::invisible>()),
            property<"int">("material2", Dynamic, t, setting<&S::material2>()),
            property<"int">("radius", Dynamic, t, accessors(&T::getRadius, &T::setRadius)),
            property<"float">("minDamage", Dynamic, t, finite<&S::minDamage, "minDamage">()),
            property<"float">("distToStartLoseDamage", Dynamic, t,
                              size<&S::distToStartLoseDamage, "distToStartLoseDamage">()),
            property<"float">("distToMinDamage", Dynamic, t, size<&S::distToMinDamage, "distToMinDamage">()),
            property<"bool">("isSticky", Dynamic, t, setting<&S::isSticky>()),
            property<"bool">("damageOwner", Dynamic, t, setting<&S::damageOwner>()),
            property<"bool">("detonateOnWaterCollision", Dynamic, t, setting<&S::detonateOnWaterCollision>()),
            property<"float">("forceOnExplosion", Dynamic, t, finite<&S::forceOnExplosion, "forceOnExplosion">()),
            property<"float">("tracerScaler", Dynamic, t, finite<&S::tracerScaler, "tracerScaler">()),
            property<"bool">("fadeOnDist", Dynamic, t, setting<&S::fadeOnDist>()),
            property<"float">("minDist", Dynamic, t, finite<&S::minDist, "minDist">()),
            property<"float">("maxDist", Dynamic, t, finite<&S::maxDist, "maxDist">()),
            property<"float">("minDistAlpha", Dynamic, t, finite<&S::minDistAlpha, "minDistAlpha">()),
            property<"float">("maxDistAlpha", Dynamic, t, finite<&S::maxDistAlpha, "maxDistAlpha">()),
            property<"float">("YModOnExplosion", Dynamic, t, finite<&S::yModOnExplosion, "YModOnExplosion">()),
            property<"bool">("useMMOnEndEffect", Dynamic, t, setting<&S::useMMOnEndEffect>()),
            property<"bool">("noFFSound", Dynamic, t, setting<&S::noFFSound>()),
            property<"float">("timeToRemoveTK", Dynamic, t, finite<&S::timeToRemoveTK, "timeToRemoveTK">()),
            property<"bool">("addToProjectileList", Dynamic, t, setting<&S::addToProjectileList>()),
            property<"int">("projectileType", Dynamic, t, setting<&S::projectileType>()),
            property<"float">("ProximityFusePrimer", Dynamic, t,
                              finite<&S::proximityFusePrimer, "ProximityFusePrimer">()),
        });
}

} // namespace kelv::vh::gameobjects
