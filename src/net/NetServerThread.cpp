#include "net/NetServerThread.h"

#include <vector>

namespace kelv::sarn::io {

void NetServerThread::run()
{
    std::vector<kelv::network::ISocket*> sockets{m_server.m_socket.get()};
    bool more = false;
    for (;;) {
        if (!m_server.m_runLock.trylock(10, m_server.m_clock))
            break;
        // A full batch says more may wait: read on without waiting.
        if (!more)
            m_server.m_manager->sleep(sockets, m_server.m_receiveWait);
        // Read before taking the connection lock, so that a caller waits for
        // the handling of one batch at most.
        const int count = m_batch.read(*m_server.m_socket);
        more = count == DatagramBatch::c_capacity;
        m_server.lockAfterCallers();
        m_server.upkeepPass();
        m_server.handleBatch(m_batch, count);
        const bool stop = m_server.m_stop;
        m_server.m_connectionLock.unlock();
        m_server.m_runLock.unlock();
        if (stop)
            break;
    }
}

} // namespace kelv::sarn::io
