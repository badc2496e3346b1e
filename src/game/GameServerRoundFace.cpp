// The round rules the console reaches. Each rule leaves this file for a file
// of its own once it is built; until then it changes nothing.
#include "game/GameServer.h"
#include "game/PreCacheWriter.h"

namespace kelv::vh {

void GameServer::restartMap() {}

void GameServer::setCurrentNumberOfTickets(std::uint32_t team, std::int32_t tickets)
{
    (void)team, (void)tickets;
}

bool GameServer::vote(int type, int voterId, int target)
{
    (void)type, (void)voterId, (void)target;
    return false;
}

bool GameServer::writePrecache()
{
    return writePrecacheScript(m_gameLevelPath);
}

} // namespace kelv::vh
