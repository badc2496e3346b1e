#pragma once
// A world of its own with a console of its own: script lines run with full
// access against the commands the test registers.
#include <string>
#include <vector>

#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"
#include "world/WorldFixture.h"

namespace vhtest::gameobjects {

class ScriptedWorldTest : public vhtest::world::WorldTest {
protected:
    std::string run(const std::string& line)
    {
        std::string result;
        m_console.handleCommand(line, result,
                                static_cast<kelv::sarn::AccessType>(kelv::sarn::endUserAccess | kelv::sarn::fullAccess));
        return result;
    }
    void script(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
            run(line);
    }

    kelv::sarn::ConsoleObjects m_registry;
    kelv::sarn::io::OldConsole m_console{true, m_registry};
};

} // namespace vhtest::gameobjects
