/*
 * Creates UDP sockets and hands them out as raw pointers that the caller must delete; null means a
 * step failed. Until then a unique_ptr holds the socket, so a failed setup also closes its
 * descriptor.
 */
#include "net/SocketManager.h"

#include <poll.h>

#include <memory>

#include "io/Services.h"
#include "net/UDPSocket.h"

namespace kelv::network {

// A reference to the slot in the process services, bound at compile time, so it does not depend on
// the order of static initialisation.
constinit ISocketManager*& socketManager = sarn::io::Services::s_process.socketManager;

ISocketManager* setSocketManager()
{
    static SocketManager manager;
    socketManager = &manager;
    return socketManager;
}

ISocket* SocketManager::connect(const std::string& address, bool blocking)
{
    if (address.empty())
        return nullptr;
    auto s = std::make_unique<UDPSocket>();
    ISocket::Address to;
    if (s->nameToAddress(address, to, nullptr) != 0 || !s->connect(to, blocking))
        return nullptr;
    return s.release();
}

ISocket* SocketManager::listen(const std::string& address, bool blocking)
{
    auto s = std::make_unique<UDPSocket>();
    if (!s->listen(address, blocking))
        return nullptr;
    return s.release();
}

ISocket* SocketManager::createSocket()
{
    auto s = std::make_unique<UDPSocket>();
    if (!s->create(false))
        return nullptr;
    return s.release();
}

// Returns the number of ready sockets, 0 on timeout and -1 on error. Sockets beyond the sixteenth
// are not watched. 0.25 seconds become 250 ms, and less than one millisecond does not wait.
int SocketManager::sleep(const std::vector<ISocket*>& sockets, double seconds)
{
    // poll rather than select: no limit on descriptor numbers.
    pollfd fds[16];
    nfds_t n = 0;
    for (ISocket* s : sockets) {
        UDPSocket* u = dynamic_cast<UDPSocket*>(s);
        if (u && u->getDescriptor() >= 0 && n < 16) {
            fds[n].fd = u->getDescriptor();
            fds[n].events = POLLIN;
            fds[n].revents = 0;
            ++n;
        }
    }
    int ms = seconds > 0 ? static_cast<int>(seconds * 1000.0) : 0;
    return ::poll(fds, n, ms);
}

} // namespace kelv::network
