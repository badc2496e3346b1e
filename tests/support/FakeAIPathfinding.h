#pragma once
// The pathfinding front end as the AI main object sizes it: the number of A*
// searches it was last given.
#include "ai/core/IAIPathfinding.h"

namespace vhtest {

class FakeAIPathfinding : public kelv::vh::ai::IAIPathfinding, public kelv::vh::ai::IAIPathfindingSetup {
public:
    bool isVehicleUsed(int vehicle) const override { return vehicle == -1 || vehicle < usedVehicles; }
    unsigned getNAStarResources() const override { return searches; }
    // The left half of the map (x < 0) is blocked for every vehicle.
    bool isValidPosition(int vehicle, const kelv::sarn::Vec2& p) override { return vehicle == -1 || p.x >= 0.0f; }
    bool setNAStarResources(unsigned n) override
    {
        searches = n;
        return true;
    }
    void reset() override { ++resets; }

    unsigned searches = 0;
    int usedVehicles = 1;
    int resets = 0;
};

} // namespace vhtest
