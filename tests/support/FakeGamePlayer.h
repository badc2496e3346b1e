/*
 * Plays one player for rule and game code, which reaches it through several interfaces that all
 * work on the same object. queryInterface hands out the standing, game player, vehicle credit and
 * score faces and passes other ids to StubPlayer. What is written through one face, such as a
 * vehicle or a flag, is read back from public fields by the getters. The camera and vehicle
 * pointers are borrowed.
 */
#pragma once
// A player of the game: its team, whether it is alive, a bot or carries a
// flag, the object it controls (with the input id it was given), its
// cameras and its two score records, all fields the test sets, and the
// vehicles it is credited with. Owned by the test.
#include <string>
#include <vector>

#include "rules/IVehicleDestroyedCredit.h"
#include "rules/IScoredPlayer.h"
#include "rules/RuleIds.h"
#include "support/StubPlayer.h"
#include "world/IVHPlayer.h"
#include "world/player/IPlayerStanding.h"

namespace vhtest {

class FakeGamePlayer : public StubPlayer,
                       public kelv::sarn::world::IPlayerStanding,
                       public kelv::vh::IVHPlayer,
                       public kelv::vh::rules::IVehicleDestroyedCredit,
                       public kelv::vh::rules::IScoredPlayer {
public:
    using u32 = kelv::sarn::u32;
    using ICameraObject = kelv::sarn::world::ICameraObject;

    FakeGamePlayer(int id, const std::string& name, int playerTeam) : team(playerTeam), m_id(id) { setName(name); }

    // One override serves all the inherited faces; as the count is fixed, no release() through any
    // of them ends the player's life.
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        // Each cast selects the face before the conversion to IBase, so the pointer returned
        // belongs to the interface that was asked for.
        if (iid == kelv::sarn::world::IID_IPlayerStanding)
            return static_cast<kelv::sarn::world::IPlayerStanding*>(this);
        if (iid == kelv::vh::IID_IVHPlayer)
            return static_cast<kelv::vh::IVHPlayer*>(this);
        if (iid == kelv::vh::rules::IID_IVehicleDestroyedCredit)
            return static_cast<kelv::vh::rules::IVehicleDestroyedCredit*>(this);
        if (iid == kelv::vh::rules::IID_IScoredPlayer)
            return static_cast<kelv::vh::rules::IScoredPlayer*>(this);
        return StubPlayer::queryInterface(iid);
    }
    int getId() override { return m_id; }
    bool getIsAIPlayer() const override { return bot; }
    ICameraObject* getCamera() override { return camera; }
    kelv::sarn::world::IPlayerObject* getVehicle() override { return vehicle; }
    // Accepts any object, null included, and stores the input id with it: setVehicle(nullptr, 0)
    // leaves no vehicle and an id of 0.
    bool setVehicle(kelv::sarn::world::IObject* object, int inputId) override
    {
        vehicle = object;
        vehicleInputId = inputId;
        return true;
    }
    int getTeam() const override { return team; }
    // Score, kills and deaths here are constants and do not follow the round and total records.
    int getScore() const override { return 0; }
    int getKills() const override { return 0; }
    int getDeaths() const override { return 0; }
    bool getIsConnected() const override { return true; }
    double getConnectTime() const override { return 0.0; }
    bool getIsAlive() const override { return alive; }
    ICameraObject* getDefaultCamera() override { return defaultCamera; }
    bool getHasFlag() const override { return hasFlag; }
    void setHasFlag(bool on) override { hasFlag = on; }
    // Repeats are kept, so two credits for the same template give two entries.
    void addVehicleDestroyed(u32 templateId) override { vehiclesDestroyed.push_back(templateId); }
    // Returned by reference, so changes made by the caller land directly in the field the test
    // reads.
    kelv::vh::rules::ScoreRecord& getRoundRecord() override { return round; }
    kelv::vh::rules::ScoreRecord& getTotalRecord() override { return total; }

    int team;
    bool alive = true;
    bool bot = false;
    bool hasFlag = false;
    kelv::sarn::world::IObject* vehicle = nullptr;
    // Keeps this starting value until setVehicle or the test replaces it, so a given id of 0 can
    // be told from no call.
    int vehicleInputId = 99;
    ICameraObject* camera = nullptr;
    ICameraObject* defaultCamera = nullptr;
    std::vector<u32> vehiclesDestroyed;
    kelv::vh::rules::ScoreRecord round{};
    kelv::vh::rules::ScoreRecord total{};

private:
    int m_id;
};

} // namespace vhtest
