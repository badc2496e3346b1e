#pragma once
// The team a script or console line may give: 0 (none), 1 or 2.
namespace kelv::vh::gameobjects {

// True for a team of 0 to 2; otherwise a warning naming the command.
bool scriptTeam(int team, const char* command);

} // namespace kelv::vh::gameobjects
