// The AI's command rows that start, reset and stop it, share out its step
// time and size its settings.
#include "ai/commands/AIModule.h"
#include "ai/framework/AIConsole.h"
#include "ai/framework/AIMain.h"
#include "ai/framework/AISettings.h"
#include "base/ConsoleCommandList.h"

namespace kelv::vh::ai {

namespace {

using sarn::cmd::Dynamic;
using sarn::cmd::Static;
using sarn::cmd::Target;

AIConsole* theConsole() { return AIConsole::m_instance; }
AIMain* theMain() { return AIConsole::getActiveAIMain(); }
IAISettingsModifier* theSettingsWrite() { return IAISettingsModifier::instance; }

const Target<AIConsole> console{"AIConsole", &theConsole};
const Target<AIMain> aiMain{"AIMain", &theMain};
const Target<IAISettingsModifier> settingsWrite{"IAISettingsModifier", &theSettingsWrite};

std::vector<sarn::cmd::CommandRow> settingsRows()
{
    using namespace sarn::cmd;
    std::vector<CommandRow> rows;
    rows.push_back(group("aiSettings", sarn::fullAccess));
    rows.push_back(method<"void", "int">("setNVehiclesTypes", Dynamic, settingsWrite,
                                         &IAISettingsModifier::setNVehiclesTypes));
    rows.push_back(method<"void", "int">("setMaxNBots", Dynamic, settingsWrite, &IAISettingsModifier::setMaxNBots));
    rows.push_back(
        method<"void", "int">("setNBehaviours", Dynamic, settingsWrite, &IAISettingsModifier::setNBehaviours));
    rows.push_back(method<"std::string">("showAISettings", Dynamic, console, &AIConsole::showAISettings));
    rows.push_back(method<"std::string", "float", "float">("createLODManager", Dynamic, console,
                                                           &AIConsole::createLODManager));
    return rows;
}

std::vector<sarn::cmd::CommandRow> aiRows()
{
    using namespace sarn::cmd;
    std::vector<CommandRow> rows;
    rows.push_back(group("AI", sarn::fullAccess));
    rows.push_back(method<"void", "int">("init", Dynamic, console, &AIConsole::init));
    rows.push_back(method<"std::string">("reset", Static, always, [] { return Module::reset(); }));
    rows.push_back(method<"std::string">("kill", Static, always, [] { return Module::kill(); }));
    rows.push_back(property<"double">(
        "aiSystemQuotient", Dynamic, aiMain,
        accessors(&AIMain::getAISystemQuotient, [](AIMain& m, double q) { m.setAISystemQuotient(q); })));
    return rows;
}

std::vector<sarn::cmd::CommandRow> allRows()
{
    std::vector<sarn::cmd::CommandRow> rows = settingsRows();
    for (auto& row : aiRows())
        rows.push_back(std::move(row));
    return rows;
}

} // namespace

std::list<sarn::ConsoleObject*>& aiCommands()
{
    static sarn::cmd::CommandList list(allRows());
    return list.list();
}

} // namespace kelv::vh::ai
