/*
 * Lists the grid cells under a line up front, in the constructor, with integer arithmetic; step
 * then merely advances an index over that list. The coordinates are read from the entry before the
 * index, so step must have returned true once before x or z is called.
 */
#include "collision/Bresenham.h"

namespace kelv::sarn::collision {

namespace {

std::int64_t magnitude(std::int64_t v)
{
    return v < 0 ? -v : v;
}

} // namespace

Bresenham::Bresenham(std::int64_t x0, std::int64_t z0, std::int64_t x1, std::int64_t z1)
{
    std::int64_t x = x0, z = z0;
    m_cells.emplace_back(x, z);
    const std::int64_t dx = magnitude(x1 - x0), dz = magnitude(z1 - z0);
    const std::int64_t sx = x1 >= x0 ? 1 : -1, sz = z1 >= z0 ? 1 : -1;
    // The major axis steps every time; the minor one when the error passes
    // a whole cell, listing the side cells that the line also touches.
    const bool xMajor = 2 * dz < 2 * dx;
    const std::int64_t major = xMajor ? dx : dz, minor = xMajor ? dz : dx;
    // a and b alias x and z, so one loop serves both slopes; add restores the (x, z) order.
    std::int64_t& a = xMajor ? x : z;
    std::int64_t& b = xMajor ? z : x;
    const std::int64_t sa = xMajor ? sx : sz, sb = xMajor ? sz : sx;
    const auto add = [&](std::int64_t ca, std::int64_t cb) {
        if (xMajor)
            m_cells.emplace_back(ca, cb);
        else
            m_cells.emplace_back(cb, ca);
    };
    std::int64_t error = major, previous = major;
    for (std::int64_t i = 0; i < major; ++i) {
        a += sa;
        error += 2 * minor;
        if (error > 2 * major) {
            b += sb;
            error -= 2 * major;
            // The sum tells which side cell is crossed; equality means the exact corner and adds
            // both. From (0, 0) to (2, 1) the second step has s = 2 + 4 = 6 > 4, so (1, 1) is
            // added before (2, 1).
            const std::int64_t s = error + previous;
            if (s <= 2 * major)
                add(a, b - sb);
            if (s >= 2 * major)
                add(a - sa, b);
        }
        add(a, b);
        previous = error;
    }
}

bool Bresenham::step()
{
    if (m_at >= m_cells.size())
        return false;
    ++m_at;
    return true;
}

} // namespace kelv::sarn::collision
