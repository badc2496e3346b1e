// "if" blocks and "while" loops on the level stack.
#include "console/ConsoleUtils.h"
#include "console/OldConsole.h"

namespace kelv::sarn::io {

// Accepts one to three parts. Parts that were not given are empty texts, because handleCommand
// clears the slots past the count.
bool OldConsole::checkConditionForm(const Statement& st, const char* keyword, std::string& result) const
{
    if (st.count == 0) {
        result = std::string("\"") + keyword + "\" requires a expression!";
        return false;
    }
    if (st.count > 3) {
        result = "Syntax error in boolean expression!";
        return false;
    }
    return true;
}

// Works on the substituted arguments, so variables already stand for their values. On false, value
// is not to be used and result holds the message.
bool OldConsole::evaluateCondition(const Statement& st, bool& value, std::string& result) const
{
    std::string error;
    if (!calcBooleanExpr(st.sub[0], st.sub[1], st.sub[2], value, error)) {
        result = error;
        return false;
    }
    return true;
}

int OldConsole::handleIf(Statement& st, std::string& result)
{
    if (m_depth == 0) {
        result = "\"if\" not allowed on the highest level!";
        return c_COError;
    }
    bool value = false;
    // The condition is checked and evaluated before incDepth, so a refused "if" leaves the depth
    // as it was.
    if (!checkConditionForm(st, "if", result) || !evaluateCondition(st, value, result))
        return c_COError;
    // At the deepest level the block shares the current one.
    incDepth();
    // m_branchActive tells whether the current branch holds, m_branchTaken whether a branch has
    // held so far. For a false "if", a true "elseIf" and an "else", active runs false, true, false
    // and taken runs false, true, true.
    m_currentLevel->m_branchActive = value;
    m_currentLevel->m_branchTaken = value;
    m_currentLevel->m_inIf = true;
    return c_CODone;
}

int OldConsole::handleElseIf(Statement& st, std::string& result)
{
    Level& level = *m_currentLevel;
    if (!level.m_inIf) {
        result = "Can not have an \"elseIf\" without an \"if\"!";
        return c_COError;
    }
    if (level.m_elseSeen) {
        result = "Can not have an \"elseIf\" after an \"else\"!";
        return c_COError;
    }
    if (!checkConditionForm(st, "elseIf", result))
        return c_COError;
    // After a branch has held, the later conditions are not evaluated, so they can neither start a
    // second branch nor report an evaluation error.
    if (level.m_branchTaken) {
        level.m_branchActive = false;
        return c_CODone;
    }
    bool value = false;
    // A failure here leaves both flags false, so the branch stays off and a later "elseIf" or
    // "else" can still be chosen.
    if (!evaluateCondition(st, value, result))
        return c_COError;
    level.m_branchActive = value;
    level.m_branchTaken = value;
    return c_CODone;
}

int OldConsole::handleElse(Statement& st, std::string& result)
{
    Level& level = *m_currentLevel;
    if (st.count > 0) {
        result = "\"else\" takes no arguments!";
        return c_COError;
    }
    if (!level.m_inIf) {
        result = "Can not have an \"else\" without an \"if\"!";
        return c_COError;
    }
    if (level.m_elseSeen) {
        result = "Can not have an \"else\" after an \"else\"!";
        return c_COError;
    }
    // m_branchTaken needs no update, because m_elseSeen refuses a further "elseIf" or "else" in
    // this block.
    level.m_branchActive = !level.m_branchTaken;
    level.m_elseSeen = true;
    return c_CODone;
}

int OldConsole::handleEndIf(Statement& st, std::string& result)
{
    if (st.count > 0) {
        result = "\"endIf\" takes no arguments!";
        return c_COError;
    }
    // Without this test, decDepth would close a level that no "if" opened, such as the one a
    // running script got from "run".
    if (!m_currentLevel->m_inIf) {
        result = "Can not have an \"endIf\" without an \"if\"!";
        return c_COError;
    }
    decDepth();
    return c_CODone;
}

int OldConsole::handleWhile(Statement& st, std::string& result)
{
    if (m_depth == 0) {
        result = "\"while\" not allowed on the highest level!";
        return c_COError;
    }
    if (!checkConditionForm(st, "while", result))
        return c_COError;
    Level& level = *m_currentLevel;
    // The condition is kept as written and substituted before every pass;
    // here it is only checked for its form.
    bool value = false;
    std::string error;
    // The raw texts are passed, so variable names are compared as plain words and the value that
    // comes out is dropped.
    if (!calcBooleanExpr(st.raw[0], st.raw[1], st.raw[2], value, error)) {
        result = error;
        return c_COError;
    }
    level.m_whileLeft = st.raw[0];
    level.m_whileOperator = st.raw[1];
    level.m_whileRight = st.raw[2];
    level.m_whileBody.clear();
    level.m_whileNesting = 0;
    level.m_recordingWhile = true;
    return c_CODone;
}

int OldConsole::handleEndWhile(Statement& st, std::string& result)
{
    Level& level = *m_currentLevel;
    if (st.count > 0) {
        if (level.m_recordingWhile)
            level.m_whileBody.pop_back(); // the refused line is no body line
        result = "\"endWhile\" takes no arguments!";
        return c_COError;
    }
    if (!level.m_recordingWhile) {
        result = "Can not have a \"endWhile\" without a \"while\"!";
        return c_COError;
    }
    // Recording ends before the first pass, since a pass may share this level and must not find it
    // still recording. The closing line was recorded like the others and is taken off the body.
    level.m_recordingWhile = false;
    level.m_whileBody.pop_back();

    // Copies: a pass that cannot go deeper runs in this level and the closing
    // decDepth resets it, body and condition included.
    const std::list<std::string> body = level.m_whileBody;
    const std::string condition[3] = {level.m_whileLeft, level.m_whileOperator, level.m_whileRight};

    // The limit ends a loop whose condition never turns false.
    for (int pass = 0; pass < c_maxWhilePasses; ++pass) {
        std::string value[3];
        std::string error;
        // The kept texts are substituted afresh on each pass, so a variable changed by the body
        // counts at the next test. A name or expression that fails ends the loop with its message.
        for (int i = 0; i < 3; ++i) {
            if (!exchangeVarsAndConsts(condition[i], value[i], error)) {
                result = error;
                return c_COError;
            }
        }
        bool holds = false;
        if (!calcBooleanExpr(value[0], value[1], value[2], holds, error)) {
            result = error;
            return c_COError;
        }
        if (!holds)
            return c_CODone;
        incDepth();
        // The outcome of a body line is not looked at here; the loop goes on to the next line, and
        // its text goes to ignoredString_.
        for (const std::string& line : body)
            executeLine(line + "\n", ignoredString_, false, false, false, false, false);
        decDepth();
    }
    result = "Number of loops in while loop exceeded 1000, breaking!!";
    return c_COError;
}

} // namespace kelv::sarn::io
