#pragma once
// Answers about registered console commands, as texts for the console's own
// commands to return.
#include <string>

namespace kelv::sarn::io {

// Type names of every argument the command takes, blank-separated.
std::string Console_getArgumentTypes(const std::string& objectName, const std::string& functionName);
std::string Console_getReturnType(const std::string& objectName, const std::string& functionName);
// "1" when the command acts on its group's active object, else "0".
std::string Console_isDynamic(const std::string& objectName, const std::string& functionName);
// The function names of the group's active commands, each ending with a newline.
std::string Console_getActiveMethods(const std::string& objectName);

} // namespace kelv::sarn::io
