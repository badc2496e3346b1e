/*
 * Appends the script commands of three template classes to the caller's table, in two runs: supply
 * depots first, then sonars and obstacles together. Each row is bound to a target whose function
 * finds the active template of one class when it is called.
 */
#include "gameobjects/commands/DepotAndPartCommands.h"

#include "gameobjects/ObstacleTemplate.h"
#include "gameobjects/SonarObjectTemplate.h"
#include "gameobjects/SupplyDepotTemplate.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::gameobjects {

using namespace sarn;

namespace {

template <class T, u32 ClassId>
T* activeTemplate()
{
    // The checked cast gives null when there is no active template or when the one found is not a
    // T, so a ClassId that does not fit T cannot yield a pointer of the wrong type.
    return dynamic_cast<T*>(world::getActiveTemplate(ClassId));
}

} // namespace

void appendSupplyDepotTemplateCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    using T = SupplyDepotTemplate;
    const Target<T> t{"activeTemplate(38052)", &activeTemplate<T, CID_SupplyDepotTemplate>};
    // Radius and team are read straight from the field but written through their setters, so a new
    // value passes through setRadius or setTeam. The two workOn flags are bound as bare fields,
    // with no setter in between.
    rows.insert(rows.end(),
                {
                    property<"float">("radius", Dynamic, t,
                                      accessors([](T& d) { return d.radius; }, &T::setRadius)),
                    property<"int">("team", Dynamic, t, accessors([](T& d) { return d.team; }, &T::setTeam)),
                    method<"void", "int", "int", "float", "float">("addAmmoType", Dynamic, t, &T::addAmmoType),
                    method<"void", "std::string", "int", "float", "float">("addVehicleType", Dynamic, t,
                                                                           &T::addVehicleType),
                    method<"void", "int", "float", "float">("setHealth", Dynamic, t, &T::setHealth),
                    property<"bool">("workOnVehicles", Dynamic, t, field(&T::workOnVehicles)),
                    property<"bool">("workOnSoldiers", Dynamic, t, field(&T::workOnSoldiers)),
                });
}

void appendSonarAndObstacleTemplateCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    using S = SonarObjectTemplate;
    using O = ObstacleTemplate;
    const Target<S> sonar{"activeTemplate(50377)", &activeTemplate<S, CID_SonarObjectTemplate>};
    const Target<O> obstacle{"activeTemplate(38063)", &activeTemplate<O, CID_ObstacleTemplate>};
    // One run serves two classes, so each row must name the right target: the first three go to
    // sonar, damage goes to obstacle.
    rows.insert(rows.end(),
                {
                    property<"float">("detectionRadius", Dynamic, sonar,
                                      accessors(&S::getDetectionRadius, &S::setDetectionRadius)),
                    property<"bool">("scanForEnemySonars", Dynamic, sonar, field(&S::scanForEnemySonars)),
                    property<"bool">("enableRadarMode", Dynamic, sonar, field(&S::enableRadarMode)),
                    property<"float">("damage", Dynamic, obstacle, accessors(&O::getDamage, &O::setDamage)),
                });
}

} // namespace kelv::vh::gameobjects
