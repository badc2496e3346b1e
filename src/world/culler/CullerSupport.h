#pragma once
// Pieces both cullers share: node storage, reading an entry's object, and the
// check that keeps unusable spheres out of the trees.
#include <cmath>
#include <new>

#include "base/MemoryPool.h"
#include "base/SmartPtr.h"
#include "base/math/Vector.h"
#include "world/ICuller.h"
#include "world/IObject.h"

namespace kelv::sarn::world {

// Coordinates and radii beyond this would overflow the squared distances of
// the tree tests; such spheres (and NaN ones) are never filed.
constexpr float c_cullerMaxCoordinate = 1.0e15f;

inline bool isUsableSphere(const Vec3& centre, float radius)
{
    return std::fabs(centre.x) <= c_cullerMaxCoordinate && std::fabs(centre.y) <= c_cullerMaxCoordinate &&
           std::fabs(centre.z) <= c_cullerMaxCoordinate && std::fabs(radius) <= c_cullerMaxCoordinate;
}

// Every user value is the entry's object pointer.
inline IObject* cullerObject(CullerValue value)
{
    return reinterpret_cast<IObject*>(value);
}

inline Vec3 objectTranslation(IObject* object)
{
    return object->getAbsoluteTransformation().getTranslation();
}

// Fixed-size elements from a memory pool; from the heap when no pool could be
// made, so a culler stays usable either way. Pool frees hand heap blocks on.
class CullerPool {
public:
    explicit CullerPool(unsigned elementSize) : m_elementSize(elementSize) {}

    // Makes the pool when missing (2048 elements a chunk).
    void create()
    {
        if (!m_pool)
            m_pool = SmartPtr<IMemoryPool>::adopt(
                createMemoryPool(static_cast<int>(m_elementSize), static_cast<int>(m_elementSize * 2048u), false, 0));
    }
    void destroy() { m_pool.reset(); }
    // Whether every element comes from the pool, so that destroying it frees them all.
    bool pooled() const { return bool(m_pool); }

    void* alloc() { return m_pool ? m_pool->alloc(m_elementSize) : ::operator new(m_elementSize); }
    void free(void* p)
    {
        if (m_pool)
            m_pool->free(p);
        else
            ::operator delete(p);
    }

    template <class T, class... Args>
    T* make(Args&&... args)
    {
        return new (alloc()) T(static_cast<Args&&>(args)...);
    }
    template <class T>
    void unmake(T* p)
    {
        p->~T();
        free(p);
    }

private:
    unsigned m_elementSize;
    SmartPtr<IMemoryPool> m_pool;
};

} // namespace kelv::sarn::world
