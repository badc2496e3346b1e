#pragma once
// A bot as the AI's framework drives it: its identity and life-cycle state,
// its level of detail and equipment, and the per-step work the bot manager
// schedules (plan, decisions, path search, sensing, memory, input). The bot
// core implements it; a bot is deleted through this interface.
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "ai/core/AIEnums.h"
#include "ai/core/MemoryPool.h"
#include "base/math/Vector.h"
#include "gameobjects/KitType.h"

namespace kelv::sarn::world {
class IObject;
class IPlayer;
} // namespace kelv::sarn::world

namespace kelv::vh::ai {

class IAIPlayer;
class BAPContext;
class BotBehaviour;
class BotMoralAdmin;
class FireObject;
struct BotOrder;
class PlanInterpreter;
class BotScriptDebugger;
class WaypointList;

// A bot's record of an object it has spotted: the object's handle, the
// point seen (in the object's own and in world coordinates), the bone of a
// soldier sighting, whether it is out of sight and since when, since when
// the memory upkeep has confirmed it, the notifications, and the shot
// statistics: hits on it, and per weapon slot the strength fired at it and
// the strength that hit it. The records come from a pool of their own.
struct BotSpottedObject {
    static constexpr int c_weapons = 8;
    unsigned m_handle = 0;
    sarn::Vec3 m_localPoint;
    int m_part = -1;
    bool m_lost = false;
    float m_lostTime = 0.0f;
    // Set, with the game time, by the first memory upkeep that handles the
    // sighting; a new sighting clears it.
    bool m_confirmed = false;
    float m_confirmationTime = 0.0f;
    sarn::Vec3 m_worldPoint;
    int m_notifyCount = 0;
    bool firedAt = false;
    int shots = 0;
    // A fire plan that finds no way to hit it from here sets firedAt and
    // c_unreachable; the fire behaviours then pass it over.
    int hits = 0;
    static constexpr int c_unreachable = -100;
    float firedStrength[c_weapons] = {};
    float hitStrength[c_weapons] = {};

    static MemoryPool s_pool;
};

class Bot {
public:
    virtual ~Bot() = default;

    // Fixed when the bot is built.
    virtual unsigned getBotId() const = 0;
    // The AI player wrapper; it has no game player while pooled or deactivated.
    virtual IAIPlayer* getPlayer() = 0;
    // The wrapped game player's id; needs a player.
    virtual int getPlayerId() = 0;
    virtual int getSide() const = 0;
    virtual void setSide(int side) = 0;
    virtual void setName(const std::string& name) = 0;
    // The bot's player is not alive, or the bot is flagged dead.
    virtual bool isDead() = 0;
    virtual bool isDeactivated() const = 0;
    virtual void setAsDeactivated(bool deactivated) = 0;
    virtual bool isInTransitionPhase() const = 0;
    virtual void setIsInTransitionPhase(bool transition) = 0;
    virtual BotLodLevel getLodLevel() const = 0;
    virtual void setLodLevel(BotLodLevel level) = 0;
    virtual KitType getSpawnKit() = 0;
    // Information handles: the vehicle or soldier the bot controls, and the
    // object it wants to change into.
    virtual unsigned getCurrentEquipment() = 0;
    virtual void setCurrentEquipment(unsigned handle) = 0;
    virtual unsigned getChangeTarget() const = 0;
    // What the AI's world interface reads of the bot: the shots aimed at it
    // that it remembers, the handles of what it heard and could not place,
    // and the handles of the objects its path may lead over.
    virtual std::list<FireObject*>& getIncommingFire() = 0;
    virtual const std::vector<unsigned>& getNearbyStrangeSounds() = 0;
    virtual const std::vector<unsigned>& getObjectsPotentiallyBelowBot() = 0;
    virtual WaypointList* getWaypoints() = 0;
    // The bot owns the list from here on.
    virtual void setWaypoints(WaypointList* waypoints) = 0;
    virtual void setSpawnCoord(const sarn::Vec3& position) = 0;
    virtual bool hasPlan() = 0;
    // The interpreter of its vehicle type, null until it has one; every
    // statement of its plan runs through it.
    virtual PlanInterpreter* getPlanInterpreter() = 0;
    // The variables of its present plan.
    virtual BAPContext* getScriptContext() = 0;
    // True while its player is not alive, and once more after it lives again.
    virtual bool isJustSpawned() = 0;
    virtual bool hasDefaultPlan() const = 0;

    // A reused bot takes a new personality and morale administrator.
    virtual void setPersonality(float* personality) = 0;
    virtual void setMoralAdmin(BotMoralAdmin* admin) = 0;
    virtual void moralUpdate(float dt) = 0;
    // The bot owns the order from here on.
    virtual void recieveOrder(BotOrder* order) = 0;
    virtual void calculateMods() = 0;

    // The scheduled work of one step.
    virtual void planExecution(const double& time) = 0;
    // How many behaviours it evaluated.
    virtual int decisionMaking(const double& time) = 0;
    // False when the search failed; searching: a search runs after the call;
    // held: a new search has to wait.
    virtual bool updatePathfinding(const double& time, bool& searching, bool* held) = 0;
    virtual void sense(const double& time) = 0;
    virtual void updateMemory(const double& time) = 0;
    // With release, the lie, fire, alternative fire and reload channels are let go first.
    virtual void updatePlayerAction(bool release) = 0;

    // Back to the state before a life.
    virtual void reset() = 0;
    virtual void updateBotVehicle(bool* noVehicle) = 0;
    virtual void updateBot() = 0;
    virtual void invalidatePlan() = 0;
    virtual void playerRequestPlayerControlObject(sarn::world::IPlayer* requester) = 0;
    virtual void enableBotScriptDebugger(bool on) = 0;
    // Null while its plan debugger is off.
    virtual BotScriptDebugger* getDebugger() { return nullptr; }
    // The bot hears the object of that information handle.
    virtual void event_soundEmitter(unsigned handle) = 0;

    // Its shots and the shots at it. The information handle of its firing
    // target; the record of a spotted object by its handle, or null.
    virtual unsigned getFiringTarget() = 0;
    // Game time at which the firing target was chosen.
    virtual float getFiringTargetTime() const = 0;
    virtual BotSpottedObject* getSpottedObjectFromHandle(unsigned handle) = 0;
    // The point aimed at; track says whether the shot is to be followed.
    virtual const sarn::Vec3& event_firing(bool& track, int projectileId, const sarn::Vec3& firePosition) = 0;
    // The bot owns the fire object; the handle is -1 for a warning from nearby.
    virtual void event_projectile(FireObject* fire, unsigned handle) = 0;
    virtual void event_shotHit(int projectileId, sarn::world::IObject* other, const sarn::Vec3& position) = 0;
    virtual void event_shotMissed(int projectileId, const sarn::Vec3& position) = 0;
    virtual void event_shotTimeOut(int projectileId) = 0;

    // Its behaviours as the queries read them: the number of places every bot
    // has, the behaviour in a place (null for an empty one), the active one
    // and the current modifiers, one per place.
    virtual unsigned getNBehaviours() const = 0;
    virtual BotBehaviour* getBehaviour(unsigned number) = 0;
    virtual BotBehaviour* getActiveBehaviour() = 0;
    virtual const float* getCurrentBehaviourMods() = 0;
};

} // namespace kelv::vh::ai
