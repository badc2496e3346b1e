#pragma once
// The waypoint list of a bot with nowhere to go: it holds the bot where it is.
#include "ai/bot/WaypointList.h"

namespace kelv::vh::ai {

class WPEmpty final : public WaypointList {
public:
    explicit WPEmpty(const sarn::Pos3& position) : m_point(position) {}
    // The bot stays where it is.
    float getUrgency(const sarn::Pos3& position, Bot*) override
    {
        m_point = position;
        m_targetChanged = true;
        return 0.0f;
    }
    bool getGoalPoint(sarn::Pos3& out) override
    {
        out = m_point;
        return true;
    }
    unsigned getId() override { return WPKEmpty; }

private:
    sarn::Pos3 m_point;
};

} // namespace kelv::vh::ai
