#pragma once
// What control points and flags meet around them in a test: a game that
// runs a server and plays, the game server's side as a fake, the players of
// the game in a manager of their own, and spawner objects.
#include <memory>
#include <string>
#include <vector>

#include "support/FakeGame.h"
#include "support/FakeGameModeSession.h"
#include "support/FakeGamePlayer.h"
#include "support/FakeObjectSpawner.h"
#include "world/Objects.h"
#include "world/player/PlayerManager.h"

namespace vhtest::gameobjects {

// A spawner object answering the spawner face.
class SpawnerObject : public kelv::sarn::world::PlayerObject, public FakeObjectSpawner {
public:
    SpawnerObject() : kelv::sarn::world::PlayerObject(nullptr) {}
    kelv::sarn::u32 addRef() override { return kelv::sarn::world::PlayerObject::addRef(); }
    kelv::sarn::u32 release() override { return kelv::sarn::world::PlayerObject::release(); }
    kelv::sarn::IBase* queryInterface(kelv::sarn::u32 iid) override
    {
        if (iid == kelv::vh::gameobjects::IID_IObjectSpawner)
            return static_cast<kelv::vh::gameobjects::IObjectSpawner*>(this);
        return kelv::sarn::world::PlayerObject::queryInterface(iid);
    }
};

class GameModeWorld {
public:
    GameModeWorld()
    {
        m_game.status = kelv::vh::GameStatus::Playing;
        kelv::vh::game = static_cast<kelv::vh::IGame*>(&m_game);
        kelv::sarn::world::playerManager = &m_players;
        kelv::vh::gameobjects::gameModeSession = &m_session;
    }
    ~GameModeWorld()
    {
        kelv::vh::gameobjects::gameModeSession = nullptr;
        kelv::sarn::world::playerManager = nullptr;
        kelv::vh::game = nullptr;
    }
    GameModeWorld(const GameModeWorld&) = delete;
    GameModeWorld& operator=(const GameModeWorld&) = delete;

    // A living player of the team, named p and its number, controlling body.
    FakeGamePlayer& join(int team, kelv::sarn::world::IObject* body)
    {
        const int id = static_cast<int>(m_people.size());
        auto& p = *m_people.emplace_back(std::make_unique<FakeGamePlayer>(id, "p" + std::to_string(id), team));
        p.vehicle = body;
        m_players.addPlayer(&p);
        return p;
    }
    void leaveAll()
    {
        for (const auto& p : m_people)
            m_players.removePlayer(p.get());
    }

    FakeGame m_game;
    FakeGameModeSession m_session;
    kelv::sarn::world::PlayerManager m_players;
    std::vector<std::unique_ptr<FakeGamePlayer>> m_people;
};

} // namespace vhtest::gameobjects
