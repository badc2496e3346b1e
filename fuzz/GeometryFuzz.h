#pragma once
// What the geometry fuzz targets share: the stream over the input, and
// silent diagnostics (a refused file warns once per input).
#include <cstddef>
#include <cstdint>

#include "base/Debug.h"
#include "base/SmartPtr.h"
#include "io/MemStream.h"

namespace fuzzing {

inline kelv::sarn::SmartPtr<kelv::sarn::io::IMemStream> inputStream(const std::uint8_t* data, std::size_t size)
{
    using namespace kelv::sarn;
    static const bool silenced = (Debug::setHookForAll(nullptr), true);
    static_cast<void>(silenced);
    auto stream = SmartPtr<io::IMemStream>::adopt(new io::MemStream);
    stream->write(data, static_cast<u32>(size));
    stream->seek(io::SOBegin, 0);
    return stream;
}

} // namespace fuzzing
