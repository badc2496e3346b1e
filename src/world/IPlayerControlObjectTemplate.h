#pragma once
// The template of an object a player can control: the kind of vehicle it
// makes and the tool tip the client shows for it.
#include "base/IBase.h"

namespace kelv::sarn::world {

constexpr u32 IID_IPlayerControlObjectTemplate = 50372;

enum VehicleCategory : int { VCLand = 0, VCSea = 1, VCAir = 2 };
// Only this tool-tip type is told apart here.
constexpr int TTWasserfall = 36;

class IPlayerControlObjectTemplate : public IBase {
public:
    virtual VehicleCategory getVehicleCategory() const = 0;
    virtual int getToolTipType() const = 0;

protected:
    ~IPlayerControlObjectTemplate() override = default;
};

} // namespace kelv::sarn::world
