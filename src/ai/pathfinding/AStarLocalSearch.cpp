/*
 * Searches a square map of cells at several levels of size, as the search type an AStar engine
 * drives. An init method sets the mode, the ends and the limits; getStartNode and getGoalNode then
 * find the level of each end, and until the start has one newPositionsAndCosts yields no
 * successors. An expansion looks in four directions: checkDirection tries coarse neighbours first,
 * tryFiner halves blocked ones, and tryCandidate tests a cell and fills in its estimate and cost.
 * isGoal ends the search. The clone keeps terrain samples in a table per thread, so a cell reached
 * from several sides is seldom sampled twice.
 */
#include "ai/pathfinding/AStarLocalSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "ai/pathfinding/LocalMap.h"
#include "ai/pathfinding/Vehicle.h"
#include "base/Saturate.h"
#include "world/ITerrain.h"

namespace kelv::vh::ai {

namespace {

// Floors with saturation, because casting an out-of-range float to an integer is undefined. The -1
// for NaN works as a tolerance or a radius that no distance can meet, since distances start at 0.
std::int32_t clampedFloor(float v)
{
    const float f = std::floor(v);
    if (!(f == f))
        return -1; // NaN: no node is near enough
    // The largest int32 has no exact float and rounds up to 2^31, so >= also stops the first value
    // that the cast could not hold.
    if (f >= static_cast<float>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (f <= static_cast<float>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(f);
}

// Toward zero, clamped; NaN gives 0.
std::int32_t truncated(float v)
{
    if (!(v == v))
        return 0;
    // The bounds of 2.0e9 lie inside the int32 range and are exact floats, so the cast is defined
    // for infinities too.
    return static_cast<std::int32_t>(std::clamp(v, -2.0e9f, 2.0e9f));
}

// Halves up, as the costs and estimates round; they round distances and
// sums of them, never below 0. Below 2^53 the truncation and the fraction are
// exact, so this is std::round without its call.
std::int64_t roundedHalfUp(double v)
{
    // Written as a negated comparison so that NaN enters this branch as well and is sorted out
    // there.
    if (!(v < 1e15))
        return v != v ? 0 : std::int64_t(1e15);
    const std::int64_t t = static_cast<std::int64_t>(v);
    // For 2.5 the truncation gives 2 and the fraction 0.5 adds one, giving 3; 2.49 stays 2.
    return t + (v - static_cast<double>(t) >= 0.5 ? 1 : 0);
}

// Falls back to the global terrain when the vehicle, its map or the map's own terrain is missing.
// Callers still test the result for null and then use height 0.
sarn::collision::ITerrain* terrainOf(const Vehicle* v)
{
    const LocalMap* map = v != nullptr ? v->getLocalMap() : nullptr;
    sarn::collision::ITerrain* t = map != nullptr ? map->getTerrain() : nullptr;
    return t != nullptr ? t : sarn::collision::terrainBase;
}

// The Manhattan distance to the goal with the climb to it counted thrice.
inline std::int32_t estimate(const MapPos& goal, const MapPos& p)
{
    // The subtractions and the sum run in wider types and are saturated at the end, so far-apart
    // positions cannot overflow. With offsets 10 and 5 and a climb of 2.5 the result is 10 + 3 * 3
    // + 5 = 24.
    const double dy = std::fabs(double(goal.getYAsFloat()) - double(p.getYAsFloat()));
    return sarn::saturated(std::llabs(std::int64_t(p.x) - goal.x) + 3 * roundedHalfUp(dy) +
                           std::llabs(std::int64_t(p.z) - goal.z));
}

// Step costs stay below this, whatever the level costs and the terrain say
// (and never below 16, the least part of a level).
constexpr std::int64_t c_maxStepCost = std::int64_t(1) << 30;

} // namespace

// A pixel's height and normal; the slot holds its low bits of x and z.
struct AStarLocalSearch::GroundSample {
    std::uint16_t highX = 0;
    std::uint16_t highZ = 0;
    // Mark of the search that wrote the sample. Marks start at 1, so a fresh entry with 0 matches
    // no search.
    std::uint32_t search = 0;
    float height = 0.0f;
    float normalY = 1.0f;
};

namespace {

// A 128 x 128 window of the map, wrapped: neighbours fall side by side.
// Maps of up to 2^23 units a side, whose positions a slot's bits tell apart.
constexpr int c_groundBits = 7;
// Seven bits come from the slot and sixteen from highX or highZ. On a larger map two positions
// could look the same, so newPositionsAndCosts does without the table there.
constexpr int c_groundMapBits = c_groundBits + 16;
constexpr std::size_t c_groundSamples = std::size_t(1) << (2 * c_groundBits);

// Puts the low seven bits of z above those of x: x = 130, z = 3 gives 2 + 3 * 128 = 386. Positions
// 128 apart share a slot and overwrite each other, which costs a new sample but gives no wrong
// one, as the high bits are compared.
std::size_t groundSlot(std::int32_t x, std::int32_t z)
{
    constexpr std::uint32_t mask = (1u << c_groundBits) - 1;
    return (static_cast<std::uint32_t>(x) & mask) | ((static_cast<std::uint32_t>(z) & mask) << c_groundBits);
}

} // namespace

// Hands out the table and this search's mark, or null when the memo does not keep samples. Mark
// and table are fetched on the first call and stay the same afterwards, so later expansions find
// the earlier samples; a new mark makes older samples stale without clearing the table.
AStarLocalSearch::GroundSample* AStarLocalSearch::GroundMemo::samples(std::uint32_t& search)
{
    if (!m_keeps)
        return nullptr;
    if (m_search == 0) {
        // One table for every search of the thread, each search's samples
        // told apart by its mark.
        thread_local std::unique_ptr<GroundSample[]> table;
        thread_local std::uint32_t lastSearch = 0;
        if (!table)
            table = std::make_unique<GroundSample[]>(c_groundSamples);
        // When the counter wraps to 0, old marks could be met again, so the table is wiped and
        // counting restarts at 1; 0 must stay the sign of "no mark yet".
        if (++lastSearch == 0) {
            std::fill_n(table.get(), c_groundSamples, GroundSample{});
            lastSearch = 1;
        }
        m_search = lastSearch;
        m_table = table.get();
    }
    search = m_search;
    return m_table;
}

// The working state of one newPositionsAndCosts call, passed by reference through the direction
// and candidate methods. It has no initialisers, so the caller must set each field before the
// first checkDirection.
struct AStarLocalSearch::Expansion {
    // Levels count from 0 to 30: a pixel of level l is 2^l units wide.
    static constexpr int c_levels = 31;

    const SearchNode* node;
    SearchNode** nodes;
    float* costs;
    int count;
    // Once count reaches this, further free cells are accepted but not written.
    int limit;
    float nodeHeight;
    int minLevel;
    // The bits that put a coordinate off the map.
    std::int32_t offMapX;
    std::int32_t offMapZ;
    sarn::collision::ITerrain* terrain;
    // Null when samples are not kept; tryCandidate then asks the terrain each time.
    GroundSample* ground;
    std::uint32_t search;
    // By level above the vehicle's lowest, set for the vehicle's levels only:
    // its map and the fixed part of a step onto it.
    const CellMap* maps[c_levels];
    std::int64_t levelCost[c_levels];
};

// Tests an octagon around the centre: a square cut by a limit on the sum of both offsets. With
// radius 10 and diagonal 14, offset (9, 4) is inside and (9, 5) is not. The border counts as
// outside, so a radius of 0 or less contains nothing.
bool AStarLocalSearch::Restriction::contains(std::int32_t x, std::int32_t z) const
{
    const std::int64_t ax = std::llabs(std::int64_t(x) - mCentreX), az = std::llabs(std::int64_t(z) - mCentreZ);
    return ax < mRadius && az < mRadius && ax + az < mDiagonal;
}

AStarLocalSearch::AStarLocalSearch() = default;

void AStarLocalSearch::initCommon(Vehicle* v, const MapPos& start, const MapPos& goal)
{
    mVehicle = v;
    // A side of a cell can border 2^span of the finest cells, so four sides need 4 << span slots:
    // 32 for a span of 3. The cap of 6 gives 256, which is what the engine's scratch arrays hold.
    const int span = v != nullptr ? std::clamp(v->getMaxLevel() - v->getMinLevel(), 0, 6) : 0;
    mMaxSuccessors = 4 << span;
    mMaxSteps = 16382;
    mStart = start;
    // getLevel may later move mGoal to the centre of its cell; mGoalExact keeps the requested
    // point for isGoal.
    mGoal = mGoalExact = goal;
    // -1 means not yet resolved. It must be reset here, or a reused object would keep the levels
    // of its former ends.
    mStartLevel = mGoalLevel = -1;
}

void AStarLocalSearch::initNormal(Vehicle* v, const MapPos& start, const MapPos& goal, float tolerance, float)
{
    mMode = Normal;
    mGoalTolerance = clampedFloor(tolerance);
    // Together with mGoalTolerance this approximates a circle by an octagon. Tolerance 5 gives 5
    // and 7: offset (5, 2) is near enough, (4, 4) is not.
    mDiagonalTolerance = clampedFloor(tolerance * 1.41421f);
    initCommon(v, start, goal);
    mUseBox = false;
}

void AStarLocalSearch::initStrategic(Vehicle* v, const MapPos& start, const MapPos& goal, const MapPos& boxMin,
                                     const MapPos& boxMax)
{
    mMode = Corridor;
    // With both limits at 2 the accepted area is a diamond: (1, 1) and (2, 0) pass, (2, 1) does
    // not.
    mGoalTolerance = mDiagonalTolerance = 2;
    initCommon(v, start, goal);
    mBoxMin = boxMin;
    mBoxMax = boxMax;
    mUseBox = true;
}

// Grows a box of free cells around the goal and makes it the target area of isGoal. In this mode
// newPositionsAndCosts yields nothing.
void AStarLocalSearch::initSearchBox(Vehicle* v, const MapPos& start, const MapPos& goal)
{
    mMode = SearchBox;
    mGoalTolerance = mDiagonalTolerance = 0;
    mVehicle = v;
    mMaxSuccessors = 8;
    mMaxSteps = 8192;
    mStart = start;
    mSearchBoxPos = start;
    mGoal = goal;
    mStartLevel = mGoalLevel = -1;
    getSearchBox(v, goal, mSearchBoxMin, mSearchBoxMax);
    mBoxMin = mSearchBoxMin;
    mBoxMax = mSearchBoxMax;
    mUseBox = true;
}

void AStarLocalSearch::initSearchBox(Vehicle* v, const MapPos& p)
{
    // The box last computed is kept while the position stays the same, so changes of the map in
    // between are not seen.
    if (p == mSearchBoxPos)
        return;
    initSearchBox(v, p, p);
}

// Sets up a normal search that keeps out of the given circles. Answers false when the goal lies
// too deep in one of them; a start inside a circle is moved out where possible and written back to
// the caller, and if no way out is found the search is still set up from the old start.
bool AStarLocalSearch::initRestrictedNormal(Vehicle* v, MapPos& start, const MapPos& goal,
                                            const std::vector<std::pair<sarn::Pos2, float>>& circles,
                                            float tolerance, float last)
{
    initNormal(v, start, goal, tolerance, last);
    // Must follow initNormal, which sets the mode to Normal.
    mMode = Restricted;
    mRestrictions.clear();
    bool startInside = false;
    for (const auto& [centre, r] : circles) {
        const std::int32_t rx = truncated(centre.x + 0.5f), rz = truncated(centre.y + 0.5f);
        // The goal test shrinks the circle by the tolerance, as a path may end that far from the
        // goal. Radius 10 and tolerance 3 leave 7 with diagonal 9, so a goal at offset (6, 2) is
        // refused. If nothing remains of the circle, it cannot rule the goal out.
        const std::int32_t inner = clampedFloor(r - tolerance);
        if (inner > 0) {
            const Restriction goalTest{rx, rz, inner, clampedFloor((r - tolerance) * 1.41421f)};
            if (goalTest.contains(goal.x, goal.z))
                return false;
        }
        mRestrictions.push_back(Restriction{rx, rz, clampedFloor(r), clampedFloor(r * 1.41421f)});
        if (!startInside)
            startInside = mRestrictions.back().contains(mStart.x, mStart.z);
    }
    if (startInside && resolveStartPositionAgainstConstraints(circles))
        start = mStart;
    return true;
}

// Walks square rings of finest-level cells outwards from the start until one holds a free cell
// outside all circles that can be reached by a straight way out. Needs mRestrictions to be filled,
// since insideRestriction reads it. On failure mStart is unchanged.
bool AStarLocalSearch::resolveStartPositionAgainstConstraints(const std::vector<std::pair<sarn::Pos2, float>>& circles)
{
    if (mVehicle == nullptr || mVehicle->getMinLevelMap() == nullptr)
        return false;
    const std::int32_t s = 1 << mVehicle->getMinLevel();
    // Masking with -s rounds down to the cell's corner: 13 with s = 4 gives 12.
    std::int32_t xmin = mStart.x & -s, xmax = xmin, zmin = mStart.z & -s, zmax = zmin;
    std::vector<sarn::Vec2> fromCentre;
    for (const auto& [c, r] : circles)
        fromCentre.emplace_back(static_cast<float>(mStart.x) - c.x, static_cast<float>(mStart.z) - c.y);
    bool blockedMinX = false, blockedMinZ = false, blockedMaxX = false, blockedMaxZ = false;
    std::vector<MapPos> candidates;
    const CellMap& lowest = *mVehicle->getMinLevelMap();
    const auto consider = [&](std::int32_t x, std::int32_t z) {
        if (MapPos::isOnMap(x, z) && lowest.getPixel(MapPos(x, 0, z)) == 0 && !insideRestriction(x, z))
            candidates.emplace_back(x, 0, z);
    };
    for (int ring = 0; candidates.empty() && !(blockedMinX && blockedMinZ && blockedMaxX && blockedMaxZ) && ring < 100;
         ++ring) {
        // A side that would leave the map stops moving and is no longer scanned, while the others
        // go on; its last line was already covered by an earlier ring.
        if (xmin - s < 0)
            blockedMinX = true;
        else
            xmin -= s;
        if (zmin - s < 0)
            blockedMinZ = true;
        else
            zmin -= s;
        if (xmax + s >= MapPos::mSizeX)
            blockedMaxX = true;
        else
            xmax += s;
        if (zmax + s >= MapPos::mSizeZ)
            blockedMaxZ = true;
        else
            zmax += s;
        if (!blockedMinX)
            for (std::int32_t z = zmin; z <= zmax; z += s)
                consider(xmin, z);
        if (!blockedMaxX)
            for (std::int32_t z = zmin; z <= zmax; z += s)
                consider(xmax, z);
        if (!blockedMinZ)
            for (std::int32_t x = xmin; x <= xmax; x += s)
                consider(x, zmin);
        if (!blockedMaxZ)
            for (std::int32_t x = xmin; x <= xmax; x += s)
                consider(x, zmax);
        // A candidate whose straight way from the start crosses a circle is no way out.
        std::erase_if(candidates, [&](const MapPos& c) {
            const float dx = static_cast<float>(c.x - mStart.x), dz = static_cast<float>(c.z - mStart.z);
            const float len = std::sqrt(dx * dx + dz * dz);
            // The start's own position has no direction to divide by and crosses nothing, so it
            // stays.
            if (!(len > 0.0f))
                return false;
            const float ux = dx / len, uz = dz / len;
            for (std::size_t k = 0; k < circles.size(); ++k) {
                const sarn::Vec2& v = fromCentre[k];
                const float r = circles[k].second;
                // Solves t * t + b * t + (|v|^2 - r^2) = 0 for the distances t along the way at
                // which it meets the circle. A discriminant of 0 or less means that it misses or
                // just touches.
                const float b = 2.0f * (ux * v.x + uz * v.y);
                const float disc = b * b - 4.0f * (v.x * v.x + v.y * v.y - r * r);
                if (!(disc > 0.0f))
                    continue;
                // t1 is the far crossing; if it is not ahead of the start, the whole circle lies
                // behind.
                const float t1 = (std::sqrt(disc) - b) * 0.5f;
                if (!(t1 > 0.0f))
                    continue;
                const float t2 = (-b - std::sqrt(disc)) * 0.5f;
                // A negative t2 means the start is inside this circle, and leaving is allowed by
                // the shorter side only. With radius 10 and the start 4 right of the centre, going
                // right gives t1 = 6 and t2 = -14 and passes; going left gives 14 and -6 and is
                // refused if the way is at least 14 long.
                if (((t2 >= 0.0f && t2 <= len) || (t1 >= 0.0f && t1 <= len)) && (t2 >= 0.0f || t1 > -t2))
                    return true;
            }
            return false;
        });
    }
    if (candidates.empty())
        return false;
    const MapPos* best = &candidates[0];
    // The strict comparison keeps the first of equally near candidates, so the scan order of the
    // sides decides ties.
    for (const MapPos& c : candidates)
        if (std::abs(c.x - mStart.x) + std::abs(c.z - mStart.z) < std::abs(best->x - mStart.x) + std::abs(best->z - mStart.z))
            best = &c;
    mStart = MapPos(best->x, 0, best->z);
    return true;
}

bool AStarLocalSearch::insideRestriction(std::int32_t x, std::int32_t z) const
{
    for (const Restriction& r : mRestrictions)
        if (r.contains(x, z))
            return true;
    return false;
}

// Finds the largest free cell around the position, trying the coarsest level first, and moves the
// position to that cell's centre with height 0. For level 2, x = 13 becomes 12 + 2 = 14. With -1
// the position is left as it was.
std::int32_t AStarLocalSearch::getLevel(Vehicle* v, MapPos& p)
{
    if (v == nullptr || v->getLocalMap() == nullptr || !p.isOnMap())
        return -1;
    const LocalMap& map = *v->getLocalMap();
    for (int level = v->getMaxLevel(); level >= v->getMinLevel(); --level) {
        const CellMap* m = map.getLevelMap(level);
        if (m == nullptr || m->getPixel(p) != 0)
            continue;
        const std::int32_t step = 1 << level;
        const std::int32_t half = level > 0 ? step / 2 : 0;
        p = MapPos((p.x & -step) + half, 0, (p.z & -step) + half);
        return level;
    }
    return -1;
}

void AStarLocalSearch::setHeightOfExtPos(Vehicle* v, MapPos& p, bool)
{
    sarn::collision::ITerrain* terrain = terrainOf(v);
    const float h = terrain != nullptr ? terrain->getHeight(static_cast<float>(p.x) * MapPos::mScaleX,
                                                            static_cast<float>(p.z) * MapPos::mScaleZ)
                                       : 0.0f;
    p.y = truncated(h * MapPos::mInvScaleY);
}

// Grows a rectangle of free cells from the cell of p, four times with a different first side, and
// takes the largest. Which side goes first matters because each strip gained lengthens the strips
// that the neighbouring sides need next. Answers false without touching min and max when p has no
// free cell.
bool AStarLocalSearch::getSearchBox(Vehicle* v, const MapPos& p, MapPos& min, MapPos& max)
{
    MapPos q = p;
    const std::int32_t level = getLevel(v, q);
    if (level < 0)
        return false;
    const CellMap& map = *v->getLocalMap()->getLevelMap(level);
    const std::int32_t s = 1 << level;
    const MapPos corner(q.x & -s, 0, q.z & -s);
    const auto free = [&](std::int32_t x, std::int32_t z) {
        return MapPos::isOnMap(x, z) && map.getPixel(MapPos(x, 0, z)) == 0;
    };
    std::int64_t bestArea = -1;
    MapPos bestMin, bestMax;
    for (int k = 0; k < 4; ++k) {
        // The low corner is inside the box and the high corner just outside, so the strips to test
        // start at hi on the high sides and at lo - s on the low ones.
        MapPos lo = corner, hi(corner.x + s, 0, corner.z + s);
        bool blocked[4] = {false, false, false, false};
        int direction = k;
        for (int attempts = 0; attempts < 32 && !(blocked[0] && blocked[1] && blocked[2] && blocked[3]);
             direction = (direction + 1) % 4) {
            // A closed side is passed over without using up one of the 32 attempts.
            if (blocked[direction])
                continue;
            ++attempts;
            bool open = true;
            switch (direction) {
            case 0:
                for (std::int32_t x = lo.x; x < hi.x && open; x += s)
                    open = free(x, hi.z);
                if (open)
                    hi.z += s;
                break;
            case 1:
                for (std::int32_t z = lo.z; z < hi.z && open; z += s)
                    open = free(hi.x, z);
                if (open)
                    hi.x += s;
                break;
            case 2:
                for (std::int32_t x = lo.x; x < hi.x && open; x += s)
                    open = free(x, lo.z - s);
                if (open)
                    lo.z -= s;
                break;
            default:
                for (std::int32_t z = lo.z; z < hi.z && open; z += s)
                    open = free(lo.x - s, z);
                if (open)
                    lo.x -= s;
                break;
            }
            // Closing a side for the rest of the run is final but loses nothing: the box only
            // grows, so a later strip on that side would still contain the blocked cell.
            if (!open)
                blocked[direction] = true;
        }
        const std::int64_t area = std::int64_t(hi.x - lo.x) * (hi.z - lo.z);
        // Of equal areas the first one found stays.
        if (area > bestArea) {
            bestArea = area;
            bestMin = lo;
            bestMax = hi;
        }
    }
    // Adds a rim one cell wide on each side, so the result also covers the cells that stopped the
    // growth and may reach off the map.
    min = MapPos(bestMin.x - s, 0, bestMin.z - s);
    max = MapPos(bestMax.x + s, 0, bestMax.z + s);
    return true;
}

// Sample keeping is switched on in the copy, which is the object the engine expands with.
std::unique_ptr<AStarType> AStarLocalSearch::clone() const
{
    auto copy = std::make_unique<AStarLocalSearch>(*this);
    copy->mGround.keep();
    return copy;
}

float AStarLocalSearch::heightAt(std::int32_t x, std::int32_t z) const
{
    sarn::collision::ITerrain* terrain = terrainOf(mVehicle);
    return terrain != nullptr ? terrain->getHeight(static_cast<float>(x), static_cast<float>(z)) : 0.0f;
}

// Resolves the start's level once and moves the start to its cell's centre. A blocked start keeps
// level -1, and the search then gets no successors.
void AStarLocalSearch::getStartNode(SearchNode& node)
{
    if (mStartLevel < 0)
        mStartLevel = getLevel(mVehicle, mStart);
    node.mLevel = mStartLevel;
    // Must come after getLevel, which can change x and z and sets the height to 0.
    mStart.setYAsFloat(heightAt(mStart.x, mStart.z));
    node.mPos = mStart;
}

void AStarLocalSearch::getGoalNode(SearchNode& node)
{
    if (mGoalLevel < 0) {
        mGoalLevel = getLevel(mVehicle, mGoal);
        // A goal on blocked ground is not moved and takes the finest level, so that a corner can
        // still be formed and nearby nodes can pass the tolerance test.
        if (mGoalLevel < 0)
            mGoalLevel = mVehicle != nullptr ? mVehicle->getMinLevel() : 0;
    }
    const std::int32_t step = 1 << std::clamp(mGoalLevel, 0, 30);
    // isGoal compares this corner with the corner of the node's cell, which saves it from looking
    // up the map.
    mGoalCorner = MapPos(mGoal.x & -step, 0, mGoal.z & -step);
    node.mLevel = mGoalLevel;
    mGoal.setYAsFloat(heightAt(mGoal.x, mGoal.z));
    node.mPos = mGoal;
}

std::int32_t AStarLocalSearch::distanceEstimateToGoal(const MapPos& p) const { return estimate(mGoal, p); }

// Inlined into every caller: it runs for every candidate of every expansion.
[[gnu::always_inline]] inline bool AStarLocalSearch::tryCandidate(Expansion& e, std::int32_t x, std::int32_t z,
                                                                  int level, bool restricted) const
{
    // One test covers both ends of the range: with a mask of 1023, both -1 and 1024 have bits
    // outside it.
    if (((x & e.offMapX) | (z & e.offMapZ)) != 0)
        return false;
    const CellMap* map = e.maps[level - e.minLevel];
    if (map == nullptr || map->getPixel(MapPos(x, 0, z)) != 0)
        return false;
    if (mUseBox && (!mBoxMin.isInside(x, mBoxMin.x, mBoxMax.x) || !mBoxMin.isInside(z, mBoxMin.z, mBoxMax.z)))
        return false;
    if (restricted && insideRestriction(x, z))
        return false;
    // Answering false here would make the callers split a free cell into finer ones for which
    // there is no room either.
    if (e.count >= e.limit)
        return true; // accepted, but the engine has no slot left
    GroundSample unkept;
    GroundSample& ground = e.ground != nullptr ? e.ground[groundSlot(x, z)] : unkept;
    const auto highX = static_cast<std::uint16_t>(x >> c_groundBits), highZ = static_cast<std::uint16_t>(z >> c_groundBits);
    // A sample counts only if this search wrote it for this very position. Without a table the
    // local sample is filled each time.
    if (e.ground == nullptr || ground.search != e.search || ground.highX != highX || ground.highZ != highZ) {
        sarn::Vec3 normal(0.0f, 1.0f, 0.0f);
        ground.height = e.terrain != nullptr ? e.terrain->getHeightAndNormal(static_cast<float>(x),
                                                                              static_cast<float>(z), normal)
                                             : 0.0f;
        ground.normalY = normal.y;
        ground.highX = highX;
        ground.highZ = highZ;
        ground.search = e.search;
    }
    const float h = ground.height;
    SearchNode& out = *e.nodes[e.count];
    out.mPos = MapPos(x, 0, z);
    out.mPos.setYAsFloat(h);
    out.mLevel = level;
    // Both the estimate and the cost are sums of what is never negative, and
    // a level's part of a cost is at least 16: only their ceilings can bind.
    const std::int64_t distance = std::llabs(std::int64_t(x) - mGoal.x) + std::llabs(std::int64_t(z) - mGoal.z) +
                                  3 * roundedHalfUp(std::fabs(double(mGoal.getYAsFloat()) - double(h)));
    // The factor 16 puts the estimate on the scale of the step costs, which keep fractions of a
    // unit that way.
    out.mH = static_cast<std::int32_t>(std::min(16 * distance, std::int64_t(std::numeric_limits<std::int32_t>::max())));
    const double tilt = 1.0 - std::fabs(double(ground.normalY));
    const double climb = std::fabs(double(e.nodeHeight) - double(h));
    // On flat ground a cell of level 2 without a vehicle cost takes 16 * 4 = 64. A climb of 0.5
    // adds 16 * 1.5 = 24, and a normal with y = 0.5 adds 16 * 7 * 0.25 = 28.
    const std::int64_t cost =
        e.levelCost[level - e.minLevel] + roundedHalfUp(16.0 * (7.0 * tilt * tilt + 3.0 * climb));
    e.costs[e.count] = static_cast<float>(std::min(cost, c_maxStepCost));
    ++e.count;
    return true;
}

// The corner belongs to a cell inside the expanded node, on the edge being crossed; the candidate
// is its neighbour across that edge. If that is refused, for a blocked pixel, the box or a circle
// alike, both halves of the edge are tried one level down. From corner (0, 0) with size 4 going to
// +x, centre (6, 2) is tried first, then (5, 1) and (5, 3).
void AStarLocalSearch::tryFiner(Expansion& e, std::int32_t cornerX, std::int32_t cornerZ, int level, int dx, int dz,
                                bool restricted) const
{
    const std::int32_t s = 1 << level, half = level > 0 ? s / 2 : 0;
    if (tryCandidate(e, cornerX + dx * s + half, cornerZ + dz * s + half, level, restricted))
        return;
    if (level <= mVehicle->getMinLevel())
        return;
    const std::int32_t h = s / 2;
    const std::int32_t firstX = cornerX + (dx > 0 ? dx * h : 0), firstZ = cornerZ + (dz > 0 ? dz * h : 0);
    const std::int32_t secondX = cornerX + (dx > 0 ? dx * h : std::abs(dz) * h);
    const std::int32_t secondZ = cornerZ + (dz > 0 ? dz * h : std::abs(dx) * h);
    tryFiner(e, firstX, firstZ, level - 1, dx, dz, restricted);
    tryFiner(e, secondX, secondZ, level - 1, dx, dz, restricted);
}

// Tries one side of the node from the coarsest neighbour down and stops at the first that is
// accepted, so large free areas cost few nodes. Finer cells are used when the neighbour of equal
// size is refused.
[[gnu::always_inline]] inline void AStarLocalSearch::checkDirection(Expansion& e, int dx, int dz,
                                                                    bool restricted) const
{
    const SearchNode& n = *e.node;
    const int level = n.mLevel;
    const std::int32_t step = 1 << level;
    const std::int32_t cx = n.mPos.x & -step, cz = n.mPos.z & -step;
    for (int high = mVehicle->getMaxLevel(); high > level; --high) {
        const std::int32_t big = 1 << high;
        const std::int32_t bx = n.mPos.x & -big, bz = n.mPos.z & -big;
        // A coarser neighbour touches the node only if the node lies on that edge of its own
        // coarse cell. With sizes 4 and 8 going to +x, a node at corner 4 passes, as 0 + 8 - 4 =
        // 4, and gets centre 12; a node at corner 0 is skipped.
        if ((dx > 0 && bx + big - step != cx) || (dx < 0 && bx != cx) || (dz > 0 && bz + big - step != cz) ||
            (dz < 0 && bz != cz))
            continue;
        if (tryCandidate(e, bx + dx * big + big / 2, bz + dz * big + big / 2, high, restricted))
            return;
    }
    const std::int32_t half = level > 0 ? step / 2 : 0;
    if (tryCandidate(e, cx + dx * step + half, cz + dz * step + half, level, restricted))
        return;
    if (level <= mVehicle->getMinLevel())
        return;
    const std::int32_t h = step / 2;
    tryFiner(e, cx + (dx > 0 ? dx * h : 0), cz + (dz > 0 ? dz * h : 0), level - 1, dx, dz, restricted);
    tryFiner(e, cx + (dx > 0 ? dx * h : std::abs(dz) * h), cz + (dz > 0 ? dz * h : std::abs(dx) * h), level - 1, dx,
             dz, restricted);
}

std::int32_t AStarLocalSearch::newPositionsAndCosts(const SearchNode& current, SearchNode** nodes,
                                                   float* costs) const
{
    if (mStartLevel < 0 || mVehicle == nullptr || mVehicle->getLocalMap() == nullptr)
        return 0;
    if (mGoalLevel < 0 && mMode != Corridor)
        return 0;
    if (mMode != Normal && mMode != Restricted && mMode != Corridor)
        return 0;
    // The level indexes maps and levelCost further down, and those are filled for the vehicle's
    // levels alone.
    if (current.mLevel < mVehicle->getMinLevel() || current.mLevel > mVehicle->getMaxLevel())
        return 0;
    Expansion e;
    e.node = &current;
    e.nodes = nodes;
    e.costs = costs;
    e.count = 0;
    e.limit = std::min(mMaxSuccessors, AStar::c_scratchSlots);
    e.nodeHeight = current.mPos.getYAsFloat();
    e.minLevel = mVehicle->getMinLevel();
    e.offMapX = ~MapPos::mMaskX;
    e.offMapZ = ~MapPos::mMaskZ;
    e.terrain = terrainOf(mVehicle);
    e.search = 0;
    e.ground = MapPos::mSizeXInBits <= c_groundMapBits && MapPos::mSizeZInBits <= c_groundMapBits
                   ? mGround.samples(e.search)
                   : nullptr;
    const LocalMap& map = *mVehicle->getLocalMap();
    for (int level = e.minLevel; level <= mVehicle->getMaxLevel(); ++level) {
        e.maps[level - e.minLevel] = map.getLevelMap(level);
        e.levelCost[level - e.minLevel] = 16 * ((std::int64_t(1) << level) + std::int64_t(mVehicle->getLevelCost(level)));
    }
    const bool restricted = mMode == Restricted;
    // The directions share count and limit, so their order fixes the order of the successors and
    // which of them are dropped when the slots run out.
    checkDirection(e, 0, 1, restricted);
    checkDirection(e, 1, 0, restricted);
    checkDirection(e, 0, -1, restricted);
    checkDirection(e, -1, 0, restricted);
    return e.count;
}

bool AStarLocalSearch::isGoal(SearchNode& node) const
{
    switch (mMode) {
    case Normal:
    case Restricted:
    case Corridor: {
        // Cells of level 0 go straight to the tolerance test; the upper bound keeps the shift
        // within an int.
        if (node.mLevel > 0 && node.mLevel < 31) {
            const std::int32_t step = 1 << node.mLevel;
            // Equal corners are enough, the levels are not compared. The node then takes the
            // requested point, so the path ends there and not at a cell's centre.
            if ((node.mPos.x & -step) == mGoalCorner.x && (node.mPos.z & -step) == mGoalCorner.z) {
                node.mPos = mGoalExact;
                return true;
            }
        }
        const std::int64_t dx = std::llabs(std::int64_t(node.mPos.x) - mGoalExact.x);
        const std::int64_t dz = std::llabs(std::int64_t(node.mPos.z) - mGoalExact.z);
        // A tolerance of -1 fails here for every node, so such a search can end only through the
        // cell match above.
        return dx <= mGoalTolerance && dz <= mGoalTolerance && dx + dz <= mDiagonalTolerance;
    }
    case SearchBox:
        return mBoxMin.isInside(node.mPos.x, mBoxMin.x, mBoxMax.x) && mBoxMin.isInside(node.mPos.z, mBoxMin.z, mBoxMax.z);
    default:
        return true;
    }
}

} // namespace kelv::vh::ai
