#pragma once
// A landing zone as bots and their plans meet it: whether a point lies in
// it, how far one lies from it, and where on its beach or its approach a
// landing craft goes. The strategic AI's zones answer.
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class IAILandingZone {
public:
    virtual ~IAILandingZone() = default;
    // Within the rectangle on the x-z plane.
    virtual bool isInZone(const sarn::Pos3& p) const = 0;
    // 0 inside.
    virtual float getDistanceSqr(const sarn::Pos3& p) const = 0;
    virtual bool getBeachPosition(int searchMap, sarn::Pos2& out) const = 0;
    // False when no passable position was found.
    virtual bool getApproachPosition(int searchMap, sarn::Pos2& out, float offset) const = 0;
};

} // namespace kelv::vh::ai
