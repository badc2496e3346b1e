#pragma once
// What the game rules need of the session: its clients, the round status,
// the event log, and the session operations a rule ends in (a kill, a score,
// a seat change). The rules never reach further into the game server.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "base/IBase.h"
#include "base/math/Vector.h"
#include "game/Game.h"

namespace kelv::sarn::world {
class IObject;
class IObjectTemplate;
class IPlayer;
class IPlayerControlObject;
} // namespace kelv::sarn::world

namespace kelv::vh::rules {
class IArmor;
} // namespace kelv::vh::rules

namespace kelv::vh {

class IClientConnection;
class IEventLogger;
class IGameEventQueue;
class VHPlayer;

class IRuleSession {
public:
    virtual ~IRuleSession() = default;

    virtual GameStatus getGameStatus() const = 0;
    // Seconds of play this round, on the session's simulation clock.
    virtual double getWorldTime() const = 0;
    // The context the session works on, with the AI's faces.
    virtual const sarn::io::Services& getServices() const = 0;
    // Null for no connection of that id.
    virtual IClientConnection* getClient(int id) const = 0;
    virtual void logEvent(const std::string& name, VHPlayer* player,
                          const std::function<void(IEventLogger&)>& params) = 0;

    // Session operations the rules end in.
    // The target's own damage; a negative amount heals.
    virtual void applyObjectDamage(sarn::world::IObject* target, float damage) = 0;
    virtual bool exitVehicle(VHPlayer* player, bool isFake) = 0;
    virtual void exitAndPlaceCameraIfApplicable(sarn::world::IObject* destroyed, VHPlayer* player,
                                                sarn::world::IPlayerControlObject* vehicle) = 0;
    virtual void triggerSpecialGameEvent(int kind, void* data) = 0;

    // What the score, ticket, kill and spawn rules read of the session: the
    // mode and size of the game, the tables of skins and kits.
    virtual GamePlayMode getGamePlayMode() const = 0;
    virtual int getMaxNrOfPlayers() const = 0;
    virtual int getNumberOfTickets(sarn::u32 team) const = 0;
    virtual bool getIsAiLevel() const = 0;
    virtual bool getSpawnAtCameraPosition() const = 0;
    virtual int getTagPlayerId() const = 0;
    virtual const std::map<int, std::string>& getTeamSkins() const = 0;
    // Keyed by team * 256 + kit.
    virtual const std::map<int, std::string>& getKitTemplates() const = 0;
    // And the session operations they end in.
    virtual void setGameStatus(GameStatus status) = 0;
    virtual void sendGameEventToAll(const std::function<void(IGameEventQueue&)>& event, bool inGameOnly) = 0;
    virtual sarn::world::IObject* createObjectOnAllClients(sarn::world::IObjectTemplate* t,
                                                           const sarn::Pos3& position, const sarn::Vec3& rotation,
                                                           bool inGameOnly, std::uint16_t networkId) = 0;
    virtual void destroyObject(sarn::world::IObject* object) = 0;
    virtual bool enterVehicle(VHPlayer* player, sarn::world::IObject* object, bool isDefault, bool isFake) = 0;
    virtual void toggleEntryPoint(VHPlayer* player, bool forced) = 0;
    virtual void handlePickup(sarn::world::IObject* item, sarn::world::IPlayer* player, sarn::world::IObject* picker,
                              bool unused) = 0;
    virtual void handleDrop(sarn::world::IObject* item, sarn::world::IPlayer* player, sarn::world::IObject* dropper,
                            bool unused) = 0;
    virtual void kickForTeamKills(int playerId) = 0;
    // Bots beyond the limit leave; otherwise teams two or more apart take
    // the dying player.
    virtual void balanceAfterDeath(VHPlayer* player, bool running) = 0;
    // What the pickup, vehicle and contact rules reach of the session.
    // 0xFFFFFFFF switches the local human player's scout view off.
    virtual void toggleScoutCamera(sarn::u32 objectId) = 0;
    virtual void handleExplosion(const sarn::Pos3& position, float radius, int material, float damage, int attackerId,
                                 rules::IArmor* ownArmor, int attackerTeam, int weaponId, float force,
                                 sarn::world::IObject* source, float verticalScale, bool canTeamKill,
                                 bool noStatistics) = 0;
    virtual sarn::world::IObject* playCollisionEffect(sarn::Pos3 position, const sarn::world::IObjectTemplate* t,
                                                      sarn::Vec3 direction, float cosine, float speed) = 0;
    // Projectile contacts leave debug points only while it is on.
    virtual bool getDrawDebug() const = 0;
};

} // namespace kelv::vh
