#pragma once
// Diagnostics channel. A record is filled like a stream and handed, when it is
// destroyed, to the hook installed for its type. Library code never exits: only
// an installed hook decides what an "Error" or "Assert" does.
#include <optional>
#include <sstream>
#include <string>

namespace kelv::sarn {

enum DebugType {
    c_DTDebug = 0,
    c_DTInfo = 1,
    c_DTWarning = 2,
    c_DTAssert = 3,
    c_DTError = 4,
    c_DTLog = 5,
    c_DTCount = 6
};

// "Debug", "Info", "Warning", "Assert", "Error", "Log".
const char* debugTypeText(DebugType type);

struct DebugRecord {
    DebugType type;
    std::string module;     // the folder under src/ of the source path, else its last folder; may be empty
    std::string file;
    int line;
    std::string expression;
    std::string text;
};

using DebugHook = void (*)(const DebugRecord& record);

// The site of a call, taken as a defaulted argument the way
// std::source_location::current() is; clang 14 has no std::source_location
// with this library, and both compilers have these builtins.
struct SourceSite {
    const char* file;
    unsigned int line;

    static constexpr SourceSite current(const char* atFile = __builtin_FILE(), unsigned int atLine = __builtin_LINE())
    {
        return {atFile, atLine};
    }
};

class Debug {
public:
    // The record names the site of the call.
    explicit Debug(DebugType type, SourceSite where = SourceSite::current());
    // An empty file names the site of the call instead, so that the module
    // filter sees every record.
    Debug(DebugType type, const std::string& file, int line, const std::string& expression,
          SourceSite where = SourceSite::current());
    ~Debug();
    Debug(const Debug&) = delete;
    Debug& operator=(const Debug&) = delete;

    template <class T>
    Debug& operator<<(const T& value)
    {
        m_stream << value;
        return *this;
    }

    // A null hook drops records of that type.
    static void setHook(DebugType type, DebugHook hook);
    static DebugHook getHook(DebugType type);
    static void setHookForAll(DebugHook hook);

    // Per-module filter: records of a disabled module are dropped, except
    // "Assert" and "Error", which always reach their hook. Module names are
    // compared without regard to case ("Io" is src/io).
    static void setModuleEnabled(const std::string& module, bool enabled);
    static bool isModuleEnabled(const std::string& module);

    // How many records one site of RateLimitedDebug sends per interval
    // (10 in 10 seconds at start).
    static void setRateLimit(unsigned int count, double intervalSeconds);

private:
    DebugType m_type;
    std::string m_file;
    int m_line;
    std::string m_expression;
    std::ostringstream m_stream;
};

// A record from a site that outside input reaches (a datagram, an archive, a
// script line), so that a flood of bad input cannot flood the log: each call
// site sends at most Debug::setRateLimit's count per interval and drops the
// rest unformatted; the first record after a dropping interval is preceded by
// one line saying how many were dropped. `now` is the caller's clock, in
// seconds on any monotonic scale.
class RateLimitedDebug {
public:
    RateLimitedDebug(DebugType type, double now, SourceSite where = SourceSite::current());
    RateLimitedDebug(const RateLimitedDebug&) = delete;
    RateLimitedDebug& operator=(const RateLimitedDebug&) = delete;

    template <class T>
    RateLimitedDebug& operator<<(const T& value)
    {
        if (m_record)
            *m_record << value;
        return *this;
    }

private:
    std::optional<Debug> m_record;
};

// printf-style formatting into a std::string of any length.
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace kelv::sarn
