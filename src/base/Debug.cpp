/*
 * Carries a diagnostic record from the line that streams into it to the hook kept for its type.
 * The work happens when a Debug is destroyed: it loads the hook, derives the module from the
 * source path, applies the module filter and calls the hook on the reporting thread.
 * RateLimitedDebug sits in front and creates a Debug only while its call site has quota left. The
 * filter and the rate limits each have a mutex, and neither is held while a hook runs, so a hook
 * can itself report or change settings without deadlocking on them.
 */
#include "base/Debug.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "base/NoCaseStringCompare.h"

namespace kelv::sarn {

namespace {

// Atomic: the receive thread reads them while the main thread may set them.
std::atomic<DebugHook> g_hooks[c_DTCount] = {};

// Guarded because the receive thread may report too.
std::mutex& filterMutex()
{
    static std::mutex m;
    return m;
}

// Holds only the disabled names, so a module nobody has mentioned counts as enabled. Use it with
// filterMutex() held.
std::set<std::string, NoCaseStringCompare>& disabledModules()
{
    static std::set<std::string, NoCaseStringCompare> s;
    return s;
}

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

// The module of a record: the folder right under "src/" where the path has
// one (src/console/objects/Manager.cpp is "console"), else the folder its
// source lies in ("Engine/Io/System" gives "Io").
std::string moduleOf(const std::string& file)
{
    // Searches from the end, so the last "src/" wins: "/src/old/src/net/A.cpp" gives "net". `at`
    // is the position just after the match.
    for (std::string::size_type at = file.size(); at >= 4; --at) {
        const std::string::size_type begin = at - 4;
        if (file.compare(begin, 4, "src/") != 0 && file.compare(begin, 4, "src\\") != 0)
            continue;
        // "src" must be a whole folder name; "mysrc/" does not count.
        if (begin > 0 && !isSeparator(file[begin - 1]))
            continue;
        // A file directly in src/ has no folder after it, so the search goes on; "src/main.cpp"
        // ends in the fallback below and gives "src".
        const std::string::size_type end = file.find_first_of("/\\", at);
        if (end != std::string::npos)
            return file.substr(at, end - at);
    }
    std::string::size_type end = file.find_last_of("/\\");
    if (end == std::string::npos)
        return std::string();
    std::string::size_type begin = file.find_last_of("/\\", end == 0 ? std::string::npos : end - 1);
    begin = begin == std::string::npos ? 0 : begin + 1;
    return file.substr(begin, end - begin);
}

// Rate-limited sites: the interval each is in, what it sent and dropped there.
struct SiteState {
    double start = 0;
    unsigned int sent = 0;
    unsigned int dropped = 0;
};

struct RateLimits {
    std::mutex mutex;
    unsigned int count = 10;
    double interval = 10.0;
    std::map<std::pair<std::string, unsigned int>, SiteState> sites;
};

RateLimits& rateLimits()
{
    static RateLimits limits;
    return limits;
}

} // namespace

const char* debugTypeText(DebugType type)
{
    // Indexed by the enum value, so the order must follow DebugType.
    static const char* const texts[c_DTCount] = {"Debug", "Info", "Warning", "Assert", "Error", "Log"};
    return type >= 0 && type < c_DTCount ? texts[type] : "Unknown";
}

Debug::Debug(DebugType type, SourceSite where)
    : m_type(type), m_file(where.file), m_line(static_cast<int>(where.line))
{
}

// File and line are replaced together: with an empty file the given line is ignored as well.
Debug::Debug(DebugType type, const std::string& file, int line, const std::string& expression,
             SourceSite where)
    : m_type(type), m_file(file.empty() ? std::string(where.file) : file),
      m_line(file.empty() ? static_cast<int>(where.line) : line), m_expression(expression)
{
}

Debug::~Debug()
{
    if (m_type < 0 || m_type >= c_DTCount)
        return;
    // Loaded once into a local, so a hook cleared by another thread after the test cannot turn the
    // call into a null call.
    DebugHook hook = g_hooks[m_type].load();
    if (!hook)
        return;
    DebugRecord record{m_type, moduleOf(m_file), m_file, m_line, m_expression, m_stream.str()};
    // A path without any folder gives an empty module, which no filter can drop.
    if (m_type != c_DTAssert && m_type != c_DTError && !record.module.empty() && !isModuleEnabled(record.module))
        return;
    hook(record);
}

void Debug::setHook(DebugType type, DebugHook hook)
{
    if (type >= 0 && type < c_DTCount)
        g_hooks[type].store(hook);
}

DebugHook Debug::getHook(DebugType type)
{
    return type >= 0 && type < c_DTCount ? g_hooks[type].load() : nullptr;
}

void Debug::setHookForAll(DebugHook hook)
{
    for (auto& h : g_hooks)
        h.store(hook);
}

void Debug::setModuleEnabled(const std::string& module, bool enabled)
{
    std::lock_guard<std::mutex> lock(filterMutex());
    if (enabled)
        disabledModules().erase(module);
    else
        disabledModules().insert(module);
}

bool Debug::isModuleEnabled(const std::string& module)
{
    std::lock_guard<std::mutex> lock(filterMutex());
    return disabledModules().count(module) == 0;
}

// Forgets all sites, so each one starts a fresh interval with its next record and drop counts not
// yet reported are lost. A count of 0 drops every record.
void Debug::setRateLimit(unsigned int count, double intervalSeconds)
{
    RateLimits& limits = rateLimits();
    std::lock_guard<std::mutex> lock(limits.mutex);
    limits.count = count;
    limits.interval = intervalSeconds;
    limits.sites.clear();
}

// With 10 records per 10 seconds and a first call at 0, calls 1 to 10 pass and 12 more are only
// counted. A call at 10 no longer satisfies 10 - 0 < 10, so it opens a new interval, reports "12
// similar messages dropped" and then sends its own record.
RateLimitedDebug::RateLimitedDebug(DebugType type, double now, SourceSite where)
{
    RateLimits& limits = rateLimits();
    unsigned int dropped = 0;
    {
        std::lock_guard<std::mutex> lock(limits.mutex);
        auto [it, added] = limits.sites.try_emplace({where.file, where.line});
        SiteState& site = it->second;
        // A clock that went back starts a new interval too.
        if (added || !(now - site.start < limits.interval) || now < site.start) {
            // Saved before the reset wipes it; the report itself waits until the lock is gone.
            dropped = site.dropped;
            site = SiteState{now, 0, 0};
        }
        if (site.sent >= limits.count) {
            ++site.dropped;
            // m_record stays empty, which turns each later << into a no-op.
            return;
        }
        ++site.sent;
    }
    // This temporary dies at the end of the statement, so its line reaches the hook before the
    // record created below.
    if (dropped > 0)
        Debug(type, where) << dropped << (dropped == 1 ? " similar message" : " similar messages")
                           << " dropped";
    m_record.emplace(type, where);
}

std::string formatString(const char* format, ...)
{
    // Formats twice: the first pass only measures, the second writes into a buffer of that size. A
    // formatting error (negative n) gives an empty string.
    va_list args;
    va_start(args, format);
    // The measuring pass uses up its argument list, so it gets a copy and `args` stays fresh for
    // the second pass.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        // One extra char for the terminator vsnprintf writes, which is left out of the result.
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        out.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(args);
    return out;
}

} // namespace kelv::sarn
