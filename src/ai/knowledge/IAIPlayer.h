#pragma once
// The AI's wrapper of a game player: a bot's player, or a human the level of
// detail follows. It owns nothing of the player.
#include <string>

#include "base/math/BaseMatrix4.h"

namespace kelv::sarn::world {
class IPlayer;
}

namespace kelv::vh::ai {

class IAIObject;

class IAIPlayer {
public:
    virtual ~IAIPlayer() = default;
    virtual void setPlayer(sarn::world::IPlayer* player) = 0;
    // Null while it wraps none.
    virtual sarn::world::IPlayer* getPlayer() const = 0;
    // The player's name; needs a player.
    virtual std::string getName() const = 0;
    virtual void setViewDistance(float distance) = 0;
    virtual void setSpawnGroup(int group) = 0;
    // The kit of the player's next spawn.
    virtual void setSpawnKit(int kit) = 0;
    virtual bool getIsAlive() = 0;
    virtual int getSide() = 0;
    // The AI object of the vehicle it controls (its soldier's on foot), or null.
    virtual IAIObject* getCurrentVehicle() = 0;
    // The AI object of the player's soldier, or null.
    virtual IAIObject* getSoldier() = 0;
    // The camera's view transformation; the identity without a camera.
    virtual void getCameraLookAtTransformation(sarn::Mat4& out) = 0;
    virtual float getFieldOfViewModifier() = 0;
};

} // namespace kelv::vh::ai
