#pragma once
// The script console as the rest of the program sees it. The one
// implementation is OldConsole; the globals below are the consoles that live
// for the whole run.
#include <list>
#include <set>
#include <string>
#include <vector>

#include "base/ConsoleObject.h"
#include "base/IBase.h"
#include "io/Input.h"

namespace kelv::sarn::io {

using ExitCallBack = void (*)();
// Answers true when running scripts are to stop (the process is quitting).
using StopCheck = bool (*)();

class Console {
public:
    virtual ~Console() = default;

    // Runs every "\n"-terminated line of the text; each line's result text is
    // appended to result.
    virtual void executeLine(const std::string& lines, std::string& result, bool showCommand, bool showResult,
                             bool addToHistory, bool quiet, bool fromScript) = 0;
    // One result text per line, appended to results.
    virtual void executeLines(const std::list<std::string>& lines, std::list<std::string>& results, bool showCommand,
                              bool showResult, bool addToHistory) = 0;
    virtual void output(const std::string& text) = 0;
    // One typed key for the line editor.
    virtual void updateAsciiKey(char key) = 0;
    virtual void updateGameInput(const GameInput& input) = 0;
    // Runs the script bound to the first pressed script key.
    virtual void updateKeyMacros(const GameInput& input) = 0;
    // Appends the screen of count lines: the newest history lines, then the
    // prompt with the edit line.
    virtual void getLines(int count, std::vector<std::string>& lines) const = 0;
    virtual bool run(const std::string& fileName, const std::string& a1, const std::string& a2, const std::string& a3,
                     const std::string& a4, const std::string& a5, const std::string& a6, const std::string& a7,
                     const std::string& a8, std::string& result) = 0;
    virtual bool include(const std::string& fileName, const std::string& a1, const std::string& a2,
                         const std::string& a3, const std::string& a4, const std::string& a5, const std::string& a6,
                         const std::string& a7, const std::string& a8, std::string& result) = 0;
    // Keys 1 to 12; false for any other key.
    virtual bool bindKeyToConsoleScript(int key, const std::string& script) = 0;
    virtual void setExitCallBack(ExitCallBack callBack) = 0;
    // Read before every line a console runs: while it answers true, a running
    // script stops at its next line. A console that runs no scripts ignores it.
    virtual void setStopCheck(StopCheck check) { (void)check; }
    // One key of a remote front end: line receives the edit line, lines the
    // output stored since the previous call.
    virtual void update(char key, std::string& line, std::vector<std::string>& lines) = 0;
    virtual bool addVariable(const std::string& name, const std::string& value) = 0;
    virtual bool addConstant(const std::string& name, const std::string& value) = 0;
    virtual std::string listVariables(const std::string& prefix) = 0;
    virtual std::string listConstants(const std::string& prefix) = 0;
    virtual void setEchoErrors(bool on) = 0;
    virtual bool getEchoErrors() const = 0;
    virtual void setEcho(bool on) = 0;
    virtual bool getEcho() const = 0;
    virtual void setMaxLineSize(int size) = 0;
    virtual int getMaxLineSize() const = 0;
    virtual void setMaxHistorySize(int size) = 0;
    virtual int getMaxHistorySize() const = 0;
    virtual void setMaxCommandHistorySize(int size) = 0;
    virtual int getMaxCommandHistorySize() const = 0;
    virtual void setUseRelativePaths(bool on) = 0;
    virtual bool getUseRelativePaths() const = 0;
    virtual const std::string& getWorkingPath() const = 0;
    virtual void setWorkingPath(const std::string& path) = 0;
    virtual const std::string& getWorkingFile() const = 0;
    virtual void setAccess(int access) = 0;
    virtual int getAccess() const = 0;
    virtual void setCurrentLine(std::string& line) = 0;
    virtual void setCrc32(u32 value) = 0;
    virtual u32 getCrc32() = 0;
    virtual void clearCrc32() = 0;
    virtual void setCrc32Active(bool on) = 0;
    virtual bool getCrc32Active() = 0;

    // Sinks for results nobody reads.
    static std::string ignoredString_;
    static std::list<std::string> ignoredStringList_;
};

extern Console* mainConsole;
extern Console* remoteConsole;
// The console whose statement is running a command right now.
extern Console* activeMethodConsole;
// Every console built as not main; the main console copies its output to them.
extern std::set<Console*> secondaryConsoles;

// Defines a "c_" constant in the main and the remote console.
bool addConstantToAllConsoles(const std::string& name, const std::string& value);

} // namespace kelv::sarn::io
