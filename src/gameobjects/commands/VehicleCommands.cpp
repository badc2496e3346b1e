/*
 * Supplies the commands that fill in vehicle position and seat templates, with one append function
 * for each of the two classes. Both follow the same path: active() finds the template being
 * edited, a Target holds that lookup, and the rows name the member or function that takes the
 * value. Nothing is looked up while the rows are built, as a Target is given the function's
 * address and not its result. Rows go on the end of the caller's vector without a group row, so
 * the caller has to place them inside the group.
 */
#include "gameobjects/commands/VehicleCommands.h"

#include "gameobjects/PlayerControlObjectTemplate.h"
#include "gameobjects/SeatObjectTemplate.h"
#include "gameobjects/commands/GameObjectCodecs.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::gameobjects {

namespace {

// The class ID is a template argument, not a parameter, so that an instantiation is a plain
// function without arguments whose address a Target can take.
template <class T, sarn::u32 ClassId>
T* active()
{
    // dynamic_cast can add const but not remove it, so casting to const T works for either kind of
    // base pointer, and const_cast then gives the setters a template they can change. A null or a
    // template of another type ends as null.
    return const_cast<T*>(dynamic_cast<const T*>(sarn::world::getActiveTemplate(ClassId)));
}

} // namespace

void appendPlayerControlObjectTemplateCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using namespace sarn::cmd;
    using P = PlayerControlObjectTemplate;
    // Built on the first call and kept until the program ends, so later calls reuse the same
    // target.
    static const Target<P> t{"activeTemplate(50370)", &active<P, sarn::world::CID_PlayerControlObjectTemplate>};
    // The quoted types must agree with what the row's function or member takes, in the same order:
    // submarineData names seven floats, setSoldierExitLocation two Vec3. The method rows return
    // void and so just set a value; their lambdas let such a row write a plain member, as
    // setMinimapIcon does with m_minimapIcon. Rows with field() bind to the member directly, while
    // pcoId and pcoFlags go through a getter and a setter, so any work those functions do also
    // happens for a command.
    rows.insert(
        rows.end(),
        {
            property<"int">("pcoId", Dynamic, t, accessors(&P::getPcoId, &P::setPcoId)),
            property<"int">("pcoFlags", Dynamic, t, accessors(&P::getPcoFlags, &P::setPcoFlags)),
            method<"void", "Vec3", "Vec3">("setSoldierExitLocation", Dynamic, t, &P::setSoldierExitLocation),
            property<"int">("GUIIndex", Dynamic, t, field(&P::m_guiIndex)),
            property<"std::string">("vehicleIcon", Dynamic, t, field(&P::m_vehicleIcon)),
            property<"Vec2">("vehicleIconPos", Dynamic, t, field(&P::m_vehicleIconPos)),
            property<"int">("numberOfWeaponIcons", Dynamic, t, field(&P::m_numberOfWeaponIcons)),
            property<"std::string">("primaryAmmoIcon", Dynamic, t, field(&P::m_primaryAmmoIcon)),
            property<"std::string">("secondaryAmmoIcon", Dynamic, t, field(&P::m_secondaryAmmoIcon)),
            property<"bool">("hasTurretIcon", Dynamic, t, field(&P::m_hasTurretIcon)),
            property<"std::string">("crossHairIcon", Dynamic, t, field(&P::m_crossHairIcon)),
            method<"void", "kelv::sarn::world::AmmoBar">("setPrimaryAmmoBar", Dynamic, t,
                                                         [](P& p, AmmoBar b) { p.m_primaryAmmoBar = b; }),
            method<"void", "kelv::sarn::world::AmmoBar">("setSecondaryAmmoBar", Dynamic, t,
                                                         [](P& p, AmmoBar b) { p.m_secondaryAmmoBar = b; }),
            method<"void", "kelv::sarn::world::CrossHairType">(
                "setCrossHairType", Dynamic, t, [](P& p, CrossHairType c) { p.m_crossHairType = c; }),
            method<"void", "kelv::sarn::world::VehicleCategory">("setVehicleCategory", Dynamic, t,
                                                                 &P::setVehicleCategory),
            method<"void", "kelv::sarn::world::VehicleType">("setVehicleType", Dynamic, t, &P::setVehicleType),
            method<"void", "kelv::sarn::world::ToolTipType">("setToolTipType", Dynamic, t, &P::setToolTipType),
            method<"void", "std::string">("setMinimapIcon", Dynamic, t,
                                          [](P& p, const std::string& icon) { p.m_minimapIcon = icon; }),
            method<"void", "int">("setMinimapIconSize", Dynamic, t, [](P& p, int size) { p.m_minimapIconSize = size; }),
            property<"bool">("artPos", Dynamic, t, field(&P::m_artPos)),
            property<"float">("dirBarXScale", Dynamic, t, field(&P::m_dirBarXScale)),
            property<"float">("dirBarYScaleAbove", Dynamic, t, field(&P::m_dirBarYScaleAbove)),
            property<"float">("dirBarYScaleBelow", Dynamic, t, field(&P::m_dirBarYScaleBelow)),
            property<"float">("dirBarRotate", Dynamic, t, field(&P::m_dirBarRotate)),
            property<"float">("dirBarYScaleMin", Dynamic, t, field(&P::m_dirBarYScaleMin)),
            property<"float">("dirBarYScaleMax", Dynamic, t, field(&P::m_dirBarYScaleMax)),
            property<"Vec3">("nameTagOffset", Dynamic, t, field(&P::m_nameTagOffset)),
            property<"bool">("hasRestrictedExit", Dynamic, t, field(&P::m_hasRestrictedExit)),
            property<"Vec3">("altSoldierExitPosition", Dynamic, t, field(&P::m_altSoldierExitPosition)),
            method<"void", "int">("addPcoPosId", Dynamic, t, &P::addPcoPosId),
            property<"bool">("subPos", Dynamic, t, field(&P::m_subPos)),
            property<"bool">("sonarPos", Dynamic, t, field(&P::m_sonarPos)),
            method<"void", "float", "float", "float", "float", "float", "float", "float">("submarineData", Dynamic, t,
                                                                                     &P::submarineData),
            property<"float">("submarineHudDepthModifier", Dynamic, t, field(&P::m_submarineHudDepthModifier)),
            property<"float">("submarineHudDirModifier", Dynamic, t, field(&P::m_submarineHudDirModifier)),
            property<"float">("exitSpeedMod", Dynamic, t, field(&P::m_exitSpeedMod)),
            property<"bool">("disableSpawnPointsOnEnter", Dynamic, t, field(&P::m_disableSpawnPointsOnEnter)),
            property<"bool">("dontClearTeamOnExit", Dynamic, t, field(&P::m_dontClearTeamOnExit)),
            property<"bool">("destroyOnExit", Dynamic, t, field(&P::m_destroyOnExit)),
            property<"float">("damageForBeingOutSideWorld", Dynamic, t, field(&P::m_damageForBeingOutSideWorld)),
            property<"CameraShakeTriggers">("vehicleCameraShake", Dynamic, t, field(&P::m_vehicleCameraShake)),
            property<"float">("vehicleFov", Dynamic, t, field(&P::m_vehicleFov)),
            property<"float">("cameraDelayTime", Dynamic, t, field(&P::m_cameraDelayTime)),
            property<"float">("cameraDelayDistance", Dynamic, t, field(&P::m_cameraDelayDistance)),
            property<"float">("forwardMod", Dynamic, t, field(&P::m_forwardMod)),
        });
}

// Works as the function above, but through a lookup for S, so an active template that is not an S
// gives these rows nothing to act on.
void appendSeatObjectTemplateCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using namespace sarn::cmd;
    using S = SeatObjectTemplate;
    // A separate static from the t above, despite the shared name.
    static const Target<S> t{"activeTemplate(50374)", &active<S, CID_SeatObjectTemplate>};
    // seatFlags goes through a getter and setter; the other seven rows bind straight to members.
    // Exposing another member of S takes one more row here, with a quoted type that matches it.
    rows.insert(rows.end(),
                {
                    property<"int">("seatFlags", Dynamic, t, accessors(&S::getSeatFlags, &S::setSeatFlags)),
                    property<"std::string">("seatAnimationUpperBody", Dynamic, t, field(&S::m_seatAnimationUpperBody)),
                    property<"std::string">("seatAnimationLowerBody", Dynamic, t, field(&S::m_seatAnimationLowerBody)),
                    property<"float">("leftAngleMultiplier", Dynamic, t, field(&S::m_leftAngleMultiplier)),
                    property<"float">("rightAngleMultiplier", Dynamic, t, field(&S::m_rightAngleMultiplier)),
                    property<"float">("headMaxAngleMultiplier", Dynamic, t, field(&S::m_headMaxAngleMultiplier)),
                    property<"float">("upAngleMultiplier", Dynamic, t, field(&S::m_upAngleMultiplier)),
                    property<"float">("downAngleMultiplier", Dynamic, t, field(&S::m_downAngleMultiplier)),
                });
}

} // namespace kelv::vh::gameobjects
