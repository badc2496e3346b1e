/*
 * Lays triangles out on an n by n cell grid and gives each corner a texture coordinate. Triangles
 * that face the same way and join at edges are grown into clusters, each cluster's flat bounds
 * become a block of cells, and the blocks are packed at a scale that shrinks until they fit. The
 * cell positions then turn into coordinates. The steps pass their results on through members, so
 * generateUVCord must run them in this order.
 */
#include "geometry/ToolUVCord.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelv::sarn::geom {

namespace {

// Keeps the grid's byte count sane; the tools use a few hundred cells.
constexpr int c_maxGrid = 16384;

// Drops the axis the triangle faces along and keeps the other two. The remainder folds opposite
// directions together, so 1 and 4 both give x and z.
void project(int axis, const Vec3& p, float& a, float& b)
{
    switch (axis % 3) {
    case 0:
        a = p.y;
        b = p.z;
        break;
    case 1:
        a = p.x;
        b = p.z;
        break;
    default:
        a = p.x;
        b = p.y;
        break;
    }
}

// Matches in either direction, since neighbours with the same winding run along their shared edge
// opposite ways.
bool sharesEdge(const poly& t, const Vec3& a, const Vec3& b)
{
    for (int i = 0; i < 3; ++i) {
        const Vec3& p = t.p[i];
        const Vec3& q = t.p[(i + 1) % 3];
        if ((p == a && q == b) || (p == b && q == a))
            return true;
    }
    return false;
}

} // namespace

// 0 to 2 mean facing along positive x, y or z, and 3 to 5 the negative side; a normal of (0, -2,
// 1) gives 4. Ties go to the later axis, and a zero normal gives 2.
int ToolUVCord::getAxel(const poly& p)
{
    const Vec3 n = cross(p.p[1] - p.p[0], p.p[2] - p.p[0]);
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    if (ax > ay && ax > az)
        return n.x >= 0.0f ? 0 : 3;
    if (ay >= ax && ay > az)
        return n.y >= 0.0f ? 1 : 4;
    return n.z >= 0.0f ? 2 : 5;
}

// Four times the squared area, which is enough to rank triangles and needs no square root: legs of
// 1 and 2 give 4 for an area of 1.
float ToolUVCord::calcSizeOfPoly(const poly& p)
{
    return cross(p.p[1] - p.p[0], p.p[2] - p.p[0]).lengthSqr();
}

bool ToolUVCord::generateUVCord(int n, const std::vector<poly>& triangles, std::vector<UVcord>& coordinates,
                                UVmode mode)
{
    // Faces are numbered in 16 bits, so 65536 triangles, numbered 0 to 65535, are the most that
    // fit. An empty list passes and yields no clusters.
    if (n < 2 || n > c_maxGrid || coordinates.size() != triangles.size() ||
        triangles.size() > std::numeric_limits<std::uint16_t>::max() + std::size_t{1})
        return false;
    m_n = n;
    m_faceCount = static_cast<unsigned>(triangles.size());
    m_triangles = triangles;
    m_coordinates = coordinates;
    m_mode = mode;
    m_clusters.clear();
    m_current = nullptr;
    sortFaceInClusters();
    splitConcaveToConvex();
    mapClusters2Grid();
    calcClustersUV();
    return true;
}

void ToolUVCord::calcMinMax(Cluster& c, const poly& p, bool reset) const
{
    for (int i = 0; i < 3; ++i) {
        float a = 0.0f, b = 0.0f;
        project(c.axis, p.p[i], a, b);
        if (reset && i == 0) {
            c.minU = c.maxU = a;
            c.minV = c.maxV = b;
            continue;
        }
        c.minU = std::min(c.minU, a);
        c.maxU = std::max(c.maxU, a);
        c.minV = std::min(c.minV, b);
        c.maxV = std::max(c.maxV, b);
    }
}

void ToolUVCord::sortFaceInClusters()
{
    m_assigned.assign(m_faceCount, 0);
    for (;;) {
        int best = -1;
        // Below zero so that a triangle of no area is still picked; calcLeafOnEdge never takes
        // one, so it gets a cluster to itself.
        float bestSize = -1.0f;
        for (unsigned i = 0; i < m_faceCount; ++i) {
            const float size = calcSizeOfPoly(m_triangles[i]);
            if (!m_assigned[i] && size > bestSize) {
                best = static_cast<int>(i);
                bestSize = size;
            }
        }
        if (best < 0)
            return;
        m_clusters.push_back(std::make_unique<Cluster>());
        m_current = m_clusters.back().get();
        const auto face = static_cast<std::uint16_t>(best);
        m_current->faces.push_back(face);
        m_assigned[face] = 1;
        m_current->axis = getAxel(m_triangles[face]);
        calcMinMax(*m_current, m_triangles[face], true);
        growFromEdges(*m_current, face);
    }
}

// The largest free triangle on the edge wins, the lowest index on a tie, and -1 means none. The
// facing must match in sign too, so opposite faces never share a cluster.
int ToolUVCord::calcLeafOnEdge(const Cluster& c, const Vec3& a, const Vec3& b) const
{
    int best = -1;
    float bestSize = 0.0f;
    for (unsigned i = 0; i < m_faceCount; ++i) {
        if (m_assigned[i] || getAxel(m_triangles[i]) != c.axis || !sharesEdge(m_triangles[i], a, b))
            continue;
        const float size = calcSizeOfPoly(m_triangles[i]);
        if (size > bestSize) {
            best = static_cast<int>(i);
            bestSize = size;
        }
    }
    return best;
}

// Depth first, as a recursion over the edges would go, but on an explicit
// stack: a long strip of triangles would otherwise nest once per triangle.
void ToolUVCord::growFromEdges(Cluster& c, std::uint16_t face)
{
    struct Edge {
        Vec3 a, b;
    };
    std::vector<Edge> pending;
    auto pushEdges = [&](const poly& t, const Vec3* skipA, const Vec3* skipB) {
        // Pushed last to first so that the edge from corner 0 is popped first.
        for (int i = 2; i >= 0; --i) {
            const Vec3& p = t.p[i];
            const Vec3& q = t.p[(i + 1) % 3];
            if (skipA && ((p == *skipA && q == *skipB) || (p == *skipB && q == *skipA)))
                continue;
            pending.push_back({p, q});
        }
    };
    pushEdges(m_triangles[face], nullptr, nullptr);
    while (!pending.empty()) {
        // A copy, because pop_back ends the stored edge and pushEdges still reads this one while
        // the vector may reallocate.
        const Edge e = pending.back();
        pending.pop_back();
        const int next = calcLeafOnEdge(c, e.a, e.b);
        if (next < 0)
            continue;
        const auto added = static_cast<std::uint16_t>(next);
        c.faces.push_back(added);
        m_assigned[added] = 1;
        calcMinMax(c, m_triangles[added], false);
        pushEdges(m_triangles[added], &e.a, &e.b);
    }
}

// Sides are rounded to whole cells and held between 1 and n: with n 64 and scale 1, an extent of
// 0.5 takes 32 cells and one of 0.001 still takes 1.
void ToolUVCord::blockSize(Cluster& c, float scale) const
{
    const float n = static_cast<float>(m_n);
    auto cells = [&](float extent) {
        const float v = std::round(extent * scale * n);
        return v < 1.0f ? 1 : v > static_cast<float>(m_n) ? m_n : static_cast<int>(v);
    };
    c.width = cells(c.maxU - c.minU);
    c.height = cells(c.maxV - c.minV);
}

// A cheap first test on the cell total alone; whether the shapes can really be packed is found out
// by placeAll.
bool ToolUVCord::fitByArea(float scale)
{
    const double cells = static_cast<double>(m_n) * m_n;
    double total = 0.0;
    for (auto& c : m_clusters) {
        blockSize(*c, scale);
        total += static_cast<double>(c->width) * c->height;
        if (total >= cells)
            return false;
    }
    return true;
}

bool ToolUVCord::placeAll(float scale)
{
    const double cells = static_cast<double>(m_n) * m_n;
    double total = 0.0;
    // A failed try leaves its blocks marked, so each try starts with an empty grid.
    m_grid.assign(static_cast<std::size_t>(m_n) * static_cast<std::size_t>(m_n), 0);
    for (auto& c : m_clusters) {
        blockSize(*c, scale);
        total += static_cast<double>(c->width) * c->height;
        if (total >= cells || !clusterToTexture(*c))
            return false;
    }
    return true;
}

// Largest first: the starting scale makes the first cluster fill the grid.
void ToolUVCord::mapClusters2Grid()
{
    if (m_clusters.empty())
        return;
    for (auto& c : m_clusters)
        c->size = std::max(c->maxU - c->minU, c->maxV - c->minV);
    std::stable_sort(m_clusters.begin(), m_clusters.end(),
                     [](const auto& a, const auto& b) { return a->size > b->size; });
    float scale = m_clusters.front()->size > 0.0f ? 1.0f / m_clusters.front()->size : 1.0f;
    // One step takes one cell off the longest side: with n 64 it goes 64, 63, 62.
    const float step = scale / static_cast<float>(m_n);
    // Each retry lowers the scale by one step, so a grid too small for the
    // clusters gives up once the scale is spent.
    while (scale > 0.0f && !fitByArea(scale))
        scale -= step;
    while (scale > 0.0f && !placeAll(scale))
        scale -= step;
}

// Scans row by row for the first free place. The last row and column stay empty, so with n 64 a
// block can be at most 63 cells wide or high.
bool ToolUVCord::findSpot(int w, int h, int& x, int& y) const
{
    for (int row = 0; row + h <= m_n - 1; ++row)
        for (int col = 0; col + w <= m_n - 1; ++col) {
            bool free = true;
            for (int j = 0; j < h && free; ++j)
                for (int i = 0; i < w && free; ++i)
                    free = m_grid[cell(col + i, row + j)] == 0;
            if (free) {
                x = col;
                y = row;
                return true;
            }
        }
    return false;
}

void ToolUVCord::mark(int x, int y, int w, int h)
{
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            m_grid[cell(x + i, y + j)] = 1;
}

bool ToolUVCord::clusterToTexture(Cluster& c)
{
    if (!findSpot(c.width, c.height, c.x, c.y))
        return invClusterToTexture(c);
    mark(c.x, c.y, c.width, c.height);
    c.rotated = false;
    return true;
}

// Width and height keep their upright meaning; only the search and the marks swap them, and
// calcClustersUV swaps them again when rotated is set.
bool ToolUVCord::invClusterToTexture(Cluster& c)
{
    if (!findSpot(c.height, c.width, c.x, c.y))
        return false;
    mark(c.x, c.y, c.height, c.width);
    c.rotated = true;
    return true;
}

void ToolUVCord::calcClustersUV()
{
    const float n = static_cast<float>(m_n);
    for (const auto& c : m_clusters) {
        const float eu = c->maxU - c->minU;
        const float ev = c->maxV - c->minV;
        // A cluster flat in one direction lies on its cell edge there.
        auto along = [](float value, float minimum, float extent) {
            return extent > 0.0f ? (value - minimum) / extent : 0.0f;
        };
        const float w = static_cast<float>(c->width) / n;
        const float h = static_cast<float>(c->height) / n;
        const float x = static_cast<float>(c->x) / n;
        const float y = static_cast<float>(c->y) / n;
        for (std::uint16_t face : c->faces) {
            UVcord& out = m_coordinates[face];
            for (int k = 0; k < 3; ++k) {
                float a = 0.0f, b = 0.0f;
                project(c->axis, m_triangles[face].p[k], a, b);
                const float su = along(a, c->minU, eu);
                const float sv = along(b, c->minV, ev);
                // With n 64, an upright block 32 cells wide at x 8 puts a corner halfway across at
                // 0.5 * 0.5 + 0.125 = 0.375. In a turned block the second projected axis runs
                // along u.
                out.u[k] = c->rotated ? sv * h + x : su * w + x;
                out.v[k] = c->rotated ? su * w + y : sv * h + y;
            }
        }
    }
}

} // namespace kelv::sarn::geom
