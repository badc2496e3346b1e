// The AI's command rows, one table per group: the AI's start, reset and
// stop, its time share and settings and bot placement; the module's table in
// group order, with the groups kept in files of their own.
#include "ai/commands/AICodecs.h"
#include "ai/commands/AICommandGroups.h"
#include "ai/commands/AIModule.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/framework/AIConsole.h"
#include "ai/framework/AIMain.h"
#include "ai/framework/AISettings.h"
#include "ai/framework/BotPlacement.h"
#include "base/ConsoleCommandList.h"

namespace kelv::vh::ai {

namespace {

using sarn::cmd::Dynamic;
using sarn::cmd::Static;
using sarn::cmd::Target;

AIConsole* theConsole() { return AIConsole::m_instance; }
AIMain* theMain() { return AIConsole::getActiveAIMain(); }
IAISettingsModifier* theSettingsWrite() { return IAISettingsModifier::instance; }
IAIPathfindingSetup* thePathfindingSetup() { return IAIPathfindingSetup::instance; }
BotPlacementManager* thePlacements() { return BotPlacementManager::m_instance; }

const Target<AIConsole> console{"AIConsole", &theConsole};
const Target<AIMain> aiMain{"AIMain", &theMain};
const Target<IAISettingsModifier> settingsWrite{"IAISettingsModifier", &theSettingsWrite};
const Target<IAIPathfindingSetup> pathfindingSetup{"IAIPathfindingSetup", &thePathfindingSetup};
const Target<BotPlacementManager> placements{"BotPlacementManager", &thePlacements};

std::vector<sarn::cmd::CommandRow> settingsRows()
{
    using namespace sarn::cmd;
    return {
        group("aiSettings", sarn::fullAccess),
        method<"void", "int">("setNVehiclesTypes", Dynamic, settingsWrite, &IAISettingsModifier::setNVehiclesTypes),
        method<"void", "int">("setMaxNBots", Dynamic, settingsWrite, &IAISettingsModifier::setMaxNBots),
        method<"void", "int">("setNBehaviours", Dynamic, settingsWrite, &IAISettingsModifier::setNBehaviours),
        method<"void", "int", "std::string">("setVehicle", Dynamic, settingsWrite, &IAISettingsModifier::setVehicle),
        method<"void", "std::string">("createVehicleGroup", Dynamic, settingsWrite,
                                      &IAISettingsModifier::createVehicleGroup),
        method<"void", "int", "std::string">("addVehicleToVehicleGroup", Dynamic, settingsWrite,
                                             &IAISettingsModifier::addVehicleToVehicleGroup),
        method<"std::string">("showAISettings", Dynamic, console, &AIConsole::showAISettings),
        method<"std::string", "float", "float">("createLODManager", Dynamic, console, &AIConsole::createLODManager),
    };
}

std::vector<sarn::cmd::CommandRow> aiRows()
{
    using namespace sarn::cmd;
    return {
        group("AI", sarn::fullAccess),
        method<"void", "int">("init", Dynamic, console, &AIConsole::init),
        method<"std::string">("reset", Static, always, [] { return Module::reset(); }),
        method<"std::string">("kill", Static, always, [] { return Module::kill(); }),
        property<"double">(
            "aiSystemQuotient", Dynamic, aiMain,
            accessors(&AIMain::getAISystemQuotient, [](AIMain& m, double q) { m.setAISystemQuotient(q); })),
        method<"void">("compileAIMeshes", Dynamic, pathfindingSetup, &IAIPathfindingSetup::compileAIMeshes),
        method<"bool", "std::string", "sarn::Pos3", "sarn::Vec3", "std::string", "int", "std::string">(
            "addPlacement", Dynamic, placements, &BotPlacementManager::addPlacement),
        method<"bool", "int">("spawnBot", Dynamic, placements, &BotPlacementManager::spawnBot),
    };
}

std::vector<sarn::cmd::CommandRow> allRows()
{
    std::vector<sarn::cmd::CommandRow> rows;
    for (auto table : {&settingsRows, &aiRows, &botManagerRows, &strategicAreaRows, &landingZoneRows, &templateRows,
                       &radioRows, &weaponAndKitRows, &cheatRows, &objectRows})
        for (auto& row : table())
            rows.push_back(std::move(row));
    return rows;
}

} // namespace

std::list<sarn::ConsoleObject*>& aiCommands()
{
    static sarn::cmd::CommandList list(allRows());
    return list.list();
}

} // namespace kelv::vh::ai
