#pragma once
// Display names of run-time type names (typeid(T).name()), shared by every
// module that registers one and the console object manager that reads them.
#include <string>

namespace kelv::sarn {

// Sets the display name of a type, replacing an earlier one whose key compares
// equal without regard to case. The text is borrowed: it must outlive its use.
void registerNameForType(const std::string& runtimeTypeName, const char* displayName);

// The display name registered for the type, or null.
const char* getNameForType(const std::string& runtimeTypeName);

} // namespace kelv::sarn
