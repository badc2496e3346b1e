#pragma once
// The AI's handle on one game player: its camera, its soldier and current
// vehicle as AI objects, its side, spawn group and kit, its view; and the
// one door through which a bot's input enters the game, queued where a
// client's actions are queued. A plain value its users own; it owns nothing
// of the player.
#include <string>

#include "ai/knowledge/IAIPlayer.h"
#include "base/math/BaseMatrix4.h"
#include "io/Input.h"

namespace kelv::sarn::world {
class IObject;
class IPlayer;
} // namespace kelv::sarn::world

namespace kelv::vh::ai {

class Weapon;

class AIPlayer final : public IAIPlayer {
public:
    AIPlayer();
    explicit AIPlayer(sarn::world::IPlayer* player);

    void setPlayer(sarn::world::IPlayer* player) override { m_player = player; }
    sarn::world::IPlayer* getPlayer() const override { return m_player; }
    // The same player, as the game's.
    sarn::world::IPlayer* getVHPlayer() const { return m_player; }
    std::string getName() const override;
    // The camera's absolute transformation; the shared identity without one.
    const sarn::Mat4& getCameraTransformation() const;
    void getCameraLookAtTransformation(sarn::Mat4& out) override;
    bool getIsAlive() override;
    void setIsAlive(bool alive);
    void setSpawnGroup(int group) override;
    void setSpawnKit(int kit) override;
    int getSpawnGroup() const;
    int getSpawnKit() const;
    // Packed into an action and queued for the player's next steps.
    void addInput(const sarn::io::PlayerInput* input);
    // The nearest player-control object at or above what it controls; 0 for none.
    int getPlayerControlObjectId();
    IAIObject* getSoldier() override;
    IAIObject* getCurrentVehicle() override;
    float getFieldOfView();
    float getStandardFieldOfView();
    float getFieldOfViewModifier() override;
    float getViewDistance();
    void setViewDistance(float distance) override;
    int getSide() override;
    // Changing the side clears the requested spawn group.
    void setSide(int side);
    // How many shots the player fired with the weapon's template this round.
    int getNumShotsFired(Weapon* weapon);
    // Out of its vehicle, its camera destroyed, the player gone.
    void removePlayerFromGame();

    // The identity every AI player hands out without a camera.
    static const sarn::Mat4* identityMatrix;

private:
    sarn::world::IPlayer* m_player = nullptr; // not owned
};

} // namespace kelv::vh::ai
