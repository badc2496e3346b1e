/*
 * Takes a spawner's settings from script commands, checks them, and writes them back as script.
 * Team names go into a map ordered by team, the other values into the settings struct that the
 * spawners made by createObject are configured from. A setter given a bad value warns and keeps
 * the old setting, except the object count, which is cut to the cap. makeScript writes the
 * parent's lines first, then the team names and those settings that differ from their defaults.
 */
#include "gameobjects/ObjectSpawnerTemplate.h"

#include <cmath>
#include <sstream>

#include "base/Debug.h"
#include "gameobjects/ObjectSpawner.h"
#include "world/ScriptNames.h"

namespace kelv::vh::gameobjects {

using namespace sarn;

IBase* ObjectSpawnerTemplate::queryInterface(u32 iid)
{
    // The cast selects the IVehicleSpawnerTemplate base, so a caller that casts the result back to
    // that interface gets a matching pointer.
    if (iid == IID_IVehicleSpawnerTemplate)
        return static_cast<IVehicleSpawnerTemplate*>(this);
    return SimpleObjectTemplate::queryInterface(iid);
}

const world::IObjectTemplate* ObjectSpawnerTemplate::queryImplementation(u32 classId) const
{
    // Code holding only a template pointer recognises a spawner by this answer, as
    // ObjectiveManager does before it trusts a looked-up object.
    return classId == CID_ObjectSpawnerTemplate ? this : SimpleObjectTemplate::queryImplementation(classId);
}

world::IObject* ObjectSpawnerTemplate::createObject()
{
    return new ObjectSpawner(this);
}

void ObjectSpawnerTemplate::setObjectTemplate(int team, const std::string& name)
{
    // Tested while still signed: -1 cast to u32 would become 4294967295.
    if (team < 0 || team > 2) {
        Debug(c_DTWarning) << "ObjectTemplate.setObjectTemplate " << team << " refused: teams are 0 to 2";
        return;
    }
    // emplace does nothing for a team that already has a name, so a second call is dropped without
    // a warning.
    m_objectTemplates.emplace(static_cast<u32>(team), world::cleanName(name));
}

std::string ObjectSpawnerTemplate::getObjectTemplate() const
{
    std::string names;
    for (const auto& [team, name] : m_objectTemplates)
        names += name + '\n';
    return names;
}

void ObjectSpawnerTemplate::setSpawnDelay(float seconds)
{
    // Both calls test the same value, so either both delays change or neither does; a refused
    // value is reported twice.
    setSeconds(&ObjectSpawnerSettings::minSpawnDelay, seconds, "spawnDelay");
    setSeconds(&ObjectSpawnerSettings::maxSpawnDelay, seconds, "spawnDelay");
}

void ObjectSpawnerTemplate::setSeconds(float ObjectSpawnerSettings::*field, float value, const char* command)
{
    // Zero passes, while -1, infinity and NaN are refused.
    if (!(std::isfinite(value) && value >= 0.0f)) {
        Debug(c_DTWarning) << "ObjectTemplate." << command << " " << value << " refused: not a finite value of 0 or more";
        return;
    }
    settings.*field = value;
}

void ObjectSpawnerTemplate::setTeam(u32 team)
{
    if (team > 2) {
        Debug(c_DTWarning) << "ObjectTemplate.team " << team << " refused: teams are 0 to 2";
        return;
    }
    settings.team = team;
}

void ObjectSpawnerTemplate::setMaxNrOfObjectSpawned(u32 count)
{
    // A count of 100 becomes 64 here; 0 is stored as given.
    if (count > c_maxSlots) {
        Debug(c_DTWarning) << "ObjectTemplate.maxNrOfObjectSpawned " << count << " is more than " << c_maxSlots
                           << ": " << c_maxSlots << " used";
        count = c_maxSlots;
    }
    settings.maxNrOfObjectSpawned = count;
}

void ObjectSpawnerTemplate::setSpawnOffset(const Vec3& offset)
{
    // One bad component refuses the whole vector; negative components are fine.
    if (!(std::isfinite(offset.x) && std::isfinite(offset.y) && std::isfinite(offset.z))) {
        Debug(c_DTWarning) << "ObjectTemplate.spawnOffset refused: not finite";
        return;
    }
    settings.spawnOffset = offset;
}

bool ObjectSpawnerTemplate::makeScript(io::IStream* stream)
{
    if (!SimpleObjectTemplate::makeScript(stream))
        return false;
    const ObjectSpawnerSettings& s = settings;
    // A fresh struct supplies the defaults: a minSpawnDelay of 30 gives no line, 20 does. Changing
    // a default in the header therefore also changes what saved scripts without that line mean.
    const ObjectSpawnerSettings d;
    std::ostringstream out;
    for (const auto& [team, name] : m_objectTemplates)
        out << "ObjectTemplate.setObjectTemplate " << team << ' ' << world::scriptName(name) << '\n';
    if (s.minSpawnDelay != d.minSpawnDelay)
        out << "ObjectTemplate.minSpawnDelay " << s.minSpawnDelay << '\n';
    if (s.maxSpawnDelay != d.maxSpawnDelay)
        out << "ObjectTemplate.maxSpawnDelay " << s.maxSpawnDelay << '\n';
    if (s.spawnDelayAtStart)
        out << "ObjectTemplate.spawnDelayAtStart 1\n";
    if (s.timeToLive != d.timeToLive)
        out << "ObjectTemplate.TimeToLive " << s.timeToLive << '\n';
    if (s.distance != d.distance)
        out << "ObjectTemplate.Distance " << s.distance << '\n';
    if (s.nrOfObjectToSpawn != d.nrOfObjectToSpawn)
        out << "ObjectTemplate.nrOfObjectToSpawn " << s.nrOfObjectToSpawn << '\n';
    if (s.maxNrOfObjectSpawned != d.maxNrOfObjectSpawned)
        out << "ObjectTemplate.maxNrOfObjectSpawned " << s.maxNrOfObjectSpawned << '\n';
    if (s.radius != d.radius)
        out << "ObjectTemplate.radius " << s.radius << '\n';
    if (s.useButtonRadius != d.useButtonRadius)
        out << "ObjectTemplate.useButtonRadius " << s.useButtonRadius << '\n';
    // Compared with literal zeros, not with d, so this test must follow if the default offset
    // changes.
    if (s.spawnOffset.x != 0.0f || s.spawnOffset.y != 0.0f || s.spawnOffset.z != 0.0f)
        out << "ObjectTemplate.spawnOffset " << s.spawnOffset << '\n';
    if (s.team != d.team)
        out << "ObjectTemplate.team " << s.team << '\n';
    if (s.holdObject)
        out << "ObjectTemplate.holdObject 1\n";
    if (s.teamOnVehicle)
        out << "ObjectTemplate.teamOnVehicle 1\n";
    // Settings the spawner uses beyond those lines, so that a saved template
    // spawns the same when it is read back.
    if (!s.effectOnSpawn.empty())
        out << "ObjectTemplate.effectOnSpawn " << world::scriptName(s.effectOnSpawn) << '\n';
    if (s.damageWhenLost != d.damageWhenLost)
        out << "ObjectTemplate.damageWhenLost " << s.damageWhenLost << '\n';
    return world::writeAll(stream, out.str());
}

} // namespace kelv::vh::gameobjects
