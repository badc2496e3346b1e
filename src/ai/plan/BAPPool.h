#pragma once
// Every plan class of which many objects come and go draws its storage from
// a pool of its own, sized for that class; another size goes to the heap.
// A failed request answers null (never throws), so creators test the result.
#include <cstddef>

#include "ai/core/MemoryPool.h"
#include "ai/pathfinding/PathfindingDiagnostics.h" // allocationFailed

#define VH_AI_POOLED                                                                                                   \
public:                                                                                                                \
    static void* operator new(std::size_t size) noexcept;                                                              \
    static void operator delete(void* p, std::size_t size) noexcept;                                                   \
    static ::kelv::vh::ai::MemoryPool s_pool;

#define VH_AI_POOL(Class, elementsPerBlock)                                                                            \
    ::kelv::vh::ai::MemoryPool Class::s_pool(sizeof(Class), elementsPerBlock);                                         \
    void* Class::operator new(std::size_t size) noexcept { return s_pool.allocate(size); }                             \
    void Class::operator delete(void* p, std::size_t size) noexcept { s_pool.deallocate(p, size); }

// The same for every instantiation of a class template of one parameter.
#define VH_AI_POOL_TEMPLATE(Template, elementsPerBlock)                                                                \
    template <class T>                                                                                                 \
    ::kelv::vh::ai::MemoryPool Template<T>::s_pool(sizeof(Template<T>), elementsPerBlock);                             \
    template <class T>                                                                                                 \
    void* Template<T>::operator new(std::size_t size) noexcept                                                         \
    {                                                                                                                  \
        return s_pool.allocate(size);                                                                                  \
    }                                                                                                                  \
    template <class T>                                                                                                 \
    void Template<T>::operator delete(void* p, std::size_t size) noexcept                                              \
    {                                                                                                                  \
        s_pool.deallocate(p, size);                                                                                    \
    }
