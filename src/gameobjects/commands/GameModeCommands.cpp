/*
 * Appends the script commands for areas, flags, flag bases and control points to the caller's
 * table. Nearly all rows act on the active template of a class, but the area commands of
 * appendAreaObjectCommands concern placed objects and go through the object manager instead.
 * Simple settings are bound as fields and written in place, while team numbers from a script must
 * first pass acceptScriptTeam. The control point also gets the skeleton rows of the animated
 * bundle, built for its own class.
 */
#include "gameobjects/commands/GameModeCommands.h"

#include "gameobjects/AreaObject.h"
#include "gameobjects/AreaObjectTemplate.h"
#include "gameobjects/ControlPointTemplate.h"
#include "gameobjects/FlagBaseTemplate.h"
#include "gameobjects/FlagTemplate.h"
#include "gameobjects/commands/AnimatedBundleCommands.h"
#include "gameobjects/commands/GameObjectCodecs.h"
#include "gameobjects/commands/ScriptTeam.h"
#include "world/IObjectManager.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::gameobjects {

namespace {

using CP = ControlPointTemplate;

template <class T, sarn::u32 ClassId>
T* active()
{
    // Null when no template is active or the one found is not a T, so a row's target never yields
    // an object of another class.
    return dynamic_cast<T*>(sarn::world::getActiveTemplate(ClassId));
}

// The active object when its template is exactly an area template.
AreaObject* activeArea()
{
    // The manager may not exist yet or any more, so a null one counts as having no active object.
    sarn::world::IObject* o = sarn::world::objectManager ? sarn::world::objectManager->getActiveObject() : nullptr;
    // The id is compared for equality, so an object whose template reports another class id is
    // refused even if that class derives from the area template. The null checks must come first,
    // because the last test reads through both pointers.
    if (o == nullptr || o->m_template == nullptr || o->m_template->getClassID() != CID_AreaObjectTemplate)
        return nullptr;
    // The template's id says nothing certain about the object's own type, so the cast checks that
    // as well and gives null if it is not an AreaObject.
    return dynamic_cast<AreaObject*>(o);
}

// A control point setting, read and written in place.
template <auto Member>
auto setting()
{
    // Returns a reference, so a read and a write reach the same member of the template's settings.
    // A value is stored unchecked; a setting with a rule needs accessors, as team has below.
    return sarn::cmd::field([](CP& t) -> auto& { return t.settings.*Member; });
}

} // namespace

void appendAreaObjectCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using namespace sarn::cmd;
    static const Target<AreaObject> area{"activeObject(38067)", &activeArea};
    // Only addAbsolutePoint needs an active area. RenderLines is registered as Static with always
    // as its target, so it does not go through activeArea and works on the one m_render.
    rows.insert(rows.end(), {
                                method<"void">("addAbsolutePoint", Dynamic, area, &AreaObject::addAbsolutePoint),
                                property<"bool">("renderLines", Static, always, field(&AreaObject::m_render)),
                            });
}

void appendFlagTemplateCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using namespace sarn::cmd;
    using F = FlagTemplate;
    using B = FlagBaseTemplate;
    static const Target<F> flag{"activeTemplate(38042)", &active<F, CID_FlagTemplate>};
    static const Target<B> base{"activeTemplate(38050)", &active<B, CID_FlagBaseTemplate>};
    // Radius is registered twice, once for each class, and the target tells the rows apart: a
    // template that is not a T makes that target's lookup return null.
    rows.insert(rows.end(), {
                                property<"float">("radius", Dynamic, flag, field(&F::radius)),
                                property<"float">("timeToReSpawn", Dynamic, flag, field(&F::timeToReSpawn)),
                                property<"std::string">("flagTemplate", Dynamic, base, field(&B::flagTemplate)),
                                property<"float">("radius", Dynamic, base, field(&B::radius)),
                                property<"int">("team", Dynamic, base,
                                                accessors([](B& b) { return b.team; },
                                                          [](B& b, int team) {
                                                              // A number that acceptScriptTeam turns down is not
                                                              // stored, so the flag base keeps the team it had.
                                                              if (acceptScriptTeam(team, "ObjectTemplate.team"))
                                                                  b.team = team;
                                                          })),
                                method<"void", "Vec3", "Vec3">("setFlagLocation", Dynamic, base, &B::setFlagLocation),
                            });
}

void appendGameModeTemplateCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using namespace sarn::cmd;
    using A = AreaObjectTemplate;
    using S = ControlPointSettings;
    static const Target<A> area{"activeTemplate(38067)", &active<A, CID_AreaObjectTemplate>};
    static const Target<CP> point{"activeTemplate(38053)", &active<CP, CID_ControlPointTemplate>};
    // SetAreaValue and areaValue are two names for the same member function, so a change to
    // CP::setAreaValue affects both. The areaValueTeam1 and areaValueTeam2 properties instead each
    // reach a single field directly and do not go through that function.
    rows.insert(
        rows.end(),
        {
            method<"void", "Vec2">("addLinePoint", Dynamic, area, &A::addLinePoint),
            property<"float">("triggerRadius", Dynamic, area, accessors(&A::getTriggerRadius, &A::setTriggerRadius)),
            property<"float">("radius", Dynamic, point, setting<&S::radius>()),
            property<"int">("team", Dynamic, point,
                            accessors([](CP& p) { return p.settings.team; },
                                      [](CP& p, int team) {
                                          // The same gate as for the flag base, with the same text
                                          // passed along: a refused number leaves the control
                                          // point's team as it was.
                                          if (acceptScriptTeam(team, "ObjectTemplate.team"))
                                              p.settings.team = team;
                                      })),
            property<"float">("timeToGetControl", Dynamic, point, setting<&S::timeToGetControl>()),
            property<"float">("timeToLoseControl", Dynamic, point, setting<&S::timeToLoseControl>()),
            property<"bool">("disableIfEnemyInsideRadius", Dynamic, point, setting<&S::disableIfEnemyInsideRadius>()),
            property<"bool">("disableWhenLosingControl", Dynamic, point, setting<&S::disableWhenLosingControl>()),
            property<"bool">("loseControlWhenEnemyClose", Dynamic, point, setting<&S::loseControlWhenEnemyClose>()),
            property<"bool">("loseControlWhenNotClose", Dynamic, point, setting<&S::loseControlWhenNotClose>()),
            property<"int">("spawnGroupId", Dynamic, point, setting<&S::spawnGroupId>()),
            property<"int">("secondSpawnGroupId", Dynamic, point, setting<&S::secondSpawnGroupId>()),
            property<"int">("objectSpawnerId", Dynamic, point, setting<&S::objectSpawnerId>()),
            property<"U32">("areaValueTeam1", Dynamic, point, setting<&S::areaValueTeam1>()),
            property<"U32">("areaValueTeam2", Dynamic, point, setting<&S::areaValueTeam2>()),
            method<"void", "U32">("setAreaValue", Dynamic, point, &CP::setAreaValue),
            method<"void", "U32">("areaValue", Dynamic, point, &CP::setAreaValue),
            property<"bool">("unableToChangeTeam", Dynamic, point, setting<&S::unableToChangeTeam>()),
            property<"U32">("onlyTakeableByTeam", Dynamic, point, setting<&S::onlyTakeableByTeam>()),
            property<"U32">("minNrToTakeControl", Dynamic, point, setting<&S::minNrToTakeControl>()),
            property<"std::string">("controlPointName", Dynamic, point, setting<&S::controlPointName>()),
            method<"void", "int", "std::string">("setTeamGeometry", Dynamic, point, &CP::setTeamGeometry),
        });
    // The animated bundle's commands once more; a control point template
    // reaches those first, which bind the same operations.
    appendSkeletonRows(rows, point);
}

} // namespace kelv::vh::gameobjects
