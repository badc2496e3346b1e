#pragma once
// The start-up's log service for the remote console: hands queued log
// entries to the administrator who asks for them.
#include <list>
#include <string>

#include "console/ServerService.h"

namespace kelv::vh {

class LogService : public sarn::io::ServerService {
public:
    static constexpr size_t c_maxEntries = 1024;

    LogService() : ServerService("LogService") {}
    // Moves every queued entry into the reply.
    bool handleMessage(std::list<std::string>& incoming, std::list<std::string>& outgoing) override;
    bool handleMessage(std::list<std::string>&) override { return true; }
    bool getMessageToSend(std::list<std::string>&) override { return true; }
    bool handleUpdate() override { return true; }

    void addLogEntry(const std::string& text);

private:
    std::list<std::string> m_entries;
};

extern LogService logService;

} // namespace kelv::vh
