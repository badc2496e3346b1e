/*
 * Supplies an A* engine with moves between the area slots of 64-unit cells on one vehicle's
 * strategic map. init turns start and goal into slot points, newPositionsAndCosts tries the 16
 * moves out of a node through newPositionAndCost, and isGoal decides whether a node ends the
 * search. Costs and estimates are both Manhattan distances. The map is fetched from the vehicle at
 * each query; without a vehicle or a map there are no moves and no goal.
 */
#include "ai/pathfinding/AStarStrategicSearch.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "ai/pathfinding/StrategicMap.h"
#include "ai/pathfinding/Vehicle.h"
#include "base/Debug.h"

namespace kelv::vh::ai {

namespace {

constexpr std::int32_t c_cell = 64;

// Scales by 5 and drops the fraction, so 2.5 gives 12. The range tests come before the cast
// because converting an out-of-range float to an integer is undefined.
std::int32_t truncatedRadius(float radius)
{
    const float v = radius * 5.0f;
    if (!(v == v))
        return -1; // NaN accepts nothing
    if (v >= static_cast<float>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (v <= static_cast<float>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// Masking with -64 rounds down to the cell's corner, so x 130 gives 128, and the cell's stored
// offset is added. Only the low two bits of slot pick the offset, while y keeps the whole value.
// Without a cell the corner itself is returned.
MapPos slotPoint(const StrategicMap::StrategicCell* cell, std::int32_t x, std::int32_t z, std::int32_t slot)
{
    const int s = slot & 3;
    return MapPos((x & -c_cell) + (cell ? cell->getPositionX(s) : 0), slot,
                  (z & -c_cell) + (cell ? cell->getPositionZ(s) : 0));
}

} // namespace

void AStarStrategicSearch::init(Vehicle* v, const MapPos& start, const MapPos& goal, float radius,
                                const MapPos& boxMin, const MapPos& boxMax)
{
    mMaxSuccessors = 32;
    mMaxSteps = 16892;
    mBoxMin = boxMin;
    mBoxMax = boxMax;
    mVehicle = v;
    const StrategicMap* map = v != nullptr ? v->getStrategicMap() : nullptr;
    mStart = slotPoint(map ? map->cellAt(start.x, start.z) : nullptr, start.x, start.z, start.y);
    mGoal = slotPoint(map ? map->cellAt(goal.x, goal.z) : nullptr, goal.x, goal.z, goal.y);
    mGoalTolerance = truncatedRadius(radius);
}

std::unique_ptr<AStarType> AStarStrategicSearch::clone() const { return std::make_unique<AStarStrategicSearch>(*this); }

std::int32_t AStarStrategicSearch::distanceEstimateToGoal(const MapPos& p) const
{
    // The same metric as the step costs, so by the triangle inequality the estimate never exceeds
    // the cost of a route to mGoal.
    return std::abs(p.x - mGoal.x) + std::abs(p.z - mGoal.z);
}

// A cell stores links only towards +z (bits 0 to 15) and +x (bits 16 to 31), so moves the other
// way read the neighbour's links with the two slots swapped. From slot 1 to slot 2, +z tests bit 6
// of this cell, while -z tests bit 9 of the neighbour. out and h are written only on success.
std::int32_t AStarStrategicSearch::newPositionAndCost(const MapPos& p, int move, MapPos& out, std::int32_t& h) const
{
    const StrategicMap* map = mVehicle != nullptr ? mVehicle->getStrategicMap() : nullptr;
    const StrategicMap::StrategicCell* cell = map ? map->cellAt(p.x, p.z) : nullptr;
    if (cell == nullptr)
        return mNoPathCost;
    const int d = move / 4, j = move % 4, i = p.y & 3;
    std::int32_t dx = 0, dz = 0;
    bool exists = false;
    switch (d) {
    case 0:
        exists = (cell->links() >> (4 * i + j)) & 1u;
        dz = c_cell;
        break;
    case 1:
        exists = (cell->links() >> (16 + 4 * i + j)) & 1u;
        dx = c_cell;
        break;
    case 2: {
        const StrategicMap::StrategicCell* n = MapPos::isOnMap(p.x, p.z - c_cell) ? map->cellAt(p.x, p.z - c_cell) : nullptr;
        exists = n != nullptr && n->isUsed(j) && ((n->links() >> (4 * j + i)) & 1u);
        dz = -c_cell;
        break;
    }
    case 3: {
        const StrategicMap::StrategicCell* n = MapPos::isOnMap(p.x - c_cell, p.z) ? map->cellAt(p.x - c_cell, p.z) : nullptr;
        exists = n != nullptr && n->isUsed(j) && ((n->links() >> (16 + 4 * j + i)) & 1u);
        dx = -c_cell;
        break;
    }
    default:
        sarn::Debug(sarn::c_DTWarning) << "AStarStrategicSearch::newPositionAndCost switch default";
        return mNoPathCost;
    }
    if (!exists)
        return mNoPathCost;
    const std::int32_t tx = p.x + dx, tz = p.z + dz;
    // A link that leads off the map leads nowhere (files are checked, the
    // builder never sets one; this keeps the search on the map regardless).
    const StrategicMap::StrategicCell* target = map->cellAt(tx, tz);
    if (target == nullptr)
        return mNoPathCost;
    const MapPos q = slotPoint(target, tx, tz, j);
    if (!q.isInside(q.x, mBoxMin.x, mBoxMax.x) || !q.isInside(q.z, mBoxMin.z, mBoxMax.z))
        return mNoPathCost;
    out = q;
    h = std::abs(q.x - mGoal.x) + std::abs(q.z - mGoal.z);
    return std::abs(q.x - p.x) + std::abs(q.z - p.z);
}

std::int32_t AStarStrategicSearch::newPositionsAndCosts(const SearchNode& current, SearchNode** nodes,
                                                       float* costs) const
{
    int count = 0;
    // Refused moves leave no gap: the first count entries of nodes and costs are the filled ones.
    for (int m = 0; m < 16 && count < mMaxSuccessors; ++m) {
        std::int32_t h = 0;
        MapPos out;
        const std::int32_t cost = newPositionAndCost(current.mPos, m, out, h);
        if (cost == mNoPathCost)
            continue;
        nodes[count]->mPos = out;
        nodes[count]->mH = h;
        nodes[count]->mLevel = out.y;
        costs[count] = static_cast<float>(cost);
        ++count;
    }
    return count;
}

bool AStarStrategicSearch::isGoal(SearchNode& node) const
{
    if ((node.mPos.x & -c_cell) != (mGoal.x & -c_cell) || (node.mPos.z & -c_cell) != (mGoal.z & -c_cell))
        return false;
    const StrategicMap* map = mVehicle != nullptr ? mVehicle->getStrategicMap() : nullptr;
    const StrategicMap::StrategicCell* cell = map ? map->cellAt(node.mPos.x, node.mPos.z) : nullptr;
    if (cell == nullptr || node.mPos.y < 0 || node.mPos.y > 3 || !cell->isUsed(node.mPos.y) || node.mPos.y != mGoal.y)
        return false;
    // A tolerance of -1, which a NaN radius gives, fails here even at distance 0.
    const std::int64_t d = std::int64_t(std::abs(node.mPos.x - mGoal.x)) + std::abs(node.mPos.z - mGoal.z);
    return d <= mGoalTolerance;
}

} // namespace kelv::vh::ai
