#pragma once
// The game's projectile events as the bots learn of them: enemy bots near a
// shot are warned of incoming fire, a hit bot is told who hit it, the shooting
// bot gets its own hit, miss and time-out and keeps its fire and hit
// statistics per target and weapon, and the last shot of each bot is followed
// until it passes the point the bot aimed at, so that the bot can correct its
// aim. It answers the game's face of the handler while it lives.
#include <memory>
#include <vector>

#include "ai/core/IAICollisionHandler.h"
#include "ai/framework/AIServices.h"

namespace kelv::sarn::world {
class IObject;
class IPlayer;
} // namespace kelv::sarn::world

namespace kelv::vh::ai {

class Bot;
class GameFace;
class IAIObject;
class Information;

class AICollisionHandler : public core::IAICollisionHandler {
public:
    static constexpr float c_incomingFireRange = 50.0f;
    static constexpr float c_impactLineRange = 10.0f;

    struct BotProjectile {
        sarn::world::IObject* projectile = nullptr;
        bool active = false;
        bool passedPoint = false;
        sarn::Vec3 prePoint;
        sarn::Vec3 postPoint;
        sarn::Vec3 start;
        sarn::Vec3 targetPoint;
        float targetDistance = 0.0f;
        float maxHeight = 0.0f;
    };

    // One slot per bot id, as many as the settings' bot limit.
    explicit AICollisionHandler(const AIServices& services = AIServices::process());
    ~AICollisionHandler() override;
    AICollisionHandler(const AICollisionHandler&) = delete;
    AICollisionHandler& operator=(const AICollisionHandler&) = delete;

    void handleCollision(sarn::world::IObject* projectile, sarn::world::IObject* other,
                         const sarn::Vec3& position) override;
    void handleProjectileTimeout(sarn::world::IObject* projectile) override;
    void handleProjectileFire(sarn::world::IObject* projectile) override;
    void handleProjectileFire(const sarn::Pos3& firePosition, sarn::world::IObject* projectile,
                              sarn::world::IPlayer* shooter) override;
    void handleProjectileDamage(sarn::world::IObject* target, float damage, int attackerPlayerId,
                                unsigned weaponTemplateId, sarn::Vec3 position) override;
    void handleProjectileMiss(int ownerPlayerId, int projectileId, const sarn::Vec3& position) override;
    void handleIndirectProjectileHit(sarn::world::IPlayer* shooter, IAIObject* shooterObject,
                                     sarn::world::IObject* projectile, int hitBotPlayerId) override;
    void handleIndirectProjectileHit(sarn::world::IPlayer* shooter, IAIObject* shooterObject,
                                     const sarn::Pos3& impact, int hitBotPlayerId) override;
    void updateBotProjectiles() override;
    bool reset() override;
    void removeAllProjectiles() override;

    void addBotProjectile(int botId, sarn::world::IObject* projectile, const sarn::Vec3& target) override;
    void removeBotProjectile(int botId) override;
    bool botProjectilePassedPoint(int botId) const override;
    void botProjectilePrePostPoints(int botId, sarn::Vec3& pre, sarn::Vec3& post) const override;
    sarn::Vec3 botProjectilePrePoint(int botId) const override;
    sarn::Vec3 botProjectilePostPoint(int botId) const override;
    sarn::Vec3 botProjectileTargetPoint(int botId) const override;
    float botProjectileMaxHeight(int botId) const override;

    int getSlotCount() const { return static_cast<int>(m_slots.size()); }
    // The bot's tracked shot; null for an id without a slot.
    const BotProjectile* getBotProjectile(int botId) const { return slot(botId); }
    // Horizontal (x-z) distance from p to the segment from a to b.
    static float horizontalDistanceToLine(const sarn::Vec3& p, const sarn::Vec3& a, const sarn::Vec3& b);

private:
    // Null for a bot id without a slot.
    BotProjectile* slot(int botId) const;
    // The active bot that plays the player of that id, or null.
    Bot* activeBotOf(int playerId) const;
    // Whether the bot sits in an enemy of the shooter's team and where.
    bool enemyPosition(Bot& bot, int shooterTeam, sarn::Vec3& position) const;
    // Hands the bot a fire object when its side knows the shooter.
    void warn(Bot& bot, IAIObject* shooterObject, const sarn::Vec3& origin, const sarn::Vec3& target, bool directHit,
              bool withHandle);
    void countFired(Bot& bot);

    const AIServices& m_services;
    std::vector<std::unique_ptr<BotProjectile>> m_slots;
    // Whether a slot may hold a shot still in flight; only a new shot sets it.
    bool m_mayHaveShotsInFlight = false;
    std::unique_ptr<GameFace> m_gameFace;
};

} // namespace kelv::vh::ai
