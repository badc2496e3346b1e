#pragma once
// The I/O module started once for the process, and script lines run on the
// main console as a script would run them.
#include <string>

#include "console/Console.h"
#include "iocommands/Module.h"

namespace vhtest {

inline kelv::sarn::io::Module& startedIoModule()
{
    static kelv::sarn::io::Module* module = [] {
        auto* m = new kelv::sarn::io::Module;
        m->init();
        // Scripts of the tests may call everything.
        kelv::sarn::io::mainConsole->setAccess(7);
        return m;
    }();
    return *module;
}

inline std::string runLine(const std::string& line)
{
    startedIoModule();
    std::string result;
    kelv::sarn::io::mainConsole->executeLine(line + "\n", result, false, false, false, true, false);
    return result;
}

} // namespace vhtest
