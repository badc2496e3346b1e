#pragma once
// The game server as control points and flags see it: scores on record as
// "player kind", pick-ups and drops handed to the item itself (as the server
// does after telling its clients), flags spawned from their template at the
// given place, spawn groups whose teams the test reads, and spawner lists.
#include <map>
#include <string>
#include <vector>

#include "gameobjects/IGameModeSession.h"
#include "world/IItemObject.h"
#include "world/IObject.h"
#include "world/IObjectTemplate.h"
#include "world/IPlayer.h"

namespace vhtest {

class FakeGameModeSession : public kelv::vh::gameobjects::IGameModeSession {
public:
    using IObject = kelv::sarn::world::IObject;
    using IPlayer = kelv::sarn::world::IPlayer;

    struct Group {
        int team = 0;
        bool mayChangeTeam = true;
    };

    void handleScore(IPlayer* player, int kind) override { scores.push_back(player->getName() + " " + std::to_string(kind)); }
    void handlePickup(IObject* item, IPlayer* player, IObject* carrier) override
    {
        log.push_back("pickup " + player->getName());
        if (auto* face = itemOf(item))
            face->handlePickup(player, carrier);
    }
    void handleDrop(IObject* item, IPlayer* player, IObject* carrier) override
    {
        log.push_back("drop " + player->getName());
        if (auto* face = itemOf(item))
            face->handleDrop(player, carrier);
    }
    IObject* spawnObject(const kelv::sarn::world::IObjectTemplate* t, const kelv::sarn::Pos3& position,
                         const kelv::sarn::Vec3&) override
    {
        if (refuseSpawn)
            return nullptr;
        IObject* o = const_cast<kelv::sarn::world::IObjectTemplate*>(t)->createObject();
        if (o == nullptr)
            return nullptr;
        o->init();
        o->setAbsolutePosition(position);
        spawned.push_back(o);
        return o;
    }
    void setSpawnGroupTeam(int group, int team) override
    {
        const auto it = groups.find(group);
        if (it != groups.end() && it->second.mayChangeTeam)
            it->second.team = team;
    }
    const std::vector<IObject*>* getObjectSpawners(int id) override
    {
        const auto it = spawners.find(id);
        return it == spawners.end() ? nullptr : &it->second;
    }

    std::vector<std::string> scores;
    std::vector<std::string> log;
    std::vector<IObject*> spawned; // the test destroys them
    bool refuseSpawn = false;
    std::map<int, Group> groups;
    std::map<int, std::vector<IObject*>> spawners;

private:
    static kelv::sarn::world::IItemObject* itemOf(IObject* o)
    {
        return o != nullptr ? static_cast<kelv::sarn::world::IItemObject*>(
                                  o->queryInterface(kelv::sarn::world::IID_IItemObject))
                            : nullptr;
    }
};

} // namespace vhtest
