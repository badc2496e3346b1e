/*
 * Answers the interface with fixed neutral values and drops whatever the setters are given, so a
 * derived class overrides just the parts it keeps state for. The class has no data members of its
 * own. The getters that return references hand out function-local statics, which all instances
 * share and which stay valid after the object is gone.
 */
#pragma once
// A player control object that holds nothing: no weapons, cameras or other
// positions, no team, no spawner, nobody seated; what a position keeps of
// its own it overrides.
#include "world/IPlayerControlObject.h"

namespace kelv::sarn::world {

class NullPlayerControlObject : public IPlayerControlObject {
public:
    void setPcoId(int) override {}
    void addWeapon(IObject*) override {}
    bool isOccupied() override { return false; }
    bool getObjectSpawnerHolding() override { return false; }
    // Stays -1 even after setObjectSpawnerId, which drops its argument.
    int getObjectSpawnerId() override { return -1; }
    void setObjectSpawnerHolding(bool) override {}
    void setObjectSpawnerId(int) override {}
    void setTimeToLiveUnused(float) override {}
    float getTimeToLiveUnused() const override { return -1.0f; }
    std::vector<IObject*>& getWeapons() override
    {
        // The reference is not const, so a caller may add to the list. It is emptied on each call
        // so that such entries don't show up for the next caller, which also empties a reference
        // fetched earlier.
        static std::vector<IObject*> none;
        none.clear();
        return none;
    }
    IObject* getOccupingObject() override { return nullptr; }
    IPlayer* getOccupingPlayer() override { return nullptr; }
    void enter(IPlayer*, bool) override {}
    void exit(bool) override {}
    bool exitPlayer() override { return false; }
    bool isAllowedToExit() override { return true; }
    const std::vector<int>& getPcoPosId() override
    {
        static const std::vector<int> any;
        return any;
    }
    // Never null: a caller that follows the preferred position ends up at this same object.
    IPlayerControlObject* getPreferredPco() override { return this; }
    const std::map<int, IPlayerControlObject*>& getPcos() override
    {
        static const std::map<int, IPlayerControlObject*> none;
        return none;
    }
    int getVehicleCameraShake() override { return -1; }
    float getVehicleFov() override { return 0.0f; }
    const Vec3& getRidingWithOffset() override
    {
        static const Vec3 none(0.0f, 0.0f, 0.0f);
        return none;
    }
    float getRidingWithDistMod() override { return 1.0f; }
    const std::list<ICameraObject*>& getCameras() override
    {
        static const std::list<ICameraObject*> none;
        return none;
    }
    void nextCamera() override {}
    int getArtPos() const override { return 0; }
    int getTeam() const override { return 0; }
    void setTeam(int) override {}
    void clearTeam() override {}
    int getLastOccupidePlayer() const override { return -1; }
    double getLastOccupideTime() const override { return 0.0; }
};

} // namespace kelv::sarn::world
