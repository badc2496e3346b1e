#pragma once
// One statement with end-user and full rights on the main console, the game module's
// commands registered: for tests whose headers cannot see the module's.
#include <string>

namespace vhtest {

std::string runRuleLine(const std::string& line);

} // namespace vhtest
