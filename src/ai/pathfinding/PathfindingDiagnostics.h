#pragma once
// The diagnostics of the pathfinding: the one fatal text, and the warnings
// for path-map files that are refused.
#include <string>

namespace kelv::vh::ai {

// "AI::Allocation failed" as an error: the installed hook ends the process.
void allocationFailed();
// One "Warning" that names a refused file and why.
void warnRefusedFile(const std::string& path, const std::string& why);

} // namespace kelv::vh::ai
