#pragma once
// What the player manager reads of the game's own player class to rank
// players, count teams and count connected humans. The engine's standard
// player has none of it; the manager then counts it in no team, with zero
// score and never connected remotely.
#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class IPlayerStanding : public IBase {
public:
    virtual int getTeam() const = 0;
    virtual int getScore() const = 0;
    virtual int getKills() const = 0;
    virtual int getDeaths() const = 0;
    virtual bool getIsConnected() const = 0;
    // Seconds of the exact clock when the player connected.
    virtual double getConnectTime() const = 0;

protected:
    ~IPlayerStanding() override = default;
};

} // namespace kelv::sarn::world
