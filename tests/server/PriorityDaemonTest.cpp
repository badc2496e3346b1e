/*
 * Checks that a request sends a datagram with its word and the process id, then waits for the
 * priority to change. A local UDP socket receives the datagram, a lambda supplies the priority
 * readings and a fake clock measures the wait. A change ends the wait early with true; without one
 * the request gives up at the limit with false and a warning.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "server/PriorityDaemon.h"
#include "support/DebugRecorder.h"
#include "support/FakeClock.h"

using kelv::vh::PriorityDaemon;

namespace {

// A loopback UDP socket on a free port, standing in for the daemon.
class DaemonSocket {
public:
    DaemonSocket()
    {
        m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in at = {};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_fd, reinterpret_cast<sockaddr*>(&at), sizeof(at));
        // sin_port was left 0, so bind let the kernel choose the port; getsockname reads it back.
        socklen_t size = sizeof(at);
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&at), &size);
        m_port = ntohs(at.sin_port);
    }
    ~DaemonSocket() { close(m_fd); }
    std::uint16_t port() const { return m_port; }
    // The datagram waiting now, empty when none.
    std::string take()
    {
        char buffer[256];
        // Does not block, so a notice that was not sent fails the comparison instead of hanging
        // the test.
        ssize_t n = recv(m_fd, buffer, sizeof(buffer), MSG_DONTWAIT);
        return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
    }

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
};

} // namespace

TEST(PriorityDaemon, NoticeThenABoundedWait)
{
    struct Case {
        PriorityDaemon::Request request;
        const char* text;
        int readsUntilChange; // 0: the priority never changes
    } cases[] = {{PriorityDaemon::Request::Load, "load ", 4}, {PriorityDaemon::Request::Play, "play ", 0}};
    for (const Case& c : cases) {
        vhtest::DebugRecorder rec;
        DaemonSocket daemon;
        vhtest::FakeClock clock(50.0);
        int reads = 0;
        // With 4, readings one to four give 0 and the fifth gives 5; with 0 the && stops before
        // the count and every reading is 0.
        PriorityDaemon d(clock, daemon.port(), [&] { return c.readsUntilChange && ++reads > c.readsUntilChange ? 5 : 0; });

        EXPECT_EQ(d.request(c.request), c.readsUntilChange != 0) << c.text;
        EXPECT_EQ(daemon.take(), c.text + std::to_string(getpid()));
        if (c.readsUntilChange) {
            EXPECT_TRUE(rec.texts(kelv::sarn::c_DTWarning).empty());
            EXPECT_LT(clock.now() - 50.0, 0.1);
        } else {
            EXPECT_TRUE(rec.contains(kelv::sarn::c_DTWarning, "within 2 seconds")) << c.text;
            EXPECT_NEAR(clock.now() - 50.0, PriorityDaemon::c_waitLimit, 0.011);
        }
    }
}
