// Commands of the bots' path maps (search maps, search types, vehicles,
// their files and tuning) and the queries on bots, strategies and placement.
#include <optional>

#include "ai/commands/AICodecs.h"
#include "ai/commands/AICommandGroups.h"
#include "ai/commands/AICommandTargets.h"
#include "ai/framework/BotPlacement.h"
#include "ai/framework/SmartFunctionContainer.h"
#include "gameobjects/commands/KitTypeCodec.h"

namespace kelv::vh::ai {

namespace {

// Looks the instance up at the time of the call and passes a null pointer on as it is, without a
// check of its own.
SmartFunctionContainer* theQueries() { return SmartFunctionContainer::m_instance; }
BotPlacementManager* thePlacements() { return BotPlacementManager::m_instance; }

// These two targets are private to this file, whereas the path map rows use the shared ones from
// the targets namespace. Both hold a lookup function, so no instance has to exist when this line
// is initialised.
const sarn::cmd::Target<SmartFunctionContainer> queries{"SmartFunctionContainer", &theQueries};
const sarn::cmd::Target<BotPlacementManager> placements{"BotPlacementManager", &thePlacements};

// A switch of the map build, read and written as it is.
template <class Get, class Set>
sarn::cmd::CommandRow buildSwitch(const char* name, Get get, Set set)
{
    using namespace sarn::cmd;
    // The value type is fixed to bool here, so a setting of another type needs its own property
    // row, as pathfindingDebugLevel has. The getter comes before the setter in accessors, and
    // callers of buildSwitch pass them in that order too.
    return property<"bool">(name, Dynamic, targets::pathfindingSetup, accessors(get, set));
}

// A search map's value by index: 0 for an index past the maps.
template <class Get, class Set>
void mapValue(std::vector<sarn::cmd::CommandRow>& rows, const char* setName, Set set, const char* getName, Get get)
{
    using namespace sarn::cmd;
    // The index comes first and the value second, so "setWaterDepth 2 1.5" reaches the setter as
    // (2, 1.5f). The member pointer's type is deduced, which works only while the member has no
    // overloads; an overloaded one would need a cast or a lambda.
    rows.push_back(method<"void", "sarn::uint", "float">(setName, Dynamic, targets::pathfindingSetup, set));
    // The getter takes the same index and returns the float alone. Each call of mapValue thus adds
    // two rows, the setter directly before its getter.
    rows.push_back(method<"float", "sarn::uint">(getName, Dynamic, targets::pathfindingSetup, get));
}

} // namespace

// Assembles the table in three stages: a braced list, four setter and getter pairs from mapValue,
// and a second list moved in by the loop. Unlike the tables that open with a group row, this one
// has none, and neither does aiQueryRows, so the caller has to supply the group these rows belong
// to. The commands go to three targets: console for the maps and search types, pathfindingSetup
// for the build's switches and values, and pathfinding for the position check.
std::vector<sarn::cmd::CommandRow> aiMapRows()
{
    using namespace sarn::cmd;
    using namespace targets;
    using Setup = IAIPathfindingSetup;
    // The console's counts are cast to int because the rows are declared with that type, and
    // numAStarResources is cast back to unsigned when written. A number from 0 up to the largest
    // int survives the round trip unchanged. This list gives the first 11 rows: five written out
    // and six switches.
    std::vector<CommandRow> rows{
        property<"int">("numAStarResources", Dynamic, console,
                        accessors([](AIConsole& c) { return static_cast<int>(c.getNAStarResources()); },
                                  [](AIConsole& c, int n) { c.setNAStarResources(static_cast<unsigned>(n)); })),
        method<"int">("getNSearchMaps", Dynamic, console,
                      [](AIConsole& c) { return static_cast<int>(c.getNSearchMaps()); }),
        method<"int">("getNSearchTypes", Dynamic, console,
                      [](AIConsole& c) { return static_cast<int>(c.getNSearchTypes()); }),
        method<"int">("getNVehicles", Dynamic, console, [](AIConsole& c) { return static_cast<int>(c.getNVehicles()); }),
        method<"bool", "ai::MapPos">("checkStrategicPositionForAll", Dynamic, pathfinding,
                                     &IAIPathfinding::checkStrategicPositionForAll),
        buildSwitch("aiMeshRendering", &Setup::getAIMeshRendering, &Setup::setAIMeshRendering),
        buildSwitch("mapLandscapeRendering", &Setup::getLandscapeRendering, &Setup::setLandscapeRendering),
        buildSwitch("mapFloodingRendering", &Setup::getFloodingRendering, &Setup::setFloodingRendering),
        buildSwitch("mapObjectsRendering", &Setup::getObjectsRendering, &Setup::setObjectsRendering),
        buildSwitch("mapTriRemovalRendering", &Setup::getTriRemovalRendering, &Setup::setTriRemovalRendering),
        buildSwitch("mapObjectLocalRendering", &Setup::getObjectLocalRendering, &Setup::setObjectLocalRendering),
    };
    // These four calls add rows 12 to 19, between the first list and the second. mapValue appends
    // to the vector by reference and may make it reallocate, so no reference to an earlier row may
    // be held across them.
    mapValue(rows, "setSearchMapMaxSlope", &Setup::setSearchMapMaxSlope, "getSearchMapMaxSlope",
             &Setup::getSearchMapMaxSlope);
    mapValue(rows, "setWaterDepth", &Setup::setWaterDepth, "getWaterDepth", &Setup::getWaterDepth);
    mapValue(rows, "setWaterCutOffDepth", &Setup::setWaterCutOffDepth, "getWaterCutOffDepth",
             &Setup::getWaterCutOffDepth);
    mapValue(rows, "setBrush", &Setup::setBrush, "getBrush", &Setup::getBrush);
    // The temporary vector lives until the loop ends, so the row reference stays valid in every
    // pass. It is a non-const reference on purpose: with a const one, the std::move in the body
    // would quietly turn into a copy. The rows keep their written order, with compileAIMeshes as
    // the 20th of the table.
    for (CommandRow& row : std::vector<CommandRow>{
             method<"void">("compileAIMeshes", Dynamic, pathfindingSetup, &Setup::compileAIMeshes),
             property<"sarn::uint">("pathfindingDebugLevel", Dynamic, pathfindingSetup,
                                    accessors(&Setup::getDebugLevel, &Setup::setDebugLevel)),
             method<"std::string", "int">("getVehicleName", Dynamic, console,
                                          [](AIConsole& c, int v) { return c.getVehicleName(static_cast<unsigned>(v)); }),
             method<"std::string", "int">("getVehicleLocalMapName", Dynamic, console,
                                          [](AIConsole& c, int v) {
                                              // The command declares a signed number and the cast
                                              // turns it into the unsigned index passed on. The
                                              // two neighbouring name queries do the same, so the
                                              // three take the same vehicle numbers.
                                              return c.getVehicleLocalMapName(static_cast<unsigned>(v));
                                          }),
             method<"std::string", "int">("getVehicleStrategicMapName", Dynamic, console,
                                          [](AIConsole& c, int v) {
                                              return c.getVehicleStrategicMapName(static_cast<unsigned>(v));
                                          }),
             // A missing map or level is passed with all bits set.
             custom<"bool", "std::string", "int", "int">(
                 "addSearchType", Dynamic, console, 1,
                 [](AIConsole& c, int count, const std::string& vehicle, int map, int level) {
                     // Here count is the number of arguments really given, from 1 to 3, and map or
                     // level must not be read when it is too low. With a vehicle and map 3, count
                     // is 2, so the call gets 3 and ~0u; with the vehicle alone it gets ~0u twice.
                     // A map given as -1 casts to the same bits as a missing one. The optional
                     // always holds the console's answer.
                     return std::optional<bool>(c.addSearchType(vehicle, count < 2 ? ~0u : static_cast<unsigned>(map),
                                                                count < 3 ? ~0u : static_cast<unsigned>(level)));
                 }),
             method<"void", "std::string", "bool", "float", "float", "float", "float", "float", "bool", "int", "int">(
                 "addSearchMap", Dynamic, console, &AIConsole::addSearchMap, defaults(0, 2)),
             method<"void">("clearMaps", Dynamic, console, &AIConsole::clearMaps),
             method<"void">("createAllMaps", Dynamic, console, &AIConsole::createAllMaps),
             method<"void">("createAllSearchMaps", Dynamic, console, &AIConsole::createAllSearchMaps),
             method<"void">("createAllSearchTypes", Dynamic, console, &AIConsole::createAllSearchTypes),
             method<"void", "unsigned int">("createMaps", Dynamic, console, &AIConsole::createMaps),
             method<"void", "unsigned int">("createSearchMaps", Dynamic, console, &AIConsole::createSearchMaps),
             method<"void", "unsigned int">("createSearchTypes", Dynamic, console, &AIConsole::createSearchTypes),
             method<"void">("validateMaps", Dynamic, console, &AIConsole::validateMaps),
             method<"void">("loadMaps", Dynamic, console, &AIConsole::loadMaps),
             method<"void">("loadSearchMaps", Dynamic, console, &AIConsole::loadSearchMaps),
             method<"void">("loadSearchTypes", Dynamic, console, &AIConsole::loadSearchTypes),
             method<"void", "unsigned int", "unsigned int">("setSmoothing", Dynamic, console, &AIConsole::setSmoothing),
             method<"unsigned int", "unsigned int">("getSmoothing", Dynamic, console, &AIConsole::getSmoothing),
             method<"void", "unsigned int", "unsigned int">("setSmoothingLevel", Dynamic, console,
                                                            &AIConsole::setSmoothingLevel),
             method<"unsigned int", "unsigned int">("getSmoothingLevel", Dynamic, console,
                                                    &AIConsole::getSmoothingLevel),
             method<"void", "unsigned int", "std::vector<sarn::uint>">("setLocalLevelCost", Dynamic, console,
                                                                       &AIConsole::setLocalLevelCost),
             method<"void", "int", "std::list<Vec2>">("setMapSpawnPoints", Dynamic, console,
                                                      [](AIConsole& c, int map, const std::list<sarn::Vec2>& points) {
                                                          // Only the map number is converted; the list of
                                                          // points is passed on by reference, in the order it
                                                          // was given.
                                                          c.setMapSpawnPoints(static_cast<unsigned>(map), points);
                                                      }),
         })
        rows.push_back(std::move(row));
    return rows;
}

// Rows that ask about bots and strategies go to queries, while the last two, addPlacement and
// spawnBot, go to placements. The two lookups are separate, so one manager can be present while
// the other is still null.
std::vector<sarn::cmd::CommandRow> aiQueryRows()
{
    using namespace sarn::cmd;
    using Q = SmartFunctionContainer;
    // getBehaviourInfo is the row to watch: its lambda swaps the arguments, because the member
    // wants the behaviour before the bot. "getBehaviourInfo 7 2" asks about bot 7 and calls
    // q.getBehaviourInfo(2, 7). Both are unsigned, so the compiler would not notice if the swap
    // were lost. getBotBehaviourList is declared with a signed id and casts it, unlike the other
    // bot queries, which take sarn::uint.
    return {
        method<"std::string">("getAllBots", Dynamic, queries, &Q::getAllBots),
        method<"Vec3", "sarn::uint">("getBotPosition", Dynamic, queries, &Q::getBotPosition),
        method<"Vec3", "sarn::uint">("getBotGoalPosition", Dynamic, queries, &Q::getBotGoalPosition),
        method<"int", "sarn::uint">("getBotSide", Dynamic, queries, &Q::getBotSide),
        method<"bool", "sarn::uint">("getBotVitals", Dynamic, queries, &Q::getBotVitals),
        method<"std::string", "sarn::uint">("getBotVehicle", Dynamic, queries, &Q::getBotVehicle),
        method<"KitType", "sarn::uint">("getBotKit", Dynamic, queries, &Q::getBotKit),
        method<"std::string", "int">("getBotBehaviourList", Dynamic, queries,
                                     [](Q& q, int id) { return q.getBotBehaviourList(static_cast<unsigned>(id)); }),
        // The bot first, then the behaviour.
        method<"std::string", "sarn::uint", "sarn::uint">(
            "getBehaviourInfo", Dynamic, queries,
            [](Q& q, unsigned id, unsigned behaviour) { return q.getBehaviourInfo(behaviour, id); }),
        method<"int", "sarn::uint">("getActiveBehaviour", Dynamic, queries, &Q::getActiveBehaviour),
        method<"Vec2", "sarn::uint", "int">("getStrategyHeat", Dynamic, queries, &Q::getStrategyHeat),
        method<"std::string", "int">("listSAIStrategies", Dynamic, queries, &Q::listSAIStrategies),
        method<"std::string", "int">("getActiveStrategy", Dynamic, queries, &Q::getActiveStrategy),
        method<"bool", "std::string", "sarn::Pos3", "sarn::Vec3", "std::string", "int", "std::string">(
            "addPlacement", Dynamic, placements, &BotPlacementManager::addPlacement),
        method<"bool", "int">("spawnBot", Dynamic, placements, &BotPlacementManager::spawnBot),
    };
}

} // namespace kelv::vh::ai
