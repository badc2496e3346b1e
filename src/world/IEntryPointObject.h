#pragma once
// A place where a player gets into an object that players control.
#include "base/IBase.h"

namespace kelv::sarn::world {

class IPlayer;

constexpr u32 IID_IEntryPointObject = 50022;

class IEntryPointObject : public IBase {
public:
    // May set the player's input id through inputId; false refuses the player.
    virtual bool enter(IPlayer* player, int& inputId) = 0;
    // False refuses to let the player go.
    virtual bool exit(IPlayer* player) = 0;
    // The occupant, null when none.
    virtual IPlayer* getPlayer() = 0;

protected:
    ~IEntryPointObject() override = default;
};

} // namespace kelv::sarn::world
