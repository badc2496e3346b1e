#include "ai/plangen/AvoidDodge.h"

#include <cmath>

namespace kelv::vh::ai {

AvoidDodge dodgeOffset(const sarn::Pos2& P, const sarn::Pos2& Q, const sarn::Vec2& v, const sarn::Vec2& o)
{
    constexpr float c = 0.7071f;
    const sarn::Vec2 a(c * (v.x + v.y), c * (v.y - v.x)); // v turned by -45 degrees
    const sarn::Vec2 b(c * (v.x - v.y), c * (v.x + v.y)); // and by +45
    AvoidDodge out;
    out.normal = sarn::Vec2(v.y, -v.x);
    const sarn::Vec2 r(Q.x - P.x, Q.y - P.y);
    out.side = sarn::dot(out.normal, r);
    // The obstacle's course against the normal is compared with a right
    // angle, as the plans always have.
    out.crossing = std::fabs(sarn::dot(o, out.normal)) - 1.5707964f > 0.34906584f;
    if (out.crossing) {
        out.offset = b;
        return out;
    }
    out.behind = sarn::dot(r, b) <= 0.0f && sarn::dot(r, a) <= 0.0f;
    out.offset = out.side <= 0.0f ? a : b;
    return out;
}

} // namespace kelv::vh::ai
