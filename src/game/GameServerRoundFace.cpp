// The round rules the console reaches. Each rule leaves this file for a file
// of its own once it is built; until then it changes nothing.
#include "game/GameServer.h"
#include "game/PreCacheWriter.h"

namespace kelv::vh {

void GameServer::answerTeamKill(int victimId, bool punish)
{
    (void)victimId, (void)punish;
}

void GameServer::suicide(int playerId)
{
    (void)playerId;
}

void GameServer::spawnClientPlayer(int clientId)
{
    (void)clientId;
}

void GameServer::createAIPlayer(const std::string& name, int team, int kit, const sarn::Pos3& position)
{
    (void)name, (void)team, (void)kit, (void)position;
}

void GameServer::createUnspawnedAIPlayer(const std::string& name, int team)
{
    (void)name, (void)team;
}

bool GameServer::writePrecache()
{
    return writePrecacheScript(m_gameLevelPath);
}

} // namespace kelv::vh
