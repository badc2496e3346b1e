/*
 * Adds team standing and the game's player interface to a stub player, both reached through
 * queryInterface. A test sets the team, bot and default camera fields for the getters to return,
 * and setVehicle leaves its arguments in the vehicle fields for the test to check.
 */
#pragma once
// A player of a team, human or bot, whose default camera is an object; what
// it is given as a vehicle is kept.
#include "support/StubPlayer.h"
#include "world/IVHPlayer.h"
#include "world/player/IPlayerStanding.h"

namespace vhtest {

class TeamPlayer : public StubPlayer, public kelv::sarn::world::IPlayerStanding, public kelv::vh::IVHPlayer {
public:
    kelv::sarn::u32 addRef() override { return 1; }
    kelv::sarn::u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(kelv::sarn::u32 iid) override
    {
        // Each interface is a base of its own, so the cast picks the pointer that fits the id;
        // other ids go on to StubPlayer, which returns null for those it does not know.
        if (iid == kelv::sarn::world::IID_IPlayerStanding)
            return static_cast<kelv::sarn::world::IPlayerStanding*>(this);
        if (iid == kelv::vh::IID_IVHPlayer)
            return static_cast<kelv::vh::IVHPlayer*>(this);
        return StubPlayer::queryInterface(iid);
    }
    bool setVehicle(kelv::sarn::world::IObject* object, int inputId) override
    {
        vehicle = object;
        vehicleInputId = inputId;
        return true;
    }
    bool getIsAIPlayer() const override { return bot; }
    int getTeam() const override { return team; }
    int getScore() const override { return 0; }
    int getKills() const override { return 0; }
    int getDeaths() const override { return 0; }
    bool getIsConnected() const override { return true; }
    double getConnectTime() const override { return 0.0; }
    bool getIsAlive() const override { return true; }
    kelv::sarn::world::ICameraObject* getDefaultCamera() override { return defaultCamera; }

    kelv::sarn::world::IObject* vehicle = nullptr;
    // Stays 99 until setVehicle is called, so a call with id 0 or -1 can be told from no call.
    int vehicleInputId = 99;
    bool bot = false;
    int team = 2;
    kelv::sarn::world::ICameraObject* defaultCamera = nullptr;
};

} // namespace vhtest
