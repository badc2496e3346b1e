#include "ai/framework/AIPathfinding.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <sstream>

#include "ai/core/IAISettings.h"
#include "ai/core/ScriptNames.h"
#include "ai/framework/AIMeshLoader.h"
#include "ai/framework/IGameLink.h"
#include "ai/pathfinding/LocalMap.h"
#include "ai/pathfinding/PathMapFiles.h"
#include "base/Debug.h"

namespace kelv::vh::ai {

namespace {

void warn(const std::string& text) { sarn::Debug(sarn::c_DTWarning) << text; }

// ---- the maps of a build without path maps ------------------------------------------

class EmptyLocalMap final : public IPathLocalMap {
public:
    // The slope comes in as degrees and is kept in radians, the unit of getMaxSlope() and
    // setMaxSlope(): 45 becomes about 0.785.
    EmptyLocalMap(std::string name, float depth, float slopeDegrees, unsigned minLevel, unsigned maxLevel)
        : m_name(std::move(name)), m_depth(depth), m_slope(slopeDegrees * 0.017453292f), m_min(minLevel),
          m_max(maxLevel)
    {
    }
    const std::string& getName() const override { return m_name; }
    unsigned getMinLevel() const override { return m_min; }
    unsigned getMaxLevel() const override { return m_max; }
    // The same non-zero pixel everywhere. validateSearchType() wants 0 wherever a strategic map
    // has an area, and EmptyStrategicMap reports -1, no area, at each position.
    unsigned getPixel(int, const MapPos&) const override { return 1; }
    float getWaterDepth() const override { return m_depth; }
    void setWaterDepth(float depth) override { m_depth = depth; }
    float getWaterCutOffDepth() const override { return m_cutOff; }
    void setWaterCutOffDepth(float depth) override { m_cutOff = depth; }
    float getMaxSlope() const override { return m_slope; }
    void setMaxSlope(float radians) override { m_slope = radians; }
    bool loadRawFile(const std::string&) override { return false; }
    bool saveRawFile(const std::string&) override { return false; }
    bool save8BitRawFile(const std::string&) override { return false; }
    void update(const Brush&, const std::list<sarn::Vec2>&, const float*, int, unsigned, bool) override {}

private:
    std::string m_name;
    float m_depth;
    float m_cutOff = 1e9f;
    float m_slope;
    unsigned m_min;
    unsigned m_max;
};

class EmptyVehicle final : public IPathVehicle {
public:
    EmptyVehicle(int level, int maxLevel) : m_min(level), m_max(maxLevel)
    {
        // One cost for each level from 0 to maxLevel, falling to 0 at the top: a maxLevel of 3
        // gives 3, 2, 1, 0.
        for (int l = 0; l <= maxLevel; ++l)
            m_costs.push_back(static_cast<std::uint32_t>(maxLevel - l));
    }
    int getMinLevel() const override { return m_min; }
    int getMaxLevel() const override { return m_max; }
    const std::vector<std::uint32_t>& getLevelCosts() const override { return m_costs; }
    void setLocalLevelCost(const std::vector<unsigned>& costs) override
    {
        // A shorter list replaces only the lowest levels and leaves the rest; surplus costs are
        // dropped, so the list keeps its length.
        for (std::size_t i = 0; i < costs.size() && i < m_costs.size(); ++i)
            m_costs[i] = costs[i];
    }
    void setStrategicMap(IPathStrategicMap*) override {}

private:
    int m_min;
    int m_max;
    std::vector<std::uint32_t> m_costs;
};

class EmptyStrategicMap final : public IPathStrategicMap {
public:
    explicit EmptyStrategicMap(std::string name) : m_name(std::move(name)) {}
    const std::string& getName() const override { return m_name; }
    int getStrategicCellInfoNo(const MapPos&) const override { return -1; }
    // Clearing the low six bits moves x and z down to the corner of their 64-unit cell, so 130
    // becomes 128. The y of the result carries the area number, not a height.
    MapPos getPosition(const MapPos& p, int area) const override { return {p.x & ~63, area, p.z & ~63}; }
    bool getCell(const MapPos& p, StrategicCellView& out) const override
    {
        out = {};
        return p.isOnMap();
    }
    void getStrategicPositionWithInRadius(const MapPos&, std::vector<MapPos>&, float) override {}
    bool load(const std::string&) override { return false; }
    bool save(const std::string&) override { return false; }
    void update() override {}

private:
    std::string m_name;
};

class EmptyLocalSearch final : public IPathLocalSearch {
public:
    void initNormal(IPathVehicle*, const MapPos&, const MapPos&, float, float) override {}
    bool initRestrictedNormal(IPathVehicle*, MapPos&, const MapPos&, const std::vector<std::pair<sarn::Pos2, float>>&,
                              float, float) override
    {
        return false;
    }
    // The box shrinks to a single point. The form with two corners keeps only the first, so
    // getSearchBox() returns equal minimum and maximum after either call.
    void initSearchBox(IPathVehicle*, const MapPos& p) override { m_min = m_max = p; }
    void initSearchBox(IPathVehicle*, const MapPos& a, const MapPos&) override { m_min = m_max = a; }
    void getSearchBox(MapPos& min, MapPos& max) const override
    {
        min = m_min;
        max = m_max;
    }
    int getLevel(IPathVehicle*, MapPos&) override { return -1; }

private:
    MapPos m_min;
    MapPos m_max;
};

class EmptyStrategicSearch final : public IPathStrategicSearch {
public:
    void init(IPathVehicle*, const MapPos&, const MapPos&, float, const MapPos&, const MapPos&) override {}
};

class EmptySearch final : public IPathSearch {
public:
    bool search(IPathSearchType*) override { return false; }
    bool performSearch(IPathSearchType*, bool, bool& outOfTime, const double&) override
    {
        // Clearing outOfTime marks the search as ended without a path, not as one that was
        // interrupted and could be continued.
        outOfTime = false;
        return false;
    }
    int makePath(MapPos*, int, int*) override { return 0; }
    int makePath(sarn::WrappedArray<MapPos>&, int, int*) override { return 0; }
    int makePath(IPathBuffer&) override { return 0; }
    int makeFillPath(MapPos*, int, int*) override { return 0; }
    void restore() override {}
};

class EmptyPathMaps final : public IPathMapMaker {
public:
    std::unique_ptr<IPathLocalMap> makeLocalMap(const std::string& name, bool, float depth, float slope,
                                                unsigned minLevel, unsigned maxLevel, int, int) override
    {
        return std::make_unique<EmptyLocalMap>(name, depth, slope, minLevel, maxLevel);
    }
    std::unique_ptr<IPathVehicle> makeVehicle(IPathLocalMap& map, int, int level) override
    {
        return std::make_unique<EmptyVehicle>(level, static_cast<int>(map.getMaxLevel()));
    }
    std::unique_ptr<IPathStrategicMap> makeStrategicMap(const std::string& name, IPathVehicle&, int, int) override
    {
        return std::make_unique<EmptyStrategicMap>(name);
    }
    std::unique_ptr<IPathLocalSearch> makeLocalSearch() override { return std::make_unique<EmptyLocalSearch>(); }
    std::unique_ptr<IPathStrategicSearch> makeStrategicSearch() override
    {
        return std::make_unique<EmptyStrategicSearch>();
    }
    std::unique_ptr<IPathSearch> makeSearch() override { return std::make_unique<EmptySearch>(); }
};

bool finite(std::initializer_list<float> values)
{
    // Infinities are refused as well as NaN; either would otherwise get past a range check or into
    // a map build.
    for (float v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// While a map is built its objects find their AI meshes; a loader made for
// the build goes with it.
class MeshLoaderForBuild {
public:
    MeshLoaderForBuild()
    {
        // A loader that already exists is used as it is, cache included, and outlives the build;
        // m_own then stays empty.
        if (IAIMeshLoader::instance == nullptr)
            m_own = std::make_unique<AIMeshLoader>();
    }

private:
    std::unique_ptr<AIMeshLoader> m_own;
};

} // namespace

std::unique_ptr<IPathMapMaker> makeEmptyPathMaps() { return std::make_unique<EmptyPathMaps>(); }

AIPathfinding::AIPathfinding(const AIServices& services) : m_services(services), m_maker(services.pathMaps)
{
    if (m_maker == nullptr) {
        m_ownMaker = makeEmptyPathMaps();
        m_maker = m_ownMaker.get();
    }
}

AIPathfinding::~AIPathfinding()
{
    clearMaps();
    destroyAStars();
}

std::string AIPathfinding::getPathfindingFolder() const
{
    // The folder name is appended without a separator, so the level path has to end in one. With
    // no game link the folder is relative.
    return (m_services.game ? m_services.game->getGameLevelPath() : std::string()) + "Pathfinding/";
}

MapPos AIPathfinding::toMapPos(const sarn::Vec3& p)
{
    // Positions are scaled to map units and clamped to the range of an int, as converting a float
    // beyond that range is undefined.
    return {clampToInt(p.x * MapPos::mInvScaleX), clampToInt(p.y * MapPos::mInvScaleY),
            clampToInt(p.z * MapPos::mInvScaleZ)};
}

MapPos AIPathfinding::toMapPos(const sarn::Vec2& p)
{
    // The second component of a Vec2 is the map's z, and y becomes 0: at a scale of 1, (100, 250)
    // turns into (100, 0, 250).
    return {clampToInt(p.x * MapPos::mInvScaleX), 0, clampToInt(p.y * MapPos::mInvScaleZ)};
}

// ---- counts, names and levels ------------------------------------------------------

const AIPathfinding::VehicleInfo* AIPathfinding::used(int vehicle) const
{
    // The common gate for vehicle numbers: out of range gives null, and so does a vehicle that was
    // added without a search type. Callers can follow searchType unchecked once this returns a
    // pointer.
    if (vehicle < 0 || static_cast<std::size_t>(vehicle) >= m_vehicles.size())
        return nullptr;
    const VehicleInfo* v = m_vehicles[static_cast<std::size_t>(vehicle)].get();
    return v->searchType ? v : nullptr;
}

bool AIPathfinding::isVehicleUsed(int vehicle) const
{
    // -1 counts as used here, although used() and the getters treat it as no vehicle.
    if (vehicle == -1)
        return true;
    return used(vehicle) != nullptr;
}

std::string AIPathfinding::getVehicleName(int vehicle) const
{
    if (vehicle < 0 || static_cast<std::size_t>(vehicle) >= m_vehicles.size())
        return {};
    return m_vehicles[static_cast<std::size_t>(vehicle)]->name;
}

int AIPathfinding::getVehicleIndex(const std::string& name) const
{
    // Vehicles without a search type are found too. If a name was added twice, the first index
    // wins.
    for (std::size_t i = 0; i < m_vehicles.size(); ++i)
        if (m_vehicles[i]->name == name)
            return static_cast<int>(i);
    return -1;
}

std::string AIPathfinding::getVehicleLocalMapName(int vehicle) const
{
    const VehicleInfo* v = used(vehicle);
    return v ? v->searchType->map->localMap->getName() : std::string();
}

std::string AIPathfinding::getVehicleStrategicMapName(int vehicle) const
{
    const VehicleInfo* v = used(vehicle);
    return v ? v->searchType->strategicMap->getName() : std::string();
}

IPathVehicle* AIPathfinding::getVehicle(int vehicle)
{
    const VehicleInfo* v = used(vehicle);
    return v ? v->searchType->vehicle.get() : nullptr;
}

unsigned AIPathfinding::getVehicleMinLevel(int vehicle) const
{
    const VehicleInfo* v = used(vehicle);
    return v ? static_cast<unsigned>(v->searchType->vehicle->getMinLevel()) : 0u;
}

unsigned AIPathfinding::getVehicleMaxLevel(int vehicle) const
{
    const VehicleInfo* v = used(vehicle);
    // The upper limit is the local map's, while getVehicleMinLevel() asks the path vehicle;
    // together they bound what setSmoothingLevel() accepts.
    return v ? v->searchType->map->localMap->getMaxLevel() : 0u;
}

// ---- definitions -------------------------------------------------------------------

bool AIPathfinding::addSearchMap(const std::string& name, bool water, float waterDepth, float maxSlopeDegrees,
                                 float brush, float clipHeight1, float clipHeight2, bool obstacles, unsigned minLevel,
                                 unsigned maxLevel)
{
    // All checks come before anything is made, so a refused map leaves m_maps as it was.
    const auto refuse = [&](const std::string& why) {
        warn("AI.addSearchMap " + name + ": " + why);
        return false;
    };
    if (!isPathMapName(name))
        return refuse("the name may hold only letters, digits, '_', '.' and '-', and no '..'");
    if (!finite({waterDepth, maxSlopeDegrees, brush, clipHeight1, clipHeight2}))
        return refuse("a value is no number");
    // The magnitude is tested, so negative radii down to -64 are accepted, as in setBrush().
    if (std::fabs(brush) > c_maxBrush)
        return refuse("the brush radius is above 64");
    // The shorter side of the map decides. With 11 bits, 2048 units, the highest level allowed by
    // the last test is 5, because 6 + 6 exceeds 11. The order of the tests matters with unsigned
    // values: minLevel > maxLevel is ruled out before the subtraction, which would wrap, and a
    // huge maxLevel before 6 is added to it.
    const unsigned bits = static_cast<unsigned>(std::min(MapPos::mSizeXInBits, MapPos::mSizeZInBits));
    if (minLevel > maxLevel || maxLevel > c_maxLevel || maxLevel - minLevel > c_maxLevelSpan || minLevel > 5 ||
        maxLevel + 6 > bits)
        return refuse("the levels " + std::to_string(minLevel) + " to " + std::to_string(maxLevel) +
                      " do not fit the map");
    auto map = std::make_unique<LocalMapInfo>();
    map->brush = brush;
    map->obstacles = obstacles;
    map->localSearch = m_maker->makeLocalSearch();
    map->strategicSearch = m_maker->makeStrategicSearch();
    map->clipHeights[0] = clipHeight1;
    map->clipHeights[1] = clipHeight2;
    map->localMap = m_maker->makeLocalMap(name, water, waterDepth, maxSlopeDegrees, minLevel, maxLevel,
                                          MapPos::mSizeXInBits, MapPos::mSizeZInBits);
    m_maps.push_back(std::move(map));
    return true;
}

// Returns true only when a new search type was made. A false result can still have added a
// vehicle: one without a type, or one that shares an existing type.
bool AIPathfinding::addSearchType(const std::string& vehicleName, unsigned searchMap, unsigned level)
{
    if (!isPathMapName(vehicleName)) {
        warn("AI.addSearchType " + vehicleName + ": the name may hold only letters, digits, '_', '.' and '-', "
             "and no '..'");
        return false;
    }
    // The largest unsigned value stands for no search map. The vehicle is listed by name and takes
    // up an index, but used() gives null for it.
    if (searchMap == ~0u) {
        auto vehicle = std::make_unique<VehicleInfo>();
        vehicle->name = vehicleName;
        m_vehicles.push_back(std::move(vehicle));
        return false;
    }
    LocalMapInfo* map = mapInfo(searchMap);
    if (map == nullptr)
        return false;
    // A level below the map's range is refused without a warning, one above it with a warning.
    // Past both tests the level lies within the map's range, which the clamp in
    // setSmoothingLevel() depends on.
    if (level < map->localMap->getMinLevel())
        return false;
    if (level > map->localMap->getMaxLevel()) {
        warn("AI.addSearchType " + vehicleName + ": level " + std::to_string(level) + " is above the map's " +
             std::to_string(map->localMap->getMaxLevel()));
        return false;
    }
    VehicleMapInfo* type = nullptr;
    // A type is identified by its map and level. If "tank" and then "jeep" are added on map 0 at
    // level 2, the first call makes the type and returns true; the second reuses it and returns
    // false. The strategic map keeps the name "tank" for both.
    for (const auto& t : m_types)
        if (t->searchMap == searchMap && t->vehicle->getMinLevel() == static_cast<int>(level))
            type = t.get();
    const bool created = type == nullptr;
    if (created) {
        auto made = std::make_unique<VehicleMapInfo>();
        made->searchMap = searchMap;
        made->map = map;
        made->vehicle = m_maker->makeVehicle(*map->localMap, getNVehicles(), static_cast<int>(level));
        made->strategicMap = m_maker->makeStrategicMap(vehicleName, *made->vehicle, MapPos::mSizeXInBits,
                                                       MapPos::mSizeZInBits);
        made->vehicle->setStrategicMap(made->strategicMap.get());
        // The raw pointer stays good after the move and when m_types grows, since the vector moves
        // the unique_ptr and not the object it owns.
        type = made.get();
        m_types.push_back(std::move(made));
    }
    auto vehicle = std::make_unique<VehicleInfo>();
    vehicle->name = vehicleName;
    vehicle->smoothingLevel = type->vehicle->getMinLevel();
    vehicle->searchType = type;
    m_vehicles.push_back(std::move(vehicle));
    return created;
}

void AIPathfinding::setSearchMapMaxSlope(unsigned map, float radians)
{
    // An unknown map or a value that is not finite changes nothing. The unit here is radians,
    // whereas addSearchMap() takes degrees.
    if (LocalMapInfo* m = mapInfo(map); m && std::isfinite(radians))
        m->localMap->setMaxSlope(radians);
}

float AIPathfinding::getSearchMapMaxSlope(unsigned map) const
{
    const LocalMapInfo* m = mapInfo(map);
    return m ? m->localMap->getMaxSlope() : 0.0f;
}

void AIPathfinding::setWaterDepth(unsigned map, float depth)
{
    if (LocalMapInfo* m = mapInfo(map); m && std::isfinite(depth))
        m->localMap->setWaterDepth(depth);
}

float AIPathfinding::getWaterDepth(unsigned map) const
{
    const LocalMapInfo* m = mapInfo(map);
    return m ? m->localMap->getWaterDepth() : 0.0f;
}

void AIPathfinding::setWaterCutOffDepth(unsigned map, float depth)
{
    if (LocalMapInfo* m = mapInfo(map); m && std::isfinite(depth))
        m->localMap->setWaterCutOffDepth(depth);
}

float AIPathfinding::getWaterCutOffDepth(unsigned map) const
{
    const LocalMapInfo* m = mapInfo(map);
    return m ? m->localMap->getWaterCutOffDepth() : 0.0f;
}

void AIPathfinding::setBrush(unsigned map, float radius)
{
    LocalMapInfo* m = mapInfo(map);
    if (m == nullptr)
        return;
    if (!std::isfinite(radius) || std::fabs(radius) > c_maxBrush) {
        sarn::Debug(sarn::c_DTWarning) << "AI.setBrush: the radius " << radius << " lies outside -64 to 64";
        return;
    }
    // Only stored here; the brush shape is made from it when updateLocalMap() next runs, so an
    // existing map does not change until it is rebuilt.
    m->brush = radius;
}

float AIPathfinding::getBrush(unsigned map) const
{
    const LocalMapInfo* m = mapInfo(map);
    return m ? m->brush : 0.0f;
}

void AIPathfinding::setMapSpawnPoints(unsigned map, const std::list<sarn::Vec2>& points)
{
    // Replaces the whole list, which is handed to the local map at its next update.
    if (LocalMapInfo* m = mapInfo(map))
        m->spawnPoints = points;
}

void AIPathfinding::setSmoothing(unsigned vehicle, unsigned value)
{
    // Capped at the largest int, because a greater unsigned value would turn negative in the cast.
    // Vehicles without a search type accept a smoothing value too, unlike a smoothing level.
    if (vehicle < m_vehicles.size())
        m_vehicles[vehicle]->smoothing = static_cast<int>(std::min(value, 0x7fffffffu));
}

int AIPathfinding::getSmoothing(int vehicle) const
{
    if (vehicle < 0 || static_cast<std::size_t>(vehicle) >= m_vehicles.size())
        return c_defaultSmoothing;
    return m_vehicles[static_cast<std::size_t>(vehicle)]->smoothing;
}

void AIPathfinding::setSmoothingLevel(unsigned vehicle, unsigned level)
{
    // used() takes an int, so an index above 0x7fffffff arrives as a negative number and is
    // refused there before it can index m_vehicles.
    const VehicleInfo* v = used(vehicle);
    if (v == nullptr)
        return;
    const unsigned low = static_cast<unsigned>(v->searchType->vehicle->getMinLevel());
    const unsigned high = v->searchType->map->localMap->getMaxLevel();
    // With a vehicle level of 1 and a map maximum of 4, a request for 7 is stored as 4 and one for
    // 0 as 1.
    m_vehicles[vehicle]->smoothingLevel = static_cast<int>(std::clamp(level, low, high));
}

int AIPathfinding::getSmoothingLevel(int vehicle) const
{
    if (vehicle < 0 || static_cast<std::size_t>(vehicle) >= m_vehicles.size())
        return 0;
    return m_vehicles[static_cast<std::size_t>(vehicle)]->smoothingLevel;
}

void AIPathfinding::setLocalLevelCost(unsigned vehicle, const std::vector<unsigned>& costs)
{
    const VehicleInfo* v = used(vehicle);
    if (v == nullptr)
        return;
    // The whole list is checked before any of it is applied, so one excessive cost leaves all the
    // old costs in place.
    for (unsigned cost : costs)
        if (cost > c_maxLevelCost) {
            warn("AI.setLocalLevelCost: the cost " + std::to_string(cost) + " is above 65536");
            return;
        }
    // The costs belong to the search type, so they change for each vehicle that shares it.
    v->searchType->vehicle->setLocalLevelCost(costs);
}

// ---- generating, loading, checking, clearing ---------------------------------------

void AIPathfinding::updateLocalMap(LocalMapInfo& map, const std::string& folder)
{
    const Brush brush = LocalMap::makeDiscBrush(map.brush);
    {
        // On a first build there is no file to read, so the load's result is ignored and update()
        // runs either way. The guard covers the load alone, not the update and saves that follow.
        const MissingPathMapsExpected firstBuild;
        map.localMap->loadRawFile(folder);
    }
    map.localMap->update(brush, map.spawnPoints, map.clipHeights, 2, m_passFlags, map.obstacles);
    map.localMap->saveRawFile(folder);
    map.localMap->save8BitRawFile(folder);
}

bool AIPathfinding::rebuildStrategicMap(VehicleMapInfo& type, const std::string& folder)
{
    {
        const MissingPathMapsExpected firstBuild;
        type.strategicMap->load(folder);
    }
    type.strategicMap->update();
    return type.strategicMap->save(folder);
}

std::string AIPathfinding::createSearchMaps(unsigned vehicle)
{
    const VehicleInfo* v = used(vehicle);
    if (v == nullptr)
        return {};
    // Has to live until updateLocalMap() returns, since objects look for their AI meshes during
    // the update.
    MeshLoaderForBuild meshes;
    updateLocalMap(*v->searchType->map, getPathfindingFolder());
    return "Local search map for " + v->name + ":" + v->searchType->map->localMap->getName() + " created";
}

std::string AIPathfinding::createAllSearchMaps()
{
    // One loader serves the whole loop, so a mesh loaded for one map is reused from the cache for
    // the next.
    MeshLoaderForBuild meshes;
    const std::string folder = getPathfindingFolder();
    std::ostringstream out;
    for (const auto& map : m_maps) {
        updateLocalMap(*map, folder);
        out << "Local search map " << map->localMap->getName() << " created " << std::endl;
    }
    return out.str();
}

std::string AIPathfinding::createSearchTypes(unsigned vehicle) { return strategicMapsFor(vehicle, true); }

std::string AIPathfinding::strategicMapsFor(unsigned vehicle, bool fromFiles)
{
    const VehicleInfo* v = used(vehicle);
    if (v == nullptr)
        return {};
    const std::string folder = getPathfindingFolder();
    IPathLocalMap& local = *v->searchType->map->localMap;
    // Without fromFiles the local map is used as it stands in memory, which is right only just
    // after it was built. A failed load returns before the strategic map is touched.
    if (fromFiles && !local.loadRawFile(folder))
        return "Unable to load local map " + v->name + ":" + local.getName();
    rebuildStrategicMap(*v->searchType, folder);
    std::ostringstream out;
    out << "Strategic search map created for " << v->name << ":" << v->searchType->strategicMap->getName()
        << std::endl;
    return out.str();
}

std::string AIPathfinding::createAllSearchTypes() { return allStrategicMaps(true); }

std::string AIPathfinding::allStrategicMaps(bool fromFiles)
{
    const std::string folder = getPathfindingFolder();
    // All local maps are loaded before the first strategic map is rebuilt, so a missing file stops
    // the run with no strategic map changed.
    for (const auto& type : m_types)
        if (fromFiles && !type->map->localMap->loadRawFile(folder))
            return "Unable to load local map " + type->map->localMap->getName() +
                   " that is necessary for the generation of the strategic map.";
    std::ostringstream out;
    for (const auto& type : m_types) {
        rebuildStrategicMap(*type, folder);
        out << "Strategic search map created for " << type->strategicMap->getName() << "." << std::endl;
    }
    return out.str();
}

std::string AIPathfinding::createMaps(unsigned vehicle)
{
    const VehicleInfo* v = used(vehicle);
    if (v == nullptr)
        return {};
    // The text is put together in one expression whose operands run from left to right, as C++17
    // guarantees for <<. The local map is therefore built before strategicMapsFor() reads it.
    std::ostringstream out;
    // The local maps just built are at hand: read back, a failed write
    // would give the strategic map an older copy.
    out << "Loading maps for " << v->name << std::endl << createSearchMaps(vehicle) << std::endl
        << strategicMapsFor(vehicle, false);
    return out.str();
}

std::string AIPathfinding::createAllMaps()
{
    std::ostringstream out;
    // Depends on the same left-to-right order: the strategic maps are made from the local maps
    // that the first call has just left in memory.
    out << createAllSearchMaps() << std::endl << allStrategicMaps(false);
    return out.str();
}

bool AIPathfinding::loadSearchMaps()
{
    const std::string folder = getPathfindingFolder();
    // Stops at the first map that fails; those before it stay loaded and those after it are not
    // tried. loadSearchTypes() works the same way.
    for (const auto& map : m_maps)
        if (!map->localMap->loadRawFile(folder))
            return false;
    return true;
}

bool AIPathfinding::loadSearchTypes()
{
    const std::string folder = getPathfindingFolder();
    for (const auto& type : m_types)
        if (!type->strategicMap->load(folder))
            return false;
    return true;
}

bool AIPathfinding::loadMaps() { return loadSearchMaps() && loadSearchTypes(); }

// Compares the two maps in memory in two passes and stops at the first conflict. It works one way
// only: each place the strategic map claims must have local pixel 0, but a pixel of 0 that the
// strategic map does not claim is not reported.
bool AIPathfinding::validateSearchType(const VehicleMapInfo& type) const
{
    const IPathLocalMap& local = *type.map->localMap;
    const IPathStrategicMap& strategic = *type.strategicMap;
    const int level = type.vehicle->getMinLevel();
    for (std::int32_t z = 0; z < MapPos::mSizeZ; z += 64)
        for (std::int32_t x = 0; x < MapPos::mSizeX; x += 64) {
            const MapPos corner(x, 0, z);
            StrategicCellView cell;
            if (!strategic.getCell(corner, cell))
                continue;
            // The low four bits of used are counted, not read by position: 0101 in binary means
            // two areas, which are then asked for as 0 and 1.
            const int areas = std::popcount(cell.used & 15u);
            for (int area = 0; area < areas; ++area)
                if (local.getPixel(level, strategic.getPosition(corner, area)) != 0)
                    return false;
        }
    // One sample for each pixel of the vehicle's level, which is 2^level units wide: level 2 steps
    // by 4. The cap at 30 keeps the shift from reaching the sign bit of a 32-bit integer.
    const std::int32_t step = std::int32_t(1) << std::min(level, 30);
    for (std::int32_t z = 0; z < MapPos::mSizeZ; z += step)
        for (std::int32_t x = 0; x < MapPos::mSizeX; x += step) {
            const MapPos p(x, 0, z);
            if (strategic.getStrategicCellInfoNo(p) != -1 && local.getPixel(level, p) != 0)
                return false;
        }
    return true;
}

// Empty text means no conflict was found; otherwise there is one line for each search type that
// fails.
std::string AIPathfinding::validateMaps()
{
    std::ostringstream out;
    for (const auto& type : m_types)
        if (!validateSearchType(*type))
            out << type->map->localMap->getName() << ":" << type->strategicMap->getName() << " is incompatible"
                << std::endl;
    return out.str();
}

void AIPathfinding::clearMaps()
{
    // Cleared from the pointing end: vehicles hold raw pointers to types, and types to maps, so no
    // entry is left pointing at a deleted one.
    m_vehicles.clear();
    m_types.clear();
    m_maps.clear();
}

bool AIPathfinding::reset()
{
    // Does what the destructor does, then puts the obstacle limits back to 1 and 10. Search maps,
    // types and vehicles have to be defined again afterwards.
    clearMaps();
    destroyAStars();
    m_obstacleMaxSpeed = 1.0f;
    m_obstacleMaxAge = 10.0f;
    return true;
}

std::string AIPathfinding::compileAIMeshes()
{
    warn("Unsupported function");
    return "Unsupported function";
}

} // namespace kelv::vh::ai
