#pragma once
// The raster tools of the path maps: an integer line with two stepping
// rules and a breadth-first flood fill, both over a policy that says what a
// plotted or visited pixel means, and a filled triangle and row span over
// any map with setPixel.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <type_traits>
#include <utility>

#include "ai/core/Brush.h"
#include "ai/core/MapPos.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

template <class Plot>
class Bresenham {
public:
    enum Mode { Original = 0, Modified = 1 };

    // A policy whose plot answers a bool stops the line at the first false.
    explicit Bresenham(Plot* plot) : m_plot(plot) {}

    void calculateLine(int x0, int y0, int x1, int y1, int mode) const
    {
        if (mode == Original)
            originalLine(x0, y0, x1, y1);
        else if (mode == Modified)
            modifiedLine(x0, y0, x1, y1);
    }

    // One pixel per step along the major axis, from the left end.
    void originalLine(int x0, int y0, int x1, int y1) const
    {
        if (x1 < x0) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        const long long dx = static_cast<long long>(x1) - x0;
        const long long dy = static_cast<long long>(y1) - y0;
        if (dx == 0 && dy == 0) {
            plot(x0, y0);
            return;
        }
        // a is the major coordinate, b the minor one; the octant says how they map back.
        long long a0, a1, b0, b1;
        int mode;
        if (std::llabs(dy) <= dx) {
            mode = dy >= 0 ? 1 : 2;
            a0 = x0, a1 = x1;
            b0 = dy >= 0 ? y0 : -static_cast<long long>(y0);
            b1 = dy >= 0 ? y1 : -static_cast<long long>(y1);
        } else if (dy < 0) {
            mode = 3;
            a0 = -static_cast<long long>(y0), a1 = -static_cast<long long>(y1);
            b0 = x0, b1 = x1;
        } else {
            mode = 4;
            a0 = y0, a1 = y1;
            b0 = x0, b1 = x1;
        }
        const long long da = a1 - a0, db = b1 - b0;
        long long e = 2 * db - da;
        long long a = a0, b = b0;
        const auto put = [&] {
            switch (mode) {
            case 1: return plot(a, b);
            case 2: return plot(a, -b);
            case 3: return plot(b, -a);
            default: return plot(b, a);
            }
        };
        if (!put())
            return;
        while (a < a1) {
            if (e > 0) {
                ++b;
                e += 2 * (db - da);
            } else {
                e += 2 * db;
            }
            ++a;
            if (!put())
                return;
        }
    }

    // Every pixel the segment passes through; where it passes exactly
    // through a corner, both neighbours of the corner as well (the one of
    // the major step first).
    void modifiedLine(int x0, int y0, int x1, int y1) const
    {
        long long x = x0, y = y0;
        if (!plot(x, y))
            return;
        long long dx = static_cast<long long>(x1) - x0, dy = static_cast<long long>(y1) - y0;
        const long long sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
        dx = std::llabs(dx);
        dy = std::llabs(dy);
        const long long ddx = 2 * dx, ddy = 2 * dy;
        if (ddy < ddx) {
            long long prev = dx, e = dx;
            for (long long i = 0; i < dx; ++i) {
                x += sx;
                e += ddy;
                if (e > ddx) {
                    y += sy;
                    e -= ddx;
                    if (e + prev < ddx) {
                        if (!plot(x, y - sy))
                            return;
                    } else if (e + prev > ddx) {
                        if (!plot(x - sx, y))
                            return;
                    } else if (!plot(x, y - sy) || !plot(x - sx, y)) {
                        return;
                    }
                }
                if (!plot(x, y))
                    return;
                prev = e;
            }
        } else {
            long long prev = dy, e = dy;
            for (long long i = 0; i < dy; ++i) {
                y += sy;
                e += ddx;
                if (e > ddy) {
                    x += sx;
                    e -= ddy;
                    if (e + prev < ddy) {
                        if (!plot(x - sx, y))
                            return;
                    } else if (e + prev > ddy) {
                        if (!plot(x, y - sy))
                            return;
                    } else if (!plot(x - sx, y) || !plot(x, y - sy)) {
                        return;
                    }
                }
                if (!plot(x, y))
                    return;
                prev = e;
            }
        }
    }

private:
    // Pixels beyond the 32-bit range are not plotted; the line goes on.
    bool plot(long long x, long long y) const
    {
        if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX)
            return true;
        if constexpr (std::is_void_v<decltype(m_plot->plot(0, 0))>) {
            m_plot->plot(static_cast<int>(x), static_cast<int>(y));
            return true;
        } else {
            return static_cast<bool>(m_plot->plot(static_cast<int>(x), static_cast<int>(y)));
        }
    }

    Plot* m_plot;
};

// A 4-connected breadth-first fill from (x, z) over sizeX x sizeZ pixels:
// test(x, z) says whether a pixel may be entered, notify(x, z) hears of each
// one entered. A pixel is marked when it is queued, so the queue never
// holds more than the pixels. A given buffer keeps its marks, so later
// calls skip what earlier ones reached. Answers the pixels entered.
template <class Test, class Notify>
unsigned flooder(unsigned x, unsigned z, unsigned sizeX, unsigned sizeZ, const Test& test, Notify& notify,
                 BitBuffer* visited)
{
    BitBuffer own;
    if (visited == nullptr) {
        own.setSize(sizeX * sizeZ);
        visited = &own;
    }
    if (x >= sizeX || z >= sizeZ)
        return 0;
    const auto bit = [sizeX](unsigned px, unsigned pz) { return pz * sizeX + px; };
    if (visited->get(bit(x, z)) || !test(x, z))
        return 0;
    std::deque<std::uint32_t> queue;
    visited->set(bit(x, z), true);
    queue.push_back(bit(x, z));
    unsigned count = 0;
    while (!queue.empty()) {
        const std::uint32_t at = queue.front();
        queue.pop_front();
        const unsigned px = at % sizeX, pz = at / sizeX;
        ++count;
        if (!notify(px, pz))
            break;
        const unsigned nx[4] = {px - 1, px + 1, px, px};
        const unsigned nz[4] = {pz, pz, pz - 1, pz + 1};
        for (int i = 0; i < 4; ++i) {
            if (nx[i] >= sizeX || nz[i] >= sizeZ || visited->get(bit(nx[i], nz[i])) || !test(nx[i], nz[i]))
                continue;
            visited->set(bit(nx[i], nz[i]), true);
            queue.push_back(bit(nx[i], nz[i]));
        }
    }
    return count;
}

// Writes value into the pixels x0 <= x < x1 of row z that lie on the grid.
template <class Map>
void scanLine(int x0, int x1, int z, Map* map, unsigned value)
{
    if (z < 0 || z >= MapPos::mSizeZ)
        return;
    for (int x = x0 < 0 ? 0 : x0; x < x1 && x < MapPos::mSizeX; ++x)
        map->setPixel(MapPos(x, 0, z), value);
}

// Writes value into the pixels of a triangle given in map units (the
// second component is z). Conversions to integers truncate toward zero.
template <class Map>
void drawFilledTriangle(const sarn::Vec2& a, const sarn::Vec2& b, const sarn::Vec2& c, Map* map, unsigned value)
{
    // Beyond this a corner is no map position; such a triangle draws nothing.
    constexpr float c_limit = 16777216.0f;
    for (const sarn::Vec2* v : {&a, &b, &c})
        if (!(std::fabs(v->x) < c_limit) || !(std::fabs(v->y) < c_limit))
            return;
    const sarn::Vec2* corners[3] = {&a, &b, &c};
    // Smallest z first; on equal z the later argument counts as smaller.
    const auto before = [&](int i, int j) {
        return corners[i]->y < corners[j]->y || (corners[i]->y == corners[j]->y && i > j);
    };
    int order[3] = {0, 1, 2};
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            if (before(order[j], order[i]))
                std::swap(order[i], order[j]);
    sarn::Vec2 T = *corners[order[0]], P = *corners[order[1]], Q = *corners[order[2]];
    if ((P.x - T.x) * (Q.y - T.y) - (P.y - T.y) * (Q.x - T.x) > 0)
        std::swap(P, Q);
    const float sP = P.y - T.y >= 1 ? (P.x - T.x) / (P.y - T.y) : P.x - T.x;
    const float sQ = Q.y - T.y >= 1 ? (Q.x - T.x) / (Q.y - T.y) : Q.x - T.x;
    const float sPQ = std::fabs(P.y - Q.y) >= 1 ? (P.x - Q.x) / (P.y - Q.y) : P.x - Q.x;
    const auto row = [&](float from, float to, int z) {
        scanLine(static_cast<int>(from), static_cast<int>(to), z, map, value);
    };
    const int z0 = static_cast<int>(T.y);
    const bool pOnFirst = static_cast<int>(P.y) == z0, qOnFirst = static_cast<int>(Q.y) == z0;
    float xl, xr;
    if (pOnFirst && qOnFirst) {
        row(T.x + sP, T.x + sQ, z0);
        return;
    }
    if (pOnFirst) {
        xl = P.x;
        xr = T.x;
    } else if (!qOnFirst) {
        row(T.x + (T.y - static_cast<float>(z0)) * sP, T.x + (T.y - static_cast<float>(z0)) * sQ, z0);
        xl = xr = T.x;
    } else {
        xl = T.x;
        xr = Q.x;
    }
    // Rows past the grid can paint nothing more.
    const int lastRow = MapPos::mSizeZ;
    for (int z = z0;;) {
        row(xl, xr, z);
        int next = z + 1;
        if (P.y < static_cast<float>(next)) {
            for (; static_cast<float>(next) < Q.y && next <= lastRow; ++next) {
                xl += sPQ;
                xr += sQ;
                row(xl, xr, next);
            }
            return;
        }
        if (Q.y < static_cast<float>(next)) {
            for (; static_cast<float>(next) < P.y && next <= lastRow; ++next) {
                xl += sP;
                xr += sPQ;
                row(xl, xr, next);
            }
            return;
        }
        if (next > lastRow)
            return;
        xl += sP;
        xr += sQ;
        z = next;
    }
}

} // namespace kelv::vh::ai
