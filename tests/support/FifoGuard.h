#pragma once
// FIFOs for tests of code that must never wait on one. Should an open wait
// after all, the FIFOs get their other end after a time limit, again and
// again until the guard ends, so that the waiting open returns (a read sees
// the end, a write fails) and the test fails instead of hanging.
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vhtest {

class FifoGuard {
public:
    explicit FifoGuard(std::vector<std::string> paths, std::chrono::seconds limit = std::chrono::seconds(20))
        : m_paths(std::move(paths)), m_oldPipe(std::signal(SIGPIPE, SIG_IGN))
    {
        for (const std::string& path : m_paths)
            m_made = m_made && mkfifo(path.c_str(), 0600) == 0;
        m_watch = std::thread([this, limit] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_done.wait_for(lock, limit, [this] { return m_ended; }))
                return;
            while (!m_done.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_ended; }))
                for (const std::string& path : m_paths) {
                    const int end = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
                    if (end >= 0)
                        ::close(end);
                }
        });
    }
    ~FifoGuard()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_ended = true;
        }
        m_done.notify_all();
        m_watch.join();
        std::signal(SIGPIPE, m_oldPipe);
    }
    FifoGuard(const FifoGuard&) = delete;
    FifoGuard& operator=(const FifoGuard&) = delete;

    // Every FIFO was made.
    bool made() const { return m_made; }

private:
    std::vector<std::string> m_paths;
    void (*m_oldPipe)(int);
    bool m_made = true;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_ended = false;
    std::thread m_watch;
};

} // namespace vhtest
