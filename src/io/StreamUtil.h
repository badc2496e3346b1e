#pragma once
// Plain stream utilities: typed values in the engine's little-endian binary
// layouts. They report nothing; loaders check what they need. Lengths and
// counts are still held to the bytes the stream has left, so a damaged file
// cannot make them allocate without bound.
#include <bit>
#include <cstring>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "base/math/LocalBoundingBox.h"
#include "io/IStream.h"

namespace kelv::sarn::io {

static_assert(std::endian::native == std::endian::little, "values travel as little-endian memory images");
static_assert(sizeof(wchar_t) == 4, "wide strings travel as 32-bit characters");

// The scalar types that travel as their memory image.
template <class T>
concept StreamScalar = std::is_arithmetic_v<T> && !std::is_same_v<T, long double>;

template <StreamScalar T>
inline void write(IStream* stream, T value)
{
    stream->write(&value, sizeof(value));
}

template <StreamScalar T>
inline void read(IStream* stream, T& value)
{
    if constexpr (std::is_same_v<T, bool>) {
        // Any byte other than 0 reads as true; a bool must never hold another value.
        unsigned char byte = value ? 1 : 0;
        stream->read(&byte, 1);
        value = byte != 0;
    } else {
        stream->read(&value, sizeof(value));
    }
}

inline u32 write(IStream* stream, const void* data, u32 size) { return stream->write(data, size); }
inline u32 read(IStream* stream, void* buffer, u32 size) { return stream->read(buffer, size); }

void write(IStream* stream, const std::string& text);
void read(IStream* stream, std::string& text);
void write(IStream* stream, const std::wstring& text);
void read(IStream* stream, std::wstring& text);
void write(IStream* stream, const std::ostringstream& text);
// The two corners as six floats (24 bytes); reading recomputes the radii.
void write(IStream* stream, const kelv::sarn::LocalBoundingBox& box);
void read(IStream* stream, kelv::sarn::LocalBoundingBox& box);

// How many records of recordSize bytes the stream can still deliver.
inline u32 recordsAvailable(IStream* stream, std::size_t recordSize)
{
    return static_cast<u32>(stream->getAvailableBytes() / (recordSize ? recordSize : 1));
}

// Element by element: u32 count, then each element with its own write.
template <class T>
void write(IStream* stream, const std::vector<T>& values)
{
    write(stream, static_cast<unsigned int>(values.size()));
    for (const T& v : values)
        write(stream, v);
}

template <class T>
void read(IStream* stream, std::vector<T>& values)
{
    unsigned int count = 0;
    read(stream, count);
    // Every element takes at least one byte.
    const u32 left = stream->getAvailableBytes();
    values.resize(count <= left ? count : left);
    for (T& v : values)
        read(stream, v);
}

// Raw: u32 count, then the records as their memory images in one block.
template <class T>
void writeBytes(IStream* stream, const std::vector<T>& values)
{
    static_assert(std::is_trivially_copyable_v<T>);
    write(stream, static_cast<unsigned int>(values.size()));
    stream->write(values.data(), static_cast<u32>(values.size() * sizeof(T)));
}

template <class T>
void readBytes(IStream* stream, std::vector<T>& values)
{
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned int count = 0;
    read(stream, count);
    const u32 left = recordsAvailable(stream, sizeof(T));
    values.resize(count <= left ? count : left);
    stream->read(values.data(), static_cast<u32>(values.size() * sizeof(T)));
}

} // namespace kelv::sarn::io
