/*
 * Makes spawn points from a template and writes the template back as script lines. createObject
 * checks the group first, so a point is made only when the group number passes.
 */
#include "rules/VHSpawnPointTemplate.h"

#include <sstream>

#include "base/Debug.h"
#include "base/math/VectorText.h"
#include "rules/VHSpawnPoint.h"
#include "rules/VHSpawnPointManager.h"
#include "world/ScriptNames.h"

namespace kelv::vh::rules {

const sarn::world::IObjectTemplate* VHSpawnPointTemplate::queryImplementation(sarn::u32 classId) const
{
    // Other ids go on to the base class, so the template is still found under the ids it answers.
    return classId == gameobjects::CID_VHSpawnPointTemplate ? this
                                                            : SimpleObjectTemplate::queryImplementation(classId);
}

sarn::world::IObject* VHSpawnPointTemplate::createObject()
{
    // A script, a console or content names the group: a bad one refuses
    // this point and the level goes on.
    if (m_group == c_noGroup) {
        sarn::Debug(sarn::c_DTWarning) << "No SpawnGroup set";
        return nullptr;
    }
    // The cast keeps the comparison signed, as c_lastGroup is unsigned; 127 passes and 128 is
    // refused.
    if (m_group > static_cast<int>(VHSpawnPointManager::c_lastGroup)) {
        sarn::Debug(sarn::c_DTWarning) << "Spawngroup to big " << getName();
        return nullptr;
    }
    return new VHSpawnPoint(this);
}

bool VHSpawnPointTemplate::makeScript(sarn::io::IStream* stream)
{
    if (!SimpleObjectTemplate::makeScript(stream))
        return false;
    // The lines are gathered first and written in one call, whose result is returned. Switches are
    // written as 1 or 0.
    std::ostringstream out;
    out << "ObjectTemplate.setSpawnRotation " << m_spawnRotation << '\n'
        << "ObjectTemplate.setSpawnPositionOffset " << m_spawnPositionOffset << '\n'
        << "ObjectTemplate.setSpawnPreventionDelay " << m_spawnPreventionDelay << '\n'
        << "ObjectTemplate.setSpawnId " << m_spawnId << '\n'
        << "ObjectTemplate.setGroup " << m_group << '\n'
        << "ObjectTemplate.setEnterOnSpawn " << (m_options.enterOnSpawn ? 1 : 0) << '\n'
        << "ObjectTemplate.setAIEnterOnSpawn " << (m_options.aiEnterOnSpawn ? 1 : 0) << '\n'
        << "ObjectTemplate.setSpawnAsParaTroper " << (m_options.spawnAsParaTroper ? 1 : 0) << '\n';
    return sarn::world::writeAll(stream, out.str());
}

} // namespace kelv::vh::rules
