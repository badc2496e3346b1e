// Chat text from a client arrives in fragments; the connection's string
// manager puts each message back together.
#include "game/GameServer.h"
#include "multiplayer/ClientConnection.h"
#include "multiplayer/DisconnectReason.h"

namespace kelv::vh {

void GameServer::handleChatFragment(ClientConnection& session, const ChatFragmentEvent& fragment)
{
    const int id = session.getConnectionId();
    std::optional<ChatMessage> finished;
    if (!session.getChatManager().processReceivedEvent(fragment, id, finished)) {
        addDisconnect(id, DRDisconnect);
        return;
    }
    if (finished)
        handleChatMessage(*finished);
}

} // namespace kelv::vh
