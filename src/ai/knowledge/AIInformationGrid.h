#pragma once
// The information grid: cells over the world map, each listing the handles
// whose square footprint (the record's position when last placed, grown by
// the radius it had when added) covers it. A query visits only the cells
// under its bounding rectangle and examines each handle once, marking the
// footprints it met and clearing the marks when it ends.
#include <map>
#include <vector>

#include "ai/core/MemoryPool.h"
#include "ai/knowledge/IAIInformationGrid.h"

namespace kelv::vh::ai {

class AIInformationGrid final : public IAIInformationGrid {
public:
    // Cells along each axis are taken from 1 to 1024; an extent that is not
    // above 0 (or no number) counts as 4096.
    AIInformationGrid(int side, int cellsX, int cellsZ, sarn::Vec2 origin, sarn::Vec2 size);
    ~AIInformationGrid() override;
    AIInformationGrid(const AIInformationGrid&) = delete;
    AIInformationGrid& operator=(const AIInformationGrid&) = delete;

    void addInfo(unsigned handle) override;
    void removeInfo(unsigned handle) override;
    bool safeRemoveInfo(unsigned handle, const IAIInformationGridPredicate* predicate) override;
    void updatePosition(unsigned handle) override;
    void addAndUpdatePosition(unsigned handle) override { addInfo(handle); }
    void getInformationWithinCircle(const sarn::Vec2& centre, float radius, std::vector<unsigned>& out,
                                    const IAIInformationGridPredicate* predicate) const override;
    void getInformationWithinFrustum(const sarn::Frustum& frustum, std::vector<unsigned>& out,
                                     const IAIInformationGridPredicate* predicate) const override;
    void getInformationWithinRectangle(const sarn::Vec2& minimum, const sarn::Vec2& maximum,
                                       std::vector<unsigned>& out,
                                       const IAIInformationGridPredicate* predicate) const override;
    void getAllInformation(std::vector<unsigned>& out, const IAIInformationGridPredicate* include,
                           const IAIInformationGridPredicate* remove) override;

    struct InfoInfo : Pooled<InfoInfo, 64> {
        float m_x = 0.0f;
        float m_z = 0.0f;
        float m_radius = 0.0f;
        bool m_visited = false;
    };
    struct CellRange {
        int x0, x1, z0, z1;
        bool operator==(const CellRange&) const = default;
    };

    int getSide() const { return m_side; }
    int getCellsX() const { return m_cellsX; }
    int getCellsZ() const { return m_cellsZ; }
    std::size_t size() const { return m_infos.size(); }
    bool contains(unsigned handle) const { return m_infos.count(handle) != 0; }
    // The cells of a rectangle, clamped into the grid.
    CellRange getMinMax(const sarn::Vec2& low, const sarn::Vec2& high) const;
    // How many times the handle is listed in cell (x, z).
    int countInCell(unsigned handle, int x, int z) const;

private:
    struct GridCellElem {
        unsigned m_handle;
        InfoInfo* m_info;
    };

    CellRange footprint(const InfoInfo& info) const;
    void addElementToCells(unsigned handle, InfoInfo* info, const CellRange& range);
    void removeElementFromCells(unsigned handle, const CellRange& range);
    void move(unsigned handle, InfoInfo* info, float x, float z);
    void erase(std::map<unsigned, InfoInfo*>::iterator it);
    // Visits every unmarked element under the range once; test decides
    // whether its handle goes to out.
    template <class Test>
    void query(const CellRange& range, std::vector<unsigned>& out, const IAIInformationGridPredicate* predicate,
               Test test) const;

    int m_side;
    int m_cellsX;
    int m_cellsZ;
    sarn::Vec2 m_origin;
    sarn::Vec2 m_size;
    std::vector<std::vector<GridCellElem>> m_cells;
    std::map<unsigned, InfoInfo*> m_infos;
    mutable std::vector<InfoInfo*> m_visited;
};

} // namespace kelv::vh::ai
