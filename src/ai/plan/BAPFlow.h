#pragma once
// The structure of a plan: statements run side by side with the input
// channels shared out by order, or one after another; and the plan ends,
// branches, waits or loops on a condition. Children always run through the
// bot's plan interpreter, like the root.
#include <cstdint>
#include <list>
#include <vector>

#include "ai/plan/BotScript.h"

namespace kelv::vh::ai {

class BAPCombiner : public BAPStatement {
public:
    ~BAPCombiner() override;
    BAPCombiner(const BAPCombiner&) = delete;
    BAPCombiner& operator=(const BAPCombiner&) = delete;
    virtual void addStatement(BAPStatement* statement) = 0;
    bool deeperThan(int levels) override;

    std::list<BAPStatement*> m_children;
    std::list<BAPStatement*>::iterator m_current;

protected:
    explicit BAPCombiner(int planId) : BAPStatement(planId), m_current(m_children.end()) {}
    BAPCombiner(const std::list<BAPStatement*>& children, int planId);
};

// Runs every child each step; a child whose channels an earlier child
// already claimed waits. Done when all that ran are done, or when any is.
class BAPCombinerParallel final : public BAPCombiner {
    VH_AI_POOLED
    explicit BAPCombinerParallel(int planId, bool doneWhenAll = true) : BAPCombiner(planId), m_doneWhenAll(doneWhenAll)
    {
    }
    BAPCombinerParallel(const std::list<BAPStatement*>& children, int planId, bool doneWhenAll = true);

    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTParallel; }
    bool hasDefault() override { return true; }
    void addStatement(BAPStatement* statement) override;
    // Per child, in order: the done flag it reported when it last ran.
    const std::vector<bool>& getIsFinished() const { return m_finished; }

    bool m_doneWhenAll;
    std::vector<bool> m_finished;
};

// Runs one child at a time: until it is done, or one step each.
class BAPCombinerSerial final : public BAPCombiner {
    VH_AI_POOLED
    explicit BAPCombinerSerial(int planId, bool waitForChild = true) : BAPCombiner(planId), m_waitForChild(waitForChild)
    {
    }
    BAPCombinerSerial(const std::list<BAPStatement*>& children, int planId);

    bool execute(Bot* bot, bool& ok, bool& done) override;
    std::uint64_t getControls() override;
    int getId() override { return BAPSTSerial; }
    bool hasDefault() override { return true; }
    void addStatement(BAPStatement* statement) override;
    // The child running now, null when none is.
    BAPStatement* getCurrent() const { return m_current == m_children.end() ? nullptr : *m_current; }

    bool m_waitForChild = true;
};

class BAPFlowControl : public BAPStatement {
protected:
    using BAPStatement::BAPStatement;
};

// Ends the plan, or fails it, on its condition.
class BAPFlowCEnd final : public BAPFlowControl {
    VH_AI_POOLED
    enum EndType : int { EndFailWhenTrue = 0, EndWhenTrue = 1, EndWhenFalse = 2 };
    BAPFlowCEnd(int planId, EndType endType, BAPCondition* condition);
    ~BAPFlowCEnd() override;
    BAPFlowCEnd(const BAPFlowCEnd&) = delete;
    BAPFlowCEnd& operator=(const BAPFlowCEnd&) = delete;

    bool execute(Bot* bot, bool& ok, bool& done) override;
    std::uint64_t getControls() override { return 0; }
    int getId() override { return BAPSTPlanEnd; }
    bool hasDefault() override { return true; }

    BAPCondition* m_condition;
    EndType m_endType;
};

// Runs the branch its condition chose: until it is done, or, re-evaluating,
// the branch of this step's answer.
class BAPFlowCIf final : public BAPFlowControl {
    VH_AI_POOLED
    BAPFlowCIf(BAPCondition* condition, BAPStatement* trueStatement, BAPStatement* falseStatement, int planId,
               bool reevaluate);
    ~BAPFlowCIf() override;
    BAPFlowCIf(const BAPFlowCIf&) = delete;
    BAPFlowCIf& operator=(const BAPFlowCIf&) = delete;

    bool execute(Bot* bot, bool& ok, bool& done) override;
    std::uint64_t getControls() override;
    int getId() override { return miId; }
    bool hasDefault() override { return true; }
    void debug(BotScriptDebugger::DebugLevel level, std::string& text) override;
    bool deeperThan(int levels) override;

    BAPCondition* getCondition() const { return m_condition; }
    BAPStatement* getTrueStatement() const { return m_trueStatement; }
    BAPStatement* getFalseStatement() const { return m_falseStatement; }
    BAPStatement* getActiveStatement() const { return m_activeStatement; }

    static int miId;
    BAPCondition* m_condition;
    BAPStatement* m_trueStatement;
    BAPStatement* m_falseStatement;
    BAPStatement* m_activeStatement = nullptr;
    bool m_reevaluate;
};

// Done once its condition holds.
class BAPFlowCWait final : public BAPFlowControl {
    VH_AI_POOLED
    BAPFlowCWait(BAPCondition* condition, int planId);
    ~BAPFlowCWait() override;
    BAPFlowCWait(const BAPFlowCWait&) = delete;
    BAPFlowCWait& operator=(const BAPFlowCWait&) = delete;

    bool execute(Bot* bot, bool& ok, bool& done) override;
    std::uint64_t getControls() override { return 0; }
    int getId() override { return miId; }
    bool hasDefault() override { return true; }

    static int miId;
    BAPCondition* m_condition;
};

// Runs its body while the condition holds; tested only after the body
// finished, or before every step of it.
class BAPFlowCWhile final : public BAPFlowControl {
    VH_AI_POOLED
    BAPFlowCWhile(BAPCondition* condition, BAPStatement* body, int planId) : BAPFlowCWhile(condition, body, true, planId)
    {
    }
    BAPFlowCWhile(BAPCondition* condition, BAPStatement* body, bool testOnlyAfterBody, int planId);
    ~BAPFlowCWhile() override;
    BAPFlowCWhile(const BAPFlowCWhile&) = delete;
    BAPFlowCWhile& operator=(const BAPFlowCWhile&) = delete;

    bool execute(Bot* bot, bool& ok, bool& done) override;
    std::uint64_t getControls() override;
    int getId() override { return miId; }
    bool hasDefault() override { return true; }
    bool deeperThan(int levels) override;
    BAPCondition* getCondition() const { return m_condition; }
    BAPStatement* getLoopStatement() const { return m_loopStatement; }
    // The next step ends the loop, once.
    void breakLoop() { m_breakRequested = true; }

    static int miId;
    BAPCondition* m_condition;
    BAPStatement* m_loopStatement;
    bool m_breakRequested = false;
    bool m_testCondition = true;
    bool m_testOnlyAfterBody;
};

// Runs a child through the bot's interpreter; without one, or below the
// deepest level a plan may have, the child fails.
bool runChild(BAPStatement* child, Bot* bot, bool& ok, bool& done);

// Whether a statement that holds the given one has more than that many levels.
inline bool holdsDeeperThan(BotScript* child, int levels)
{
    return levels < 1 || (child && child->deeperThan(levels - 1));
}

} // namespace kelv::vh::ai
