#pragma once
// How the bot manager gets its bots: the bot core builds them with their
// memory, behaviour selector and player wrapper.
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
};

} // namespace kelv::vh::ai
