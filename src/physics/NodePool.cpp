#include "physics/NodePool.h"

#include <new>

#include "base/Malloc.h"

namespace kelv::sarn::physics {

void NodePool::init(std::size_t elementSize)
{
    if (m_pool == nullptr)
        m_pool = createMemoryPool(static_cast<int>(elementSize), static_cast<int>(elementSize) * c_blocksPerPage,
                                  false, 0);
}

void* NodePool::allocate(std::size_t size)
{
    void* p = m_pool ? m_pool->alloc(static_cast<unsigned>(size)) : Malloc::malloc(size);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void NodePool::free(void* p)
{
    // The pool hands back to the heap what it did not serve.
    if (m_pool)
        m_pool->free(p);
    else
        Malloc::free(p);
}

} // namespace kelv::sarn::physics
