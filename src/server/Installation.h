#pragma once
// What the entry checks before anything starts: which mod runs and whether
// the current folder is a usable installation.
#include <cstddef>
#include <string>

namespace kelv::vh {

class CommandLine;

constexpr const char* c_programFileName = "vh6620_rorozi";
constexpr const char* c_defaultModName = "vh6620";

bool isRegularFile(const std::string& path);

constexpr std::size_t c_maxNameLength = 64;

// A mod or level name names one folder below its parent: letters, digits,
// '_', '.' and '-', at most 64 of them, never "." or "..".
bool isLevelOrModName(const std::string& name);

// The running mod: the value of "+game" in lower case (the last one, the
// keyword without regard to case; empty when it has no value), else "vh6620".
// The installation check and the start-up both read it here.
std::string modNameOf(const CommandLine& commandLine);

// "mods/" + the mod name.
std::string modPathOf(const std::string& modName);

// Checks the current folder; answers why it is not an installation, or an
// empty text when it is.
std::string checkInstallation(const std::string& modName);

} // namespace kelv::vh
