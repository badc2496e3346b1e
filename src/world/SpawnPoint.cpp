/*
 * Places objects at the point and blocks it for a while after each accepted spawn. The constructor
 * copies the template's values, and spawn compares the caller's time with that of the last spawn,
 * so both must come from the same clock.
 */
#include "world/SpawnPoint.h"

#include "base/math/MatrixFunctions.h"
#include "world/SpawnPointTemplate.h"

namespace kelv::sarn::world {

SpawnPoint::SpawnPoint(SpawnPointTemplate* t)
    : SimpleObject(t), m_spawnRotation(t->getSpawnRotation()), m_spawnPositionOffset(t->getSpawnPositionOffset()),
      m_spawnPreventionDelay(t->getSpawnPreventionDelay()), m_spawnId(t->getSpawnId()),
      m_lastSpawnTime(-t->getSpawnPreventionDelay()), m_spawnPosition(getAbsolutePosition() + m_spawnPositionOffset)
{
    updateFlags(0, OFVisible);
}

IBase* SpawnPoint::queryInterface(u32 iid)
{
    if (iid == IID_ISpawnPoint)
        return static_cast<ISpawnPoint*>(this);
    return SimpleObject::queryInterface(iid);
}

bool SpawnPoint::spawn(IObject* object, float time)
{
    if (object == nullptr)
        return false;
    // With a delay of 5 and a spawn at 10, calls before 15 are refused and do not extend the
    // block.
    if (m_spawnPreventionDelay > time - m_lastSpawnTime)
        return false;
    m_lastSpawnTime = time;
    object->setAbsolutePosition(getAbsolutePosition());
    // A child is turned within its parent, a root in the world.
    const bool child = object->m_parent != nullptr;
    // Read after the move, so that writing the matrix back keeps the new position.
    Mat4 m = child ? object->getRelativeTransformation() : object->getAbsoluteTransformation();
    setRotation(m, m_spawnRotation);
    if (child)
        object->setRelativeTransformation(m);
    else
        object->setAbsoluteTransformation(m);
    return true;
}

} // namespace kelv::sarn::world
