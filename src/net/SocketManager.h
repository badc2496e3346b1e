#pragma once
// The socket factory over BSD sockets, and the process-wide instance.
#include "net/ISocketManager.h"

namespace kelv::network {

class SocketManager : public ISocketManager {
public:
    ~SocketManager() override { close(); }
    bool init() override { return true; }
    void close() override {}
    std::string getHostName() const override { return "localhost"; }
    ISocket* connect(const std::string& address, bool blocking) override;
    ISocket* listen(const std::string& address, bool blocking) override;
    ISocket* createSocket() override;
    bool isInitialized() const override { return true; }
    bool isLinkActive() const override { return true; }
    int sleep(const std::vector<ISocket*>& sockets, double seconds) override;
};

extern ISocketManager*& socketManager;

// Makes the socket manager once and stores it in socketManager.
ISocketManager* setSocketManager();

} // namespace kelv::network
