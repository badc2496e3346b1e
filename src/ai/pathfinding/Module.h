#pragma once
// The pathfinding module's start and stop: its console-command list (group
// "AI", access level 2) holds no commands of its own; the map commands
// belong to the AI's command groups.
namespace kelv::vh::ai {

bool initModule();
bool closeModule();

} // namespace kelv::vh::ai
