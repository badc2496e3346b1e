#pragma once
// Memory statistics by category, kind and name. Bookkeeping only: nothing
// depends on it but reports.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace kelv::sarn {

class MemoryInfoCenter {
public:
    static void registerMemory(const char* category, const char* kind, const std::string& name, unsigned int bytes);
    // Removes at most what was registered under the same three names.
    static void unregisterMemory(const char* category, const char* kind, const std::string& name, unsigned int bytes);

    static std::uint64_t getBytes(const std::string& category, const std::string& kind, const std::string& name);
    static std::uint64_t getCategoryBytes(const std::string& category);
    static void clear();

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    static std::map<Key, std::uint64_t>& entries();
};

} // namespace kelv::sarn
