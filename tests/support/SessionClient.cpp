/*
 * Plays a game client against a server: events, actions and chat are queued, flush() packs them as
 * bits into one payload, and m_transport sends it. In the other direction pump() and pumpNow()
 * hand each datagram to handle(), which passes data to readPayload(); that puts numbered event
 * blocks in order into m_received and ghost updates into m_ghostRecords. The waitFor methods look
 * through what is already there before they pump, so a test may ask for events in another order
 * than they came. Queueing sends nothing until flush() runs.
 */
#include "support/SessionClient.h"

#include <algorithm>

#include "multiplayer/ConnectionEvents.h"
#include "multiplayer/GamePlayEvents.h"
#include "net/BitStream.h"

namespace vhtest {

using kelv::sarn::io::BitStream;
using kelv::sarn::io::BSRead;
using kelv::vh::GameEvent;
using kelv::vh::GameEventType;

namespace {

constexpr std::uint8_t c_dataType = 15;
constexpr std::uint8_t c_disconnectType = 5;
constexpr std::uint8_t c_pingType = 7;

// Bits least significant first, as the protocol packs them.
class Bits {
public:
    // put(5, 3) adds 1, 0, 1; bytes() puts the first bit lowest in the first byte and fills the
    // last byte with zeros, so 9 bits take 2 bytes.
    void put(std::uint32_t value, unsigned n)
    {
        for (unsigned i = 0; i < n; ++i)
            m_bits.push_back(static_cast<std::uint8_t>((value >> i) & 1u));
    }
    void append(const std::vector<std::uint8_t>& bits) { m_bits.insert(m_bits.end(), bits.begin(), bits.end()); }
    std::vector<std::uint8_t> bytes() const
    {
        std::vector<std::uint8_t> out((m_bits.size() + 7) / 8, 0);
        for (std::size_t i = 0; i < m_bits.size(); ++i)
            out[i / 8] = static_cast<std::uint8_t>(out[i / 8] | m_bits[i] << (i % 8));
        return out;
    }

private:
    std::vector<std::uint8_t> m_bits;
};

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size * 8) {}
    bool get(unsigned n, std::uint32_t& value)
    {
        if (m_pos + n > m_size)
            return false;
        value = 0;
        for (unsigned i = 0; i < n; ++i, ++m_pos)
            value |= ((static_cast<std::uint32_t>(m_data[m_pos / 8]) >> (m_pos % 8)) & 1u) << i;
        return true;
    }
    std::size_t position() const { return m_pos; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

} // namespace

SessionClient::SessionClient(std::uint8_t host) : m_transport(host) {}

int SessionClient::connect(const std::string& password, std::uint32_t version, std::uint32_t* refusal)
{
    return m_transport.connect(password, version, refusal);
}

bool SessionClient::queueEvent(kelv::vh::StreamableEvent& event)
{
    // Serialized at once, so the caller's event may go away before flush() runs.
    BitStream s(1024);
    if (!event.serialize(&s))
        return false;
    const unsigned char* buffer = static_cast<const BitStream&>(s).getBuffer();
    std::vector<std::uint8_t> bits;
    for (unsigned i = 0; i < s.getBitSize(); ++i)
        bits.push_back(static_cast<std::uint8_t>((static_cast<unsigned>(buffer[i / 8]) >> (i % 8)) & 1u));
    m_eventBits.push_back(std::move(bits));
    ++m_queuedEvents;
    return true;
}

void SessionClient::queueAction(const kelv::vh::PlayerAction& action)
{
    // Keeps the newest three. flush() does not clear them, so a later flush sends them again.
    m_actions.push_back(action);
    if (m_actions.size() > 3)
        m_actions.erase(m_actions.begin());
}

bool SessionClient::flush()
{
    const bool actions = !m_actions.empty();
    const bool events = !m_eventBits.empty();
    if (!actions && !events)
        return false;
    Bits out;
    out.put((actions ? 1u : 0u) | (events ? 2u : 0u), 6);
    if (actions) {
        out.put(static_cast<std::uint32_t>(m_actions.size()), 4);
        const std::int32_t first = m_actions.front().index;
        const std::uint32_t magnitude = static_cast<std::uint32_t>(first < 0 ? -first : first);
        // The sign goes in the lowest bit and the magnitude above it: 5 is sent as 10, -5 as 11.
        // Only the oldest action's index is written.
        out.put((first < 0 ? 1u : 0u) | magnitude << 1, 32);
        for (const kelv::vh::PlayerAction& a : m_actions) {
            for (std::uint16_t axis : a.axes)
                out.put(axis, 12);
            out.put(a.buttons, 32);
        }
    }
    if (events) {
        out.put(static_cast<std::uint32_t>(m_eventBits.size()), 8);
        // Block numbers wrap in 5 bits: when m_nextBlock is 32, 0 is sent.
        out.put(static_cast<std::uint32_t>(m_nextBlock++ % 32), 5);
        out.put(0, 1);
        for (const auto& bits : m_eventBits)
            out.append(bits);
        m_eventBits.clear();
    }
    m_transport.sendData(out.bytes());
    // The whole payload is kept, actions included, so a resend carries the same block number and
    // the receiver can tell it is a copy.
    if (events)
        m_lastBlock = out.bytes();
    return true;
}

bool SessionClient::resendLastBlock()
{
    if (m_lastBlock.empty())
        return false;
    m_transport.sendData(m_lastBlock);
    return true;
}

void SessionClient::holdAcknowledgements(bool hold)
{
    m_holdAcknowledgements = hold;
    if (hold)
        return;
    for (const Datagram& d : m_unacknowledged)
        m_transport.noteReceived(d);
    if (!m_unacknowledged.empty())
        acknowledge();
    m_unacknowledged.clear();
}

// One zero byte is a payload whose mask announces nothing.
void SessionClient::acknowledge() { m_transport.sendData({0}); }

// True only for data datagrams, which are what the pumps acknowledge; pings and disconnects are
// dealt with here.
bool SessionClient::handle(const Datagram& d)
{
    if (d.type() == c_pingType) {
        // A ping answer acknowledges too.
        if (!m_holdAcknowledgements)
            m_transport.answerPing(d);
    } else if (d.type() == c_disconnectType && d.bytes.size() >= 12) {
        m_disconnectReason = d.u32At(8);
    } else if (d.type() == c_dataType && d.bytes.size() >= 9) {
        if (m_holdAcknowledgements)
            m_unacknowledged.push_back(d);
        else
            m_transport.noteReceived(d);
        ++m_dataDatagrams;
        // The payload's length is at byte 7 and the payload starts at byte 9. A length beyond the
        // datagram's end leaves the payload unread, though the datagram still counts as data.
        const std::size_t length = d.u16At(7);
        if (9 + length <= d.bytes.size())
            readPayload(d.bytes.data() + 9, length);
        return true;
    }
    return false;
}

bool SessionClient::pump(int attempts)
{
    bool data = false;
    Datagram d;
    // handle(d) stands left of the || so that it runs for every datagram even after data was seen;
    // one acknowledgement then answers the batch.
    for (int i = 0; i < attempts && m_transport.receive(d, 2); ++i)
        data = handle(d) || data;
    if (data && !m_holdAcknowledgements)
        acknowledge();
    return data;
}

bool SessionClient::pumpNow(bool acknowledgeData)
{
    bool data = false;
    Datagram d;
    while (m_transport.receiveNow(d))
        data = handle(d) || data;
    if (data && acknowledgeData && !m_holdAcknowledgements)
        acknowledge();
    return data;
}

void SessionClient::readPayload(const std::uint8_t* data, std::size_t size)
{
    // Two cursors over the same bytes: r checks the bounds of the block header and s decodes what
    // follows, so s must skip what r has read: 6 bits, then 8 + 5 + 1 = 14.
    Reader r(data, size);
    std::uint32_t mask = 0;
    if (!r.get(6, mask) || (mask & 1u) != 0)
        return;
    BitStream s(1024);
    s.set(data, static_cast<unsigned>(size));
    s.setMode(BSRead);
    s.skipBits(6);
    if ((mask & 2u) != 0) {
        std::uint32_t count = 0, index = 0, resent = 0;
        if (!r.get(8, count) || !r.get(5, index) || !r.get(1, resent))
            return;
        s.skipBits(14);
        // The events themselves: each through the maker of its id.
        std::vector<EventPtr> block;
        for (std::uint32_t i = 0; i < count; ++i) {
            const auto type = static_cast<GameEventType>(s.readUnsigned(kelv::vh::c_eventTypeBits));
            kelv::vh::GameEventMaker* maker = GameEvent::getEventMaker(type);
            EventPtr event(maker ? maker->createEvent() : nullptr);
            // An event that cannot be read has no known length, so nothing after it can be found:
            // the whole block is dropped and m_expected stays.
            if (!event || !event->deSerialize(&s))
                return;
            block.push_back(std::move(event));
        }
        // Steps ahead of the expected block, modulo 32: with 30 expected, block 1 is 3 ahead and
        // waits, while block 29 comes out as 31 and is treated as old. Up to 14 ahead is accepted.
        const int distance = (static_cast<int>(index) - m_expected % 32 + 32) % 32;
        // One already delivered, or a copy, is left out.
        if (distance <= 14 && !m_waiting.count(static_cast<int>(index)))
            m_waiting[static_cast<int>(index)] = std::move(block);
        // Delivers in order and stops at the first gap: if 5 and 6 came before 4, all three are
        // released when 4 arrives.
        for (auto it = m_waiting.find(m_expected % 32); it != m_waiting.end(); it = m_waiting.find(m_expected % 32)) {
            for (EventPtr& e : it->second)
                m_received.push_back(std::move(e));
            m_waiting.erase(it);
            ++m_expected;
        }
    }
    if ((mask & 4u) != 0 && !readGhostBlock(s))
        ++m_unreadableGhostBlocks;
}

bool SessionClient::readGhostBlock(BitStream& s)
{
    const std::uint32_t tick = s.readUnsigned(32);
    const unsigned count = s.readUnsigned(8);
    const bool control = s.readBool();
    if (s.hasError())
        return false;
    s.resetCompressionVector();
    kelv::sarn::Vec3 reference;
    if (control) {
        ControlRecord c;
        c.tick = tick;
        const unsigned size = s.readUnsigned(12);
        // The size counts from here, so fields this client does not decode can be skipped: a size
        // of 200 with 150 bits read skips 50. Reading past the size means the record was misread.
        const unsigned start = s.getBitPosition();
        c.actionIndex = s.readSigned(32);
        c.hit = s.readBool();
        const kelv::sarn::Vec3 position = s.readCompressedVector(1.0f);
        s.setCompressionVector(position);
        reference = position;
        c.networkId = static_cast<std::uint16_t>(s.readUnsigned(16));
        c.delta = s.readBool();
        c.slot = s.readUnsigned(3);
        const unsigned read = s.getBitPosition() - start;
        if (s.hasError() || read > size || (read < size && !s.skipBits(size - read)))
            return false;
        m_controlRecords.push_back(c);
    }
    for (unsigned i = 0; i < count; ++i) {
        GhostRecord g;
        g.tick = tick;
        g.reference = reference;
        g.action = s.readUnsigned(2);
        g.networkId = static_cast<std::uint16_t>(s.readUnsigned(16));
        // 1 is an update and 3 a removal; another value leaves the length of the rest unknown, so
        // the block is given up, though records already stored stay.
        if (s.hasError() || (g.action != 1 && g.action != 3))
            return false;
        if (g.action == 1) {
            g.reset = s.readBool();
            const unsigned size = s.readUnsigned(11);
            for (unsigned b = 0; b < size; ++b)
                g.bits.push_back(s.readBool() ? 1 : 0);
            if (s.hasError())
                return false;
            // m_ghosts holds the ids present now, while m_ghostRecords keeps the history, removals
            // included.
            m_ghosts.insert(g.networkId);
        } else {
            m_ghosts.erase(g.networkId);
        }
        m_ghostRecords.push_back(std::move(g));
    }
    return true;
}

void SessionClient::queueChat(const std::string& text, bool team, bool firstFlag, bool secondFlag)
{
    kelv::vh::ChatMessage message;
    message.text = text;
    message.target = team ? 0 : 1;
    message.firstFlag = firstFlag;
    message.secondFlag = secondFlag;
    message.playerId = m_transport.connectionId();
    std::size_t at = 0;
    // Pieces of at most 15 characters: 40 make 15, 15 and 10. The test stands at the end so that
    // an empty text still yields one fragment.
    do {
        const std::size_t n = std::min<std::size_t>(15, text.size() - at);
        kelv::vh::ChatFragmentEvent fragment(message, static_cast<int>(at), static_cast<int>(n), at == 0);
        queueEvent(fragment);
        at += n;
    } while (at < text.size());
}

void SessionClient::collectChat()
{
    for (auto it = m_received.begin(); it != m_received.end();) {
        if ((*it)->getType() != kelv::vh::GEChatFragment) {
            ++it;
            continue;
        }
        const auto& f = static_cast<const kelv::vh::ChatFragmentEvent&>(**it);
        if (f.first) {
            m_partialChat = kelv::vh::ChatMessage();
            m_partialChat.target = f.targetIsZero ? 0 : 1;
            m_partialChat.playerId = f.playerId;
            m_partialChat.firstFlag = f.noPlayer;
            m_partialChat.secondFlag = f.secondFlag;
            m_chatLength = f.totalLength;
            m_chatOpen = true;
        }
        // A fragment with no message open is dropped; the message is complete once its text
        // reaches the total length given by its first fragment.
        if (m_chatOpen) {
            m_partialChat.text.append(f.text, std::min<std::size_t>(f.fragmentLength, 15));
            if (m_partialChat.text.size() >= m_chatLength) {
                m_chat.push_back(m_partialChat);
                m_chatOpen = false;
            }
        }
        it = m_received.erase(it);
    }
}

bool SessionClient::waitForChat(kelv::vh::ChatMessage& message, int attempts)
{
    // Looks attempts + 1 times and pumps in between, so with 0 attempts it only checks what has
    // arrived.
    for (int i = 0; i <= attempts; ++i) {
        collectChat();
        if (!m_chat.empty()) {
            message = m_chat.front();
            m_chat.erase(m_chat.begin());
            return true;
        }
        if (i < attempts)
            pump();
    }
    return false;
}

std::uint32_t GhostRecord::leading(unsigned n) const
{
    return field(0, n);
}

std::uint32_t GhostRecord::field(unsigned start, unsigned n) const
{
    // Bits past the end read as zero. With bits 1, 0, 1, 1, field(1, 3) takes 0, 1, 1 and gives 6;
    // n may be at most 32.
    std::uint32_t value = 0;
    for (unsigned i = 0; i < n && start + i < bits.size(); ++i)
        value |= static_cast<std::uint32_t>(bits[start + i]) << i;
    return value;
}

std::vector<const GhostRecord*> SessionClient::updatesOf(std::uint16_t networkId) const
{
    // The pointers lead into m_ghostRecords: forgetGhostRecords() ends them, and reading more
    // records may.
    std::vector<const GhostRecord*> out;
    for (const GhostRecord& g : m_ghostRecords)
        if (g.networkId == networkId && g.action == 1)
            out.push_back(&g);
    return out;
}

void SessionClient::forgetGhostRecords()
{
    m_ghostRecords.clear();
    m_controlRecords.clear();
}

bool SessionClient::waitForGhost(std::uint16_t networkId, int attempts)
{
    for (int i = 0; i <= attempts; ++i) {
        // A removal or an older record matches too, so forget the records first to wait for a new
        // one.
        for (const GhostRecord& g : m_ghostRecords)
            if (g.networkId == networkId)
                return true;
        if (i < attempts)
            pump();
    }
    return false;
}

EventPtr SessionClient::waitFor(GameEventType type, int attempts)
{
    for (int i = 0; i <= attempts; ++i) {
        for (auto it = m_received.begin(); it != m_received.end(); ++it)
            if ((*it)->getType() == type) {
                EventPtr found = std::move(*it);
                m_received.erase(it);
                return found;
            }
        if (i < attempts)
            pump();
    }
    return nullptr;
}

std::uint32_t SessionClient::challengeWord(const kelv::vh::StreamableEvent& challenge)
{
    const char* letters = static_cast<const kelv::vh::ChallengeEvent&>(challenge).challenge;
    std::uint32_t word = 0;
    // First letter lowest: the letters abcd give 0x64636261.
    for (int i = 3; i >= 0; --i)
        word = word << 8 | static_cast<unsigned char>(letters[i]);
    return word;
}

void SessionClient::send(std::initializer_list<kelv::vh::StreamableEvent*> events)
{
    for (kelv::vh::StreamableEvent* event : events)
        queueEvent(*event);
    flush();
}

std::uint32_t SessionClient::greet(std::uint32_t version, std::string* serverName)
{
    using namespace kelv::vh;
    if (connect("", version) < 0)
        return 0;
    // waitFor leaves events of other types in m_received, so the three may arrive in whatever
    // order.
    EventPtr info = waitFor(GEServerInfoEvent);
    EventPtr info2 = waitFor(GEServerInfoEvent2);
    EventPtr challenge = waitFor(GEChallenge);
    if (!info || !info2 || !challenge)
        return 0;
    if (serverName)
        *serverName = static_cast<ServerInfoEvent2*>(info2.get())->serverName;
    return challengeWord(*challenge);
}

std::vector<EventPtr> SessionClient::takeEvents()
{
    std::vector<EventPtr> out = std::move(m_received);
    m_received.clear();
    return out;
}

} // namespace vhtest
