#pragma once
// The game server as control points and flags reach it: scores go through
// the server's score rules, pick-ups and drops through its own, objects are
// spawned on every client, and spawn groups and object spawners come from
// the game rules' spawn-point manager.
#include <vector>

#include "gameobjects/IGameModeSession.h"

namespace kelv::vh {

class GameServer;

class GameModeSession : public gameobjects::IGameModeSession {
public:
    explicit GameModeSession(GameServer& server) : m_server(server) {}

    // A kind other than the three of the game modes scores nothing.
    void handleScore(sarn::world::IPlayer* player, int kind) override;
    void handlePickup(sarn::world::IObject* item, sarn::world::IPlayer* player,
                      sarn::world::IObject* carrier) override;
    void handleDrop(sarn::world::IObject* item, sarn::world::IPlayer* player, sarn::world::IObject* carrier) override;
    sarn::world::IObject* spawnObject(const sarn::world::IObjectTemplate* t, const sarn::Pos3& position,
                                      const sarn::Vec3& rotation) override;
    void setSpawnGroupTeam(int group, int team) override;
    const std::vector<sarn::world::IObject*>* getObjectSpawners(int id) override;

private:
    GameServer& m_server;
};

} // namespace kelv::vh
