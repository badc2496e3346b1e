#include "replication/NetworkableBase.h"

#include <new>

#include "base/Malloc.h"

namespace kelv::sarn::world {

void NetworkableBase::initMemory()
{
    if (!mMemoryPool)
        mMemoryPool = createMemoryPool(static_cast<int>(g_memBlockSize), static_cast<int>(g_memBlockSize * 2048), false, 0);
    if (!mUpdateMemoryPool)
        mUpdateMemoryPool = createMemoryPool(static_cast<int>(c_historyBlockSize), static_cast<int>(c_historyBlockSize * 512), false, 0);
}

void* NetworkableBase::operator new(std::size_t size)
{
    void* p = size < g_memBlockSize && mMemoryPool ? mMemoryPool->alloc(static_cast<unsigned>(size))
                                                   : Malloc::malloc(size);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void NetworkableBase::operator delete(void* p)
{
    // The pool hands memory outside its blocks on to the heap.
    if (mMemoryPool)
        mMemoryPool->free(p);
    else
        Malloc::free(p);
}

} // namespace kelv::sarn::world
