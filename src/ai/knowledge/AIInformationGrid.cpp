/*
 * Sorts records into the cells of a flat x/z grid, so that area queries look at nearby records
 * instead of the whole set. The map m_infos owns one InfoInfo per handle, and every cell its
 * footprint touches lists the same pointer. Adding, moving and erasing work out the cell range
 * from the stored position and radius, so those fields must not change without the cells. Queries
 * walk a range, then filter by predicate and exact shape; they share visited marks, so a predicate
 * must not query the same grid.
 */
#include "ai/knowledge/AIInformationGrid.h"

#include <algorithm>
#include <cmath>

#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "base/math/Frustum.h"

namespace kelv::vh::ai {

namespace {

constexpr int c_maxCells = 1024;
constexpr float c_defaultExtent = 4096.0f;

int cellCount(int n) { return std::clamp(n, 1, c_maxCells); }

// Zero, negative, infinite and NaN sizes take the default, since toCell divides by the result.
float extent(float e) { return e > 0.0f && std::isfinite(e) ? e : c_defaultExtent; }

// A coordinate as a cell: clamped in float, so that no value (NaN falls
// in cell 0) converts out of range.
int toCell(float at, float origin, int cells, float size)
{
    // With origin -2048, size 4096 and 64 cells, 100 gives 33.56 and so cell 33. Places outside
    // the grid land in the border cells, and so do queries there, so they are still found.
    const float c = std::trunc((at - origin) * static_cast<float>(cells) / size);
    if (!(c >= 0.0f))
        return 0;
    if (c >= static_cast<float>(cells))
        return cells - 1;
    return static_cast<int>(c);
}

// A footprint radius that cannot poison the cell range.
float radiusOf(Information* record)
{
    auto* physical = record ? dynamic_cast<IPIPhysical*>(record->getPlugIn(IPKPhysical)) : nullptr;
    const float r = physical ? physical->getRadius() : 0.0f;
    return r > 0.0f && std::isfinite(r) ? r : 0.0f;
}

} // namespace

AIInformationGrid::AIInformationGrid(int side, int cellsX, int cellsZ, sarn::Vec2 origin, sarn::Vec2 size)
    : m_side(side), m_cellsX(cellCount(cellsX)), m_cellsZ(cellCount(cellsZ)),
      m_origin(std::isfinite(origin.x) ? origin.x : 0.0f, std::isfinite(origin.y) ? origin.y : 0.0f),
      m_size(extent(size.x), extent(size.y))
{
    // One list more than the cells, never used.
    m_cells.resize(static_cast<std::size_t>(m_cellsX) * static_cast<std::size_t>(m_cellsZ) + 1);
}

AIInformationGrid::~AIInformationGrid()
{
    for (auto& [handle, info] : m_infos)
        delete info;
}

AIInformationGrid::CellRange AIInformationGrid::getMinMax(const sarn::Vec2& low, const sarn::Vec2& high) const
{
    return {toCell(low.x, m_origin.x, m_cellsX, m_size.x), toCell(high.x, m_origin.x, m_cellsX, m_size.x),
            toCell(low.y, m_origin.y, m_cellsZ, m_size.y), toCell(high.y, m_origin.y, m_cellsZ, m_size.y)};
}

AIInformationGrid::CellRange AIInformationGrid::footprint(const InfoInfo& info) const
{
    return getMinMax(sarn::Vec2(info.m_x - info.m_radius, info.m_z - info.m_radius),
                     sarn::Vec2(info.m_x + info.m_radius, info.m_z + info.m_radius));
}

void AIInformationGrid::addElementToCells(unsigned handle, InfoInfo* info, const CellRange& range)
{
    // Nothing here looks for an earlier entry, so a handle must be out of the cells before it is
    // added again.
    for (int z = range.z0; z <= range.z1; ++z)
        for (int x = range.x0; x <= range.x1; ++x)
            m_cells[static_cast<std::size_t>(x + z * m_cellsX)].push_back({handle, info});
}

void AIInformationGrid::removeElementFromCells(unsigned handle, const CellRange& range)
{
    // The range has to be the one the entry was added with; a cell outside it would keep a pointer
    // that erase then deletes.
    for (int z = range.z0; z <= range.z1; ++z)
        for (int x = range.x0; x <= range.x1; ++x) {
            auto& cell = m_cells[static_cast<std::size_t>(x + z * m_cellsX)];
            const auto it =
                std::find_if(cell.begin(), cell.end(), [&](const GridCellElem& e) { return e.m_handle == handle; });
            if (it != cell.end())
                cell.erase(it);
        }
}

int AIInformationGrid::countInCell(unsigned handle, int x, int z) const
{
    if (x < 0 || x >= m_cellsX || z < 0 || z >= m_cellsZ)
        return 0;
    const auto& cell = m_cells[static_cast<std::size_t>(x + z * m_cellsX)];
    return static_cast<int>(
        std::count_if(cell.begin(), cell.end(), [&](const GridCellElem& e) { return e.m_handle == handle; }));
}

void AIInformationGrid::move(unsigned handle, InfoInfo* info, float x, float z)
{
    // Taken before the position changes, as the old cells can be found from the old position
    // alone.
    const CellRange before = footprint(*info);
    info->m_x = x;
    info->m_z = z;
    const CellRange after = footprint(*info);
    // With cells 64 wide from 0 and a radius of 5, going from 100 to 110 stays in cell 1 and
    // leaves the lists alone; the position is stored all the same, for the exact tests.
    if (after == before)
        return;
    removeElementFromCells(handle, before);
    addElementToCells(handle, info, after);
}

void AIInformationGrid::addInfo(unsigned handle)
{
    Information* record = resolveInformation(handle);
    if (record == nullptr)
        return;
    const sarn::Pos3 p = record->getPosition();
    const auto it = m_infos.find(handle);
    if (it != m_infos.end()) {
        move(handle, it->second, p.x, p.z);
        return;
    }
    auto* info = new InfoInfo;
    if (info == nullptr)
        return;
    info->m_x = p.x;
    info->m_z = p.z;
    // Read once: adding a known handle again moves it but keeps this radius.
    info->m_radius = radiusOf(record);
    addElementToCells(handle, info, footprint(*info));
    m_infos.emplace(handle, info);
}

void AIInformationGrid::erase(std::map<unsigned, InfoInfo*>::iterator it)
{
    // The order matters: the footprint needs the info alive, and the cells must drop its pointer
    // before it is deleted.
    removeElementFromCells(it->first, footprint(*it->second));
    delete it->second;
    m_infos.erase(it);
}

void AIInformationGrid::removeInfo(unsigned handle)
{
    // A handle that is not there changes nothing.
    const auto it = m_infos.find(handle);
    if (it != m_infos.end())
        erase(it);
}

bool AIInformationGrid::safeRemoveInfo(unsigned handle, const IAIInformationGridPredicate* predicate)
{
    const auto it = m_infos.find(handle);
    if (it == m_infos.end())
        return true;
    Information* record = resolveInformation(handle);
    // False means the predicate refused. A handle whose record is gone is erased without asking,
    // and so is a handle when no predicate is given.
    if (record && predicate && !predicate->includeInformation(record))
        return false;
    erase(it);
    return true;
}

void AIInformationGrid::updatePosition(unsigned handle)
{
    Information* record = resolveInformation(handle);
    const auto it = m_infos.find(handle);
    if (record == nullptr || it == m_infos.end())
        return;
    const sarn::Pos3 p = record->getPosition();
    move(handle, it->second, p.x, p.z);
}

template <class Test>
void AIInformationGrid::query(const CellRange& range, std::vector<unsigned>& out,
                              const IAIInformationGridPredicate* predicate, Test test) const
{
    for (int z = range.z0; z <= range.z1; ++z)
        for (int x = range.x0; x <= range.x1; ++x)
            for (const GridCellElem& e : m_cells[static_cast<std::size_t>(x + z * m_cellsX)]) {
                if (e.m_info->m_visited)
                    continue;
                // Marked before the filters, so a record spread over four cells is resolved and
                // tested once and listed at most once. Hits are appended; what out already holds
                // stays.
                e.m_info->m_visited = true;
                m_visited.push_back(e.m_info);
                Information* record = resolveInformation(e.m_handle);
                if (record == nullptr || (predicate && !predicate->includeInformation(record)))
                    continue;
                if (test(*e.m_info, record))
                    out.push_back(e.m_handle);
            }
    // Without this reset the next query would pass over these records.
    for (InfoInfo* info : m_visited)
        info->m_visited = false;
    m_visited.clear();
}

void AIInformationGrid::getInformationWithinCircle(const sarn::Vec2& centre, float radius, std::vector<unsigned>& out,
                                                   const IAIInformationGridPredicate* predicate) const
{
    const CellRange range =
        getMinMax(sarn::Vec2(centre.x - radius, centre.y - radius), sarn::Vec2(centre.x + radius, centre.y + radius));
    query(range, out, predicate, [&](const InfoInfo& info, Information*) {
        const float reach = radius + info.m_radius;
        const float dx = centre.x - info.m_x;
        const float dz = centre.y - info.m_z;
        // Touching does not count: a radius of 10 and a record of radius 5 at distance 15 compare
        // 225 with 225 and fail.
        return reach * reach > dx * dx + dz * dz;
    });
}

void AIInformationGrid::getInformationWithinRectangle(const sarn::Vec2& minimum, const sarn::Vec2& maximum,
                                                      std::vector<unsigned>& out,
                                                      const IAIInformationGridPredicate* predicate) const
{
    query(getMinMax(minimum, maximum), out, predicate, [&](const InfoInfo& info, Information*) {
        // Here touching counts: a record at 13 with radius 3 reaches a maximum of 10.
        return !(info.m_x - info.m_radius > maximum.x) && !(minimum.x > info.m_x + info.m_radius) &&
               !(info.m_z - info.m_radius > maximum.y) && !(minimum.y > info.m_z + info.m_radius);
    });
}

void AIInformationGrid::getInformationWithinFrustum(const sarn::Frustum& frustum, std::vector<unsigned>& out,
                                                    const IAIInformationGridPredicate* predicate) const
{
    sarn::Frustum placed = frustum;
    placed.calculatePoints();
    sarn::Vec2 low(placed.getPoint(0).x, placed.getPoint(0).z);
    sarn::Vec2 high = low;
    for (int k = 1; k < 8; ++k) {
        const sarn::Vec3& p = placed.getPoint(k);
        low.x = std::min(low.x, p.x);
        low.y = std::min(low.y, p.z);
        high.x = std::max(high.x, p.x);
        high.y = std::max(high.y, p.z);
    }
    query(getMinMax(low, high), out, predicate, [&](const InfoInfo& info, Information* record) {
        // Tests the record's position now, while the cells were chosen by the stored one, so a
        // record that moved without updatePosition can be missed.
        return frustum.inside(record->getPosition(), info.m_radius);
    });
}

void AIInformationGrid::getAllInformation(std::vector<unsigned>& out, const IAIInformationGridPredicate* include,
                                          const IAIInformationGridPredicate* remove)
{
    if (include == nullptr && remove == nullptr) {
        // No record is resolved on this path, so handles whose record is gone are listed too.
        for (const auto& [handle, info] : m_infos)
            out.push_back(handle);
        return;
    }
    for (auto it = m_infos.begin(); it != m_infos.end();) {
        // Stepped on first, since erase invalidates current.
        const auto current = it++;
        Information* record = resolveInformation(current->first);
        // Runs before the include test, so a record both predicates accept is erased and not
        // listed. Handles without a record are erased even when remove is null.
        if (record == nullptr || (remove && remove->includeInformation(record))) {
            erase(current);
            continue;
        }
        if (include && !include->includeInformation(record))
            continue;
        out.push_back(current->first);
    }
}

} // namespace kelv::vh::ai
