#include "base/Debug.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>
#include <vector>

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

std::set<std::string>& disabledModules()
{
    static std::set<std::string> s;
    return s;
}

// The module of a record is the folder its source lies in ("Engine/Io/System" gives "Io").
std::string moduleOf(const std::string& file)
{
    std::string::size_type end = file.find_last_of("/\\");
    if (end == std::string::npos)
        return std::string();
    std::string::size_type begin = file.find_last_of("/\\", end == 0 ? std::string::npos : end - 1);
    begin = begin == std::string::npos ? 0 : begin + 1;
    return file.substr(begin, end - begin);
}

} // namespace

const char* debugTypeText(DebugType type)
{
    static const char* const texts[c_DTCount] = {"Debug", "Info", "Warning", "Assert", "Error", "Log"};
    return type >= 0 && type < c_DTCount ? texts[type] : "Unknown";
}

Debug::Debug(DebugType type, const std::string& file, int line, const std::string& expression)
    : m_type(type), m_file(file), m_line(line), m_expression(expression)
{
}

Debug::~Debug()
{
    if (m_type < 0 || m_type >= c_DTCount)
        return;
    DebugHook hook = g_hooks[m_type].load();
    if (!hook)
        return;
    DebugRecord record{m_type, moduleOf(m_file), m_file, m_line, m_expression, m_stream.str()};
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

std::string formatString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        out.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(args);
    return out;
}

} // namespace kelv::sarn
