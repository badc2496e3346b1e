/*
 * Fills in the record of one shot and takes the memory of fire objects from one shared pool, to
 * which delete returns it.
 */
#include "ai/knowledge/FireObject.h"

#include <algorithm>
#include <new>

namespace kelv::vh::ai {

MemoryPool FireObject::s_pool(sizeof(FireObject), 64);

FireObject::FireObject(const sarn::Pos3& from, const sarn::Pos3& to, const float* strengths, bool hit, float at,
                       float w)
    : origin(from), target(to), directHit(hit), time(at), weight(w)
{
    // The pointer must reach at least six floats, as no length is passed.
    if (strengths)
        std::copy_n(strengths, c_battleStrengths, battleStrengths);
}

void* FireObject::operator new(std::size_t size)
{
    void* p = s_pool.allocate(size);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void FireObject::operator delete(void* p, std::size_t size) { s_pool.deallocate(p, size); }

} // namespace kelv::vh::ai
