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
    // The count is the list's order level.
    WaypointList* makeMoveTo(float radius, unsigned count, std::list<sarn::Pos3>& points, int lastArea) override;
    WaypointList* makeAltitudeMoveTo(float radius, float a, float b, unsigned count,
                                     std::list<sarn::Pos3>& points) override;
    WaypointList* makePatrol(float radius, unsigned count, std::list<sarn::Pos3>& points) override;
    WaypointList* makeAltitudePatrol(float radius, float a, float b, unsigned count,
                                     std::list<sarn::Pos3>& points) override;
    BotMoralAdmin* makeDefaultMoralAdmin(int behaviourCount) override;
    void freeMoralAdmin(BotMoralAdmin* admin) override;
};

} // namespace kelv::vh::ai
