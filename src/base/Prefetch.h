#pragma once
// Asking for memory ahead of its use, so that the misses of a walk overlap.
#include <cstddef>

namespace kelv::sarn {

// Every cache line of the object, for writing.
template <class T>
inline void prefetchForWrite(const T& object)
{
    const auto* first = reinterpret_cast<const char*>(&object);
    for (std::size_t at = 0; at < sizeof(T); at += 64)
        __builtin_prefetch(first + at, 1);
    __builtin_prefetch(first + sizeof(T) - 1, 1);
}

// Every cache line of the object, for reading.
template <class T>
inline void prefetchForRead(const T& object)
{
    const auto* first = reinterpret_cast<const char*>(&object);
    for (std::size_t at = 0; at < sizeof(T); at += 64)
        __builtin_prefetch(first + at);
    __builtin_prefetch(first + sizeof(T) - 1);
}

} // namespace kelv::sarn
