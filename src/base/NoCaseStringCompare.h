/*
 * Orders strings through strcasecmp, so keys that differ only in letter case count as the same,
 * and lets a map look up a C string without building a std::string.
 */
#pragma once
#include <string>
#include <strings.h>

namespace kelv::sarn {

// Ordering of the engine's case-insensitive maps.
struct NoCaseStringCompare {
    using is_transparent = void;
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
    bool operator()(const char* a, const std::string& b) const { return strcasecmp(a, b.c_str()) < 0; }
    bool operator()(const std::string& a, const char* b) const { return strcasecmp(a.c_str(), b) < 0; }
};

} // namespace kelv::sarn
