// The working side of the pathfinding front end: the pool of A* searches,
// whole and time-budgeted searches, line tracing and the strategic positions
// near a point.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "ai/pathfinding/MapRaster.h"
#include "ai/core/IAISettings.h"
#include "ai/core/ScriptNames.h"
#include "ai/framework/AIPathfinding.h"
#include "base/Debug.h"
#include "base/Random.h"

namespace kelv::vh::ai {

namespace {

// Walks a line while its cells are valid (or, finding, while they are not),
// remembering the last valid cell.
struct MapTracingTarget {
    // The last valid cell seen. It stays at 0, 0 when the walk meets none, so the position only
    // means something once a valid cell was plotted.
    int x = 0;
    int z = 0;
    // Validity of the newest cell tested, not of x and z: a walk stopped by an obstacle ends with
    // false here while x and z still name the cell before it.
    bool valid = false;
    bool findValid = false;
    int vehicle = -1;
    AIPathfinding* pathfinding = nullptr;
    unsigned level = 0;

    bool plot(int cx, int cz)
    {
        valid = pathfinding->isValidPosition(vehicle, sarn::Vec2(static_cast<float>(cx), static_cast<float>(cz)), level);
        if (valid) {
            x = cx;
            z = cz;
        }
        // The result says whether the walk goes on. Tracing continues from a valid cell and stops
        // at the first blocked one; finding continues from a blocked cell and stops at the first
        // valid one.
        return findValid ? !valid : valid;
    }
};

// A line whose ends lie far off the map is cut to the map and a border of
// one cell around it, so that walking it costs at most the map's cells;
// cells off the map are never valid, so nothing that decides the answer is
// cut away. False when the line misses that rectangle.
bool clipFarLine(double& x0, double& z0, double& x1, double& z1)
{
    // Lines with both ends within four times the longer map side are walked as given. On a map of
    // 1024 by 1024 that means coordinates from -4096 to 4096.
    const double far = 4.0 * std::max(MapPos::mSizeX, MapPos::mSizeZ);
    const auto near = [far](double v) { return v >= -far && v <= far; };
    if (near(x0) && near(z0) && near(x1) && near(z1))
        return true;
    // Half a cell inside the border cells, so that rounding keeps the ends off the map.
    const double low[2] = {-1.5, -1.5};
    const double high[2] = {MapPos::mSizeX + 0.5, MapPos::mSizeZ + 0.5};
    const double start[2] = {x0, z0};
    const double delta[2] = {x1 - x0, z1 - z0};
    // The line is start + t * delta with t from 0 to 1. Each axis narrows the range t0 to t1 to
    // the part lying between its two borders, and what is left after both axes is the part inside
    // the rectangle.
    double t0 = 0.0, t1 = 1.0;
    for (int axis = 0; axis < 2; ++axis) {
        // A line parallel to the borders of this axis never crosses them, and dividing by its
        // delta would be a division by zero. It either lies between them all along or misses the
        // rectangle.
        if (delta[axis] == 0.0) {
            if (start[axis] < low[axis] || start[axis] > high[axis])
                return false;
            continue;
        }
        // The values of t at which the line meets the two borders. With a side of 1024 and x
        // running from -8000 to 8000, a is about 0.49991 and b about 0.56403. A line running
        // toward smaller coordinates meets the high border first, hence the swap.
        double a = (low[axis] - start[axis]) / delta[axis];
        double b = (high[axis] - start[axis]) / delta[axis];
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        // The line leaves one axis' band before it enters the other's, so it passes the rectangle
        // by.
        if (t0 > t1)
            return false;
    }
    // The far end is computed first because it still needs the old x0 and z0, which the two lines
    // after it overwrite.
    x1 = x0 + t1 * delta[0];
    z1 = z0 + t1 * delta[1];
    x0 = x0 + t0 * delta[0];
    z0 = z0 + t0 * delta[1];
    return true;
}

// Distance along the axes, not the straight line: offsets of 3 and 4 give 7. Height does not
// count.
int distance(const MapPos& a, const MapPos& b)
{
    return std::abs(a.x - b.x) + std::abs(a.z - b.z);
}

} // namespace

// ---- the A* pool ---------------------------------------------------------------------

bool AIPathfinding::setNAStarResources(unsigned n)
{
    const int bots = core::IAISettings::instance ? core::IAISettings::instance->getMaxNBots() : 0;
    // The cap is the larger of the fixed maximum and the number of bots allowed. Without a
    // settings object, or with a negative number, the fixed maximum alone applies.
    const unsigned limit = std::max(c_maxAStarResources, static_cast<unsigned>(std::max(bots, 0)));
    if (n > limit) {
        sarn::Debug(sarn::c_DTWarning) << "AI.numAStarResources: " << n << " is above " << limit;
        n = limit;
    }
    const unsigned old = m_aStarCount;
    // Shrinking takes the surplus ids out of the free queue and destroys the idle searches at
    // once. A search in use stays alive until releaseAStar sees that its id lies beyond the count.
    // Going from 4 to 2 with id 3 in use destroys search 2 now and search 3 on release.
    for (unsigned i = n; i < old; ++i) {
        if (i < m_aStars.size() && !m_aStars[i].inUse)
            m_aStars[i].search.reset();
        const auto it = std::find(m_freeAStars.begin(), m_freeAStars.end(), i);
        if (it != m_freeAStars.end())
            m_freeAStars.erase(it);
    }
    // Growing refills slots emptied by an earlier shrink before it appends new ones. Slots are
    // never removed here, so ids held by callers keep pointing at the same entry.
    for (unsigned i = old; i < n; ++i) {
        if (i < m_aStars.size()) {
            if (m_aStars[i].search)
                continue; // still in use from before; queued when released
            m_aStars[i].search = m_maker->makeSearch();
            m_aStars[i].inUse = false;
        } else {
            m_aStars.push_back({m_maker->makeSearch(), false});
        }
        m_freeAStars.push_back(i);
    }
    m_aStarCount = n;
    return true;
}

bool AIPathfinding::requireAStar(int& id)
{
    // Ids at or above the current count are thrown away from the front, so that a smaller pool
    // does not hand them out.
    while (!m_freeAStars.empty() && m_freeAStars.front() >= m_aStarCount)
        m_freeAStars.pop_front();
    if (m_freeAStars.empty())
        return false;
    // Ids leave at the front and come back at the end, so the one idle longest is lent next. When
    // the queue is empty, id is not touched.
    id = static_cast<int>(m_freeAStars.front());
    m_freeAStars.pop_front();
    m_aStars[static_cast<std::size_t>(id)].inUse = true;
    return true;
}

void AIPathfinding::releaseAStar(int& id)
{
    // Only an id that is in use: one released twice, or kept across a reset, is dropped.
    if (id >= 0 && static_cast<std::size_t>(id) < m_aStars.size() && m_aStars[static_cast<std::size_t>(id)].inUse) {
        AStarEntry& entry = m_aStars[static_cast<std::size_t>(id)];
        // Within the count the search is restored and queued for the next borrower. Beyond it the
        // pool has shrunk meanwhile, and the search is destroyed instead, which completes what
        // setNAStarResources put off.
        if (static_cast<unsigned>(id) < m_aStarCount) {
            entry.search->restore();
            m_freeAStars.push_back(static_cast<unsigned>(id));
        } else {
            entry.search.reset();
        }
        entry.inUse = false;
    }
    // Cleared whether or not anything was released, so a second call with the same variable does
    // nothing.
    id = -1;
}

IPathSearch* AIPathfinding::getAStarResource(int id) const
{
    // Null for an id out of range and also for a slot whose search was destroyed. Whether the id
    // is lent out at the moment is not checked.
    return id >= 0 && static_cast<std::size_t>(id) < m_aStars.size() ? m_aStars[static_cast<std::size_t>(id)].search.get()
                                                                      : nullptr;
}

void AIPathfinding::destroyAStars()
{
    // Ids still held by callers find no entry after this, so getAStarResource gives null for them
    // until the pool is filled again.
    m_aStarCount = 0;
    m_freeAStars.clear();
    m_aStars.clear();
}

bool AIPathfinding::searchable(int id, const VehicleInfo* v) const { return v && getAStarResource(id); }

// ---- whole searches -------------------------------------------------------------------

bool AIPathfinding::localSearch(int id, int vehicle, const sarn::Vec3& from, const sarn::Vec3& to, float tolerance,
                                int maxPoints, MapPos* path, unsigned short& count)
{
    return localSearch(id, vehicle, toMapPos(from), toMapPos(to), tolerance, maxPoints, path, count);
}

bool AIPathfinding::localSearch(int id, int vehicle, const MapPos& from, const MapPos& to, float tolerance,
                                int maxPoints, MapPos* path, unsigned short& count)
{
    // Set before any check, so every failing return leaves a count of 0.
    count = 0;
    const VehicleInfo* v = used(vehicle);
    if (!searchable(id, v) || path == nullptr)
        return false;
    IPathLocalSearch& description = *v->searchType->map->localSearch;
    // The description is one object per map and is set up anew for each search, so it must be
    // initialised right before search uses it.
    description.initNormal(v->searchType->vehicle.get(), from, to, tolerance, -1.0f);
    IPathSearch& search = *getAStarResource(id);
    if (!search.search(&description))
        return false;
    // The count is an unsigned short, so the limit is held to 0 to 65535: 70000 asks for at most
    // 65535 points, and a negative limit for none.
    count = static_cast<unsigned short>(search.makePath(path, std::clamp(maxPoints, 0, 0xffff), nullptr));
    return true;
}

bool AIPathfinding::localSearch(int id, int vehicle, const MapPos& from, const MapPos& to, float tolerance,
                                int maxPoints, sarn::WrappedArray<MapPos>& path, unsigned short& count, bool& done)
{
    // This kind of search runs to its end in one call, so done is true even when the search fails.
    done = true;
    count = 0;
    const VehicleInfo* v = used(vehicle);
    if (!searchable(id, v))
        return false;
    IPathLocalSearch& description = *v->searchType->map->localSearch;
    description.initNormal(v->searchType->vehicle.get(), from, to, tolerance, -1.0f);
    IPathSearch& search = *getAStarResource(id);
    if (!search.search(&description))
        return false;
    count = static_cast<unsigned short>(std::clamp(search.makePath(path, std::clamp(maxPoints, 0, 0xffff), nullptr),
                                                   0, 0xffff));
    return true;
}

bool AIPathfinding::strategicSearch(int id, int vehicle, const sarn::Vec3& from, const sarn::Vec3& to,
                                    int maxPoints, MapPos* path, unsigned short& count, float tolerance)
{
    MapPos a = toMapPos(from), b = toMapPos(to);
    if (const VehicleInfo* v = used(vehicle)) {
        // Strategic positions carry their area number in y. It may be -1 where the cell has no
        // area, and is passed on as it is. With an unknown vehicle nothing is looked up, and the
        // call below returns false.
        a.y = v->searchType->strategicMap->getStrategicCellInfoNo(a);
        b.y = v->searchType->strategicMap->getStrategicCellInfoNo(b);
    }
    return strategicSearch(id, vehicle, a, b, maxPoints, path, count, tolerance);
}

bool AIPathfinding::strategicSearch(int id, int vehicle, const MapPos& from, const MapPos& to, int maxPoints,
                                    MapPos* path, unsigned short& count, float tolerance)
{
    count = 0;
    const VehicleInfo* v = used(vehicle);
    if (!searchable(id, v) || path == nullptr)
        return false;
    IPathStrategicSearch& description = *v->searchType->map->strategicSearch;
    description.init(v->searchType->vehicle.get(), from, to, tolerance, MapPos(), MapPos());
    IPathSearch& search = *getAStarResource(id);
    if (!search.search(&description))
        return false;
    count = static_cast<unsigned short>(search.makePath(path, std::clamp(maxPoints, 0, 0xffff), nullptr));
    return true;
}

unsigned AIPathfinding::localFillSearch(int id, int maxPoints, MapPos* path, unsigned& count)
{
    IPathSearch* search = getAStarResource(id);
    // No search is started here: the points are taken from the search as the last use of the id
    // left it. Without a search or a buffer the count is 0, and a negative limit is treated as 0.
    count = search && path ? static_cast<unsigned>(std::max(search->makeFillPath(path, std::max(maxPoints, 0), nullptr), 0))
                           : 0u;
    return count;
}

// ---- time-budgeted searches -------------------------------------------------------------

namespace {

// Runs or continues the search within the budget; the path once it is found.
bool runBudgeted(IPathSearch& search, IPathSearchType& description, bool resume, bool& outOfTime,
                 const double& budget, IPathBuffer& path)
{
    // False means that the search failed. True with outOfTime set means that it is not finished:
    // no path is written, and the caller has to call again with resume.
    if (!search.performSearch(&description, resume, outOfTime, budget))
        return false;
    if (!outOfTime)
        search.makePath(path);
    return true;
}

} // namespace

const AIPathfinding::VehicleInfo* AIPathfinding::budgetedSearch(int id, int vehicle, const MapPos& from,
                                                                const MapPos& to) const
{
    const VehicleInfo* v = used(vehicle);
    if (!searchable(id, v))
        return nullptr;
    const int level = v->searchType->vehicle->getMinLevel();
    // Both ends are checked on resumed calls too, so a search whose start or goal has become
    // blocked in the meantime ends here. A missing vehicle, a missing search and a blocked end all
    // give null.
    return validAt(*v, from, level) && validAt(*v, to, level) ? v : nullptr;
}

bool AIPathfinding::localSearch(int id, int vehicle, MapPos& from, const MapPos& to, float tolerance,
                                const double& budget, IPathBuffer& path, bool& outOfTime, bool resume,
                                Restrictions* restrictions)
{
    const VehicleInfo* v = budgetedSearch(id, vehicle, from, to);
    // Neither outOfTime nor path is written on this way out, so callers have to look at the return
    // value first.
    if (v == nullptr)
        return false;
    IPathLocalSearch& description = *v->searchType->map->localSearch;
    IPathVehicle* vehicleDescription = v->searchType->vehicle.get();
    // A resumed call skips the whole setup, so tolerance and restrictions count only on the call
    // that starts the search.
    if (!resume) {
        // Null and an empty set of restrictions both mean an ordinary search. A restricted setup
        // can be refused, and then no search is run.
        if (restrictions == nullptr || restrictions->empty())
            description.initNormal(vehicleDescription, from, to, tolerance, -1.0f);
        else if (!description.initRestrictedNormal(vehicleDescription, from, to, *restrictions, tolerance, 1.0f))
            return false;
    }
    return runBudgeted(*getAStarResource(id), description, resume, outOfTime, budget, path);
}

bool AIPathfinding::strategicSearch(int id, int vehicle, const MapPos& from, const MapPos& to, float tolerance,
                                    const double& budget, IPathBuffer& path, bool& outOfTime, bool resume)
{
    const VehicleInfo* v = budgetedSearch(id, vehicle, from, to);
    if (v == nullptr)
        return false;
    // Set up on every call: a resumed search works on its own copy.
    IPathStrategicSearch& description = *v->searchType->map->strategicSearch;
    description.init(v->searchType->vehicle.get(), from, to, tolerance, MapPos(), MapPos());
    return runBudgeted(*getAStarResource(id), description, resume, outOfTime, budget, path);
}

// ---- line tracing -----------------------------------------------------------------------

bool AIPathfinding::trace(int vehicle, const sarn::Pos2& from, const sarn::Pos2& to, sarn::Pos2* reached)
{
    return trace(vehicle, from, to, getVehicleMinLevel(vehicle), reached);
}

bool AIPathfinding::trace(int vehicle, const sarn::Pos2& from, const sarn::Pos2& to, unsigned level,
                          sarn::Pos2* reached)
{
    // A blocked start ends the trace at once, with the start itself reported as the point reached.
    if (!isValidPosition(vehicle, from, level)) {
        if (reached)
            *reached = from;
        return false;
    }
    // This has to come before the clipping, which would cut a distant end back to the map's border
    // although no cell blocks the line in this case.
    if (used(vehicle) == nullptr) {
        // Every cell is valid for no vehicle: the whole line is clear.
        if (reached)
            *reached = sarn::Pos2(static_cast<float>(clampToInt(to.x)), static_cast<float>(clampToInt(to.y)));
        return true;
    }
    double x0 = from.x, z0 = from.y, x1 = to.x, z1 = to.y;
    MapTracingTarget target;
    target.vehicle = vehicle;
    target.pathfinding = this;
    target.level = level;
    // Only the far end needs the finite test, as the start has already passed the validity check.
    // The y of a Pos2 is the z of the map.
    if (std::isfinite(x1) && std::isfinite(z1) && clipFarLine(x0, z0, x1, z1))
        Bresenham<MapTracingTarget>(&target).modifiedLine(clampToInt(x0), clampToInt(z0), clampToInt(x1),
                                                          clampToInt(z1));
    // The last valid cell on the line, in whole units. If cells 10 to 14 are free and 15 is
    // blocked, this gives 14 and the result is false.
    if (reached)
        *reached = sarn::Pos2(static_cast<float>(target.x), static_cast<float>(target.z));
    return target.valid;
}

bool AIPathfinding::traceValidPoint(int vehicle, const sarn::Pos2& from, const sarn::Pos2& to, sarn::Pos2& found)
{
    return traceValidPoint(vehicle, from, to, found, getVehicleMinLevel(vehicle));
}

bool AIPathfinding::traceValidPoint(int vehicle, const sarn::Pos2& from, const sarn::Pos2& to, sarn::Pos2& found,
                                    unsigned level)
{
    // A valid start is returned exactly as given, while a point found further along comes back as
    // whole cell coordinates.
    if (isValidPosition(vehicle, from, level)) {
        found = from;
        return true;
    }
    double x0 = from.x, z0 = from.y, x1 = to.x, z1 = to.y;
    // Unlike in trace, the start may lie off the map here, so all four coordinates must be finite
    // and the clipping may move either end. When nothing is found, found is left unwritten.
    if (!std::isfinite(x0) || !std::isfinite(z0) || !std::isfinite(x1) || !std::isfinite(z1) ||
        !clipFarLine(x0, z0, x1, z1))
        return false;
    MapTracingTarget target;
    target.findValid = true;
    target.vehicle = vehicle;
    target.pathfinding = this;
    target.level = level;
    Bresenham<MapTracingTarget>(&target).calculateLine(clampToInt(x0), clampToInt(z0), clampToInt(x1),
                                                       clampToInt(z1), 1);
    // The walk stops at the first valid cell, so false here means that it ran to the end of the
    // line without meeting one.
    if (!target.valid)
        return false;
    found = sarn::Pos2(static_cast<float>(target.x), static_cast<float>(target.z));
    return true;
}

// ---- strategic positions ----------------------------------------------------------------

MapPos AIPathfinding::nearestArea(const IPathStrategicMap& map, const MapPos& cell, unsigned used,
                                  const MapPos& q) const
{
    // Only the number of set bits is used, and the areas are then taken as 0 to that number less
    // one. The used areas are thus expected to fill the low bits without gaps: 0011 in binary
    // compares areas 0 and 1.
    const int areas = std::popcount(used & 15u);
    MapPos best = map.getPosition(cell, 0);
    int bestDistance = distance(best, q);
    for (int area = 1; area < areas; ++area) {
        const MapPos at = map.getPosition(cell, area);
        // The strict comparison keeps the lower area number when two are equally near.
        if (distance(at, q) < bestDistance) {
            best = at;
            bestDistance = distance(at, q);
        }
    }
    return best;
}

bool AIPathfinding::getNearStrategicPosition(int vehicle, const MapPos& p, MapPos& out)
{
    // A valid position is its own answer. This also settles unknown vehicles, for which
    // isValidPosition accepts everything.
    if (isValidPosition(vehicle, p)) {
        out = p;
        return true;
    }
    const VehicleInfo* v = used(vehicle);
    if (v == nullptr)
        return false;
    const IPathStrategicMap& map = *v->searchType->strategicMap;
    MapPos q = p;
    // A point off the map is searched for from the nearest cell on its edge: with a side of 1024,
    // x = -30 becomes 0 and x = 2000 becomes 1023.
    q.x = std::clamp(q.x, 0, MapPos::mSizeX - 1);
    q.z = std::clamp(q.z, 0, MapPos::mSizeZ - 1);
    StrategicCellView cell;
    map.getCell(q, cell);
    if (std::popcount(cell.used & 15u) > 0) {
        const int area = map.getStrategicCellInfoNo(q);
        // The area that q itself belongs to is preferred. If q lies in none, the nearest of the
        // cell's areas is taken.
        out = area >= 0 && area <= 3 ? map.getPosition(q, area) : nearestArea(map, q, cell.used, q);
        return true;
    }
    // Rings of cells around q's cell, until one holds an area or the map ends on every side.
    std::int32_t minX = q.x & ~63, maxX = minX, minZ = q.z & ~63, maxZ = minZ;
    unsigned marks = 0;
    std::vector<MapPos> candidates;
    const auto test = [&](std::int32_t x, std::int32_t z) {
        StrategicCellView c;
        if (map.getCell(MapPos(x, 0, z), c) && (c.used & 15u) != 0)
            candidates.emplace_back(x, 0, z);
    };
    while (candidates.empty()) {
        // A side that cannot move without leaving the map stays put and sets its bit, while the
        // other sides go on growing.
        if (minX - 64 < 0)
            marks |= 1u;
        else
            minX -= 64;
        if (minZ - 64 < 0)
            marks |= 2u;
        else
            minZ -= 64;
        if (maxX + 64 < MapPos::mSizeX)
            maxX += 64;
        else
            marks |= 4u;
        if (maxZ + 64 < MapPos::mSizeZ)
            maxZ += 64;
        else
            marks |= 8u;
        // A blocked side stays blocked, so when the last bit is set no side has moved in this
        // round and the rectangle was already tested. Stopping here ends the loop on a map without
        // any areas.
        if (marks == 15u)
            break;
        for (std::int32_t z = minZ; z <= maxZ; z += 64) {
            test(minX, z);
            test(maxX, z);
        }
        // The corners were covered by the two columns above, so the rows leave them out and do not
        // enter them twice.
        for (std::int32_t x = minX + 64; x <= maxX - 64; x += 64) {
            test(x, minZ);
            test(x, maxZ);
        }
    }
    if (candidates.empty())
        return false;
    const std::uint32_t r = static_cast<std::uint32_t>(sarn::Rand.getRaw());
    const double u = static_cast<double>(((r >> 7) | 1u) + 1u) * (1.0 / 16777216.0);
    // One cell of the ring is drawn at random, so repeated calls with the same point can give
    // different positions.
    std::size_t index = static_cast<std::size_t>(u * static_cast<double>(candidates.size()));
    // u can come out as exactly 1: when r >> 7 is 16777215, the sum is 16777216. With 5 candidates
    // the index would then be 5, so it is pulled back to 4.
    if (index >= candidates.size())
        index = candidates.size() - 1;
    StrategicCellView chosen;
    map.getCell(candidates[index], chosen);
    // The candidates hold only cell origins, so the used bits are looked up again. Distances are
    // measured from the clamped q, not from p.
    out = nearestArea(map, candidates[index], chosen.used, q);
    return true;
}

bool AIPathfinding::getStrategicPositionsWithInRadius(int vehicle, const MapPos& p, float radius,
                                                      std::vector<MapPos>& out)
{
    const VehicleInfo* v = used(vehicle);
    if (v == nullptr || !p.isOnMap())
        return false;
    // A radius of zero or less, or one that is not a number, still counts as success but leaves
    // out as it was.
    if (radius > 0.0f)
        v->searchType->strategicMap->getStrategicPositionWithInRadius(p, out, radius);
    return true;
}

} // namespace kelv::vh::ai
