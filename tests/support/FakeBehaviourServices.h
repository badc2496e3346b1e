#pragma once
// The radio, the strategic AI and the landing zones as behaviours read them,
// set by hand: a strength per message and bot id, one strategic area (with
// one neighbour) that is the half space x < edge, and landing zones that are
// the half space x > landingEdge.
#include <map>
#include <optional>
#include <utility>

#include "ai/core/IAILandingZone.h"
#include "ai/core/IBotRadio.h"
#include "ai/core/IStrategicOrders.h"

namespace vhtest {

class FakeBotRadio final : public kelv::vh::ai::IBotRadio {
public:
    FakeBotRadio() { instance = this; }
    ~FakeBotRadio() override
    {
        if (instance == this)
            instance = nullptr;
    }
    float getMessageStrength(kelv::vh::menu::RadioMessage m, int botId) const override
    {
        const auto it = strengths.find({m, botId});
        return it == strengths.end() ? 0.0f : it->second;
    }
    std::map<std::pair<int, int>, float> strengths;
};

class FakeLandingZones final : public kelv::vh::ai::IAILandingZones {
public:
    bool isInsideLandingZone(const kelv::sarn::Pos3& p) const override { return p.x > landingEdge; }
    float landingEdge = 0.0f;
};

class FakeStrategicOrders final : public kelv::vh::ai::IStrategicOrders {
public:
    FakeStrategicOrders() { instance = this; }
    ~FakeStrategicOrders() override
    {
        if (instance == this)
            instance = nullptr;
    }
    bool isEnabled() override { return enabled; }
    int getBotOrderedPos(int, int) override { return ordered; }
    int getBotCurrentPos(int, int) override { return current; }
    bool isArea(int object) override { return object == area || object == area + 1; }
    // The area is the half space x < edge.
    bool isInsideArea(int object, const kelv::sarn::Vec3& p) override { return object == area && p.x < edge; }
    int getAreaStatus(int object, int) override { return object == area ? status : object == area + 1 ? neighbourStatus : -1; }
    kelv::sarn::Vec2 getAreaPosition(int object, int) override
    {
        return object == area + 1 && neighbourPosition ? *neighbourPosition : position;
    }
    kelv::sarn::Vec2 getAreaTopLeftCorner(int) override { return corner; }
    int getNeighbourCount(int object) override { return object == area ? 1 : 0; }
    int getNeighbour(int object, int index) override { return object == area && index == 0 ? area + 1 : -1; }
    bool enabled = true;
    int status = 0;          // of the area
    int neighbourStatus = 0; // of its one neighbour, area + 1
    kelv::sarn::Vec2 position;
    std::optional<kelv::sarn::Vec2> neighbourPosition; // the area's own when unset
    kelv::sarn::Vec2 corner;
    int ordered = c_noOrderedPos;
    int current = c_noCurrentPos;
    int area = 7;
    float edge = 0.0f;
};

} // namespace vhtest
