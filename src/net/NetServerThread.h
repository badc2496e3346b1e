#pragma once
// The transport's receive thread: waits on the game socket, reads a batch of
// datagrams, then runs the upkeep pass and handles the batch under the
// connection lock.
#include "io/Thread.h"
#include "net/NetServer.h"

namespace kelv::sarn::io {

class NetServerThread : public Thread {
public:
    explicit NetServerThread(NetServer& server) : m_server(server) {}
    // False when the thread's buffers could not be made.
    bool isReady() const { return m_batch.isValid(); }
    void run() override;

private:
    NetServer& m_server;
    DatagramBatch m_batch;
};

} // namespace kelv::sarn::io
