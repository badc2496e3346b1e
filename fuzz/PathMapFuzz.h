#pragma once
// What the path-map fuzz targets share: silent diagnostics (a refused file
// warns once per input) and the class-wide grid of a map of 2^bits units.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ai/core/MapPos.h"
#include "base/Debug.h"

namespace fuzzing {

inline void silence()
{
    static const bool silenced = (kelv::sarn::Debug::setHookForAll(nullptr), true);
    static_cast<void>(silenced);
}

inline void setGrid(int bitsX, int bitsZ)
{
    kelv::vh::ai::MapPos::setSizeInBits(bitsX, 32, bitsZ);
    kelv::vh::ai::MapPos::setScale(1, 1, 1);
}

inline std::int32_t headerInt(const std::uint8_t* data, std::size_t size, std::size_t at)
{
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v |= std::uint32_t(at + i < size ? data[at + i] : 0) << (8 * i);
    return static_cast<std::int32_t>(v);
}

} // namespace fuzzing
