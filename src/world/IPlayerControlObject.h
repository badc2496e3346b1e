#pragma once
// An object that a player controls (vehicle, seat, soldier); each one gets a
// replication descriptor of its own.
#include "net/IReplicatedObject.h"

namespace kelv::sarn::world {

constexpr u32 IID_IPlayerControlObject = io::IID_IReplicatedControl;

class IPlayerControlObject : public io::IReplicatedControl {
public:
    int getPcoId() override = 0;
    // While a player sits in it, its entry points let nobody else in.
    virtual bool isOccupied() { return false; }
    // Whether an object spawner holds the object, and that spawner's id.
    virtual bool getObjectSpawnerHolding() { return false; }
    virtual int getObjectSpawnerId() { return -1; }
};

} // namespace kelv::sarn::world
