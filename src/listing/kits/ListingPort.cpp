/*
 * Runs one UDP listing socket: open binds it, poll reads waiting queries in batches, and sendTo
 * sends a datagram on request. In poll a query passes size and source checks, then the budget,
 * before the answerer is called, and the finished answer is charged to the budget before it is
 * sent. sendTo goes out without asking the budget.
 */
#include "listing/kits/ListingPort.h"

#include "io/Clock.h"

namespace kelv::matchmaking::kits {

bool isLanAddress(const unsigned char ip[4])
{
    // The mask keeps the upper four bits, so 172.16 to 172.31 match: 31 & 0xF0 is 16, while 32 &
    // 0xF0 is 32.
    return ip[0] == 127 || ip[0] == 10 || (ip[0] == 172 && (ip[1] & 0xF0) == 16) || (ip[0] == 192 && ip[1] == 168) ||
           (ip[0] == 169 && ip[1] == 254);
}

bool ListingPort::open(const std::string& address, std::uint16_t port, bool lanOnly, OwnPort ownPort)
{
    close();
    m_lanOnly = lanOnly;
    m_ownPort = std::move(ownPort);
    // The asked port comes first, then up to c_portsAbove ports above it, until one binds.
    for (int step = 0; step <= c_portsAbove; ++step) {
        const unsigned candidate = unsigned(port) + unsigned(step);
        // The sum is wider than 16 bits, so 65535 plus 1 shows as 65536 and ends the search
        // instead of wrapping to 0.
        if (candidate == 0 || candidate > 0xFFFF)
            break;
        if (m_socket.bindExclusive(address + ":" + std::to_string(candidate), false)) {
            network::ISocket::Address local;
            m_port = m_socket.getLocalAddress(local) ? local.port() : static_cast<std::uint16_t>(candidate);
            m_readiness.watch(m_socket.getDescriptor());
            m_open = true;
            return true;
        }
    }
    return false;
}

void ListingPort::close()
{
    // The watch ends while the descriptor is still open, since the system may give a closed
    // descriptor's number to another socket.
    m_readiness.unwatch();
    m_socket.close();
    m_open = false;
    m_port = 0;
}

void ListingPort::sendTo(const network::ISocket::Address& to, const std::string& datagram)
{
    if (!m_open)
        return;
    m_socket.setPeerAddress(to);
    m_socket.send(reinterpret_cast<const unsigned char*>(datagram.data()), static_cast<int>(datagram.size()));
}

bool ListingPort::acceptableSource(const network::ISocket::Address& from) const
{
    const unsigned char* ip = from.ip();
    if (from.port() == 0)
        return false;
    // Broadcast, multicast and the reserved block above it, and "this network".
    if (ip[0] >= 224 || ip[0] == 0)
        return false;
    if (m_lanOnly && !isLanAddress(ip))
        return false;
    // One of the server's own sockets: the same host at one of its ports.
    network::ISocket::Address atThisPort = from;
    // The ownership question is asked with this port filled in; the sender's real port is judged
    // separately, against m_port and m_ownPort.
    atThisPort.setPort(m_port);
    if (m_socket.isOwnAddress(atThisPort) && (from.port() == m_port || (m_ownPort && m_ownPort(from.port()))))
        return false;
    return true;
}

void ListingPort::poll(const Answerer& answerer)
{
    if (!m_open || !m_readiness.beginRead())
        return;
    constexpr int c_batch = 32;
    // One byte more than a query may have, so that a longer one shows.
    unsigned char buffers[c_batch][c_maxQuery + 1];
    network::ISocket::Received received[c_batch];
    std::vector<std::string> datagrams;
    // The count grows by whole batches and bounds the work of one poll. If it runs out, drained
    // has not been called.
    for (int read = 0; read < c_readsPerPoll;) {
        for (int i = 0; i < c_batch; ++i) {
            received[i].data = buffers[i];
            received[i].capacity = c_maxQuery + 1;
        }
        const int n = m_socket.receiveBatch(received, c_batch);
        // Fewer than asked for: nothing more waits until input reaches the socket again.
        if (n < c_batch)
            m_readiness.drained();
        if (n <= 0)
            return;
        read += n;
        for (int i = 0; i < n; ++i) {
            const network::ISocket::Received& r = received[i];
            if (r.truncated || r.size == 0 || r.size > c_maxQuery || !acceptableSource(r.from))
                continue;
            const unsigned char* ip = r.from.ip();
            const std::uint32_t key = std::uint32_t(ip[0]) << 24 | std::uint32_t(ip[1]) << 16 |
                                      std::uint32_t(ip[2]) << 8 | std::uint32_t(ip[3]);
            // One time serves both budget calls, so they judge the same second.
            const double now = m_clock.now();
            if (!m_budget.mayAnswer(key, now))
                continue;
            datagrams.clear();
            answerer(r.data, r.size, datagrams);
            std::size_t bytes = 0;
            for (const std::string& d : datagrams)
                bytes += d.size();
            // mayAnswer vouched only for the largest size, so a bigger answer is dropped whole
            // rather than sent in part.
            if (datagrams.empty() || bytes > AnswerBudget::c_largestAnswer)
                continue;
            // This books the real size, and all datagrams of one query count as a single answer.
            if (!m_budget.allow(key, static_cast<std::uint32_t>(bytes), now))
                continue;
            m_socket.setPeerAddress(r.from);
            for (const std::string& d : datagrams)
                m_socket.send(reinterpret_cast<const unsigned char*>(d.data()), static_cast<int>(d.size()));
        }
        if (n < c_batch)
            return;
    }
}

} // namespace kelv::matchmaking::kits
