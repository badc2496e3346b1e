#pragma once
// The transport's receive thread: waits on the game socket, then runs the
// upkeep and receive passes under the connection lock.
#include "io/Thread.h"

namespace kelv::sarn::io {

class NetServer;

class NetServerThread : public Thread {
public:
    explicit NetServerThread(NetServer& server) : m_server(server) {}
    void run() override;

private:
    NetServer& m_server;
};

} // namespace kelv::sarn::io
