#pragma once
// A player; replication reads its id through the view the network engine
// declares.
#include "net/IReplicatedObject.h"

namespace kelv::sarn::world {

constexpr u32 IID_IPlayer = 50150;

class IPlayer : public io::IReplicatedPlayer {};

} // namespace kelv::sarn::world
