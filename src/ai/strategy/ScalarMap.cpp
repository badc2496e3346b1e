/*
 * Smooths and ranks a grid of floats and lists the owned squares of a status grid. Smoothing reads
 * one map and writes another, so the source has to stay unchanged until the last slice is done.
 * Between slices the only state is the caller's progress value and the rows already written to the
 * destination. Ranking and listing run to the end in one call.
 */
#include "ai/strategy/ScalarMap.h"

#include <queue>

#include "io/Clock.h"

namespace kelv::vh::ai {

namespace {

constexpr float c_ninth = 0.11111111f;
constexpr float c_sixth = 0.16666667f;

struct PQElem {
    int id;
    float value;
};

// The smallest value at the top.
struct RanksBelow {
    bool operator()(const PQElem& a, const PQElem& b) const { return a.value > b.value; }
};

std::size_t cells(int dimX, int dimY) { return static_cast<std::size_t>(dimX) * static_cast<std::size_t>(dimY); }

} // namespace

std::uint64_t strategicMicros(const sarn::io::IClock& clock)
{
    // Converting a negative double to an unsigned type is undefined, so such times become 0; 1.5
    // seconds gives 1500000.
    const double now = clock.now();
    return now > 0.0 ? static_cast<std::uint64_t>(now * 1e6) : 0;
}

ScalarMap::ScalarMap(int dimX, int dimY)
    : m_dimX(dimX), m_dimY(dimY), m_values(std::make_unique<float[]>(cells(dimX, dimY)))
{
}

void ScalarMap::smoothLine(ScalarMap& destination) const
{
    // One row or one column: the same mean along the line alone.
    const int n = m_dimX * m_dimY;
    // With one dimension equal to 1, ids run along the line, so neighbours are id - 1 and id + 1.
    // Values 3, 6, 9 become 4.5, 6, 7.5.
    for (int i = 0; i < n; ++i) {
        const int lo = i > 0 ? i - 1 : i;
        const int hi = i + 1 < n ? i + 1 : i;
        float sum = 0.0f;
        for (int k = lo; k <= hi; ++k)
            sum += at(k);
        destination.at(i) = sum / static_cast<float>(hi - lo + 1);
    }
}

bool ScalarMap::smooth(ScalarMap& destination, std::uint64_t deadline, int& progress,
                       const sarn::io::IClock& clock) const
{
    const int w = m_dimX;
    const int h = m_dimY;
    if (w * h <= 1)
        return true;
    if (w == 1 || h == 1) {
        smoothLine(destination);
        progress = -1;
        return true;
    }
    if (progress >= 0) {
        // Row 0 belongs to the border, so a fresh start begins at row 1.
        for (int r = progress == 0 ? 1 : progress; r < h - 1; ++r) {
            if (strategicMicros(clock) >= deadline) {
                progress = r;
                return false;
            }
            for (int c = 1; c < w - 1; ++c) {
                float& out = destination.at(c, r);
                out = 0.0f;
                for (int dc = -1; dc <= 1; ++dc)
                    for (int dr = -1; dr <= 1; ++dr)
                        out += at(c + dc, r + dr);
                out *= c_ninth;
            }
        }
        // Set before the deadline test so that a stop here resumes at the border. It stays -1
        // after completion, so the caller must reset it to 0 before smoothing another map.
        progress = -1;
        if (strategicMicros(clock) >= deadline)
            return false;
    }
    auto block = [&](int c0, int c1, int r0, int r1) {
        float sum = 0.0f;
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r)
                sum += at(c, r);
        return sum;
    };
    // The border runs without deadline checks, so it is finished within one call.
    for (int c = 1; c < w - 1; ++c) {
        destination.at(c, 0) = block(c - 1, c + 1, 0, 1) * c_sixth;
        destination.at(c, h - 1) = block(c - 1, c + 1, h - 2, h - 1) * c_sixth;
    }
    for (int r = 1; r < h - 1; ++r) {
        destination.at(0, r) = block(0, 1, r - 1, r + 1) * c_sixth;
        destination.at(w - 1, r) = block(w - 2, w - 1, r - 1, r + 1) * c_sixth;
    }
    destination.at(0, 0) = block(0, 1, 0, 1) * 0.25f;
    destination.at(w - 1, 0) = block(w - 2, w - 1, 0, 1) * 0.25f;
    destination.at(0, h - 1) = block(0, 1, h - 2, h - 1) * 0.25f;
    destination.at(w - 1, h - 1) = block(w - 2, w - 1, h - 2, h - 1) * 0.25f;
    return true;
}

void ScalarMap::sortLargest(int n, int* ids) const
{
    if (n < 1)
        return;
    std::priority_queue<PQElem, std::vector<PQElem>, RanksBelow> heap;
    // Placeholders keep the heap at exactly n entries, and any left over yield id -1.
    for (int k = 0; k < n; ++k)
        heap.push({-1, -1.0e20f});
    float threshold = -1.0e20f;
    const int count = m_dimX * m_dimY;
    for (int id = 0; id < count; ++id) {
        // The threshold is the smallest value kept. With n = 2 and values 5, 9, 7, the 7 replaces
        // the 5.
        if (at(id) > threshold) {
            heap.pop();
            heap.push({id, at(id)});
            threshold = heap.top().value;
        }
    }
    // The heap gives up its smallest first, so the ids are filled from the back.
    for (int k = n - 1; k >= 0; --k) {
        ids[k] = heap.top().id;
        heap.pop();
    }
}

StatusMap::StatusMap(int dimX, int dimY)
    : m_dimX(dimX), m_dimY(dimY), m_values(std::make_unique<Status[]>(cells(dimX, dimY)))
{
}

// Does not clear the vector first, so earlier entries remain.
void StatusMap::getOwnedSquares(std::vector<int>& ids) const
{
    const int count = m_dimX * m_dimY;
    for (int id = 0; id < count; ++id)
        if (at(id) == Owned)
            ids.push_back(id);
}

} // namespace kelv::vh::ai
