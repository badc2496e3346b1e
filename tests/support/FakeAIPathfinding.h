#pragma once
// The pathfinding front end as the AI main object and the AI objects meet it
// in tests: the front end over empty maps that counts the A* searches it was
// last given and its resets, takes the vehicles below usedVehicles as used,
// and blocks the half of the map where x < 0 for every vehicle. A test may
// answer the straight traces itself.
#include <functional>

#include "ai/framework/AIPathfinding.h"

namespace vhtest {

class FakeAIPathfinding : public kelv::vh::ai::AIPathfinding {
public:
    FakeAIPathfinding() : AIPathfinding(noServices()) {}

    using AIPathfinding::isValidPosition;

    bool isVehicleUsed(int vehicle) const override { return vehicle == -1 || vehicle < usedVehicles; }
    bool isValidPosition(int vehicle, const kelv::sarn::Vec2& p) override { return vehicle == -1 || p.x >= 0.0f; }
    using AIPathfinding::trace;
    using AIPathfinding::traceValidPoint;
    bool trace(int vehicle, const kelv::sarn::Pos2& from, const kelv::sarn::Pos2& to, kelv::sarn::Pos2* reached) override
    {
        return onTrace ? onTrace(from, to, reached) : AIPathfinding::trace(vehicle, from, to, reached);
    }
    bool traceValidPoint(int vehicle, const kelv::sarn::Pos2& from, const kelv::sarn::Pos2& to,
                         kelv::sarn::Pos2& found) override
    {
        return onTraceValidPoint ? onTraceValidPoint(from, to, found)
                                 : AIPathfinding::traceValidPoint(vehicle, from, to, found);
    }
    using AIPathfinding::getBox;
    bool getBox(int vehicle, const kelv::sarn::Pos2& p, kelv::sarn::Pos2& min, kelv::sarn::Pos2& max,
                kelv::sarn::Pos2& centre) override
    {
        return onBox ? onBox(p, min, max, centre) : AIPathfinding::getBox(vehicle, p, min, max, centre);
    }
    unsigned getVehicleMinLevel(int vehicle) const override
    {
        return minLevel >= 0 ? static_cast<unsigned>(minLevel) : AIPathfinding::getVehicleMinLevel(vehicle);
    }
    bool setNAStarResources(unsigned n) override
    {
        searches = n;
        return AIPathfinding::setNAStarResources(n);
    }
    bool reset() override
    {
        ++resets;
        return AIPathfinding::reset();
    }

    std::function<bool(const kelv::sarn::Pos2&, const kelv::sarn::Pos2&, kelv::sarn::Pos2*)> onTrace;
    std::function<bool(const kelv::sarn::Pos2&, const kelv::sarn::Pos2&, kelv::sarn::Pos2&)> onTraceValidPoint;
    // The local search box around a point; the front end's own when unset.
    std::function<bool(const kelv::sarn::Pos2&, kelv::sarn::Pos2&, kelv::sarn::Pos2&, kelv::sarn::Pos2&)> onBox;
    int minLevel = -1; // the front end's own when negative
    unsigned searches = 0;
    int usedVehicles = 1;
    int resets = 0;

private:
    static const kelv::vh::ai::AIServices& noServices()
    {
        static const kelv::vh::ai::AIServices none;
        return none;
    }
};

} // namespace vhtest
