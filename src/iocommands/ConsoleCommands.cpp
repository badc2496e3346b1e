#include "iocommands/ConsoleCommands.h"

#include <string>

#include "base/ConsoleObjects.h"
#include "console/Console.h"
#include "console/ConsoleUtils.h"

namespace kelv::sarn::io {

namespace {

using namespace cmd;

Console* runningConsole()
{
    return activeMethodConsole;
}
bool alwaysActive()
{
    return true;
}
// Always listed; a call while no console runs does nothing.
const Target<Console> onConsole{"activeMethodConsole", &runningConsole, &alwaysActive};

const char* const c_unknownCommand = "ERROR: Objectname or/and functionname are invalide";

std::string runScript(Console& console, const std::string& file, const std::string& a1, const std::string& a2,
                      const std::string& a3, const std::string& a4)
{
    const std::string none;
    const bool ok = console.run(file, a1, a2, a3, a4, none, none, none, none, Console::ignoredString_);
    return ok ? "1" : "0";
}

std::string argumentTypes(const std::string& group, const std::string& name)
{
    ConsoleObject* command = mainConsoleObjects.getConsoleObject(group, name);
    if (!command)
        return c_unknownCommand;
    std::string types;
    for (int i = 0; i < command->getMaxNoArgs(); ++i) {
        if (i > 0)
            types += ' ';
        types += command->getArgType(i);
    }
    return types;
}

std::string returnType(const std::string& group, const std::string& name)
{
    ConsoleObject* command = mainConsoleObjects.getConsoleObject(group, name);
    return command ? command->getReturnType() : c_unknownCommand;
}

std::string dynamicFlag(const std::string& group, const std::string& name)
{
    ConsoleObject* command = mainConsoleObjects.getConsoleObject(group, name);
    if (!command)
        return c_unknownCommand;
    return command->isDynamic() ? "1" : "0";
}

std::string activeMethods(const std::string& group)
{
    std::string names;
    for (ConsoleObject* command : mainConsoleObjects.getConsoleObjects())
        if (equalsNoCase(command->getObjectName(), group) && command->isActive())
            names += command->getFunctionName() + "\n";
    return names;
}

} // namespace

void appendConsoleCommands(std::vector<CommandRow>& rows)
{
    rows.insert(rows.end(), {
        group("Console", fullAccess),
        property<"std::string">("workingPath", Static, onConsole,
                                accessors(&Console::getWorkingPath, &Console::setWorkingPath)),
        method<"std::string", "std::string", "std::string", "std::string", "std::string", "std::string">(
            "run", Static, onConsole, &runScript, defaults("", "", "", "")),
        property<"bool">("echo", Static, onConsole, accessors(&Console::getEcho, &Console::setEcho)),
        property<"bool">("echoErrors", Static, onConsole,
                         accessors(&Console::getEchoErrors, &Console::setEchoErrors)),
        method<"std::string", "std::string">("listVariables", Static, onConsole, &Console::listVariables,
                                             defaults("v_")),
        method<"std::string", "std::string">("listConstants", Static, onConsole, &Console::listConstants,
                                             defaults("c_")),
        method<"bool", "int", "std::string">("bindKeyToConsoleScript", Static, onConsole,
                                             &Console::bindKeyToConsoleScript),
        method<"std::string", "std::string", "std::string">("getArgumentTypes", Static, always, &argumentTypes),
        method<"std::string", "std::string", "std::string">("getReturnType", Static, always, &returnType),
        method<"std::string", "std::string", "std::string">("isDynamic", Static, always, &dynamicFlag),
        method<"std::string", "std::string">("getActiveMethods", Static, always, &activeMethods),
        property<"int">("maxLineSize", Static, onConsole,
                        accessors(&Console::getMaxLineSize, &Console::setMaxLineSize)),
        property<"int">("maxHistorySize", Static, onConsole,
                        accessors(&Console::getMaxHistorySize, &Console::setMaxHistorySize)),
        property<"int">("maxCommandHistorySize", Static, onConsole,
                        accessors(&Console::getMaxCommandHistorySize, &Console::setMaxCommandHistorySize)),
        property<"bool">("useRelativePaths", Static, onConsole,
                         accessors(&Console::getUseRelativePaths, &Console::setUseRelativePaths)),
    });
}

} // namespace kelv::sarn::io
