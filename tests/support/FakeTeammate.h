#pragma once
// The shared game player, made with its life and bot flag.
#include "support/FakeGamePlayer.h"

namespace vhtest {

class Teammate : public FakeGamePlayer {
public:
    Teammate(int id, int playerTeam, bool isAlive = true, bool isBot = false) : FakeGamePlayer(id, "", playerTeam)
    {
        alive = isAlive;
        bot = isBot;
    }
};

} // namespace vhtest
