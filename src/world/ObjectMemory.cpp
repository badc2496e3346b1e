/*
 * Serves object blocks and relative matrices from two global pools, with the heap standing in
 * while a pool is null. The typed functions go through allocFromPool and freeToPool, which test
 * the pool again on each call. A block must therefore be freed while its pool is in the same
 * state, present or null, as when it was allocated.
 */
#include "world/ObjectMemory.h"

#include <new>

#include "base/Debug.h"
#include "base/Malloc.h"

namespace kelv::sarn::world {

IMemoryPool* mObjectMemoryPool = nullptr;
IMemoryPool* mMat4MemoryPool = nullptr;
Mat4 identityTrans;

void createObjectPools()
{
    if (mObjectMemoryPool == nullptr)
        mObjectMemoryPool = createMemoryPool(c_objectBlockSize, 0x6C8000, false, 0);
    if (mMat4MemoryPool == nullptr)
        mMat4MemoryPool = createMemoryPool(sizeof(Mat4), 0x40000, false, 0);
}

void releaseObjectPools()
{
    for (IMemoryPool** pool : {&mObjectMemoryPool, &mMat4MemoryPool}) {
        if (*pool)
            (*pool)->release();
        *pool = nullptr;
    }
}

void* allocFromPool(IMemoryPool* pool, std::size_t size)
{
    if (pool == nullptr) {
        Debug(c_DTError) << "mem err";
        return Malloc::malloc(size);
    }
    void* p = pool->alloc(size);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void freeToPool(IMemoryPool* pool, void* p)
{
    if (p == nullptr)
        return;
    if (pool == nullptr) {
        Debug(c_DTError) << "mem err";
        Malloc::free(p);
        return;
    }
    pool->free(p);
}

Mat4* allocMat4()
{
    return new (allocFromPool(mMat4MemoryPool, sizeof(Mat4))) Mat4();
}

void freeMat4(Mat4* m)
{
    // The shared identity matrix is a global and not a pool block, so it must never reach the
    // pool.
    if (m == nullptr || m == &identityTrans)
        return;
    // Placement new built the matrix, so its destructor is run by hand before the block goes back.
    m->~Mat4();
    freeToPool(mMat4MemoryPool, m);
}

void* allocObjectMemory(std::size_t size)
{
    return allocFromPool(mObjectMemoryPool, size);
}

void freeObjectMemory(void* p)
{
    freeToPool(mObjectMemoryPool, p);
}

} // namespace kelv::sarn::world
