#pragma once
// What the entry checks before anything starts: which mod runs and whether
// the current folder is a usable installation.
#include <string>

namespace kelv::vh {

constexpr const char* c_programFileName = "vh6620_rorozi";
constexpr const char* c_defaultModName = "vh6620";

bool isRegularFile(const std::string& path);

// A mod or level name must stay one folder below its parent.
bool isSinglePathComponent(const std::string& name);

// "vh6620", or the word after "+game" in lower case (empty when "+game" is last).
std::string modNameFromArguments(int count, const char* const* arguments);

// "mods/" + the mod name.
std::string modPathOf(const std::string& modName);

// Checks the current folder; answers why it is not an installation, or an
// empty text when it is.
std::string checkInstallation(const std::string& modName);

} // namespace kelv::vh
