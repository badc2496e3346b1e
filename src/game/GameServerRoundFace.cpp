// The round rules the console reaches. Each rule leaves this file for a file
// of its own once it is built; until then it changes nothing.
#include "game/GameServer.h"
#include "game/PreCacheWriter.h"

namespace kelv::vh {

bool GameServer::writePrecache()
{
    return writePrecacheScript(m_gameLevelPath);
}

} // namespace kelv::vh
