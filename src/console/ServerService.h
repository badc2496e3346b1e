#pragma once
// A named service of the remote console server: it answers requests and
// contributes pending output to every reply.
#include <list>
#include <string>

namespace kelv::sarn::io {

class ServerService {
public:
    explicit ServerService(std::string name) : m_name(std::move(name)) {}
    virtual ~ServerService() = default;
    ServerService(const ServerService&) = delete;
    ServerService& operator=(const ServerService&) = delete;

    // A request that wants a reply: the answer is appended to outgoing.
    virtual bool handleMessage(std::list<std::string>& incoming, std::list<std::string>& outgoing) = 0;
    // A request that wants no reply.
    virtual bool handleMessage(std::list<std::string>& incoming) = 0;
    // Appends what is pending for the administrators.
    virtual bool getMessageToSend(std::list<std::string>& outgoing) = 0;
    // Once per server pass, after every connection has run.
    virtual bool handleUpdate() = 0;
    virtual void setNrOfConnections(int count) { m_connectionCount = count; }

    const std::string& getName() const { return m_name; }
    int getNrOfConnections() const { return m_connectionCount; }

protected:
    int m_connectionCount = 0;

private:
    std::string m_name;
};

} // namespace kelv::sarn::io
