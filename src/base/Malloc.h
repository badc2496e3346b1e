#pragma once
// The engine heap, for memory too large for a pool.
#include <cstddef>

namespace kelv::sarn {

class Malloc {
public:
    // Never null for a size of 0; null when the heap is exhausted.
    static void* malloc(std::size_t size);
    static void free(void* p);
};

} // namespace kelv::sarn
