#pragma once
// A script console for a front end that runs its lines through a console of
// the second interpreter: output history, screen, line editor, command
// history, paging and completion against the console objects. Include,
// relative paths, access and the CRC are left to a derived class.
#include <deque>
#include <list>
#include <string>
#include <vector>

#include "console/Console.h"
#include "console/objects/Console.h"
#include "io/Input.h"

namespace kelv::sarn::console {

class Parser;

class InteractiveConsole : public io::Console {
public:
    static constexpr int c_lineBuffer = 128;      // a line runs with at most 127 characters
    static constexpr int c_editCapacity = 254;    // typed characters the edit line holds
    static constexpr int c_outputWidthLimit = 126; // stored lines are built in 128 bytes
    static constexpr int c_linesPerPage = 8;
    static constexpr int c_keyMacros = 12;

    // Keys of the line editor.
    enum Key : int {
        KeyPageBack = 2,
        KeyPageForward = 6,
        KeyBackspace = 8,
        KeyTab = 9,
        KeyEnter = 13,
        KeyNewerCommand = 14,
        KeyOlderCommand = 16,
        KeyBackquote = 96,
        KeyTilde = 126,
        KeyDelete = 127,
        KeyExtended = 224
    };

    // Takes ownership of the console and runs every line in it.
    explicit InteractiveConsole(console::Console* console);
    ~InteractiveConsole() override;
    InteractiveConsole(const InteractiveConsole&) = delete;
    InteractiveConsole& operator=(const InteractiveConsole&) = delete;

    void executeLine(const std::string& lines, std::string& result, bool showCommand, bool showResult,
                     bool addToHistory, bool quiet, bool fromScript) override;
    void executeLines(const std::list<std::string>& lines, std::list<std::string>& results, bool showCommand,
                      bool showResult, bool addToHistory) override;
    // Stored here only: no copies go to other consoles.
    void output(const std::string& text) override;
    void getLines(int count, std::vector<std::string>& lines) const override;
    bool run(const std::string& fileName, const std::string& a1, const std::string& a2, const std::string& a3,
             const std::string& a4, const std::string& a5, const std::string& a6, const std::string& a7,
             const std::string& a8, std::string& result) override;
    void setExitCallBack(io::ExitCallBack callBack) override;
    bool addVariable(const std::string& name, const std::string& value) override;
    bool addConstant(const std::string& name, const std::string& value) override;
    std::string listVariables(const std::string& prefix) override;
    std::string listConstants(const std::string& prefix) override;
    void setEchoErrors(bool on) override { m_echoErrors = on; }
    bool getEchoErrors() const override { return m_echoErrors; }
    void setEcho(bool on) override { m_echo = on; }
    bool getEcho() const override { return m_echo; }
    void setMaxLineSize(int size) override { m_maxLineSize = size; }
    int getMaxLineSize() const override { return m_maxLineSize; }
    void setMaxHistorySize(int size) override;
    int getMaxHistorySize() const override { return static_cast<int>(m_maxHistorySize); }
    void setMaxCommandHistorySize(int size) override;
    int getMaxCommandHistorySize() const override { return static_cast<int>(m_maxCommandHistorySize); }

    // The tilde and backquote keys are ignored completely; Tab completes
    // against the console objects.
    void updateAsciiKey(char key) override;
    // Key macros are stored but never run; game input is not read.
    void updateGameInput(const io::GameInput&) override {}
    void updateKeyMacros(const io::GameInput&) override {}
    void update(char key, std::string& line, std::vector<std::string>& lines) override;
    bool bindKeyToConsoleScript(int key, const std::string& script) override;

    // The prompt becomes the text and one blank.
    void setPrompt(const std::string& text) { m_prompt = text + " "; }
    const std::string& getPrompt() const { return m_prompt; }
    std::string getEditLine() const { return m_editLine; }
    const std::deque<std::string>& getHistory() const { return m_history; }
    const std::deque<std::string>& getCommandHistory() const { return m_commandHistory; }
    const std::string& getKeyMacro(int key) const { return m_keyMacros[key - 1]; }
    int getPageOffset() const { return m_pageOffset; }
    console::Console* getConsole() const { return m_console; }

private:
    void storeLine(const std::string& line);
    void addCommandHistory(const std::string& line);
    void autoCompletion();

    std::deque<std::string> m_history;
    unsigned int m_maxHistorySize = 1024;
    int m_newLines = 0;
    std::deque<std::string> m_commandHistory;
    unsigned int m_maxCommandHistorySize = 10;
    std::string m_editLine; // at most c_editCapacity characters
    int m_maxLineSize = 77;
    std::string m_prompt = "> ";
    int m_pageOffset = 0;
    int m_historyIndex = 0;
    std::string m_keyMacros[c_keyMacros];
    bool m_extendedKeyPending = false;
    std::size_t m_lastCompletionLength = 10000;
    int m_tabCount = 0;
    bool m_echoErrors = true;
    bool m_echo = true;
    console::Console* m_console;
    Parser* m_parser;
};

} // namespace kelv::sarn::console
