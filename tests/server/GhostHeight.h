#pragma once
// The position an object's ghost update carries. The update begins with its
// mask and the networkable's header bits; the position's bit brings 2 bits
// of level, then x, y and z, in full at level 0, else in steps of the
// networkable's scale from the block's reference, each a sign bit and a
// magnitude of the level's width. A full position that is not finite is no
// position: the wire is outside input, and the program's own reader refuses
// such values too.
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "base/math/BaseVector3.h"
#include "support/SessionClient.h"

namespace vhtest {

inline std::optional<kelv::sarn::Vec3> ghostPosition(const GhostRecord& r, unsigned maskBits,
                                                     std::uint32_t positionBit, float scale, unsigned headerBits = 0)
{
    if ((r.leading(maskBits) & positionBit) == 0)
        return std::nullopt;
    const unsigned level = r.field(maskBits + headerBits, 2);
    const unsigned at = maskBits + headerBits + 2;
    if (level == 0) {
        const kelv::sarn::Vec3 v(std::bit_cast<float>(r.field(at, 32)), std::bit_cast<float>(r.field(at + 32, 32)),
                                 std::bit_cast<float>(r.field(at + 64, 32)));
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return std::nullopt;
        return v;
    }
    const unsigned widths[4] = {32, 20, 16, 12};
    const unsigned w = widths[level];
    const auto axis = [&](unsigned i, float reference) {
        const std::uint32_t v = r.field(at + i * w, w);
        const float step = static_cast<float>(v >> 1) * scale;
        return reference + ((v & 1u) ? -step : step);
    };
    return kelv::sarn::Vec3(axis(0, r.reference.x), axis(1, r.reference.y), axis(2, r.reference.z));
}

inline std::optional<float> ghostHeight(const GhostRecord& r, unsigned maskBits, std::uint32_t positionBit,
                                        float scale, unsigned headerBits = 0)
{
    const std::optional<kelv::sarn::Vec3> p = ghostPosition(r, maskBits, positionBit, scale, headerBits);
    return p ? std::optional(p->y) : std::nullopt;
}

} // namespace vhtest
