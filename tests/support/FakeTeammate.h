#pragma once
// A game player: team, life, bot flag, default camera and the object it
// controls. It is owned by the test.
#include "support/StubPlayer.h"
#include "world/IVHPlayer.h"
#include "world/player/IPlayerStanding.h"

namespace vhtest {

class Teammate : public StubPlayer, public kelv::sarn::world::IPlayerStanding, public kelv::vh::IVHPlayer {
public:
    using u32 = kelv::sarn::u32;
    using ICameraObject = kelv::sarn::world::ICameraObject;
    using IObject = kelv::sarn::world::IObject;

    Teammate(int id, int team, bool isAlive = true, bool isBot = false)
        : m_id(id), m_team(team), alive(isAlive), bot(isBot)
    {
    }
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::sarn::world::IID_IPlayerStanding)
            return static_cast<kelv::sarn::world::IPlayerStanding*>(this);
        if (iid == kelv::vh::IID_IVHPlayer)
            return static_cast<kelv::vh::IVHPlayer*>(this);
        return StubPlayer::queryInterface(iid);
    }
    int getId() override { return m_id; }
    bool getIsAIPlayer() const override { return bot; }
    ICameraObject* getCamera() override { return camera; }
    kelv::sarn::world::IPlayerObject* getVehicle() override { return vehicle; }
    bool setVehicle(IObject* object, int) override
    {
        vehicle = object;
        return true;
    }
    int getTeam() const override { return m_team; }
    int getScore() const override { return 0; }
    int getKills() const override { return 0; }
    int getDeaths() const override { return 0; }
    bool getIsConnected() const override { return true; }
    double getConnectTime() const override { return 0.0; }
    bool getIsAlive() const override { return alive; }
    ICameraObject* getDefaultCamera() override { return defaultCamera; }

    int m_id;
    int m_team;
    bool alive;
    bool bot;
    ICameraObject* camera = nullptr;
    ICameraObject* defaultCamera = nullptr;
    IObject* vehicle = nullptr;
};

} // namespace vhtest
