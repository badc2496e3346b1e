#pragma once
// The height an object's ghost update carries. The update begins with its
// mask and the networkable's header bits; the position's bit brings 2 bits
// of level, then x, y and z, in full
// at level 0, else in steps of the networkable's scale from the block's
// reference, each a sign bit and a magnitude of the level's width.
#include <bit>
#include <cstdint>
#include <optional>

#include "support/SessionClient.h"

namespace vhtest {

inline std::optional<float> ghostHeight(const GhostRecord& r, unsigned maskBits, std::uint32_t positionBit,
                                        float scale, unsigned headerBits = 0)
{
    if ((r.leading(maskBits) & positionBit) == 0)
        return std::nullopt;
    const unsigned level = r.field(maskBits + headerBits, 2);
    const unsigned at = maskBits + headerBits + 2;
    if (level == 0)
        return std::bit_cast<float>(r.field(at + 32, 32));
    const unsigned widths[4] = {32, 20, 16, 12};
    const std::uint32_t y = r.field(at + widths[level], widths[level]);
    const float step = static_cast<float>(y >> 1) * scale;
    return r.reference.y + ((y & 1u) ? -step : step);
}

} // namespace vhtest
