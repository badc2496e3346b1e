#pragma once
// The shared game player with the team and id a test gives it.
#include "support/FakeGamePlayer.h"

namespace vhtest {

class TeamPlayer : public FakeGamePlayer {
public:
    TeamPlayer() : FakeGamePlayer(-1, "", 2) {}
    TeamPlayer(int playerId, int playerTeam) : FakeGamePlayer(playerId, "", playerTeam) {}
};

} // namespace vhtest
