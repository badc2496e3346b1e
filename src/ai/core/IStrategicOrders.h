#pragma once
// What bots read of their side's strategic AI: where it ordered a bot, where
// it counts it, and whether a point lies in a strategic area. The strategic
// AI completes this contract.
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class IStrategicOrders {
public:
    virtual ~IStrategicOrders() = default;
    static constexpr int c_noOrderedPos = -44;
    static constexpr int c_noCurrentPos = -22;

    // The strategic AI runs.
    virtual bool isEnabled() = 0;
    // The strategic object the side ordered the bot to.
    virtual int getBotOrderedPos(int side, int botId) = 0;
    // The strategic object the side counts the bot at.
    virtual int getBotCurrentPos(int side, int botId) = 0;
    // Whether that object is an area; false for an id that names none.
    virtual bool isArea(int object) = 0;
    // The point, seen on the ground plane, lies in the area.
    virtual bool isInsideArea(int object, const sarn::Vec3& point) = 0;
    // Owned 0, Hostile 1, Neutral 2 for the side; -1 for an id that names no area.
    virtual int getAreaStatus(int object, int side) = 0;
    // Where the side places the area, and the area's top-left corner.
    virtual sarn::Vec2 getAreaPosition(int object, int side) = 0;
    virtual sarn::Vec2 getAreaTopLeftCorner(int object) = 0;
    virtual int getNeighbourCount(int object) = 0;
    // -1 past the list.
    virtual int getNeighbour(int object, int index) = 0;

    // Null while there is no strategic AI.
    static inline IStrategicOrders* instance = nullptr;
};

} // namespace kelv::vh::ai
