#include "console/ScriptBlocks.h"

#include <strings.h>

#include "console/ConsoleUtils.h"

namespace kelv::sarn::io {

namespace {

bool hasPrefixNoCase(const std::string& text, const std::string& prefix)
{
    return strncasecmp(text.c_str(), prefix.c_str(), prefix.size()) == 0;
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
    if (hasPrefixNoCase(token, "v_")) {
        if (exchangeVariable(token, out))
            return true;
        error = "Unknown variable " + token + "!";
        return false;
    }
    if (hasPrefixNoCase(token, "c_")) {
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
            if (!hasPrefixNoCase(name, prefix))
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

} // namespace kelv::sarn::io
