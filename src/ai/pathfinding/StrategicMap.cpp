/*
 * Condenses a vehicle's lowest level map into a graph of 64-unit cells. Flood fills split a cell
 * into areas, the four largest become slots with one point each, and short searches between
 * neighbouring cells decide which link bits are set. Slot queries read the info map and fall back
 * on a flood where its 2-bit value is ambiguous, while the radius walk follows the link bits and
 * marks visited slots in the cell records themselves. Cells must all be built before links are
 * searched, because a link depends on the slots of both its cells. Loading parses into temporaries
 * and replaces the map only when both files pass.
 */
#include "ai/pathfinding/StrategicMap.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "ai/pathfinding/AStarLocalSearch.h"
#include "ai/pathfinding/LocalMap.h"
#include "ai/pathfinding/MapRaster.h"
#include "ai/pathfinding/PathMapFiles.h"
#include "ai/pathfinding/PathfindingDiagnostics.h"
#include "ai/pathfinding/Vehicle.h"

namespace kelv::vh::ai {

namespace {

// Must stay a power of two, and agree with the shifts by 6: -c_cell is used as a mask that rounds
// down to a cell's origin, so 200 & -64 gives 192.
constexpr int c_cell = 64;
// A unit of no area in a cell's area table.
constexpr std::uint16_t c_noArea = 0xFFFF;

// One flooded area: its number in the cell's area table and its representative point, as offsets
// from the cell's origin.
struct AreaInfo {
    std::uint16_t area;
    std::int32_t x, z;
};

} // namespace

// Bits 0 to 15 lead to the next cell along +z and bits 16 to 31 to the next along +x. Within each
// half, bit 4 * i + j joins this cell's slot i to the neighbour's slot j, so slot 1 to slot 2 is
// bit 6 along +z and bit 22 along +x. Assembling the value byte by byte keeps the record
// independent of the machine's byte order.
std::uint32_t StrategicMap::StrategicCell::links() const
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

void StrategicMap::StrategicCell::setLinks(std::uint32_t l)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(l >> (8 * i));
}

unsigned StrategicMap::StrategicCell::getStrategicCellInfoId(unsigned n) const
{
    // The search does not wrap round: from n = 2 only slots 2 and 3 are looked at.
    for (unsigned k = 0; k < 4; ++k)
        if (n + k < 4 && isUsed(static_cast<int>(n + k)))
            return n + k;
    return n;
}

StrategicMap::StrategicMap(std::string name, Vehicle* vehicle, int sizeXLog2, int sizeZLog2)
    : mName(std::move(name)), mVehicle(vehicle)
{
    // A cell spans 2^6 units, so a size of 2^10 units gives 2^4 = 16 cells. Sizes below 2^6 still
    // get one cell.
    mCellsXInBits = std::clamp(sizeXLog2 - 6, 0, 24);
    mCellsZInBits = std::clamp(sizeZLog2 - 6, 0, 24);
    mCellsX = 1 << mCellsXInBits;
    mCellsZ = 1 << mCellsZInBits;
    mCells.resize(std::size_t(mCellsX) * std::size_t(mCellsZ));
    mInfoMap = std::make_unique<CellMap>(mName + "Info", lowestLevel() + 1, 1, 6, mCellsXInBits + 6, mCellsZInBits + 6);
}

StrategicMap::~StrategicMap() = default;

int StrategicMap::lowestLevel() const { return mVehicle != nullptr ? mVehicle->getMinLevel() : 0; }

const StrategicMap::StrategicCell* StrategicMap::cellAt(std::int32_t x, std::int32_t z) const
{
    // Casting const away is harmless here, as the other overload only looks the cell up and
    // changes nothing.
    return const_cast<StrategicMap*>(this)->cellAt(x, z);
}

StrategicMap::StrategicCell* StrategicMap::cellAt(std::int32_t x, std::int32_t z)
{
    // Negative coordinates are turned away before the shift; cells are stored row by row, with x
    // running fastest.
    if (x < 0 || z < 0)
        return nullptr;
    const std::int32_t cx = x >> 6, cz = z >> 6;
    if (cx >= mCellsX || cz >= mCellsZ)
        return nullptr;
    return &mCells[std::size_t(cz) * std::size_t(mCellsX) + std::size_t(cx)];
}

bool StrategicMap::blockedAtLowest(std::int32_t x, std::int32_t z) const
{
    // Without a vehicle or a lowest level map everything counts as blocked, so floods and slot
    // queries find nothing.
    CellMap* lowest = mVehicle != nullptr ? mVehicle->getMinLevelMap() : nullptr;
    return lowest == nullptr || lowest->getPixel(MapPos(x, 0, z)) != 0;
}

MapPos StrategicMap::getPosition(const MapPos& p, int slot) const
{
    const StrategicCell* cell = cellAt(p.x, p.z);
    // The offsets are read with the slot reduced to 0 to 3, but y receives the slot as given: slot
    // 5 uses the offsets of slot 1 and returns 5 in y. Off the map the offsets are 0.
    const int s = slot & 3;
    const std::int32_t ox = cell ? cell->getPositionX(s) : 0, oz = cell ? cell->getPositionZ(s) : 0;
    return MapPos((p.x & -c_cell) + ox, slot, (p.z & -c_cell) + oz);
}

// Floods each free region of the cell, ranks the regions by size and writes the four largest into
// the record. The links are cleared on the way, so they have to be searched again afterwards.
void StrategicMap::createStrategicCell(const MapPos& p)
{
    StrategicCell* cell = cellAt(p.x, p.z);
    if (cell == nullptr || mVehicle == nullptr || mVehicle->getLocalMap() == nullptr)
        return;
    const std::int32_t ox = p.x & -c_cell, oz = p.z & -c_cell;
    const int lowest = mVehicle->getMinLevel(), highest = mVehicle->getMaxLevel();
    const int step = 1 << lowest;
    const LocalMap& local = *mVehicle->getLocalMap();
    BitBuffer visited;
    visited.setSize(c_cell * c_cell);
    // A cell has 4096 units, so area numbers stay far below the marker c_noArea.
    std::vector<std::uint16_t> areaOf(c_cell * c_cell, c_noArea);
    std::multimap<unsigned, AreaInfo> areas;
    unsigned counter = 0;

    const auto test = [&](unsigned x, unsigned z) {
        return !blockedAtLowest(ox + static_cast<std::int32_t>(x), oz + static_cast<std::int32_t>(z));
    };
    std::uint16_t area = 0;
    unsigned bestLevel = 0, bestDistance = 64;
    std::int32_t bestX = 0, bestZ = 0;
    // Called for the units a flood reaches. It records the area and keeps the best representative
    // so far: the unit free at the highest level wins, and among equals the one nearest the cell's
    // centre at (32, 32), measured as |dx| + |dz|.
    auto notify = [&](unsigned x, unsigned z) {
        areaOf[z * c_cell + x] = area;
        int m = highest;
        const MapPos unit(ox + static_cast<std::int32_t>(x), 0, oz + static_cast<std::int32_t>(z));
        // Goes down from the coarsest level until one is free at this unit; a level without a map
        // counts as blocked. The lowest level needs no test, because the flood only passes units
        // that are free there.
        while (m > lowest && (local.getLevelMap(m) == nullptr || local.getLevelMap(m)->getPixel(unit) != 0))
            --m;
        const unsigned d = static_cast<unsigned>(std::abs(32 - static_cast<int>(x)) + std::abs(32 - static_cast<int>(z)));
        if (static_cast<unsigned>(m) > bestLevel || (static_cast<unsigned>(m) == bestLevel && d < bestDistance)) {
            bestLevel = static_cast<unsigned>(m);
            bestDistance = d;
            // A pixel wider than the cell has the cell's centre.
            const int shown = std::min(m, 6);
            const std::int32_t half = shown > 0 ? (1 << (shown - 1)) : 0;
            // Moves the point to the middle of its level pixel: at level 3, x = 21 becomes 16 + 4
            // = 20. At level 0 the unit itself is kept.
            bestX = (static_cast<std::int32_t>(x) & -(1 << shown)) + half;
            bestZ = (static_cast<std::int32_t>(z) & -(1 << shown)) + half;
        }
        return true;
    };
    for (int z = 0; z < c_cell; z += step)
        for (int x = 0; x < c_cell; x += step) {
            // Seeds are tried one lowest-level pixel apart. The visited bits are shared by the
            // floods of this cell, so a region already counted does not start a second area.
            const auto ux = static_cast<unsigned>(x), uz = static_cast<unsigned>(z);
            if (visited.get(uz * c_cell + ux) || !test(ux, uz))
                continue;
            // Areas are counted in 16 bits; a cell of more than 65,535 cannot be.
            area = static_cast<std::uint16_t>(counter & 0xFFFFu);
            // The seed is the starting choice. It matters for the corner unit (0, 0), whose
            // distance of 64 does not beat the initial 64 at level 0.
            bestLevel = 0;
            bestX = x;
            bestZ = z;
            bestDistance = 64;
            const unsigned size = flooder(ux, uz, c_cell, c_cell, test, notify, &visited);
            // The map is ordered by size and keeps areas of equal size side by side; reading it
            // from the end gives the largest first.
            areas.emplace(size, AreaInfo{area, bestX, bestZ});
            ++counter;
        }

    // Clears the links, the slot positions and the used and visited bits; the last three bytes are
    // left alone.
    std::memset(cell->bytes, 0, 13);
    // Set before the slots are filled in: this byte also holds slot 0's x in its low six bits, and
    // the mask 0xC0 below carries the flag over.
    if (areas.size() > 4)
        cell->bytes[4] |= 0x40;
    std::uint16_t slotArea[4] = {c_noArea, c_noArea, c_noArea, c_noArea};
    auto next = areas.rbegin();
    for (int i = 0; i < 4; ++i) {
        std::uint8_t& xb = cell->bytes[4 + 2 * i];
        std::uint8_t& zb = cell->bytes[5 + 2 * i];
        if (next == areas.rend()) {
            cell->bytes[12] = static_cast<std::uint8_t>(cell->bytes[12] & ~(1u << (4 + i)));
            continue;
        }
        const AreaInfo& info = next->second;
        xb = static_cast<std::uint8_t>((xb & 0xC0u) | (static_cast<unsigned>(info.x) & 63u));
        zb = static_cast<std::uint8_t>((xb & 0xC0u) | (static_cast<unsigned>(info.z) & 63u));
        cell->bytes[12] = static_cast<std::uint8_t>(cell->bytes[12] | (1u << (4 + i)));
        slotArea[i] = info.area;
        ++next;
    }
    for (int z = 0; z < c_cell; z += step)
        for (int x = 0; x < c_cell; x += step) {
            // Writes the slot number at units whose area got a slot. Other units are skipped and
            // keep the 3 that update filled in beforehand, so a 3 alone does not prove that a
            // point is in slot 3.
            const std::uint16_t a = areaOf[std::size_t(z) * c_cell + std::size_t(x)];
            if (a == c_noArea)
                continue;
            for (unsigned i = 0; i < 4; ++i)
                if (slotArea[i] == a)
                    mInfoMap->setPixel(MapPos(ox + x, 0, oz + z), i);
        }
}

// Runs a whole search at once, without a time limit, on the engine the strategic tasks use, so it
// must not run while such a task has a suspended search there.
bool StrategicMap::searchBetweenCell(const MapPos& p, bool alongZ, int slotA, int slotB)
{
    if (mVehicle == nullptr)
        return false;
    const MapPos start = getPosition(p, slotA);
    const MapPos neighbour = alongZ ? MapPos(p.x, 0, p.z + c_cell) : MapPos(p.x + c_cell, 0, p.z);
    const MapPos goal = getPosition(neighbour, slotB);
    const MapPos boxMin(p.x & -c_cell, 0, p.z & -c_cell);
    // The box covers just the two cells: for p at (70, 10) and a step along +x it goes from (64,
    // 0) to (192, 64).
    const MapPos boxMax = alongZ ? MapPos(boxMin.x + c_cell, 0, boxMin.z + 2 * c_cell)
                                 : MapPos(boxMin.x + 2 * c_cell, 0, boxMin.z + c_cell);
    AStarLocalSearch search;
    search.initStrategic(mVehicle, start, goal, boxMin, boxMax);
    AStar& engine = AStar::Strategic();
    const bool joined = engine.search(&search);
    // Only the answer is wanted: the nodes go back to the pool at once.
    engine.restore();
    return joined;
}

void StrategicMap::update(const MapPos&, const MapPos&)
{
    // The map's own size is used when it is set, else the area the cells cover.
    const std::int32_t sizeX = MapPos::mSizeX > 0 ? MapPos::mSizeX : mCellsX * c_cell;
    const std::int32_t sizeZ = MapPos::mSizeZ > 0 ? MapPos::mSizeZ : mCellsZ * c_cell;
    mInfoMap->unPack(MapPos(0, 0, 0), MapPos(0, 0, 0));
    const int infoStep = 1 << mInfoMap->getPixelSizeInBits();
    // Everything starts as 3, the value that getStrategicCellInfoNo examines further. This must
    // come before the cells are built, as they write their slots over it.
    for (std::int32_t z = 0; z < mCellsZ * c_cell; z += infoStep)
        for (std::int32_t x = 0; x < mCellsX * c_cell; x += infoStep)
            mInfoMap->setPixel(MapPos(x, 0, z), 3);
    for (std::int32_t z = 0; z < sizeZ; z += c_cell)
        for (std::int32_t x = 0; x < sizeX; x += c_cell)
            createStrategicCell(MapPos(x, 0, z));
    // A second pass, because a link needs the used bits and points of the neighbour, and building
    // a cell wipes its links. Only +z and +x are searched, so each pair of neighbours is stored
    // once, in the cell with the lower coordinate. A cell can cost up to 32 searches.
    for (std::int32_t z = 0; z < sizeZ; z += c_cell)
        for (std::int32_t x = 0; x < sizeX; x += c_cell) {
            StrategicCell* cell = cellAt(x, z);
            if (cell == nullptr)
                continue;
            const MapPos p(x, 0, z);
            std::uint32_t links = cell->links();
            const StrategicCell* up = z + c_cell < sizeZ ? cellAt(x, z + c_cell) : nullptr;
            const StrategicCell* right = x + c_cell < sizeX ? cellAt(x + c_cell, z) : nullptr;
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j)
                    if (up != nullptr && cell->isUsed(i) && up->isUsed(j) && searchBetweenCell(p, true, i, j))
                        links |= 1u << (4 * i + j);
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j)
                    if (right != nullptr && cell->isUsed(i) && right->isUsed(j) && searchBetweenCell(p, false, i, j))
                        links |= 1u << (16 + 4 * i + j);
            cell->setLinks(links);
        }
}

int StrategicMap::getStrategicCellInfoNo(const MapPos& p) const
{
    const StrategicCell* cell = cellAt(p.x, p.z);
    if (cell == nullptr || !MapPos::isOnMap(p.x, p.z) || blockedAtLowest(p.x, p.z))
        return -1;
    const unsigned v = mInfoMap->getPixel(p);
    // Values 0 to 2 are written only for units of those slots and can be returned directly. A 3 is
    // also the fill value, so it needs the checks below.
    if (v <= 2)
        return static_cast<int>(v);
    // With no more than four areas, a free point that is not in slots 0 to 2 can only belong to
    // slot 3.
    if (!cell->hasMoreAreas())
        return 3;
    const std::int32_t ox = p.x & -c_cell, oz = p.z & -c_cell;
    const unsigned targetX = static_cast<unsigned>(cell->getPositionX(3)), targetZ = static_cast<unsigned>(cell->getPositionZ(3));
    // Shared by every query, cleared before each flood: not reentrant.
    static BitBuffer visited;
    visited.setSize(c_cell * c_cell);
    bool found = false;
    const auto test = [&](unsigned x, unsigned z) {
        return !blockedAtLowest(ox + static_cast<std::int32_t>(x), oz + static_cast<std::int32_t>(z));
    };
    // Returning false ends the flood early, once slot 3's point has been reached from p. If the
    // flood runs out first, p lies in an area that has no slot.
    auto notify = [&](unsigned x, unsigned z) {
        if (x == targetX && z == targetZ) {
            found = true;
            return false;
        }
        return true;
    };
    flooder(static_cast<unsigned>(p.x - ox), static_cast<unsigned>(p.z - oz), c_cell, c_cell, test, notify, &visited);
    return found ? 3 : -1;
}

// Asks the search engine instead of the info map. Slots are tried in order, largest area first, so
// the answer is the first one reached and not the nearest.
int StrategicMap::getStrategicCellInfoNoSearch(const MapPos& p)
{
    const StrategicCell* cell = cellAt(p.x, p.z);
    if (cell == nullptr || mVehicle == nullptr)
        return -1;
    const MapPos boxMin(p.x & -c_cell, 0, p.z & -c_cell);
    const MapPos boxMax(boxMin.x + c_cell, 0, boxMin.z + c_cell);
    for (int slot = 0; slot < 4; ++slot) {
        if (!cell->isUsed(slot))
            continue;
        AStarLocalSearch search;
        search.initStrategic(mVehicle, p, getPosition(p, slot), boxMin, boxMax);
        AStar& engine = AStar::Strategic();
        const bool reached = engine.search(&search);
        // The engine is restored after each try, whether it succeeded or not, before the next slot
        // uses it.
        engine.restore();
        if (reached)
            return slot;
    }
    return -1;
}

void StrategicMap::getStrategicPositionWithInRadius(const MapPos& p, std::vector<MapPos>& out, float radius)
{
    // Written as a negation so that a NaN radius is refused as well.
    if (!(radius > 0.0f))
        return;
    const int s = getStrategicCellInfoNo(p);
    if (s < 0)
        return;
    // The start is marked here because the walk marks only the neighbours it enters. The cell
    // cannot be null: a slot of 0 or more was found in it.
    cellAt(p.x, p.z)->setVisited(s);
    walkWithInRadius(p, p.x, p.z, s, out, double(radius) * double(radius));
    // Each slot marked by the walk was also appended to out, and its point lies in its own cell,
    // so going through out reaches all the marks. The mask 0xF0 keeps the used bits.
    for (const MapPos& q : out)
        if (StrategicCell* c = cellAt(q.x, q.z))
            c->bytes[12] &= 0xF0;
}

void StrategicMap::walkWithInRadius(const MapPos& centre, std::int32_t cellX, std::int32_t cellZ, int slot,
                                    std::vector<MapPos>& out, double radiusSquared)
{
    // Depth first, as a recursion would go, on a stack of its own.
    struct Frame {
        std::int32_t x, z;
        int slot;
        int next; // the next (neighbour slot, direction) pair to look at
    };
    std::vector<Frame> stack;
    const auto enter = [&](std::int32_t x, std::int32_t z, int s) {
        const MapPos here = getPosition(MapPos(x, 0, z), s);
        out.push_back(here);
        // Squared distances are compared, which saves the root. A point beyond the radius keeps
        // its mark, so it is listed only once.
        const double dx = double(centre.x) - here.x, dz = double(here.z) - centre.z;
        if (dx * dx + dz * dz > radiusSquared)
            return; // listed, not walked past
        stack.push_back(Frame{x & -c_cell, z & -c_cell, s, 0});
    };
    enter(cellX, cellZ, slot);
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next >= 16) {
            stack.pop_back();
            continue;
        }
        // The counter packs both choices: 6 means neighbour slot 1 in direction 2, which is -z.
        const int i = f.next / 4, direction = f.next % 4;
        // Must advance before enter is called: enter may grow the stack and move its frames, after
        // which f is no longer valid.
        ++f.next;
        const StrategicCell& cell = *cellAt(f.x, f.z);
        static const std::int32_t offsets[4][2] = {{0, c_cell}, {c_cell, 0}, {0, -c_cell}, {-c_cell, 0}};
        const std::int32_t nx = f.x + offsets[direction][0], nz = f.z + offsets[direction][1];
        if (!MapPos::isOnMap(nx, nz))
            continue;
        StrategicCell* neighbour = cellAt(nx, nz);
        if (neighbour == nullptr || neighbour->isVisited(i))
            continue;
        const std::uint32_t mine = cell.links(), theirs = neighbour->links();
        bool linked = false;
        // Links are stored only towards +z and +x. For the two backward directions the bit is
        // therefore read from the neighbour, with the slots swapped: going from slot 2 back along
        // z to slot 1 tests the neighbour's bit 4 * 1 + 2 = 6.
        switch (direction) {
        case 0: linked = (mine >> (4 * f.slot + i)) & 1u; break;
        case 1: linked = (mine >> (16 + 4 * f.slot + i)) & 1u; break;
        case 2: linked = neighbour->isUsed(i) && ((theirs >> (4 * i + f.slot)) & 1u); break;
        default: linked = neighbour->isUsed(i) && ((theirs >> (16 + 4 * i + f.slot)) & 1u); break;
        }
        if (!linked)
            continue;
        neighbour->setVisited(i);
        enter(nx, nz, i);
    }
}

// An 8-byte header with the two cell counts, then the records as they are in memory: 16 x 16 cells
// make 8 + 4096 = 4104 bytes.
std::string StrategicMap::fileBytes() const
{
    std::string out;
    out.reserve(8 + 16 * mCells.size());
    putI32(out, mCellsX);
    putI32(out, mCellsZ);
    for (const StrategicCell& c : mCells)
        out.append(reinterpret_cast<const char*>(c.bytes), 16);
    return out;
}

bool StrategicMap::parseFile(const std::string& bytes, std::vector<StrategicCell>& cells, std::string* why) const
{
    // Always returns false, so a check can report its reason and leave in one statement; why may
    // be null.
    const auto refuse = [why](const char* text) {
        if (why != nullptr)
            *why = text;
        return false;
    };
    FieldReader in(bytes);
    std::int32_t cx = 0, cz = 0;
    if (!in.i32(cx) || !in.i32(cz))
        return refuse("it ends inside its header");
    if (cx != mCellsX || cz != mCellsZ)
        return refuse("it was written for a map of another size");
    // Compared before cells is resized, so the record loop below has exactly the bytes it needs.
    if (in.left() != 16 * std::uint64_t(mCells.size()))
        return refuse("its length is not 16 bytes a cell");
    cells.resize(mCells.size());
    for (StrategicCell& c : cells)
        in.bytes(c.bytes, 16);
    // Only links a search can take stay: towards cells on the map and
    // between used slots; visit marks exist only during a walk.
    for (std::int32_t z = 0; z < mCellsZ; ++z)
        for (std::int32_t x = 0; x < mCellsX; ++x) {
            // Only links and visit marks are changed in this pass. The used bits it tests stay as
            // read, so the order of the cells does not matter.
            StrategicCell& c = cells[std::size_t(z) * std::size_t(mCellsX) + std::size_t(x)];
            const StrategicCell* up = z + 1 < mCellsZ ? &cells[std::size_t(z + 1) * std::size_t(mCellsX) + std::size_t(x)] : nullptr;
            const StrategicCell* right = x + 1 < mCellsX ? &cells[std::size_t(z) * std::size_t(mCellsX) + std::size_t(x + 1)] : nullptr;
            std::uint32_t links = c.links();
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) {
                    if (!c.isUsed(i) || up == nullptr || !up->isUsed(j))
                        links &= ~(1u << (4 * i + j));
                    if (!c.isUsed(i) || right == nullptr || !right->isUsed(j))
                        links &= ~(1u << (16 + 4 * i + j));
                }
            c.setLinks(links);
            c.bytes[12] &= 0xF0;
        }
    return true;
}

bool StrategicMap::save(const std::string& dir)
{
    // The info map is written only after the cell file has been written successfully.
    if (!writePathMapFile(dir + fileName(), fileBytes()))
        return false;
    return mInfoMap->saveRawFile(dir);
}

bool StrategicMap::loadBytes(const std::string& cellBytes, const std::string& infoBytes, std::string* why)
{
    std::vector<StrategicCell> cells;
    CellMap::RawImage info;
    // Both parts are parsed into temporaries first, so a refusal of either leaves the current
    // cells and info map as they were.
    if (!parseFile(cellBytes, cells, why) || !mInfoMap->parseRawFile(infoBytes, info, why))
        return false;
    mCells = std::move(cells);
    mInfoMap->commitRawImage(info);
    return true;
}

bool StrategicMap::load(const std::string& dir)
{
    const std::string path = dir + fileName();
    const std::uint64_t length = 8 + 16 * std::uint64_t(mCells.size());
    // Works out from the 8-byte header which length the file must have. The least and most lengths
    // are equal, so only one size is accepted.
    const PathMapLength ofSize = [this, length](const std::string& head, std::uint64_t& least, std::uint64_t& most,
                                                std::string& why) {
        FieldReader in(head);
        std::int32_t cx = 0, cz = 0;
        if (!in.i32(cx) || !in.i32(cz) || cx != mCellsX || cz != mCellsZ) {
            why = "it was written for a map of another size";
            return false;
        }
        least = most = length;
        return true;
    };
    std::string bytes, why;
    std::vector<StrategicCell> cells;
    if (!readPathMapFile(path, 8, ofSize, bytes))
        return false;
    if (!parseFile(bytes, cells, &why)) {
        warnRefusedFile(path, why);
        return false;
    }
    // Checked and let go before the info map's file is read.
    bytes = std::string();
    CellMap::RawImage info;
    if (!mInfoMap->readRawFile(dir + mInfoMap->rawFileName(), info))
        return false;
    // Reached only when both files have been read and checked; cells and info map are replaced
    // together, so they stay a matching pair.
    mCells = std::move(cells);
    mInfoMap->commitRawImage(info);
    return true;
}

} // namespace kelv::vh::ai
