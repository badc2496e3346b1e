/*
 * Fills a vehicle's search context: the level range ends at the map's highest level, or at
 * minLevel without a map, and the cost table is built from it.
 */
#include "ai/pathfinding/Vehicle.h"

#include "ai/pathfinding/LocalMap.h"

namespace kelv::vh::ai {

Vehicle::Vehicle(LocalMap* map, int id, int minLevel, Player* player)
    : Task("Vehicle"), mPlayer(player), mLocalMap(map), mId(id), mMinLevel(minLevel),
      mMaxLevel(map != nullptr ? static_cast<int>(map->getMaxLevel()) : minLevel)
{
    // Counts down while the index counts up: a highest level of 3 gives entries 3, 2, 1, 0.
    for (int level = mMaxLevel; level >= 0; --level)
        mLevelCost.push_back(static_cast<std::uint32_t>(level));
}

Vehicle::~Vehicle() = default;

void Vehicle::setLocalLevelCost(const std::vector<unsigned>& costs)
{
    for (std::size_t i = 0; i < costs.size() && i < mLevelCost.size(); ++i)
        mLevelCost[i] = costs[i];
}

CellMap* Vehicle::getMinLevelMap() const
{
    return mLocalMap != nullptr ? mLocalMap->getLevelMap(mMinLevel) : nullptr;
}

bool Vehicle::getParameters(float& a, float& b, float& c)
{
    a = b = c = 0.0f;
    return true;
}

} // namespace kelv::vh::ai
