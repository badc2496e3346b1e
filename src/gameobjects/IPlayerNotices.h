#pragma once
// The game's side that tells one player's client of an event of its own, such
// as the refill sound of a carried weapon that gained rounds.
#include "base/IBase.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::vh::gameobjects {

// The ammunition refill sound.
constexpr int c_noticeRefill = 0;

class IPlayerNotices : public sarn::IBase {
public:
    // Nothing for an id that names no player.
    virtual void notifyPlayer(int kind, int playerId) = 0;

protected:
    ~IPlayerNotices() override = default;
};

} // namespace kelv::vh::gameobjects
