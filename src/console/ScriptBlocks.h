#pragma once
// The stack of block levels both script interpreters run on: each level holds
// its variables, constants and the state of its open if, while and comment
// blocks; names are looked up from the current level down.
#include <functional>
#include <list>
#include <map>
#include <string>
#include <string_view>

#include "base/NoCaseStringCompare.h"

namespace kelv::sarn::io {

struct ScriptLevel {
    using NameMap = std::map<std::string, std::string, NoCaseStringCompare>;

    NameMap m_variables;
    NameMap m_constants;
    bool m_recordingWhile;
    std::list<std::string> m_whileBody;
    int m_whileNesting;
    std::string m_whileLeft;
    std::string m_whileOperator;
    std::string m_whileRight;
    int m_remDepth;
    int m_noExecutionDepth;
    int m_skippedIfNesting;
    bool m_branchActive;
    bool m_branchTaken;
    bool m_inIf;
    bool m_elseSeen;
    bool m_returned;

    ScriptLevel() { reset(); }
    void reset();
};

class ScriptLevelStack {
public:
    static constexpr int c_noLevels = 10;
    static constexpr int c_maxWhilePasses = 1000;
    // Loops running inside each other at once; each one is a step deeper on
    // the stack, so a script cannot nest them without end.
    static constexpr int c_maxLoopNesting = 32;

    // Asked before every line and every loop pass; true stops what runs.
    using StopCheck = bool (*)();

    using Level = ScriptLevel;
    using NameMap = ScriptLevel::NameMap;

    // At the deepest level both answer false and the current level stays.
    bool incDepth();
    bool decDepth();
    int getDepth() const { return m_depth; }
    const Level& getLevel(int depth) const { return m_levels[depth]; }

    // Changes the innermost variable of that name; false when there is none.
    bool setVariable(const std::string& name, const std::string& value);
    bool exchangeVariable(const std::string& name, std::string& out) const;
    bool exchangeConstant(const std::string& name, std::string& out) const;
    // A "v_" or "c_" word becomes its value; any other word stays as written.
    bool exchangeVarsAndConsts(const std::string& token, std::string& out, std::string& error) const;
    bool calcBooleanExpr(const std::string& left, const std::string& op, const std::string& right, bool& value,
                         std::string& error) const;
    // True when the running lines are to stop at the next one.
    bool stopRequested() const { return m_stopScript || m_loopRefused || (m_stopCheck && m_stopCheck()); }

protected:
    // True when the line with this first word goes no further: it stands in
    // a branch that does not run, or it is recorded into a loop body (the
    // loop's own "endWhile" goes on).
    bool passesOver(std::string_view word, std::string_view line);

    // The block statements, given the arguments after their word (args holds
    // at least three); each answers false with the message in result.
    bool openIf(int count, const std::string args[], std::string& result);
    bool nextElseIf(int count, const std::string args[], std::string& result);
    bool openElse(int count, std::string& result);
    bool closeIf(int count, std::string& result);
    // raw: the condition as written, substituted again before every pass.
    bool openWhile(int count, const std::string raw[], std::string& result);
    // Runs the recorded body through runLine while the condition holds and
    // no stop is requested. dropRefusedLine: a closing line with arguments
    // leaves the body. A loop nested too deep is refused and sets
    // m_loopRefused, which ends the loops around it too.
    bool closeWhile(int count, bool dropRefusedLine, const std::function<void(const std::string&)>& runLine,
                    std::string& result);

    // The innermost entry of that name, from the current level down; null when none.
    const std::string* findName(const std::string& name, bool constant) const;
    // "name value" lines, outermost level first; inner levels add " (depth)".
    std::string listNames(const std::string& prefix, bool constants) const;

private:
    static bool checkConditionForm(int count, const char* keyword, std::string& result);
    bool evaluateCondition(const std::string args[], bool& value, std::string& result) const;
    bool runPasses(const std::list<std::string>& body, const std::string condition[],
                   const std::function<void(const std::string&)>& runLine, std::string& result);

protected:

    Level m_levels[c_noLevels];
    int m_depth = 0;
    Level* m_currentLevel = &m_levels[0];

    StopCheck m_stopCheck = nullptr;
    // Set by an interpreter to stop the script it runs; it clears it.
    bool m_stopScript = false;
    // Cleared when the outermost running loop returns.
    bool m_loopRefused = false;
    int m_loopNesting = 0;
};

// The word that sends a statement's result into a variable.
inline bool isResultArrow(const std::string& word)
{
    return word.size() == 2 && word[0] == '-' && word[1] == '>';
}

// Splits "... -> v_name" off a statement's words: count becomes the number of
// words before "->" and name the variable. False with the message in result
// when the form is wrong; a statement without "->" is left as it is.
bool takeResultVariable(const std::string raw[], int& count, bool& hasVariable, std::string& name,
                        std::string& result);

} // namespace kelv::sarn::io
