#pragma once
// One I/O command group, freshly built (so its argument slots start empty),
// in a registry of its own and run through a real interpreter.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"
#include "iocommands/IoCommands.h"

namespace vhtest {

class IoCommandFixture {
public:
    using Append = void (*)(std::vector<kelv::sarn::cmd::CommandRow>&);

    explicit IoCommandFixture(Append append) : m_list(rowsOf(append))
    {
        m_registry.registerConsoleObjects(m_list.list());
    }

    // The answer of one statement, or the console's refusal.
    std::string run(const std::string& text)
    {
        std::string result;
        m_console.handleCommand(text, result, kelv::sarn::fullAccess);
        return result;
    }

private:
    static std::vector<kelv::sarn::cmd::CommandRow> rowsOf(Append append)
    {
        std::vector<kelv::sarn::cmd::CommandRow> rows;
        append(rows);
        return rows;
    }

    kelv::sarn::cmd::CommandList m_list;
    kelv::sarn::ConsoleObjects m_registry;
    kelv::sarn::io::OldConsole m_console{true, m_registry};
};

struct CommandCase {
    std::string line;
    std::string answer;
};

// Runs each line in order, so a case may lean on the slots the ones before it left.
inline void expectAnswers(IoCommandFixture& commands, const std::vector<CommandCase>& cases)
{
    for (const CommandCase& c : cases)
        EXPECT_EQ(commands.run(c.line), c.answer) << c.line;
}

} // namespace vhtest
