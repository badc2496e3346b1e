#pragma once
// The plan debugger of a bot: the statements whose steps have begun and not
// ended, and the statements registered to be described before or after
// their steps, for one bot or any (-1).
#include <list>
#include <map>
#include <utility>

#include "ai/core/PlanInterpreter.h"

namespace kelv::vh::ai {

class BAPStatement;

class BAPDebugger final : public BotScriptDebugger {
public:
    static constexpr int c_implementation = 1;

    void debug(DebugLevel level, BotScript* script, DebugPlace place, int botId) override;
    void clear() override;
    int getImplementation() override { return c_implementation; }

    // A statement already registered for the place keeps its first entry.
    void addDebugStatement(DebugLevel level, BAPStatement* statement, DebugPlace place, int botId);
    void clearDebugStatement();
    // A statement already on the stack is not pushed again.
    void pushStatement(BAPStatement* statement);
    // The last element when it is the statement, else its oldest occurrence;
    // false when it is not on the stack.
    bool popStatement(BAPStatement* statement);
    void clearStack() { m_statementStack.clear(); }
    const std::list<BAPStatement*>& getStack() const { return m_statementStack; }

    void setDebugLevel(DebugLevel level) { m_debugLevel = level; }
    DebugLevel getDebugLevel() const { return m_debugLevel; }

private:
    using Registry = std::map<BAPStatement*, std::pair<DebugLevel, int>>;

    Registry m_beforeStatements;
    Registry m_afterStatements;
    std::list<BAPStatement*> m_statementStack;
    DebugLevel m_debugLevel = DebugLevel{3};
};

// The bot's debugger when it is the plan statements' one, else null.
inline BAPDebugger* asBAPDebugger(BotScriptDebugger* debugger)
{
    return debugger && debugger->getImplementation() == BAPDebugger::c_implementation
               ? static_cast<BAPDebugger*>(debugger)
               : nullptr;
}

} // namespace kelv::vh::ai
