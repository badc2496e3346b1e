#pragma once
// A text split at its line feeds, the feeds dropped.
#include <sstream>
#include <string>
#include <vector>

namespace vhtest {

inline std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace vhtest
