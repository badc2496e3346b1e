/*
 * Writes the log through a bare file descriptor, with -1 in m_fd meaning closed; open moves the
 * last run's file aside, and write does nothing until open succeeds.
 */
#include "server/DebugLog.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelv::vh {

DebugLog::~DebugLog()
{
    close();
}

bool DebugLog::open(const std::string& basePath)
{
    close();
    std::string folder = basePath + "Logs";
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
        return false;
    m_path = folder + "/" + c_fileName;
    // Every change of map starts the program again: the run before stays
    // readable beside the new log.
    ::rename(m_path.c_str(), (m_path + c_previousSuffix).c_str());
    m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return m_fd >= 0;
}

void DebugLog::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void DebugLog::write(const std::string& text)
{
    const char* p = text.data();
    size_t left = text.size();
    // One call may take only part: after 60 of 100 bytes the loop goes on with the last 40. A
    // signal repeats the call; another error drops the rest.
    while (m_fd >= 0 && left > 0) {
        ssize_t n = ::write(m_fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        p += n;
        left -= static_cast<size_t>(n);
    }
}

} // namespace kelv::vh
