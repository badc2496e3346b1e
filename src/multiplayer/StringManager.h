#pragma once
// The chat of one client connection. Sending: a short queue of messages for
// the client, the oldest cut into fragments of at most 15 characters, one
// fragment released every half second. Receiving: the fragments of one
// message put back together, in order.
#include <deque>
#include <optional>
#include <string>

#include "io/Clock.h"
#include "multiplayer/ChatMessage.h"
#include "multiplayer/GamePlayEvents.h"

namespace kelv::vh {

class StringManager {
public:
    // Messages that may wait: the server's own ones (first flag) and others.
    static constexpr std::size_t c_serverQueueLimit = 16;
    static constexpr std::size_t c_queueLimit = 4;
    static constexpr std::size_t c_maxReceived = 64;
    static constexpr double c_fragmentInterval = 0.5;

    explicit StringManager(sarn::io::IClock& clock = sarn::io::systemClock());

    // Queues the text's first 63 characters (cut on a character boundary);
    // false when the queue already holds its limit.
    bool addStringMsg(const std::string& text, SayTarget target, int playerId, bool firstFlag, bool secondFlag);
    bool say(const std::string& text, SayTarget target) { return addStringMsg(text, target, -1, false, false); }
    // The next fragment of the oldest message, at most one each half second.
    std::optional<ChatFragmentEvent> updateSendStream();
    // One fragment from the client of the connection; false for one out of
    // order or one that would make the text too long. A finished message,
    // named after the given player (unless -1), comes out in finished.
    bool processReceivedEvent(const ChatFragmentEvent& fragment, int playerId, std::optional<ChatMessage>& finished);
    bool shouldDisplayChokeMessage() const { return false; }

    std::size_t getQueuedCount() const { return m_queue.size(); }
    bool isReceiving() const { return m_receiving; }

private:
    struct Outgoing {
        ChatMessage message;
        std::size_t progress = 0;
    };

    sarn::io::IClock& m_clock;
    std::deque<Outgoing> m_queue;
    bool m_receiving = false;
    ChatMessage m_incoming;
    std::size_t m_announcedLength = 0;
    double m_lastFragmentTime = -100.0;
};

} // namespace kelv::vh
