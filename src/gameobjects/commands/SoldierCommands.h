#pragma once
// The soldier's rows of the game-object module's command table: the soldier
// group of Object, the soldier template run of ObjectTemplate, and the
// class-wide settings of Admin and Soldier.
#include <vector>

#include "base/ConsoleCommand.h"

namespace kelv::vh::gameobjects {

void appendSoldierObjectCommands(std::vector<sarn::cmd::CommandRow>& rows);
void appendSoldierTemplateCommands(std::vector<sarn::cmd::CommandRow>& rows);
void appendSoldierSettingCommands(std::vector<sarn::cmd::CommandRow>& rows);

} // namespace kelv::vh::gameobjects
