/*
 * Puts players into the world and times their spawning. A first spawn passes a chain of refusals,
 * picks a point from the chosen group, makes the kit and then the soldier, and seats the player; a
 * respawn only moves what the player already has. Both clear m_spawnGroup once used, so a new
 * choice is needed for the next spawn, and both share the handling of the point's options. The
 * wave part runs two countdowns, the wait for a wave and then its open window, and holds back the
 * dead when the window closes.
 */
#include "game/SpawnRules.h"

#include <algorithm>

#include "game/ai/IBotManager.h"
#include "base/Debug.h"
#include "base/math/MatrixFunctions.h"
#include "game/IEventLogger.h"
#include "game/IRuleSession.h"
#include "game/RoundRuleValues.h"
#include "game/ScoreRules.h"
#include "game/VHPlayer.h"
#include "gameobjects/IControlPoint.h"
#include "gameobjects/IKitObject.h"
#include "world/IVHSoldier.h"
#include "multiplayer/SessionStateEvents.h"
#include "world/IPhysicsNode.h"
#include "world/IArmor.h"
#include "rules/IScoreManager.h"
#include "rules/IVHSpawnPointManager.h"
#include "world/ICameraObject.h"
#include "world/IObjectManager.h"
#include "world/ObjectUtils.h"
#include "world/camera/IDeathCamera.h"
#include "world/player/IPlayerManager.h"
#include "world/templ/IObjectTemplateManager.h"
#include "world/templ/SimpleObject.h"

namespace kelv::vh {

using namespace rulevalues;
using sarn::world::IObject;

namespace {

constexpr int c_kitsPerTeam = 256;
constexpr float c_maxSpawnDelay = 127.0f;
const char* const c_defaultSoldier = "USSoldier";
// Straight down the y axis, so a paratrooper starts with no sideways speed.
const sarn::Vec3 c_paratrooperSpeed{0.0f, -3.0f, 0.0f};

bool usesTickets(GamePlayMode mode) { return mode == GPM_CQ || mode == GPM_COOP || mode == GPM_OBJECTIVEMODE; }

sarn::world::IObjectTemplate* templateNamed(const std::string& name)
{
    return sarn::world::objectTemplateManager ? sarn::world::objectTemplateManager->getTemplate(name) : nullptr;
}

// A group named by a control point that the other team holds is closed.
bool groupCaptured(int group, int team)
{
    if (sarn::world::objectManager == nullptr)
        return false;
    for (IObject* object : sarn::world::objectManager->getControlPointVector()) {
        auto* point = static_cast<gameobjects::IControlPoint*>(object->queryInterface(gameobjects::IID_IControlPoint));
        // Any team value but the player's own closes the group, and one such point is enough even
        // if the team holds another point naming the same group.
        if (point && point->getSpawnGroupId() == group && point->getTeam() != team)
            return true;
    }
    return false;
}

// The options of the point's template; null when it has none.
const rules::SpawnPointOptions* optionsOf(IObject* point)
{
    auto* face = static_cast<rules::IVHSpawnPoint*>(point->queryInterface(rules::IID_IVHSpawnPoint));
    return face ? face->getSpawnPointOptions() : nullptr;
}

gameobjects::IVHSoldier* soldierOf(IObject* object)
{
    return object ? static_cast<gameobjects::IVHSoldier*>(object->queryInterface(gameobjects::IID_IVHSoldier))
                  : nullptr;
}

sarn::Vec3 rotationOf(const IObject* object) { return sarn::getRotation(object->getAbsoluteTransformation()); }

void sendSpawned(IRuleSession& server, VHPlayer* player)
{
    // The event carries the id in one byte, so only ids from 0 to 255 arrive unchanged.
    const ScoreMsgEvent spawned(SMSpawned, static_cast<std::uint8_t>(player->getId()));
    sendToGame(server, spawned);
}

void tellBotAlive(const IRuleSession& game, VHPlayer* player)
{
    ai::IBotManager* bots = game.getServices().botManager;
    if (game.getIsAiLevel() && player->getIsAIPlayer() && bots)
        bots->setBotIsAlive(player->getId());
}

// The point's options for a soldier: paratrooper, the entry toggle, or none
// (false: the caller places the soldier itself).
bool applySpawnOptions(IRuleSession& server, VHPlayer* player, IObject* soldier, IObject* point)
{
    const rules::SpawnPointOptions* options = optionsOf(point);
    if (options == nullptr)
        return false;
    // Parachuting wins over the entry options. It counts as handled even without a physics node,
    // so spawnPlayer then skips its own lift and inherited speed.
    if (options->spawnAsParaTroper) {
        if (soldier->m_physicsNode) {
            soldier->m_physicsNode->setPositionalSpeed(c_paratrooperSpeed);
            if (gameobjects::IVHSoldier* face = soldierOf(soldier))
                face->setIsParachuting(true);
        }
        return true;
    }
    // enterOnSpawn holds for everybody, aiEnterOnSpawn for bots alone.
    if (options->enterOnSpawn || (player->getIsAIPlayer() && options->aiEnterOnSpawn)) {
        server.toggleEntryPoint(player, true);
        return true;
    }
    return false;
}

} // namespace

// The refusals differ in what they leave behind. Those for game status, team kills, tickets and a
// missing camera keep m_spawnGroup, so the same choice can be tried again; those for the point,
// the kit and the soldier set it to 0, and further calls return early until a group is chosen
// anew.
bool SpawnRules::spawnPlayer(VHPlayer* player)
{
    // Bots may spawn in any game status, human players only while the game is being played.
    if (player == nullptr || (!player->getIsAIPlayer() && m_session.getGameStatus() != GameStatus::Playing))
        return false;
    if (m_score.reachedTKToKick(player->m_teamKillCount)) {
        m_session.kickForTeamKills(player->getId());
        return false;
    }
    const int team = player->getTeam();
    const int group = player->m_spawnGroup;
    if (group == 0 || team <= 0)
        return false;
    // Without a score manager the ticket test is skipped and the spawn goes on.
    if (usesTickets(m_session.getGamePlayMode()) && sarn::world::scoreManager &&
        sarn::world::scoreManager->getTeamScore(static_cast<unsigned>(team)).tickets < 1)
        return false;

    const std::map<int, std::string>& skins = m_session.getTeamSkins();
    const auto skin = skins.find(team);
    player->m_spawnTemplateName = skin != skins.end() ? skin->second : c_defaultSoldier;
    // The object's name joins the player's name and the template's: "Bot1" with the default
    // soldier gives "Bot1USSoldier".
    const std::string soldierName = player->getName() + player->m_spawnTemplateName;

    const bool isAI = player->getIsAIPlayer();
    rules::IVHSpawnPointManager* spawnPoints = rules::getVHSpawnPointManager();
    rules::IVHSpawnGroup* spawnGroup = spawnPoints ? spawnPoints->getSpawnGroup(group) : nullptr;
    // An inactive group or one of another team yields no point. Activity and point are both asked
    // for the same kind of player, bot or human.
    IObject* point = spawnGroup && spawnGroup->getActive(isAI) && spawnGroup->getTeam() == team
                         ? spawnGroup->getSpawnPoint(isAI)
                         : nullptr;
    if (point == nullptr || groupCaptured(group, team)) {
        player->m_spawnGroup = 0;
        return false;
    }

    sarn::Vec3 rotation;
    sarn::Pos3 position;
    sarn::Vec3 inherited{0.0f, 0.0f, 0.0f};
    // The camera replaces only position and rotation. The point found above is still required,
    // since its options are applied further down, and the camera is the local human's whichever
    // player is spawning.
    if (m_session.getSpawnAtCameraPosition()) {
        sarn::world::IPlayer* local =
            sarn::world::playerManager ? sarn::world::playerManager->getLocalHumanPlayer() : nullptr;
        sarn::world::ICameraObject* camera = local ? local->getCamera() : nullptr;
        auto* view = camera ? static_cast<IObject*>(camera->queryInterface(sarn::world::IID_IObject)) : nullptr;
        if (view == nullptr)
            return false;
        rotation = rotationOf(view);
        position = view->getAbsolutePosition();
    } else {
        rotation = rotationOf(point);
        position = point->getAbsolutePosition();
        // A point may sit on a moving object, so the speed of its root at this position is kept
        // for the soldier, who would otherwise start at rest on something that moves.
        if (const IObject* root = sarn::world::getRootParent(point); root->m_physicsNode)
            inherited = root->m_physicsNode->getTangentSpeed(position);
    }

    // Whole or nothing: the kit is found and made before the soldier, so a
    // refusal never leaves a soldier without its kit. Missing content met
    // during play refuses that spawn alone.
    sarn::world::IObjectTemplate* soldierTemplate = templateNamed(player->m_spawnTemplateName);
    if (soldierTemplate == nullptr) {
        sarn::Debug(sarn::c_DTWarning) << "failed to spawn player";
        player->m_spawnGroup = 0;
        return false;
    }
    IObject* kit = nullptr;
    if (!makeKit(player, position, rotation, kit)) {
        player->m_spawnGroup = 0;
        return false;
    }
    IObject* soldier = m_session.createObjectOnAllClients(soldierTemplate, position, rotation, true, 0);
    if (soldier == nullptr) {
        sarn::Debug(sarn::c_DTWarning) << "failed to spawn player";
        // The kit was made first and nobody has picked it up yet, so it has to be destroyed here
        // or it would stay in the world.
        if (kit)
            m_session.destroyObject(kit);
        player->m_spawnGroup = 0;
        return false;
    }
    soldier->setName(soldierName);
    m_session.enterVehicle(player, soldier, true, false);
    sendSpawned(m_session, player);
    player->m_isAlive = true;
    m_session.logEvent("spawnEvent", player, [team](IEventLogger& log) { log.addEventParam("team", team); });
    // This has to follow enterVehicle, because the pickup is given the vehicle the player is in by
    // now. A null kit is allowed and skips the pickup.
    if (kit)
        m_session.handlePickup(kit, player, player->getVehicle(), true);
    player->m_lastEntryToggleTime = c_noTime;
    player->m_timeToSpawn = c_noTime;

    // Only an object of the soldier class gets the point's options. When they place nothing, the
    // soldier is put one unit above the point, for instance at y 21 for a point at y 20, and takes
    // over the speed of the point's root.
    if (templateClassOf(soldier) == sarn::world::CID_VHSoldierTemplate &&
        !applySpawnOptions(m_session, player, soldier, point)) {
        soldier->setAbsolutePosition(position + sarn::Vec3{0.0f, 1.0f, 0.0f});
        if (soldier->m_physicsNode)
            soldier->m_physicsNode->setPositionalSpeed(inherited);
    }
    player->m_spawnGroup = 0;
    tellBotAlive(m_session, player);
    if (!isAI)
        if (IObject* camera = player->getDefaultCamera())
            if (auto* death = static_cast<sarn::world::IDeathCamera*>(
                    camera->queryInterface(sarn::world::IID_IDeathCamera)))
                death->setDeathCamera(false, nullptr);
    // Walks from the soldier up through its parents and stops at the first armor found. The height
    // stored is that of the spawn position, without the one unit of lift.
    for (IObject* o = soldier; o; o = o->m_parent)
        if (auto* armor = static_cast<rules::IArmor*>(o->queryComponent(rules::IID_IArmor, rules::IID_IArmor))) {
            armor->setLastCollisionHeight(position.y);
            break;
        }
    return true;
}

// A false return leaves no kit object behind: the first two refusals come before anything is
// created and the last one when nothing was. The caller therefore has no kit to clean up.
bool SpawnRules::makeKit(const VHPlayer* player, const sarn::Pos3& position, const sarn::Vec3& rotation,
                         IObject*& kit)
{
    const std::map<int, std::string>& kits = m_session.getKitTemplates();
    // Team and kit share one key: team 2 with kit 3 looks up 2 * 256 + 3 = 515. Kit numbers have
    // to stay below 256, or they would run into the next team's keys.
    const auto entry = kits.find(player->getTeam() * c_kitsPerTeam + player->m_kit);
    if (entry == kits.end()) {
        sarn::Debug(sarn::c_DTWarning) << "Unable to create the requested kit!";
        return false;
    }
    sarn::world::IObjectTemplate* kitTemplate = templateNamed(entry->second);
    if (kitTemplate == nullptr) {
        sarn::Debug(sarn::c_DTWarning) << "Unable to create the requested kit! " << entry->second;
        return false;
    }
    kit = m_session.createObjectOnAllClients(kitTemplate, position, rotation, true, 0);
    // A kit template of the kit class may make no object: the soldier goes without one.
    if (kit == nullptr && kitTemplate->getClassID() != gameobjects::CID_KitTemplate) {
        sarn::Debug(sarn::c_DTWarning) << "Unable to create the requested kit!";
        return false;
    }
    return true;
}

// Unlike spawnPlayer this tests neither game status, team kills, tickets nor captured control
// points, and it makes no soldier or kit.
bool SpawnRules::reSpawnPlayer(VHPlayer* player)
{
    if (player == nullptr || !player->m_isAlive || player->m_spawnGroup == 0)
        return false;
    rules::IVHSpawnPointManager* spawnPoints = rules::getVHSpawnPointManager();
    rules::IVHSpawnGroup* group = spawnPoints ? spawnPoints->getSpawnGroup(player->m_spawnGroup) : nullptr;
    // The group is tested as for the player it moves: a bot moved by the AI
    // may be sent to a group kept for bots.
    const bool isAI = player->getIsAIPlayer();
    IObject* point = group && group->getActive(isAI) && group->getTeam() == player->getTeam()
                         ? group->getSpawnPoint(isAI)
                         : nullptr;
    if (point == nullptr) {
        player->m_spawnGroup = 0;
        return false;
    }
    // Any vehicle other than the default one is left first, and the vehicle to move is read only
    // after that, so the one left behind stays where it is.
    if (player->getVehicle() != player->getDefaultVehicle())
        m_session.exitVehicle(player, false);
    // Cleared for the length of the move and set again before the end; no return lies between the
    // two.
    player->m_isAlive = false;
    IObject* vehicle = player->getVehicle();
    if (vehicle) {
        vehicle->setAbsolutePosition(point->getAbsolutePosition());
        // The matrix is read after the new position is set. Read earlier, it would carry the old
        // position and writing it back would undo the move.
        sarn::Mat4 m = vehicle->m_parent ? vehicle->getRelativeTransformation() : vehicle->getAbsoluteTransformation();
        sarn::setRotation(m, rotationOf(point));
        sarn::world::setTransformation(vehicle, m);
    }
    player->m_spawnGroup = 0;
    player->m_lastEntryToggleTime = c_noTime;
    // The result is not needed here: the vehicle already stands at the point, and a respawn adds
    // no lift or inherited speed.
    if (templateClassOf(vehicle) == sarn::world::CID_VHSoldierTemplate)
        applySpawnOptions(m_session, player, vehicle, point);
    sendSpawned(m_session, player);
    const int team = player->getTeam();
    m_session.logEvent("reSpawnEvent", player, [team](IEventLogger& log) { log.addEventParam("team", team); });
    player->m_isAlive = true;
    tellBotAlive(m_session, player);
    return true;
}

// These values repeat the member initialisers in the header, so a changed default has to be
// changed in both places.
void SpawnRules::resetSettings()
{
    m_spawnWaveTimer = 0.0f;
    m_spawnWaves = true;
    m_spawnDelay = 3.0f;
    m_spawnWaveCountdown = 5.0f;
    m_spawnWaveTime = 5.0f;
    m_timeToNextWave = 20.0f;
}

void SpawnRules::restartWaves()
{
    // With the timer at 0 a round begins inside an open window, which starts to run down on the
    // next tick.
    m_spawnWaveCountdown = m_spawnWaveTime;
    m_spawnWaveTimer = 0.0f;
}

void SpawnRules::updateSpawnWaves(float dt)
{
    // Time beyond the end of the wait is taken from the window: with the timer at 0.25, the window
    // at 5 and dt 0.5, the timer goes to -0.25, the window to 4.75 and the timer back to 0. From
    // then on each tick takes its whole dt from the window. m_spawnWaves is not tested here.
    m_spawnWaveTimer -= dt;
    if (m_spawnWaveTimer < 0.0f)
        m_spawnWaveCountdown += m_spawnWaveTimer;
    if (m_spawnWaveCountdown >= 0.0f) {
        m_spawnWaveTimer = std::max(m_spawnWaveTimer, 0.0f);
        return;
    }
    // The window has closed: the next wave is a full wait away.
    m_spawnWaveTimer = m_timeToNextWave;
    m_spawnWaveCountdown = m_spawnWaveTime;
    // Only the dead whose wait is exactly 0 are sent back; a player still counting down keeps its
    // own wait.
    for (VHPlayer* player : vhPlayers())
        if (!player->m_isAlive && player->m_timeToSpawn == 0.0f)
            player->m_timeToSpawn = m_timeToNextWave;
}

float SpawnRules::spawnDelayForNewPlayer() const
{
    float delay = m_spawnDelay;
    // With a window of 5 and a wait of 20, a timer at 12 gives a delay of 12, while a timer at 5
    // or less, an open window included, gives 25.
    if (m_spawnWaves)
        delay = m_spawnWaveTime >= m_spawnWaveTimer ? m_spawnWaveTime + m_timeToNextWave : m_spawnWaveTimer;
    return std::clamp(delay, 0.0f, c_maxSpawnDelay);
}

} // namespace kelv::vh
