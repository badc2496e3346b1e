// The test client's reading of a ghost update's position: in full or as a
// step from the block's reference, and never a value that is not finite.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "server/GhostHeight.h"

namespace {

using kelv::sarn::Vec3;

// An update of a 14-bit mask with only the position, one header bit, and
// the position in full.
vhtest::GhostRecord fullPosition(float x, float y, float z)
{
    vhtest::GhostRecord r;
    const auto put = [&](std::uint32_t v, unsigned n) {
        for (unsigned i = 0; i < n; ++i)
            r.bits.push_back(static_cast<std::uint8_t>((v >> i) & 1u));
    };
    put(0x1u, 14);
    put(0, 1);
    put(0, 2);
    for (const float f : {x, y, z})
        put(std::bit_cast<std::uint32_t>(f), 32);
    return r;
}

TEST(GhostPosition, AFullPositionIsReadOnlyWhenEveryComponentIsFinite)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        Vec3 sent;
        bool read;
    } cases[] = {
        {{128.5f, 13.0f, -200.25f}, true},
        {{0.0f, -0.0f, nan}, false},
        {{nan, 12.0f, 100.0f}, false},
        {{1.0f, inf, 1.0f}, false},
        {{1.0f, 1.0f, -inf}, false},
    };
    for (const auto& c : cases) {
        const std::optional<Vec3> p =
            vhtest::ghostPosition(fullPosition(c.sent.x, c.sent.y, c.sent.z), 14, 0x1u, 0.001f, 1);
        ASSERT_EQ(p.has_value(), c.read) << c.sent.x << " " << c.sent.y << " " << c.sent.z;
        if (p) {
            EXPECT_EQ(p->x, c.sent.x);
            EXPECT_EQ(p->y, c.sent.y);
            EXPECT_EQ(p->z, c.sent.z);
        }
    }
}

} // namespace
