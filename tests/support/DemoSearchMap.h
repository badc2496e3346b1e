#pragma once
// One more search map on the hosted demo level, defined by the AI console's
// words, flooded from the bases' spawns and the hill, with a search type on
// it, built as the console builds the maps.
#include <string>

#include "ai/core/IAIPathfinding.h"
#include "support/DemoLevel.h"

namespace vhtest {

// mapWords are those of "AI.addSearchMap" (name, water, depth, slope, brush,
// the two cut heights, obstacles, the levels); the search type's index, -1
// when it was not made.
inline int buildDemoSearchMap(DemoLevel& level, const std::string& mapWords, const std::string& typeName)
{
    kelv::vh::ai::IAIPathfinding* maps = kelv::vh::ai::IAIPathfinding::instance;
    if (maps == nullptr)
        return -1;
    level.command("AI.addSearchMap " + mapWords);
    const std::string map = std::to_string(maps->getNSearchMaps() - 1);
    level.command("AI.setMapSpawnPoints " + map + " 128/200,128/56,128/114");
    level.command("AI.addSearchType " + typeName + " " + map + " 0");
    const int type = maps->getVehicleIndex(typeName);
    if (type >= 0)
        level.command("AI.createSearchMaps " + std::to_string(type));
    return type;
}

} // namespace vhtest
