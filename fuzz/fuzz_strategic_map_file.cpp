// Reads the input as a strategic map file and its info map (the first two
// bytes give the length of the first), over a local map of one or a few
// cells; an accepted pair is then asked for slots, areas within a radius
// and searches from slot to slot.
#include <string>

#include "PathMapFuzz.h"
#include "ai/pathfinding/AStarStrategicSearch.h"
#include "ai/pathfinding/LocalMap.h"
#include "ai/pathfinding/StrategicMap.h"
#include "ai/pathfinding/Vehicle.h"

using namespace kelv::vh::ai;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    fuzzing::silence();
    const std::size_t split = std::min<std::size_t>(size - 2, std::size_t(data[0]) | std::size_t(data[1]) << 8);
    const std::string cells(reinterpret_cast<const char*>(data + 2), split);
    const std::string info(reinterpret_cast<const char*>(data + 2 + split), size - 2 - split);
    const auto small = [](std::int32_t v) { return v == 1 ? 1 : v == 2 ? 2 : v == 4 ? 4 : 1; };
    const int cx = small(fuzzing::headerInt(data + 2, split, 0)), cz = small(fuzzing::headerInt(data + 2, split, 4));
    const int bitsX = 6 + (cx == 4 ? 2 : cx - 1), bitsZ = 6 + (cz == 4 ? 2 : cz - 1);
    fuzzing::setGrid(bitsX, bitsZ);
    LocalMap local("fuzz", nullptr, false, 1.0f, 30.0f, 0, 1, bitsX, bitsZ);
    Vehicle vehicle(&local, 0, 0, nullptr);
    StrategicMap map("fuzzStrategic", &vehicle, bitsX, bitsZ);
    vehicle.setStrategicMap(&map);
    if (!map.loadBytes(cells, info, nullptr))
        return 0;
    std::vector<MapPos> out;
    for (std::int32_t z = 0; z < MapPos::mSizeZ; z += 23)
        for (std::int32_t x = 0; x < MapPos::mSizeX; x += 29) {
            const int slot = map.getStrategicCellInfoNo(MapPos(x, 0, z));
            if (slot < -1 || slot > 3)
                __builtin_trap();
            map.getStrategicPositionWithInRadius(MapPos(x, 0, z), out, 100.0f);
        }
    for (const MapPos& p : out)
        if (map.cellAt(p.x, p.z) == nullptr || (map.cellAt(p.x, p.z)->bytes[12] & 0x0F) != 0)
            __builtin_trap();
    AStar engine;
    for (int slot = 0; slot < 4; ++slot) {
        AStarStrategicSearch search;
        search.init(&vehicle, MapPos(1, slot, 1), MapPos(MapPos::mSizeX - 1, 3 - slot, MapPos::mSizeZ - 1), 1.0f,
                    MapPos(), MapPos());
        if (engine.search(&search)) {
            MapPos path[64];
            const int n = engine.makePath(path, 64, nullptr);
            for (int i = 0; i < n; ++i)
                if (map.cellAt(path[i].x, path[i].z) == nullptr)
                    __builtin_trap();
        }
    }
    return 0;
}
