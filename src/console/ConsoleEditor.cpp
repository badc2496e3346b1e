#include "console/ConsoleEditor.h"

#include <cstddef>

namespace kelv::sarn::io {

// ---- Output history ----------------------------------------------------------

void ConsoleEditor::output(const std::string& text)
{
    const size_t end = std::min(text.find('\0'), text.size());
    const int width = std::min(lineSize(), c_maxWrapWidth);
    std::string buffer;
    size_t start = 0;
    while (start < end) {
        size_t stop = text.find('\n', start);
        if (stop == std::string::npos || stop > end)
            stop = end;
        buffer.clear();
        for (size_t i = start; i < stop; ++i) {
            buffer += text[i];
            if (static_cast<int>(buffer.size()) > width) {
                storeOutputLine(buffer);
                buffer.assign(1, ' ');
            }
        }
        if (!buffer.empty())
            storeOutputLine(buffer);
        start = stop + 1;
    }
}

void ConsoleEditor::storeOutputLine(const std::string& line)
{
    if (m_maxHistorySize == 0)
        return;
    while (m_history.size() >= m_maxHistorySize)
        m_history.pop_front();
    m_history.push_back(line);
    ++m_newLines;
}

void ConsoleEditor::setMaxHistorySize(int size)
{
    // A negative limit would mean an unbounded history.
    m_maxHistorySize = static_cast<unsigned int>(std::max(size, 0));
    while (m_history.size() > m_maxHistorySize)
        m_history.pop_front();
}

void ConsoleEditor::setMaxCommandHistorySize(int size)
{
    m_maxCommandHistorySize = static_cast<unsigned int>(std::max(size, 0));
    while (m_commandHistory.size() > m_maxCommandHistorySize)
        m_commandHistory.pop_front();
}

void ConsoleEditor::addCommandHistory(const std::string& line)
{
    if (!m_commandHistory.empty() && m_commandHistory.back() == line)
        return;
    if (m_maxCommandHistorySize == 0)
        return;
    while (m_commandHistory.size() >= m_maxCommandHistorySize)
        m_commandHistory.pop_front();
    m_commandHistory.push_back(line);
}

void ConsoleEditor::getLines(int count, std::vector<std::string>& lines) const
{
    const int total = static_cast<int>(m_history.size());
    const int wanted = count - 1;
    int first = 0;
    int shown = total;
    if (wanted < total) {
        first = std::max(0, total - wanted - m_pageOffset * c_linesPerPage);
        shown = wanted;
    }
    if (m_pageOffset != 0)
        --shown;
    shown = std::clamp(shown, 0, total - first);
    for (int i = first; i < first + shown; ++i)
        lines.push_back(m_history[static_cast<size_t>(i)]);
    if (m_pageOffset != 0)
        lines.push_back(std::string(60, '+'));
    lines.push_back(m_prompt + getEditLine());
}

// ---- Line editor -------------------------------------------------------------

void ConsoleEditor::setEditLine(const std::string& text)
{
    m_editLength = static_cast<int>(std::min<size_t>(text.size(), c_editLineCapacity));
    std::copy_n(text.data(), m_editLength, m_editLine);
    m_editLine[m_editLength] = '\0';
}

void ConsoleEditor::showCommand(int step)
{
    const int count = static_cast<int>(m_commandHistory.size());
    if (count == 0)
        return;
    m_historyIndex += step;
    if (m_historyIndex < 0)
        m_historyIndex = count - 1;
    else if (m_historyIndex >= count)
        m_historyIndex = 0;
    setEditLine(m_commandHistory[static_cast<size_t>(m_historyIndex)]);
}

void ConsoleEditor::turnPage(int step)
{
    const int pages = static_cast<int>(m_history.size()) / c_linesPerPage;
    if (pages == 0)
        return;
    m_pageOffset = std::clamp(m_pageOffset + step, 0, pages - 1);
}

void ConsoleEditor::updateAsciiKey(char typed)
{
    const int key = static_cast<unsigned char>(typed);
    switch (key) {
    case KeyEnter: {
        std::string ignored;
        executeLine(getEditLine() + "\n", ignored, true, true, true, false, false);
        clearEditLine();
        break;
    }
    case KeyBackspace:
        if (m_editLength > 0)
            m_editLine[--m_editLength] = '\0';
        break;
    case KeyDelete:
        clearEditLine();
        break;
    case KeyTab:
        autoCompletion();
        break;
    case KeyOlderCommand:
        showCommand(-1);
        break;
    case KeyNewerCommand:
        showCommand(1);
        break;
    case KeyPageBack:
        turnPage(1);
        break;
    case KeyPageForward:
        turnPage(-1);
        break;
    case KeyNone:
        break;
    default:
        if (m_editLength < std::min(lineSize(), c_maxTyped)) {
            m_editLine[m_editLength++] = typed;
            m_editLine[m_editLength] = '\0';
        }
        break;
    }
    if (key != KeyOlderCommand && key != KeyNewerCommand)
        m_historyIndex = 0;
    if (key != KeyPageBack && key != KeyPageForward)
        m_pageOffset = 0;
}

void ConsoleEditor::update(char key, std::string& line, std::vector<std::string>& lines)
{
    if (m_extendedKeyPending) {
        if (key == 'H')
            key = static_cast<char>(KeyOlderCommand);
        else if (key == 'P')
            key = static_cast<char>(KeyNewerCommand);
        m_extendedKeyPending = false;
    }
    // Also right after a lead byte: a second one waits for the key again.
    if (static_cast<unsigned char>(key) == KeyExtended) {
        m_extendedKeyPending = true;
        return;
    }
    updateAsciiKey(key);
    line = getEditLine();
    const size_t fresh = std::min(static_cast<size_t>(std::max(m_newLines, 0)), m_history.size());
    lines.insert(lines.end(), m_history.end() - static_cast<std::ptrdiff_t>(fresh), m_history.end());
    m_newLines = 0;
}

// ---- Key macros --------------------------------------------------------------

bool ConsoleEditor::bindKeyToConsoleScript(int key, const std::string& script)
{
    if (key < 1 || key > c_keyMacros)
        return false;
    m_keyMacros[key - 1] = script;
    return true;
}

const std::string& ConsoleEditor::getKeyMacro(int key) const
{
    static const std::string none;
    return key < 1 || key > c_keyMacros ? none : m_keyMacros[key - 1];
}

} // namespace kelv::sarn::io
