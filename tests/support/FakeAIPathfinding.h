#pragma once
// The pathfinding front end as the AI main object sizes it: the number of A*
// searches it was last given.
#include "ai/core/IAIPathfinding.h"

namespace vhtest {

class FakeAIPathfinding : public kelv::vh::ai::IAIPathfinding, public kelv::vh::ai::IAIPathfindingSetup {
public:
    unsigned getNAStarResources() const override { return searches; }
    bool setNAStarResources(unsigned n) override
    {
        searches = n;
        return true;
    }
    void reset() override { ++resets; }

    unsigned searches = 0;
    int resets = 0;
};

} // namespace vhtest
