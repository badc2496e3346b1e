/*
 * Stands between the game and the AI's own classes: an adapter takes a call of a game interface,
 * converts arguments and answers where the types differ, and hands it to the AI object it was
 * built on. Making an adapter puts it into the interface's static instance, and destroying it
 * takes it out again. Adapters hold only a reference, so the AI object has to outlive its adapter.
 * Owners see them as plain GameFace pointers, whose virtual destructor is all they need.
 */
#include "ai/framework/GamePort.h"

#include "ai/core/IAIObject.h"
#include "ai/framework/AICollisionHandler.h"
#include "ai/framework/AILODManager.h"
#include "ai/framework/AIMain.h"
#include "ai/framework/AIRadio.h"
#include "ai/framework/AISettings.h"
#include "ai/framework/BotManager.h"
#include "game/ai/IAICollisionHandler.h"
#include "game/ai/IAILODManager.h"
#include "game/ai/IAIRadio.h"
#include "game/ai/IAISettings.h"
#include "game/ai/IBotManager.h"
#include "world/IAIMain.h"
#include "world/IObject.h"
#include "world/IPlayerControlObject.h"
#include "world/WorldIds.h"

namespace kelv::vh::ai {

namespace {

// Puts itself into the face's instance for its lifetime; clears only its own.
template <class Face>
class Registered : public Face, public GameFace {
public:
    // The newest adapter of a face wins and replaces an earlier one without ending it. This runs
    // before the derived adapter has bound its reference, so no call may come in through the
    // instance until construction is complete.
    Registered() { Face::instance = this; }
    ~Registered() override
    {
        // If adapter B is made while A still lives, the instance is B; when A then ends it must
        // leave B in place, as clearing regardless would cut the game off from B.
        if (Face::instance == this)
            Face::instance = nullptr;
    }
};

// The game hands AI objects over as plain IBase pointers; aiObjectOf turns them back into AI
// objects before the main object sees them.
class AIMainFace final : public Registered<IAIMain> {
public:
    explicit AIMainFace(AIMain& main) : m_main(main) {}
    bool isInitialised() const override { return m_main.isInitialised(); }
    void updateAIObject(sarn::IBase* aiObject) override { m_main.updateAIObject(aiObjectOf(aiObject)); }
    void setPlayerExitedVehicle(sarn::IBase* aiObject) override
    {
        m_main.setPlayerExitedVehicle(aiObjectOf(aiObject));
    }
    void tick(float step) override { m_main.tick(step); }
    // The face answers with a number, so a true result goes out as 1 and a false one as 0.
    int action() override { return m_main.action() ? 1 : 0; }
    void activateBot(sarn::world::IPlayer* player, int team, const std::string& name) override
    {
        m_main.activateBot(player, team, name);
    }
    void resetLevel() override { m_main.resetLevel(); }
    void deactivateBot(int playerId) override { m_main.deactivateBot(playerId); }

private:
    AIMain& m_main;
};

class BotManagerFace final : public Registered<IBotManager> {
public:
    explicit BotManagerFace(BotManager& bots) : m_bots(bots) {}
    void setBotIsAlive(int playerId) override { m_bots.setBotIsAlive(playerId); }
    void setBotIsDead(int playerId) override { m_bots.setBotIsDead(playerId); }
    int getNumberOfActiveBots() const override { return static_cast<int>(m_bots.getNumberOfActiveBots()); }
    void setBotChangedVehicle(int playerId, sarn::IBase* aiObject) override
    {
        m_bots.setBotChangedVehicle(playerId, aiObjectOf(aiObject));
    }
    sarn::world::IPlayerControlObject* getBotRequestedPlayerControlObject(sarn::world::IPlayer* bot) override
    {
        // The AI answers with a world object, while the game wants its control interface. The
        // result is null both when there is no requested object and when the object does not offer
        // that interface.
        sarn::world::IObject* object = m_bots.getBotRequestedPlayerControlObject(bot);
        return object ? static_cast<sarn::world::IPlayerControlObject*>(
                            object->queryInterface(sarn::world::IID_IPlayerControlObject))
                      : nullptr;
    }
    void playerRequestPlayerControlObject(sarn::world::IPlayer* player, sarn::world::IPlayer* occupant) override
    {
        m_bots.playerRequestPlayerControlObject(player, occupant);
    }

private:
    BotManager& m_bots;
};

// Values are read from the settings at each call and not kept here, so a change shows the next
// time the game asks.
class SettingsFace final : public Registered<IAISettings> {
public:
    explicit SettingsFace(AISettings& settings) : m_settings(settings) {}
    int getMaxNBots() const override { return m_settings.getMaxNBots(); }
    float getViewDistance() const override { return m_settings.getViewDistance(); }

private:
    AISettings& m_settings;
};

// The removal of a player is all that the game can report to the level of detail through this
// face.
class LODFace final : public Registered<IAILODManager> {
public:
    explicit LODFace(AILODManager& lod) : m_lod(lod) {}
    void removePlayer(sarn::world::IPlayer* player) override { m_lod.removePlayer(player); }

private:
    AILODManager& m_lod;
};

class RadioFace final : public Registered<IAIRadio> {
public:
    explicit RadioFace(AIRadio& radio) : m_radio(radio) {}
    void sendMessage(int message, int side, int senderPlayerId, const sarn::Pos3& position, float range,
                     bool broadcast) override
    {
        // The cast only relabels the number, so the game's message numbers have to agree with
        // menu::RadioMessage value for value.
        m_radio.sendMessage(static_cast<menu::RadioMessage>(message), side, senderPlayerId, position, range,
                            broadcast);
    }

private:
    AIRadio& m_radio;
};

// Passes projectile events on one for one. Objects, points and damage go through as they come;
// only the weapon id and the projectile id change their type.
class CollisionHandlerFace final : public Registered<IAICollisionHandler> {
public:
    explicit CollisionHandlerFace(AICollisionHandler& handler) : m_handler(handler) {}
    void handleProjectileFire(sarn::world::IObject* projectile) override { m_handler.handleProjectileFire(projectile); }
    void handleProjectileTimeout(sarn::world::IObject* projectile) override
    {
        m_handler.handleProjectileTimeout(projectile);
    }
    void handleCollision(sarn::world::IObject* projectile, sarn::world::IObject* hit, const sarn::Pos3& point) override
    {
        m_handler.handleCollision(projectile, hit, point);
    }
    void handleProjectileDamage(sarn::world::IObject* object, float damage, int attackerId, int weaponId,
                                const sarn::Pos3& position) override
    {
        // The weapon id becomes unsigned, so a -1 from the game arrives at the handler as
        // 4294967295.
        m_handler.handleProjectileDamage(object, damage, attackerId, static_cast<unsigned>(weaponId), position);
    }
    void handleProjectileMiss(int attackerId, sarn::u32 projectileId, const sarn::Pos3& point) override
    {
        // Here the id goes the other way, from unsigned to signed: numbers up to 2147483647 keep
        // their value.
        m_handler.handleProjectileMiss(attackerId, static_cast<int>(projectileId), point);
    }

private:
    AICollisionHandler& m_handler;
};

} // namespace

// The caller owns the adapter from each of these functions, and letting go of it is what withdraws
// the face from the game. A second call for the same face makes a new adapter that takes over the
// instance.
std::unique_ptr<GameFace> makeAIMainFace(AIMain& main) { return std::make_unique<AIMainFace>(main); }
std::unique_ptr<GameFace> makeBotManagerFace(BotManager& bots) { return std::make_unique<BotManagerFace>(bots); }
std::unique_ptr<GameFace> makeSettingsFace(AISettings& settings) { return std::make_unique<SettingsFace>(settings); }
std::unique_ptr<GameFace> makeLODFace(AILODManager& lod) { return std::make_unique<LODFace>(lod); }
std::unique_ptr<GameFace> makeRadioFace(AIRadio& radio) { return std::make_unique<RadioFace>(radio); }
std::unique_ptr<GameFace> makeCollisionHandlerFace(AICollisionHandler& handler)
{
    return std::make_unique<CollisionHandlerFace>(handler);
}

} // namespace kelv::vh::ai
