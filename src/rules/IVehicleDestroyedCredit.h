#pragma once
// A player that is credited with the vehicles it destroys: the armour of a
// vehicle reports its destruction to the player who hit it last.
#include "base/IBase.h"
#include "rules/RuleIds.h"

namespace kelv::vh::rules {

class IVehicleDestroyedCredit : public sarn::IBase {
public:
    virtual void addVehicleDestroyed(sarn::u32 templateId) = 0;

protected:
    ~IVehicleDestroyedCredit() override = default;
};

} // namespace kelv::vh::rules
