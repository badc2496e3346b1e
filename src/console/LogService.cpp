#include "console/LogService.h"

namespace kelv::vh {

LogService logService;

bool LogService::handleMessage(std::list<std::string>&, std::list<std::string>& outgoing)
{
    outgoing.splice(outgoing.end(), m_entries);
    return true;
}

void LogService::addLogEntry(const std::string& text)
{
    // Nobody may ask for a while: keep the newest entries only.
    if (m_entries.size() >= c_maxEntries)
        m_entries.pop_front();
    m_entries.push_back(text);
}

} // namespace kelv::vh
