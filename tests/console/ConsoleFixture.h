#pragma once
// A fresh console (not one of the globals) over a registry of its own that
// holds the test commands, and shortcuts for running lines.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"
#include "console/TestCommands.h"

namespace vhtest {

constexpr kelv::sarn::AccessType c_scriptAccess =
    kelv::sarn::AccessType(kelv::sarn::endUserAccess | kelv::sarn::fullAccess | kelv::sarn::fullArchiveAccess);

class ConsoleFixture : public ::testing::Test {
protected:
    // (outcome, result) of one statement.
    std::pair<int, std::string> line(const std::string& text, kelv::sarn::AccessType access = c_scriptAccess)
    {
        std::string result;
        const int outcome = console.handleCommand(text, result, access);
        return {outcome, result};
    }

    // Runs each line as a script line; the outcome of the last one.
    std::pair<int, std::string> lines(const std::vector<std::string>& texts,
                                      kelv::sarn::AccessType access = c_scriptAccess)
    {
        std::pair<int, std::string> last{kelv::sarn::io::c_CODone, ""};
        for (const std::string& t : texts)
            last = line(t, access);
        return last;
    }

    std::string variable(const std::string& name)
    {
        std::string value;
        return console.exchangeVariable(name, value) ? value : "<none>";
    }

    // This test's command of that name.
    TestCommand& testCommand(const std::string& name) { return commands.get(name); }

    kelv::sarn::ConsoleObjects registry;
    TestCommands commands{registry};
    kelv::sarn::io::OldConsole console{true, registry};
};

} // namespace vhtest
