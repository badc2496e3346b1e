/*
 * Registers the game module's commands through startGameModule, then runs one line on the main
 * console with both rights combined and returns its answer.
 */
#include "game/commands/RuleConsole.h"

#include "game/commands/GameSetupFixture.h"

namespace vhtest {

std::string runRuleLine(const std::string& line)
{
    startGameModule();
    std::string result;
    static_cast<kelv::sarn::io::OldConsole*>(kelv::sarn::io::mainConsole)
        ->handleCommand(line, result,
                        static_cast<kelv::sarn::AccessType>(kelv::sarn::endUserAccess | kelv::sarn::fullAccess));
    return result;
}

} // namespace vhtest
