// The AI's command table: every group's rows in group order, each group's
// rows kept in a file of its own.
#include "ai/commands/AICommandGroups.h"
#include "ai/commands/AIModule.h"
#include "base/ConsoleCommandList.h"

namespace kelv::vh::ai {

namespace {

std::vector<sarn::cmd::CommandRow> aiRows()
{
    std::vector<sarn::cmd::CommandRow> rows{sarn::cmd::group("AI", sarn::fullAccess)};
    for (auto part : {&aiLifeCycleRows, &aiStrategicAndDisplayRows, &aiMapRows, &aiQueryRows})
        for (const sarn::cmd::CommandRow& row : part())
            rows.push_back(row);
    return rows;
}

std::vector<sarn::cmd::CommandRow> allRows()
{
    std::vector<sarn::cmd::CommandRow> rows;
    for (auto table : {&settingsRows, &strategyRows, &aiRows, &botManagerRows, &strategicAreaRows, &landingZoneRows,
                       &templateRows, &plugInRows, &radioRows, &weaponAndKitRows, &cheatRows, &objectRows})
        for (const sarn::cmd::CommandRow& row : table())
            rows.push_back(row);
    return rows;
}

} // namespace

std::list<sarn::ConsoleObject*>& aiCommands()
{
    static sarn::cmd::CommandList list(allRows());
    return list.list();
}

} // namespace kelv::vh::ai
