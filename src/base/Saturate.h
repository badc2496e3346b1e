#pragma once
// Integer sums that outside data can drive stop at the int's bounds instead
// of wrapping.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace kelv::sarn {

inline std::int32_t saturated(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

inline std::int32_t saturatingAdd(std::int32_t a, std::int32_t b)
{
    return saturated(std::int64_t{a} + b);
}

} // namespace kelv::sarn
