#pragma once
// One vote of the session: its kind, its target and whether it runs. The
// vote rules open, count and close it.
#include <vector>

namespace kelv::vh {

// 0 map, 1 kick player, 2 kick team player.
using VoteType = int;

struct Vote {
    bool active = false;
    float endTime = -1.0f;
    int target = -1;
    VoteType type = 0;
    std::vector<int> counts;

    void cancelVote()
    {
        active = false;
        endTime = 0.0f;
        counts.clear();
    }
};

} // namespace kelv::vh
