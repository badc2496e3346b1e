#pragma once
// A script console for a front end that runs its lines through a console of
// the second interpreter, with the shared line editor and histories, and
// completion against the console objects. Include, relative paths, access
// and the CRC are left to a derived class.
#include <list>
#include <string>

#include "console/ConsoleEditor.h"
#include "console/objects/Console.h"

namespace kelv::sarn::console {

class Parser;

class InteractiveConsole : public io::ConsoleEditor {
public:
    static constexpr int c_lineBuffer = 128; // a line runs with at most 127 characters

    // The console toggle keys, which the editor never sees.
    enum ToggleKey : int { KeyBackquote = 96, KeyTilde = 126 };

    // Takes ownership of the console and runs every line in it.
    explicit InteractiveConsole(console::Console* console);
    ~InteractiveConsole() override;
    InteractiveConsole(const InteractiveConsole&) = delete;
    InteractiveConsole& operator=(const InteractiveConsole&) = delete;

    void executeLine(const std::string& lines, std::string& result, bool showCommand, bool showResult,
                     bool addToHistory, bool quiet, bool fromScript) override;
    void executeLines(const std::list<std::string>& lines, std::list<std::string>& results, bool showCommand,
                      bool showResult, bool addToHistory) override;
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

    // The tilde and backquote keys are ignored completely; the others go to
    // the editor.
    void updateAsciiKey(char key) override;
    // Key macros are stored but never run; game input is not read.
    void updateGameInput(const io::GameInput&) override {}
    void updateKeyMacros(const io::GameInput&) override {}

    console::Console* getConsole() const { return m_console; }

private:
    // Tab: completes against the console objects.
    void autoCompletion() override;

    std::size_t m_lastCompletionLength = 10000;
    int m_tabCount = 0;
    bool m_echoErrors = true;
    bool m_echo = true;
    console::Console* m_console;
    Parser* m_parser;
};

} // namespace kelv::sarn::console
