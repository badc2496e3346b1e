#include "base/TypeNames.h"

#include "base/NoCaseStringCompare.h"

#include <map>

namespace kelv::sarn {

namespace {

// Built on first use: registrations may come from static initialisation.
std::map<std::string, const char*, NoCaseStringCompare>& table()
{
    static std::map<std::string, const char*, NoCaseStringCompare> s_table;
    return s_table;
}

} // namespace

void registerNameForType(const std::string& runtimeTypeName, const char* displayName)
{
    table()[runtimeTypeName] = displayName;
}

const char* getNameForType(const std::string& runtimeTypeName)
{
    const auto it = table().find(runtimeTypeName);
    return it == table().end() ? nullptr : it->second;
}

} // namespace kelv::sarn
