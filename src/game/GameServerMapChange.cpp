// Changes of map and the tagged player.
// A change of map loads nothing here: it names the next level to the
// start-up and ends the round, and the restart brings the level up.
#include "game/GameServer.h"
#include "game/VHPlayer.h"
#include "game/commands/GameEnums.h"
#include "multiplayer/IClientConnection.h"
#include "net/NetServer.h"
#include "game/ISetup.h"

namespace kelv::vh {

void GameServer::changeMap(int index)
{
    const std::vector<MapListEntry> entries = gameSetup ? gameSetup->getMapListEntries() : std::vector<MapListEntry>();
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size() || !mapChange)
        return;
    const MapListEntry& entry = entries[static_cast<std::size_t>(index)];
    // A refused entry leaves the next level as it was; the round ends all the same.
    mapChange->setNextLevel(entry.level, gpmToString(static_cast<GamePlayMode>(entry.gamePlayMode)), entry.mod);
    mapChange->runNextLevel();
}

void GameServer::changeMap(const std::string& level, const std::string& mode, const std::string& mod)
{
    if (mapChange && mapChange->setNextLevel(level, mode, mod))
        mapChange->runNextLevel();
}

void GameServer::setTagPlayerId(int playerId)
{
    auto connectedPlayer = [this](int id) -> VHPlayer* {
        const IClientConnection* connection = id == -1 ? nullptr : getClient(id);
        return connection ? connection->getPlayer() : nullptr;
    };
    if (VHPlayer* tagged = connectedPlayer(m_tagPlayerId))
        tagged->m_hasFlag = false;
    if (VHPlayer* tagged = connectedPlayer(playerId))
        tagged->m_hasFlag = true;
    m_tagPlayerId = playerId;
}

} // namespace kelv::vh
