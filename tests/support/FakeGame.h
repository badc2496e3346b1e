#pragma once
// The game object, its game and server faces, recording the objects it
// destroys, the collisions and damage it is handed and the scout cameras it
// places.
#include <string>
#include <utility>
#include <vector>

#include "world/IGame.h"
#include "game/IGameServer.h"
#include "world/IObject.h"

namespace vhtest {

class FakeGame : public kelv::vh::IGame, public kelv::vh::IGameServer {
public:
    using IObject = kelv::sarn::world::IObject;
    using Vec3 = kelv::sarn::Vec3;
    using u32 = kelv::sarn::u32;

    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::vh::IID_IGame)
            return static_cast<kelv::vh::IGame*>(this);
        if (iid == kelv::vh::IID_IGameServer && isServer)
            return static_cast<kelv::vh::IGameServer*>(this);
        return nullptr;
    }
    const std::string& getGameLevelPath() const override { return levelPath; }
    bool getIsAiLevel() const override { return aiLevel; }
    kelv::vh::GameStatus getGameStatus() const override { return status; }
    int getCurrentInputIndex() const override { return currentInputIndex; }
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
    void removeScoutCamera(IObject* camera) override { std::erase(scoutCameras, camera); }
    std::string getServerAddress() override { return {}; }
    void addScopableGhost(kelv::sarn::io::NetworkableDescriptor*) override {}
    void removeGhost(kelv::sarn::io::NetworkableDescriptor*) override {}
    void addStaticGhost(kelv::sarn::io::NetworkableDescriptor*) override {}
    bool giveDamage(kelv::sarn::IBase* object, float damage, int, int, int, const kelv::sarn::Pos3&, int, bool,
                    bool) override
    {
        damages.push_back({object, damage});
        return false;
    }

    struct Collision {
        IObject* a;
        IObject* b;
        int first;
        int second;
        bool projectile;
    };
    bool isServer = true;
    bool aiLevel = false;
    kelv::vh::GameStatus status = kelv::vh::GameStatus::None;
    int currentInputIndex = 0;
    std::string levelPath;
    std::vector<IObject*> destroyed;
    std::vector<Collision> collisions;
    std::vector<std::pair<kelv::sarn::IBase*, float>> damages;
    std::vector<IObject*> scoutCameras; // every call, in order
};

} // namespace vhtest
