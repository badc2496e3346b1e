/*
 * Puts itself in place of the global player access for as long as it lives, then restores the one
 * before. The player argument hardly matters: alive state, team, view and vehicle are single
 * fields shared by all players, so setting one for a player changes it for the others.
 */
#pragma once
// The game's players as a bot's player wrapper reaches them: alive by a
// flag, all in one team, each seeing as far as one render view says.
#include <vector>

#include "game/ai/IAIGamePlayers.h"
#include "support/NullRenderView.h"

namespace vhtest {

class FakeAIGamePlayers final : public kelv::vh::ai::IAIGamePlayers {
public:
    class View final : public NullRenderView {
    public:
        // The view is a member of the fake, not a counted heap object, so the counts are fixed and
        // a release never deletes it.
        kelv::sarn::u32 addRef() override { return 1; }
        kelv::sarn::u32 release() override { return 1; }
        kelv::sarn::IBase* queryInterface(kelv::sarn::u32) override { return nullptr; }
        void setViewDistance(float d) override { distance = d; }
        float getViewDistance() const override { return distance; }
        float distance = 300.0f;
    };

    // The former instance is saved before it is replaced. Nested fakes must be destroyed in
    // reverse order of their making, or an outdated pointer is put back.
    FakeAIGamePlayers() : m_previous(instance) { instance = this; }
    ~FakeAIGamePlayers() override { instance = m_previous; }
    FakeAIGamePlayers(const FakeAIGamePlayers&) = delete;
    FakeAIGamePlayers& operator=(const FakeAIGamePlayers&) = delete;

    using IPlayer = kelv::sarn::world::IPlayer;
    bool getIsAlive(const IPlayer&) const override { return alive; }
    void setIsAlive(IPlayer&, bool a) override { alive = a; }
    int getTeam(const IPlayer&) const override { return team; }
    void setTeam(IPlayer&, int t) override { team = t; }
    // Stays 0 whatever setSpawnKit was given; a test reads the kit field to see what was set.
    int getSpawnKit(const IPlayer&) const override { return 0; }
    int getSpawnGroup(const IPlayer&) const override { return 0; }
    void setSpawnGroup(IPlayer&, int) override {}
    void setSpawnKit(IPlayer&, int k) override { kit = k; }
    kelv::sarn::world::IObject* getDefaultVehicle(IPlayer&) override { return defaultVehicle; }
    kelv::sarn::world::IObject* getDefaultCamera(IPlayer&) override { return nullptr; }
    kelv::sarn::rend::IRenderView* getRenderView(IPlayer&) override { return &view; }
    unsigned getBulletsFired(const IPlayer&, kelv::sarn::u32) const override { return bulletsFired; }
    bool removePlayer(IPlayer& player) override
    {
        // The player is noted but neither deleted nor detached, so a second removal adds it again.
        removed.push_back(&player);
        return true;
    }
    void reSpawnPlayer(IPlayer&) override {}
    void giveDamage(kelv::sarn::world::IObject*, float, int, int, int) override {}

    bool alive = true;
    int team = 1;
    int kit = -1; // the last kit set
    unsigned bulletsFired = 0; // by every player with every weapon
    kelv::sarn::world::IObject* defaultVehicle = nullptr; // the soldier every player has
    std::vector<IPlayer*> removed;
    View view;

private:
    kelv::vh::ai::IAIGamePlayers* m_previous;
};

} // namespace vhtest
