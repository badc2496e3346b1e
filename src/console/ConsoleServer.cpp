#include "console/ConsoleServer.h"

#include <vector>

namespace kelv::sarn::io {

namespace {

constexpr int c_remoteHistorySize = 256;

} // namespace

void ConsoleBoundService::setNrOfConnections(int count)
{
    if (count > m_connectionCount && m_console) {
        m_console->setMaxHistorySize(0);
        m_console->setMaxHistorySize(c_remoteHistorySize);
    }
    m_connectionCount = count;
}

bool ConsoleMessageServer::handleMessage(std::list<std::string>& incoming, std::list<std::string>& outgoing)
{
    if (m_console)
        m_console->executeLines(incoming, outgoing, false, false, false);
    return true;
}

bool ConsoleMessageServer::handleMessage(std::list<std::string>& incoming)
{
    std::list<std::string> scratch;
    if (m_console)
        m_console->executeLines(incoming, scratch, false, false, false);
    return true;
}

bool ConsoleRunServer::handleMessage(std::list<std::string>& incoming, std::list<std::string>& outgoing)
{
    const char key = (incoming.empty() || incoming.front().empty()) ? '\0' : incoming.front().front();
    std::string line;
    std::vector<std::string> lines;
    if (m_console)
        m_console->update(key, line, lines);
    outgoing.push_back(line);
    outgoing.insert(outgoing.end(), lines.begin(), lines.end());
    return true;
}

bool ConsoleInfoServer::getMessageToSend(std::list<std::string>& outgoing)
{
    outgoing.insert(outgoing.end(), m_pending.begin(), m_pending.end());
    return true;
}

bool ConsoleInfoServer::handleUpdate()
{
    m_pending.clear();
    return true;
}

void ConsoleInfoServer::addPendingLine(const std::string& line)
{
    if (m_pending.size() >= c_maxPending)
        m_pending.pop_front();
    m_pending.push_back(line);
}

} // namespace kelv::sarn::io
