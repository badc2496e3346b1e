#pragma once
// The AI's one front end to the level's path maps. It keeps the search maps
// (a multi-level passability map with the parameters it is generated from),
// the search types (a search map used at one level, with its vehicle
// description and coarse strategic map) and the vehicles (named entries that
// point to a search type or to none), generates their files into the level's
// "Pathfinding/" folder, loads and checks them, answers position queries, runs
// whole and time-budgeted searches from a pool of A* searches, and traces
// lines over a vehicle's level map.
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "ai/core/IAIPathfinding.h"
#include "ai/core/PathMaps.h"
#include "ai/framework/AIServices.h"

namespace kelv::vh::ai {

class AIPathfinding : public IAIPathfinding, public IAIPathfindingSetup {
public:
    // Map levels, brush radii, level costs and the A* pool as scripts may set them.
    static constexpr unsigned c_maxLevel = 16;
    static constexpr unsigned c_maxLevelSpan = 6;
    static constexpr float c_maxBrush = 64.0f;
    static constexpr unsigned c_maxLevelCost = 1u << 16;
    static constexpr unsigned c_maxAStarResources = 64;
    static constexpr int c_defaultSmoothing = 5;

    struct LocalMapInfo {
        float brush = 0.0f;
        bool obstacles = false;
        std::unique_ptr<IPathLocalSearch> localSearch;
        std::unique_ptr<IPathStrategicSearch> strategicSearch;
        float clipHeights[2] = {0.0f, 0.0f};
        std::list<sarn::Vec2> spawnPoints;
        std::unique_ptr<IPathLocalMap> localMap;
    };

    struct VehicleMapInfo {
        unsigned searchMap = 0;
        std::unique_ptr<IPathVehicle> vehicle;
        std::unique_ptr<IPathStrategicMap> strategicMap;
        LocalMapInfo* map = nullptr;
    };

    struct VehicleInfo {
        std::string name;
        int smoothing = c_defaultSmoothing;
        int smoothingLevel = 0;
        VehicleMapInfo* searchType = nullptr; // null: not used
    };

    // The maps come from the services' maker; without one the maps are there
    // but hold nothing: every position blocked, every file missing.
    explicit AIPathfinding(const AIServices& services);
    ~AIPathfinding() override;
    AIPathfinding(const AIPathfinding&) = delete;
    AIPathfinding& operator=(const AIPathfinding&) = delete;

    // ---- counts, names and levels
    int getNSearchMaps() const override { return static_cast<int>(m_maps.size()); }
    int getNSearchTypes() const override { return static_cast<int>(m_types.size()); }
    int getNVehicles() const override { return static_cast<int>(m_vehicles.size()); }
    bool isVehicleUsed(int vehicle) const override;
    bool setNSearchMaps(unsigned) override { return true; }
    bool setNSearchTypes(unsigned) override { return true; }
    std::string getVehicleName(int vehicle) const override;
    int getVehicleIndex(const std::string& name) const override;
    std::string getVehicleLocalMapName(int vehicle) const override;
    std::string getVehicleStrategicMapName(int vehicle) const override;
    IPathVehicle* getVehicle(int vehicle) override;
    unsigned getVehicleMinLevel(int vehicle) const override;
    unsigned getVehicleMaxLevel(int vehicle) const override;

    // ---- definitions
    bool addSearchMap(const std::string& name, bool water, float waterDepth, float maxSlopeDegrees, float brush,
                      float clipHeight1, float clipHeight2, bool obstacles, unsigned minLevel,
                      unsigned maxLevel) override;
    bool addSearchType(const std::string& vehicleName, unsigned searchMap, unsigned level) override;
    void setSearchMapMaxSlope(unsigned map, float radians) override;
    float getSearchMapMaxSlope(unsigned map) const override;
    void setWaterDepth(unsigned map, float depth) override;
    float getWaterDepth(unsigned map) const override;
    void setWaterCutOffDepth(unsigned map, float depth) override;
    float getWaterCutOffDepth(unsigned map) const override;
    void setBrush(unsigned map, float radius) override;
    float getBrush(unsigned map) const override;
    void setMapSpawnPoints(unsigned map, const std::list<sarn::Vec2>& points) override;
    void setSmoothing(unsigned vehicle, unsigned value) override;
    int getSmoothing(int vehicle) const override;
    void setSmoothingLevel(unsigned vehicle, unsigned level) override;
    int getSmoothingLevel(int vehicle) const override;
    void setLocalLevelCost(unsigned vehicle, const std::vector<unsigned>& costs) override;

    // ---- generating, loading, checking, clearing
    std::string createSearchMaps(unsigned vehicle) override;
    std::string createSearchTypes(unsigned vehicle) override;
    std::string createMaps(unsigned vehicle) override;
    std::string createAllSearchMaps() override;
    std::string createAllSearchTypes() override;
    std::string createAllMaps() override;
    std::string validateMaps() override;
    bool loadSearchMaps() override;
    bool loadSearchTypes() override;
    bool loadMaps() override;
    void clearMaps() override;
    bool reset() override;

    // ---- map pass flags and drawing
    void setLandscapeRendering(bool on) override { setPass(1u, on); }
    bool getLandscapeRendering() const override { return (m_passFlags & 1u) != 0; }
    void setFloodingRendering(bool on) override { setPass(2u, on); }
    bool getFloodingRendering() const override { return (m_passFlags & 2u) != 0; }
    void setObjectsRendering(bool on) override { setPass(4u, on); }
    bool getObjectsRendering() const override { return (m_passFlags & 4u) != 0; }
    void setTriRemovalRendering(bool on) override { setPass(8u, on); }
    bool getTriRemovalRendering() const override { return (m_passFlags & 8u) != 0; }
    void setObjectLocalRendering(bool on) override { setPass(16u, on); }
    bool getObjectLocalRendering() const override { return (m_passFlags & 16u) != 0; }
    unsigned getPassFlags() const { return m_passFlags; }
    void setAIMeshRendering(bool on) override { m_aiMeshRendering = on; }
    bool getAIMeshRendering() const override { return m_aiMeshRendering; }
    void draw(sarn::rend::IRenderView*) override {}
    std::string compileAIMeshes() override;
    void setDebugLevel(unsigned level) override { m_debugLevel = level; }
    unsigned getDebugLevel() const override { return m_debugLevel; }
    void setPotentialObstacleMaxSpeed(float speed) override { m_obstacleMaxSpeed = speed; }
    float getPotentialObstacleMaxSpeed() const override { return m_obstacleMaxSpeed; }
    void setPotentialObstacleMaxAge(float seconds) override { m_obstacleMaxAge = seconds; }
    float getPotentialObstacleMaxAge() const override { return m_obstacleMaxAge; }

    // ---- position and strategic area queries
    bool isValidPosition(int vehicle, const MapPos& p) override;
    bool isValidPosition(int vehicle, const MapPos& p, unsigned level) override;
    bool isValidPosition(int vehicle, const sarn::Vec2& p) override;
    bool isValidPosition(int vehicle, const sarn::Vec2& p, unsigned level) override;
    int getLevel(int vehicle, const sarn::Pos3& p) override;
    int getLevel(int vehicle, MapPos& p) override;
    bool areInSameBox(int vehicle, const sarn::Vec3& a, const sarn::Vec3& b) override;
    bool areInSameBox(int vehicle, const MapPos& a, const MapPos& b) override;
    bool getBox(int vehicle, const sarn::Pos2& p, sarn::Pos2& min, sarn::Pos2& max, sarn::Pos2& centre) override;
    bool getBox(int vehicle, const sarn::Pos2& a, const sarn::Pos2& b, sarn::Pos2& min, sarn::Pos2& max,
                sarn::Pos2& centre) override;
    void getSearchBox(int vehicle, const MapPos& p, MapPos& first, MapPos& second) override;
    bool getEncodedMapPos(int vehicle, const MapPos& p, MapPos& out) override;
    bool getStrategicPosition(int vehicle, const MapPos& p, MapPos& out) override;
    MapPos getStrategicPosition(unsigned vehicle, const MapPos& p, unsigned area) override;
    void getStrategicPositionFromEncMapPos(int vehicle, const MapPos& encoded, MapPos& out) override;
    int areaInStrategicRegionCount(unsigned vehicle, const MapPos& p, bool* inRegion) override;
    unsigned getAreaId(unsigned vehicle, unsigned area, const MapPos& p) override;
    bool isInSameStrategicArea(int vehicle, const MapPos& a, const MapPos& b) override;
    bool checkStrategicPositionForAll(const MapPos& p) override;

    // ---- the A* pool
    bool setNAStarResources(unsigned n) override;
    unsigned getNAStarResources() const override { return m_aStarCount; }
    bool requireAStar(int& id) override;
    void releaseAStar(int& id) override;
    // Null for an id without a search object.
    IPathSearch* getAStarResource(int id) const;

    // ---- searches
    bool localSearch(int id, int vehicle, const sarn::Vec3& from, const sarn::Vec3& to, float tolerance,
                     int maxPoints, MapPos* path, unsigned short& count) override;
    bool localSearch(int id, int vehicle, const MapPos& from, const MapPos& to, float tolerance, int maxPoints,
                     MapPos* path, unsigned short& count) override;
    bool localSearch(int id, int vehicle, const MapPos& from, const MapPos& to, float tolerance, int maxPoints,
                     sarn::WrappedArray<MapPos>& path, unsigned short& count, bool& done) override;
    bool strategicSearch(int id, int vehicle, const sarn::Vec3& from, const sarn::Vec3& to, int maxPoints,
                         MapPos* path, unsigned short& count, float tolerance) override;
    bool strategicSearch(int id, int vehicle, const MapPos& from, const MapPos& to, int maxPoints, MapPos* path,
                         unsigned short& count, float tolerance) override;
    unsigned localFillSearch(int id, int maxPoints, MapPos* path, unsigned& count) override;
    bool localSearch(int id, int vehicle, MapPos& from, const MapPos& to, float tolerance, const double& budget,
                     IPathBuffer& path, bool& outOfTime, bool resume, Restrictions* restrictions) override;
    bool strategicSearch(int id, int vehicle, const MapPos& from, const MapPos& to, float tolerance,
                         const double& budget, IPathBuffer& path, bool& outOfTime, bool resume) override;

    // ---- line tracing and strategic positions
    bool trace(int vehicle, const sarn::Pos2& from, const sarn::Pos2& to, sarn::Pos2* reached) override;
    bool trace(int vehicle, const sarn::Pos2& from, const sarn::Pos2& to, unsigned level,
               sarn::Pos2* reached) override;
    bool traceValidPoint(int vehicle, const sarn::Pos2& from, const sarn::Pos2& to, sarn::Pos2& found) override;
    bool traceValidPoint(int vehicle, const sarn::Pos2& from, const sarn::Pos2& to, sarn::Pos2& found,
                         unsigned level) override;
    bool getNearStrategicPosition(int vehicle, const MapPos& p, MapPos& out) override;
    bool getStrategicPositionsWithInRadius(int vehicle, const MapPos& p, float radius,
                                           std::vector<MapPos>& out) override;

    // The level's folder followed by "Pathfinding/".
    std::string getPathfindingFolder() const;

    // World positions to map positions: x inverse scale, truncated.
    static MapPos toMapPos(const sarn::Vec3& p);
    static MapPos toMapPos(const sarn::Vec2& p);

private:
    struct AStarEntry {
        std::unique_ptr<IPathSearch> search;
        bool inUse = false;
    };

    void setPass(unsigned bit, bool on) { m_passFlags = on ? (m_passFlags | bit) : (m_passFlags & ~bit); }
    // The vehicle of that id when it has a search type; null for -1, ids
    // past the list and vehicles not used.
    const VehicleInfo* used(int vehicle) const;
    const VehicleInfo* used(unsigned vehicle) const
    {
        return vehicle < m_vehicles.size() ? used(static_cast<int>(vehicle)) : nullptr;
    }
    LocalMapInfo* mapInfo(unsigned map) const { return map < m_maps.size() ? m_maps[map].get() : nullptr; }
    void updateLocalMap(LocalMapInfo& map, const std::string& folder);
    bool rebuildStrategicMap(VehicleMapInfo& type, const std::string& folder);
    // The strategic maps' step; fromFiles false keeps the search maps in
    // memory, just built, rather than reading them back.
    std::string strategicMapsFor(unsigned vehicle, bool fromFiles);
    std::string allStrategicMaps(bool fromFiles);
    bool validateSearchType(const VehicleMapInfo& type) const;
    unsigned pixel(const VehicleInfo& v, int level, const MapPos& p) const;
    bool validAt(const VehicleInfo& v, const MapPos& p, int level) const;
    bool validAt2d(const VehicleInfo& v, const sarn::Vec2& p, int level) const;
    bool boxSpanning(const VehicleInfo& v, const MapPos& a, const MapPos& b, MapPos& min, MapPos& max);
    MapPos nearestArea(const IPathStrategicMap& map, const MapPos& cell, unsigned used, const MapPos& q) const;
    bool searchable(int id, const VehicleInfo* v) const;
    // The vehicle of a time-budgeted search whose ends are valid for it, or null.
    const VehicleInfo* budgetedSearch(int id, int vehicle, const MapPos& from, const MapPos& to) const;
    void destroyAStars();

    const AIServices& m_services;
    IPathMapMaker* m_maker;
    std::unique_ptr<IPathMapMaker> m_ownMaker; // the empty maps when none is given

    std::vector<std::unique_ptr<LocalMapInfo>> m_maps;
    std::vector<std::unique_ptr<VehicleMapInfo>> m_types;
    std::vector<std::unique_ptr<VehicleInfo>> m_vehicles;
    float m_obstacleMaxSpeed = 1.0f;
    float m_obstacleMaxAge = 10.0f;
    unsigned m_aStarCount = 0;
    std::list<unsigned> m_freeAStars;
    std::vector<AStarEntry> m_aStars;
    bool m_aiMeshRendering = false;
    unsigned m_passFlags = 15;
    unsigned m_debugLevel = 0;
};

// The maps of a build without path maps: named and levelled as asked, every
// position blocked, no strategic area, no file to read, and searches that
// find nothing.
std::unique_ptr<IPathMapMaker> makeEmptyPathMaps();

} // namespace kelv::vh::ai
