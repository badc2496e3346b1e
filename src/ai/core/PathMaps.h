#pragma once
// The path maps as the AI's pathfinding front end reaches them: a search
// map's multi-level passability map, a search type's vehicle description and
// coarse strategic map, the search descriptions, and the A* search objects
// that run them. The pathfinding supplies them through one maker; the front
// end owns what it makes.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ai/core/Brush.h"
#include "ai/core/IPathBuffer.h"
#include "ai/core/MapPos.h"
#include "ai/core/WrappedArray.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

// Levels from the lowest to the highest, level j with pixels of 2^j units;
// a pixel is 0 where the map is passable.
class IPathLocalMap {
public:
    virtual ~IPathLocalMap() = default;
    virtual const std::string& getName() const = 0;
    virtual unsigned getMinLevel() const = 0;
    virtual unsigned getMaxLevel() const = 0;
    // Non-zero (blocked) for a level the map does not hold or a position off it.
    virtual unsigned getPixel(int level, const MapPos& p) const = 0;

    virtual float getWaterDepth() const = 0;
    virtual void setWaterDepth(float depth) = 0;
    virtual float getWaterCutOffDepth() const = 0;
    virtual void setWaterCutOffDepth(float depth) = 0;
    // Radians.
    virtual float getMaxSlope() const = 0;
    virtual void setMaxSlope(float radians) = 0;

    // Every level's file in the folder: all of them read, or none.
    virtual bool loadRawFile(const std::string& folder) = 0;
    virtual bool saveRawFile(const std::string& folder) = 0;
    virtual bool save8BitRawFile(const std::string& folder) = 0;
    // Rebuilds every level over the whole map; the pass flags choose the passes.
    virtual void update(const Brush& brush, const std::list<sarn::Vec2>& spawnPoints, const float* clipHeights,
                        int clipCount, unsigned passFlags, bool obstacles) = 0;
};

// What a strategic cell says of itself: which of its four areas are used
// (bit n for area n) and its region flag.
struct StrategicCellView {
    unsigned used = 0;
    bool region = false;
};

class IPathStrategicMap {
public:
    virtual ~IPathStrategicMap() = default;
    virtual const std::string& getName() const = 0;
    // The area of the position within its 64-unit cell, -1 for none.
    virtual int getStrategicCellInfoNo(const MapPos& p) const = 0;
    // (p.x AND NOT 63) + the area's x offset, the area, likewise in z.
    virtual MapPos getPosition(const MapPos& p, int area) const = 0;
    // False off the map.
    virtual bool getCell(const MapPos& p, StrategicCellView& out) const = 0;
    virtual void getStrategicPositionWithInRadius(const MapPos& p, std::vector<MapPos>& out, float radius) = 0;
    virtual bool load(const std::string& folder) = 0;
    virtual bool save(const std::string& folder) = 0;
    // Rebuilds every cell from the vehicle's local map.
    virtual void update() = 0;
};

class IPathVehicle {
public:
    virtual ~IPathVehicle() = default;
    virtual int getMinLevel() const = 0;
    virtual int getMaxLevel() const = 0;
    // One extra cost per level from 0 to the highest level.
    virtual const std::vector<std::uint32_t>& getLevelCosts() const = 0;
    // Entry i for every i below both lengths.
    virtual void setLocalLevelCost(const std::vector<unsigned>& costs) = 0;
    virtual void setStrategicMap(IPathStrategicMap* map) = 0;
};

// A search description; an A* search takes its own copy when it starts.
class IPathSearchType {
public:
    virtual ~IPathSearchType() = default;
};

class IPathLocalSearch : public IPathSearchType {
public:
    virtual void initNormal(IPathVehicle* vehicle, const MapPos& from, const MapPos& to, float tolerance,
                            float last) = 0;
    // False when it cannot be set up; may move the start.
    virtual bool initRestrictedNormal(IPathVehicle* vehicle, MapPos& from, const MapPos& to,
                                      const std::vector<std::pair<sarn::Pos2, float>>& restrictions,
                                      float tolerance, float last) = 0;
    virtual void initSearchBox(IPathVehicle* vehicle, const MapPos& p) = 0;
    virtual void initSearchBox(IPathVehicle* vehicle, const MapPos& a, const MapPos& b) = 0;
    virtual void getSearchBox(MapPos& min, MapPos& max) const = 0;
    // The land level of the position for the vehicle.
    virtual int getLevel(IPathVehicle* vehicle, MapPos& p) = 0;
};

class IPathStrategicSearch : public IPathSearchType {
public:
    virtual void init(IPathVehicle* vehicle, const MapPos& from, const MapPos& to, float tolerance,
                      const MapPos& boxMin, const MapPos& boxMax) = 0;
};

class IPathSearch {
public:
    virtual ~IPathSearch() = default;
    virtual bool search(IPathSearchType* type) = 0;
    // True when the goal was reached or the budget (seconds of the AI clock's
    // update time) ran out, outOfTime telling which; keeps its state then.
    virtual bool performSearch(IPathSearchType* type, bool resume, bool& outOfTime, const double& budget) = 0;
    virtual int makePath(MapPos* out, int max, int* values) = 0;
    virtual int makePath(sarn::WrappedArray<MapPos>& out, int max, int* values) = 0;
    virtual int makePath(IPathBuffer& out) = 0;
    // What the last search explored: closed positions, then open ones.
    virtual int makeFillPath(MapPos* out, int max, int* values) = 0;
    // Empty again, for a new search.
    virtual void restore() = 0;
};

class IPathMapMaker {
public:
    virtual ~IPathMapMaker() = default;
    // On the level's current terrain.
    virtual std::unique_ptr<IPathLocalMap> makeLocalMap(const std::string& name, bool water, float waterDepth,
                                                        float maxSlopeDegrees, unsigned minLevel, unsigned maxLevel,
                                                        int sizeXInBits, int sizeZInBits) = 0;
    virtual std::unique_ptr<IPathVehicle> makeVehicle(IPathLocalMap& map, int vehicleId, int level) = 0;
    virtual std::unique_ptr<IPathStrategicMap> makeStrategicMap(const std::string& name, IPathVehicle& vehicle,
                                                                int sizeXInBits, int sizeZInBits) = 0;
    virtual std::unique_ptr<IPathLocalSearch> makeLocalSearch() = 0;
    virtual std::unique_ptr<IPathStrategicSearch> makeStrategicSearch() = 0;
    virtual std::unique_ptr<IPathSearch> makeSearch() = 0;
};

} // namespace kelv::vh::ai
