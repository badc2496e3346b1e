/*
 * Stands in for the game in tests and turns calls made on it into data a test can read. Code under
 * test asks queryInterface for a face, where isServer and isClient decide whether the server and
 * client ids are answered, then calls through that face. Setters and event handlers write public
 * fields, and getters such as getGameStatus read them back, so a test can steer and check through
 * the same members. The objects it is handed are kept as plain pointers that it does not own.
 */
#pragma once
// The game object, its game, server and objective faces, recording the
// objects it destroys, the collisions and damage it is handed, the scout
// cameras it places, the objective scores, round result and statuses it is
// given. As a client's game it also answers the client interface.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "world/IGame.h"
#include "game/IGameServer.h"
#include "game/NullGameServer.h"
#include "gameobjects/IObjectiveGame.h"
#include "world/IObject.h"

namespace vhtest {

class FakeGame : public kelv::vh::IGame, public kelv::vh::NullGameServer, public kelv::vh::gameobjects::IObjectiveGame {
public:
    using IObject = kelv::sarn::world::IObject;
    using Vec3 = kelv::sarn::Vec3;
    using u32 = kelv::sarn::u32;

    // The count is fixed at 1 and release() deletes nothing, so the lifetime stays with whoever
    // created the object.
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::vh::IID_IGame)
            return static_cast<kelv::vh::IGame*>(this);
        // The flag is read at each query, so a test may switch it midway; while it is false this
        // id ends at the null below.
        if (iid == kelv::vh::IID_IGameServer && isServer)
            return static_cast<kelv::vh::IGameServer*>(this);
        if (iid == kelv::vh::gameobjects::IID_IObjectiveGame)
            return static_cast<kelv::vh::gameobjects::IObjectiveGame*>(this);
        if (iid == kelv::vh::gameobjects::IID_IGameClient && isClient)
            return static_cast<kelv::vh::IGame*>(this);
        return nullptr;
    }
    kelv::vh::GameStatus getGameStatus() const override { return status; }
    int getObjectiveAttackerTicketsMod() const override { return attackerTicketsMod; }
    void objectiveScore(kelv::sarn::world::IPlayer* player, int kind) override { scores.push_back({player, kind}); }
    void setRoundResult(std::uint8_t team, std::uint8_t type) override
    {
        winner = team;
        victoryType = type;
    }
    // Fills both the current value and the history; a test that assigns the status field directly
    // leaves statuses as it was.
    void setGameStatus(kelv::vh::GameStatus s) override
    {
        status = s;
        statuses.push_back(s);
    }
    const std::string& getGameLevelPath() const override { return levelPath; }
    const std::map<int, std::string>& getKitNames() const override { return kitNames; }
    bool getIsAiLevel() const override { return aiLevel; }
    int getCurrentInputIndex() const override { return currentInputIndex; }
    // Recorded before destroy() runs, so the entry exists whatever destroy() does to the object.
    // The object must not be null.
    void destroyObject(IObject* object) override
    {
        destroyed.push_back(object);
        object->destroy();
    }
    void handleCollision(IObject* a, IObject* b, const Vec3&, const Vec3&, const Vec3&, int first,
                         int second) override
    {
        collisions.push_back({a, b, first, second, false});
    }
    void handleCollisionForProjectile(IObject* a, IObject* b, const Vec3&, const Vec3&, const Vec3&, int first,
                                      int second) override
    {
        collisions.push_back({a, b, first, second, true});
    }
    void placeScoutCamera(IObject* camera) override { scoutCameras.push_back(camera); }
    // Drops every entry equal to the camera: from {A, B, A}, removing A leaves {B}. A camera that
    // was not placed changes nothing.
    void removeScoutCamera(IObject* camera) override { std::erase(scoutCameras, camera); }
    std::string getServerAddress() override { return {}; }
    bool giveDamage(kelv::sarn::IBase* object, float damage, int, int, int, const kelv::sarn::Pos3&, int, bool,
                    bool) override
    {
        damages.push_back({object, damage});
        return false;
    }

    // The projectile flag tells which of the two handlers made the entry; the three vectors are
    // not kept.
    struct Collision {
        IObject* a;
        IObject* b;
        int first;
        int second;
        bool projectile;
    };
    bool isServer = true;
    bool isClient = false;
    kelv::vh::GameStatus status = kelv::vh::GameStatus::None;
    std::vector<kelv::vh::GameStatus> statuses; // every status set, in order
    int attackerTicketsMod = 100;
    std::vector<std::pair<kelv::sarn::world::IPlayer*, int>> scores;
    // Results arrive as unsigned bytes, 0 to 255, so -1 can't come from setRoundResult and shows
    // that it has not been called.
    int winner = -1;
    int victoryType = -1;
    bool aiLevel = false;
    int currentInputIndex = 0;
    std::string levelPath;
    std::map<int, std::string> kitNames;
    std::vector<IObject*> destroyed;
    std::vector<Collision> collisions;
    std::vector<std::pair<kelv::sarn::IBase*, float>> damages;
    std::vector<IObject*> scoutCameras; // every call, in order
};

} // namespace vhtest
