#pragma once
// An object that a player controls (vehicle, seat, soldier, free camera);
// each one gets a replication descriptor of its own. NullPlayerControlObject
// answers as an empty position, for those that keep little of their own.
#include <list>
#include <map>
#include <vector>

#include "base/math/Vector.h"
#include "net/IReplicatedObject.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class ICameraObject;
class IObject;
class IPlayer;

class IPlayerControlObject : public io::IReplicatedControl {
public:
    int getPcoId() override = 0;
    // Taken only while the position has no id yet.
    virtual void setPcoId(int) = 0;
    // The weapons the position fires; the same one may be added twice.
    virtual void addWeapon(IObject*) = 0;
    // While a player sits in it, its entry points let nobody else in.
    virtual bool isOccupied() = 0;
    // Whether an object spawner holds the object, and that spawner's id.
    virtual bool getObjectSpawnerHolding() = 0;
    virtual int getObjectSpawnerId() = 0;
    // What the spawner that made the object hands it.
    virtual void setObjectSpawnerHolding(bool) = 0;
    virtual void setObjectSpawnerId(int) = 0;
    // Seconds it may stand abandoned; -1 for an object no spawner made.
    virtual void setTimeToLiveUnused(float) = 0;
    virtual float getTimeToLiveUnused() const = 0;
    // The weapons a player here works.
    virtual std::vector<IObject*>& getWeapons() = 0;
    // The object seated in it (a soldier for infantry) and the player.
    virtual IObject* getOccupingObject() = 0;
    virtual IPlayer* getOccupingPlayer() = 0;
    // Seats the player.
    virtual void enter(IPlayer*, bool) = 0;
    // Lets the seated object go.
    virtual void exit(bool) = 0;
    // Takes a dead occupant out; it does not get out on foot.
    virtual bool exitPlayer() = 0;
    // False while the position keeps its occupant in.
    virtual bool isAllowedToExit() = 0;
    // The position ids a player here may change to; empty allows any.
    virtual const std::vector<int>& getPcoPosId() = 0;
    // The position a player getting in here takes.
    virtual IPlayerControlObject* getPreferredPco() = 0;
    // The positions a player can take in it, by position id.
    virtual const std::map<int, IPlayerControlObject*>& getPcos() = 0;
    // The shake state its cameras play (-1 none) and its own field of view (0 none).
    virtual int getVehicleCameraShake() = 0;
    virtual float getVehicleFov() = 0;
    // Where a passenger looks from, and the factor on the distance of a view that follows it.
    virtual const Vec3& getRidingWithOffset() = 0;
    virtual float getRidingWithDistMod() = 0;
    // The cameras a player looks through from here, the first one by default.
    virtual const std::list<ICameraObject*>& getCameras() = 0;
    // Switches to the next of its cameras.
    virtual void nextCamera() = 0;
    // 1 for a scout camera's position (artillery spotting).
    virtual int getArtPos() const = 0;
    // 0 neutral, else 1 or 2.
    virtual int getTeam() const = 0;
    // Each setTeam holds the team until a clearTeam matches it.
    virtual void setTeam(int) = 0;
    virtual void clearTeam() = 0;
    // Who sat in it last (player id, -1 none) and the world time they left.
    virtual int getLastOccupidePlayer() const = 0;
    virtual double getLastOccupideTime() const = 0;
};

} // namespace kelv::sarn::world
