/*
 * Builds control points from their settings, looks up the geometry for a team and writes the
 * settings back as script lines. Each point made by constructObject keeps a pointer to this
 * template and reads the settings during play, so a later change to them reaches existing points
 * too, except for values copied at construction, such as the starting owner and timers.
 */
#include "gameobjects/ControlPointTemplate.h"

#include <sstream>

#include "gameobjects/ControlPoint.h"
#include "world/ScriptNames.h"

namespace kelv::vh::gameobjects {

const sarn::world::IObjectTemplate* ControlPointTemplate::queryImplementation(u32 classId) const
{
    // Also answers for the animated bundle class, then goes straight on to BundleTemplate.
    if (classId == CID_ControlPointTemplate || classId == CID_AnimatedBundleTemplate)
        return this;
    return BundleTemplate::queryImplementation(classId);
}

sarn::world::IObject* ControlPointTemplate::constructObject()
{
    return new ControlPoint(this);
}

const std::string* ControlPointTemplate::teamGeometry(int team) const
{
    // find leaves the map as it is where operator[] would add an entry. The returned pointer stays
    // good while the template lives, since entries are neither replaced nor removed.
    const auto it = m_teamGeometry.find(team);
    return it == m_teamGeometry.end() ? nullptr : &it->second;
}

// Lets the base write first, then collects all lines in memory and writes them in one go; the
// result tells whether both writes worked. Flags come out as 0 or 1, the stream's default for
// bool.
bool ControlPointTemplate::makeScript(sarn::io::IStream* stream)
{
    // The skeleton and animation lines are not written for a control point.
    if (!BundleTemplate::makeScript(stream))
        return false;
    const ControlPointSettings& s = settings;
    std::ostringstream out;
    // No command reads this line back: it reaches the read-only name property.
    if (!getName().empty())
        out << "ObjectTemplate.setName " << sarn::world::scriptName(getName()) << '\n';
    out << "ObjectTemplate.radius " << s.radius << '\n';
    out << "ObjectTemplate.team " << s.team << '\n';
    out << "ObjectTemplate.spawnGroupId " << s.spawnGroupId << '\n';
    // -1 stands for no second group and is left out, while spawnGroupId and objectSpawnerId are
    // written even at -1.
    if (s.secondSpawnGroupId != -1)
        out << "ObjectTemplate.secondSpawnGroupId " << s.secondSpawnGroupId << '\n';
    out << "ObjectTemplate.objectSpawnerId " << s.objectSpawnerId << '\n';
    out << "ObjectTemplate.areaValueTeam1 " << s.areaValueTeam1 << '\n';
    out << "ObjectTemplate.areaValueTeam2 " << s.areaValueTeam2 << '\n';
    out << "ObjectTemplate.timeToGetControl " << s.timeToGetControl << '\n';
    out << "ObjectTemplate.timeToLoseControl " << s.timeToLoseControl << '\n';
    out << "ObjectTemplate.disableIfEnemyInsideRadius " << s.disableIfEnemyInsideRadius << '\n';
    out << "ObjectTemplate.disableWhenLosingControl " << s.disableWhenLosingControl << '\n';
    out << "ObjectTemplate.loseControlWhenEnemyClose " << s.loseControlWhenEnemyClose << '\n';
    out << "ObjectTemplate.loseControlWhenNotClose " << s.loseControlWhenNotClose << '\n';
    out << "ObjectTemplate.minNrToTakeControl " << s.minNrToTakeControl << '\n';
    // The server plays by these three as well, so a saved point keeps them;
    // at their defaults they are left out as before.
    if (s.unableToChangeTeam)
        out << "ObjectTemplate.unableToChangeTeam 1\n";
    if (s.onlyTakeableByTeam != 0)
        out << "ObjectTemplate.onlyTakeableByTeam " << s.onlyTakeableByTeam << '\n';
    if (!s.controlPointName.empty())
        out << "ObjectTemplate.controlPointName " << sarn::world::scriptName(s.controlPointName) << '\n';
    for (const auto& [team, geometry] : m_teamGeometry)
        out << "ObjectTemplate.setTeamGeometry " << team << ' ' << geometry << '\n';
    return sarn::world::writeAll(stream, out.str());
}

} // namespace kelv::vh::gameobjects
