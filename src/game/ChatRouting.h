#pragma once
// Chat, server messages and radio between the session's clients, the
// console and the bots.
#include <string>

#include "base/math/Vector.h"
#include "game/GhostScoping.h"
#include "multiplayer/ChatMessage.h"

namespace kelv::sarn::io {
class ConsoleInfoServer;
}

namespace kelv::vh {

class ChatFragmentEvent;
class ClientConnection;
class IRuleSession;
class VHPlayer;

class ChatRouting {
public:
    ChatRouting(IRuleSession& session, const ClientMap& clients) : m_session(session), m_clients(clients) {}

    // A chat line of a player, or of the server for player id -1.
    void say(int playerId, const std::string& text, bool teamOnly, bool secondFlag);
    void sayClient(int playerId, const std::string& text, bool, bool);
    void radioMessage(int senderId, int messageId, bool teamWide);
    static bool closeToPos(VHPlayer* player, const sarn::Pos3& position, float range);
    // A finished chat message of a client: it never carries the server's flags.
    void handleChatMessage(const ChatMessage& message);
    // Shows, logs and forwards a message to the clients that may read it.
    void routeChatMessage(const ChatMessage& message);
    static void addTextToChatWindow(const char* text);
    // A finished message goes to handleChatMessage; one out of order
    // closes the connection, which the caller carries out.
    bool handleChatFragment(ClientConnection& session, const ChatFragmentEvent& fragment);
    // The remote console's line service, while one runs.
    void setConsoleInfoServer(sarn::io::ConsoleInfoServer* service) { m_consoleInfo = service; }

private:
    IRuleSession& m_session;
    const ClientMap& m_clients;
    sarn::io::ConsoleInfoServer* m_consoleInfo = nullptr;
};

} // namespace kelv::vh
