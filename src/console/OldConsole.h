#pragma once
// The interpreter of the console script language: statements, variables and
// constants on a stack of block levels, control flow, and the output history.
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/ConsoleObject.h"
#include "base/ConsoleObjects.h"
#include "base/NoCaseStringCompare.h"
#include "console/ConsoleEditor.h"
#include "console/ScriptBlocks.h"

namespace kelv::sarn::io {

// Outcome of one statement.
enum CommandOutcome : int {
    c_COResult = 0, // result holds a text to show
    c_CODone = 1,   // nothing to show
    c_COError = 2,  // result holds the message
    c_COEcho = 3    // result holds the text to echo
};

class OldConsole : public ConsoleEditor, public ScriptLevelStack {
public:
    static constexpr int c_maxBlockDepth = 10; // open comment or no-execution blocks per level
    static constexpr int c_maxArgs = 13;
    static constexpr int c_maxLineLength = 1022;
    static constexpr size_t c_shownLineStart = 80; // of a refused line, in its report
    static constexpr int c_maxScriptDepth = 32; // run and include calls open at once
    static constexpr size_t c_maxAliasTail = 256;

    using AliasMap = std::map<std::string, std::string, NoCaseStringCompare>;

    // Runs a command whose descriptor presents a console object; answers an outcome.
    using BoundCommandRunner = int (*)(ConsoleObject* descriptor, std::string* args, int count, std::string& result);

    // A console built as not main joins secondaryConsoles. Commands and
    // completion are looked up in registry, which must outlive the console.
    explicit OldConsole(bool isMain, ConsoleObjects& registry = mainConsoleObjects);
    ~OldConsole() override;
    OldConsole(const OldConsole&) = delete;
    OldConsole& operator=(const OldConsole&) = delete;

    void executeLine(const std::string& lines, std::string& result, bool showCommand, bool showResult,
                     bool addToHistory, bool quiet, bool fromScript) override;
    void executeLines(const std::list<std::string>& lines, std::list<std::string>& results, bool showCommand,
                      bool showResult, bool addToHistory) override;
    // The main console first copies the text to the secondary consoles.
    void output(const std::string& text) override;
    // Editor keys from game input, and key macros.
    void updateGameInput(const GameInput& input) override;
    void updateKeyMacros(const GameInput& input) override;
    // Tab: completes the first word of the edit line against the registered commands.
    void autoCompletion() override;
    bool run(const std::string& fileName, const std::string& a1, const std::string& a2, const std::string& a3,
             const std::string& a4, const std::string& a5, const std::string& a6, const std::string& a7,
             const std::string& a8, std::string& result) override;
    bool include(const std::string& fileName, const std::string& a1, const std::string& a2, const std::string& a3,
                 const std::string& a4, const std::string& a5, const std::string& a6, const std::string& a7,
                 const std::string& a8, std::string& result) override;
    void setExitCallBack(ExitCallBack callBack) override { m_exitCallBack = callBack; }
    void setStopCheck(StopCheck check) override { m_stopCheck = check; }
    bool addVariable(const std::string& name, const std::string& value) override;
    bool addConstant(const std::string& name, const std::string& value) override;
    std::string listVariables(const std::string& prefix) override;
    std::string listConstants(const std::string& prefix) override;
    void setEchoErrors(bool on) override { m_echoErrors = on; }
    bool getEchoErrors() const override { return m_echoErrors; }
    void setEcho(bool on) override { m_echo = on; }
    bool getEcho() const override { return m_echo; }
    void setUseRelativePaths(bool on) override { m_useRelativePaths = on; }
    bool getUseRelativePaths() const override { return m_useRelativePaths; }
    const std::string& getWorkingPath() const override { return m_workingPath; }
    void setWorkingPath(const std::string& path) override { m_workingPath = path; }
    const std::string& getWorkingFile() const override { return m_workingFile; }
    void setAccess(int access) override { m_access = access; }
    int getAccess() const override { return m_access; }
    void setCurrentLine(std::string& line) override;
    void setCrc32(u32 value) override { m_crc32 = value; }
    u32 getCrc32() override { return m_crc32; }
    void clearCrc32() override { m_crc32 = 0; }
    void setCrc32Active(bool on) override { m_crc32Active = on; }
    bool getCrc32Active() override { return m_crc32Active; }

    // One statement; answers a CommandOutcome. result is only written.
    int handleCommand(const std::string& line, std::string& result, AccessType access);
    // Reads up to maxArgs arguments of rest into both forms; the count, or -1
    // with the message in error.
    int getArgs(std::string_view rest, std::string substituted[], std::string raw[], int maxArgs,
                std::string& error, int keepAsWritten);

    bool getScriptFromArchive() const { return m_scriptFromArchive; }
    void setScriptFromArchive(bool fromArchive) { m_scriptFromArchive = fromArchive; }
    const std::string& getCurrentFile() const { return m_currentFile; }
    int getCurrentLineCount() const { return m_currentLine; }
    const AliasMap& getAliases() const { return m_aliases; }
    // Adds the alias unless one of that name exists; answers an outcome.
    int addAlias(const std::string& name, const std::string& value, std::string& result);

    static void setBoundCommandRunner(BoundCommandRunner runner) { s_boundCommandRunner = runner; }
    ConsoleObjects& getConsoleObjects() const { return *m_registry; }

    // The statement words, told apart once per line.
    enum class Keyword : unsigned char {
        none, rem, beginRem, endRem, beginNoExecution, endNoExecution, returnStatement, quit, exit, var, constant,
        whileLoop, endWhile, ifBlock, endIf, elseBranch, elseIf, alias, listAlias, unalias, run, include, echo
    };

private:
    // One line being interpreted. Each open handleCommand call has its own,
    // so re-entry is safe; word points into the line.
    struct Statement {
        std::string_view word;
        Keyword keyword = Keyword::none;
        std::string raw[c_maxArgs];
        std::string sub[c_maxArgs];
        int count = 0;
        int filled = 0; // the arguments that may hold text: at least count
        AccessType access = endUserAccess;
        bool hasResultVariable = false;
        std::string resultVariable;
        std::string error;
    };

    int handleStatement(Statement& st, std::string& result);
    int openBlock(int& depth, const char* keyword, std::string& result) const;
    static int closeBlock(int& depth, const char* keyword, const char* opener, std::string& result);
    int handleCommandCall(Statement& st, std::string& result);
    int handleEcho(Statement& st, std::string& result);
    int handleScriptCall(Statement& st, std::string& result, bool isInclude);
    int handleAliasStatement(Statement& st, std::string& result);
    int handleListAlias(Statement& st, std::string& result);
    int handleUnalias(Statement& st, std::string& result);
    // Runs the line with its first word (ending at wordEnd) replaced by the alias value.
    int replaceAlias(std::string value, const std::string& line, size_t wordEnd, std::string& result,
                     AccessType access);
    int handleVar(Statement& st, std::string& result);
    int handleConst(Statement& st, std::string& result);
    int handleVariableWord(Statement& st, std::string& result);
    int handleConstantWord(Statement& st, std::string& result);
    // Splits off "->" and its variable; false with the message in result.
    bool takeResultVariable(Statement& st, std::string& result);
    void storeResultVariable(const Statement& st, const std::string& value);

    // The body of run (isInclude false) and include.
    bool runScript(const std::string& fileName, const std::string* args, bool isInclude, std::string& result);
    bool hasFullAccess() const { return (static_cast<unsigned int>(m_access) & fullAccess) != 0; }

    ConsoleObjects* m_registry;

    // Settings.
    bool m_echo = true;
    bool m_echoErrors = true;
    bool m_useRelativePaths = false;
    std::string m_workingPath;
    std::string m_workingFile;
    int m_access = endUserAccess;
    u32 m_crc32 = 0;
    bool m_crc32Active = false;
    ExitCallBack m_exitCallBack = nullptr;

    // Interpreter state.
    bool m_scriptFromArchive = false;
    std::string m_currentFile;
    int m_currentLine = 0;
    AliasMap m_aliases;
    int m_aliasDepth = 0;
    int m_scriptDepth = 0;
    int m_lineNesting = 0; // executeLine calls open at once
    std::vector<std::unique_ptr<Statement>> m_statements; // by handleCommand nesting
    size_t m_statementsInUse = 0;

    // Completion state.
    int m_lastCompletionLength = 10000;
    int m_tabCount = 0;
    bool m_objectMode = false;

    static BoundCommandRunner s_boundCommandRunner;
};

} // namespace kelv::sarn::io
