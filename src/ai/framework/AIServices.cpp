#include "ai/framework/AIServices.h"

#include "ai/core/PathMaps.h"
#include "ai/framework/GameLink.h"
#include "ai/framework/PathfindingMaps.h"
#include "io/Clock.h"

namespace kelv::vh::ai {

AIServices& AIServices::process()
{
    static GameLink game;
    static const std::unique_ptr<IPathMapMaker> maps = makePathfindingMaps();
    static AIServices services{.clock = &sarn::io::systemClock(), .game = &game, .pathMaps = maps.get()};
    return services;
}

} // namespace kelv::vh::ai
