#pragma once
// An object that a player controls (vehicle, seat, soldier, free camera);
// each one gets a replication descriptor of its own.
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
    virtual void setPcoId(int) {}
    // The weapons the position fires; the same one may be added twice.
    virtual void addWeapon(IObject*) {}
    // While a player sits in it, its entry points let nobody else in.
    virtual bool isOccupied() { return false; }
    // Whether an object spawner holds the object, and that spawner's id.
    virtual bool getObjectSpawnerHolding() { return false; }
    virtual int getObjectSpawnerId() { return -1; }
    // What the spawner that made the object hands it.
    virtual void setObjectSpawnerHolding(bool) {}
    virtual void setObjectSpawnerId(int) {}
    // Seconds it may stand abandoned; -1 for an object no spawner made.
    virtual void setTimeToLiveUnused(float) {}
    virtual float getTimeToLiveUnused() const { return -1.0f; }
    // The weapons a player here works.
    virtual std::vector<IObject*>& getWeapons()
    {
        static std::vector<IObject*> none;
        none.clear();
        return none;
    }
    // The object seated in it (a soldier for infantry) and the player.
    virtual IObject* getOccupingObject() { return nullptr; }
    virtual IPlayer* getOccupingPlayer() { return nullptr; }
    // Seats the player.
    virtual void enter(IPlayer*, bool) {}
    // Lets the seated object go.
    virtual void exit(bool) {}
    // Takes a dead occupant out; it does not get out on foot.
    virtual bool exitPlayer() { return false; }
    // False while the position keeps its occupant in.
    virtual bool isAllowedToExit() { return true; }
    // The position ids a player here may change to; empty allows any.
    virtual const std::vector<int>& getPcoPosId()
    {
        static const std::vector<int> any;
        return any;
    }
    // The position a player getting in here takes.
    virtual IPlayerControlObject* getPreferredPco() { return this; }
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
    // Switches to the next of its cameras.
    virtual void nextCamera() {}
    // 1 for a scout camera's position (artillery spotting).
    virtual int getArtPos() const { return 0; }
    // 0 neutral, else 1 or 2.
    virtual int getTeam() const { return 0; }
    // Each setTeam holds the team until a clearTeam matches it.
    virtual void setTeam(int) {}
    virtual void clearTeam() {}
    // Who sat in it last (player id, -1 none) and the world time they left.
    virtual int getLastOccupidePlayer() const { return -1; }
    virtual double getLastOccupideTime() const { return 0.0; }
};

} // namespace kelv::sarn::world
