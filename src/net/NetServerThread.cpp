#include "net/NetServerThread.h"

#include <vector>

#include "net/NetServer.h"

namespace kelv::sarn::io {

void NetServerThread::run()
{
    std::vector<kelv::network::ISocket*> sockets{m_server.m_socket};
    for (;;) {
        if (!m_server.m_runLock.trylock(10, m_server.m_clock))
            break;
        m_server.m_manager->sleep(sockets, m_server.m_receiveWait);
        m_server.m_connectionLock.lock();
        m_server.upkeepPass();
        PResult r;
        do {
            r = m_server.receivePass();
        } while (r != PRNoPacket && r != PRRecvBufferOverflow);
        const bool stop = m_server.m_stop;
        m_server.m_connectionLock.unlock();
        m_server.m_runLock.unlock();
        if (stop)
            break;
    }
}

} // namespace kelv::sarn::io
