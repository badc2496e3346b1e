#pragma once
// Picking the diagnostics out of a run's output and log.
#include <sstream>
#include <string>
#include <vector>

namespace vhtest {

// The lines of text that carry "Warning" or "Error", but those holding the
// expected fragment, which are counted into expectedLines.
inline std::vector<std::string> otherDiagnostics(const std::string& text, const std::string& expected,
                                                 int& expectedLines)
{
    std::vector<std::string> others;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(expected) != std::string::npos)
            ++expectedLines;
        else if (line.find("Warning") != std::string::npos || line.find("Error") != std::string::npos)
            others.push_back(line);
    }
    return others;
}

} // namespace vhtest
