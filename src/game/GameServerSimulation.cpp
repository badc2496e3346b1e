/*
 * Steps the simulation by one frame, hands out the parts that its stages need and keeps the
 * clients' buffers of player actions short.
 */
#include "game/GameServer.h"

#include "game/VHPlayer.h"

namespace kelv::vh {

namespace {

constexpr int c_actionsKeptPerClient = 4;

} // namespace

bool GameServer::simulateFrame(float dt)
{
    m_simulation.step(dt);
    return true;
}

GameStageParts GameServer::getStageParts()
{
    return {&m_simulation, &m_playerSteps, this, this};
}

void GameServer::clearPlayerActions()
{
    for (auto& [id, connection] : m_clients) {
        VHPlayer* player = connection->getPlayer();
        ActionBuffer* actions = player ? player->getActionBuffer() : nullptr;
        // A buffer of 4 or fewer is left alone, and so is its player's tick count; one of 9 is
        // trimmed to 4 and the count set to 0.
        if (actions == nullptr || actions->size() <= c_actionsKeptPerClient)
            continue;
        actions->trimTo(c_actionsKeptPerClient);
        player->m_outstandingTicks = 0;
    }
}

bool GameServer::isClientReady(int connectionId) const
{
    const IClientConnection* connection = getClient(connectionId);
    return connection && connection->getReady();
}

} // namespace kelv::vh
