/*
 * Pixels set in a FakeLocalMap steer the rest: FakeVehicle refers to its map, FakeStrategicMap
 * reads pixels through the vehicle, and FakeAStar expands over them. A search takes two stages: an
 * init call on a description records vehicle, start and goal, then search or performSearch takes
 * them over and the makePath calls copy out the result. FakePathMaps builds these objects and
 * hands ownership to the caller. A map must outlive the vehicles made on it, and a vehicle the
 * strategic maps and searches that refer to it.
 */
#pragma once
// The path maps as the pathfinding front end reaches them, over plain grids:
// local maps whose levels a test blocks pixel by pixel or by rectangle,
// strategic maps whose cells a test describes, search descriptions that
// keep what they were set up with, and an A* search over a vehicle's lowest
// level map (four neighbours, unit steps) that stops when the AI clock's
// update time reaches its budget and resumes where it stopped. The maker
// keeps everything it made for the test to look at.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "ai/core/IAITimer.h"
#include "ai/core/PathMaps.h"

namespace vhtest {

using kelv::vh::ai::MapPos;

// Holds one byte grid per level, 0 for passable and 1 for blocked. Levels are independent:
// blocking a pixel in one leaves the coarser and finer ones as they were.
class FakeLocalMap : public kelv::vh::ai::IPathLocalMap {
public:
    FakeLocalMap(std::string n, float depth, float slopeDegrees, unsigned low, unsigned high)
        : name(std::move(n)), waterDepth(depth), maxSlope(slopeDegrees * 0.017453292f), minLevel(low), maxLevel(high)
    {
        // Grids start at level 0 even when low is higher, so that the level number can index
        // m_levels directly. The zeros make a new map passable throughout.
        for (unsigned level = 0; level <= high; ++level)
            m_levels.emplace_back(static_cast<std::size_t>(width(level)) * static_cast<std::size_t>(height(level)), 0);
    }

    const std::string& getName() const override { return name; }
    unsigned getMinLevel() const override { return minLevel; }
    unsigned getMaxLevel() const override { return maxLevel; }
    unsigned getPixel(int level, const MapPos& p) const override
    {
        // A level without a grid and a position off the map read as blocked, which keeps searches
        // inside the map. The sign is tested before the cast to size_t, where a negative level
        // would turn huge.
        if (level < 0 || static_cast<std::size_t>(level) >= m_levels.size() || !p.isOnMap())
            return 1;
        return m_levels[static_cast<std::size_t>(level)][index(level, p.x, p.z)];
    }
    float getWaterDepth() const override { return waterDepth; }
    void setWaterDepth(float d) override { waterDepth = d; }
    float getWaterCutOffDepth() const override { return cutOffDepth; }
    void setWaterCutOffDepth(float d) override { cutOffDepth = d; }
    float getMaxSlope() const override { return maxSlope; }
    void setMaxSlope(float radians) override { maxSlope = radians; }
    bool loadRawFile(const std::string& folder) override
    {
        calls.push_back("load " + folder);
        return filesPresent;
    }
    bool saveRawFile(const std::string& folder) override
    {
        calls.push_back("save " + folder);
        return true;
    }
    bool save8BitRawFile(const std::string& folder) override
    {
        calls.push_back("save8 " + folder);
        return true;
    }
    void update(const kelv::vh::ai::Brush& b, const std::list<kelv::sarn::Vec2>& seeds, const float* clip, int clipCount,
                unsigned flags, bool withObstacles) override
    {
        calls.push_back("update");
        brush = b;
        spawnPoints = seeds;
        clipHeights.assign(clip, clip + clipCount);
        passFlags = flags;
        obstacles = withObstacles;
        // Comes after the arguments are stored, so the callback can already find them in the
        // fields. Without a callback the answer is false.
        meshLoaderDuringUpdate = onUpdate ? onUpdate() : false;
    }

    // Pixels of a level, in map units: every pixel the rectangle touches.
    void block(int level, int x0, int z0, int x1, int z1, bool on = true)
    {
        // index shifts map units down to pixels: at level 2, x from 3 to 5 covers pixels 0 and 1.
        // Clearing with on = false therefore also frees whole pixels that the rectangle merely
        // touches. The level is not checked and must lie within 0 to maxLevel.
        for (int z = std::max(z0, 0); z <= z1 && z < MapPos::mSizeZ; z += 1)
            for (int x = std::max(x0, 0); x <= x1 && x < MapPos::mSizeX; x += 1)
                m_levels[static_cast<std::size_t>(level)][index(level, x, z)] = on ? 1 : 0;
    }

    std::string name;
    float waterDepth;
    float cutOffDepth = 1e9f;
    float maxSlope;
    unsigned minLevel;
    unsigned maxLevel;
    bool filesPresent = true;
    std::vector<std::string> calls;
    kelv::vh::ai::Brush brush;
    std::list<kelv::sarn::Vec2> spawnPoints;
    std::vector<float> clipHeights;
    unsigned passFlags = 0;
    bool obstacles = false;
    // Asked during each update; what it answers is kept.
    bool (*onUpdate)() = nullptr;
    bool meshLoaderDuringUpdate = false;

private:
    static int width(unsigned level) { return std::max(MapPos::mSizeX >> level, 1); }
    static int height(unsigned level) { return std::max(MapPos::mSizeZ >> level, 1); }
    static std::size_t index(int level, int x, int z)
    {
        return static_cast<std::size_t>(z >> level) * static_cast<std::size_t>(width(static_cast<unsigned>(level))) +
               static_cast<std::size_t>(x >> level);
    }
    std::vector<std::vector<unsigned char>> m_levels;
};

class FakeVehicle : public kelv::vh::ai::IPathVehicle {
public:
    FakeVehicle(FakeLocalMap& map, int vehicleId, int level) : localMap(map), id(vehicleId), minLevel(level)
    {
        // Default costs fall by one per level, down to 0 at the highest: a maximum level of 3
        // gives 3, 2, 1, 0.
        for (int l = 0; l <= static_cast<int>(map.getMaxLevel()); ++l)
            costs.push_back(map.getMaxLevel() - static_cast<unsigned>(l));
    }
    int getMinLevel() const override { return minLevel; }
    int getMaxLevel() const override { return static_cast<int>(localMap.getMaxLevel()); }
    const std::vector<std::uint32_t>& getLevelCosts() const override { return costs; }
    void setLocalLevelCost(const std::vector<unsigned>& given) override
    {
        for (std::size_t i = 0; i < given.size() && i < costs.size(); ++i)
            costs[i] = given[i];
    }
    void setStrategicMap(kelv::vh::ai::IPathStrategicMap* map) override { strategicMap = map; }

    FakeLocalMap& localMap;
    int id;
    int minLevel;
    std::vector<std::uint32_t> costs;
    kelv::vh::ai::IPathStrategicMap* strategicMap = nullptr;
};

// Answers from cells that the test fills in through cell(), while passability comes from the
// pixels at the vehicle's lowest level.
class FakeStrategicMap : public kelv::vh::ai::IPathStrategicMap {
public:
    // What a 64-unit cell holds: its used areas (bit n for area n), where
    // each area lies in the cell, its region flag, and the area that its
    // passable positions belong to (-1: none).
    struct Cell {
        unsigned used = 0;
        int offsetX[4] = {0, 0, 0, 0};
        int offsetZ[4] = {0, 0, 0, 0};
        bool region = false;
        int areaOfPositions = -1;
    };

    FakeStrategicMap(std::string n, FakeVehicle& v) : name(std::move(n)), vehicle(v) {}

    const std::string& getName() const override { return name; }
    int getStrategicCellInfoNo(const MapPos& p) const override
    {
        const Cell* cell = cellOf(p);
        // An area number needs a position on the map, a described cell with an area for its
        // positions, and an unblocked pixel at the vehicle's lowest level.
        if (cell == nullptr || cell->areaOfPositions < 0 || vehicle.localMap.getPixel(vehicle.minLevel, p) != 0)
            return -1;
        return cell->areaOfPositions;
    }
    MapPos getPosition(const MapPos& p, int area) const override
    {
        const Cell* cell = cellOf(p);
        const int a = area & 3;
        // Clearing the low six bits gives the cell's corner, to which the area's offset is added:
        // x = 130 with an offset of 10 gives 128 + 10 = 138. The area goes into y unmasked; the
        // masked copy keeps the array access within 0 to 3.
        return {(p.x & ~63) + (cell ? cell->offsetX[a] : 0), area, (p.z & ~63) + (cell ? cell->offsetZ[a] : 0)};
    }
    bool getCell(const MapPos& p, kelv::vh::ai::StrategicCellView& out) const override
    {
        if (!p.isOnMap())
            return false;
        const Cell* cell = cellOf(p);
        // A cell that was not described is reported as unused and without a region, still with
        // true; false is for positions off the map, where out stays untouched.
        out.used = cell ? cell->used : 0;
        out.region = cell && cell->region;
        return true;
    }
    void getStrategicPositionWithInRadius(const MapPos& p, std::vector<MapPos>& out, float radius) override
    {
        // The radius is recorded and does not filter: the used areas of the cell under p are
        // appended whatever their distance. With used = 5, bits 0 and 2 are set, so areas 0 and 2
        // are added.
        radii.push_back(radius);
        const Cell* cell = cellOf(p);
        for (int area = 0; cell && area < 4; ++area)
            if ((cell->used >> area) & 1u)
                out.push_back(getPosition(p, area));
    }
    bool load(const std::string& folder) override
    {
        calls.push_back("load " + folder);
        return filesPresent;
    }
    bool save(const std::string& folder) override
    {
        calls.push_back("save " + folder);
        return true;
    }
    void update() override { calls.push_back("update"); }

    // Creates the cell on first use: x = 70, z = 10 makes or finds the cell {1, 0}. The reference
    // stays valid while others are added, as std::map does not move its elements.
    Cell& cell(int x, int z) { return m_cells[{x >> 6, z >> 6}]; }

    std::string name;
    FakeVehicle& vehicle;
    bool filesPresent = true;
    std::vector<std::string> calls;
    std::vector<float> radii;

private:
    // Looks up without creating, unlike cell(), so queries leave the set of described cells
    // unchanged.
    const Cell* cellOf(const MapPos& p) const
    {
        if (!p.isOnMap())
            return nullptr;
        const auto it = m_cells.find({p.x >> 6, p.z >> 6});
        return it == m_cells.end() ? nullptr : &it->second;
    }
    std::map<std::pair<int, int>, Cell> m_cells;
};

// Keeps the latest set-up for FakeAStar::start, which reads vehicle, from and to. The mode,
// tolerance, restrictions and box have no influence on that search.
class FakeLocalSearch : public kelv::vh::ai::IPathLocalSearch {
public:
    void initNormal(kelv::vh::ai::IPathVehicle* v, const MapPos& f, const MapPos& t, float tol, float l) override
    {
        set("normal", v, f, t, tol, l);
    }
    bool initRestrictedNormal(kelv::vh::ai::IPathVehicle* v, MapPos& f, const MapPos& t,
                              const std::vector<std::pair<kelv::sarn::Pos2, float>>& r, float tol, float l) override
    {
        restrictions = r;
        // Written before set is called, so that the caller's start and the recorded from both hold
        // the moved position.
        if (movedStart)
            f = *movedStart;
        set("restricted", v, f, t, tol, l);
        return restrictedSetUp;
    }
    void initSearchBox(kelv::vh::ai::IPathVehicle* v, const MapPos& p) override
    {
        set("box", v, p, p, 0, 0);
        // The box is not clipped to the map: with a reach of 4, x = 10 gives 6 to 14 and x = 2
        // gives -2 to 6.
        boxMin = MapPos(p.x - boxReach, 0, p.z - boxReach);
        boxMax = MapPos(p.x + boxReach, 0, p.z + boxReach);
    }
    void initSearchBox(kelv::vh::ai::IPathVehicle* v, const MapPos& a, const MapPos& b) override
    {
        set("box of two", v, a, b, 0, 0);
        // The two positions may come in either order, as min and max sort them per axis: x values
        // of 9 and 5 give 4 to 10.
        boxMin = MapPos(std::min(a.x, b.x) - 1, 0, std::min(a.z, b.z) - 1);
        boxMax = MapPos(std::max(a.x, b.x) + 1, 0, std::max(a.z, b.z) + 1);
    }
    void getSearchBox(MapPos& min, MapPos& max) const override
    {
        min = boxMin;
        max = boxMax;
    }
    int getLevel(kelv::vh::ai::IPathVehicle* v, MapPos&) override { return v ? v->getMinLevel() + 1 : -1; }

    std::string mode;
    FakeVehicle* vehicle = nullptr;
    MapPos from, to;
    float tolerance = 0.0f;
    float last = 0.0f;
    int setUps = 0;
    std::vector<std::pair<kelv::sarn::Pos2, float>> restrictions;
    bool restrictedSetUp = true;
    const MapPos* movedStart = nullptr;
    int boxReach = 4;
    MapPos boxMin, boxMax;

private:
    void set(const char* m, kelv::vh::ai::IPathVehicle* v, const MapPos& f, const MapPos& t, float tol, float l)
    {
        mode = m;
        // Gives null for a null vehicle or one of another class, which FakeAStar::start then
        // refuses.
        vehicle = dynamic_cast<FakeVehicle*>(v);
        from = f;
        to = t;
        tolerance = tol;
        last = l;
        ++setUps;
    }
};

// Holds the ends of a strategic search, with an area number in their y that FakeAStar::start
// tests. The box and tolerance do not affect the path.
class FakeStrategicSearch : public kelv::vh::ai::IPathStrategicSearch {
public:
    void init(kelv::vh::ai::IPathVehicle* v, const MapPos& f, const MapPos& t, float tol, const MapPos& low,
              const MapPos& high) override
    {
        vehicle = dynamic_cast<FakeVehicle*>(v);
        from = f;
        to = t;
        tolerance = tol;
        boxMin = low;
        boxMax = high;
        ++setUps;
    }
    FakeVehicle* vehicle = nullptr;
    MapPos from, to, boxMin, boxMax;
    float tolerance = 0.0f;
    int setUps = 0;
};

// A* over the lowest level map of the search's vehicle; a strategic search
// goes straight from its start to its goal when both lie in an area.
class FakeAStar : public kelv::vh::ai::IPathSearch {
public:
    bool search(kelv::vh::ai::IPathSearchType* type) override
    {
        bool outOfTime = false;
        return start(type) && run(outOfTime, -1.0) && !outOfTime;
    }
    bool performSearch(kelv::vh::ai::IPathSearchType* type, bool resume, bool& outOfTime, const double& budget) override
    {
        ++calls;
        // Without resume the search begins anew; with it the open list of the previous call is
        // carried on and type is not looked at.
        if (!resume && !start(type))
            return false;
        // There is nothing to carry on when the previous search failed, ran out of cells or was
        // cleared by restore. outOfTime is written by run, so both early returns leave the
        // caller's value.
        if (!m_running && !m_found)
            return false;
        // True with outOfTime set means undecided, not found; the caller has to ask again with
        // resume.
        return run(outOfTime, budget);
    }
    int makePath(MapPos* out, int max, int*) override
    {
        // A path longer than max loses its goal end, since copying begins at the start.
        const int n = std::min(max, static_cast<int>(m_path.size()));
        std::copy_n(m_path.begin(), n, out);
        return n;
    }
    int makePath(kelv::sarn::WrappedArray<MapPos>& out, int, int*) override
    {
        int written = 0;
        for (const MapPos& p : m_path) {
            if (out.freePlaces() == 0)
                break;
            out.advanceEnd(1);
            out.insert(out.size() - 1, p);
            ++written;
        }
        return written;
    }
    int makePath(kelv::vh::ai::IPathBuffer& out) override
    {
        for (const MapPos& p : m_path)
            out.push_back(p);
        return static_cast<int>(m_path.size());
    }
    int makeFillPath(MapPos* out, int max, int*) override
    {
        // Cells come in the order they were expanded, the start first. A strategic search expands
        // none and so gives 0.
        int n = 0;
        for (int i = 0; i < static_cast<int>(m_closedOrder.size()) && n < max; ++i)
            out[n++] = cellPos(m_closedOrder[static_cast<std::size_t>(i)]);
        return n;
    }
    void restore() override
    {
        ++restores;
        m_running = m_found = false;
        m_path.clear();
        m_closedOrder.clear();
    }

    int calls = 0;
    int restores = 0;
    // Expansions of all searches so far.
    long long expansions = 0;

private:
    struct Open {
        int f;
        int index;
        // Reversed because priority_queue puts its largest element on top: the smallest f counts
        // as largest, so f = 5 is popped before f = 9.
        bool operator<(const Open& o) const { return f > o.f; }
    };

    bool start(kelv::vh::ai::IPathSearchType* type)
    {
        restore();
        // Takes back the count that restore just added, so restores shows the calls from outside.
        --restores;
        if (auto* strategic = dynamic_cast<FakeStrategicSearch*>(type)) {
            // A negative y at either end means no area and no path. Otherwise the two ends are the
            // whole path, found at once, and run returns without looking at the clock or at
            // pixels.
            if (strategic->from.y < 0 || strategic->to.y < 0)
                return false;
            m_path = {strategic->from, strategic->to};
            m_found = true;
            return true;
        }
        auto* local = dynamic_cast<FakeLocalSearch*>(type);
        if (local == nullptr || local->vehicle == nullptr)
            return false;
        // A copy: the description may be set up anew while this search goes on.
        m_map = &local->vehicle->localMap;
        m_level = local->vehicle->minLevel;
        m_goal = local->to;
        m_width = MapPos::mSizeX;
        // The grids have one entry per map unit, whatever the level of the pixels tested. In
        // m_cost -1 means not yet reached; in m_parent it also marks the start, where the walk
        // back ends.
        const std::size_t cells = static_cast<std::size_t>(MapPos::mSizeX) * static_cast<std::size_t>(MapPos::mSizeZ);
        m_cost.assign(cells, -1);
        m_parent.assign(cells, -1);
        m_closed.assign(cells, 0);
        m_open = {};
        // Has to precede indexOf, as a position off the map could give an index outside the grids.
        // The start's own pixel is not tested, so a search can leave a blocked start.
        if (!local->from.isOnMap() || !local->to.isOnMap())
            return false;
        const int first = indexOf(local->from);
        m_cost[static_cast<std::size_t>(first)] = 0;
        m_open.push({estimate(local->from), first});
        m_running = true;
        return true;
    }

    bool run(bool& outOfTime, double budget)
    {
        outOfTime = false;
        if (m_found)
            return true;
        const kelv::vh::ai::IAITimer* timer = kelv::vh::ai::IAITimer::instance;
        // Each call gets a fresh allowance from the present update time: at 10.0 a budget of 0.5
        // lasts until 10.5. Without a timer, or with the negative budget that search passes, there
        // is no limit.
        const double deadline = timer && budget >= 0.0 ? timer->getUpdateTime() + budget : 0.0;
        while (!m_open.empty()) {
            // Tested before the pop, so that a stop loses no open cell. A budget of 0 stops before
            // a single cell is expanded.
            if (timer && budget >= 0.0 && timer->getUpdateTime() >= deadline) {
                outOfTime = true;
                return true;
            }
            const Open top = m_open.top();
            m_open.pop();
            // A cell reached again by a shorter way is pushed a second time instead of being
            // changed in the queue; the leftover entry is skipped here.
            if (m_closed[static_cast<std::size_t>(top.index)])
                continue;
            m_closed[static_cast<std::size_t>(top.index)] = 1;
            m_closedOrder.push_back(top.index);
            ++expansions;
            const MapPos at = cellPos(top.index);
            if (at.x == m_goal.x && at.z == m_goal.z) {
                // Parents lead from goal to start, so each cell is put in front and the path
                // includes both ends: (0, 0) to (2, 0) on open ground gives three positions.
                for (int i = top.index; i != -1; i = m_parent[static_cast<std::size_t>(i)])
                    m_path.insert(m_path.begin(), cellPos(i));
                m_found = true;
                m_running = false;
                return true;
            }
            static constexpr int c_steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& step : c_steps) {
                const MapPos next(at.x + step[0], 0, at.z + step[1]);
                if (!next.isOnMap() || m_map->getPixel(m_level, next) != 0)
                    continue;
                const int n = indexOf(next);
                const int cost = m_cost[static_cast<std::size_t>(top.index)] + 1;
                // A cell is taken up when unseen or reached in fewer steps than before: a stored
                // cost of 7 gives way to 5 but not to another 7.
                if (m_closed[static_cast<std::size_t>(n)] ||
                    (m_cost[static_cast<std::size_t>(n)] >= 0 && m_cost[static_cast<std::size_t>(n)] <= cost))
                    continue;
                m_cost[static_cast<std::size_t>(n)] = cost;
                m_parent[static_cast<std::size_t>(n)] = top.index;
                m_open.push({cost + estimate(next), n});
            }
        }
        // The open list ran empty without meeting the goal; with this cleared, a later resume gets
        // false too.
        m_running = false;
        return false;
    }

    // Counts the steps along both axes without obstacles. As this never exceeds the real number of
    // unit steps between four neighbours, the first arrival at the goal is a shortest path;
    // diagonal steps would break that.
    int estimate(const MapPos& p) const { return std::abs(p.x - m_goal.x) + std::abs(p.z - m_goal.z); }
    int indexOf(const MapPos& p) const { return p.z * m_width + p.x; }
    // Reverses indexOf, with y set to 0: for a width of 1024, x = 5 and z = 2 give index 2053,
    // which leads back to the same x and z.
    MapPos cellPos(int index) const { return {index % m_width, 0, index / m_width}; }

    const FakeLocalMap* m_map = nullptr;
    int m_level = 0;
    MapPos m_goal;
    int m_width = 1;
    std::vector<int> m_cost;
    std::vector<int> m_parent;
    std::vector<unsigned char> m_closed;
    std::vector<int> m_closedOrder;
    std::priority_queue<Open> m_open;
    bool m_running = false;
    bool m_found = false;
    std::vector<MapPos> m_path;
};

// Notes a plain pointer to each object before the unique_ptr moves to the caller. Such a pointer
// dangles once the owner destroys the object, so a test may follow it just as long as the owner
// holds on.
class FakePathMaps : public kelv::vh::ai::IPathMapMaker {
public:
    std::unique_ptr<kelv::vh::ai::IPathLocalMap> makeLocalMap(const std::string& name, bool water, float depth,
                                                              float slope, unsigned low, unsigned high, int,
                                                              int) override
    {
        auto made = std::make_unique<FakeLocalMap>(name, depth, slope, low, high);
        // Pushed together with localMaps, so waterMaps[i] belongs to localMaps[i].
        waterMaps.push_back(water);
        localMaps.push_back(made.get());
        return made;
    }
    std::unique_ptr<kelv::vh::ai::IPathVehicle> makeVehicle(kelv::vh::ai::IPathLocalMap& map, int id, int level) override
    {
        // static_cast does not check, so the map has to be a FakeLocalMap, such as makeLocalMap
        // returns.
        auto made = std::make_unique<FakeVehicle>(static_cast<FakeLocalMap&>(map), id, level);
        vehicles.push_back(made.get());
        return made;
    }
    std::unique_ptr<kelv::vh::ai::IPathStrategicMap> makeStrategicMap(const std::string& name,
                                                                      kelv::vh::ai::IPathVehicle& vehicle, int,
                                                                      int) override
    {
        auto made = std::make_unique<FakeStrategicMap>(name, static_cast<FakeVehicle&>(vehicle));
        strategicMaps.push_back(made.get());
        return made;
    }
    std::unique_ptr<kelv::vh::ai::IPathLocalSearch> makeLocalSearch() override
    {
        auto made = std::make_unique<FakeLocalSearch>();
        localSearches.push_back(made.get());
        return made;
    }
    std::unique_ptr<kelv::vh::ai::IPathStrategicSearch> makeStrategicSearch() override
    {
        auto made = std::make_unique<FakeStrategicSearch>();
        strategicSearches.push_back(made.get());
        return made;
    }
    std::unique_ptr<kelv::vh::ai::IPathSearch> makeSearch() override
    {
        auto made = std::make_unique<FakeAStar>();
        searches.push_back(made.get());
        return made;
    }

    // Not owned: the front end owns what it was given.
    std::vector<FakeLocalMap*> localMaps;
    std::vector<bool> waterMaps;
    std::vector<FakeVehicle*> vehicles;
    std::vector<FakeStrategicMap*> strategicMaps;
    std::vector<FakeLocalSearch*> localSearches;
    std::vector<FakeStrategicSearch*> strategicSearches;
    std::vector<FakeAStar*> searches;
};

} // namespace vhtest
