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
using M = AIStrategicObjectManager;
using A = AIStrategicArea;

AIConsole* theConsole() { return AIConsole::m_instance; }
M* theAreas() { return M::getInstance(); }
// The area is looked up through the manager at each call, so the rows on activeArea carry no area
// name: a script selects one with setActive first, and the same command then acts on whichever
// area is active. A null result means the target does not exist, which leaves those rows inactive.
A* theActiveArea() { return M::getInstance()->getActiveArea(); }

// Three targets divide the group. console serves the unit commands and saveAll, areas serves what
// the manager holds or has to look up by name, and activeArea serves the values of the one
// selected area.
const Target<AIConsole> console{"AIConsole", &theConsole};
const Target<M> areas{"AIStrategicObjectManager", &theAreas};
const Target<A> activeArea{"AIStrategicObjectManager::getActiveArea", &theActiveArea};

} // namespace

// Unlike the runs of the "AI" group, this list brings its own group row. That row must stay first,
// because allRows copies the rows in order, straight after those of the bot manager, and the rows
// here would otherwise follow on from that earlier group.
std::vector<sarn::cmd::CommandRow> strategicAreaRows()
{
    using namespace sarn::cmd;
    // The quoted types are the script's spellings, not the C++ ones: "StatusMap::Status" stands
    // for AreaStatus and has to match the text its codec in AICodecs.h declares. create may be
    // called without its last string, which is then empty. getPosition needs a lambda because the
    // area's method takes an argument the command does not offer, fixed here at 1. Drawing of
    // search radii is one setting on the manager, while vehicleSearchRadius and showNeighbours are
    // set on the active area.
    return {
        group("AIStrategicArea", sarn::fullAccess),
        method<"bool", "std::string", "sarn::Pos2", "sarn::Pos2", "float", "std::string">(
            "create", Dynamic, areas, &M::create, defaults(std::string())),
        method<"bool", "std::string">("setActive", Dynamic, areas, &M::setActive),
        method<"std::string">("getActive", Dynamic, areas, &M::getActive),
        method<"std::string">("list", Dynamic, areas, &M::list),
        method<"bool", "sarn::Pos2">("setPosition", Dynamic, activeArea, &A::setPosition),
        method<"sarn::Pos2">("getPosition", Dynamic, activeArea, [](A& area) { return area.getPosition(1); }),
        method<"bool", "sarn::Pos2">("setTopLeftCorner", Dynamic, activeArea, &A::setTopLeftCorner),
        method<"sarn::Pos2">("getTopLeftCorner", Dynamic, activeArea, &A::getTopLeftCorner),
        method<"float">("getBasicTemperature", Dynamic, activeArea, &A::getBasicTemperature),
        method<"void", "float">("setBasicTemperature", Dynamic, activeArea, &A::setBasicTemperature),
        method<"float", "int">("getTemperature", Dynamic, activeArea, &A::getTemperature),
        property<"float">("vehicleSearchRadius", Dynamic, activeArea,
                          accessors(&A::getVehicleSearchRadius, &A::setVehicleSearchRadius)),
        property<"bool">("drawVehicleSearchRadi", Dynamic, areas,
                         accessors(&M::getDrawVehicleSearchRadius, &M::setDrawVehicleSearchRadius)),
        property<"int">("category", Dynamic, activeArea, accessors(&A::getCategory, &A::setCategory)),
        method<"void", "std::string">("createNewCategory", Dynamic, areas, &M::createNewCategory),
        method<"std::string", "int">("getCategoryName", Dynamic, areas, &M::getCategoryName),
        method<"int", "std::string">("getCategoryFromName", Dynamic, areas, &M::getCategoryFromName),
        method<"int", "AIStrategicObject::StrategicObjectType">("addObjectTypeFlag", Dynamic, areas,
                                                                &M::addObjectTypeFlag),
        method<"int", "AIStrategicObject::StrategicObjectType">("removeObjectTypeFlag", Dynamic, areas,
                                                                &M::removeObjectTypeFlag),
        method<"int", "int">("setObjectTypeFlags", Dynamic, areas, &M::setObjectTypeFlags),
        method<"int">("getObjectTypeFlags", Dynamic, areas, &M::getObjectTypeFlags),
        method<"void">("removeAllObjectTypeFlags", Dynamic, areas, &M::removeAllObjectTypeFlags),
        method<"std::string">("getObjectTypeFlagMapping", Dynamic, areas,
                              [](M&) { return M::getObjectTypeFlagMapping(); }),
        method<"void", "int">("setSide", Dynamic, activeArea, &A::setSide),
        method<"int">("getSide", Dynamic, activeArea, &A::getSide),
        method<"StatusMap::Status", "int", "StatusMap::Status">("setStatus", Dynamic, activeArea,
                                                                [](A& area, int side, AreaStatus status) {
                                                                    area.setStatus(side, status);
                                                                    // The command's result is the status passed in, not
                                                                    // one read again from the area; getStatus is the row
                                                                    // that asks the area what it holds for a side.
                                                                    return status;
                                                                }),
        method<"StatusMap::Status", "int">("getStatus", Dynamic, activeArea, &A::getStatus),
        method<"void", "int", "bool">("setTakeable", Dynamic, activeArea, &A::setTakeable),
        method<"bool", "int">("isTakeable", Dynamic, activeArea, &A::isTakeable),
        method<"int", "int">("getNumberOfPresentUnits", Dynamic, activeArea, &A::getNumberOfPresentUnits),
        method<"int", "int">("getNumberOfAvailableAttackers", Dynamic, activeArea, &A::getNumberOfAvailableAttackers),
        method<"int", "int">("getNumberOfAvailableDefenders", Dynamic, activeArea, &A::getNumberOfAvailableDefenders),
        method<"int", "int">("getNumberOfAssignedUnits", Dynamic, activeArea, &A::getNumberOfAssignedUnits),
        method<"bool", "std::string">("addNeighbour", Dynamic, areas, &M::addNeighbour),
        method<"std::string">("getNeighbours", Dynamic, areas, &M::getNeighbours),
        method<"void">("removeAllNeighbours", Dynamic, areas, &M::removeAllNeighbours),
        property<"bool">("showNeighbours", Dynamic, activeArea,
                         accessors(&A::getShowNeighbours, &A::setShowNeighbours)),
        method<"bool", "std::string", "sarn::Pos2">("setOrderPosition", Dynamic, areas, &M::setOrderPosition),
        method<"std::string">("listOrderPositions", Dynamic, areas, &M::listOrderPositions),
        method<"void", "std::string">("addAllowedVehicleGroup", Dynamic, activeArea,
                                      [](A& area, const std::string& name) {
                                          // The row's target covers only the active area. The
                                          // settings are a separate object that may be absent, so
                                          // they are tested here before the name is looked up.
                                          // Without them the area stays unchanged, and as the
                                          // command returns void the script gets no sign of it.
                                          if (core::IAISettings::instance)
                                              area.addAllowedVehicleGroup(
                                                  core::IAISettings::instance->getVehicleGroup(name));
                                      }),
        method<"void", "std::string">("addAllowedUnit", Dynamic, console, &AIConsole::addAllowedUnit),
        method<"void", "std::string">("addExpelledUnit", Dynamic, console, &AIConsole::addExpelledUnit),
        method<"void", "std::string">("addLandingZoneUnit", Dynamic, console, &AIConsole::addLandingZoneUnit),
        method<"void", "std::string">("attachLandingZone", Dynamic, activeArea,
                                      [](A& area, const std::string& name) { area.attachLandingZone(name); }),
        method<"std::string">("listLandingZones", Dynamic, activeArea, &A::listLandingZones),
        method<"void", "std::string", "float", "std::string">("setAreaObjectiveRelation", Dynamic, areas,
                                                              &M::setAreaObjectiveRelation),
        method<"bool", "bool">("enableDebug", Dynamic, areas, [](M& m, bool on) {
            // The result echoes the argument, so switching debugging off returns false, and that
            // false does not mean the command failed.
            m.setDebugEnabled(on);
            return on;
        }),
        method<"bool">("saveAll", Dynamic, console, &AIConsole::saveAll),
    };
}

} // namespace kelv::vh::ai
