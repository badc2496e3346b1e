/*
 * Keeps a running byte total per category, kind and name in one ordered map. Registering adds to
 * an entry and unregistering subtracts from it, while the queries only read, so asking for an
 * unknown name creates no entry.
 */
#include "base/MemoryInfoCenter.h"

namespace kelv::sarn {

namespace {

std::string text(const char* s)
{
    // Constructing std::string from a null pointer is undefined, so null counts as an empty name.
    return s ? std::string(s) : std::string();
}

} // namespace

std::map<MemoryInfoCenter::Key, std::uint64_t>& MemoryInfoCenter::entries()
{
    // Built on first use: modules register memory during static initialisation.
    static std::map<Key, std::uint64_t> table;
    return table;
}

void MemoryInfoCenter::registerMemory(const char* category, const char* kind, const std::string& name, unsigned int bytes)
{
    entries()[Key(text(category), text(kind), name)] += bytes;
}

void MemoryInfoCenter::unregisterMemory(const char* category, const char* kind, const std::string& name, unsigned int bytes)
{
    auto it = entries().find(Key(text(category), text(kind), name));
    if (it == entries().end())
        return;
    // The total is unsigned and would wrap below zero: taking 150 from 100 erases the entry
    // instead.
    if (it->second <= bytes)
        entries().erase(it);
    else
        it->second -= bytes;
}

std::uint64_t MemoryInfoCenter::getBytes(const std::string& category, const std::string& kind, const std::string& name)
{
    auto it = entries().find(Key(category, kind, name));
    return it == entries().end() ? 0 : it->second;
}

std::uint64_t MemoryInfoCenter::getCategoryBytes(const std::string& category)
{
    std::uint64_t total = 0;
    // The category is just the first part of the key, so all kinds and names under it are summed.
    for (const auto& [key, bytes] : entries())
        if (std::get<0>(key) == category)
            total += bytes;
    return total;
}

void MemoryInfoCenter::clear()
{
    entries().clear();
}

} // namespace kelv::sarn
