#include "server/StandardOutputEcho.h"

#include "server/StandardOutput.h"

namespace kelv::vh {

std::string StandardOutputEcho::unmark(const std::string& copy)
{
    std::string text;
    text.reserve(copy.size());
    bool lineStart = true;
    for (size_t i = 0; i < copy.size(); ++i) {
        if (lineStart && copy.compare(i, 2, "##") == 0) {
            ++i;
            lineStart = false;
            continue;
        }
        text += copy[i];
        lineStart = copy[i] == '\n';
    }
    return text;
}

void StandardOutputEcho::output(const std::string& text)
{
    std::string plain = unmark(text);
    // The console's blank lines clear its own screen; on a terminal they
    // would only push the operator's lines away.
    if (plain.find_first_not_of(" \n") == std::string::npos)
        return;
    if (!plain.empty() && plain.back() != '\n')
        plain += '\n';
    writeToStandardOutput(plain);
}

} // namespace kelv::vh
