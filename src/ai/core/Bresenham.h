#pragma once
// Integer lines over a target that visits cells: target->plot(x, z) is
// called for each cell of the line in order; a target whose plot answers a
// bool stops the line at the first false. The basic line visits one cell per
// step of its major axis; the modified line visits every cell the segment
// between the two cell centres touches, both neighbours of a corner it passes
// exactly through (the one of the major step first).
#include <cstdint>
#include <cstdlib>
#include <type_traits>
#include <utility>

namespace kelv::vh::ai {

template <class Target>
class Bresenham {
public:
    enum Mode { Original = 0, Modified = 1 };

    explicit Bresenham(Target* target) : m_target(target) {}

    // Any other mode draws nothing.
    void calculateLine(int x0, int z0, int x1, int z1, int mode) const
    {
        if (mode == Original)
            originalLine(x0, z0, x1, z1);
        else if (mode == Modified)
            modifiedLine(x0, z0, x1, z1);
    }

    // Walks from the endpoint of smaller x (the first one for equal x).
    void originalLine(int x0, int z0, int x1, int z1) const
    {
        if (x1 < x0) {
            std::swap(x0, x1);
            std::swap(z0, z1);
        }
        const long long dx = static_cast<long long>(x1) - x0;
        const long long dz = static_cast<long long>(z1) - z0;
        if (dx == 0 && dz == 0) {
            visit(x0, z0);
            return;
        }
        // major a, minor b, and how they map back to (x, z)
        long long a, aEnd, b, bEnd;
        int mapping;
        if (dx < std::llabs(dz)) {
            mapping = dz >= 0 ? 4 : 3;
            a = dz >= 0 ? z0 : -static_cast<long long>(z0);
            aEnd = dz >= 0 ? z1 : -static_cast<long long>(z1);
            b = x0;
            bEnd = x1;
        } else {
            mapping = dz >= 0 ? 1 : 2;
            a = x0;
            aEnd = x1;
            b = dz >= 0 ? z0 : -static_cast<long long>(z0);
            bEnd = dz >= 0 ? z1 : -static_cast<long long>(z1);
        }
        const long long dMajor = aEnd - a, dMinor = bEnd - b;
        long long d = 2 * dMinor - dMajor;
        const auto put = [&]() {
            switch (mapping) {
            case 1: return visit(a, b);
            case 2: return visit(a, -b);
            case 3: return visit(b, -a);
            default: return visit(b, a);
            }
        };
        if (!put())
            return;
        while (a < aEnd) {
            if (d < 1) {
                d += 2 * dMinor;
            } else {
                d += 2 * (dMinor - dMajor);
                ++b;
            }
            ++a;
            if (!put())
                return;
        }
    }

    void modifiedLine(int x0, int z0, int x1, int z1) const
    {
        long long x = x0, z = z0;
        if (!visit(x, z))
            return;
        long long dx = static_cast<long long>(x1) - x0, dz = static_cast<long long>(z1) - z0;
        const long long xstep = dx < 0 ? -1 : 1, zstep = dz < 0 ? -1 : 1;
        dx = std::llabs(dx);
        dz = std::llabs(dz);
        const long long ddx = 2 * dx, ddz = 2 * dz;
        if (ddz < ddx) {
            long long error = dx, errorprev = dx;
            for (long long i = 0; i < dx; ++i) {
                x += xstep;
                error += ddz;
                if (error > ddx) {
                    z += zstep;
                    error -= ddx;
                    if (error + errorprev < ddx) {
                        if (!visit(x, z - zstep))
                            return;
                    } else if (error + errorprev > ddx) {
                        if (!visit(x - xstep, z))
                            return;
                    } else if (!visit(x, z - zstep) || !visit(x - xstep, z)) {
                        return;
                    }
                }
                if (!visit(x, z))
                    return;
                errorprev = error;
            }
        } else {
            long long error = dz, errorprev = dz;
            for (long long i = 0; i < dz; ++i) {
                z += zstep;
                error += ddx;
                if (error > ddz) {
                    x += xstep;
                    error -= ddz;
                    if (error + errorprev < ddz) {
                        if (!visit(x - xstep, z))
                            return;
                    } else if (error + errorprev > ddz) {
                        if (!visit(x, z - zstep))
                            return;
                    } else if (!visit(x - xstep, z) || !visit(x, z - zstep)) {
                        return;
                    }
                }
                if (!visit(x, z))
                    return;
                errorprev = error;
            }
        }
    }

private:
    // Cells beyond the 32-bit range are not visited; the line goes on.
    bool visit(long long x, long long z) const
    {
        if (x < INT32_MIN || x > INT32_MAX || z < INT32_MIN || z > INT32_MAX)
            return true;
        using Result = decltype(m_target->plot(0, 0));
        if constexpr (std::is_void_v<Result>) {
            m_target->plot(static_cast<int>(x), static_cast<int>(z));
            return true;
        } else {
            return static_cast<bool>(m_target->plot(static_cast<int>(x), static_cast<int>(z)));
        }
    }

    Target* m_target;
};

} // namespace kelv::vh::ai
