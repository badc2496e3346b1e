#include "console/ScriptBlocks.h"

#include "console/ConsoleUtils.h"

namespace kelv::sarn::io {

namespace {

bool is(std::string_view word, std::string_view keyword)
{
    return equalsNoCase(word, keyword);
}

} // namespace

void ScriptLevel::reset()
{
    m_variables.clear();
    m_constants.clear();
    m_recordingWhile = false;
    m_whileBody.clear();
    m_whileNesting = 0;
    m_whileLeft.clear();
    m_whileOperator.clear();
    m_whileRight.clear();
    m_remDepth = 0;
    m_noExecutionDepth = 0;
    m_skippedIfNesting = 0;
    m_branchActive = false;
    m_branchTaken = false;
    m_inIf = false;
    m_elseSeen = false;
    m_returned = false;
}

bool ScriptLevelStack::incDepth()
{
    if (m_depth >= c_noLevels - 1)
        return false;
    ++m_depth;
    m_levels[m_depth].reset();
    m_currentLevel = &m_levels[m_depth];
    return true;
}

bool ScriptLevelStack::decDepth()
{
    if (m_depth <= 0)
        return false;
    m_currentLevel->reset();
    --m_depth;
    m_currentLevel = &m_levels[m_depth];
    return true;
}

const std::string* ScriptLevelStack::findName(const std::string& name, bool constant) const
{
    for (int d = m_depth; d >= 0; --d) {
        const NameMap& names = constant ? m_levels[d].m_constants : m_levels[d].m_variables;
        auto it = names.find(name);
        if (it != names.end())
            return &it->second;
    }
    return nullptr;
}

bool ScriptLevelStack::setVariable(const std::string& name, const std::string& value)
{
    const std::string* found = findName(name, false);
    if (!found)
        return false;
    *const_cast<std::string*>(found) = value;
    return true;
}

bool ScriptLevelStack::exchangeVariable(const std::string& name, std::string& out) const
{
    const std::string* found = findName(name, false);
    if (found)
        out = *found;
    return found != nullptr;
}

bool ScriptLevelStack::exchangeConstant(const std::string& name, std::string& out) const
{
    const std::string* found = findName(name, true);
    if (found)
        out = *found;
    return found != nullptr;
}

bool ScriptLevelStack::exchangeVarsAndConsts(const std::string& token, std::string& out, std::string& error) const
{
    if (startsWithNoCase(token, "v_")) {
        if (exchangeVariable(token, out))
            return true;
        error = "Unknown variable " + token + "!";
        return false;
    }
    if (startsWithNoCase(token, "c_")) {
        if (exchangeConstant(token, out))
            return true;
        error = "Unknown constant " + token + "!";
        return false;
    }
    out = token;
    return true;
}

bool ScriptLevelStack::calcBooleanExpr(const std::string& left, const std::string& op, const std::string& right,
                                       bool& value, std::string& error) const
{
    value = console_expr(left, op, right, error);
    return error.empty();
}

std::string ScriptLevelStack::listNames(const std::string& prefix, bool constants) const
{
    std::string text;
    for (int d = 0; d <= m_depth; ++d) {
        const NameMap& names = constants ? m_levels[d].m_constants : m_levels[d].m_variables;
        for (const auto& [name, value] : names) {
            if (!startsWithNoCase(name, prefix))
                continue;
            text += name;
            text += ' ';
            text += value;
            if (d > 0)
                text += " (" + std::to_string(d) + ")";
            text += '\n';
        }
    }
    return text;
}

bool ScriptLevelStack::passesOver(std::string_view word, std::string_view line)
{
    Level& level = *m_currentLevel;
    // A branch that does not run: only the block's own structure is followed.
    if (level.m_inIf && !level.m_branchActive) {
        if (is(word, "if")) {
            ++level.m_skippedIfNesting;
            return true;
        }
        const bool ownBranch = is(word, "endIf") || is(word, "elseIf") || is(word, "else");
        if (!ownBranch)
            return true;
        if (level.m_skippedIfNesting > 0) {
            if (is(word, "endIf"))
                --level.m_skippedIfNesting;
            return true;
        }
    }

    // Collecting a loop body: lines are stored as given, nested loops whole.
    if (level.m_recordingWhile) {
        level.m_whileBody.emplace_back(line);
        if (is(word, "while")) {
            ++level.m_whileNesting;
            return true;
        }
        if (!is(word, "endWhile"))
            return true;
        if (level.m_whileNesting > 0) {
            --level.m_whileNesting;
            return true;
        }
    }
    return false;
}

bool ScriptLevelStack::checkConditionForm(int count, const char* keyword, std::string& result)
{
    if (count == 0) {
        result = std::string("\"") + keyword + "\" requires a expression!";
        return false;
    }
    if (count > 3) {
        result = "Syntax error in boolean expression!";
        return false;
    }
    return true;
}

bool ScriptLevelStack::evaluateCondition(const std::string args[], bool& value, std::string& result) const
{
    std::string error;
    if (!calcBooleanExpr(args[0], args[1], args[2], value, error)) {
        result = error;
        return false;
    }
    return true;
}

bool ScriptLevelStack::openIf(int count, const std::string args[], std::string& result)
{
    if (m_depth == 0) {
        result = "\"if\" not allowed on the highest level!";
        return false;
    }
    bool value = false;
    if (!checkConditionForm(count, "if", result) || !evaluateCondition(args, value, result))
        return false;
    // At the deepest level the block shares the current one.
    incDepth();
    m_currentLevel->m_branchActive = value;
    m_currentLevel->m_branchTaken = value;
    m_currentLevel->m_inIf = true;
    return true;
}

bool ScriptLevelStack::nextElseIf(int count, const std::string args[], std::string& result)
{
    Level& level = *m_currentLevel;
    if (!level.m_inIf) {
        result = "Can not have an \"elseIf\" without an \"if\"!";
        return false;
    }
    if (level.m_elseSeen) {
        result = "Can not have an \"elseIf\" after an \"else\"!";
        return false;
    }
    if (!checkConditionForm(count, "elseIf", result))
        return false;
    if (level.m_branchTaken) {
        level.m_branchActive = false;
        return true;
    }
    bool value = false;
    if (!evaluateCondition(args, value, result))
        return false;
    level.m_branchActive = value;
    level.m_branchTaken = value;
    return true;
}

bool ScriptLevelStack::openElse(int count, std::string& result)
{
    Level& level = *m_currentLevel;
    if (count > 0) {
        result = "\"else\" takes no arguments!";
        return false;
    }
    if (!level.m_inIf) {
        result = "Can not have an \"else\" without an \"if\"!";
        return false;
    }
    if (level.m_elseSeen) {
        result = "Can not have an \"else\" after an \"else\"!";
        return false;
    }
    level.m_branchActive = !level.m_branchTaken;
    level.m_elseSeen = true;
    return true;
}

bool ScriptLevelStack::closeIf(int count, std::string& result)
{
    if (count > 0) {
        result = "\"endIf\" takes no arguments!";
        return false;
    }
    if (!m_currentLevel->m_inIf) {
        result = "Can not have an \"endIf\" without an \"if\"!";
        return false;
    }
    decDepth();
    return true;
}

bool ScriptLevelStack::openWhile(int count, const std::string raw[], std::string& result)
{
    if (m_depth == 0) {
        result = "\"while\" not allowed on the highest level!";
        return false;
    }
    if (!checkConditionForm(count, "while", result))
        return false;
    // The condition is kept as written and substituted before every pass;
    // here it is only checked for its form.
    bool value = false;
    if (!evaluateCondition(raw, value, result))
        return false;
    Level& level = *m_currentLevel;
    level.m_whileLeft = raw[0];
    level.m_whileOperator = raw[1];
    level.m_whileRight = raw[2];
    level.m_whileBody.clear();
    level.m_whileNesting = 0;
    level.m_recordingWhile = true;
    return true;
}

bool ScriptLevelStack::closeWhile(int count, bool dropRefusedLine,
                                  const std::function<void(const std::string&)>& runLine, std::string& result)
{
    Level& level = *m_currentLevel;
    if (count > 0) {
        if (dropRefusedLine && level.m_recordingWhile && !level.m_whileBody.empty())
            level.m_whileBody.pop_back();
        result = "\"endWhile\" takes no arguments!";
        return false;
    }
    if (!level.m_recordingWhile) {
        result = "Can not have a \"endWhile\" without a \"while\"!";
        return false;
    }
    level.m_recordingWhile = false;
    if (!level.m_whileBody.empty())
        level.m_whileBody.pop_back(); // the closing line itself

    if (m_loopNesting >= c_maxLoopNesting) {
        result = "Loops nested deeper than " + std::to_string(c_maxLoopNesting) + ", stopping the script!";
        m_loopRefused = true;
        return false;
    }

    // Copies: a pass that cannot go deeper runs in this level and the closing
    // decDepth resets it, body and condition included.
    const std::list<std::string> body = level.m_whileBody;
    const std::string condition[3] = {level.m_whileLeft, level.m_whileOperator, level.m_whileRight};
    ++m_loopNesting;
    const bool ok = runPasses(body, condition, runLine, result);
    if (--m_loopNesting == 0)
        m_loopRefused = false;
    return ok;
}

bool ScriptLevelStack::runPasses(const std::list<std::string>& body, const std::string condition[],
                                 const std::function<void(const std::string&)>& runLine, std::string& result)
{
    for (int pass = 0; pass < c_maxWhilePasses; ++pass) {
        if (stopRequested())
            return true;
        std::string value[3];
        std::string error;
        for (int i = 0; i < 3; ++i) {
            if (!exchangeVarsAndConsts(condition[i], value[i], error)) {
                result = error;
                return false;
            }
        }
        bool holds = false;
        if (!evaluateCondition(value, holds, result))
            return false;
        if (!holds)
            return true;
        incDepth();
        for (const std::string& line : body) {
            if (stopRequested())
                break;
            runLine(line + "\n");
        }
        decDepth();
    }
    result = "Number of loops in while loop exceeded 1000, breaking!!";
    return false;
}

bool takeResultVariable(const std::string raw[], int& count, bool& hasVariable, std::string& name,
                        std::string& result)
{
    for (int i = 0; i < count; ++i) {
        if (!isResultArrow(raw[i]))
            continue;
        const int following = count - i - 1;
        if (following == 0) {
            result = "A variable is required after \"->\"!";
            return false;
        }
        if (following > 1) {
            result = "There can only be one variable after \"->\"!";
            return false;
        }
        if (!startsWithNoCase(raw[i + 1], "v_")) {
            result = "The variable after \"->\" must have a name that begins with \"v_\"!";
            return false;
        }
        hasVariable = true;
        name = raw[i + 1];
        count = i;
        return true;
    }
    return true;
}

} // namespace kelv::sarn::io
