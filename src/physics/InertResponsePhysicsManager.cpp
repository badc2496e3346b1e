/*
 * Takes an object off the list, duplicates included; an unlisted one changes nothing.
 */
#include "physics/InertResponsePhysicsManager.h"

#include <algorithm>

namespace kelv::sarn::physics {

void InertResponsePhysicsManager::removeObject(world::IObject* object)
{
    std::erase(m_objects, object);
}

} // namespace kelv::sarn::physics
