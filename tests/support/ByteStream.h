#pragma once
// A memory stream holding the given bytes, positioned at their start.
#include <string>

#include "base/SmartPtr.h"
#include "io/MemStream.h"

namespace vhtest {

inline kelv::sarn::SmartPtr<kelv::sarn::io::IMemStream> byteStream(const std::string& bytes)
{
    using namespace kelv::sarn;
    auto stream = SmartPtr<io::IMemStream>::adopt(new io::MemStream);
    stream->write(bytes.data(), static_cast<u32>(bytes.size()));
    stream->seek(io::SOBegin, 0);
    return stream;
}

// What the stream holds, from its start.
inline std::string streamBytes(kelv::sarn::io::IMemStream& stream)
{
    return std::string(static_cast<const char*>(stream.getPtr()), stream.getSize());
}

} // namespace vhtest
