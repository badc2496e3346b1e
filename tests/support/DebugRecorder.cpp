/*
 * Points every diagnostic type's hook at one function that appends to a process-wide list, which
 * the queries then read. The replaced hooks wait in a global table until the destructor restores
 * them, so two recorders must not be alive together.
 */
#include "support/DebugRecorder.h"

#include <mutex>

namespace vhtest {

namespace {
std::mutex g_mutex;
std::vector<kelv::sarn::DebugRecord> g_records;
kelv::sarn::DebugHook g_previous[kelv::sarn::c_DTCount];

void record(const kelv::sarn::DebugRecord& r)
{
    // Keeps a report from another thread from growing the list while texts() or contains() walks
    // it.
    std::lock_guard<std::mutex> lock(g_mutex);
    g_records.push_back(r);
}
} // namespace

DebugRecorder::DebugRecorder()
{
    // The list outlives its recorder, so leftovers go before the new hooks start filling it.
    clear();
    for (int t = 0; t < kelv::sarn::c_DTCount; ++t) {
        // Must be read before setHook, or record itself would be saved and later restored.
        g_previous[t] = kelv::sarn::Debug::getHook(static_cast<kelv::sarn::DebugType>(t));
        kelv::sarn::Debug::setHook(static_cast<kelv::sarn::DebugType>(t), &record);
    }
}

DebugRecorder::~DebugRecorder()
{
    for (int t = 0; t < kelv::sarn::c_DTCount; ++t)
        kelv::sarn::Debug::setHook(static_cast<kelv::sarn::DebugType>(t), g_previous[t]);
}

const std::vector<kelv::sarn::DebugRecord>& DebugRecorder::records() const { return g_records; }

std::vector<std::string> DebugRecorder::texts(kelv::sarn::DebugType type) const
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<std::string> out;
    for (const auto& r : g_records)
        if (r.type == type)
            out.push_back(r.text);
    return out;
}

bool DebugRecorder::contains(kelv::sarn::DebugType type, const std::string& fragment) const
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // An empty fragment matches any record of the type.
    for (const auto& r : g_records)
        if (r.type == type && r.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

void DebugRecorder::clear()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_records.clear();
}

} // namespace vhtest
