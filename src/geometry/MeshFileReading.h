#pragma once
// Small readers shared by the mesh and tree file loaders.
#include <cstdint>
#include <sstream>
#include <string>

#include "io/IStream.h"

namespace kelv::sarn::geom {

inline bool readU32(io::IStream* stream, std::uint32_t& value)
{
    value = 0;
    return stream->read(&value, 4) == 4;
}

// Room for count records of at least recordSize bytes each.
inline bool fits(io::IStream* stream, std::uint64_t count, std::uint64_t recordSize)
{
    return count * recordSize <= stream->getAvailableBytes();
}

inline std::string hex(std::uint32_t value)
{
    std::ostringstream text;
    text << "0x" << std::hex << value;
    return text.str();
}

} // namespace kelv::sarn::geom
