#pragma once
// An object spawner as the objects it holds see it: a held object does not
// collide with its own spawner.
#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::vh::gameobjects {

class IObjectSpawner : public sarn::IBase {
public:
    // Id of the object the spawner holds now.
    virtual sarn::u32 getHoldObjectId() const = 0;
    // Id of the object it spawned last, -1 while it has spawned none.
    virtual int getLastSpawned() const = 0;
    // Lets the held object go: a bot that took it drives it off.
    virtual void dropSpawnedObject() = 0;
    // Compared with the squared distance of a use action.
    virtual float getUseButtonRadius() const = 0;
    // The spawner's own update consumes it.
    virtual void setUseButton() = 0;
    virtual void playEffectOnObjectSpawner() = 0;
    // What a control point gives the spawners that follow it.
    virtual void setTeam(int team) = 0;
    virtual void setActive(bool on) = 0;
    // What a new round does to the spawners: one update at its start, and
    // back to the level's starting state when the map restarts.
    virtual void handleFrameUpdate(float dt) = 0;
    virtual void reset() = 0;

protected:
    ~IObjectSpawner() override = default;
};

} // namespace kelv::vh::gameobjects
