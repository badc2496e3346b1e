#include "ai/framework/AIServices.h"

#include "ai/framework/GameLink.h"
#include "ai/framework/KnowledgeFactory.h"
#include "io/Clock.h"

namespace kelv::vh::ai {

AIServices& AIServices::process()
{
    static GameLink game;
    static KnowledgeFactory knowledge;
    static AIServices services{.clock = &sarn::io::systemClock(), .game = &game, .knowledge = &knowledge};
    return services;
}

} // namespace kelv::vh::ai
