/*
 * Sends the pathfinding's messages to the debug stream, as an error for a failed allocation and a
 * warning for a refused file.
 */
#include "ai/pathfinding/PathfindingDiagnostics.h"

#include "base/Debug.h"

namespace kelv::vh::ai {

void allocationFailed() { sarn::Debug(sarn::c_DTError, "", 0, "") << "AI::Allocation failed"; }

void warnRefusedFile(const std::string& path, const std::string& why)
{
    sarn::Debug(sarn::c_DTWarning) << "Path map file " << path << " refused: " << why;
}

} // namespace kelv::vh::ai
