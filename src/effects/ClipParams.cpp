/*
 * Brings two values into ascending, non-negative order: (5, -2) becomes (2, 5).
 */
#include "effects/ClipParams.h"

#include <cmath>
#include <utility>

namespace kelv::sarn::world {

void clipParams(float& a, float& b)
{
    if (a < 0.0f)
        a = 0.0f;
    b = std::fabs(b);
    if (a > b)
        std::swap(a, b);
}

} // namespace kelv::sarn::world
