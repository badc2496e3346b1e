#pragma once
// What the AI reads and sets of the game's players and asks of the game for
// them: a player's life, team, kit and spawn group, its soldier, camera and
// view, its shots by weapon template; and the bot player's removal, its
// respawn and the damage a bot deals. A bot's input goes through
// IBotActions.
#include "base/IBase.h"
#include "base/math/Vector.h"
#include "io/Services.h"

namespace kelv::sarn::world {
class IObject;
class IPlayer;
} // namespace kelv::sarn::world
namespace kelv::sarn::rend {
class IRenderView;
}

namespace kelv::vh::ai {

class IAIGamePlayers {
public:
    virtual ~IAIGamePlayers() = default;

    // Players of another class than the game's read as dead, of no team
    // (0), with kit and group 0 and no soldier, camera or view.
    virtual bool getIsAlive(const sarn::world::IPlayer& player) const = 0;
    virtual void setIsAlive(sarn::world::IPlayer& player, bool alive) = 0;
    virtual int getTeam(const sarn::world::IPlayer& player) const = 0;
    // A change of team also clears the requested spawn group.
    virtual void setTeam(sarn::world::IPlayer& player, int team) = 0;
    virtual int getSpawnKit(const sarn::world::IPlayer& player) const = 0;
    virtual int getSpawnGroup(const sarn::world::IPlayer& player) const = 0;
    virtual void setSpawnGroup(sarn::world::IPlayer& player, int group) = 0;
    // A kit the player's team does not have is refused.
    virtual void setSpawnKit(sarn::world::IPlayer& player, int kit) = 0;
    virtual sarn::world::IObject* getDefaultVehicle(sarn::world::IPlayer& player) = 0;
    virtual sarn::world::IObject* getDefaultCamera(sarn::world::IPlayer& player) = 0;
    virtual sarn::rend::IRenderView* getRenderView(sarn::world::IPlayer& player) = 0;
    // The round's count of shots of that weapon template; 0 for none.
    virtual unsigned getBulletsFired(const sarn::world::IPlayer& player, sarn::u32 templateId) const = 0;
    // Out of its vehicle, its camera destroyed, the player gone.
    virtual bool removePlayer(sarn::world::IPlayer& player) = 0;
    virtual void reSpawnPlayer(sarn::world::IPlayer& player) = 0;
    // The game server applies it as a hit by that player of that side with
    // that weapon template (-1 for none).
    virtual void giveDamage(sarn::world::IObject* target, float amount, int playerId, int side, int weaponId) = 0;

    // Null without a game; the process-wide context's entry.
    static inline constinit IAIGamePlayers*& instance = sarn::io::Services::s_process.aiPlayers;
};

} // namespace kelv::vh::ai
