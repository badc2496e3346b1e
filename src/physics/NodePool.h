#pragma once
// The fixed-block pool a node class is allocated from. Before the physics
// module makes the pool (a test that builds nodes alone) the heap serves.
#include <cstddef>

#include "base/MemoryPool.h"

namespace kelv::sarn::physics {

class NodePool {
public:
    static constexpr int c_blocksPerPage = 4096;

    // Once per process; later calls keep the pool that exists.
    void init(std::size_t elementSize);
    bool exists() const { return m_pool != nullptr; }
    void* allocate(std::size_t size);
    void free(void* p);

private:
    IMemoryPool* m_pool = nullptr;
};

} // namespace kelv::sarn::physics
