#pragma once
// The path maps of the running program: the pathfinding's local maps,
// vehicles, strategic maps, search descriptions and A* engines behind the
// front end's contract. Local maps are made on the level's terrain as it is
// when the map is defined; their builds see the world's objects, the AI
// objects' plug-ins and the AI meshes of the mesh loader.
#include <memory>

#include "ai/core/PathMaps.h"

namespace kelv::vh::ai {

std::unique_ptr<IPathMapMaker> makePathfindingMaps();

} // namespace kelv::vh::ai
