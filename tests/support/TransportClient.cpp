#include "support/TransportClient.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/LittleEndianReader.h"
#include "support/ServerWatch.h"

namespace vhtest {

std::uint8_t Datagram::ackSequence() const
{
    if (bytes.size() < 3)
        return 0;
    return static_cast<std::uint8_t>((bytes[1] >> 6) | ((bytes[2] & 0x0F) << 2));
}

std::uint32_t Datagram::u32At(std::size_t o) const
{
    return kelv::sarn::LittleEndianReader(bytes).seek(o).u32();
}

std::uint16_t Datagram::u16At(std::size_t o) const
{
    return kelv::sarn::LittleEndianReader(bytes).seek(o).u16();
}

namespace {

void put32(std::vector<std::uint8_t>& d, std::size_t o, std::uint32_t v)
{
    for (std::size_t i = 0; i < 4; ++i)
        d[o + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

} // namespace

TransportClient::TransportClient(std::uint8_t host)
{
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_fd < 0)
        return;
    sockaddr_in a;
    std::memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK - 1 + host);
    socklen_t n = sizeof a;
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_port = ntohs(a.sin_port);
}

TransportClient::~TransportClient()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool TransportClient::sendRaw(const std::vector<std::uint8_t>& bytes)
{
    sockaddr_in to;
    std::memset(&to, 0, sizeof to);
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(m_serverPort);
    return ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) ==
           static_cast<ssize_t>(bytes.size());
}

bool TransportClient::receiveNow(Datagram& out)
{
    std::uint8_t buffer[2048];
    for (;;) {
        sockaddr_in from;
        socklen_t size = sizeof from;
        const ssize_t n = ::recvfrom(m_fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &size);
        if (n < 0)
            return false;
        if (fromServer(from)) {
            out.bytes.assign(buffer, buffer + n);
            return true;
        }
    }
}

bool TransportClient::fromServer(const sockaddr_in& from) const
{
    // Tests run side by side on loopback: a server of another test that says
    // goodbye to a client of its own, gone since, reaches whoever took that
    // client's port next.
    return m_serverPort == 0 || ntohs(from.sin_port) == m_serverPort;
}

bool TransportClient::receive(Datagram& out, int attempts)
{
    for (int i = 0; i < attempts; ++i) {
        if (receiveNow(out))
            return true;
        // What an ended program sent is in the socket already.
        if (watchedServerExited())
            return false;
        if (m_pump)
            m_pump();
        pollfd p{m_fd, POLLIN, 0};
        ::poll(&p, 1, m_pump ? 5 : 100);
    }
    return false;
}

bool TransportClient::receiveType(std::uint8_t type, Datagram& out, int attempts)
{
    for (int i = 0; i < attempts; ++i) {
        if (!receive(out, attempts))
            return false;
        if (out.type() == type)
            return true;
        if (out.type() == 7)
            answerPing(out);
    }
    return false;
}

int TransportClient::drain()
{
    int count = 0;
    for (Datagram d; receiveNow(d);)
        ++count;
    return count;
}

void TransportClient::putHeader(std::vector<std::uint8_t>& d, std::uint8_t type, std::uint8_t sequence, bool ack) const
{
    d[0] = m_id;
    d[1] = sequence & 0x3F;
    d[2] = static_cast<std::uint8_t>(type << 4);
    if (ack) {
        d[1] = static_cast<std::uint8_t>(d[1] | ((m_lastReceived & 3) << 6));
        d[2] = static_cast<std::uint8_t>(d[2] | ((m_lastReceived >> 2) & 0x0F));
        put32(d, 3, m_receiveMask);
    }
}

void TransportClient::sendConnectRequest(const std::string& password, std::uint32_t version, std::uint32_t protocol,
                                         const std::string& reconnect)
{
    std::vector<std::uint8_t> d(84, 0);
    putHeader(d, 1, 0, false);
    put32(d, 8, protocol);
    put32(d, 12, version);
    std::memcpy(d.data() + 16, password.data(), password.size() < 64 ? password.size() : 64);
    std::memcpy(d.data() + 80, reconnect.data(), reconnect.size() < 4 ? reconnect.size() : 4);
    sendRaw(d);
}

void TransportClient::sendAcceptAck(std::uint8_t id)
{
    m_id = id;
    std::vector<std::uint8_t> d(8, 0);
    putHeader(d, 4, 0, false);
    sendRaw(d);
}

int TransportClient::connect(const std::string& password, std::uint32_t version, std::uint32_t* refusal,
                             const std::string& reconnect)
{
    m_lastRefusal = 0;
    for (int attempt = 0; attempt < m_connectTries; ++attempt) {
        sendConnectRequest(password, version, 4098, reconnect);
        Datagram reply;
        for (int i = 0; i < 5; ++i) {
            if (!receive(reply))
                break;
            if (reply.type() == 3 && reply.bytes.size() == 16) {
                m_lastRefusal = reply.u32At(8);
                if (refusal)
                    *refusal = m_lastRefusal;
                return -1;
            }
            if (reply.type() == 2 && reply.bytes.size() == 13) {
                sendAcceptAck(reply.bytes[8]);
                if (m_pump)
                    m_pump();
                return reply.bytes[8];
            }
        }
    }
    return -1;
}

void TransportClient::sendData(const std::vector<std::uint8_t>& payload)
{
    std::vector<std::uint8_t> d(9 + payload.size(), 0);
    putHeader(d, 15, m_nextSequence, true);
    d[7] = static_cast<std::uint8_t>(payload.size());
    d[8] = static_cast<std::uint8_t>(payload.size() >> 8);
    if (!payload.empty())
        std::memcpy(d.data() + 9, payload.data(), payload.size());
    sendRaw(d);
    m_lastSent = m_nextSequence;
    m_sentData = true;
    m_nextSequence = static_cast<std::uint8_t>((m_nextSequence + 1) & 63);
}

void TransportClient::sendPingRequest(std::uint32_t time)
{
    std::vector<std::uint8_t> d(13, 0);
    putHeader(d, 7, m_lastSent, true);
    put32(d, 8, time);
    d[12] = m_sentData ? 1 : 0;
    sendRaw(d);
}

void TransportClient::answerPing(const Datagram& ping, std::uint32_t ownTime)
{
    std::vector<std::uint8_t> d(17, 0);
    putHeader(d, 8, m_lastSent, true);
    put32(d, 8, ping.u32At(8));
    put32(d, 12, ownTime);
    d[16] = m_sentData ? 1 : 0;
    sendRaw(d);
}

void TransportClient::sendDisconnect(std::uint32_t reason, const std::string& text)
{
    std::vector<std::uint8_t> d(524, 0);
    putHeader(d, 5, 0, false);
    put32(d, 8, reason);
    std::memcpy(d.data() + 12, text.data(), text.size() < 512 ? text.size() : 512);
    sendRaw(d);
}

void TransportClient::sendServerInfoRequest()
{
    std::vector<std::uint8_t> d(7, 0);
    putHeader(d, 9, 0, false);
    sendRaw(d);
}

void TransportClient::noteReceived(const Datagram& data)
{
    const std::uint8_t seq = data.sequence();
    const unsigned g = (seq - m_lastReceived) & 63u;
    if (g == 0 || g > 31)
        return;
    m_receiveMask = g >= 32 ? 0 : m_receiveMask << g;
    m_receiveMask |= 1u;
    m_lastReceived = seq;
}

} // namespace vhtest
