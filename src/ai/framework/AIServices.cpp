/*
 * Wires the running game's AI together. process() builds the process-wide set of makers on first
 * use and hands out the same set afterwards. When the game wants a strategic AI, makeCommander()
 * first points the spawner, kit, forced-strategy and clock hooks at the helpers here, then lets
 * SAI create the commander.
 */
#include "ai/framework/AIServices.h"

#include "ai/behaviour/BehaviourFactory.h"
#include "ai/bot/BotFactory.h"
#include "ai/core/PathMaps.h"
#include "ai/framework/AITemplateManager.h"
#include "ai/framework/GameLink.h"
#include "ai/framework/KnowledgeFactory.h"
#include "ai/framework/PathfindingMaps.h"
#include "ai/framework/StrategyManager.h"
#include "ai/interpreter/BAPEntryMaker.h"
#include "ai/strategy/BotSpawner.h"
#include "ai/strategy/SAI.h"
#include "ai/strategy/StrategicOrders.h"
#include "io/Clock.h"

namespace kelv::vh::ai {

namespace {

const std::array<KitTemplate*, 6>* kitSlots()
{
    // Looked up at each call, as the kit manager may be created or destroyed between calls; null
    // while there is none.
    return KitTemplateManager::m_instance ? &KitTemplateManager::m_instance->getAllTemplates() : nullptr;
}

Strategy* forcedFor(int side)
{
    StrategyManager* manager = StrategyManager::getInstance();
    return manager ? manager->getForcedStrategy(side) : nullptr;
}

// The commanders come with the spawner the game asks for new bots' groups,
// and read the AI's clock for their status maps' budgets.
ISAI* makeCommander(int side, int mapX, int mapY, sarn::Vec2 corner1, sarn::Vec2 corner2)
{
    // Static, because the hook set below keeps a plain pointer that must stay valid after this
    // returns.
    static BotSpawnerFace spawner;
    static StrategicOrders orders;
    IBotSpawner::instance = &spawner;
    BotSpawner::kitTemplates = &kitSlots;
    SAI::forcedStrategy = &forcedFor;
    SAI::mapClock = [] { return static_cast<const sarn::io::IClock*>(AIServices::process().clock); };
    return SAI::create(side, mapX, mapY, corner1, corner2);
}

} // namespace

AIServices& AIServices::process()
{
    static GameLink game;
    static KnowledgeFactory knowledge;
    static BotFactory bots;
    static BehaviourFactory behaviours;
    static BAPEntryMaker entries;
    static const std::unique_ptr<IPathMapMaker> maps = makePathfindingMaps();
    // The makers stand above so that they exist before their addresses are taken; maps keeps
    // ownership and only its raw pointer is passed on.
    static AIServices services{
        .clock = &sarn::io::systemClock(), .game = &game, .bots = &bots, .knowledge = &knowledge,
        .behaviours = &behaviours, .pathMaps = maps.get(), .entries = &entries, .createSAI = &makeCommander};
    return services;
}

} // namespace kelv::vh::ai
