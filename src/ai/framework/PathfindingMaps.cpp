/*
 * Puts the real maps, vehicles and A* searches behind the interfaces of the path-finding front
 * end. The maker builds a local map, then a vehicle on it, then a strategic map on the vehicle,
 * which is told of that map through setStrategicMap. A search description is set up over a vehicle
 * and given to a search, which runs it and then writes out the path. The adapters find each
 * other's inner objects by dynamic cast, so only objects made here work together. Map builds share
 * one helper that asks the AI about world objects, and heights come from the process-wide terrain.
 */
#include "ai/framework/PathfindingMaps.h"

#include <algorithm>

#include "ai/core/IAIMeshLoader.h"
#include "ai/core/AIEnums.h"
#include "ai/core/IAIObject.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/pathfinding/AStar.h"
#include "ai/pathfinding/AStarLocalSearch.h"
#include "ai/pathfinding/AStarStrategicSearch.h"
#include "ai/pathfinding/IMapBuildObjects.h"
#include "ai/pathfinding/LocalMap.h"
#include "ai/pathfinding/StrategicMap.h"
#include "ai/pathfinding/Vehicle.h"
#include "world/ITerrain.h"

namespace kelv::vh::ai {

namespace {

// The door portals of a cover object: the loopholes its mesh holds, with
// the normals and centres its template worked out.
class CoverPortals final : public IMapCover {
public:
    // The cover counts in unsigned numbers and the map builder in int, so a count above 2147483647
    // is held at that value instead of turning negative.
    int getPortalCount() override { return static_cast<int>(std::min(cover->getPortalCount(), c_most)); }
    int getPortalVertexCount(int portal) override
    {
        return static_cast<int>(std::min(cover->getPortalVertexCount(static_cast<unsigned>(portal)), c_most));
    }
    sarn::Vec3 getPortalVertex(int portal, int corner) override
    {
        return cover->getPortalVertex(static_cast<unsigned>(portal), static_cast<unsigned>(corner));
    }
    sarn::Vec3 getPortalNormal(int portal) override { return cover->getPortalNormal(static_cast<unsigned>(portal)); }
    sarn::Vec3 getPortalCenter(int portal) override { return cover->getPortalCenter(static_cast<unsigned>(portal)); }

    static constexpr unsigned c_most = 0x7FFFFFFF;
    // Aimed by BuildObjects::getCover before the portals are handed out. The calls above go
    // straight through it, so it must not be null when they run.
    AIObjectCover* cover = nullptr;
};

// What a build asks of the AI: the kinds of an object's AI template that
// decide how it is drawn, whether it moves, its cover portals and the AI
// meshes the loader finds.
class BuildObjects final : public IMapBuildObjects {
public:
    // Without an AI object the traits keep their defaults. An AI object that is not an AIObject
    // fills in only hasAIObject and mobile, because the kinds are asked of the concrete class.
    Traits getTraits(sarn::world::IObject* object) override
    {
        Traits traits{};
        if (IAIObject* ai = aiObjectOf(object)) {
            traits.hasAIObject = true;
            traits.mobile = ai->getPlugIn(AIOFMobile) != nullptr;
            if (auto* known = dynamic_cast<AIObject*>(ai)) {
                traits.noRender = known->isOfType(ITNoRender);
                traits.noChildRender = known->isOfType(ITNoChildRender);
                traits.scaleRender = known->isOfType(ITScaleRender);
                traits.structure = known->isOfType(ITStructure);
            }
        }
        return traits;
    }
    // One object at a time: the answer holds until the next call.
    IMapCover* getCover(sarn::world::IObject* object) override
    {
        // A dynamic_cast of null gives null, so an object without an AI object goes the same way
        // as one without a cover plug-in, and both are answered with no cover.
        auto* known = dynamic_cast<AIObject*>(aiObjectOf(object));
        m_portals.cover = known ? dynamic_cast<AIObjectCover*>(known->getAIPlugIn(AIOFCover)) : nullptr;
        return m_portals.cover ? &m_portals : nullptr;
    }
    sarn::collision::ICollisionMesh* getAIMesh(sarn::geom::IGeometry* geometry) override
    {
        // The loader may not exist yet or any longer; the build then gets no AI mesh, just as for
        // a null geometry.
        return IAIMeshLoader::instance && geometry ? IAIMeshLoader::instance->getAIMesh(geometry) : nullptr;
    }

private:
    CoverPortals m_portals;
};

// One helper serves all local maps. It is made at first use and lasts to the end of the process,
// so the pointer given to each map stays good. Its cover portals are shared as well, so two maps
// must not be built at the same time.
BuildObjects& buildObjects()
{
    static BuildObjects objects;
    return objects;
}

class RealLocalMap final : public IPathLocalMap {
public:
    // The map starts with the terrain present at this moment, which may be none. update and
    // vehicleOf set it again, because a map can outlast the terrain it was made with.
    RealLocalMap(const std::string& name, bool water, float depth, float slopeDegrees, unsigned minLevel,
                 unsigned maxLevel, int sizeX, int sizeZ)
        : map(name, sarn::collision::terrainBase, water, depth, slopeDegrees, minLevel, maxLevel, sizeX, sizeZ)
    {
        map.setBuildContext(MapBuildContext{nullptr, &buildObjects()});
    }
    const std::string& getName() const override { return map.getName(); }
    unsigned getMinLevel() const override { return map.getMinLevel(); }
    unsigned getMaxLevel() const override { return map.getMaxLevel(); }
    // Gives 1 for whatever cannot be looked up: a level below the smallest, a level without cells
    // or a position off the map. Callers may therefore probe past the edge without a test of their
    // own.
    unsigned getPixel(int level, const MapPos& p) const override
    {
        // The smallest level is made signed for the comparison. Compared as unsigned, a level of
        // -1 would become 4294967295 and pass as high enough.
        const CellMap* cells = level >= static_cast<int>(map.getMinLevel()) ? map.getLevelMap(level) : nullptr;
        // Sizes are kept as powers of two: with 10 bits x runs from 0 to 1023, and 1024 is already
        // outside.
        if (cells == nullptr || p.x < 0 || p.z < 0 || p.x >= (1 << map.getMapSizeXInBits()) ||
            p.z >= (1 << map.getMapSizeZInBits()))
            return 1;
        return cells->getPixel(p);
    }
    float getWaterDepth() const override { return map.mWaterDepth; }
    void setWaterDepth(float depth) override { map.mWaterDepth = depth; }
    float getWaterCutOffDepth() const override { return map.mWaterCutOffDepth; }
    void setWaterCutOffDepth(float depth) override { map.mWaterCutOffDepth = depth; }
    float getMaxSlope() const override { return map.mMaxSlope; }
    // Radians here, but degrees when the map is made: a limit of 45 given to makeLocalMap
    // corresponds to about 0.785 here.
    void setMaxSlope(float radians) override { map.mMaxSlope = radians; }
    bool loadRawFile(const std::string& folder) override { return map.loadRawFile(folder); }
    bool saveRawFile(const std::string& folder) override { return map.saveRawFile(folder); }
    bool save8BitRawFile(const std::string& folder) override { return map.save8BitRawFile(folder); }
    void update(const Brush& brush, const std::list<sarn::Vec2>& spawnPoints, const float* clipHeights, int clipCount,
                unsigned passFlags, bool obstacles) override
    {
        // Has to come before the build, which would otherwise work on the terrain of the last
        // set-up instead of the present one.
        map.setTerrain(sarn::collision::terrainBase);
        map.update(MapPos(), MapPos(), brush, spawnPoints, clipHeights, clipCount, 0, passFlags, obstacles);
    }

    // Open to the other adapters because RealVehicle is built on its address; the local map must
    // therefore stay in place and outlive its vehicles.
    LocalMap map;
};

class RealStrategicMap;

class RealVehicle final : public IPathVehicle {
public:
    // The vehicle keeps a pointer to the map inside the adapter, not to the adapter, and vehicleOf
    // later reaches the map through it.
    RealVehicle(RealLocalMap& map, int id, int level) : vehicle(&map.map, id, level, nullptr) {}
    int getMinLevel() const override { return vehicle.getMinLevel(); }
    int getMaxLevel() const override { return vehicle.getMaxLevel(); }
    const std::vector<std::uint32_t>& getLevelCosts() const override { return vehicle.getLevelCosts(); }
    void setLocalLevelCost(const std::vector<unsigned>& costs) override { vehicle.setLocalLevelCost(costs); }
    void setStrategicMap(IPathStrategicMap* map) override;

    Vehicle vehicle;
};

class RealStrategicMap final : public IPathStrategicMap {
public:
    RealStrategicMap(const std::string& name, RealVehicle& vehicle, int sizeX, int sizeZ)
        : map(name, &vehicle.vehicle, sizeX, sizeZ)
    {
    }
    const std::string& getName() const override { return map.getName(); }
    int getStrategicCellInfoNo(const MapPos& p) const override { return map.getStrategicCellInfoNo(p); }
    MapPos getPosition(const MapPos& p, int area) const override { return map.getPosition(p, area); }
    bool getCell(const MapPos& p, StrategicCellView& out) const override
    {
        // The view is cleared first, so a caller gets empty values and not old ones when there is
        // no cell at the position.
        out = {};
        const StrategicMap::StrategicCell* cell = map.cellAt(p.x, p.z);
        if (cell == nullptr)
            return false;
        // Only the upper four bits of the byte matter here: from 0x35 the shift takes 3 and drops
        // the 5.
        out.used = cell->bytes[12] >> 4;
        // The region flag shares its bit with the first area's x offset.
        out.region = (cell->bytes[4] & 0x40u) != 0;
        return true;
    }
    void getStrategicPositionWithInRadius(const MapPos& p, std::vector<MapPos>& out, float radius) override
    {
        map.getStrategicPositionWithInRadius(p, out, radius);
    }
    bool load(const std::string& folder) override { return map.load(folder); }
    bool save(const std::string& folder) override { return map.save(folder); }
    void update() override { map.update(MapPos(), MapPos()); }

    StrategicMap map;
};

// Stands below RealStrategicMap because the cast and the access to its map need the complete
// class. Null, or a map of another make, reaches the vehicle as null.
void RealVehicle::setStrategicMap(IPathStrategicMap* map)
{
    auto* real = dynamic_cast<RealStrategicMap*>(map);
    vehicle.setStrategicMap(real ? &real->map : nullptr);
}

// Searches read heights from the terrain of the level now running.
Vehicle* vehicleOf(IPathVehicle* vehicle)
{
    auto* real = dynamic_cast<RealVehicle*>(vehicle);
    // Null and vehicles of another make give null, which the callers that set up a search pass on
    // as it is; only getLevel answers it by itself.
    if (real == nullptr)
        return nullptr;
    // Set-ups of both kinds of search pass through here, so the terrain is renewed each time and a
    // pointer left from an earlier level is not used for heights. A vehicle without a local map is
    // passed over.
    if (LocalMap* map = real->vehicle.getLocalMap())
        map->setTerrain(sarn::collision::terrainBase);
    return &real->vehicle;
}

// Holds the description of a local search. The calls here only prepare it; the search itself
// starts when the description is given to RealSearch.
class RealLocalSearch final : public IPathLocalSearch {
public:
    void initNormal(IPathVehicle* vehicle, const MapPos& from, const MapPos& to, float tolerance,
                    float last) override
    {
        search.initNormal(vehicleOf(vehicle), from, to, tolerance, last);
    }
    // from is open to change here, unlike in initNormal, so the caller should go on with the value
    // it finds afterwards and not with its own copy.
    bool initRestrictedNormal(IPathVehicle* vehicle, MapPos& from, const MapPos& to,
                              const std::vector<std::pair<sarn::Pos2, float>>& restrictions, float tolerance,
                              float last) override
    {
        return search.initRestrictedNormal(vehicleOf(vehicle), from, to, restrictions, tolerance, last);
    }
    void initSearchBox(IPathVehicle* vehicle, const MapPos& p) override
    {
        search.initSearchBox(vehicleOf(vehicle), p);
    }
    void initSearchBox(IPathVehicle* vehicle, const MapPos& a, const MapPos& b) override
    {
        search.initSearchBox(vehicleOf(vehicle), a, b);
    }
    void getSearchBox(MapPos& min, MapPos& max) const override { search.getSearchBox(min, max); }
    int getLevel(IPathVehicle* vehicle, MapPos& p) override
    {
        Vehicle* v = vehicleOf(vehicle);
        // -1 means that there was no vehicle of this kind to ask. p may be changed by the call, as
        // it is passed on by reference.
        return v ? AStarLocalSearch::getLevel(v, p) : -1;
    }

    AStarLocalSearch search;
};

// The strategic counterpart takes the corners of its search box along with the start and the goal,
// in a single call.
class RealStrategicSearch final : public IPathStrategicSearch {
public:
    void init(IPathVehicle* vehicle, const MapPos& from, const MapPos& to, float tolerance, const MapPos& boxMin,
              const MapPos& boxMax) override
    {
        search.init(vehicleOf(vehicle), from, to, tolerance, boxMin, boxMax);
    }

    AStarStrategicSearch search;
};

// The A* description behind a front-end search description; null for one
// that was not set up over a vehicle of these maps.
AStarType* typeOf(IPathSearchType* type)
{
    // The result points into the description itself, so the description has to live for as long as
    // the engine works on it, pauses between resumed runs included.
    if (auto* local = dynamic_cast<RealLocalSearch*>(type))
        return &local->search;
    if (auto* strategic = dynamic_cast<RealStrategicSearch*>(type))
        return &strategic->search;
    return nullptr;
}

// One engine carries the state from a search to its path: makePath and makeFillPath name no
// description and so draw on what this same object searched. Searches that overlap in time each
// need their own RealSearch.
class RealSearch final : public IPathSearch {
public:
    bool search(IPathSearchType* type) override
    {
        AStarType* t = typeOf(type);
        // A description of another make is answered like a search that failed, without touching
        // the engine.
        return t != nullptr && engine.search(t);
    }
    bool performSearch(IPathSearchType* type, bool resume, bool& outOfTime, const double& budget) override
    {
        // Set before the early return, so that a refused search is not taken for one that ran out
        // of time and could be resumed.
        outOfTime = false;
        AStarType* t = typeOf(type);
        // A new search cannot start without a description. A resumed one may come with null, since
        // the engine goes on from the state it already holds.
        if (t == nullptr && !resume)
            return false;
        return engine.performSearch(t, resume, outOfTime, budget);
    }
    int makePath(MapPos* out, int max, int* values) override { return engine.makePath(out, max, values); }
    int makePath(sarn::WrappedArray<MapPos>& out, int max, int* values) override
    {
        return engine.makePath(out, max, values);
    }
    int makePath(IPathBuffer& out) override { return engine.makePath(out); }
    int makeFillPath(MapPos* out, int max, int* values) override { return engine.makeFillPath(out, max, values); }
    void restore() override { engine.restore(); }

    AStar engine;
};

// Keeps no record of what it makes: each object belongs to the caller, who has to let vehicles go
// before the local map they stand on.
class PathfindingMaps final : public IPathMapMaker {
public:
    std::unique_ptr<IPathLocalMap> makeLocalMap(const std::string& name, bool water, float waterDepth,
                                                float maxSlopeDegrees, unsigned minLevel, unsigned maxLevel,
                                                int sizeXInBits, int sizeZInBits) override
    {
        return std::make_unique<RealLocalMap>(name, water, waterDepth, maxSlopeDegrees, minLevel, maxLevel,
                                              sizeXInBits, sizeZInBits);
    }
    std::unique_ptr<IPathVehicle> makeVehicle(IPathLocalMap& map, int vehicleId, int level) override
    {
        // A cast to a reference throws std::bad_cast for a map of another make, whereas the
        // pointer casts of the searches give null. makeStrategicMap treats a foreign vehicle in
        // the same way.
        return std::make_unique<RealVehicle>(dynamic_cast<RealLocalMap&>(map), vehicleId, level);
    }
    std::unique_ptr<IPathStrategicMap> makeStrategicMap(const std::string& name, IPathVehicle& vehicle,
                                                        int sizeXInBits, int sizeZInBits) override
    {
        return std::make_unique<RealStrategicMap>(name, dynamic_cast<RealVehicle&>(vehicle), sizeXInBits,
                                                  sizeZInBits);
    }
    // Comes without a vehicle or positions, so one of its set-up calls has to run before it is
    // given to a search.
    std::unique_ptr<IPathLocalSearch> makeLocalSearch() override { return std::make_unique<RealLocalSearch>(); }
    std::unique_ptr<IPathStrategicSearch> makeStrategicSearch() override
    {
        return std::make_unique<RealStrategicSearch>();
    }
    std::unique_ptr<IPathSearch> makeSearch() override { return std::make_unique<RealSearch>(); }
};

} // namespace

// The one entry from outside: the classes above are local to this place and are reached only
// through the interfaces that the maker returns.
std::unique_ptr<IPathMapMaker> makePathfindingMaps() { return std::make_unique<PathfindingMaps>(); }

} // namespace kelv::vh::ai
