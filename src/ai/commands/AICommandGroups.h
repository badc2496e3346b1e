#pragma once
// The rows of the AI's command groups kept in files of their own, each
// function one group run or a few; the module's table takes them in group order.
#include <vector>

#include "base/ConsoleCommand.h"

namespace kelv::vh::ai {

std::vector<sarn::cmd::CommandRow> botManagerRows();
std::vector<sarn::cmd::CommandRow> strategicAreaRows();
std::vector<sarn::cmd::CommandRow> landingZoneRows();
std::vector<sarn::cmd::CommandRow> templateRows();
std::vector<sarn::cmd::CommandRow> radioRows();
std::vector<sarn::cmd::CommandRow> weaponAndKitRows();
std::vector<sarn::cmd::CommandRow> cheatRows();
std::vector<sarn::cmd::CommandRow> objectRows();

} // namespace kelv::vh::ai
