/*
 * Appends the script commands of the firearm template to the caller's table. Most rows bind a
 * member of the settings struct through one of a few small helpers, and the helper chosen decides
 * how a write is handled: stored as it is, or passed to a template setter for finite, bounded,
 * non-negative or input values. Rows that need more than one member or a rule of their own call a
 * member function of the template instead. The template acted on is looked up through
 * activeFireArmsTemplate, so it is whichever one is active when the target is asked.
 */
#include "gameobjects/commands/FireArmsCommands.h"

#include <string>

#include "gameobjects/FireArmsTemplate.h"
#include "gameobjects/commands/GameObjectCodecs.h"
#include "world/IObjectManager.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::gameobjects {

using namespace sarn;
using T = FireArmsTemplate;
using S = FireArmsSettings;

namespace {

T* activeFireArmsTemplate()
{
    // Hand-held weapon templates answer for this class too.
    const world::IObjectTemplate* t = world::getActiveTemplate(CID_FireArmsTemplate);
    // Matching the class id is not enough here, since templates of another class answer to it as
    // well. The dynamic_cast settles whether the object really is a T and gives null if not, or if
    // there was no active template. The const_cast then takes off the const added by the local
    // variable above.
    return const_cast<T*>(dynamic_cast<const T*>(t));
}

// A setting nothing divides by: read and written as it is.
template <auto M>
auto plain()
{
    // The return type auto& matters: it hands out the member itself, so one lambda serves both
    // reading and writing. With a plain auto it would return a copy and a write would never reach
    // the template. No check stands between the script's value and the member.
    return cmd::field([](T& t) -> auto& { return t.plainSettings().*M; });
}

// The reading half shared by the helpers below and by rows that pair it with a setter of the
// template. M is a pointer to a settings member, so read<&S::magSize>() makes a getter for
// magSize.
template <auto M>
auto read()
{
    // Plain auto return, so the caller gets a copy of the member and cannot change the settings
    // through it; writes have to take the setter given next to it.
    return [](T& t) { return t.settings().*M; };
}

// A float or vector that must stay finite.
template <auto M, cmd::Text N>
auto finite()
{
    // M and N are template arguments, so the lambda needs no capture. The value is taken as const
    // auto& because this helper serves both floats and vectors: zoomFov calls
    // setFinite(&S::zoomFov, v, "zoomFov") with a float, rotationalSpeed does so with a Vec3. The
    // setting's name is written twice in such a row, once for the command and once as N, and
    // nothing here ties the two together.
    return cmd::accessors(read<M>(), [](T& t, const auto& v) { t.setFinite(M, v, N.value); });
}

// A speed or size that a shot or a kick multiplies.
template <auto M, cmd::Text N>
auto bounded()
{
    // Takes a float only, unlike finite, so a vector setting cannot use this helper. Velocity and
    // recoilSize go this way.
    return cmd::accessors(read<M>(), [](T& t, float v) { t.setBounded(M, v, N.value); });
}

// A time or amount that may not be negative.
template <auto M, cmd::Text N>
auto nonNegative()
{
    // Used for the reload, hide, fire delay, overheat delay and clip ejection times. The value is
    // handed to setNonNegative with the member pointer, so the rule for negative input is kept in
    // one place for all of them.
    return cmd::accessors(read<M>(), [](T& t, float v) { t.setNonNegative(M, v, N.value); });
}

// An input number, used for inputFire and inputReload. It has its own helper because the value is
// an int that must go through setInput rather than be stored as plain would store it.
template <auto M, cmd::Text N>
auto inputChannel()
{
    return cmd::accessors(read<M>(), [](T& t, int v) { t.setInput(M, v, N.value); });
}

} // namespace

void appendFireArmsTemplateCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    // The lookup uses CID_FireArmsTemplate inside activeFireArmsTemplate; the number in the text
    // is not what it searches by, so keep the two in step.
    const Target<T> t{"activeTemplate(38036)", &activeFireArmsTemplate};
    // One accessor pair for two command names: type and magType below both act on the member
    // magType. Setting type to 2 and then magType to 3 leaves 3, as the second write replaces the
    // first.
    const auto magType = accessors(read<&S::magType>(), [](T& f, int v) { f.plainSettings().magType = v; });
    // When adding a row, pick the helper by how the setting is used: plain only where no
    // arithmetic depends on a sound value, otherwise the helper whose rule fits. MagSize, numOfMag
    // and roundOfFire pair a simple read with a named setter of the template, so their writes must
    // not be turned into plain ones. CoolDownPerSec goes through a getter as well, so what a
    // script reads is what getCoolDownPerSec returns, not necessarily the bare member.
    rows.insert(
        rows.end(),
        {
            method<"void", "std::string", "RandomDistribution">("setTracerTemplate", Dynamic, t,
                                                                &T::setTracerTemplate),
            property<"std::string">("projectileTemplate", Dynamic, t, plain<&S::projectileTemplate>()),
            property<"std::string">("projectile2Template", Dynamic, t, plain<&S::projectile2Template>()),
            property<"std::string">("visibleDummyProjectileTemplate", Dynamic, t,
                                    plain<&S::visibleDummyProjectileTemplate>()),
            property<"std::string">("visibleBarrelTemplate", Dynamic, t, plain<&S::visibleBarrelTemplate>()),
            property<"Math::Vec3">("projectilePosition", Dynamic, t,
                                   finite<&S::projectilePosition, "projectilePosition">()),
            property<"int">("weaponLink", Dynamic, t, plain<&S::weaponLink>()),
            property<"int">("magSize", Dynamic, t, accessors(read<&S::magSize>(), &T::setMagSize)),
            property<"int">("type", Dynamic, t, magType),
            property<"int">("magType", Dynamic, t, magType),
            property<"int">("ammoType", Dynamic, t, plain<&S::ammoType>()),
            property<"int">("numOfMag", Dynamic, t, accessors(read<&S::numOfMag>(), &T::setNumOfMag)),
            property<"float">("reloadTime", Dynamic, t, nonNegative<&S::reloadTime, "reloadTime">()),
            property<"float">("roundOfFire", Dynamic, t, accessors(read<&S::roundOfFire>(), &T::setRoundOfFire)),
            property<"int">("inputFire", Dynamic, t, inputChannel<&S::inputFire, "inputFire">()),
            property<"int">("inputReload", Dynamic, t, inputChannel<&S::inputReload, "inputReload">()),
            property<"bool">("autoReload", Dynamic, t, plain<&S::autoReload>()),
            property<"bool">("selfDestroy", Dynamic, t, plain<&S::selfDestroy>()),
            property<"bool">("fireInCameraDof", Dynamic, t, plain<&S::fireInCameraDof>()),
            property<"Vec3">("rotationalSpeed", Dynamic, t, finite<&S::rotationalSpeed, "rotationalSpeed">()),
            property<"float">("velocity", Dynamic, t, bounded<&S::velocity, "velocity">()),
            property<"float">("recoilSpeed", Dynamic, t, finite<&S::recoilSpeed, "recoilSpeed">()),
            property<"float">("recoilSize", Dynamic, t, bounded<&S::recoilSize, "recoilSize">()),
            property<"bool">("autoFire", Dynamic, t, plain<&S::autoFire>()),
            property<"float">("zoomFov", Dynamic, t, finite<&S::zoomFov, "zoomFov">()),
            property<"float">("soldierZoomFov", Dynamic, t, finite<&S::soldierZoomFov, "soldierZoomFov">()),
            property<"Vec3">("soldierZoomPosition", Dynamic, t,
                             finite<&S::soldierZoomPosition, "soldierZoomPosition">()),
            property<"Vec3">("soldierCameraPosition", Dynamic, t,
                             finite<&S::soldierCameraPosition, "soldierCameraPosition">()),
            property<"bool">("useScope", Dynamic, t, plain<&S::useScope>()),
            // A read says only whether there is an unzoom time, as 1 or 0.
            property<"float">("unZoomBetweenFireTime", Dynamic, t,
                              accessors([](T& f) { return f.settings().unZoomBetweenFireTime != 0.0f ? 1.0f : 0.0f; },
                                        [](T& f, float v) {
                                            // The write passes on the full time although the read
                                            // gives only 1 or 0. After a script sets 0.25, reading
                                            // returns 1, so a value read from this property must
                                            // not be written back as the time: that would turn
                                            // 0.25 into 1.
                                            f.setFinite(&S::unZoomBetweenFireTime, v, "unZoomBetweenFireTime");
                                        })),
            property<"int">("GUIIndex", Dynamic, t, plain<&S::GUIIndex>()),
            property<"std::string">("crossHairIcon", Dynamic, t, plain<&S::crossHairIcon>()),
            property<"std::string">("scopeIcon", Dynamic, t, plain<&S::scopeIcon>()),
            property<"std::string">("sightIcon", Dynamic, t, plain<&S::sightIcon>()),
            property<"bool">("sniperSight", Dynamic, t, plain<&S::sniperSight>()),
            method<"void", "kelv::sarn::world::CrossHairType">(
                "setCrossHairType", Dynamic, t, [](T& f, CrossHairType v) { f.plainSettings().crossHairType = v; }),
            method<"void", "kelv::sarn::world::AmmoType">(
                "setHudAmmoType", Dynamic, t, [](T& f, AmmoType v) { f.plainSettings().hudAmmoType = v; }),
            property<"std::string">("ammoIcon", Dynamic, t, plain<&S::ammoIcon>()),
            property<"std::string">("ammoBar", Dynamic, t, plain<&S::ammoBar>()),
            property<"std::string">("ammoBarFill", Dynamic, t, plain<&S::ammoBarFill>()),
            property<"int">("ammoBarSize", Dynamic, t, plain<&S::ammoBarSize>()),
            property<"int">("ammoBarPosX", Dynamic, t, plain<&S::ammoBarPosX>()),
            property<"int">("ammoBarPosY", Dynamic, t, plain<&S::ammoBarPosY>()),
            property<"int">("ammoBarTextPosX", Dynamic, t, plain<&S::ammoBarTextPosX>()),
            property<"int">("ammoBarTextPosY", Dynamic, t, plain<&S::ammoBarTextPosY>()),
            property<"bool">("hasMag", Dynamic, t, plain<&S::hasMag>()),
            property<"float">("hideDuringFireTime", Dynamic, t,
                              nonNegative<&S::hideDuringFireTime, "hideDuringFireTime">()),
            property<"float">("fireDelay", Dynamic, t, nonNegative<&S::fireDelay, "fireDelay">()),
            property<"float">("heatAddWhenFire", Dynamic, t, finite<&S::heatAddWhenFire, "heatAddWhenFire">()),
            property<"float">("coolDownPerSec", Dynamic, t, accessors(&T::getCoolDownPerSec, &T::setCoolDownPerSec)),
            property<"bool">("fireOnce", Dynamic, t, plain<&S::fireOnce>()),
            property<"bool">("altFireOnce", Dynamic, t, plain<&S::altFireOnce>()),
            property<"float">("delayToUse", Dynamic, t, finite<&S::delayToUse, "delayToUse">()),
            property<"bool">("addRootSpeed", Dynamic, t, plain<&S::addRootSpeed>()),
            property<"float">("fireingForce", Dynamic, t, finite<&S::fireingForce, "fireingForce">()),
            property<"bool">("asynchronyFire", Dynamic, t, plain<&S::asynchronyFire>()),
            method<"void", "float", "float", "float">("setFireDev", Dynamic, t, &T::setFireDev),
            method<"void", "float">("setMinDev", Dynamic, t, &T::setMinDev),
            method<"void", "RandomDistribution">("setRecoilForceUp", Dynamic, t, &T::setRecoilForceUp),
            method<"void", "RandomDistribution">("setRecoilForceLeftRight", Dynamic, t,
                                                 &T::setRecoilForceLeftRight),
            method<"void", "bool">("setHasRecoilForce", Dynamic, t,
                                   [](T& f, bool on) { f.plainSettings().hasRecoilForce = on; }),
            method<"void", "bool">("setGoBackOnRecoil", Dynamic, t,
                                   [](T& f, bool on) { f.plainSettings().goBackOnRecoil = on; }),
            property<"bool">("changeWeaponWhenNoAmmo", Dynamic, t, plain<&S::changeWeaponWhenNoAmmo>()),
            property<"bool">("destroyVehicleWhenNoAmmo", Dynamic, t, plain<&S::destroyVehicleWhenNoAmmo>()),
            property<"bool">("velocityDependentOnHeat", Dynamic, t, plain<&S::velocityDependentOnHeat>()),
            property<"float">("timeDelayOnOverHeat", Dynamic, t,
                              nonNegative<&S::timeDelayOnOverHeat, "timeDelayOnOverHeat">()),
            property<"float">("timeToNotAllowChange", Dynamic, t,
                              finite<&S::timeToNotAllowChange, "timeToNotAllowChange">()),
            property<"bool">("blastAmmoCount", Dynamic, t, plain<&S::blastAmmoCount>()),
            property<"int">("selectInhibitLink", Dynamic, t, plain<&S::selectInhibitLink>()),
            property<"bool">("startUnloaded", Dynamic, t, plain<&S::startUnloaded>()),
            property<"bool">("allowReloadOnEmptyClipOnly", Dynamic, t, plain<&S::allowReloadOnEmptyClipOnly>()),
            property<"bool">("disableWhenFired", Dynamic, t, plain<&S::disableWhenFired>()),
            property<"float">("ejectClipTime", Dynamic, t, nonNegative<&S::ejectClipTime, "ejectClipTime">()),
            method<"void", "std::string">("setFireCameraShakeAnimationState", Dynamic, t,
                                          &T::setFireCameraShakeAnimationState),
            method<"void", "Math::Vec3", "Vec3">("addFireArmsPosition", Dynamic, t, &T::addFireArmsPosition),
        });
}

} // namespace kelv::vh::gameobjects
