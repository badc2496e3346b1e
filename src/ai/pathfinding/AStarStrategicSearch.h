#pragma once
// A coarse search over the strategic map of one vehicle type: from area
// slot to area slot of the 64-unit strategic cells along their links. A node
// is a strategic position: x and z the slot's representative point, y the
// slot number.
#include <cstdint>

#include "ai/pathfinding/AStar.h"

namespace kelv::vh::ai {

class Vehicle;

class AStarStrategicSearch : public AStarType {
public:
    AStarStrategicSearch() = default;

    // The y of start and goal hold their slots; zero boxes confine nothing.
    void init(Vehicle* v, const MapPos& start, const MapPos& goal, float radius, const MapPos& boxMin,
              const MapPos& boxMax);

    std::unique_ptr<AStarType> clone() const override;
    std::int32_t distanceEstimateToGoal(const MapPos& p) const override;
    std::int32_t newPositionsAndCosts(const SearchNode& current, SearchNode** nodes, float* costs) const override;
    bool isGoal(SearchNode& node) const override;
    std::int32_t getType() const override { return 2; }
    void getStartNode(SearchNode& node) override { node.mPos = mStart; }
    void getGoalNode(SearchNode& node) override { node.mPos = mGoal; }

    // Move m (0 to 15): direction m / 4 (+z, +x, -z, -x), target slot m mod 4.
    // The cost, or mNoPathCost when there is no such move.
    std::int32_t newPositionAndCost(const MapPos& p, int move, MapPos& out, std::int32_t& h) const;

    const MapPos& getStart() const { return mStart; }
    const MapPos& getGoal() const { return mGoal; }

private:
    Vehicle* mVehicle = nullptr;
    MapPos mBoxMin;
    MapPos mBoxMax;
    MapPos mStart;
    MapPos mGoal;
};

} // namespace kelv::vh::ai
