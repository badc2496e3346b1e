// Ghost state in a connection's datagram: what the send step does before the
// connection writes its blocks.
#include "game/GameServer.h"
#include "multiplayer/ClientConnection.h"

namespace kelv::vh {

void GameServer::prepareGhostBlock(ClientConnection& session)
{
    // Ghost state goes only to a client that holds the database and has
    // confirmed the last reset.
    IConnectionGhosts* ghosts = session.getGhosts();
    if (ghosts == nullptr || !session.clientReady || !session.ghostResetConfirmed)
        return;
    m_ghostScoping.updatePlayerControlObject(&session);
    // Re-scoping keeps its own period; a late one is not made up.
    if (session.takeRescopeTurn(c_rescopePeriod))
        m_ghostScoping.updateGhostManager(&session);
    ghosts->update(m_simulation.getWorldTick(), m_simulation.getTicksPerSecond());
}

} // namespace kelv::vh
