#pragma once
// The remote console's services: whole command lines ("ConsoleMessage"),
// single keystrokes for the line editor ("ConsoleRun") and lines queued for
// the connected administrators ("ConsoleInfo").
#include <list>
#include <string>

#include "console/Console.h"
#include "console/ServerService.h"

namespace kelv::sarn::io {

// Shared by the console services: a new connection empties the console's
// output history.
class ConsoleBoundService : public ServerService {
public:
    ConsoleBoundService(Console* console, const std::string& name) : ServerService(name), m_console(console) {}
    void setNrOfConnections(int count) override;

protected:
    Console* m_console;
};

class ConsoleMessageServer : public ConsoleBoundService {
public:
    using ConsoleBoundService::ConsoleBoundService;
    bool handleMessage(std::list<std::string>& incoming, std::list<std::string>& outgoing) override;
    bool handleMessage(std::list<std::string>& incoming) override;
    bool getMessageToSend(std::list<std::string>&) override { return true; }
    bool handleUpdate() override { return true; }
};

class ConsoleRunServer : public ConsoleBoundService {
public:
    using ConsoleBoundService::ConsoleBoundService;
    // One keystroke: answers the edit line, then the new output lines.
    bool handleMessage(std::list<std::string>& incoming, std::list<std::string>& outgoing) override;
    bool handleMessage(std::list<std::string>&) override { return false; }
    bool getMessageToSend(std::list<std::string>&) override { return true; }
    bool handleUpdate() override { return true; }
};

class ConsoleInfoServer : public ConsoleBoundService {
public:
    // Lines queued while nobody collects them are dropped past this many.
    static constexpr size_t c_maxPending = 1024;

    using ConsoleBoundService::ConsoleBoundService;
    bool handleMessage(std::list<std::string>&, std::list<std::string>&) override { return true; }
    bool handleMessage(std::list<std::string>&) override { return true; }
    // Copies every pending line; the list is emptied by handleUpdate.
    bool getMessageToSend(std::list<std::string>& outgoing) override;
    bool handleUpdate() override;

    // An administrator is connected and the lines are wanted.
    bool isActive() const { return m_connectionCount >= 1 && m_active; }
    void setActive(bool active) { m_active = active; }
    bool getActive() const { return m_active; }
    void addPendingLine(const std::string& line);
    const std::list<std::string>& getPending() const { return m_pending; }

private:
    bool m_active = false;
    std::list<std::string> m_pending;
};

} // namespace kelv::sarn::io
