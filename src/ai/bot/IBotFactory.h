#pragma once
// How the bot manager gets its bots: the bot core builds them with their
// memory, behaviour selector and player wrapper.
#include <list>

#include "base/math/Vector.h"

namespace kelv::sarn::world {
class IPlayer;
}

namespace kelv::vh::ai {

class Bot;
class BotMoralAdmin;
struct BotOrder;
class WaypointList;

class IBotFactory {
public:
    virtual ~IBotFactory() = default;
    // A bot for the pool: a wrapper without a player, no personality, order
    // or morale administrator, side 0.
    virtual Bot* makePooledBot(unsigned id) = 0;
    // A bot playing the player; it owns the order. With setViewDistance its
    // wrapper takes the settings' view distance.
    virtual Bot* makeBot(sarn::world::IPlayer* player, unsigned id, float* personality, BotOrder* order,
                         BotMoralAdmin* moralAdmin, int side, bool setViewDistance) = 0;
    // A waypoint list that holds only a position.
    virtual WaypointList* makeEmptyWaypoints(const sarn::Pos3& position) = 0;
    // The lists a script gives a bot; each copies the points.
    virtual WaypointList* makeMoveTo(float radius, unsigned count, std::list<sarn::Pos3>& points, int) = 0;
    virtual WaypointList* makeAltitudeMoveTo(float radius, float a, float b, unsigned count,
                                             std::list<sarn::Pos3>& points) = 0;
    virtual WaypointList* makePatrol(float radius, unsigned count, std::list<sarn::Pos3>& points) = 0;
    virtual WaypointList* makeAltitudePatrol(float radius, float a, float b, unsigned count,
                                             std::list<sarn::Pos3>& points) = 0;
    // The default morale administrator: one morale of one mode, weight 1, a
    // factor of 1 per behaviour, taking orders, and the values 0 and 1.
    // Whoever is given it owns it.
    virtual BotMoralAdmin* makeDefaultMoralAdmin(int behaviourCount) = 0;
    virtual void freeMoralAdmin(BotMoralAdmin* admin) = 0;
};

} // namespace kelv::vh::ai
