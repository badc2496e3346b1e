#pragma once
// Safe stream utilities: each reports whether every byte was transferred, and
// every length or count is checked before anything is allocated. The readers
// of outside data (archive directories) use these.
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "io/StreamUtil.h"

namespace kelv::sarn::io {

constexpr u32 c_maxSafeStringLength = 999999;
constexpr u32 c_maxSafeWideStringLength = 499999;

template <StreamScalar T>
inline bool safeWrite(IStream* stream, T value)
{
    return stream->write(&value, sizeof(value)) == sizeof(value);
}

template <StreamScalar T>
inline bool safeRead(IStream* stream, T& value)
{
    if constexpr (std::is_same_v<T, bool>) {
        unsigned char byte = 0;
        if (stream->read(&byte, 1) != 1)
            return false;
        value = byte != 0;
        return true;
    } else {
        T v;
        if (stream->read(&v, sizeof(v)) != sizeof(v))
            return false;
        value = v;
        return true;
    }
}

inline bool safeWrite(IStream* stream, const void* data, u32 size) { return stream->write(data, size) == size; }
inline bool safeRead(IStream* stream, void* buffer, u32 size) { return stream->read(buffer, size) == size; }

bool safeWrite(IStream* stream, const std::string& text);
bool safeRead(IStream* stream, std::string& text);
bool safeWrite(IStream* stream, const std::wstring& text);
bool safeRead(IStream* stream, std::wstring& text);
bool safeWrite(IStream* stream, const std::ostringstream& text);

// Element by element. Stops at the first element that fails (the rest keep
// their default values). A count larger than the bytes left could ever fill
// is refused before allocating, and the vector is emptied.
template <class T>
bool safeRead(IStream* stream, std::vector<T>& values)
{
    unsigned int count = 0;
    const bool gotCount = safeRead(stream, count);
    if (count > stream->getAvailableBytes()) {
        values.clear();
        return false;
    }
    values.resize(count);
    if (!gotCount)
        return false;
    for (T& v : values)
        if (!safeRead(stream, v))
            return false;
    return true;
}

// Raw records in one block; a count the bytes left cannot hold is refused
// and the vector left untouched.
template <class T>
bool safeReadBytes(IStream* stream, std::vector<T>& values)
{
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned int count = 0;
    if (!safeRead(stream, count))
        return false;
    if (count > recordsAvailable(stream, sizeof(T)))
        return false;
    values.resize(count);
    const u32 bytes = static_cast<u32>(values.size() * sizeof(T));
    return stream->read(values.data(), bytes) == bytes;
}

// Pairs are added to what the map holds; a later equal key replaces the value.
template <class K, class V, class Compare, class Alloc>
bool safeRead(IStream* stream, std::map<K, V, Compare, Alloc>& values)
{
    unsigned int count = 0;
    if (!safeRead(stream, count))
        return false;
    for (unsigned int i = 0; i < count; ++i) {
        K key{};
        V value{};
        if (!safeRead(stream, key) || !safeRead(stream, value))
            return false;
        values.insert_or_assign(std::move(key), std::move(value));
    }
    return true;
}

} // namespace kelv::sarn::io
