#pragma once
// The game server as vehicles and spawn points ask it: the combat area and
// the ground that hurts are fields the test sets; killing and unseating are
// recorded.
#include <vector>

#include "gameobjects/IVehicleHost.h"
#include "support/FakeGame.h"

namespace vhtest {

class FakeVehicleHost : public FakeGame, public kelv::vh::gameobjects::IVehicleHost {
public:
    void killOccupant(int playerId) override { killed.push_back(playerId); }
    void exitVehicleOf(kelv::sarn::world::IPlayer* player) override { exited.push_back(player); }
    bool getCombatArea(float& x, float& z, float& width, float& depth) const override
    {
        if (!useCombatArea)
            return false;
        x = area[0];
        z = area[1];
        width = area[2];
        depth = area[3];
        return true;
    }
    int getHarmfulMaterial() const override { return harmfulMaterial; }
    int launchVehicleIdOf(kelv::sarn::world::IPlayer*) const override { return -1; }

    bool useCombatArea = false;
    float area[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // minimum x, minimum z, width, depth
    int harmfulMaterial = 0;
    std::vector<int> killed;
    std::vector<kelv::sarn::world::IPlayer*> exited;
};

} // namespace vhtest
