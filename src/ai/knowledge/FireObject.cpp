#include "ai/knowledge/FireObject.h"

#include <algorithm>
#include <cmath>

namespace kelv::vh::ai {

MemoryPool FireObject::s_pool(sizeof(FireObject), 64);

FireObject::FireObject(const sarn::Pos3& from, const sarn::Pos3& to, const float* strengths, bool hit, float at,
                       float w)
    : origin(from), target(to), directHit(hit), time(at), weight(w)
{
    if (strengths)
        std::copy_n(strengths, c_battleStrengths, battleStrengths);
}

void* FireObject::operator new(std::size_t size) noexcept { return s_pool.allocate(size); }

void FireObject::operator delete(void* p, std::size_t size) noexcept { s_pool.deallocate(p, size); }

bool FireObject::isWithinRadius(const sarn::Pos3& p, float radius) const
{
    const sarn::Vec3 d = target - origin;
    // The horizontal normal of the line, of unit length; none for a
    // vertical shot.
    sarn::Vec2 n(d.z, -d.x);
    const float s = n.lengthSqr();
    if (s < 1.4210855e-14f)
        n = sarn::Vec2(0.0f, 0.0f);
    else if (std::fabs(s - 1.0f) >= 1.1920929e-7f)
        n = n / std::sqrt(s);
    const sarn::Vec2 q(p.x - origin.x, p.z - origin.z);
    return std::fabs(n.x * q.x + n.y * q.y) <= radius;
}

bool FireDanger::getPosition(sarn::Pos3& p) const
{
    if (m_fire == nullptr)
        return false;
    p = m_fire->origin;
    return true;
}

} // namespace kelv::vh::ai
