#pragma once
// An object that a player controls (vehicle, seat, soldier, free camera);
// each one gets a replication descriptor of its own.
#include <list>
#include <map>

#include "base/math/Vector.h"
#include "net/IReplicatedObject.h"

namespace kelv::sarn::world {

class ICameraObject;
class IObject;
class IPlayer;

constexpr u32 IID_IPlayerControlObject = io::IID_IReplicatedControl;
// What a player-controllable part with a parent attaches.
constexpr u32 CID_PlayerControlObjectNetworkable = 39007;

class IPlayerControlObject : public io::IReplicatedControl {
public:
    int getPcoId() override = 0;
    // While a player sits in it, its entry points let nobody else in.
    virtual bool isOccupied() { return false; }
    // Whether an object spawner holds the object, and that spawner's id.
    virtual bool getObjectSpawnerHolding() { return false; }
    virtual int getObjectSpawnerId() { return -1; }
    // The object seated in it (a soldier for infantry) and the player.
    virtual IObject* getOccupingObject() { return nullptr; }
    virtual IPlayer* getOccupingPlayer() { return nullptr; }
    // Seats the player.
    virtual void enter(IPlayer*, bool) {}
    // Lets the seated object go.
    virtual void exit(bool) {}
    // The positions a player can take in it, by position id.
    virtual const std::map<int, IPlayerControlObject*>& getPcos()
    {
        static const std::map<int, IPlayerControlObject*> none;
        return none;
    }
    // The shake state its cameras play (-1 none) and its own field of view (0 none).
    virtual int getVehicleCameraShake() { return -1; }
    virtual float getVehicleFov() { return 0.0f; }
    // Where a passenger looks from, and the factor on the distance of a view that follows it.
    virtual const Vec3& getRidingWithOffset()
    {
        static const Vec3 none(0.0f, 0.0f, 0.0f);
        return none;
    }
    virtual float getRidingWithDistMod() { return 1.0f; }
    // The cameras a player looks through from here, the first one by default.
    virtual const std::list<ICameraObject*>& getCameras()
    {
        static const std::list<ICameraObject*> none;
        return none;
    }
    // 1 for a scout camera's position (artillery spotting).
    virtual int getArtPos() const { return 0; }
};

} // namespace kelv::sarn::world
