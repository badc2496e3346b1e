/*
 * Asks the local daemon for a new process priority: request notes the priority, sends one datagram
 * through send and polls until the value moves or the time is up. No reply is read; the changed
 * priority is the answer.
 */
#include "server/PriorityDaemon.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/Debug.h"

namespace kelv::vh {

namespace {

void warn(const std::string& text)
{
    sarn::Debug(sarn::c_DTWarning, __FILE__, __LINE__, "PriorityDaemon") << text;
}

const char* nameOf(PriorityDaemon::Request which)
{
    return which == PriorityDaemon::Request::Load ? "load" : "play";
}

} // namespace

int PriorityDaemon::currentPriority()
{
    return getpriority(PRIO_PROCESS, 0);
}

PriorityDaemon::PriorityDaemon(sarn::io::IClock& clock, std::uint16_t port, std::function<int()> readPriority)
    : m_clock(clock), m_port(port), m_readPriority(std::move(readPriority))
{
}

bool PriorityDaemon::send(Request which)
{
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        warn(std::string("couldn't open a socket for the priority daemon: ") + std::strerror(errno));
        return false;
    }
    sockaddr_in to = {};
    to.sin_family = AF_INET;
    to.sin_port = htons(m_port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string text = std::string(nameOf(which)) + " " + std::to_string(getpid());
    ssize_t sent = sendto(fd, text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
    // Saved before close, which may overwrite errno.
    int error = errno;
    close(fd);
    if (sent != static_cast<ssize_t>(text.size())) {
        warn("couldn't send the " + std::string(nameOf(which)) + " request to the priority daemon: " +
             std::strerror(error));
        return false;
    }
    // Success means the datagram was handed to the system, not that a daemon got it.
    return true;
}

bool PriorityDaemon::request(Request which)
{
    // Read before sending: a quick daemon could change it before the first poll, and the wait
    // would then compare with the new value.
    const int before = m_readPriority();
    if (!send(which))
        return false;
    const double end = m_clock.now() + c_waitLimit;
    while (m_readPriority() == before) {
        // With a limit of 2 seconds and 0.01 between polls this comes to at most about 200 rounds.
        if (!(m_clock.now() < end)) {
            warn("the priority daemon did not change the priority for " + std::string(nameOf(which)) +
                 " within 2 seconds; going on");
            return false;
        }
        m_clock.sleep(c_pollInterval);
    }
    return true;
}

} // namespace kelv::vh
