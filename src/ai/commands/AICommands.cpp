// The AI's command rows, one table per group: the AI's start, reset and
// stop, its time share and settings, the template registries, landing zones,
// strategic areas, bot placement and the code words.
#include "ai/commands/AICodecs.h"
#include "ai/commands/AIModule.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/framework/AIConsole.h"
#include "ai/framework/AILandingZoneManager.h"
#include "ai/framework/AIMain.h"
#include "ai/framework/AISettings.h"
#include "ai/framework/AITemplateManager.h"
#include "ai/framework/BotPlacement.h"
#include "ai/strategy/AIStrategicObjectManager.h"
#include "base/ConsoleCommandList.h"
#include "gameobjects/commands/KitTypeCodec.h"

namespace kelv::vh::ai {

namespace {

using sarn::cmd::Dynamic;
using sarn::cmd::Static;
using sarn::cmd::Target;

AIConsole* theConsole() { return AIConsole::m_instance; }
AIConsole* singlePlayerConsole() { return AIConsole::getSinglePlayerInstance(); }
AIMain* theMain() { return AIConsole::getActiveAIMain(); }
IAISettingsModifier* theSettingsWrite() { return IAISettingsModifier::instance; }
IAIPathfindingSetup* thePathfindingSetup() { return IAIPathfindingSetup::instance; }
AITemplateManager* theTemplates() { return AITemplateManager::m_instance; }
AITemplatePlugInManager* thePlugIns() { return AITemplatePlugInManager::m_instance; }
WeaponTemplateManager* theWeapons() { return WeaponTemplateManager::m_instance; }
KitTemplateManager* theKits() { return KitTemplateManager::m_instance; }
AILandingZoneManager* theLandingZones() { return AILandingZoneManager::m_instance; }
AIStrategicObjectManager* theAreas() { return AIStrategicObjectManager::getInstance(); }
AIStrategicArea* theActiveArea() { return AIStrategicObjectManager::getInstance()->getActiveArea(); }
BotPlacementManager* thePlacements() { return BotPlacementManager::m_instance; }

const Target<AIConsole> console{"AIConsole", &theConsole};
const Target<AIConsole> cheatConsole{"AIConsole::getSinglePlayerInstance", &singlePlayerConsole};
const Target<AIMain> aiMain{"AIMain", &theMain};
const Target<IAISettingsModifier> settingsWrite{"IAISettingsModifier", &theSettingsWrite};
const Target<IAIPathfindingSetup> pathfindingSetup{"IAIPathfindingSetup", &thePathfindingSetup};
const Target<AITemplateManager> templates{"AITemplateManager", &theTemplates};
const Target<AITemplatePlugInManager> plugIns{"AITemplatePlugInManager", &thePlugIns};
const Target<WeaponTemplateManager> weapons{"WeaponTemplateManager", &theWeapons};
const Target<KitTemplateManager> kits{"KitTemplateManager", &theKits};
const Target<AILandingZoneManager> landingZones{"AILandingZoneManager", &theLandingZones};
const Target<AIStrategicObjectManager> areas{"AIStrategicObjectManager", &theAreas};
const Target<AIStrategicArea> activeArea{"AIStrategicObjectManager::getActiveArea", &theActiveArea};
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

std::vector<sarn::cmd::CommandRow> templateRows()
{
    using namespace sarn::cmd;
    return {
        group("AITemplate", sarn::fullAccess),
        method<"std::string", "std::string">("create", Dynamic, templates, &AITemplateManager::create),
        property<"std::string">("active", Dynamic, templates,
                                accessors(&AITemplateManager::getActive, &AITemplateManager::setActive)),
        method<"std::string", "std::string">("addPlugIn", Dynamic, templates, &AITemplateManager::addPlugIn),
        group("AITemplatePlugIn", sarn::fullAccess),
        method<"std::string", "std::string", "std::string">("create", Dynamic, plugIns,
                                                            &AITemplatePlugInManager::create),
        property<"std::string">("active", Dynamic, plugIns,
                                accessors(&AITemplatePlugInManager::getActive, &AITemplatePlugInManager::setActive)),
        group("weaponTemplate", sarn::fullAccess),
        method<"std::string", "std::string">("create", Dynamic, weapons, &WeaponTemplateManager::create),
        property<"std::string">("active", Dynamic, weapons,
                                accessors(&WeaponTemplateManager::getActive, &WeaponTemplateManager::setActive)),
        group("kitTemplate", sarn::fullAccess),
        method<"std::string", "std::string", "KitType">("create", Dynamic, kits, &KitTemplateManager::create),
        property<"std::string">("active", Dynamic, kits,
                                accessors(&KitTemplateManager::getActive, &KitTemplateManager::setActive)),
    };
}

std::vector<sarn::cmd::CommandRow> landingZoneRows()
{
    using namespace sarn::cmd;
    return {
        group("AILandingZone", sarn::fullAccess),
        custom<"std::string", "std::string">("activeZone", Dynamic, landingZones, 0,
                                             [](AILandingZoneManager& m, int count, const std::string& name) {
                                                 return std::optional<std::string>(count == 0 ? m.activeZone()
                                                                                             : m.activeZone(name));
                                             }),
        method<"void", "std::string", "sarn::Pos2", "sarn::Pos2", "LandingZoneDirection">(
            "createLandingZone", Dynamic, landingZones, &AILandingZoneManager::createLandingZone),
        method<"std::string">("listZones", Dynamic, landingZones, &AILandingZoneManager::listZones),
    };
}

std::vector<sarn::cmd::CommandRow> strategicAreaRows()
{
    using namespace sarn::cmd;
    return {
        group("AIStrategicArea", sarn::fullAccess),
        method<"bool", "std::string", "sarn::Pos2", "sarn::Pos2", "float", "std::string">(
            "create", Dynamic, areas, &AIStrategicObjectManager::create, defaults(std::string())),
        method<"bool", "std::string">("setActive", Dynamic, areas, &AIStrategicObjectManager::setActive),
        method<"void", "std::string">("createNewCategory", Dynamic, areas,
                                      &AIStrategicObjectManager::createNewCategory),
        method<"bool", "std::string">("addNeighbour", Dynamic, areas, &AIStrategicObjectManager::addNeighbour),
        method<"int", "AIStrategicObject::StrategicObjectType">("addObjectTypeFlag", Dynamic, areas,
                                                                &AIStrategicObjectManager::addObjectTypeFlag),
        method<"bool", "std::string", "sarn::Pos2">("setOrderPosition", Dynamic, areas,
                                                    &AIStrategicObjectManager::setOrderPosition),
        method<"void", "int">("setSide", Dynamic, activeArea, &AIStrategicArea::setSide),
        property<"float">("vehicleSearchRadius", Dynamic, activeArea,
                          accessors(&AIStrategicArea::getVehicleSearchRadius, &AIStrategicArea::setVehicleSearchRadius)),
        method<"void", "int", "bool">("setTakeable", Dynamic, activeArea, &AIStrategicArea::setTakeable),
        method<"void", "std::string">("attachLandingZone", Dynamic, activeArea,
                                      [](AIStrategicArea& area, const std::string& name) {
                                          area.attachLandingZone(name);
                                      }),
        method<"void", "std::string">("addAllowedVehicleGroup", Dynamic, activeArea,
                                      [](AIStrategicArea& area, const std::string& name) {
                                          if (core::IAISettings::instance)
                                              area.addAllowedVehicleGroup(
                                                  core::IAISettings::instance->getVehicleGroup(name));
                                      }),
        method<"void", "std::string">("addAllowedUnit", Dynamic, console, &AIConsole::addAllowedUnit),
        method<"void", "std::string">("addExpelledUnit", Dynamic, console, &AIConsole::addExpelledUnit),
        method<"void", "std::string">("addLandingZoneUnit", Dynamic, console, &AIConsole::addLandingZoneUnit),
        method<"bool">("saveAll", Dynamic, console, &AIConsole::saveAll),
    };
}

std::vector<sarn::cmd::CommandRow> cheatRows()
{
    using namespace sarn::cmd;
    return {
        group("aiCheats", sarn::endUserAccess),
        method<"std::string", "std::string">("code", Dynamic, cheatConsole, &AIConsole::code),
    };
}

std::vector<sarn::cmd::CommandRow> allRows()
{
    std::vector<sarn::cmd::CommandRow> rows;
    for (auto table : {&settingsRows, &aiRows, &templateRows, &landingZoneRows, &strategicAreaRows, &cheatRows})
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
