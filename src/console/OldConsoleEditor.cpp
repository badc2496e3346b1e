// The line editor of the console: typed keys, the command history keys,
// paging through the output, the remote front end's keystrokes and key macros.
#include <algorithm>

#include "console/OldConsole.h"

namespace kelv::sarn::io {

namespace {

constexpr int c_linesPerPage = 8;
constexpr int c_macroCount = 12;

enum EditorKey : unsigned char {
    c_keyNone = 0,
    c_keyPageBack = 2,
    c_keyPageForward = 6,
    c_keyBackspace = 8,
    c_keyTab = 9,
    c_keyEnter = 13,
    c_keyNewer = 14,
    c_keyOlder = 16,
    c_keyDelete = 127,
    c_keyExtended = 224 // lead byte of a two-byte key
};

bool pressed(const GameInput& input, GameInputMap index)
{
    return input.isInputMapped(index) && input.values[index] > 0.5f;
}

} // namespace

void OldConsole::updateAsciiKey(char key)
{
    const auto code = static_cast<unsigned char>(key);
    switch (code) {
    case c_keyEnter: {
        std::string line = getEditLine() + "\n";
        std::string ignored;
        executeLine(line, ignored, true, true, true, false, false);
        m_editLength = 0;
        m_editLine[0] = '\0';
        break;
    }
    case c_keyBackspace:
        if (m_editLength > 0)
            m_editLine[--m_editLength] = '\0';
        break;
    case c_keyDelete:
        m_editLength = 0;
        m_editLine[0] = '\0';
        break;
    case c_keyTab:
        autoCompletion();
        break;
    case c_keyOlder:
    case c_keyNewer: {
        const int count = static_cast<int>(m_commandHistory.size());
        if (count == 0)
            break;
        m_historyIndex += code == c_keyOlder ? -1 : 1;
        if (m_historyIndex < 0)
            m_historyIndex = count - 1;
        else if (m_historyIndex >= count)
            m_historyIndex = 0;
        std::string command = m_commandHistory[static_cast<size_t>(m_historyIndex)];
        setCurrentLine(command);
        break;
    }
    case c_keyPageBack:
    case c_keyPageForward: {
        const int pages = static_cast<int>(m_history.size()) / c_linesPerPage;
        if (pages == 0)
            break;
        m_pageOffset += code == c_keyPageBack ? 1 : -1;
        m_pageOffset = std::clamp(m_pageOffset, 0, pages - 1);
        break;
    }
    case c_keyNone:
        break;
    default:
        // The buffer keeps room for the line end added on Enter.
        if (m_editLength < std::max(m_maxLineSize, 1) && m_editLength < c_editLineCapacity - 1) {
            m_editLine[m_editLength++] = key;
            m_editLine[m_editLength] = '\0';
        }
        break;
    }
    if (code != c_keyOlder && code != c_keyNewer)
        m_historyIndex = 0;
    if (code != c_keyPageBack && code != c_keyPageForward)
        m_pageOffset = 0;
}

void OldConsole::update(char key, std::string& line, std::vector<std::string>& lines)
{
    if (m_extendedKeyPending) {
        if (key == 'H')
            key = static_cast<char>(c_keyOlder);
        else if (key == 'P')
            key = static_cast<char>(c_keyNewer);
        m_extendedKeyPending = false;
    }
    if (static_cast<unsigned char>(key) == c_keyExtended) {
        m_extendedKeyPending = true;
        return;
    }
    updateAsciiKey(key);
    line = getEditLine();
    const size_t fresh = std::min(static_cast<size_t>(std::max(m_newLines, 0)), m_history.size());
    lines.insert(lines.end(), m_history.end() - static_cast<long>(fresh), m_history.end());
    m_newLines = 0;
}

void OldConsole::updateGameInput(const GameInput& input)
{
    static const std::pair<GameInputMap, unsigned char> keys[] = {
        {GIUp, c_keyOlder}, {GIDown, c_keyNewer}, {GIPageUp, c_keyPageBack}, {GIPageDown, c_keyPageForward}};
    for (const auto& [index, key] : keys) {
        if (pressed(input, index)) {
            updateAsciiKey(static_cast<char>(key));
            return;
        }
    }
}

void OldConsole::updateKeyMacros(const GameInput& input)
{
    static const GameInputMap scriptKeys[c_macroCount] = {GIScript1, GIScript2, GIScript3,  GIScript4,
                                                          GIScript5, GIScript6, GIScript7,  GIScript8,
                                                          GIScript9, GIScript10, GIScript11, GIScript12};
    for (int i = 0; i < c_macroCount; ++i) {
        if (!pressed(input, scriptKeys[i]) || m_keyMacros[i].empty())
            continue;
        // A copy: the script may bind this key anew.
        const std::string script = m_keyMacros[i];
        const std::string none;
        std::string ignored;
        run(script, none, none, none, none, none, none, none, none, ignored);
        return;
    }
}

bool OldConsole::bindKeyToConsoleScript(int key, const std::string& script)
{
    if (key < 1 || key > c_macroCount)
        return false;
    m_keyMacros[key - 1] = script;
    return true;
}

} // namespace kelv::sarn::io
