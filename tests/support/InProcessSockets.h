#pragma once
// Sockets that bind nothing: a game server hosted inside a test listens on
// one that never receives and drops what it sends, so no port is taken.
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "net/ISocketManager.h"
#include "net/UDPSocket.h"

namespace vhtest {

class QuietSocket : public kelv::network::UDPSocket {
public:
    bool send(const unsigned char*, int) override { return true; }
    int receiveFrom(unsigned char*, int) override { return 0; }
    int receive(unsigned char*, int) override { return 0; }
    int receiveBatch(Received*, int) override { return 0; }
    int sendBatch(const Outgoing*, int count) override { return count; }
    bool getLocalAddress(Address& address) const override
    {
        address.setIpv4(127, 0, 0, 1);
        address.setPort(0);
        return true;
    }
    bool isOwnAddress(const Address&) const override { return false; }
};

class InProcessSockets : public kelv::network::ISocketManager {
public:
    bool init() override { return true; }
    void close() override {}
    std::string getHostName() const override { return "localhost"; }
    kelv::network::ISocket* connect(const std::string&, bool) override { return new QuietSocket; }
    kelv::network::ISocket* listen(const std::string&, bool) override { return new QuietSocket; }
    kelv::network::ISocket* createSocket() override { return new QuietSocket; }
    bool isInitialized() const override { return true; }
    bool isLinkActive() const override { return true; }
    // Nothing ever arrives: the receive thread idles for its wait, a short one at most.
    int sleep(const std::vector<kelv::network::ISocket*>&, double seconds) override
    {
        std::this_thread::sleep_for(std::chrono::duration<double>(std::clamp(seconds, 0.0, 0.01)));
        return 0;
    }
};

} // namespace vhtest
