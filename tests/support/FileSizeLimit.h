#pragma once
// Stands in for a full disk: past the limit a write to a regular file fails
// with EFBIG. SIGXFSZ is ignored meanwhile, so the failed write is a result
// rather than the end of the process.
#include <csignal>
#include <sys/resource.h>

namespace vhtest {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        apply(bytes);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // For a child about to run a program: the limit and the ignored signal
    // are inherited across exec.
    static void applyForGood(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        apply(bytes);
    }

private:
    static void apply(rlim_t bytes)
    {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }

    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
};

} // namespace vhtest
