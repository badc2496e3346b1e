/*
 * Small blocks come from the pool when there is one, others from Malloc; null becomes bad_alloc.
 */
#include "net/NetworkableMemory.h"

#include <new>

#include "base/Malloc.h"

namespace kelv::sarn::io {

void* NetworkableMemory::alloc(std::size_t size)
{
    // A size equal to blockSize already goes to Malloc.
    void* p = size < blockSize && pool ? pool->alloc(static_cast<unsigned>(size)) : Malloc::malloc(size);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void NetworkableMemory::free(void* p)
{
    if (pool)
        pool->free(p);
    else
        Malloc::free(p);
}

} // namespace kelv::sarn::io
