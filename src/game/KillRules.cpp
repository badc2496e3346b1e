/*
 * Carries a player's death through one fixed sequence, which can be started with a player, with a
 * player id or as a suicide. The alive flag is cleared first, so a nested or repeated call for the
 * same player returns at once. Flag, death view and kit are handled while the player is still in
 * its vehicle; then it is moved into its camera and the soldier is finished off. The respawn
 * countdown, the ticket charge and the team balance close the sequence.
 */
#include "game/KillRules.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "base/math/MatrixFunctions.h"
#include "game/IRuleSession.h"
#include "game/RoundRuleValues.h"
#include "game/ScoreRules.h"
#include "game/SpawnRules.h"
#include "game/TicketRules.h"
#include "game/VHPlayer.h"
#include "gameobjects/IItemContainerObject.h"
#include "world/IVHSoldier.h"
#include "world/IPhysicsNode.h"
#include "world/IArmor.h"
#include "rules/IScoreManager.h"
#include "world/IObjectManager.h"
#include "world/camera/IDeathCamera.h"
#include "world/player/IPlayerManager.h"
#include "world/templ/SimpleObject.h"

namespace kelv::vh {

using namespace rulevalues;
using sarn::world::IObject;

namespace {

// At this speed or below, an object counts as standing still for the death view.
constexpr float c_movingSpeed = 0.05f;
constexpr float c_maxRespawnCountdown = 127.0f;
// Added to the hit points a soldier has left, so that the blow exceeds them: 30 left gives 100030.
constexpr float c_finishingDamage = 100000.0f;
// Template messages: the occupant is gone.
constexpr auto c_occupantGoneFirst = static_cast<sarn::world::TemplateMessage>(5);
constexpr auto c_occupantGone = static_cast<sarn::world::TemplateMessage>(3);

sarn::world::IDeathCamera* deathCameraOf(IObject* camera)
{
    return camera ? static_cast<sarn::world::IDeathCamera*>(camera->queryInterface(sarn::world::IID_IDeathCamera))
                  : nullptr;
}

// A quarter second of travel behind a moving object, looking along its
// motion; else the object's own view. Straight up or down there is no
// look-at orientation, so the object's view stays.
sarn::Mat4 deathView(IObject* vehicle)
{
    const sarn::Vec3 speed =
        vehicle->m_physicsNode ? vehicle->m_physicsNode->getPositionalSpeed() : sarn::Vec3{0.0f, 0.0f, 0.0f};
    const float length = speed.length();
    // A fall with speed (0, -10, 0) has a y share of -1 and counts as vertical. The length test
    // comes first and prevents a division by zero.
    const bool vertical = length > 0.0f && std::fabs(std::fabs(speed.y / length) - 1.0f) < FLT_EPSILON;
    // Written as a negation so that a NaN length also ends in the object's own view.
    if (!(length > c_movingSpeed) || vertical)
        return vehicle->getAbsoluteTransformation();
    const sarn::Pos3 at = vehicle->getAbsolutePosition();
    sarn::Mat4 m;
    // At x = 100 with a speed of 20 along x, the eye is put at x = 95 and looks towards x = 120.
    sarn::calcLookAtMatrix(m, at - speed * 0.25f, at + speed, sarn::Vec3{0.0f, 1.0f, 0.0f});
    return m;
}

// A negative id means no object; cast to the unsigned key it would turn into a huge one. The
// object may be in either grid, so the one without collision is searched second.
IObject* objectWithId(int id)
{
    using sarn::world::objectManager;
    if (objectManager == nullptr || id < 0)
        return nullptr;
    const auto key = static_cast<sarn::u32>(id);
    IObject* object = objectManager->getObjectFromGrid(key);
    return object ? object : objectManager->getObjectFromNoCollisionGrid(key);
}

// The object must not be null; the result is null when it is no soldier.
gameobjects::IVHSoldier* soldierFace(IObject* object)
{
    return static_cast<gameobjects::IVHSoldier*>(object->queryInterface(gameobjects::IID_IVHSoldier));
}

} // namespace

void KillRules::killPlayer(VHPlayer* player, bool noMessage, bool asDeath)
{
    if (player == nullptr || !player->m_isAlive)
        return;
    player->m_isAlive = false;
    if (asDeath)
        m_scoring.handleScore(player, noMessage ? SMDeathNoMsg : SMDeath, nullptr, -1, -1);

    IObject* soldier = player->getDefaultVehicle();
    // The tag player is left out: its flag does not go through handleDrop here.
    if (player->m_hasFlag && player->getId() != m_session.getTagPlayerId() && soldier) {
        auto* items = static_cast<gameobjects::IItemContainerObject*>(
            soldier->queryInterface(gameobjects::IID_IItemContainerObject));
        if (IObject* flag = items ? items->getItem(gameobjects::c_flagSlot) : nullptr)
            m_session.handleDrop(flag, player, soldier, true);
    }

    IObject* vehicle = player->getVehicle();
    IObject* camera = player->getDefaultCamera();
    // Set before exitVehicle below, while the vehicle the player dies in is still the current one.
    if (vehicle && camera)
        camera->setAbsoluteTransformation(deathView(vehicle));

    // Tests the default vehicle, not the one the player sits in, so it also holds for a soldier
    // who dies inside a tank.
    const bool onFoot = templateClassOf(soldier) == sarn::world::CID_VHSoldierTemplate;
    if (onFoot)
        if (gameobjects::IVHSoldier* face = soldierFace(soldier)) {
            // The kit is looked up before dropKit, while the soldier still names it. It is spared
            // if it is the very object the player controls.
            IObject* kit = objectWithId(face->getKitId());
            face->dropKit();
            if (kit && kit != player->getVehicle())
                m_session.destroyObject(kit);
        }

    if (vehicle) {
        vehicle->handleMessage(c_occupantGoneFirst, nullptr);
        vehicle->handleMessage(c_occupantGone, nullptr);
    }
    if (sarn::world::IDeathCamera* death = deathCameraOf(camera))
        death->setDeathCamera(true, vehicle);
    m_session.exitVehicle(player, false);
    m_session.enterVehicle(player, camera, true, false);

    const bool running = roundRunning(m_session.getGameStatus());
    if (running && onFoot) {
        // Armor that is already destroyed needs no finishing blow. Should the damage call come
        // back to killPlayer, the cleared alive flag stops it there.
        auto* armor = static_cast<rules::IArmor*>(soldier->queryComponent(rules::IID_IArmor, rules::IID_IArmor));
        if (armor && !armor->isDestroyed())
            m_damage.giveDamage(soldier, armor->getHitPoints() + c_finishingDamage, -1, -1, -1,
                                 sarn::Pos3{0.0f, 0.0f, 0.0f}, -1, false, true);
        if (!player->getIsRemote())
            if (gameobjects::IVHSoldier* face = soldierFace(soldier))
                face->setFirstPerson(false);
    }

    // Ask for this once per death: with spawn waves the call uses up the player's team-kill
    // penalty.
    player->m_timeToSpawn = respawnCountdown(player);
    if (running && asDeath)
        m_tickets.chargeForDeath(player);
    m_session.balanceAfterDeath(player, running);
}

// Without spawn waves this is the plain spawn delay, and the penalty count is neither applied nor
// cleared.
float KillRules::respawnCountdown(VHPlayer* player) const
{
    float countdown = m_spawns.getSpawnDelay();
    if (m_spawns.getSpawnWaves()) {
        const float untilWave = m_spawns.getSpawnWaveTimer();
        const float waveTime = m_spawns.getSpawnWaveTime();
        const float betweenWaves = m_spawns.getTimeToNextWave();
        // With a wave time of 20, 8 left on the wave timer, a wave countdown of 2 and 15 between
        // waves, the wait is 8 + 2 + 15 = 25. With a wave time of 5 and 12 left it is just 12.
        countdown = waveTime < untilWave ? untilWave : untilWave + m_spawns.getSpawnWaveCountdown() + betweenWaves;
        // The penalty is rounded up to whole waves: one team kill at 1.5 makes 2 waves, which adds
        // 2 * (20 + 15) = 70 to the 25 above.
        countdown += std::ceil(static_cast<float>(player->m_teamKillPunishCount) *
                               m_score.getSpawnDelayPenaltyForTK()) *
                     (waveTime + betweenWaves);
        player->m_teamKillPunishCount = 0;
    }
    // A NaN from the settings counts as no wait.
    return countdown > 0.0f ? std::min(countdown, c_maxRespawnCountdown) : 0.0f;
}

// True means that the player was found, even if it was already dead and nothing happened. The
// class is checked before the player is treated as a VHPlayer.
bool KillRules::killPlayer(int playerId)
{
    sarn::world::IPlayer* player =
        sarn::world::playerManager ? sarn::world::playerManager->getPlayerFromId(playerId) : nullptr;
    if (player == nullptr || player->getClassID() != CID_VHPlayer)
        return false;
    killPlayer(getVHPlayer(player), false);
    return true;
}

// An id of -1 stands for the local human player. Outside the Playing status, or for a dead player,
// nothing happens.
void KillRules::suicide(int playerId)
{
    sarn::world::IPlayerManager* players = sarn::world::playerManager;
    if (m_session.getGameStatus() != GameStatus::Playing || players == nullptr)
        return;
    sarn::world::IPlayer* found = playerId == -1 ? players->getLocalHumanPlayer() : players->getPlayerFromId(playerId);
    if (found == nullptr || found->getClassID() != CID_VHPlayer || !getVHPlayer(found)->m_isAlive)
        return;
    // Scored in addition to the death that killPlayer scores itself, and before it, while the
    // player still counts as alive.
    if (sarn::world::scoreManager)
        sarn::world::scoreManager->scoreEvent(found, SMTK);
    killPlayer(getVHPlayer(found), false);
}

void KillRules::updateDeathCamera(VHPlayer* player)
{
    if (sarn::world::IDeathCamera* death = deathCameraOf(player->getDefaultCamera()))
        death->updateDeathCamera();
}

} // namespace kelv::vh
