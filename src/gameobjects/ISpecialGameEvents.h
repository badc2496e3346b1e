#pragma once
// The game's side that tells one player's client of a special event, such
// as the refill sound of a carried weapon that gained rounds.
#include "base/IBase.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::vh::gameobjects {

// The ammunition refill sound.
constexpr int c_specialEventRefill = 0;

class ISpecialGameEvents : public sarn::IBase {
public:
    // Nothing for an id that names no player.
    virtual void triggerSpecialGameEventFor(int kind, int playerId) = 0;

protected:
    ~ISpecialGameEvents() override = default;
};

} // namespace kelv::vh::gameobjects
