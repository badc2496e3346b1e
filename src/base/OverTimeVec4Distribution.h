#pragma once
// Four curves over a lifetime, x, y, z and w (red, green, blue and alpha for
// a colour), each with its own default and keys.
#include <iosfwd>
#include <string>
#include <string_view>

#include "base/ConsoleCodec.h"
#include "base/OverTimeDistribution.h"
#include "base/math/Vector.h"

namespace kelv::sarn {

struct OverTimeVec4Distribution {
    OverTimeVec4Distribution() = default;
    explicit OverTimeVec4Distribution(const Vec4& defaults)
        : x(defaults.x), y(defaults.y), z(defaults.z), w(defaults.w)
    {
    }

    friend bool operator==(const OverTimeVec4Distribution&, const OverTimeVec4Distribution&) = default;

    // Each 1 for the console's fresh curves.
    OverTimeDistribution x;
    OverTimeDistribution y;
    OverTimeDistribution z;
    OverTimeDistribution w;
};

// One "index/x/y/z/w" entry for every index at which any component has a
// key, joined by "|"; a component without a key there gives its sample.
std::ostream& operator<<(std::ostream& os, const OverTimeVec4Distribution& curve);

// As the one-component reader, from fresh curves of default 1: each entry is
// an index, one separator and a four-part vector that sets a key in all four.
bool readOverTimeVec4Distribution(std::istream& is, OverTimeVec4Distribution& curve);

template <>
struct ConsoleCodec<OverTimeVec4Distribution> {
    static constexpr std::string_view texts[] = {"OverTimeVec4Distribution"};
    static void read(const std::string& text, OverTimeVec4Distribution& slot);
    static std::string write(const OverTimeVec4Distribution& value);
};

} // namespace kelv::sarn
