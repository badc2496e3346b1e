/*
 * Keeps spawn points in a map by id and picks among those not occupied at the time the caller
 * gives. The entries are bare pointers, so a point has to be removed before it is destroyed, or
 * the queries would use a dead pointer. Removal hands the point back and does not delete it.
 */
#include "world/SpawnPointManager.h"

#include <cfloat>
#include <cstdlib>
#include <vector>

#include "io/Services.h"
#include "world/IObject.h"
#include "world/ISpawnPoint.h"

namespace kelv::sarn::world {

// Another name for the slot in the process-wide services: assigning to it changes that slot.
constinit ISpawnPointManager*& spawnPointManager = io::Services::s_process.spawnPointManager;

namespace {

IObject* objectOf(ISpawnPoint* point)
{
    return static_cast<IObject*>(point->queryInterface(IID_IObject));
}

} // namespace

SpawnPointManager::SpawnPointManager() : m_random([] { return std::rand(); }) {}

bool SpawnPointManager::add(ISpawnPoint* point)
{
    // getNearest uses the result of objectOf unchecked, so a point without an object interface
    // must not get in.
    if (point == nullptr || objectOf(point) == nullptr)
        return false;
    // A point whose id is already present replaces the earlier one.
    m_points[point->getSpawnId()] = point;
    return true;
}

ISpawnPoint* SpawnPointManager::remove(const ISpawnPoint* point)
{
    // A later point of the same id has taken the entry: it stays.
    if (point == nullptr || getById(point->getSpawnId()) != point)
        return nullptr;
    return remove(point->getSpawnId());
}

ISpawnPoint* SpawnPointManager::remove(u32 id)
{
    auto it = m_points.find(id);
    if (it == m_points.end())
        return nullptr;
    ISpawnPoint* removed = it->second;
    m_points.erase(it);
    return removed;
}

ISpawnPoint* SpawnPointManager::getById(u32 id) const
{
    auto it = m_points.find(id);
    return it == m_points.end() ? nullptr : it->second;
}

ISpawnPoint* SpawnPointManager::getNearest(const Pos3& position, float time) const
{
    float best = FLT_MAX;
    ISpawnPoint* result = nullptr;
    for (const auto& [id, point] : m_points) {
        if (point->isOccupied(time))
            continue;
        const float d = distanceSqr(position, objectOf(point)->getAbsolutePosition());
        if (d < best) {
            best = d;
            result = point;
        }
    }
    return result;
}

ISpawnPoint* SpawnPointManager::getNearest(IObject* object, float time) const
{
    return object ? getNearest(object->getAbsolutePosition(), time) : nullptr;
}

ISpawnPoint* SpawnPointManager::getRandom(float time) const
{
    std::vector<ISpawnPoint*> free;
    for (const auto& [id, point] : m_points)
        if (!point->isOccupied(time))
            free.push_back(point);
    if (free.empty())
        return nullptr;
    // The generator's values are never negative.
    const auto r = static_cast<unsigned>(m_random());
    // With three free points, a draw of 7 picks index 1, the second lowest id.
    return free[r % free.size()];
}

} // namespace kelv::sarn::world
