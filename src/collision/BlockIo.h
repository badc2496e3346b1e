#pragma once
// Raw reads and writes of the records of a collision block. A block is
// outside input and carries no length of its own, so no read may run past
// the bytes the stream still holds.
#include <cstdint>
#include <vector>

#include "io/IStream.h"

namespace kelv::sarn::collision {

inline bool readAll(io::IStream* stream, void* out, std::uint64_t size)
{
    return size <= stream->getAvailableBytes() &&
           (size == 0 || stream->read(out, static_cast<std::uint32_t>(size)) == size);
}

inline bool writeAll(io::IStream* stream, const void* data, std::uint64_t size)
{
    return size == 0 || stream->write(data, static_cast<std::uint32_t>(size)) == size;
}

template <class T>
bool readValue(io::IStream* stream, T& value)
{
    return readAll(stream, &value, sizeof(T));
}

template <class T>
bool writeValue(io::IStream* stream, const T& value)
{
    return writeAll(stream, &value, sizeof(T));
}

// A 32-bit element count, then the raw elements; the count is checked
// against the bytes left before anything is allocated.
template <class T>
bool readArray(io::IStream* stream, std::vector<T>& out)
{
    std::uint32_t count = 0;
    if (!readValue(stream, count) || std::uint64_t(count) * sizeof(T) > stream->getAvailableBytes())
        return false;
    out.resize(count);
    return readAll(stream, out.data(), std::uint64_t(count) * sizeof(T));
}

template <class T>
bool writeArray(io::IStream* stream, const std::vector<T>& values)
{
    const auto count = static_cast<std::uint32_t>(values.size());
    return writeValue(stream, count) && writeAll(stream, values.data(), std::uint64_t(count) * sizeof(T));
}

} // namespace kelv::sarn::collision
