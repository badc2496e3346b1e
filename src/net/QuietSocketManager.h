#pragma once
// Sockets that bind nothing, for a level hosted inside another program (the
// path-map build, a test): its game server listens on one that never
// receives and drops what it sends, so no port is taken.
#include <string>
#include <vector>

#include "net/ISocketManager.h"
#include "net/UDPSocket.h"

namespace kelv::network {

class QuietSocket : public UDPSocket {
public:
    bool send(const unsigned char*, int) override { return true; }
    int receiveFrom(unsigned char*, int) override { return 0; }
    int receive(unsigned char*, int) override { return 0; }
    int receiveBatch(Received*, int) override { return 0; }
    int sendBatch(const Outgoing*, int count) override { return count; }
    bool getLocalAddress(Address& address) const override;
    bool isOwnAddress(const Address&) const override { return false; }
};

class QuietSocketManager : public ISocketManager {
public:
    bool init() override { return true; }
    void close() override {}
    std::string getHostName() const override { return "localhost"; }
    ISocket* connect(const std::string&, bool) override { return new QuietSocket; }
    ISocket* listen(const std::string&, bool) override { return new QuietSocket; }
    ISocket* createSocket() override { return new QuietSocket; }
    bool isInitialized() const override { return true; }
    bool isLinkActive() const override { return true; }
    // Nothing ever arrives: the receive thread idles for its wait, a short one at most.
    int sleep(const std::vector<ISocket*>& sockets, double seconds) override;
};

} // namespace kelv::network
