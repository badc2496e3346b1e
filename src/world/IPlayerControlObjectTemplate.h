#pragma once
// The template of an object a player can control: the kind of vehicle it
// makes and the tool tip the client shows for it.
#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

enum VehicleCategory : int { VCLand = 0, VCSea = 1, VCAir = 2 };
// Only this tool-tip type is told apart here.
constexpr int TTWasserfall = 36;

class IPlayerControlObjectTemplate : public IBase {
public:
    virtual VehicleCategory getVehicleCategory() const = 0;
    virtual int getToolTipType() const = 0;
    // A soldier getting out takes this share of the vehicle's speed.
    virtual float getExitSpeedMod() const = 0;
    // How far behind the wreck, and for how many seconds, an occupant's
    // camera looks at its destroyed vehicle; no look for a time of 0.
    virtual float getCameraDelayDistance() const = 0;
    virtual float getCameraDelayTime() const = 0;
    // Positions of a submarine and positions that listen by sonar.
    virtual bool getSubPos() const = 0;
    virtual bool getSonarPos() const = 0;

protected:
    ~IPlayerControlObjectTemplate() override = default;
};

} // namespace kelv::sarn::world
