#pragma once
// The waypoint list of a bot with nowhere to go: it holds a position.
#include "ai/bot/WaypointList.h"

namespace kelv::vh::ai {

class WPEmpty final : public WaypointList {
public:
    explicit WPEmpty(const sarn::Pos3& position) : m_point(position) {}
    bool getGoalPoint(sarn::Pos3& out) override
    {
        out = m_point;
        return true;
    }

private:
    sarn::Pos3 m_point;
};

} // namespace kelv::vh::ai
