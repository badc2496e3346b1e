#pragma once
// Object memory: a pool of fixed-size blocks for the objects of the family
// and one for the relative matrices of linked composite objects.
#include <cstddef>

#include "base/MemoryPool.h"
#include "base/math/BaseMatrix4.h"

namespace kelv::sarn::world {

constexpr unsigned c_objectBlockSize = 1736;

extern IMemoryPool* mObjectMemoryPool;
extern IMemoryPool* mMat4MemoryPool;
// The relative matrix of every composite object without a parent; never written.
extern Mat4 identityTrans;

// Creates and releases the two pools (the object module's init and close).
void createObjectPools();
void releaseObjectPools();

Mat4* allocMat4();
void freeMat4(Mat4* m);

// A block from the pool; a missing pool is reported and the heap serves.
void* allocFromPool(IMemoryPool* pool, std::size_t size);
void freeToPool(IMemoryPool* pool, void* p);

// A block from the object pool; a missing pool is reported and the heap serves.
void* allocObjectMemory(std::size_t size);
void freeObjectMemory(void* p);

// Classes carved from the object pool; the block size bounds them.
template <class T>
struct PooledObject {
    static void* operator new(std::size_t size) { return allocObjectMemory(size); }
    static void operator delete(void* p) { freeObjectMemory(p); }
};

} // namespace kelv::sarn::world
