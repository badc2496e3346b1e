#pragma once
// The strategic AI's square grids, stored row by row (square id = row x
// columns + column): a grid of floats that writes a smoothed copy of itself
// in resumable slices and ranks its largest squares, and a grid of statuses.
#include <cstdint>
#include <memory>
#include <vector>

#include "ai/core/AIEnums.h"

namespace kelv::sarn::io {
class IClock;
}

namespace kelv::vh::ai {

// Microseconds of the monotonic clock, the scale of the status map's deadlines.
std::uint64_t strategicMicros(const sarn::io::IClock& clock);

class ScalarMap {
public:
    ScalarMap(int dimX, int dimY);

    int getDimX() const { return m_dimX; }
    int getDimY() const { return m_dimY; }
    float& at(int id) { return m_values[static_cast<std::size_t>(id)]; }
    float at(int id) const { return m_values[static_cast<std::size_t>(id)]; }
    float& at(int column, int row) { return at(row * m_dimX + column); }
    float at(int column, int row) const { return at(row * m_dimX + column); }

    // Writes the 3 x 3 mean of this map into the destination (same size),
    // edges and corners over the squares they have. progress is 0 to begin,
    // the row to resume at, or -1 when only the border is left; true once the
    // destination is complete, false when the deadline (microseconds of the
    // clock) stopped it before a row.
    bool smooth(ScalarMap& destination, std::uint64_t deadline, int& progress, const sarn::io::IClock& clock) const;
    // The ids of the n largest squares, largest first; -1 where the map has
    // fewer squares. An equal value does not push out one found earlier.
    void sortLargest(int n, int* ids) const;

private:
    void smoothLine(ScalarMap& destination) const;

    int m_dimX;
    int m_dimY;
    std::unique_ptr<float[]> m_values;
};

class StatusMap : public StatusMapEnums {
public:
    StatusMap(int dimX, int dimY);

    int getDimX() const { return m_dimX; }
    int getDimY() const { return m_dimY; }
    Status& at(int id) { return m_values[static_cast<std::size_t>(id)]; }
    Status at(int id) const { return m_values[static_cast<std::size_t>(id)]; }
    // Appends the ids of the Owned squares in ascending order.
    void getOwnedSquares(std::vector<int>& ids) const;

private:
    int m_dimX;
    int m_dimY;
    std::unique_ptr<Status[]> m_values;
};

} // namespace kelv::vh::ai
