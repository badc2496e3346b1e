/*
 * Builds two sets of console rows for object spawners: one acts on the active spawner in the
 * world, the other on the active spawner template. Each set has its own resolver, and both return
 * null when the active thing is of the wrong kind. Object rows call the spawner's methods, while
 * template rows reach into the template's settings, either directly or through setters that take
 * the value first.
 */
#include "gameobjects/commands/ObjectSpawnerCommands.h"

#include <string>

#include "gameobjects/ObjectSpawner.h"
#include "gameobjects/ObjectSpawnerTemplate.h"
#include "gameobjects/commands/ScriptTeam.h"
#include "world/IObjectManager.h"
#include "world/ScriptNames.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::gameobjects {

using namespace sarn;
using T = ObjectSpawnerTemplate;
using S = ObjectSpawnerSettings;

namespace {

T* activeSpawnerTemplate()
{
    return dynamic_cast<T*>(world::getActiveTemplate(CID_ObjectSpawnerTemplate));
}

// The active object when its template is exactly a spawner template.
ObjectSpawner* activeSpawner()
{
    // Before an object manager exists there is no active object either, so both cases continue as
    // null.
    world::IObject* object = world::objectManager ? world::objectManager->getActiveObject() : nullptr;
    // The order matters: the object must be known before its template is read, and the template
    // before its class id. The id is compared for equality, so a template with a different id is
    // refused even if its class derives from the spawner template.
    if (object == nullptr || object->m_template == nullptr ||
        object->m_template->getClassID() != CID_ObjectSpawnerTemplate)
        return nullptr;
    // The template's id does not prove the object's own type, so the cast is still checked and may
    // give null.
    return dynamic_cast<ObjectSpawner*>(object);
}

template <auto M>
auto setting()
{
    // M is a pointer to a settings member, fixed at compile time: setting<&S::holdObject>() gives
    // access to t.settings.holdObject. The auto& return type is needed, as plain auto would hand
    // out a copy instead of the stored setting.
    return cmd::field([](T& t) -> auto& { return t.settings.*M; });
}

// Times, distances and damage: finite and not negative.
template <auto M, cmd::Text N>
auto seconds()
{
    // Reading is direct, but writing passes the member, the value and the command name to
    // setSeconds. Setting distance to 25.5 thus calls t.setSeconds(&S::distance, 25.5,
    // "distance"). M and N are template arguments, so the lambdas can use them without a capture.
    return cmd::accessors([](T& t) { return t.settings.*M; }, [](T& t, float v) { t.setSeconds(M, v, N.value); });
}

} // namespace

void appendObjectSpawnerObjectCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    const Target<ObjectSpawner> spawner{"activeObject(38049)", &activeSpawner};
    // The setTeam and team rows differ in more than form: the first calls setTeam on the spawner,
    // while the second reads and writes the start team.
    rows.insert(
        rows.end(),
        {
            method<"void", "int">("setTeam", Dynamic, spawner,
                                  [](ObjectSpawner& s, int team) {
                                      if (acceptScriptTeam(team, "Object.setTeam"))
                                          s.setTeam(team);
                                  }),
            property<"int">("team", Dynamic, spawner,
                            accessors(&ObjectSpawner::getStartTeam,
                                      [](ObjectSpawner& s, int team) {
                                          // A refused number skips the call, so the start team
                                          // stays unchanged.
                                          if (acceptScriptTeam(team, "Object.team"))
                                              s.setStartTeam(team);
                                      })),
            method<"void", "bool">("setActive", Dynamic, spawner, &ObjectSpawner::setActive),
            method<"void", "int">("setOSId", Dynamic, spawner, &ObjectSpawner::setOSId),
            method<"int">("getOSId", Dynamic, spawner, &ObjectSpawner::getOSId),
            property<"Vec3">("spawnOffset", Dynamic, spawner,
                             accessors(&ObjectSpawner::getSpawnOffset, &ObjectSpawner::setSpawnOffset)),
        });
}

void appendObjectSpawnerTemplateCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    const Target<T> t{"activeTemplate(38049)", &activeSpawnerTemplate};
    // The setSpawnDelay and spawnDelay rows call the same setter, and neither reads a value back.
    // Writing the objectTemplate property passes 0 as the first argument, so "objectTemplate X"
    // does the same as "setObjectTemplate 0 X".
    rows.insert(
        rows.end(),
        {
            method<"void", "int", "std::string">("setObjectTemplate", Dynamic, t, &T::setObjectTemplate),
            method<"void", "float">("setSpawnDelay", Dynamic, t, &T::setSpawnDelay),
            method<"void", "float">("spawnDelay", Dynamic, t, &T::setSpawnDelay),
            property<"bool">("spawnDelayAtStart", Dynamic, t, setting<&S::spawnDelayAtStart>()),
            property<"float">("timeToLive", Dynamic, t, seconds<&S::timeToLive, "timeToLive">()),
            property<"float">("distance", Dynamic, t, seconds<&S::distance, "distance">()),
            property<"U32">("team", Dynamic, t,
                            accessors([](T& s) { return s.settings.team; }, [](T& s, u32 v) { s.setTeam(v); })),
            property<"std::string">(
                "objectTemplate", Dynamic, t,
                accessors(&T::getObjectTemplate, [](T& s, const std::string& name) { s.setObjectTemplate(0, name); })),
            property<"int">("nrOfObjectToSpawn", Dynamic, t, setting<&S::nrOfObjectToSpawn>()),
            property<"U32">("maxNrOfObjectSpawned", Dynamic, t,
                            accessors([](T& s) { return s.settings.maxNrOfObjectSpawned; },
                                      [](T& s, u32 v) { s.setMaxNrOfObjectSpawned(v); })),
            property<"float">("radius", Dynamic, t, seconds<&S::radius, "radius">()),
            property<"float">("maxSpawnDelay", Dynamic, t, seconds<&S::maxSpawnDelay, "maxSpawnDelay">()),
            property<"float">("minSpawnDelay", Dynamic, t, seconds<&S::minSpawnDelay, "minSpawnDelay">()),
            property<"float">("useButtonRadius", Dynamic, t, seconds<&S::useButtonRadius, "useButtonRadius">()),
            property<"std::string">("effectOnSpawn", Dynamic, t,
                                    accessors([](T& s) { return s.settings.effectOnSpawn; },
                                              [](T& s, const std::string& name) {
                                                  // The name is stored in the form cleanName returns,
                                                  // so reading the property gives that form and not
                                                  // necessarily the text that was typed.
                                                  s.settings.effectOnSpawn = world::cleanName(name);
                                              })),
            property<"Vec3">("spawnOffset", Dynamic, t,
                             accessors([](T& s) { return s.settings.spawnOffset; }, &T::setSpawnOffset)),
            property<"float">("damageWhenLost", Dynamic, t, seconds<&S::damageWhenLost, "damageWhenLost">()),
            property<"bool">("holdObject", Dynamic, t, setting<&S::holdObject>()),
            property<"bool">("teamOnVehicle", Dynamic, t, setting<&S::teamOnVehicle>()),
        });
}

} // namespace kelv::vh::gameobjects
