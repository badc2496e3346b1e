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
    // The rectangle's corners, (x, z) each the lesser and the greater.
    virtual const sarn::Pos2& getMinCorner() const = 0;
    virtual const sarn::Pos2& getMaxCorner() const = 0;
};

// The level's landing zones as the behaviours ask them: whether a point lies
// in any of them.
class IAILandingZones {
public:
    virtual bool isInsideLandingZone(const sarn::Pos3& p) const = 0;

    static inline IAILandingZones* instance = nullptr;

    IAILandingZones(const IAILandingZones&) = delete;
    IAILandingZones& operator=(const IAILandingZones&) = delete;

protected:
    IAILandingZones() { instance = this; }
    virtual ~IAILandingZones()
    {
        if (instance == this)
            instance = nullptr;
    }
};

} // namespace kelv::vh::ai
