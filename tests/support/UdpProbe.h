#pragma once
// A loopback UDP socket for the listing tests: sends queries to a port of
// 127.0.0.1 and collects what comes back, waiting a bounded time.
#include <cstdint>
#include <cstring>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace vhtest {

class UdpProbe {
public:
    // Bound to the port (0: any free one) of 127.0.0.1 or another loopback
    // address (host order), so that a test can be many sources.
    explicit UdpProbe(std::uint16_t port = 0, std::uint32_t host = INADDR_LOOPBACK)
        : m_fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(host);
        a.sin_port = htons(port);
        m_bound = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        socklen_t length = sizeof a;
        if (m_bound && ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &length) == 0)
            m_port = ntohs(a.sin_port);
    }
    ~UdpProbe()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    UdpProbe(const UdpProbe&) = delete;
    UdpProbe& operator=(const UdpProbe&) = delete;

    bool bound() const { return m_bound; }
    std::uint16_t port() const { return m_port; }

    void send(std::uint16_t to, const std::string& bytes) const
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(to);
        ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }

    // One datagram, or nothing after the wait.
    bool receive(std::string& out, int milliseconds) const
    {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, milliseconds) <= 0)
            return false;
        char buffer[65536];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n < 0)
            return false;
        out.assign(buffer, static_cast<std::size_t>(n));
        return true;
    }

    // Runs the pump (a service's update, or nothing) until a datagram arrives
    // or the turns are over.
    bool receiveWhile(const std::function<void()>& pump, std::string& out, int turns = 200) const
    {
        for (int i = 0; i < turns; ++i) {
            if (pump)
                pump();
            if (receive(out, 5))
                return true;
        }
        return false;
    }

    // Every datagram that arrives within the wait after the last one.
    std::vector<std::string> drain(int milliseconds) const
    {
        std::vector<std::string> all;
        for (std::string d; receive(d, milliseconds);)
            all.push_back(d);
        return all;
    }

private:
    int m_fd;
    bool m_bound = false;
    std::uint16_t m_port = 0;
};

} // namespace vhtest
