#pragma once
// A landing zone as a rectangle the test sets, with a beach and an approach
// position of its own choosing.
#include "ai/core/IAILandingZone.h"

namespace vhtest {

class FakeLandingZone final : public kelv::vh::ai::IAILandingZone {
public:
    using Pos2 = kelv::sarn::Pos2;
    using Pos3 = kelv::sarn::Pos3;

    FakeLandingZone(Pos2 lo, Pos2 hi) : min(lo), max(hi) {}
    bool isInZone(const Pos3& p) const override { return p.x >= min.x && p.x <= max.x && p.z >= min.y && p.z <= max.y; }
    float getDistanceSqr(const Pos3& p) const override { return isInZone(p) ? 0.0f : outside; }
    bool getBeachPosition(int, Pos2& out) const override
    {
        out = beach;
        return true;
    }
    bool getApproachPosition(int, Pos2& out, float) const override
    {
        out = approach;
        return approachFound;
    }
    const Pos2& getMinCorner() const override { return min; }
    const Pos2& getMaxCorner() const override { return max; }

    Pos2 min, max;
    Pos2 beach{0.0f, 0.0f};
    Pos2 approach{0.0f, 0.0f};
    bool approachFound = true;
    float outside = 100.0f;
};

} // namespace vhtest
