#pragma once
// The server's debug log file, "Logs/VhLog_local.log" below the overlay or
// mod path. Written unbuffered, so a fatal message is on disk before exit.
#include <string>

namespace kelv::vh {

class DebugLog {
public:
    static constexpr const char* c_fileName = "VhLog_local.log";
    // The log of the run before, beside it.
    static constexpr const char* c_previousSuffix = ".1";

    DebugLog() = default;
    ~DebugLog();
    DebugLog(const DebugLog&) = delete;
    DebugLog& operator=(const DebugLog&) = delete;

    // basePath ends with "/" or is empty; creates "Logs/" below it, keeps the
    // log there as the previous one and starts an empty log. False when the
    // file cannot be made.
    bool open(const std::string& basePath);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    const std::string& path() const { return m_path; }
    // Appends the text; nothing when the log is not open.
    void write(const std::string& text);

private:
    int m_fd = -1;
    std::string m_path;
};

} // namespace kelv::vh
