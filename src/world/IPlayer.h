#pragma once
// A player, as far as replication needs it: its id makes its networkable id.
#include "base/IBase.h"

namespace kelv::sarn::world {

constexpr u32 IID_IPlayer = 50150;

class IPlayer : public IPersist {
public:
    virtual int getId() = 0;
};

} // namespace kelv::sarn::world
