// Makes a small search map from the input (its blocked ground a bit per
// 4 x 4 block, on every level), then runs local searches of every mode and strategic
// searches between the input's ends, each sliced by the input's budgets on
// a clock that moves one second per read. A path's nodes must lie on the
// map, free at their level, and no search may run without end.
#include <algorithm>
#include <string>
#include <vector>

#include "PathMapFuzz.h"
#include "ai/pathfinding/AStarLocalSearch.h"
#include "ai/pathfinding/AStarStrategicSearch.h"
#include "ai/pathfinding/LocalMap.h"
#include "ai/pathfinding/StrategicMap.h"
#include "ai/pathfinding/Vehicle.h"
#include "support/FakeAITimer.h"
#include "support/FakeClock.h"
#include "support/PathMapWorld.h"

using namespace kelv::vh::ai;

namespace {

struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    std::uint8_t byte() { return at < size ? data[at++] : 0; }
};

// Runs to the end in slices; false when it did not end in time.
bool sliced(AStar& engine, AStarType* type, double budget, bool& found)
{
    bool timedOut = false;
    found = engine.performSearch(type, false, timedOut, budget);
    for (int calls = 0; found && timedOut; ++calls) {
        if (calls > 40000)
            return false;
        found = engine.performSearch(nullptr, true, timedOut, budget < 1.5 ? 1.5 : budget);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::silence();
    Input in{data, size};
    const std::uint8_t shape = in.byte();
    const int bits = 6 + (shape & 1);
    const unsigned minLevel = in.byte() % 3;
    const unsigned maxLevel = minLevel + in.byte() % 4;
    fuzzing::setGrid(bits, bits);
    const int side = 1 << bits, blocks = side / 4;
    std::vector<bool> blocked(std::size_t(blocks * blocks));
    for (std::size_t i = 0; i < blocked.size(); i += 8) {
        const std::uint8_t b = in.byte();
        for (std::size_t k = 0; k < 8 && i + k < blocked.size(); ++k)
            blocked[i + k] = (b >> k) & 1u;
    }
    vhtest::FieldTerrain terrain;
    LocalMap local("fuzz", &terrain, false, 1.0f, 30.0f, minLevel, maxLevel, bits, bits);
    // Each level blocked where any block it covers is, as a build leaves it.
    for (unsigned level = minLevel; level <= maxLevel; ++level) {
        const int step = 1 << level;
        for (int z = 0; z < side; z += step)
            for (int x = 0; x < side; x += step) {
                bool any = false;
                for (int bz = z / 4; bz <= (z + step - 1) / 4 && !any; ++bz)
                    for (int bx = x / 4; bx <= (x + step - 1) / 4 && !any; ++bx)
                        any = bx < blocks && bz < blocks && blocked[std::size_t(bz * blocks + bx)];
                if (any)
                    local.getLevelMap(static_cast<int>(level))->setPixel(MapPos(x, 0, z), 1);
            }
    }
    Vehicle vehicle(&local, 0, static_cast<int>(minLevel), nullptr);
    StrategicMap strategic("fuzzStrategic", &vehicle, bits, bits);
    vehicle.setStrategicMap(&strategic);
    // Links cost a search each: only some inputs build them.
    if (shape & 2)
        strategic.update(MapPos(), MapPos());

    vhtest::FakeClock clock;
    clock.setStepPerRead(1.0);
    vhtest::FakeAITimer timer(&clock);
    AStar engine;
    // A few searches an input keep the runs quick.
    for (int searches = 0; searches < 4 && in.at + 6 <= in.size; ++searches) {
        const std::uint8_t kind = in.byte();
        // Ends may lie a little off the map.
        const MapPos start(in.byte() - 8, 0, in.byte() - 8);
        const MapPos goal(in.byte() - 8, 0, in.byte() - 8);
        const double budget = static_cast<double>(static_cast<std::int8_t>(in.byte())) / 4.0;
        bool found = false;
        if ((kind & 3) == 3) {
            MapPos s = start, g = goal;
            s.y = strategic.getStrategicCellInfoNo(start);
            g.y = strategic.getStrategicCellInfoNo(goal);
            if (s.y < 0 || g.y < 0)
                continue;
            AStarStrategicSearch search;
            search.init(&vehicle, s, g, static_cast<float>(kind >> 2), MapPos(), MapPos());
            if (!sliced(engine, &search, budget, found))
                __builtin_trap();
            if (found) {
                MapPos path[300];
                const int n = engine.makePath(path, 300, nullptr);
                for (int i = 0; i < n; ++i)
                    if (strategic.cellAt(path[i].x, path[i].z) == nullptr || path[i].y < 0 || path[i].y > 3)
                        __builtin_trap();
            }
            continue;
        }
        AStarLocalSearch search;
        MapPos s = start;
        const float tolerance = static_cast<float>(static_cast<std::int8_t>(kind)) / 16.0f;
        switch (kind & 3) {
        case 0: search.initNormal(&vehicle, start, goal, tolerance, -1.0f); break;
        case 1:
            if (!search.initRestrictedNormal(&vehicle, s, goal, {{kelv::sarn::Pos2(float(goal.x), float(start.z)), 9.0f}},
                                             tolerance, 1.0f))
                continue;
            break;
        default:
            search.initStrategic(&vehicle, start, goal, MapPos(0, 0, 0), MapPos(side, 0, side / 2));
            break;
        }
        // A step limit of its own keeps an input quick (and tries the limit).
        search.mMaxSteps = std::min(search.mMaxSteps, 64 + 4 * int(kind));
        if (!sliced(engine, &search, budget, found))
            __builtin_trap();
        if (!found)
            continue;
        static MapPos path[2048];
        static int levels[2048];
        const int n = engine.makePath(path, 2048, levels);
        // The last node may have been moved onto the exact goal.
        for (int i = 0; i + 1 < n; ++i) {
            const MapPos& p = path[i];
            const int level = levels[i];
            if (!p.isOnMap() || level < static_cast<int>(minLevel) || level > static_cast<int>(maxLevel) ||
                local.getLevelMap(level)->getPixel(p) != 0)
                if (i != 0) // the start may be blocked everywhere
                    __builtin_trap();
        }
    }
    return 0;
}
