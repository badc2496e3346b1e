#include "ai/framework/AIServices.h"

#include "ai/behaviour/BehaviourFactory.h"
#include "ai/bot/BotFactory.h"
#include "ai/core/PathMaps.h"
#include "ai/framework/GameLink.h"
#include "ai/framework/KnowledgeFactory.h"
#include "ai/framework/PathfindingMaps.h"
#include "ai/interpreter/BAPEntryMaker.h"
#include "io/Clock.h"

namespace kelv::vh::ai {

AIServices& AIServices::process()
{
    static GameLink game;
    static KnowledgeFactory knowledge;
    static BotFactory bots;
    static BehaviourFactory behaviours;
    static BAPEntryMaker entries;
    static const std::unique_ptr<IPathMapMaker> maps = makePathfindingMaps();
    static AIServices services{
        .clock = &sarn::io::systemClock(), .game = &game, .bots = &bots, .knowledge = &knowledge,
        .behaviours = &behaviours, .pathMaps = maps.get(), .entries = &entries};
    return services;
}

} // namespace kelv::vh::ai
