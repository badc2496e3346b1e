#pragma once
// A module's registered command descriptors as one text row each, compared
// with a checked-in table: group|name|kind|access|min|max|return|argument types|dynamic.
#include <fstream>
#include <string>
#include <vector>

#include "base/ConsoleObject.h"

namespace vhtest {

inline std::string describeCommand(kelv::sarn::ConsoleObject& command)
{
    std::string args;
    for (int i = 0; i < command.getMaxNoArgs(); ++i)
        args += (i ? " " : "") + command.getArgType(i);
    return command.getObjectName() + "|" + command.getFunctionName() + "|" + std::to_string(command.getType()) +
           "|" + std::to_string(command.getAccess()) + "|" + std::to_string(command.getMinNoArgs()) + "|" +
           std::to_string(command.getMaxNoArgs()) + "|" + command.getReturnType() + "|" + args + "|" +
           (command.isDynamic() ? "1" : "0");
}

template <class List>
std::vector<std::string> describeCommands(const List& commands)
{
    std::vector<std::string> rows;
    for (kelv::sarn::ConsoleObject* command : commands)
        rows.push_back(describeCommand(*command));
    return rows;
}

// The rows of a table below tests/, without blank lines and "#" comments.
inline std::vector<std::string> goldenRows(const std::string& relative)
{
    std::ifstream in(std::string(VH_TESTS_DIR) + "/" + relative);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            rows.push_back(line);
    return rows;
}

} // namespace vhtest
