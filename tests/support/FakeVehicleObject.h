#pragma once
// A vehicle root for the parts under it: a player object that answers the
// player-control face with a seat the test fills, and carries a fake node.
// It keeps what an object spawner hands it and the weapons the test gives it.
#include <map>
#include <vector>

#include "support/FakePhysicsNode.h"
#include "world/IPlayerControlObject.h"
#include "world/NullPlayerControlObject.h"
#include "world/Objects.h"

namespace vhtest {

class FakeVehicleObject : public kelv::sarn::world::PlayerObject, public kelv::sarn::world::NullPlayerControlObject {
public:
    using u32 = kelv::sarn::u32;
    using PlayerObject = kelv::sarn::world::PlayerObject;

    explicit FakeVehicleObject(const kelv::sarn::world::IObjectTemplate* t = nullptr) : PlayerObject(t)
    {
        node = new FakePhysicsNode;
        node->mobile = true;
        setComponent(kelv::sarn::world::IID_IPhysicsNode, node);
        node->release();
    }
    u32 addRef() override { return PlayerObject::addRef(); }
    u32 release() override { return PlayerObject::release(); }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::sarn::world::IID_IPlayerControlObject)
            return static_cast<kelv::sarn::world::IPlayerControlObject*>(this);
        return PlayerObject::queryInterface(iid);
    }
    int getPcoId() override { return 1; }
    kelv::sarn::world::IPlayer* getOccupingPlayer() override { return occupant; }
    bool isOccupied() override { return occupied; }
    void exit(bool) override { ++exits; }
    bool getObjectSpawnerHolding() override { return holding; }
    void setObjectSpawnerHolding(bool on) override { holding = on; }
    int getObjectSpawnerId() override { return spawnerId; }
    void setObjectSpawnerId(int id) override { spawnerId = id; }
    void setTimeToLiveUnused(float seconds) override { timeToLive = seconds; }
    float getTimeToLiveUnused() const override { return timeToLive; }
    void setTeam(int t) override { team = t; }
    int getTeam() const override { return team; }
    std::vector<IObject*>& getWeapons() override { return weapons; }
    const std::map<int, IPlayerControlObject*>& getPcos() override
    {
        pcos = {{1, this}};
        return pcos;
    }

    bool occupied = false;
    kelv::sarn::world::IPlayer* occupant = nullptr;
    int exits = 0;
    bool holding = false;
    int spawnerId = -1;
    float timeToLive = -1.0f;
    int team = 0;
    std::vector<IObject*> weapons;
    std::map<int, IPlayerControlObject*> pcos;
    FakePhysicsNode* node; // held by the object
};

} // namespace vhtest
