/*
 * Carries game-mode events and requests over to the game server and the spawn point manager.
 * Scores are translated into the rules' own message numbers first, while pickups, drops and spawns
 * go to the server almost unchanged. Spawn group and spawner requests look the manager up on each
 * call and do nothing, or answer null, when there is none.
 */
#include "game/GameModeSession.h"

#include "game/GameServer.h"
#include "game/RoundRuleValues.h"
#include "game/VHPlayer.h"
#include "rules/IVHSpawnPointManager.h"

namespace kelv::vh {

namespace {

// The score message of the rules for a game-mode score; -1 for none.
int scoreMessageOf(int kind)
{
    switch (kind) {
    case gameobjects::c_scoreFlagCapture:
        return rulevalues::SMFlagCapture;
    case gameobjects::c_scoreAttack:
        return rulevalues::SMAttack;
    case gameobjects::c_scoreDefence:
        return rulevalues::SMDefence;
    default:
        return -1;
    }
}

} // namespace

void GameModeSession::handleScore(sarn::world::IPlayer* player, int kind)
{
    const int message = scoreMessageOf(kind);
    // A kind without a message gives -1 and is dropped here, before the score rules see it.
    if (message >= 0)
        m_server.getRules().getScoreRules().handleScore(getVHPlayer(player), message, nullptr, -1, -1);
}

void GameModeSession::handlePickup(sarn::world::IObject* item, sarn::world::IPlayer* player,
                                   sarn::world::IObject* carrier)
{
    m_server.handlePickup(item, player, carrier, false);
}

void GameModeSession::handleDrop(sarn::world::IObject* item, sarn::world::IPlayer* player,
                                 sarn::world::IObject* carrier)
{
    m_server.handleDrop(item, player, carrier, false);
}

sarn::world::IObject* GameModeSession::spawnObject(const sarn::world::IObjectTemplate* t, const sarn::Pos3& position,
                                                   const sarn::Vec3& rotation)
{
    return t ? m_server.spawnObject(t, position, rotation) : nullptr;
}

void GameModeSession::setSpawnGroupTeam(int group, int team)
{
    rules::IVHSpawnPointManager* manager = rules::getVHSpawnPointManager();
    rules::IVHSpawnGroup* spawnGroup = manager ? manager->getSpawnGroup(group) : nullptr;
    // The team changes only when the group exists and allows it; otherwise the call has no effect.
    if (spawnGroup && spawnGroup->getEnableToChangeTeam())
        spawnGroup->setTeam(team);
}

const std::vector<sarn::world::IObject*>* GameModeSession::getObjectSpawners(int id)
{
    // A negative id names no list: spawners register under positive ones.
    rules::IVHSpawnPointManager* manager = rules::getVHSpawnPointManager();
    // The sign is tested before the cast, because -1 would turn into 4294967295 as a 32-bit
    // unsigned id.
    return manager && id >= 0 ? manager->getObjectSpawner(static_cast<unsigned>(id)) : nullptr;
}

} // namespace kelv::vh
