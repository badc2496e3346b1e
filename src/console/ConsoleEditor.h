#pragma once
// The part of a console that a front end drives: the output history and its
// wrapping, the screen of lines and paging, the edit line and its keys, the
// command history and its keys, the two-byte keys of a remote front end and
// the key macros. Running a line and completing it are the deriving
// console's: Enter calls executeLine, Tab calls autoCompletion.
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "console/Console.h"

namespace kelv::sarn::io {

class ConsoleEditor : public Console {
public:
    static constexpr int c_editLineCapacity = 255; // the edit line's buffer, without its terminator
    static constexpr int c_maxTyped = 254;         // typing leaves room for the line end of Enter
    static constexpr int c_maxWrapWidth = 126;     // stored lines are built in 128 bytes
    static constexpr int c_linesPerPage = 8;
    static constexpr int c_keyMacros = 12;

    // Keys of the line editor.
    enum Key : int {
        KeyNone = 0,
        KeyPageBack = 2,
        KeyPageForward = 6,
        KeyBackspace = 8,
        KeyTab = 9,
        KeyEnter = 13,
        KeyNewerCommand = 14,
        KeyOlderCommand = 16,
        KeyDelete = 127,
        KeyExtended = 224 // lead byte of a two-byte key
    };

    // Stores the text in the output history, each line wrapped at the line size.
    void output(const std::string& text) override;
    void getLines(int count, std::vector<std::string>& lines) const override;
    void updateAsciiKey(char key) override;
    void update(char key, std::string& line, std::vector<std::string>& lines) override;
    bool bindKeyToConsoleScript(int key, const std::string& script) override;
    // Kept as set; below 1 it acts as 1.
    void setMaxLineSize(int size) override { m_maxLineSize = size; }
    int getMaxLineSize() const override { return m_maxLineSize; }
    // A limit below 0 counts as 0; lowering a limit drops the oldest lines.
    void setMaxHistorySize(int size) override;
    int getMaxHistorySize() const override { return static_cast<int>(m_maxHistorySize); }
    void setMaxCommandHistorySize(int size) override;
    int getMaxCommandHistorySize() const override { return static_cast<int>(m_maxCommandHistorySize); }

    // The prompt becomes the text and one blank.
    void setPrompt(const std::string& prompt) { m_prompt = prompt + " "; }
    const std::string& getPrompt() const { return m_prompt; }
    std::string getEditLine() const { return std::string(m_editLine, static_cast<size_t>(m_editLength)); }
    const std::deque<std::string>& getHistory() const { return m_history; }
    const std::deque<std::string>& getCommandHistory() const { return m_commandHistory; }
    // The script of key 1 to 12; empty for any other key.
    const std::string& getKeyMacro(int key) const;
    int getPageOffset() const { return m_pageOffset; }

protected:
    // Tab.
    virtual void autoCompletion() = 0;
    // The edit line becomes the text, cut to the buffer.
    void setEditLine(const std::string& text);
    // Records an executed line, unless it repeats the newest one.
    void addCommandHistory(const std::string& line);

    // Read by the consoles' line execution and completion.
    std::string m_prompt = "> ";
    int m_editLength = 0;

private:
    void storeOutputLine(const std::string& line);
    void clearEditLine() { setEditLine(std::string()); }
    void showCommand(int step);
    void turnPage(int step);
    // The line size wrapping and typing go by.
    int lineSize() const { return std::max(m_maxLineSize, 1); }

    std::deque<std::string> m_history;
    unsigned int m_maxHistorySize = 1024;
    int m_newLines = 0; // lines stored since the last update
    std::deque<std::string> m_commandHistory;
    unsigned int m_maxCommandHistorySize = 10;
    char m_editLine[c_editLineCapacity + 1] = {};
    int m_maxLineSize = 77;
    int m_pageOffset = 0;
    int m_historyIndex = 0;
    bool m_extendedKeyPending = false;
    std::string m_keyMacros[c_keyMacros];
};

} // namespace kelv::sarn::io
