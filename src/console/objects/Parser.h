#pragma once
// The second interpreter of the console script language: the statements of
// the live interpreter without aliases, no-execution blocks, script calls,
// access checks or CRC, bound to the console objects of the object manager.
#include <list>
#include <map>
#include <string>

#include "base/ConsoleObject.h"
#include "base/NoCaseStringCompare.h"
#include "console/ScriptBlocks.h"
#include "console/objects/Manager.h"

namespace kelv::sarn::console {

class Parser : public io::ScriptLevelStack {
public:
    static constexpr int c_maxBlockDepth = 10; // open comment blocks per level
    static constexpr int c_maxArgs = 13;
    static constexpr int c_lineBuffer = 128; // script lines hold at most 127 characters

    // Commands are the console objects of the manager given.
    explicit Parser(Manager& objects = *manager);
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // One statement; answers the outcome (0 result, 1 done, 2 error, 3 echo).
    // access is not used. result is only written.
    int handleCommand(const std::string& line, std::string& result, AccessType access);
    // Runs a script file in a level of its own with the arguments as v_arg1..8.
    bool run(const std::string& fileName, const std::string& a1, const std::string& a2, const std::string& a3,
             const std::string& a4, const std::string& a5, const std::string& a6, const std::string& a7,
             const std::string& a8, std::string& result);
    int getArgs(const std::string& rest, std::string substituted[], std::string raw[], int maxArgs,
                std::string& error, int keepAsWritten);

    // Adds to the current level only; an existing variable keeps its value.
    bool addVariable(const std::string& name, const std::string& value);
    bool addConstant(const std::string& name, const std::string& value);
    std::string listVariables(const std::string& prefix) const;
    std::string listConstants(const std::string& prefix) const;
    Manager& getManager() const { return m_manager; }

    // Reached directly by the interactive console.
    void (*m_exitCallBack)() = nullptr;
    std::string m_currentFile;
    int m_currentLine = 0;

private:
    Manager& m_manager;

    // One line being interpreted; lives in the call, so loops may re-enter.
    struct Statement {
        std::string word;
        std::string raw[c_maxArgs];
        std::string sub[c_maxArgs];
        int count = 0;
        bool hasResultVariable = false;
        std::string resultVariable;
    };

    int dispatch(Statement& st, std::string& result);
    int handleCommandCall(Statement& st, std::string& result);
    int handleEcho(Statement& st, std::string& result);
    int handleVar(Statement& st, std::string& result);
    int handleConst(Statement& st, std::string& result);
    int handleVariableWord(Statement& st, std::string& result);
    int handleConstantWord(Statement& st, std::string& result);
    bool takeResultVariable(Statement& st, std::string& result) const;
    void storeResultVariable(const Statement& st, const std::string& value);
};

// The parser that interpreted the latest line; nothing reads it.
extern Parser* currentParser;

} // namespace kelv::sarn::console
