#pragma once
// The cells of a grid that the line between two cell centres passes
// through, in order from the first; where the line passes exactly through
// a corner both side cells are listed.
#include <cstdint>
#include <utility>
#include <vector>

namespace kelv::sarn::collision {

class Bresenham {
public:
    Bresenham(std::int64_t x0, std::int64_t z0, std::int64_t x1, std::int64_t z1);

    // Moves to the next cell; false once the cells are exhausted. The walk
    // stands before its first cell when made.
    bool step();
    std::int64_t x() const { return m_cells[m_at - 1].first; }
    std::int64_t z() const { return m_cells[m_at - 1].second; }

private:
    std::vector<std::pair<std::int64_t, std::int64_t>> m_cells;
    std::size_t m_at = 0;
};

} // namespace kelv::sarn::collision
