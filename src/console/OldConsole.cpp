#include "console/OldConsole.h"

#include <algorithm>
#include <strings.h>

namespace kelv::sarn::io {

OldConsole::BoundCommandRunner OldConsole::s_boundCommandRunner = nullptr;

OldConsole::OldConsole(bool isMain, ConsoleObjects& registry) : m_registry(&registry)
{
    if (!isMain)
        secondaryConsoles.insert(this);
}

OldConsole::~OldConsole()
{
    secondaryConsoles.erase(this);
    if (activeMethodConsole == this)
        activeMethodConsole = mainConsole == this ? nullptr : mainConsole;
}

// ---- Variables and constants -----------------------------------------------

bool OldConsole::addVariable(const std::string& name, const std::string& value)
{
    auto [it, added] = m_currentLevel->m_variables.try_emplace(name, value);
    if (!added)
        it->second = value;
    return added;
}

bool OldConsole::addConstant(const std::string& name, const std::string& value)
{
    return m_currentLevel->m_constants.try_emplace(name, value).second;
}

std::string OldConsole::listVariables(const std::string& prefix)
{
    return listNames(prefix, false);
}

std::string OldConsole::listConstants(const std::string& prefix)
{
    return listNames(prefix, true);
}

// ---- Output history ----------------------------------------------------------

void OldConsole::output(const std::string& text)
{
    if (this == mainConsole && !secondaryConsoles.empty()) {
        std::string copy = "##";
        copy.reserve(text.size() + 2);
        for (size_t i = 0; i < text.size(); ++i) {
            copy += text[i];
            if (text[i] == '\n' && i + 1 < text.size())
                copy += "##";
        }
        // A copy of the set: a console's output may not change who listens.
        const std::set<Console*> listeners = secondaryConsoles;
        for (Console* console : listeners)
            console->output(copy);
    }
    ConsoleEditor::output(text);
}

void OldConsole::setCurrentLine(std::string& line)
{
    setEditLine(line);
}

// ---- Line execution ----------------------------------------------------------

void OldConsole::executeLine(const std::string& lines, std::string& result, bool showCommand, bool showResult,
                             bool addToHistory, bool quiet, bool fromScript)
{
    ++m_lineNesting;
    // Reused from line to line: most lines then allocate nothing.
    std::string line;
    std::string text;
    size_t start = 0;
    while (start < lines.size() && !stopRequested()) {
        const size_t stop = lines.find('\n', start);
        // A last line without its line end is not run.
        if (stop == std::string::npos)
            break;
        line.assign(lines, start, stop - start);
        start = stop + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();

        // A refused over-long line is shown by its start only: echoing it
        // whole would let one line flood the output.
        const bool tooLong = static_cast<int>(line.size()) > c_maxLineLength;
        std::string cut;
        if (tooLong)
            cut = line.substr(0, c_shownLineStart) + "...";
        const std::string& shown = tooLong ? cut : line;
        if (showCommand)
            output(m_prompt + shown);
        if (addToHistory && !line.empty())
            addCommandHistory(line);
        if (line.empty())
            continue;

        const AccessType access =
            (fromScript || hasFullAccess()) ? AccessType(endUserAccess | fullAccess | fullArchiveAccess)
                                            : endUserAccess;
        text.clear();
        int outcome;
        if (tooLong) {
            // Refused whole rather than run cut short; the next line still runs.
            text = "Line too long!";
            outcome = c_COError;
        } else {
            outcome = handleCommand(line, text, access);
        }

        switch (outcome) {
        case c_COResult:
            if (showResult)
                output(text);
            break;
        case c_COError:
            if (!quiet && m_echoErrors) {
                output("Error " + m_currentFile + " (" + std::to_string(m_currentLine) + "): " + shown);
                output("Error " + m_currentFile + ": " + text);
            } else if (showResult) {
                output("Error: " + text);
            }
            break;
        case c_COEcho:
            if ((!quiet && m_echo) || showResult)
                output("Echo: " + text);
            break;
        default:
            break;
        }
        if (fromScript)
            ++m_currentLine;
        // Nobody reads the sink, so it need not grow.
        if (&result != &ignoredString_)
            result += text;
    }
    // The lines of a later call are not stopped by what stopped this one.
    if (--m_lineNesting == 0)
        m_stopScript = false;
}

void OldConsole::executeLines(const std::list<std::string>& lines, std::list<std::string>& results, bool showCommand,
                              bool showResult, bool addToHistory)
{
    ignoredStringList_.clear();
    for (const std::string& line : lines) {
        std::string r;
        executeLine(line + "\n", r, showCommand, showResult, addToHistory, false, false);
        if (&results != &ignoredStringList_)
            results.push_back(r);
    }
}

} // namespace kelv::sarn::io
