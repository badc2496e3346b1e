#pragma once
// Opens sockets and waits on several of them.
#include <string>
#include <vector>

#include "net/ISocket.h"

namespace kelv::network {

class ISocketManager {
public:
    virtual ~ISocketManager() = default;
    virtual bool init() = 0;
    virtual void close() = 0;
    virtual std::string getHostName() const = 0;
    virtual ISocket* connect(const std::string& address, bool blocking) = 0;
    virtual ISocket* listen(const std::string& address, bool blocking) = 0;
    virtual ISocket* createSocket() = 0;
    virtual bool isInitialized() const = 0;
    virtual bool isLinkActive() const = 0;
    // Waits until one of the sockets has a datagram or the time is over: the
    // number of ready sockets, 0 on time-out, negative on error.
    virtual int sleep(const std::vector<ISocket*>& sockets, double seconds) = 0;
};

} // namespace kelv::network
