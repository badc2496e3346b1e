// The AI console's pathfinding set-up: each operation reaches the
// pathfinding front end's set-up or query side and does nothing, or answers
// 0, while the side it needs is not there.
#include "ai/core/IAIPathfinding.h"
#include "ai/framework/AIConsole.h"
#include "ai/framework/AIMain.h"
#include "ai/framework/IGameLink.h"
#include "base/Debug.h"
#include "world/IPlayer.h"

namespace kelv::vh::ai {

namespace {

// Both sides are looked up anew at every call and may be null, so each operation below tests the
// one it is about to use.
IAIPathfindingSetup* setup() { return IAIPathfindingSetup::instance; }
IAIPathfinding* pathfinding() { return IAIPathfinding::instance; }

// Turns a signed count into a bound for unsigned ids. A negative count becomes 0, so a test like
// id < count(n) fails for every id; a bare cast would turn -1 into 4294967295 and let nearly every
// id through.
unsigned count(int n) { return n < 0 ? 0u : static_cast<unsigned>(n); }

} // namespace

// The range test stands before isVehicleUsed, so the query side is asked only about ids it has. A
// true answer also proves that pathfinding() is not null, which setSmoothingLevel relies on.
bool AIConsole::validVehicle(unsigned vehicle) const
{
    const IAIPathfinding* p = pathfinding();
    return p && vehicle < count(p->getNVehicles()) && p->isVehicleUsed(static_cast<int>(vehicle));
}

// Answers false as soon as one connected player who is not an AI player is found; AI players and
// unconnected ones do not block the building. Without a game link there is nobody to ask about and
// the answer is true. The command name serves only the warning.
bool AIConsole::mayBuildMaps(const char* command) const
{
    if (m_services.game)
        for (sarn::world::IPlayer* player : m_services.game->getPlayers())
            if (player && !player->getIsAIPlayer() && m_services.game->isConnected(player)) {
                sarn::Debug(sarn::c_DTWarning) << "AI." << command
                                               << ": maps are not built while players are connected";
                return false;
            }
    return true;
}

void AIConsole::addSearchMap(const std::string& name, bool water, float waterDepth, float maxSlopeDegrees, float brush,
                             float clipHeight1, float clipHeight2, bool obstacles, int minLevel, int maxLevel)
{
    if (getActiveAIMain() == nullptr || setup() == nullptr)
        return;
    // The levels arrive signed so that a negative one can be caught here. Past this point they are
    // cast to unsigned, where -1 would become 4294967295.
    if (minLevel < 0 || maxLevel < 0) {
        sarn::Debug(sarn::c_DTWarning) << "AI.addSearchMap " << name << ": the levels " << minLevel << " to "
                                       << maxLevel << " do not fit the map";
        return;
    }
    setup()->addSearchMap(name, water, waterDepth, maxSlopeDegrees, brush, clipHeight1, clipHeight2, obstacles,
                          static_cast<unsigned>(minLevel), static_cast<unsigned>(maxLevel));
}

void AIConsole::clearMaps()
{
    if (setup())
        setup()->clearMaps();
}

void AIConsole::setNAStarResources(unsigned n)
{
    if (setup())
        setup()->setNAStarResources(n);
}

// In these four getters 0 can mean that the query side is absent as well as that the number really
// is 0.
unsigned AIConsole::getNAStarResources() const { return pathfinding() ? pathfinding()->getNAStarResources() : 0u; }
unsigned AIConsole::getNSearchMaps() const { return pathfinding() ? count(pathfinding()->getNSearchMaps()) : 0u; }
unsigned AIConsole::getNSearchTypes() const { return pathfinding() ? count(pathfinding()->getNSearchTypes()) : 0u; }
unsigned AIConsole::getNVehicles() const { return pathfinding() ? count(pathfinding()->getNVehicles()) : 0u; }

// An unused vehicle still gets its name here, with a mark behind it, while the two map name
// getters below answer with a fixed text instead. An empty string means that the query side is
// absent.
std::string AIConsole::getVehicleName(unsigned vehicle) const
{
    const IAIPathfinding* p = pathfinding();
    if (p == nullptr)
        return {};
    if (vehicle >= count(p->getNVehicles()))
        return "Invalid vehicle id";
    const int v = static_cast<int>(vehicle);
    return p->getVehicleName(v) + (p->isVehicleUsed(v) ? "" : " (Not used)");
}

std::string AIConsole::getVehicleLocalMapName(unsigned vehicle) const
{
    const IAIPathfinding* p = pathfinding();
    if (p == nullptr)
        return {};
    if (vehicle >= count(p->getNVehicles()))
        return "Invalid vehicle id";
    if (!p->isVehicleUsed(static_cast<int>(vehicle)))
        return "Vehicle is not used";
    return p->getVehicleLocalMapName(static_cast<int>(vehicle));
}

std::string AIConsole::getVehicleStrategicMapName(unsigned vehicle) const
{
    const IAIPathfinding* p = pathfinding();
    if (p == nullptr)
        return {};
    if (vehicle >= count(p->getNVehicles()))
        return "Invalid vehicle id";
    if (!p->isVehicleUsed(static_cast<int>(vehicle)))
        return "Vehicle is not used";
    return p->getVehicleStrategicMapName(static_cast<int>(vehicle));
}

bool AIConsole::addSearchType(const std::string& vehicle, unsigned map, unsigned level)
{
    if (setup() == nullptr || pathfinding() == nullptr)
        return false;
    // The value ~0u passes without a range test and reaches the set-up as it is. Any other map
    // must exist already: with 3 search maps, 0 to 2 and ~0u pass and 3 is refused.
    if (map != ~0u && map >= count(pathfinding()->getNSearchMaps()))
        return false;
    return setup()->addSearchType(vehicle, map, level);
}

void AIConsole::setMapSpawnPoints(unsigned map, const std::list<sarn::Vec2>& points)
{
    // The set-up side takes the points, but the number of maps comes from the query side, so both
    // must be there. An unknown map is ignored without a warning.
    if (setup() && pathfinding() && map < count(pathfinding()->getNSearchMaps()))
        setup()->setMapSpawnPoints(map, points);
}

void AIConsole::setSmoothing(unsigned vehicle, unsigned value)
{
    if (setup() && validVehicle(vehicle))
        setup()->setSmoothing(vehicle, value);
}

unsigned AIConsole::getSmoothing(unsigned vehicle) const
{
    // The result is 0 for an unknown or unused vehicle and for a negative stored value too, so a
    // caller can't tell these from a real 0.
    return setup() && validVehicle(vehicle) ? count(setup()->getSmoothing(static_cast<int>(vehicle))) : 0u;
}

void AIConsole::setSmoothingLevel(unsigned vehicle, unsigned level)
{
    if (setup() == nullptr || !validVehicle(vehicle))
        return;
    const int v = static_cast<int>(vehicle);
    // Both ends of the vehicle's range count as inside: with levels 1 to 4, a 4 is stored and a 5
    // is dropped silently, leaving the old value. The query side is used without a null test
    // because validVehicle has passed.
    if (level >= pathfinding()->getVehicleMinLevel(v) && level <= pathfinding()->getVehicleMaxLevel(v))
        setup()->setSmoothingLevel(vehicle, level);
}

unsigned AIConsole::getSmoothingLevel(unsigned vehicle) const
{
    return setup() && validVehicle(vehicle) ? count(setup()->getSmoothingLevel(static_cast<int>(vehicle))) : 0u;
}

void AIConsole::setLocalLevelCost(unsigned vehicle, const std::vector<unsigned>& costs)
{
    if (setup() && validVehicle(vehicle))
        setup()->setLocalLevelCost(vehicle, costs);
}

// The texts of generation and validation are not passed on.

namespace {

// A vehicle of the set-up's list whose vehicle is used.
bool setupVehicle(unsigned vehicle)
{
    // Unlike validVehicle, this asks the set-up side for its own vehicle count and use flag, so
    // the create commands work even while the query side is absent.
    return setup() && vehicle < count(setup()->getNVehicles()) && setup()->isVehicleUsed(static_cast<int>(vehicle));
}

} // namespace

void AIConsole::createMaps(unsigned vehicle)
{
    // The vehicle is tested first, so a bad id ends quietly and the warning about connected
    // players appears only for a request that could otherwise run. The next two commands keep the
    // same order.
    if (setupVehicle(vehicle) && mayBuildMaps("createMaps"))
        setup()->createMaps(vehicle);
}

void AIConsole::createSearchMaps(unsigned vehicle)
{
    if (setupVehicle(vehicle) && mayBuildMaps("createSearchMaps"))
        setup()->createSearchMaps(vehicle);
}

void AIConsole::createSearchTypes(unsigned vehicle)
{
    if (setupVehicle(vehicle) && mayBuildMaps("createSearchTypes"))
        setup()->createSearchTypes(vehicle);
}

void AIConsole::createAllMaps()
{
    // No vehicle is named, so only the set-up side and the connected players decide whether the
    // work starts.
    if (setup() && mayBuildMaps("createAllMaps"))
        setup()->createAllMaps();
}

void AIConsole::createAllSearchMaps()
{
    if (setup() && mayBuildMaps("createAllSearchMaps"))
        setup()->createAllSearchMaps();
}

void AIConsole::createAllSearchTypes()
{
    if (setup() && mayBuildMaps("createAllSearchTypes"))
        setup()->createAllSearchTypes();
}

void AIConsole::validateMaps()
{
    // Validating, and the loading commands below, do not go through mayBuildMaps, so they run with
    // players connected as well.
    if (setup())
        setup()->validateMaps();
}

void AIConsole::loadMaps()
{
    if (setup())
        setup()->loadMaps();
}

void AIConsole::loadSearchMaps()
{
    if (setup())
        setup()->loadSearchMaps();
}

void AIConsole::loadSearchTypes()
{
    if (setup())
        setup()->loadSearchTypes();
}

} // namespace kelv::vh::ai
