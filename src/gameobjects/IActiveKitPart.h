#pragma once
// A kit part a soldier operates: the soldier runs it every tick with its
// input, applies its acceleration, and asks its template for animation
// overrides and the damage factor. Replication reads and sets its state.
#include "base/math/Vector.h"
#include "io/Input.h"

namespace kelv::sarn::world {
class IPlayer;
}

namespace kelv::vh::gameobjects {

class ActiveKitPartTemplate;

enum ActiveKitPartState : int {
    AKPSActive = 0,
    AKPSPassive = 1,
    AKPSOverheated = 2,
    AKPSReady = 3,
    AKPSOff = 4,
};

class IActiveKitPart {
public:
    virtual ~IActiveKitPart() = default;
    // 0 active, 1 passive; other values are the part's own phases.
    virtual int getState() const = 0;
    // The effects of a burst are on.
    virtual bool getIsActivated() const = 0;
    virtual void setCurrentState(int state) = 0;

    // One simulation tick: flags are the soldier's animation-state flags
    // (with IsJumping while the jump input is held), player the soldier's.
    virtual void update(const sarn::io::PlayerInput& input, int flags, sarn::world::IPlayer* player) = 0;
    // One tick of a part whose state comes from the network.
    virtual void simpleUpdate() = 0;
    // In the soldier's frame.
    virtual const sarn::Vec3& getAcceleration() const = 0;
    virtual bool hasHeat() const = 0;
    virtual void handleDrop() = 0;
    virtual const ActiveKitPartTemplate* getActiveKitPartTemplate() const = 0;
};

} // namespace kelv::vh::gameobjects
