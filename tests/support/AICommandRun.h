#pragma once
// The AI's commands through the real interpreter, on fresh managers: each
// line is run with the access given and answers the console's text.
#include <string>

#include "ai/commands/AIModule.h"
#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"

namespace vhtest {

class AICommandRun {
public:
    AICommandRun()
    {
        // What the module makes at start-up, then as after AI.reset.
        kelv::vh::ai::Module::createManagers();
        kelv::vh::ai::Module::reset();
        m_commands.registerConsoleObjects(kelv::vh::ai::aiCommands());
    }
    ~AICommandRun() { kelv::vh::ai::Module::kill(); }
    AICommandRun(const AICommandRun&) = delete;
    AICommandRun& operator=(const AICommandRun&) = delete;

    std::string operator()(const std::string& line,
                           unsigned access = kelv::sarn::endUserAccess | kelv::sarn::fullAccess)
    {
        std::string result;
        m_console.handleCommand(line, result, static_cast<kelv::sarn::AccessType>(access));
        return result;
    }

    kelv::sarn::ConsoleObjects& commands() { return m_commands; }

private:
    kelv::sarn::ConsoleObjects m_commands;
    kelv::sarn::io::OldConsole m_console{true, m_commands};
};

} // namespace vhtest
