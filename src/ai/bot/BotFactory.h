#pragma once
// Makes the bot manager's bots: each with its player wrapper, memory and
// urgency merger over a slot per configured behaviour.
#include "ai/bot/IBotFactory.h"

namespace kelv::vh::ai {

class BotFactory final : public IBotFactory {
public:
    Bot* makePooledBot(unsigned id) override;
    Bot* makeBot(sarn::world::IPlayer* player, unsigned id, float* personality, BotOrder* order,
                 BotMoralAdmin* moralAdmin, int side, bool setViewDistance) override;
    WaypointList* makeEmptyWaypoints(const sarn::Pos3& position) override;
    // The move and patrol lists come with the waypoint lists: none yet.
    WaypointList* makeMoveTo(float, unsigned, std::list<sarn::Pos3>&, int) override { return nullptr; }
    WaypointList* makeAltitudeMoveTo(float, float, float, unsigned, std::list<sarn::Pos3>&) override
    {
        return nullptr;
    }
    WaypointList* makePatrol(float, unsigned, std::list<sarn::Pos3>&) override { return nullptr; }
    WaypointList* makeAltitudePatrol(float, float, float, unsigned, std::list<sarn::Pos3>&) override
    {
        return nullptr;
    }
    BotMoralAdmin* makeDefaultMoralAdmin(int behaviourCount) override;
    void freeMoralAdmin(BotMoralAdmin* admin) override;
};

} // namespace kelv::vh::ai
