#pragma once
// The transport's state for one peer: sequence numbers of both directions with
// the acknowledgement mask, the send buffer and receive queue, one delivery
// report per data datagram sent, and traffic statistics. Nothing is sent again:
// the game layer learns of losses from the reports. Callers hold the
// transport's connection lock.
#include <array>
#include <cstdint>
#include <vector>

#include "io/Clock.h"
#include "net/ISocket.h"
#include "net/PResult.h"
#include "net/Packet.h"
#include "net/PacketBuffer.h"
#include "net/PacketQueue.h"

namespace kelv::sarn::io {

struct CONNSTATSENTRY {
    float bytesSent = 0;
    float bytesReceived = 0;
    float packetsSent = 0;
    float packetsReceived = 0;
    float incomingLost = 0;
    float outgoingLost = 0;
    std::uint32_t reserved[2] = {0, 0};
    std::uint32_t roundTripTime = 0;
};

// d(a, b) on 6-bit sequence numbers.
inline unsigned sequenceDistance(unsigned a, unsigned b) { return (a - b) & 63u; }

class SWConnection {
public:
    enum State { Accepted = 1, Connected = 2 };
    static constexpr std::uint32_t c_recvQueueSize = 256;
    static constexpr std::uint32_t c_sendBufferSize = 32;
    static constexpr unsigned c_window = 30;
    // Delivery reports that nobody reads are dropped oldest first past this.
    static constexpr std::uint32_t c_reportCapacity = 256;

    explicit SWConnection(IClock& clock = systemClock());
    SWConnection(const SWConnection&) = delete;
    SWConnection& operator=(const SWConnection&) = delete;

    void reset();
    const kelv::network::ISocket::Address& getPeerAddress() const { return m_peer; }
    void setPeerAddress(const kelv::network::ISocket::Address& address);
    void setConnectionId(int id) { m_connectionId = id; }
    int getConnectionId() const { return m_connectionId; }

    PResult addPacketToSendBuffer(const unsigned char* bytes, unsigned int size, unsigned int flags);
    PResult flushSendBuffers();
    PResult send(kelv::network::ISocket* socket);
    // What send would send, appended to the batch instead; the bytes stay
    // valid until the next packet is added to the send buffer.
    PResult takeSendable(std::vector<kelv::network::ISocket::Outgoing>& batch);
    bool confirmPacket(unsigned ackSequence, std::uint32_t ackMask);
    bool getPacketDeliveryStatus(bool& delivered);

    // A data datagram from the peer (its size already checked by the caller).
    PResult handleDataPacket(const Packet& packet);
    // The same for a datagram read into a slot of newPacketSlot: when it is
    // queued, the queue keeps that slot and packet.data gets one in exchange.
    PResult takeDataPacket(Packet& packet);
    // A ping or answer whose sequence field names the peer's last data datagram.
    PResult announceSequence(unsigned sequence);
    bool addPacketToRecvQueue(const Packet& packet);
    // Queues a record that carries only a result code.
    bool queueEvent(PResult result);
    PResult getPacketFromRecvQueue(unsigned char* buffer, unsigned int& size);

    // The datagram (13 or 17 bytes) has its byte 0 and clock fields filled.
    PResult sendPingRequest(unsigned char* packet, kelv::network::ISocket* socket);
    PResult sendPingResponse(unsigned char* packet, kelv::network::ISocket* socket);
    void recordRoundTrip(std::uint32_t ms);

    void updateStats();
    bool getConnectionStats(CONNSTATSENTRY& entry) const;
    void setStatsEnabled(bool on) { m_statsEnabled = on; }
    bool getStatsEnabled() const { return m_statsEnabled; }

    int state = 0;
    bool holdsReservedSlot = false;
    std::uint32_t lastReceiveTime = 0;
    std::uint32_t lastPingTime = 0;
    // The peer said goodbye: nothing more is taken from it.
    bool peerDisconnected = false;

    std::uint32_t getLastRoundTrip() const { return m_rttLast; }
    std::uint32_t getMinRoundTrip() const { return m_rttMin; }
    std::uint32_t getMaxRoundTrip() const { return m_rttMax; }
    std::uint32_t getRoundTripCount() const { return m_rttCount; }
    unsigned getLastReceivedSequence() const { return m_lastReceived; }
    unsigned getLastAcknowledgedSequence() const { return m_lastAcknowledged; }
    std::uint32_t getReceiveMask() const { return m_receiveMask; }
    int getLastSentSequence() const { return m_lastSent; }
    std::uint32_t getPacketsSent() const { return m_packetsSent; }
    std::uint32_t getPacketsReceived() const { return m_packetsReceived; }
    std::uint32_t getPacketsAccepted() const { return m_packetsAccepted; }
    std::uint32_t getIncomingLost() const { return m_incomingLost; }
    std::uint32_t getOutgoingLost() const { return m_outgoingLost; }
    std::uint32_t getWindowFullCount() const { return m_windowFull; }
    std::uint32_t getSendBufferCount() const { return m_sendBuffer.getCount(); }
    std::uint32_t getRecvQueueCount() const { return m_recvQueue.getCount(); }
    std::uint32_t getReportCount() const { return m_reportCount; }
    // The bit of the owner's word that each entry of the receive queue sets,
    // so that the owner's reads pass over connections with nothing queued.
    void setQueuedFlag(std::uint64_t* word, std::uint64_t bit)
    {
        m_queuedWord = word;
        m_queuedBit = bit;
    }

private:
    void flagQueued()
    {
        if (m_queuedWord)
            *m_queuedWord |= m_queuedBit;
    }
    // Marks the sequences up to seq as arrived (or lost), shifting the mask.
    void advanceReceived(unsigned seq, bool arrived);
    PResult acceptDataPacket(Packet& packet, bool exchange);
    void addReport(bool delivered);
    // The front of the send buffer, its acknowledgement stamped, when the
    // window lets it go; popSent counts it sent and drops it.
    PResult takeFront(Packet*& packet);
    void popSent(const Packet& packet);
    PResult sendPing(unsigned char* packet, std::size_t size, std::size_t validOffset,
                     kelv::network::ISocket* socket);
    std::uint32_t nowMs() const;

    IClock& m_clock;
    static constexpr int c_historyLength = 10;
    std::vector<CONNSTATSENTRY> m_history;
    float m_prev[6] = {0, 0, 0, 0, 0, 0};
    std::uint32_t m_lastSampleTime = 0;
    bool m_statsEnabled = true;
    int m_nextHistorySlot = 0;
    PacketQueue m_recvQueue;
    std::uint64_t* m_queuedWord = nullptr;
    std::uint64_t m_queuedBit = 0;
    PacketBuffer m_sendBuffer;
    Packet m_outgoing;
    unsigned char m_outgoingData[1473];
    std::uint32_t m_nextSendSequence = 1;
    unsigned m_lastReceived = 0;
    unsigned m_lastAcknowledged = 0;
    int m_lastSent = -1;
    std::uint32_t m_packetsSent = 0;
    std::uint32_t m_packetsReported = 0;
    std::uint32_t m_packetsReceived = 0;
    std::uint32_t m_packetsAccepted = 0;
    std::uint32_t m_bytesSent = 0;
    std::uint32_t m_bytesReceived = 0;
    std::uint32_t m_incomingLost = 0;
    std::uint32_t m_outgoingLost = 0;
    std::uint32_t m_windowFull = 0;
    std::uint32_t m_rttLast = 0;
    std::uint32_t m_rttMin = 0xFFFFFFFFu;
    std::uint32_t m_rttSum = 0;
    std::uint32_t m_rttCount = 0;
    std::uint32_t m_rttMax = 0;
    int m_connectionId = -1;
    kelv::network::ISocket::Address m_peer;
    double m_startTime = 0;
    std::uint32_t m_receiveMask = 0;
    std::array<bool, c_reportCapacity> m_reports{};
    std::uint32_t m_reportFront = 0;
    std::uint32_t m_reportCount = 0;
};

} // namespace kelv::sarn::io
