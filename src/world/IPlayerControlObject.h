#pragma once
// An object that a player controls (vehicle, seat, soldier, free camera);
// each one gets a replication descriptor of its own.
#include <vector>

#include "net/IReplicatedObject.h"

namespace kelv::sarn::world {

class ICameraObject;
class IPlayer;

constexpr u32 IID_IPlayerControlObject = io::IID_IReplicatedControl;

class IPlayerControlObject : public io::IReplicatedControl {
public:
    int getPcoId() override = 0;
    // While a player sits in it, its entry points let nobody else in.
    virtual bool isOccupied() { return false; }
    // Whether an object spawner holds the object, and that spawner's id.
    virtual bool getObjectSpawnerHolding() { return false; }
    virtual int getObjectSpawnerId() { return -1; }
    // The cameras a player looks through from here, the first one by default.
    virtual const std::vector<ICameraObject*>& getCameras()
    {
        static const std::vector<ICameraObject*> none;
        return none;
    }
    // Seats the player here.
    virtual void enter(IPlayer* player, bool silent) { (void)player, (void)silent; }
};

} // namespace kelv::sarn::world
