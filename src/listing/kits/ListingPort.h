#pragma once
// One listing query socket: bound without sharing its port (a busy port
// moves to the next free one), polled without blocking, a bounded number of
// datagrams a poll, and not read at all while the frame's wait saw no query. A datagram is handed to the answerer only when it is at
// most c_maxQuery bytes from an acceptable source; what the answerer
// returns is sent only within the answer budget.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "io/ReadinessWatch.h"
#include "listing/kits/AnswerBudget.h"
#include "net/UDPSocket.h"

namespace kelv::sarn::io {
class IClock;
}

namespace kelv::matchmaking::kits {

class ListingPort {
public:
    static constexpr std::size_t c_maxQuery = 512;
    static constexpr int c_readsPerPoll = 128;
    // The ports tried above the one asked for when it is taken.
    static constexpr int c_portsAbove = 99;

    // The answer's datagrams for one query (none: no answer).
    using Answerer = std::function<void(const unsigned char* query, std::size_t size,
                                        std::vector<std::string>& datagrams)>;
    // Whether a port belongs to one of the server's own sockets.
    using OwnPort = std::function<bool(std::uint16_t port)>;

    explicit ListingPort(sarn::io::IClock& clock) : m_clock(clock) {}

    // Binds the address (empty: any) at the port or one of the next free ones.
    bool open(const std::string& address, std::uint16_t port, bool lanOnly, OwnPort ownPort);
    void close();
    bool isOpen() const { return m_open; }
    // The port bound; 0 while closed.
    std::uint16_t port() const { return m_port; }

    // Reads what waits, at most c_readsPerPoll datagrams, and answers.
    void poll(const Answerer& answerer);

    // One datagram from the query socket, so that the master sees its port.
    void sendTo(const network::ISocket::Address& to, const std::string& datagram);

    // Whether a query from there may be answered at all.
    bool acceptableSource(const network::ISocket::Address& from) const;

private:
    sarn::io::IClock& m_clock;
    network::UDPSocket m_socket;
    // A poll reads only when a query may be waiting.
    sarn::io::ReadinessWatch::Entry m_readiness;
    bool m_open = false;
    bool m_lanOnly = false;
    std::uint16_t m_port = 0;
    OwnPort m_ownPort;
    AnswerBudget m_budget;
};

// Loopback, private and link-local addresses.
bool isLanAddress(const unsigned char ip[4]);

} // namespace kelv::matchmaking::kits
