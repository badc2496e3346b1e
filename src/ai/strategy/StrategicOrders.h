#pragma once
// What the bots read of their sides' commanders and the areas: where a bot
// is ordered and counted, and the areas their waypoints name.
#include "ai/core/IStrategicOrders.h"
#include "ai/core/IWaypointAreas.h"

namespace kelv::vh::ai {

class StrategicOrders final : public IStrategicOrders, public IWaypointAreas {
public:
    StrategicOrders() { IStrategicOrders::instance = this; }
    ~StrategicOrders() override
    {
        if (IStrategicOrders::instance == this)
            IStrategicOrders::instance = nullptr;
    }
    StrategicOrders(const StrategicOrders&) = delete;
    StrategicOrders& operator=(const StrategicOrders&) = delete;

    bool isEnabled() override;
    int getBotOrderedPos(int side, int botId) override;
    int getBotCurrentPos(int side, int botId) override;
    bool isArea(int object) override;
    bool isInsideArea(int object, const sarn::Vec3& point) override;
    int getAreaStatus(int object, int side) override;
    sarn::Vec2 getAreaPosition(int object, int side) override;
    sarn::Vec2 getAreaTopLeftCorner(int object) override;
    int getNeighbourCount(int object) override;
    int getNeighbour(int object, int index) override;

    const IWaypointArea* getStrategicArea(int id) const override;
};

} // namespace kelv::vh::ai
