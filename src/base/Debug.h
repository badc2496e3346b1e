#pragma once
// Diagnostics channel. A record is filled like a stream and handed, when it is
// destroyed, to the hook installed for its type. Library code never exits: only
// an installed hook decides what an "Error" or "Assert" does.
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
    std::string module;     // derived from the source path, may be empty
    std::string file;
    int line;
    std::string expression;
    std::string text;
};

using DebugHook = void (*)(const DebugRecord& record);

class Debug {
public:
    Debug(DebugType type, const std::string& file, int line, const std::string& expression);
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
    // "Assert" and "Error", which always reach their hook.
    static void setModuleEnabled(const std::string& module, bool enabled);
    static bool isModuleEnabled(const std::string& module);

private:
    DebugType m_type;
    std::string m_file;
    int m_line;
    std::string m_expression;
    std::ostringstream m_stream;
};

// printf-style formatting into a std::string of any length.
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace kelv::sarn
