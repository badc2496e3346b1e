/*
 * Statements are registered in one map for the time before a step and another for the time after
 * it, and debug() looks a script up in the map for its place. A separate stack tracks running
 * statements. Both hold plain pointers they do not own, so clear() must come before those
 * statements are deleted.
 */
#include "ai/plan/BAPDebugger.h"

#include <algorithm>
#include <string>

#include "ai/plan/BotScript.h"
#include "base/Debug.h"

namespace kelv::vh::ai {

void BAPDebugger::debug(DebugLevel level, BotScript* script, DebugPlace place, int botId)
{
    if (place != Before && place != After)
        return;
    const Registry& registry = place == Before ? m_beforeStatements : m_afterStatements;
    const auto it = registry.find(static_cast<BAPStatement*>(script));
    // An entry for bot 4 is skipped for bot 7, while -1 matches both.
    if (it == registry.end() || (it->second.second != -1 && it->second.second != botId))
        return;
    // The lowest level wins: an entry of 3, a call with 2 and a debugger at 3 give 2, which is
    // logged.
    const DebugLevel effective = std::min({it->second.first, level, m_debugLevel});
    std::string text;
    it->first->debug(effective, text);
    // A description is for the reader, never a reason to stop the server.
    if (effective == DebugLevel{2})
        sarn::Debug(sarn::c_DTDebug) << text;
}

void BAPDebugger::clear()
{
    clearDebugStatement();
    clearStack();
}

void BAPDebugger::addDebugStatement(DebugLevel level, BAPStatement* statement, DebugPlace place, int botId)
{
    if (place != Before && place != After)
        return;
    (place == Before ? m_beforeStatements : m_afterStatements).try_emplace(statement, level, botId);
}

void BAPDebugger::clearDebugStatement()
{
    m_beforeStatements.clear();
    m_afterStatements.clear();
}

void BAPDebugger::pushStatement(BAPStatement* statement)
{
    if (std::find(m_statementStack.begin(), m_statementStack.end(), statement) == m_statementStack.end())
        m_statementStack.push_back(statement);
}

bool BAPDebugger::popStatement(BAPStatement* statement)
{
    if (m_statementStack.empty())
        return false;
    if (m_statementStack.back() == statement) {
        m_statementStack.pop_back();
        return true;
    }
    // Steps may end out of order: popping B from A, B, C leaves A, C.
    const auto it = std::find(m_statementStack.begin(), m_statementStack.end(), statement);
    if (it == m_statementStack.end())
        return false;
    m_statementStack.erase(it);
    return true;
}

} // namespace kelv::vh::ai
