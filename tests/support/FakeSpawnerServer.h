/*
 * Creates objects on request and logs what spawners ask of the server. A spawn request goes into
 * spawns first; then the template makes the object, which is initialised, placed and added to
 * made. destroyObject logs the pointer and passes the order on to the object, so it needs a
 * non-null one.
 */
#pragma once
// The game server as object spawners reach it: it makes each object from its
// template where it is asked to, records every call, and installs itself
// while it lives.
#include <vector>

#include "gameobjects/ISpawnerServer.h"
#include "world/IObject.h"
#include "world/IObjectTemplate.h"

namespace vhtest {

class FakeSpawnerServer final : public kelv::vh::gameobjects::ISpawnerServer {
public:
    using IObject = kelv::sarn::world::IObject;
    using IObjectTemplate = kelv::sarn::world::IObjectTemplate;
    using Pos3 = kelv::sarn::Pos3;
    using Vec3 = kelv::sarn::Vec3;

    FakeSpawnerServer() { kelv::vh::gameobjects::spawnerServer = this; }
    ~FakeSpawnerServer()
    {
        // The global is cleared only if it still points here, so a fake installed later stays in
        // place when this one dies.
        if (kelv::vh::gameobjects::spawnerServer == this)
            kelv::vh::gameobjects::spawnerServer = nullptr;
    }
    FakeSpawnerServer(const FakeSpawnerServer&) = delete;
    FakeSpawnerServer& operator=(const FakeSpawnerServer&) = delete;

    IObject* spawnObject(const IObjectTemplate* t, Pos3 position, Vec3 rotation) override
    {
        spawns.push_back({t, position, rotation});
        // createObject is not const, hence the cast. With refuse set, or a template that makes
        // nothing, the caller gets null, though the request is already recorded.
        IObject* object = refuse ? nullptr : const_cast<IObjectTemplate*>(t)->createObject();
        if (object == nullptr)
            return nullptr;
        object->init();
        object->setAbsolutePosition(position);
        made.push_back(object);
        return object;
    }
    void destroyObject(IObject* object) override
    {
        destroyed.push_back(object);
        object->destroy();
    }
    int getMaxNrOfPlayers() const override { return maxPlayers; }
    kelv::vh::GameStatus getGameStatus() const override { return status; }
    void triggerObjectSpawner(kelv::sarn::u32 spawnerId) override { triggers.push_back(spawnerId); }
    IObject* playEffect(Pos3 position, const IObjectTemplate* t, Vec3) override
    {
        // The rotation passed in is dropped: the record holds zeros for it, and the caller gets
        // null back.
        effects.push_back({t, position, Vec3(0.0f, 0.0f, 0.0f)});
        return nullptr;
    }

    struct Spawn {
        const IObjectTemplate* t;
        Pos3 position;
        Vec3 rotation;
    };
    int maxPlayers = 16;
    kelv::vh::GameStatus status = kelv::vh::GameStatus::Playing;
    bool refuse = false;
    std::vector<Spawn> spawns;  // every request, made or not
    std::vector<IObject*> made; // owned by the world
    std::vector<IObject*> destroyed;
    std::vector<kelv::sarn::u32> triggers;
    std::vector<Spawn> effects;
};

} // namespace vhtest
