// Commands of the strategic areas the strategic AI plans on.
#include "ai/commands/AICodecs.h"
#include "ai/commands/AICommandGroups.h"
#include "ai/core/IAISettings.h"
#include "ai/framework/AIConsole.h"
#include "ai/strategy/AIStrategicObjectManager.h"

namespace kelv::vh::ai {

namespace {

using sarn::cmd::Dynamic;
using sarn::cmd::Target;

AIConsole* theConsole() { return AIConsole::m_instance; }
AIStrategicObjectManager* theAreas() { return AIStrategicObjectManager::getInstance(); }
AIStrategicArea* theActiveArea() { return AIStrategicObjectManager::getInstance()->getActiveArea(); }

const Target<AIConsole> console{"AIConsole", &theConsole};
const Target<AIStrategicObjectManager> areas{"AIStrategicObjectManager", &theAreas};
const Target<AIStrategicArea> activeArea{"AIStrategicObjectManager::getActiveArea", &theActiveArea};

} // namespace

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

} // namespace kelv::vh::ai
