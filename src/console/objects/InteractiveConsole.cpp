/*
 * Cuts incoming text into complete lines, runs each one in the console it owns and turns the
 * outcome into output through the inherited editor. The parser pointer is fetched once, at
 * construction, and supplies script runs, variable lists and the file and line shown in error
 * messages. Without a console both pointers are null: lines are still shown and stored in the
 * history but not run, and the parser calls answer false or an empty text. Tab completion asks the
 * same console for matching names.
 */
#include "console/objects/InteractiveConsole.h"

#include <sstream>

#include "console/objects/Parser.h"

namespace kelv::sarn::console {

InteractiveConsole::InteractiveConsole(console::Console* console)
    : m_console(console), m_parser(console ? console->getParser() : nullptr)
{
}

InteractiveConsole::~InteractiveConsole()
{
    // The parser came from the console and is only borrowed, so it gets no delete of its own.
    delete m_console;
}

// Appends the texts of all the lines run to result, with no separator and without clearing it
// first. For "a\nb" the first pass cuts out "a" and sets start to 2; no line end follows, so "b"
// is dropped.
void InteractiveConsole::executeLine(const std::string& lines, std::string& result, bool showCommand,
                                     bool showResult, bool addToHistory, bool quiet, bool fromScript)
{
    std::size_t start = 0;
    while (start < lines.size()) {
        const std::size_t end = lines.find('\n', start);
        if (end == std::string::npos)
            break; // a last line without its line end does not run
        const std::string line = lines.substr(start, end - start);
        start = end + 1;
        // A line past the line buffer is refused whole; the next ones still run.
        if (line.size() >= static_cast<std::size_t>(c_lineBuffer))
            continue;
        // Showing comes before the test for an empty line, so a blank line still prints the
        // prompt.
        if (showCommand)
            output(m_prompt + line);
        if (addToHistory && !line.empty())
            addCommandHistory(line);
        if (line.empty() || m_console == nullptr)
            continue;

        std::string text;
        const console::Console::ResultType outcome = m_console->executeLine(line, text);
        // Read after the call but before the increment below, so a script line is reported with
        // the count it started with.
        const std::string file = m_parser ? m_parser->m_currentFile : std::string();
        const int lineCount = m_parser ? m_parser->m_currentLine : 0;
        switch (outcome) {
        case console::Console::RTResult:
            if (showResult)
                output(text);
            break;
        case console::Console::RTError:
            // With quiet set, or error echo off, showResult still brings out the short form
            // without file and line.
            if (!quiet && m_echoErrors) {
                output("Error " + file + " (" + std::to_string(lineCount) + "): " + line);
                output("Error " + file + ": " + text);
            } else if (showResult) {
                output("Error: " + text);
            }
            break;
        case console::Console::RTEcho:
            if ((!quiet && m_echo) || showResult)
                output("Echo: " + text);
            break;
        default:
            break;
        }
        if (fromScript && m_parser)
            ++m_parser->m_currentLine;
        // The text is collected whatever the outcome, even when the flags kept it off the screen.
        result += text;
    }
}

void InteractiveConsole::executeLines(const std::list<std::string>& lines, std::list<std::string>& results,
                                      bool showCommand, bool showResult, bool addToHistory)
{
    for (const std::string& line : lines) {
        std::string r;
        // The line end is added because executeLine drops text without one. Each entry gives
        // exactly one result, possibly empty, so both lists keep the same order.
        executeLine(line + "\n", r, showCommand, showResult, addToHistory, false, false);
        results.push_back(r);
    }
}

bool InteractiveConsole::run(const std::string& fileName, const std::string& a1, const std::string& a2,
                             const std::string& a3, const std::string& a4, const std::string& a5,
                             const std::string& a6, const std::string& a7, const std::string& a8,
                             std::string& result)
{
    return m_parser && m_parser->run(fileName, a1, a2, a3, a4, a5, a6, a7, a8, result);
}

void InteractiveConsole::setExitCallBack(io::ExitCallBack callBack)
{
    if (m_parser)
        m_parser->m_exitCallBack = callBack;
}

bool InteractiveConsole::addVariable(const std::string& name, const std::string& value)
{
    return m_parser && m_parser->addVariable(name, value);
}

bool InteractiveConsole::addConstant(const std::string& name, const std::string& value)
{
    return m_parser && m_parser->addConstant(name, value);
}

std::string InteractiveConsole::listVariables(const std::string& prefix)
{
    return m_parser ? m_parser->listVariables(prefix) : std::string();
}

std::string InteractiveConsole::listConstants(const std::string& prefix)
{
    return m_parser ? m_parser->listConstants(prefix) : std::string();
}

void InteractiveConsole::updateAsciiKey(char typed)
{
    // Going through unsigned char keeps the key in 0 to 255 where char is signed.
    const int key = static_cast<unsigned char>(typed);
    // The console toggle keys never reach the editor.
    if (key == KeyTilde || key == KeyBackquote)
        return;
    ConsoleEditor::updateAsciiKey(typed);
}

void InteractiveConsole::autoCompletion()
{
    const std::string editLine = getEditLine();
    std::istringstream words(editLine);
    std::string word;
    words >> word;
    std::vector<std::string> parts;
    std::size_t from = 0;
    // Splits the first word at its points: "foo.ba" gives "foo" and "ba". An empty line gives one
    // empty part, which every name without an object matches. Words with three or more parts are
    // split but not completed.
    while (parts.size() < 5) {
        const std::size_t point = word.find('.', from);
        parts.push_back(word.substr(from, point == std::string::npos ? std::string::npos : point - from));
        if (point == std::string::npos)
            break;
        from = point + 1;
    }

    std::list<std::string> matches;
    if (m_console && parts.size() == 1) {
        // The answer is the length of the prefix that the matches share. With -1 (no match) or 0
        // (nothing shared) the line stays as it is.
        const int n = m_console->autoComplete(parts[0].c_str(), nullptr, matches);
        if (n > 0)
            setEditLine(matches.front().substr(0, static_cast<std::size_t>(n)));
    } else if (m_console && parts.size() == 2) {
        const int n = m_console->autoComplete(parts[1].c_str(), parts[0].c_str(), matches);
        if (n > 0)
            setEditLine(parts[0] + "." + matches.front().substr(0, static_cast<std::size_t>(n)));
    }

    const std::size_t length = static_cast<std::size_t>(m_editLength);
    // The matches are listed on the second Tab at an unchanged length. With a length of 3 at three
    // Tabs in a row, the count goes 0, 1, 2, and only the 1 prints; a different length starts
    // again at 0.
    m_tabCount = length == m_lastCompletionLength ? m_tabCount + 1 : 0;
    if (m_tabCount == 1) {
        output(m_prompt + getEditLine());
        std::string objectPart;
        for (std::size_t i = 0; i + 1 < parts.size(); ++i)
            objectPart += (i ? "." : "") + parts[i];
        for (const std::string& match : matches)
            output(parts.size() > 1 ? objectPart + "." + match : match);
    }
    m_lastCompletionLength = length;
}

} // namespace kelv::sarn::console
