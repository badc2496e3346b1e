#pragma once
// The client half of the session streams, for end-to-end tests: over a
// TransportClient it sends payloads of a stream mask, an actions block (the
// newest three actions, as a client repeats them) and an events block
// (numbered from 0, one block per datagram), acknowledges every data datagram
// of the server, and puts the server's events blocks back in order. Event
// bodies are the library's event classes; the framing is written here from
// the protocol, so both sides of it are checked. Needs vh_multiplayer.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/math/BaseVector3.h"
#include "multiplayer/ChatMessage.h"
#include "multiplayer/GameEvent.h"
#include "multiplayer/PlayerAction.h"
#include "support/TransportClient.h"

namespace kelv::sarn::io {
class BitStream;
}

namespace vhtest {

struct EventDeleter {
    void operator()(kelv::vh::GameEvent* e) const { delete e; }
};
using EventPtr = std::unique_ptr<kelv::vh::StreamableEvent, EventDeleter>;

// One record of a ghost block as it came: the block's tick, the action (1
// update, 3 removal), the object's network id and, for an update, its reset
// bit and its data bits (as 0/1, in stream order).
struct GhostRecord {
    std::uint32_t tick = 0;
    unsigned action = 0;
    std::uint16_t networkId = 0;
    bool reset = false;
    // The position of the block's control record, which relative vectors
    // are written against; zero in a block without one.
    kelv::sarn::Vec3 reference;
    std::vector<std::uint8_t> bits;
    // The first n data bits as a number, least significant first.
    std::uint32_t leading(unsigned n) const;
    // n data bits from the bit at start, least significant first.
    std::uint32_t field(unsigned start, unsigned n) const;
};

// The control-object record at the head of a ghost block.
struct ControlRecord {
    std::uint32_t tick = 0;
    std::int32_t actionIndex = 0;
    bool hit = false;
    std::uint16_t networkId = 0;
    bool delta = false;
    unsigned slot = 0;
};

class SessionClient {
public:
    explicit SessionClient(std::uint8_t host = 1);

    TransportClient& transport() { return m_transport; }
    const TransportClient& transport() const { return m_transport; }
    // The transport handshake; the connection id or -1.
    int connect(const std::string& password = "", std::uint32_t version = 0, std::uint32_t* refusal = nullptr);

    // Written now, sent with the next flush; false when it does not write.
    bool queueEvent(kelv::vh::StreamableEvent& event);
    // Joins the actions sent with every flush (the newest three).
    void queueAction(const kelv::vh::PlayerAction& action);
    // One data datagram with the actions and the queued events as the next
    // block; false when there was nothing to send.
    bool flush();
    // Queues the events in order and flushes them as one block.
    void send(std::initializer_list<kelv::vh::StreamableEvent*> events);
    // Sends the last events block again under its own index, as a client
    // does when the server has not acknowledged it; false when there is none.
    bool resendLastBlock();
    // A data datagram with just a stream mask of 0: it only acknowledges.
    void acknowledge();

    // While held, data is read but left out of the acknowledgements (of
    // flushes too) and pings go unanswered, so the server's send window to
    // this client fills; the release acknowledges what was read meanwhile.
    void holdAcknowledgements(bool hold);
    // Data datagrams read so far.
    int dataDatagrams() const { return m_dataDatagrams; }
    // Reads what the server sends for a while, acknowledging data and
    // answering pings; true when a data datagram came.
    bool pump(int attempts = 5);
    // The same for what is waiting already, without waiting. A client about
    // to send its actions leaves out the acknowledgement datagram: the
    // actions' datagram acknowledges the same.
    bool pumpNow(bool acknowledgeData = true);
    // Waits (bounded) for an event of the type; null when none came.
    EventPtr waitFor(kelv::vh::GameEventType type, int attempts = 40);
    // Every event received so far, in order.
    std::vector<EventPtr> takeEvents();
    // The reason of the server's disconnect datagram, 0 while none came.
    std::uint32_t disconnectReason() const { return m_disconnectReason; }
    int nextBlockIndex() const { return m_nextBlock % 32; }
    // The first four challenge bytes of a challenge event, little-endian.
    static std::uint32_t challengeWord(const kelv::vh::StreamableEvent& challenge);
    // The transport handshake and the greeting (both server infos, then the
    // challenge): the challenge word, or 0 when a part is missing.
    std::uint32_t greet(std::uint32_t version, std::string* serverName = nullptr);

    // Ghost blocks: every record and control-object record read so far, in
    // the order the datagrams came, and the network ids whose last record was
    // an update.
    const std::vector<GhostRecord>& ghostRecords() const { return m_ghostRecords; }
    const std::vector<ControlRecord>& controlRecords() const { return m_controlRecords; }
    const std::set<std::uint16_t>& ghosts() const { return m_ghosts; }
    // The update records of one network id, in order.
    std::vector<const GhostRecord*> updatesOf(std::uint16_t networkId) const;
    // Drops the records kept so far (a long-lived client would grow).
    void forgetGhostRecords();
    // Ghost blocks that could not be read; 0 for a sound server.
    int unreadableGhostBlocks() const { return m_unreadableGhostBlocks; }
    // Pumps (bounded) until a record of the network id has come.
    bool waitForGhost(std::uint16_t networkId, int attempts = 40);

    // Chat: the text as fragments of at most 15 characters, queued for the
    // next flush; and the messages put together from the server's fragments.
    void queueChat(const std::string& text, bool team, bool firstFlag = false, bool secondFlag = false);
    // Pumps (bounded) until a whole message has come; false when none did.
    bool waitForChat(kelv::vh::ChatMessage& message, int attempts = 60);

private:
    bool readGhostBlock(kelv::sarn::io::BitStream& s);
    // Takes the chat fragments out of the received events.
    void collectChat();
    // Acknowledges data, answers pings, notes a disconnect; true for data.
    bool handle(const Datagram& d);
    void readPayload(const std::uint8_t* data, std::size_t size);

    TransportClient m_transport;
    std::vector<std::vector<std::uint8_t>> m_eventBits; // each event's bits, as 0/1
    std::vector<std::uint8_t> m_lastBlock;             // the payload of the last events block
    std::vector<kelv::vh::PlayerAction> m_actions;
    int m_queuedEvents = 0;
    int m_nextBlock = 0;
    int m_expected = 0;
    std::map<int, std::vector<EventPtr>> m_waiting;
    std::vector<EventPtr> m_received;
    std::uint32_t m_disconnectReason = 0;
    bool m_holdAcknowledgements = false;
    std::vector<Datagram> m_unacknowledged;
    int m_dataDatagrams = 0;
    std::vector<GhostRecord> m_ghostRecords;
    std::vector<ControlRecord> m_controlRecords;
    std::set<std::uint16_t> m_ghosts;
    int m_unreadableGhostBlocks = 0;
    kelv::vh::ChatMessage m_partialChat;
    std::size_t m_chatLength = 0;
    bool m_chatOpen = false;
    std::vector<kelv::vh::ChatMessage> m_chat;
};

} // namespace vhtest
