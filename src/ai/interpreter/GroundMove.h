#pragma once
// The move of a car or tank along its move statement's path: the manoeuvre
// decision picks throttle and steering towards the current path point and
// the vehicle's driving step turns them into inputs. Reaching a point
// releases the steering for that step; the move to a point is done at the
// end of the bot's path, the move to an object never by arriving.
namespace kelv::vh::ai {

class Bot;
class BotScript;

struct GroundMoveKind {
    bool toObject;
    // A tank: its full-lock threshold, and its speed and facing kept in the statement.
    bool tracked;
};

// Always true.
bool groundMove(BotScript* statement, Bot* bot, bool& ok, bool& done, GroundMoveKind kind);

} // namespace kelv::vh::ai
