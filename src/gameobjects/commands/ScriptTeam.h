#pragma once
// Teams that script lines give: 0 (none) to 2. Anything else is refused with
// a Warning naming the command, and the caller changes nothing.
namespace kelv::vh::gameobjects {

bool acceptScriptTeam(int team, const char* command);

} // namespace kelv::vh::gameobjects
