// Tab completion of the edit line's first word against the registered
// commands: a group name without a point, a command of the group with one.
#include <set>
#include <sstream>
#include <strings.h>
#include <vector>

#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"

namespace kelv::sarn::io {

namespace {

// Optional arguments stand in brackets. With a minimum of 1 and a maximum of 3, the bracket opens
// before the argument at index 1 and closes after the last; with equal limits there is none.
std::string signatureLine(const ConsoleObjects& registry, ConsoleObject* d, const std::string& completion)
{
    std::string line = completion;
    const int minArgs = d->getMinNoArgs();
    const int maxArgs = d->getMaxNoArgs();
    for (int i = 0; i < maxArgs; ++i) {
        line += (minArgs != maxArgs && i == minArgs) ? " [" : " ";
        line += registry.typeAsString(d->getArgType(i));
    }
    if (minArgs != maxArgs)
        line += "]";
    line += " -> " + registry.typeAsString(d->getReturnType());
    if (d->hasRange()) {
        const auto [low, high] = d->getRangeAsString();
        line += " (" + low + ", " + high + ")";
    }
    return line;
}

// The completion is the text offered for the edit line, the comparison the text whose prefix is
// measured. For a command they differ by the trailing blank.
struct Match {
    ConsoleObject* descriptor;
    std::string completion;
    std::string comparison;
};

} // namespace

void OldConsole::autoCompletion()
{
    const std::string editLine = getEditLine();
    std::istringstream words(editLine);
    std::string word;
    std::string argument;
    words >> word >> argument;

    const int length = m_editLength;
    // A Tab counts as repeated when the line is as long as the previous Tab left it. The first Tab
    // gives 0 and only completes, the second gives 1 and lists the matches, the third gives 2 and
    // lists signatures in command mode.
    m_tabCount = length == m_lastCompletionLength ? m_tabCount + 1 : 0;
    if (m_tabCount == 1 || (!m_objectMode && m_tabCount == 2))
        output(m_prompt + editLine);
    if (!argument.empty()) {
        // The line stays; still counted, so the next Tab echoes it.
        m_lastCompletionLength = length;
        return;
    }

    m_objectMode = word.find('.') == std::string::npos;
    const std::string group = word.substr(0, word.find('.'));

    std::vector<Match> matches;
    size_t shortest = 10000;
    // Takes a candidate that begins with the typed word, in any case. The answer lets the caller
    // print just those that were taken.
    auto consider = [&](ConsoleObject* d, std::string completion, std::string comparison) {
        if (strncasecmp(completion.c_str(), word.c_str(), word.size()) != 0)
            return false;
        shortest = std::min(shortest, completion.size());
        matches.push_back({d, std::move(completion), std::move(comparison)});
        return true;
    };

    // A copy: an isActive query may register descriptors.
    const std::list<ConsoleObject*> all = m_registry->getConsoleObjects();
    if (!m_objectMode) {
        for (ConsoleObject* d : all) {
            if (!d->isActive())
                continue;
            if (!hasFullAccess() && (d->getAccess() & fullAccess))
                continue;
            if (strcasecmp(d->getObjectName().c_str(), group.c_str()) != 0)
                continue;
            const std::string comparison = d->getObjectName() + "." + d->getFunctionName();
            const std::string completion = comparison + " ";
            if (!consider(d, completion, comparison))
                continue;
            if (m_tabCount == 1)
                output(completion);
            else if (m_tabCount == 2)
                output(signatureLine(*m_registry, d, completion));
        }
    } else {
        std::set<std::string, NoCaseStringCompare> seen;
        for (ConsoleObject* d : all) {
            // The activity test comes first, so an inactive descriptor does not use up its group's
            // name for an active one.
            if (!d->isActive() || !seen.insert(d->getObjectName()).second)
                continue;
            const std::string completion = d->getObjectName() + ".";
            if (consider(d, completion, completion) && m_tabCount == 1)
                output(completion);
        }
    }

    m_lastCompletionLength = length;
    if (matches.empty())
        return;

    // The longest prefix, ignoring case, that every match shares with the last one.
    const std::string& last = matches.back().comparison;
    // Starting at the typed length means the line is not shortened. The loop ends one past the
    // last length that fits: "sim.set" and "sim.setAll" first differ at n = 8, so 7 characters are
    // common. A single match never differs from itself, and there shortest ends the loop.
    size_t n = word.size();
    while (n <= shortest) {
        ++n;
        bool same = true;
        for (const Match& m : matches) {
            if (strncasecmp(m.comparison.c_str(), last.c_str(), n) != 0) {
                same = false;
                break;
            }
        }
        if (!same)
            break;
    }
    const size_t common = n - 1;
    const Match& first = matches.front();
    std::string completed = m_objectMode ? first.descriptor->getObjectName() + ". " : first.completion;
    // The smaller of the two sizes is used because resize would otherwise pad the text with null
    // characters.
    completed.resize(std::min(common, completed.size()));
    setCurrentLine(completed);
    m_lastCompletionLength = m_editLength;
}

} // namespace kelv::sarn::io
