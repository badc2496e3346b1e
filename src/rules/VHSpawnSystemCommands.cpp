/*
 * Builds the console rows through which scripts set up spawn groups and spawn point templates.
 * Each row names a target, and the target holds a function that finds the object to act on: the
 * manager, its current group or the active template. The group command therefore comes before the
 * other group commands, since it decides which group they change. Most rows store the value
 * directly; the two float setters of the template check it first.
 */
#include "rules/VHSpawnSystemCommands.h"

#include <cmath>

#include "base/ConsoleObjects.h"
#include "base/Debug.h"
#include "rules/VHSpawnPointManager.h"
#include "rules/VHSpawnPointTemplate.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::rules {

namespace {

using sarn::cmd::Dynamic;
using sarn::cmd::Target;

// Null when the world's spawn point manager is missing or of another type.
VHSpawnPointManager* manager() { return theVHSpawnPointManager(); }

VHSpawnGroup* currentGroup()
{
    // Null without a manager, before a group is chosen, or after the current one was removed.
    // After group 5 is set, groupTeam and the like act on group 5, which setGroup has created if
    // needed.
    VHSpawnPointManager* m = manager();
    return m ? m->getGroupPtr() : nullptr;
}

VHSpawnPointTemplate* activeSpawnTemplate()
{
    // The cast makes sure that the setters below only ever receive a template of this type.
    return dynamic_cast<VHSpawnPointTemplate*>(sarn::world::getActiveTemplate(gameobjects::CID_VHSpawnPointTemplate));
}

// A value that is not a number would reach every point made afterwards.
bool finite(const char* command, float value)
{
    // NaN and both infinities are refused. The caller then leaves its field alone, so the earlier
    // value stays in force.
    if (std::isfinite(value))
        return true;
    sarn::Debug(sarn::c_DTWarning) << "ObjectTemplate." << command << " " << value << " refused: not a number";
    return false;
}

} // namespace

void appendSpawnSystemCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using namespace sarn::cmd;
    using G = VHSpawnGroup;
    using T = VHSpawnPointTemplate;
    // Targets are given functions rather than objects, because the current group and the active
    // template change while the rows stay the same.
    static const Target<VHSpawnPointManager> spawns{"spawnPointManager", &manager};
    static const Target<G> current{"spawnPointManager.currentGroup", &currentGroup};
    static const Target<T> spawnTemplate{"activeTemplate(38045)", &activeSpawnTemplate};

    rows.push_back(group("SpawnPointManager", sarn::fullAccess));
    // The group setter drops the result of setGroup: a number above 127 gives only the warning,
    // and later commands still reach the group chosen before. groupActive reads through getActive
    // but writes m_active directly, so the two directions do not use the same path.
    rows.insert(
        rows.end(),
        {
            property<"unsigned int">("group", Dynamic, spawns,
                                     accessors(&VHSpawnPointManager::getGroup,
                                               [](VHSpawnPointManager& m, unsigned n) { m.setGroup(n); })),
            property<"int">("groupTeam", Dynamic, current, accessors(&G::getTeam, &G::setTeam)),
            property<"Math::Vec3">("groupPos", Dynamic, current,
                                   accessors([](G& g) { return g.getPos(); }, &G::setPos)),
            property<"std::string">("groupIcon", Dynamic, current, field(&G::m_icon)),
            property<"bool">("groupActive", Dynamic, current,
                             accessors([](G& g) { return g.getActive(false); },
                                       [](G& g, bool on) { g.m_active = on; })),
            property<"bool">("groupEnableToChangeTeam", Dynamic, current, field(&G::m_enableToChangeTeam)),
            property<"bool">("onlyForAI", Dynamic, current, field(&G::m_onlyForAI)),
            property<"bool">("onlyForHuman", Dynamic, current, field(&G::m_onlyForHuman)),
            method<"void", "bool">("showDummy", Dynamic, spawns, &VHSpawnPointManager::showDummy),
            method<"void">("createLines", Dynamic, spawns, &VHSpawnPointManager::createLines),
            method<"std::string">("listSpawnPoints", Dynamic, spawns, &VHSpawnPointManager::listSpawnPoints),
            method<"std::string">("listControlPoints", Dynamic, spawns, &VHSpawnPointManager::listControlPoints),
            method<"std::string">("listObjectSpawners", Dynamic, spawns,
                                  &VHSpawnPointManager::listObjectSpawners),
        });

    rows.push_back(group("ObjectTemplate", sarn::fullAccess));
    // These rows change only the template's fields and make no point. Rotation and offset are
    // stored without a check, unlike the delay and the height.
    rows.insert(
        rows.end(),
        {
            method<"void", "Math::Vec3">("setSpawnRotation", Dynamic, spawnTemplate,
                                         [](T& t, const sarn::Vec3& v) { t.m_spawnRotation = v; }),
            method<"void", "Math::Pos3">("setSpawnPositionOffset", Dynamic, spawnTemplate,
                                         [](T& t, const sarn::Pos3& v) { t.m_spawnPositionOffset = v; }),
            method<"void", "float">("setSpawnPreventionDelay", Dynamic, spawnTemplate,
                                    [](T& t, float delay) {
                                        // Only finiteness is tested, so zero and negative delays
                                        // are stored too.
                                        if (finite("setSpawnPreventionDelay", delay))
                                            t.m_spawnPreventionDelay = delay;
                                    }),
            method<"void", "unsigned int">("setSpawnId", Dynamic, spawnTemplate,
                                           [](T& t, unsigned id) { t.m_spawnId = id; }),
            // Stored as given: a point is refused when it is made.
            method<"void", "int">("setGroup", Dynamic, spawnTemplate, [](T& t, int g) { t.m_group = g; }),
            method<"unsigned int">("getSpawnId", Dynamic, spawnTemplate, [](T& t) { return t.m_spawnId; }),
            method<"int">("getGroup", Dynamic, spawnTemplate, [](T& t) { return t.m_group; }),
            method<"void", "bool">("setSpawnAsParaTroper", Dynamic, spawnTemplate,
                                   [](T& t, bool on) { t.m_options.spawnAsParaTroper = on; }),
            method<"void", "bool">("setAIEnterOnSpawn", Dynamic, spawnTemplate,
                                   [](T& t, bool on) { t.m_options.aiEnterOnSpawn = on; }),
            method<"void", "bool">("setEnterOnSpawn", Dynamic, spawnTemplate,
                                   [](T& t, bool on) { t.m_options.enterOnSpawn = on; }),
            method<"void", "float">("setMinSpawnHeight", Dynamic, spawnTemplate,
                                    [](T& t, float height) {
                                        // Negative heights pass, so a script can return to the
                                        // default of -1, c_noMinSpawnHeight.
                                        if (finite("setMinSpawnHeight", height))
                                            t.m_minSpawnHeight = height;
                                    }),
        });
}

} // namespace kelv::vh::rules
