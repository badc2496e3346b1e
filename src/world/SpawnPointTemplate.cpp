/*
 * Creates spawn points from its values and writes those values as script, after the lines of the
 * simple-object template.
 */
#include "world/SpawnPointTemplate.h"

#include <sstream>

#include "base/math/VectorText.h"
#include "world/SpawnPoint.h"

namespace kelv::sarn::world {

const IObjectTemplate* SpawnPointTemplate::queryImplementation(u32 classId) const
{
    // Ids other than its own go to the base class to answer.
    return classId == CID_SpawnPointTemplate ? this : SimpleObjectTemplate::queryImplementation(classId);
}

IObject* SpawnPointTemplate::createObject()
{
    return new SpawnPoint(this);
}

bool SpawnPointTemplate::makeScript(io::IStream* stream)
{
    // If the write at the end fails, these base lines are already in the stream.
    if (!SimpleObjectTemplate::makeScript(stream))
        return false;
    std::ostringstream out;
    out << "ObjectTemplate.setSpawnRotation " << m_spawnRotation << '\n'
        << "ObjectTemplate.setSpawnPositionOffset " << m_spawnPositionOffset << '\n'
        << "ObjectTemplate.setSpawnPreventionDelay " << m_spawnPreventionDelay << '\n'
        << "ObjectTemplate.setSpawnId " << m_spawnId << '\n';
    return writeAll(stream, out.str());
}

} // namespace kelv::sarn::world
