#include "console/objects/InteractiveConsole.h"

#include <algorithm>
#include <sstream>

#include "console/objects/Parser.h"

namespace kelv::sarn::console {

InteractiveConsole::InteractiveConsole(console::Console* console)
    : m_console(console), m_parser(console ? console->getParser() : nullptr)
{
}

InteractiveConsole::~InteractiveConsole()
{
    delete m_console;
}

void InteractiveConsole::storeLine(const std::string& line)
{
    if (m_maxHistorySize == 0)
        return;
    if (m_history.size() >= m_maxHistorySize)
        m_history.pop_front();
    m_history.push_back(line);
    ++m_newLines;
}

void InteractiveConsole::output(const std::string& text)
{
    // Wrapped at the line size, which the line buffer caps.
    const int width = std::clamp(m_maxLineSize, 1, c_outputWidthLimit);
    const std::string upToZero = text.substr(0, text.find('\0'));
    std::size_t start = 0;
    while (start <= upToZero.size()) {
        std::size_t end = upToZero.find('\n', start);
        if (end == std::string::npos)
            end = upToZero.size();
        std::string buffer;
        for (std::size_t i = start; i < end; ++i) {
            buffer += upToZero[i];
            if (static_cast<int>(buffer.size()) > width) {
                storeLine(buffer);
                buffer = " ";
            }
        }
        if (!buffer.empty())
            storeLine(buffer);
        start = end + 1;
    }
}

void InteractiveConsole::getLines(int count, std::vector<std::string>& lines) const
{
    const int total = static_cast<int>(m_history.size());
    const int m = count - 1;
    int first = 0;
    int shown = total;
    if (m < total) {
        first = std::max(0, total - m - m_pageOffset * c_linesPerPage);
        shown = m;
    }
    if (m_pageOffset != 0)
        --shown;
    for (int i = first; i < first + shown && i < total; ++i)
        lines.push_back(m_history[static_cast<std::size_t>(i)]);
    if (m_pageOffset != 0)
        lines.push_back(std::string(60, '+'));
    lines.push_back(m_prompt + m_editLine);
}

void InteractiveConsole::addCommandHistory(const std::string& line)
{
    if (!m_commandHistory.empty() && m_commandHistory.back() == line)
        return;
    if (m_commandHistory.size() >= m_maxCommandHistorySize && !m_commandHistory.empty())
        m_commandHistory.pop_front();
    if (m_maxCommandHistorySize > 0)
        m_commandHistory.push_back(line);
}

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
        if (showCommand)
            output(m_prompt + line);
        if (addToHistory && !line.empty())
            addCommandHistory(line);
        if (line.empty() || m_console == nullptr)
            continue;

        std::string text;
        const console::Console::ResultType outcome = m_console->executeLine(line, text);
        const std::string file = m_parser ? m_parser->m_currentFile : std::string();
        const int lineCount = m_parser ? m_parser->m_currentLine : 0;
        switch (outcome) {
        case console::Console::RTResult:
            if (showResult)
                output(text);
            break;
        case console::Console::RTError:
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
        result += text;
    }
}

void InteractiveConsole::executeLines(const std::list<std::string>& lines, std::list<std::string>& results,
                                      bool showCommand, bool showResult, bool addToHistory)
{
    for (const std::string& line : lines) {
        std::string r;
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

void InteractiveConsole::setMaxHistorySize(int size)
{
    m_maxHistorySize = static_cast<unsigned int>(std::max(size, 0));
    while (m_history.size() > m_maxHistorySize)
        m_history.pop_front();
}

void InteractiveConsole::setMaxCommandHistorySize(int size)
{
    m_maxCommandHistorySize = static_cast<unsigned int>(std::max(size, 0));
    while (m_commandHistory.size() > m_maxCommandHistorySize)
        m_commandHistory.pop_front();
}

bool InteractiveConsole::bindKeyToConsoleScript(int key, const std::string& script)
{
    if (key < 1 || key > c_keyMacros)
        return false;
    m_keyMacros[key - 1] = script;
    return true;
}

void InteractiveConsole::updateAsciiKey(char typed)
{
    const int key = static_cast<unsigned char>(typed);
    // The console toggle keys never reach the editor.
    if (key == KeyTilde || key == KeyBackquote)
        return;
    switch (key) {
    case 0:
        break;
    case KeyEnter: {
        std::string dropped;
        const std::string line = m_editLine + "\n";
        m_editLine.clear();
        executeLine(line, dropped, true, true, true, false, false);
        break;
    }
    case KeyBackspace:
        if (!m_editLine.empty())
            m_editLine.pop_back();
        break;
    case KeyDelete:
        m_editLine.clear();
        break;
    case KeyTab:
        autoCompletion();
        break;
    case KeyOlderCommand:
    case KeyNewerCommand: {
        const int count = static_cast<int>(m_commandHistory.size());
        if (count == 0)
            break;
        m_historyIndex += key == KeyOlderCommand ? -1 : 1;
        if (m_historyIndex < 0)
            m_historyIndex = count - 1;
        else if (m_historyIndex >= count)
            m_historyIndex = 0;
        m_editLine = m_commandHistory[static_cast<std::size_t>(m_historyIndex)].substr(0, c_editCapacity);
        break;
    }
    case KeyPageBack:
    case KeyPageForward: {
        const int pages = static_cast<int>(m_history.size()) / c_linesPerPage;
        if (pages == 0)
            break;
        m_pageOffset += key == KeyPageBack ? 1 : -1;
        m_pageOffset = std::clamp(m_pageOffset, 0, pages - 1);
        break;
    }
    default:
        if (static_cast<int>(m_editLine.size()) < std::clamp(m_maxLineSize, 1, c_editCapacity))
            m_editLine += static_cast<char>(key);
        break;
    }
    if (key != KeyOlderCommand && key != KeyNewerCommand)
        m_historyIndex = 0;
    if (key != KeyPageBack && key != KeyPageForward)
        m_pageOffset = 0;
}

void InteractiveConsole::update(char typed, std::string& line, std::vector<std::string>& lines)
{
    int key = static_cast<unsigned char>(typed);
    if (m_extendedKeyPending) {
        if (key == 'H')
            key = KeyOlderCommand;
        else if (key == 'P')
            key = KeyNewerCommand;
        m_extendedKeyPending = false;
    }
    if (key == KeyExtended) {
        m_extendedKeyPending = true;
        return;
    }
    updateAsciiKey(static_cast<char>(key));
    line = m_editLine;
    const std::size_t fresh = std::min(static_cast<std::size_t>(std::max(m_newLines, 0)), m_history.size());
    for (std::size_t i = m_history.size() - fresh; i < m_history.size(); ++i)
        lines.push_back(m_history[i]);
    m_newLines = 0;
}

void InteractiveConsole::autoCompletion()
{
    std::istringstream words(m_editLine);
    std::string word;
    words >> word;
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (parts.size() < 5) {
        const std::size_t point = word.find('.', from);
        parts.push_back(word.substr(from, point == std::string::npos ? std::string::npos : point - from));
        if (point == std::string::npos)
            break;
        from = point + 1;
    }

    std::list<std::string> matches;
    if (m_console && parts.size() == 1) {
        const int n = m_console->autoComplete(parts[0].c_str(), nullptr, matches);
        if (n > 0)
            m_editLine = matches.front().substr(0, static_cast<std::size_t>(n));
    } else if (m_console && parts.size() == 2) {
        const int n = m_console->autoComplete(parts[1].c_str(), parts[0].c_str(), matches);
        if (n > 0)
            m_editLine = parts[0] + "." + matches.front().substr(0, static_cast<std::size_t>(n));
    }
    if (m_editLine.size() > static_cast<std::size_t>(c_editCapacity))
        m_editLine.resize(c_editCapacity);

    const std::size_t length = m_editLine.size();
    m_tabCount = length == m_lastCompletionLength ? m_tabCount + 1 : 0;
    if (m_tabCount == 1) {
        output(m_prompt + m_editLine);
        std::string objectPart;
        for (std::size_t i = 0; i + 1 < parts.size(); ++i)
            objectPart += (i ? "." : "") + parts[i];
        for (const std::string& match : matches)
            output(parts.size() > 1 ? objectPart + "." + match : match);
    }
    m_lastCompletionLength = length;
}

} // namespace kelv::sarn::console
