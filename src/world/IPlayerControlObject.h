#pragma once
// An object that a player controls (vehicle, seat, soldier); each one gets a
// replication descriptor of its own.
#include "net/IReplicatedObject.h"

namespace kelv::sarn::world {

constexpr u32 IID_IPlayerControlObject = io::IID_IReplicatedControl;

class IPlayerControlObject : public io::IReplicatedControl {};

} // namespace kelv::sarn::world
