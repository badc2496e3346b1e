#pragma once
// The game's answer to what the AI reads and asks of its players, for the
// players of one game server.
#include "game/ai/IAIGamePlayers.h"

namespace kelv::vh {

class GameServer;

namespace ai {

class GameAIPlayers final : public IAIGamePlayers {
public:
    // The server must outlive it.
    explicit GameAIPlayers(GameServer& server) : m_server(server) {}

    bool getIsAlive(const sarn::world::IPlayer& player) const override;
    void setIsAlive(sarn::world::IPlayer& player, bool alive) override;
    int getTeam(const sarn::world::IPlayer& player) const override;
    void setTeam(sarn::world::IPlayer& player, int team) override;
    int getSpawnKit(const sarn::world::IPlayer& player) const override;
    void setSpawnKit(sarn::world::IPlayer& player, int kit) override;
    int getSpawnGroup(const sarn::world::IPlayer& player) const override;
    void setSpawnGroup(sarn::world::IPlayer& player, int group) override;
    sarn::world::IObject* getDefaultVehicle(sarn::world::IPlayer& player) override;
    sarn::world::IObject* getDefaultCamera(sarn::world::IPlayer& player) override;
    sarn::rend::IRenderView* getRenderView(sarn::world::IPlayer& player) override;
    unsigned getBulletsFired(const sarn::world::IPlayer& player, sarn::u32 templateId) const override;
    bool removePlayer(sarn::world::IPlayer& player) override;
    void reSpawnPlayer(sarn::world::IPlayer& player) override;
    void giveDamage(sarn::world::IObject* target, float amount, int playerId, int side, int weaponId) override;

private:
    GameServer& m_server;
};

} // namespace ai
} // namespace kelv::vh
