/*
 * Keeps the loading counters in one global object and notifies a single registered callback as
 * bytes arrive.
 */
#include "base/LoadStat.h"

namespace kelv::sarn {

LoadStat loadStat;

void LoadStat::setLoadCallback(LoadCallback callback, void* context)
{
    m_callback = callback;
    m_context = context;
    if (m_callback == nullptr)
        m_currentFile.clear();
}

void LoadStat::setCurrentFile(const std::string& name)
{
    if (m_callback != nullptr)
        m_currentFile = name;
}

void LoadStat::addBytesRead(std::uint64_t bytes)
{
    // Counted first, so the callback already sees the new total.
    m_bytesRead += bytes;
    if (m_callback != nullptr)
        m_callback(m_context);
}

void LoadStat::reset()
{
    // The callback and its context stay registered.
    m_currentFile.clear();
    m_bytesRead = 0;
    m_openedFiles = 0;
    m_lookups = 0;
}

} // namespace kelv::sarn
