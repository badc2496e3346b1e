/*
 * Turns payloads into numbered datagrams for one peer and the peer's datagrams back into payloads.
 * Outgoing data gets a header and a 6-bit sequence number, waits in the send buffer and leaves
 * through send or takeSendable while the window allows. On leaving it is stamped with the newest
 * sequence received and a 32-bit arrival mask; the same stamp from the peer reaches confirmPacket
 * through acceptDataPacket and becomes delivery reports. Accepted datagrams and bare result codes
 * share the receive queue, which getPacketFromRecvQueue empties one record per call. The
 * connection id must be set before data is queued for sending.
 */
#include "net/SWConnection.h"

#include <cstring>

#include "base/Debug.h"
#include "net/PacketHeader.h"

namespace kelv::sarn::io {

using kelv::network::ISocket;

SWConnection::SWConnection(IClock& clock)
    : m_clock(clock), m_recvQueue(c_recvQueueSize), m_sendBuffer(c_sendBufferSize)
{
    if (!m_recvQueue.isValid())
        Debug(c_DTError) << "Failed to create recv queue";
    if (!m_sendBuffer.isValid())
        Debug(c_DTError) << "Failed to create send buffer";
    // Set once here, because reset clears the staging packet's size, offset and sequence but
    // leaves this pointer alone.
    m_outgoing.data = m_outgoingData;
    m_peer.makeEmpty();
    reset();
}

// Puts sequences, counters and queues back to the start of a conversation, while the peer address
// and connection id stay. The first datagram gets sequence 1 against a last acknowledged 0, a
// distance of 1, so both ends have to begin from this same state.
void SWConnection::reset()
{
    m_recvQueue.clear();
    m_sendBuffer.clear();
    m_reportFront = m_reportCount = 0;
    m_outgoing.size = 0;
    m_outgoing.offset = 0;
    m_outgoing.sequence = 0;
    m_nextSendSequence = 1;
    m_lastReceived = 0;
    m_lastAcknowledged = 0;
    m_receiveMask = 0;
    m_packetsSent = m_packetsReported = m_packetsReceived = m_packetsAccepted = 0;
    m_bytesSent = m_bytesReceived = 0;
    m_incomingLost = m_outgoingLost = m_windowFull = 0;
    m_rttLast = m_rttSum = m_rttCount = m_rttMax = 0;
    m_rttMin = 0xFFFFFFFFu;
    // The previous totals must fall to zero together with the counters, or the next sample in
    // updateStats would yield negative rates.
    for (float& p : m_prev)
        p = 0;
    // Sample times count from m_startTime, so both change together; an old sample time against a
    // new start would make the unsigned difference wrap.
    m_lastSampleTime = 0;
    m_startTime = m_clock.now();
}

void SWConnection::setPeerAddress(const ISocket::Address& address)
{
    // At most 16 bytes are taken; a shorter address is padded with the zeros of makeEmpty.
    const std::size_t n = address.length < 16 ? address.length : 16;
    m_peer.makeEmpty();
    std::memcpy(m_peer.bytes, address.bytes, n);
}

PResult SWConnection::addPacketToSendBuffer(const unsigned char* bytes, unsigned int size, unsigned int)
{
    if (m_connectionId == -1) {
        Debug(c_DTError) << "connection ID must be set";
        return PRFailed;
    }
    // The sum is formed in size_t, so a size near the 32-bit limit cannot wrap round and pass the
    // check.
    if (std::size_t(size) + c_dataHeaderSize > c_maxDatagramSize) {
        Debug(c_DTError) << formatString("Packet to big %d, packet splitting is not supported.", size);
        return PRPacketTooBig;
    }
    const std::uint8_t seq = static_cast<std::uint8_t>(m_nextSendSequence & 63u);
    unsigned char* d = m_outgoing.data;
    PacketHeader::writeStart(d, static_cast<std::uint8_t>(m_connectionId), PTData, seq);
    putU16(d + 7, static_cast<std::uint16_t>(size));
    // An empty payload may come with a null pointer, which memcpy must not be given.
    if (size)
        std::memcpy(d + c_dataHeaderSize, bytes, size);
    m_outgoing.size = size + static_cast<std::uint32_t>(c_dataHeaderSize);
    // Offset 7 is where the 16-bit payload length sits; the receiving side uses the same offset.
    m_outgoing.offset = 7;
    m_outgoing.sequence = seq;
    const bool queued = m_sendBuffer.pushBack(m_outgoing);
    // Size 0 marks the staging packet as empty, so that flushSendBuffers does not queue it a
    // second time.
    m_outgoing.size = 0;
    if (!queued)
        return PRSendBufferOverflow;
    // The number is used up only once the packet is queued. After an overflow the next packet gets
    // the same number, so the peer sees no gap that it would count as a loss.
    ++m_nextSendSequence;
    return PROk;
}

PResult SWConnection::flushSendBuffers()
{
    if (m_outgoing.size == 0)
        return PROk;
    const bool queued = m_sendBuffer.pushBack(m_outgoing);
    m_outgoing.size = 0;
    return queued ? PROk : PRFailed;
}

// Sends until the buffer is empty or the window closes; PRSendBufferOverflow means packets are
// still waiting for an acknowledgement. A packet the socket refuses stays at the front, since
// popSent runs only after a successful send, and the next call tries it again with a fresh stamp.
PResult SWConnection::send(ISocket* socket)
{
    if (!socket)
        return PRInvalidParam;
    flushSendBuffers();
    socket->setPeerAddress(m_peer);
    Packet* p = nullptr;
    PResult r;
    while ((r = takeFront(p)) == PROk) {
        if (!socket->send(p->data, static_cast<int>(p->size)))
            return PRSocketFailed;
        popSent(*p);
    }
    if (r == PRSendBufferOverflow)
        return r;
    updateStats();
    return PROk;
}

// Packets count as sent as soon as they are in the batch, so the caller has to pass the whole
// batch on to the socket.
PResult SWConnection::takeSendable(std::vector<ISocket::Outgoing>& batch)
{
    flushSendBuffers();
    Packet* p = nullptr;
    PResult r;
    while ((r = takeFront(p)) == PROk) {
        batch.push_back(ISocket::Outgoing{p->data, p->size, m_peer});
        popSent(*p);
    }
    if (r == PRSendBufferOverflow)
        return r;
    updateStats();
    return PROk;
}

PResult SWConnection::takeFront(Packet*& packet)
{
    packet = m_sendBuffer.getFront();
    if (packet == nullptr)
        return PRNoPacket;
    // With 60 acknowledged last, sequence 26 is at distance 30 and may go, while 27 is at 31 and
    // waits. The limit keeps unacknowledged packets within the 32 bits of the peer's mask and
    // below the distance at which confirmPacket takes a sequence for an old one.
    if (sequenceDistance(packet->sequence, m_lastAcknowledged) > c_window) {
        ++m_windowFull;
        return PRSendBufferOverflow;
    }
    // Stamped on leaving rather than on queueing, so a packet that waited still carries the latest
    // receive state.
    PacketHeader::stampAck(packet->data, static_cast<std::uint8_t>(m_lastReceived), m_receiveMask);
    return PROk;
}

void SWConnection::popSent(const Packet& packet)
{
    m_lastSent = static_cast<int>(packet.sequence);
    ++m_packetsSent;
    m_bytesSent += packet.size;
    m_sendBuffer.popFront();
}

// Adds one report for each sequence after the last acknowledged up to ackSequence, oldest first.
// Bit i of the mask stands for ackSequence - i: going from 5 to 8 gives d = 3 and reads bits 2, 1
// and 0 for sequences 6, 7 and 8. False means the acknowledgement is impossible and nothing was
// changed.
bool SWConnection::confirmPacket(unsigned ackSequence, std::uint32_t ackMask)
{
    ackSequence &= 63u;
    const unsigned d = sequenceDistance(ackSequence, m_lastAcknowledged);
    // A distance above 31 is an acknowledgement older than the one already handled, which is
    // normal when datagrams overtake each other.
    if (d > 31)
        return true;
    // Refused whole, before anything is appended: the peer cannot report
    // datagrams that were never sent.
    if (std::uint64_t(m_packetsReported) + d > m_packetsSent)
        return false;
    m_lastAcknowledged = ackSequence;
    for (int i = static_cast<int>(d) - 1; i >= 0; --i) {
        const bool delivered = (ackMask >> i) & 1u;
        addReport(delivered);
        if (!delivered)
            ++m_outgoingLost;
        ++m_packetsReported;
    }
    return true;
}

void SWConnection::addReport(bool delivered)
{
    if (m_reportCount == c_reportCapacity) {
        m_reportFront = (m_reportFront + 1) % c_reportCapacity;
        --m_reportCount;
    }
    // With the front at 250 and 10 reports held, the next goes to slot 260 % 256 = 4.
    m_reports[(m_reportFront + m_reportCount) % c_reportCapacity] = delivered;
    ++m_reportCount;
}

// Reports come out in sending order without a sequence number, so the caller matches them to its
// packets by counting.
bool SWConnection::getPacketDeliveryStatus(bool& delivered)
{
    if (m_reportCount == 0)
        return false;
    delivered = m_reports[m_reportFront];
    m_reportFront = (m_reportFront + 1) % c_reportCapacity;
    --m_reportCount;
    return true;
}

// Callers pass a sequence 1 to 31 ahead, which keeps the shift below the width of the mask. Going
// from 5 to 8 counts 6 and 7 as lost and leaves them as zeros in bits 2 and 1, with 8 in bit 0.
void SWConnection::advanceReceived(unsigned seq, bool arrived)
{
    const unsigned g = sequenceDistance(seq, m_lastReceived);
    if (g > 1) {
        m_incomingLost += g - 1;
        m_receiveMask <<= (g - 1);
    }
    m_lastReceived = seq;
    m_receiveMask = (m_receiveMask << 1) | (arrived ? 1u : 0u);
    if (!arrived)
        ++m_incomingLost;
}

PResult SWConnection::handleDataPacket(const Packet& packet)
{
    // Works on its own record, because acceptDataPacket writes offset, sequence and result into
    // the one it is given.
    Packet record = packet;
    return acceptDataPacket(record, false);
}

PResult SWConnection::takeDataPacket(Packet& packet) { return acceptDataPacket(packet, true); }

PResult SWConnection::acceptDataPacket(Packet& packet, bool exchange)
{
    ++m_packetsReceived;
    if (packet.size < c_headerSize)
        return PRIgnored;
    PacketHeader h;
    PacketHeader::read(packet.data, packet.size, h);
    const unsigned seq = h.sequence;
    // Duplicates and late datagrams end here, before their acknowledgement is read. With 10
    // received last, sequence 9 is at distance 63; it was already marked when 10 arrived.
    if (seq == m_lastReceived || sequenceDistance(seq, m_lastReceived) > 31)
        return PRIgnored;
    if (!confirmPacket(h.ackSequence, h.ackMask))
        queueEvent(PRDisconnect);
    if (m_recvQueue.isFull()) {
        // Without room the datagram is recorded as lost, so the peer's delivery report agrees with
        // what the reader here will get.
        advanceReceived(seq, false);
        return PRRecvBufferOverflow;
    }
    advanceReceived(seq, true);
    ++m_packetsAccepted;
    m_bytesReceived += packet.size;
    packet.offset = 7;
    packet.sequence = seq;
    packet.result = PROk;
    if (exchange)
        m_recvQueue.insertExchanging(packet);
    else
        m_recvQueue.insert(packet);
    flagQueued();
    return PROk;
}

// Reveals a loss at the end of a burst, which no later data datagram would show. If the announced
// datagram arrives after all, acceptDataPacket ignores it as already passed.
PResult SWConnection::announceSequence(unsigned sequence)
{
    sequence &= 63u;
    if (sequence == m_lastReceived || sequenceDistance(sequence, m_lastReceived) > 31)
        return PRIgnored;
    advanceReceived(sequence, false);
    return PROk;
}

bool SWConnection::addPacketToRecvQueue(const Packet& packet)
{
    flagQueued();
    return m_recvQueue.insert(packet);
}

bool SWConnection::queueEvent(PResult result)
{
    Packet event;
    event.result = result;
    flagQueued();
    return m_recvQueue.insert(event);
}

// Takes one record off the queue, whatever its result, so a malformed one cannot block those
// behind it. The buffer must have room for c_maxPayloadSize bytes.
PResult SWConnection::getPacketFromRecvQueue(unsigned char* buffer, unsigned int& size)
{
    Packet* p = m_recvQueue.getFront();
    if (!p)
        return PRNoPacket;
    PResult result = PROk;
    size = 0;
    if (p->result != PROk) {
        result = p->result;
    } else if (p->size != 0) {
        // Never copy more than the record brought or a payload may hold.
        const std::size_t length = p->offset + 2u <= p->size ? getU16(p->data + p->offset) : 0;
        // With offset 7 the payload starts at byte 9, so a record of 29 bytes can hold a length of
        // at most 20.
        if (length == 0 || length > c_maxPayloadSize || p->offset + 2u + length > p->size) {
            result = PRFailed;
        } else {
            std::memcpy(buffer, p->data + p->offset + 2, length);
            size = static_cast<unsigned int>(length);
        }
    }
    // The slot is used again, so an event's code must not stay behind in it.
    p->result = PROk;
    m_recvQueue.popFront();
    return result;
}

PResult SWConnection::sendPing(unsigned char* packet, std::size_t size, std::size_t validOffset, ISocket* socket)
{
    if (!socket)
        return PRInvalidParam;
    // The upper two bits of the byte are kept. Before any data was sent, -1 becomes 63 here, and
    // the byte at validOffset tells the peer not to use it.
    packet[1] = static_cast<unsigned char>((packet[1] & 0xC0) | (static_cast<unsigned>(m_lastSent) & 63u));
    PacketHeader::stampAck(packet, static_cast<std::uint8_t>(m_lastReceived), m_receiveMask);
    packet[validOffset] = m_lastSent != -1 ? 1 : 0;
    socket->setPeerAddress(m_peer);
    return socket->send(packet, static_cast<int>(size)) ? PROk : PRSocketFailed;
}

PResult SWConnection::sendPingRequest(unsigned char* packet, ISocket* socket)
{
    return sendPing(packet, c_pingRequestSize, 12, socket);
}

PResult SWConnection::sendPingResponse(unsigned char* packet, ISocket* socket)
{
    return sendPing(packet, c_pingResponseSize, 16, socket);
}

void SWConnection::recordRoundTrip(std::uint32_t ms)
{
    ++m_rttCount;
    m_rttLast = ms;
    if (ms > m_rttMax)
        m_rttMax = ms;
    else if (ms < m_rttMin)
        m_rttMin = ms;
    m_rttSum += ms;
}

std::uint32_t SWConnection::nowMs() const
{
    const double elapsed = (m_clock.now() - m_startTime) * 1000.0;
    // A clock that stepped back gives 0, since converting a negative double to unsigned is
    // undefined.
    return elapsed > 0 ? static_cast<std::uint32_t>(elapsed) : 0u;
}

void SWConnection::updateStats()
{
    if (!m_statsEnabled)
        return;
    if (m_history.empty())
        m_history.assign(c_historyLength, CONNSTATSENTRY());
    const std::uint32_t now = nowMs();
    const std::uint32_t dt = now - m_lastSampleTime;
    if (dt <= 499)
        return;
    // Scales a difference to one second: 3000 more bytes after 500 ms give a factor of 2 and a
    // rate of 6000.
    const float f = 1000.0f / static_cast<float>(dt);
    const float current[6] = {float(m_bytesSent),       float(m_bytesReceived), float(m_packetsSent),
                              float(m_packetsReceived), float(m_incomingLost),  float(m_outgoingLost)};
    CONNSTATSENTRY& e = m_history[static_cast<std::size_t>(m_nextHistorySlot)];
    float* rates[6] = {&e.bytesSent, &e.bytesReceived, &e.packetsSent, &e.packetsReceived, &e.incomingLost, &e.outgoingLost};
    for (int i = 0; i < 6; ++i) {
        *rates[i] = (current[i] - m_prev[i]) * f;
        m_prev[i] = current[i];
    }
    e.roundTripTime = m_rttLast;
    m_lastSampleTime = now;
    m_nextHistorySlot = (m_nextHistorySlot + 1) % c_historyLength;
}

// Averages over all ten slots, and those not yet filled count as zero: a single sample of 6000
// bytes per second reads as 600.
bool SWConnection::getConnectionStats(CONNSTATSENTRY& entry) const
{
    if (!m_statsEnabled || m_history.empty())
        return false;
    entry = CONNSTATSENTRY();
    std::uint64_t rtt = 0;
    for (const CONNSTATSENTRY& e : m_history) {
        entry.bytesSent += e.bytesSent;
        entry.bytesReceived += e.bytesReceived;
        entry.packetsSent += e.packetsSent;
        entry.packetsReceived += e.packetsReceived;
        entry.incomingLost += e.incomingLost;
        entry.outgoingLost += e.outgoingLost;
        rtt += e.roundTripTime;
    }
    const float n = static_cast<float>(m_history.size());
    entry.bytesSent /= n;
    entry.bytesReceived /= n;
    entry.packetsSent /= n;
    entry.packetsReceived /= n;
    entry.incomingLost /= n;
    entry.outgoingLost /= n;
    entry.roundTripTime = static_cast<std::uint32_t>(rtt / m_history.size());
    return true;
}

} // namespace kelv::sarn::io
