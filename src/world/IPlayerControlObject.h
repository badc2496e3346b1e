#pragma once
// An object that a player controls (vehicle, seat, soldier); each one gets a
// replication descriptor of its own.
#include "base/IBase.h"

namespace kelv::sarn::world {

constexpr u32 IID_IPlayerControlObject = 50373;

class IPlayerControlObject : public IBase {
public:
    virtual int getPcoId() = 0;
};

} // namespace kelv::sarn::world
