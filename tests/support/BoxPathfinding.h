#pragma once
// The pathfinding front end with a free box and path levels the test sets:
// the box is the same wherever the vehicle stands inside it, and every
// vehicle below four is known to the maps.
#include "support/FakeAIPathfinding.h"

namespace vhtest {

class BoxPathfinding final : public FakeAIPathfinding {
public:
    using Pos2 = kelv::sarn::Pos2;
    using FakeAIPathfinding::getBox;
    using FakeAIPathfinding::getLevel;
    bool getBox(int, const Pos2& p, Pos2& min, Pos2& max, Pos2& centre) override
    {
        min = boxMin;
        max = boxMax;
        centre = boxMin + (boxMax - boxMin) * 0.5f;
        return hasBox && p.x >= boxMin.x && p.x <= boxMax.x && p.y >= boxMin.y && p.y <= boxMax.y;
    }
    int getNVehicles() const override { return 4; }
    unsigned getVehicleMinLevel(int) const override { return minLevel; }
    int getLevel(int, const kelv::sarn::Pos3&) override { return level; }

    Pos2 boxMin{90.0f, 90.0f};
    Pos2 boxMax{110.0f, 110.0f};
    bool hasBox = true;
    unsigned minLevel = 1;
    int level = 1;
};

} // namespace vhtest
