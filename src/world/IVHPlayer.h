#pragma once
// What the death camera reads of the game's own player beside its team
// (world/player/IPlayerStanding.h): whether it is alive, its default
// camera (the player's free camera) and whether it carries a flag.
#include "base/IBase.h"
#include "world/IPlayer.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {
class ICameraObject;
}

namespace kelv::vh {

class IVHPlayer : public sarn::IBase {
public:
    virtual bool getIsAlive() const = 0;
    // Null until the game has given the player one.
    virtual sarn::world::ICameraObject* getDefaultCamera() = 0;
    // Set while the player carries an enemy flag.
    virtual bool getHasFlag() const = 0;
    virtual void setHasFlag(bool on) = 0;

protected:
    ~IVHPlayer() override = default;
};

// The game's view of the player; null for a player of another class.
inline IVHPlayer* getVHPlayerFace(sarn::world::IPlayer* player)
{
    return player ? static_cast<IVHPlayer*>(player->queryInterface(IID_IVHPlayer)) : nullptr;
}

} // namespace kelv::vh
