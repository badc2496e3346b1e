#pragma once
// A small search map for the pathfinding tests and benchmarks: a flat field
// terrain whose blocked units a test names, built into a local map of the
// given levels, with a vehicle context and a strategic map over it.
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "ai/pathfinding/LocalMap.h"
#include "ai/pathfinding/StrategicMap.h"
#include "ai/pathfinding/Vehicle.h"
#include "support/PathMapGrid.h"
#include "support/PathMapWorld.h"

namespace vhtest {

class PathMapScene {
public:
    using Blocked = std::function<bool(int x, int z)>;

    // A square map of 2^bits units; blocked units are steep ground.
    PathMapScene(int bits, unsigned minLevel, unsigned maxLevel, Blocked blocked)
        : grid(bits, bits),
          map("land", &terrain, false, 2.0f, 30.0f, minLevel, maxLevel, bits, bits),
          vehicle(&map, 0, static_cast<int>(minLevel), nullptr),
          strategic("landStrategic", &vehicle, bits, bits)
    {
        terrain.slopeAt = [blocked](float x, float z) {
            return blocked(static_cast<int>(x), static_cast<int>(z)) ? 1.0f : 0.0f;
        };
        kelv::vh::ai::MapBuildContext context;
        context.damageMaterial = kelv::vh::ai::MapBuildContext::c_noDamage;
        context.objects = nullptr;
        map.setBuildContext(context);
        kelv::vh::ai::Brush one;
        one.width = one.height = 1;
        one.cells.setSize(1);
        one.cells.set(0, true);
        const float slices[2] = {0.4f, 1.5f};
        // The terrain step only: no world objects, no flood.
        map.update(kelv::vh::ai::MapPos(), kelv::vh::ai::MapPos(), one, {}, slices, 2, 0, 1, false);
        vehicle.setStrategicMap(&strategic);
    }

    void buildStrategic() { strategic.update(kelv::vh::ai::MapPos(), kelv::vh::ai::MapPos()); }
    bool free(int x, int z) const
    {
        return vehicle.getMinLevelMap()->getPixel(kelv::vh::ai::MapPos(x, 0, z)) == 0;
    }

    GridSizeScope grid;
    FieldTerrain terrain;
    kelv::vh::ai::LocalMap map;
    kelv::vh::ai::Vehicle vehicle;
    kelv::vh::ai::StrategicMap strategic;
};

} // namespace vhtest
