#pragma once
// The rows of the AI's command groups kept in files of their own, each
// function one group run or a few; the module's table takes them in group order.
#include <vector>

#include "base/ConsoleCommand.h"

namespace kelv::vh::ai {

std::vector<sarn::cmd::CommandRow> settingsRows();
std::vector<sarn::cmd::CommandRow> strategyRows();
// The runs of the group "AI" after its group row, in table order.
std::vector<sarn::cmd::CommandRow> aiLifeCycleRows();
std::vector<sarn::cmd::CommandRow> aiStrategicAndDisplayRows();
std::vector<sarn::cmd::CommandRow> aiMapRows();
std::vector<sarn::cmd::CommandRow> aiQueryRows();
std::vector<sarn::cmd::CommandRow> botManagerRows();
std::vector<sarn::cmd::CommandRow> strategicAreaRows();
std::vector<sarn::cmd::CommandRow> landingZoneRows();
std::vector<sarn::cmd::CommandRow> templateRows();
std::vector<sarn::cmd::CommandRow> plugInRows();
std::vector<sarn::cmd::CommandRow> radioRows();
std::vector<sarn::cmd::CommandRow> weaponAndKitRows();
std::vector<sarn::cmd::CommandRow> cheatRows();
std::vector<sarn::cmd::CommandRow> objectRows();

} // namespace kelv::vh::ai
