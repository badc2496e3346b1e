// The position and strategic area queries of the pathfinding front end:
// validity, levels, search boxes, and the areas of the strategic cells.
#include <algorithm>
#include <bit>

#include "ai/core/ScriptNames.h"
#include "ai/framework/AIPathfinding.h"

namespace kelv::vh::ai {

namespace {

// Cells are 64 units wide, so the shift turns a coordinate into its cell number: 64 and 127 share
// a cell, 63 and 64 do not. Height is ignored.
bool sameCell(const MapPos& a, const MapPos& b) { return (a.x >> 6) == (b.x >> 6) && (a.z >> 6) == (b.z >> 6); }

sarn::Pos2 pos2Of(const MapPos& p) { return {static_cast<float>(p.x), static_cast<float>(p.z)}; }

} // namespace

unsigned AIPathfinding::pixel(const VehicleInfo& v, int level, const MapPos& p) const
{
    return v.searchType->map->localMap->getPixel(level, p);
}

bool AIPathfinding::validAt(const VehicleInfo& v, const MapPos& p, int level) const
{
    // A pixel of 0 means free at that level. The map test has to come first, because it keeps
    // coordinates off the map out of getPixel.
    return p.isOnMap() && pixel(v, level, p) == 0;
}

bool AIPathfinding::validAt2d(const VehicleInfo& v, const sarn::Vec2& p, int level) const
{
    // The clamped coordinates are tested before toMapPos runs, so a point far outside the map is
    // turned away early. The converted position is tested again because that is the one whose
    // pixel is read.
    if (!MapPos::isOnMap(clampToInt(p.x), clampToInt(p.y)))
        return false;
    const MapPos at = toMapPos(p);
    return at.isOnMap() && pixel(v, level, at) == 0;
}

bool AIPathfinding::isValidPosition(int vehicle, const MapPos& p)
{
    const VehicleInfo* v = used(vehicle);
    // With no such vehicle every position counts as valid, even one off the map. trace and
    // getNearStrategicPosition depend on this answer.
    return v == nullptr || validAt(*v, p, v->searchType->vehicle->getMinLevel());
}

bool AIPathfinding::isValidPosition(int vehicle, const MapPos& p, unsigned level)
{
    const VehicleInfo* v = used(vehicle);
    // Levels above 31 are cut to 31, so 40 is looked up as 31. The comparison is unsigned, so a
    // negative number passed by a caller also ends up as 31.
    return v == nullptr || validAt(*v, p, static_cast<int>(std::min(level, 31u)));
}

bool AIPathfinding::isValidPosition(int vehicle, const sarn::Vec2& p)
{
    const VehicleInfo* v = used(vehicle);
    return v == nullptr || validAt2d(*v, p, v->searchType->vehicle->getMinLevel());
}

bool AIPathfinding::isValidPosition(int vehicle, const sarn::Vec2& p, unsigned level)
{
    const VehicleInfo* v = used(vehicle);
    return v == nullptr || validAt2d(*v, p, static_cast<int>(std::min(level, 31u)));
}

int AIPathfinding::getLevel(int vehicle, const sarn::Pos3& p)
{
    // The other overload takes its position by non-const reference, so any change made to it stays
    // in this local copy.
    MapPos at = toMapPos(p);
    return getLevel(vehicle, at);
}

int AIPathfinding::getLevel(int vehicle, MapPos& p)
{
    const VehicleInfo* v = used(vehicle);
    if (v == nullptr)
        return 0;
    return v->searchType->map->localSearch->getLevel(v->searchType->vehicle.get(), p);
}

bool AIPathfinding::areInSameBox(int vehicle, const sarn::Vec3& a, const sarn::Vec3& b)
{
    return areInSameBox(vehicle, toMapPos(a), toMapPos(b));
}

bool AIPathfinding::areInSameBox(int vehicle, const MapPos& a, const MapPos& b)
{
    const VehicleInfo* v = used(vehicle);
    if (v == nullptr)
        return false;
    const int level = v->searchType->vehicle->getMinLevel();
    if (!validAt(*v, a, level) || !validAt(*v, b, level))
        return false;
    IPathLocalSearch& search = *v->searchType->map->localSearch;
    // The box is built around a alone and b is then tested against it, edges included. The local
    // search object belongs to the map and holds one box at a time, so getSearchBox must follow
    // initSearchBox before anything else sets up a box.
    search.initSearchBox(v->searchType->vehicle.get(), a);
    MapPos min, max;
    search.getSearchBox(min, max);
    return min.x <= b.x && b.x <= max.x && min.z <= b.z && b.z <= max.z;
}

bool AIPathfinding::boxSpanning(const VehicleInfo& v, const MapPos& a, const MapPos& b, MapPos& min, MapPos& max)
{
    const int level = v.searchType->vehicle->getMinLevel();
    // Both ends must be free at the vehicle's lowest level. On failure min and max are left
    // untouched, and the callers fill in their own fallback.
    if (!validAt(v, a, level) || !validAt(v, b, level))
        return false;
    IPathLocalSearch& search = *v.searchType->map->localSearch;
    search.initSearchBox(v.searchType->vehicle.get(), a, b);
    search.getSearchBox(min, max);
    return true;
}

bool AIPathfinding::getBox(int vehicle, const sarn::Pos2& p, sarn::Pos2& min, sarn::Pos2& max, sarn::Pos2& centre)
{
    return getBox(vehicle, p, p, min, max, centre);
}

bool AIPathfinding::getBox(int vehicle, const sarn::Pos2& a, const sarn::Pos2& b, sarn::Pos2& min, sarn::Pos2& max,
                           sarn::Pos2& centre)
{
    const VehicleInfo* v = used(vehicle);
    MapPos low, high;
    if (v == nullptr || !boxSpanning(*v, toMapPos(a), toMapPos(b), low, high)) {
        // On failure all three outputs collapse to the first point, so they hold defined values
        // even if the result is ignored.
        min = max = centre = a;
        return false;
    }
    min = pos2Of(low);
    max = pos2Of(high);
    // The centre is the midpoint of the two corners and can fall between units: corners 64 and 127
    // give 95.5.
    centre = min + (max - min) * 0.5f;
    return true;
}

void AIPathfinding::getSearchBox(int vehicle, const MapPos& p, MapPos& first, MapPos& second)
{
    // Off the map both outputs keep what the caller had in them, whereas an unknown vehicle or a
    // blocked position sets both to p.
    if (!p.isOnMap())
        return;
    const VehicleInfo* v = used(vehicle);
    MapPos min, max;
    if (v == nullptr || !boxSpanning(*v, p, p, min, max)) {
        first = second = p;
        return;
    }
    // The upper corner goes into first and the lower into second, the reverse of boxSpanning's
    // order, so callers must not take first as the minimum.
    first = max;
    second = min;
}

bool AIPathfinding::getEncodedMapPos(int vehicle, const MapPos& p, MapPos& out)
{
    const VehicleInfo* v = used(vehicle);
    if (v == nullptr)
        return false;
    const int area = v->searchType->strategicMap->getStrategicCellInfoNo(p);
    if (area == -1)
        return false;
    // The area number takes the place of the height, which is lost: x 130, z 70 in area 2 becomes
    // (130, 2, 70). getStrategicPositionFromEncMapPos reads the area back from y.
    out = MapPos(p.x, area, p.z);
    return true;
}

bool AIPathfinding::getStrategicPosition(int vehicle, const MapPos& p, MapPos& out)
{
    const VehicleInfo* v = used(vehicle);
    if (v == nullptr || !p.isOnMap())
        return false;
    const int area = v->searchType->strategicMap->getStrategicCellInfoNo(p);
    // A strategic cell has at most four areas, 0 to 3, and -1 stands for none. On failure out is
    // not written.
    if (area < 0 || area > 3)
        return false;
    out = v->searchType->strategicMap->getPosition(p, area);
    return true;
}

MapPos AIPathfinding::getStrategicPosition(unsigned vehicle, const MapPos& p, unsigned area)
{
    const VehicleInfo* v = used(vehicle);
    // Bad input hands p back unchanged, so the caller cannot tell this fallback from a real
    // strategic position by the value alone.
    if (v == nullptr || area > 3 || !p.isOnMap())
        return p;
    return v->searchType->strategicMap->getPosition(p, static_cast<int>(area));
}

void AIPathfinding::getStrategicPositionFromEncMapPos(int vehicle, const MapPos& encoded, MapPos& out)
{
    const VehicleInfo* v = used(vehicle);
    if (v == nullptr || encoded.y < 0 || encoded.y > 3 || !encoded.isOnMap()) {
        out = encoded;
        return;
    }
    out = v->searchType->strategicMap->getPosition(encoded, encoded.y);
}

int AIPathfinding::areaInStrategicRegionCount(unsigned vehicle, const MapPos& p, bool* inRegion)
{
    const VehicleInfo* v = used(vehicle);
    StrategicCellView cell;
    // After a failed lookup the cell is reset, so the region flag and the count come from a
    // default cell and not from anything half filled.
    if (v == nullptr || !v->searchType->strategicMap->getCell(p, cell))
        cell = {};
    if (inRegion)
        *inRegion = cell.region;
    // Each of the low four bits marks one area in use, so used 0101 in binary gives 2.
    return std::popcount(cell.used & 15u);
}

unsigned AIPathfinding::getAreaId(unsigned vehicle, unsigned area, const MapPos& p)
{
    const VehicleInfo* v = used(vehicle);
    StrategicCellView cell;
    if (v == nullptr || !v->searchType->strategicMap->getCell(p, cell))
        return area;
    // Looks upward from the wanted area for the first one in use, without wrapping round: area 1
    // with used 1001 in binary gives 3. If none is found, or area is already above 3, the wanted
    // number comes back as it was. The bound of 4 also keeps the shift in range.
    for (unsigned a = area; a < area + 4 && a < 4; ++a)
        if ((cell.used >> a) & 1u)
            return a;
    return area;
}

bool AIPathfinding::isInSameStrategicArea(int vehicle, const MapPos& a, const MapPos& b)
{
    const VehicleInfo* v = used(vehicle);
    StrategicCellView cell;
    // The heights here are area numbers as getEncodedMapPos writes them. a.y has to be checked
    // before it is used as a shift count below.
    if (v == nullptr || !sameCell(a, b) || a.y < 0 || a.y > 3 || !v->searchType->strategicMap->getCell(a, cell))
        return false;
    return ((cell.used >> a.y) & 1u) != 0 && b.y == a.y;
}

bool AIPathfinding::checkStrategicPositionForAll(const MapPos& p)
{
    // Vehicles without a search type are passed over, so with none set up the answer is true. One
    // vehicle that has no area at p is enough for false.
    for (const auto& v : m_vehicles)
        if (v->searchType && v->searchType->strategicMap->getStrategicCellInfoNo(p) == -1)
            return false;
    return true;
}

} // namespace kelv::vh::ai
