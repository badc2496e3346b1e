#pragma once
// The pathfinding front end as a bot's path following meets it: every point
// valid, cells encoded as themselves, strategic areas of 64 cells, a set
// number of A* resources whose takers are counted, and searches that answer
// by script: each call either runs out of time or writes its path.
#include <deque>
#include <vector>

#include "support/FakeAIPathfinding.h"

namespace vhtest {

class FakePathSearches : public FakeAIPathfinding {
public:
    using MapPos = kelv::vh::ai::MapPos;
    using Pos2 = kelv::sarn::Pos2;

    // One search call: out of time, failed, or finished writing the path.
    struct Answer {
        bool timedOut = false;
        bool fails = false;
        std::vector<MapPos> path;
    };

    using FakeAIPathfinding::isValidPosition;
    using FakeAIPathfinding::localSearch;
    using FakeAIPathfinding::strategicSearch;

    bool isValidPosition(int, const kelv::sarn::Vec2&) override { return true; }
    bool isValidPosition(int, const MapPos&) override { return true; }
    bool getEncodedMapPos(int, const MapPos& p, MapPos& out) override
    {
        out = MapPos(p.x, 0, p.z);
        return true;
    }
    void getStrategicPositionFromEncMapPos(int, const MapPos& encoded, MapPos& out) override { out = encoded; }
    bool isInSameStrategicArea(int, const MapPos& a, const MapPos& b) override
    {
        return a.x / 64 == b.x / 64 && a.z / 64 == b.z / 64;
    }
    int getSmoothing(int) const override { return smoothing; }
    int getSmoothingLevel(int) const override { return 0; }
    bool trace(int, const Pos2&, const Pos2&, unsigned, Pos2*) override { return clearLines; }
    bool trace(int, const Pos2&, const Pos2&, Pos2*) override { return clearLines; }

    bool requireAStar(int& id) override
    {
        if (held >= resources)
            return false;
        id = ++held;
        return true;
    }
    void releaseAStar(int& id) override
    {
        if (id >= 0)
            --held;
        id = -1;
    }
    bool strategicSearch(int, int, const MapPos&, const MapPos&, float, const double&, kelv::vh::ai::IPathBuffer& out,
                         bool& timedOut, bool) override
    {
        ++strategicCalls;
        return answer(strategic, out, timedOut);
    }
    bool localSearch(int, int, MapPos&, const MapPos&, float tolerance, const double&, kelv::vh::ai::IPathBuffer& out,
                     bool& timedOut, bool, Restrictions*) override
    {
        ++localCalls;
        localTolerance = tolerance;
        return answer(local, out, timedOut);
    }

    std::deque<Answer> strategic;
    std::deque<Answer> local;
    int resources = 1;
    int held = 0; // resources taken and not given back
    int smoothing = 4;
    bool clearLines = true;
    int strategicCalls = 0;
    int localCalls = 0;
    float localTolerance = 0.0f; // of the last local search

private:
    static bool answer(std::deque<Answer>& script, kelv::vh::ai::IPathBuffer& out, bool& timedOut)
    {
        timedOut = false;
        if (script.empty())
            return false;
        const Answer a = script.front();
        script.pop_front();
        if (a.fails)
            return false;
        timedOut = a.timedOut;
        if (!a.timedOut)
            for (const MapPos& p : a.path)
                out.push_back(p);
        return true;
    }
};

} // namespace vhtest
