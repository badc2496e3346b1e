/*
 * Routes chat and radio to the clients in the game. Server and console lines enter through say,
 * and client fragments through handleChatFragment and handleChatMessage; both paths meet in
 * routeChatMessage, which picks the readers. sayClient and radioMessage bypass it and choose their
 * listeners themselves. Texts are cut to ChatMessage::c_maxText before they are queued for a
 * client.
 */
#include "console/Console.h"
#include "console/ConsoleServer.h"
#include "base/StringUtil.h"
#include "game/ChatRouting.h"
#include "game/IRuleSession.h"
#include "multiplayer/ClientConnection.h"
#include "game/ai/IAIRadio.h"
#include "game/IEventLogger.h"
#include "game/VHPlayer.h"
#include "multiplayer/SessionStateEvents.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh {

namespace {

// Client listeners and the bots' radio are given this same distance.
constexpr float c_radioRange = 70.0f;

// What reaches the console and the remote console shows no control bytes.
std::string printable(std::string text)
{
    // Where char is signed, bytes from 0x80 up are negative; without the cast they would compare
    // below 0x20 and accented letters would turn into spaces.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return text;
}

VHPlayer* playerOf(const IClientConnection* connection)
{
    return connection ? connection->getPlayer() : nullptr;
}

} // namespace

void ChatRouting::say(int playerId, const std::string& text, bool teamOnly, bool secondFlag)
{
    // The remote console gets the text before it is cut, and without a name when the id belongs to
    // no player.
    if (m_consoleInfo && m_consoleInfo->isActive()) {
        VHPlayer* player =
            sarn::world::playerManager ? getVHPlayer(sarn::world::playerManager->getPlayerFromId(playerId)) : nullptr;
        m_consoleInfo->addPendingLine(printable("Msg : " + (player ? player->getName() + " : " : std::string()) + text));
    }
    ChatMessage message;
    message.text = sarn::cutOnCharacter(text, ChatMessage::c_maxText);
    if (message.text.empty())
        return;
    // Target 0 is the sender's team and 1 is everybody; routeChatMessage tests for 0.
    message.target = teamOnly ? 0 : 1;
    message.playerId = playerId;
    message.firstFlag = playerId == -1;
    message.secondFlag = secondFlag;
    routeChatMessage(message);
}

void ChatRouting::handleChatMessage(const ChatMessage& message)
{
    // A client cannot speak as the server.
    ChatMessage fromClient = message;
    fromClient.firstFlag = false;
    fromClient.secondFlag = false;
    fromClient.text = sarn::cutOnCharacter(message.text, ChatMessage::c_maxText);
    routeChatMessage(fromClient);
}

// Only an unflagged message whose sender has a connection and a player is shown on the console and
// logged. In other cases team stays -1, and the message goes straight to the forwarding loop.
void ChatRouting::routeChatMessage(const ChatMessage& message)
{
    const bool teamMessage = message.target == 0;
    int team = -1;
    if (!message.firstFlag && !message.secondFlag && message.playerId != -1)
        if (VHPlayer* player = playerOf(findClient(m_clients, message.playerId))) {
            team = player->getTeam();
            const char* prefix = !teamMessage ? "-- [Global] " : team == 1 ? "-- [Axis] " : "-- [Allies] ";
            addTextToChatWindow(printable(prefix + player->getName() + ": " + message.text).append("\n").c_str());
            // A global message is logged under team 0 whatever the sender's team: a player of team
            // 2 logs 2 for team chat and 0 for global chat.
            const int logTeam = teamMessage ? team : 0;
            const std::string& text = message.text;
            // The callback holds text by reference, so it has to run before this function returns.
            m_session.logEvent("chat", player, [logTeam, &text](IEventLogger& log) {
                log.addEventParam("team", logTeam);
                log.addEventParam("text", text);
            });
        }
    for (auto& [id, connection] : m_clients) {
        if (!connection->getInGame())
            continue;
        VHPlayer* reader = connection->getPlayer();
        // The sender gets no copy of its own line. A client without a player is passed over for
        // player messages, but still gets a global message sent under id -1.
        if (message.playerId != -1 && (reader == nullptr || reader->getId() == message.playerId))
            continue;
        if (teamMessage && (reader == nullptr || reader->getTeam() != team))
            continue;
        // A full queue drops the message for that client only.
        connection->addStringMsg(message.text, message.target, message.playerId, message.firstFlag,
                                 message.secondFlag);
    }
}

// Sends one client a line with both flags set, which handleChatMessage would strip from a client's
// message. Nothing is sent when the id is that of the local human player.
void ChatRouting::sayClient(int playerId, const std::string& text, bool, bool)
{
    if (sarn::world::playerManager)
        if (sarn::world::IPlayer* local = sarn::world::playerManager->getLocalHumanPlayer();
            local && local->getId() == playerId)
            return;
    IClientConnection* connection = findClient(m_clients, playerId);
    if (connection && connection->getInGame())
        connection->addStringMsg(sarn::cutOnCharacter(text, ChatMessage::c_maxText), 1, playerId, true, true);
}

void ChatRouting::radioMessage(int senderId, int messageId, bool teamWide)
{
    VHPlayer* sender = playerOf(findClient(m_clients, senderId));
    // An id without a connected player falls back to the first player that is not remote, so a
    // local player can send too. The event still carries the id that was passed in.
    if (sender == nullptr && sarn::world::playerManager)
        for (sarn::world::IPlayer* p : sarn::world::playerManager->getPlayers())
            if (!p->getIsRemote()) {
                sender = getVHPlayer(p);
                break;
            }
    // A dead sender transmits nothing. With no sender at all the message goes on with team -1 and
    // no position.
    if (sender && !sender->m_isAlive)
        return;
    const int team = sender ? sender->getTeam() : -1;
    const sarn::world::IObject* senderObject = sender ? sender->getVehicle() : nullptr;
    const RadioMessageEvent event(static_cast<std::uint16_t>(messageId), teamWide,
                                  static_cast<std::uint8_t>(senderId));
    for (auto& [id, connection] : m_clients) {
        VHPlayer* listener = connection->getPlayer();
        if (!connection->getInGame() || listener == nullptr || listener->getId() == senderId)
            continue;
        // A message that is not team-wide needs the sender's vehicle as its centre; without one no
        // client hears it.
        const bool hears = teamWide ? listener->getTeam() == team
                                    : senderObject && closeToPos(listener, senderObject->getAbsolutePosition(),
                                                                 c_radioRange);
        if (hears)
            connection->getGameEvents().addEvent(event);
    }
    // The bots of an AI level hear it too.
    if (ai::IAIRadio* radio = m_session.getServices().aiRadio; radio && m_session.getIsAiLevel() && sender)
        radio->sendMessage(messageId, team, sender->getId(),
                           senderObject ? senderObject->getAbsolutePosition() : sarn::Pos3(), c_radioRange, teamWide);
}

// The limit is inclusive: an offset of 42, 56, 0 has length 70 and is within a range of 70. A
// player without a vehicle is never close.
bool ChatRouting::closeToPos(VHPlayer* player, const sarn::Pos3& position, float range)
{
    const sarn::world::IObject* object = player ? player->getVehicle() : nullptr;
    return object && (object->getAbsolutePosition() - position).length() <= range;
}

void ChatRouting::addTextToChatWindow(const char* text)
{
    if (sarn::io::mainConsole && text)
        sarn::io::mainConsole->output(text);
}

bool ChatRouting::handleChatFragment(ClientConnection& session, const ChatFragmentEvent& fragment)
{
    std::optional<ChatMessage> finished;
    // False means the fragment was refused. A fragment that is accepted but does not finish its
    // message returns true with nothing forwarded yet.
    if (!session.getChatManager().processReceivedEvent(fragment, session.getConnectionId(), finished))
        return false;
    if (finished)
        handleChatMessage(*finished);
    return true;
}

} // namespace kelv::vh
