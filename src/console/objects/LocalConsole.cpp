/*
 * Runs lines directly in the parser it holds, with no connection in between. The forms of
 * executeLine and executeLines all end in one call of the parser's handleCommand, so block and
 * variable state carries over from line to line. Completion reads the names from the same manager
 * that the parser runs commands from.
 */
#include "console/objects/LocalConsole.h"

#include <cstring>
#include <strings.h>
#include <vector>


namespace kelv::sarn::console {

Console::ResultType LocalConsole::executeLine(const std::string& line, std::string& result)
{
    // The cast needs ResultType to keep the parser's outcome numbers: 0 result, 1 done, 2 error, 3
    // echo.
    return static_cast<ResultType>(m_parser.handleCommand(line, result, fullAccess));
}

Console::ResultType LocalConsole::executeLine(const std::string& line)
{
    std::string dropped;
    return executeLine(line, dropped);
}

bool LocalConsole::executeLines(const std::list<std::string>& lines, ResultList& results)
{
    for (const std::string& line : lines) {
        std::string text;
        const ResultType outcome = executeLine(line, text);
        results.emplace_back(outcome, text);
    }
    // True even when lines failed; the outcome of each is in results.
    return true;
}

bool LocalConsole::executeLines(const std::list<std::string>& lines)
{
    for (const std::string& line : lines)
        executeLine(line);
    return true;
}

int LocalConsole::autoComplete(const char* prefix, const char* objectName, std::list<std::string>& matches)
{
    const Manager::ObjectVec* objects = m_parser.getManager().getObjects(objectName);
    if (objects == nullptr)
        return -1;
    const std::string start = prefix ? prefix : "";
    std::vector<std::string> found;
    for (const Object* object : *objects) {
        const char* name = object->getFunctionName();
        if (name && strncasecmp(name, start.c_str(), start.size()) == 0)
            found.emplace_back(name);
    }
    if (found.empty())
        return -1;
    matches.insert(matches.end(), found.begin(), found.end());

    // The longest prefix that every match shares, letter case aside.
    std::size_t n = start.size();
    const std::string& first = found.front();
    while (n < first.size()) {
        bool shared = true;
        for (const std::string& match : found) {
            if (match.size() < n + 1 || strncasecmp(match.c_str(), first.c_str(), n + 1) != 0) {
                shared = false;
                break;
            }
        }
        if (!shared)
            break;
        ++n;
    }
    return static_cast<int>(n);
}

} // namespace kelv::sarn::console
