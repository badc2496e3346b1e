#pragma once
// Where networkables get their memory: one small enough for a block of the
// networkables' pool comes from the pool, a larger one (or any while there is
// no pool) from the engine heap. The replication layer makes the pool; the
// networkables of the layers below it allocate through here as well.
#include <cstddef>
#include <cstdint>

#include "base/MemoryPool.h"

namespace kelv::sarn::io {

class NetworkableMemory {
public:
    // Never null: an exhausted heap throws std::bad_alloc.
    static void* alloc(std::size_t size);
    // The pool hands memory outside its blocks on to the heap.
    static void free(void* p);

    static inline std::uint32_t blockSize = 100;
    static inline IMemoryPool* pool = nullptr;
};

} // namespace kelv::sarn::io
