/*
 * Steps a tree of plan statements. A parent's execute picks children and hands them to runChild,
 * which passes them to the bot's interpreter; the outcome comes back through ok and done, as the
 * parents drop the returned bool. Statements keep their place between steps, such as the current
 * child or the chosen branch, so one tree holds the state of one run. Parents delete their
 * children and conditions, so a statement may hang in one place only.
 */
#include "ai/plan/BAPFlow.h"

#include "ai/core/Bot.h"
#include "ai/core/Checkpoints.h"

namespace kelv::vh::ai {

VH_AI_POOL(BAPCombinerParallel, 20)
VH_AI_POOL(BAPCombinerSerial, 20)
VH_AI_POOL(BAPFlowCEnd, 10)
VH_AI_POOL(BAPFlowCIf, 10)
VH_AI_POOL(BAPFlowCWait, 10)
VH_AI_POOL(BAPFlowCWhile, 10)

int BAPFlowCIf::miId = BAPSTIf;
int BAPFlowCWait::miId = BAPSTWait;
int BAPFlowCWhile::miId = BAPSTWhile;

namespace {

// Plans are bounded in depth where they are set; this keeps a tree that
// grew past that from running the stack down.
int s_runDepth = 0;

} // namespace

// The counter goes up only around the interpreter call, so it measures nesting on the stack. A
// refused child reports done as well as failed, so a serial parent moves past it.
bool runChild(BAPStatement* child, Bot* bot, bool& ok, bool& done)
{
    PlanInterpreter* interpreter = bot ? bot->getPlanInterpreter() : nullptr;
    if (!child || !interpreter || s_runDepth >= c_maxPlanDepth) {
        ok = false;
        done = true;
        return false;
    }
    ++s_runDepth;
    const bool result = interpreter->execute(child, bot, ok, done);
    --s_runDepth;
    return result;
}

// ---- combiners

BAPCombiner::BAPCombiner(const std::list<BAPStatement*>& children, int planId)
    : BAPStatement(planId), m_children(children), m_current(m_children.begin())
{
    for (BAPStatement* child : m_children)
        if (child)
            child->m_parent = this;
}

BAPCombiner::~BAPCombiner()
{
    for (BAPStatement* child : m_children)
        delete child;
}

// Each level down asks with one less, and zero answers true. For a combiner holding an empty
// combiner, asking for 1 asks the child for 0, which is true; asking for 2 asks it for 1, which is
// false.
bool BAPCombiner::deeperThan(int levels)
{
    if (levels < 1)
        return true;
    for (BAPStatement* child : m_children)
        if (holdsDeeperThan(child, levels))
            return true;
    return false;
}

BAPCombinerParallel::BAPCombinerParallel(const std::list<BAPStatement*>& children, int planId, bool doneWhenAll)
    : BAPCombiner(children, planId), m_doneWhenAll(doneWhenAll), m_finished(m_children.size(), false)
{
    for (BAPStatement* child : m_children)
        if (child)
            m_controls |= child->getControls();
}

void BAPCombinerParallel::addStatement(BAPStatement* statement)
{
    if (statement) {
        statement->m_parent = this;
        m_controls |= statement->getControls();
    }
    m_children.push_back(statement);
    // Grows for a null statement too, as execute indexes m_finished by position in m_children.
    m_finished.push_back(false);
}

bool BAPCombinerParallel::execute(Bot* bot, bool& ok, bool& done)
{
    std::uint64_t claimed = 0;
    // The neutral start for the fold below. If no child runs, the all mode is done at once and the
    // any mode is not done.
    done = m_doneWhenAll;
    ok = true;
    std::size_t index = 0;
    for (m_current = m_children.begin(); m_current != m_children.end(); ++m_current, ++index) {
        BAPStatement* child = *m_current;
        if (!child)
            continue;
        // Asked anew each step, since a serial child's channels change with its current child.
        // With masks 3, 2 and 4 in order, the first and third run and the second is held back; a
        // mask of 0 never clashes.
        const std::uint64_t c = child->getControls();
        if ((c & claimed) != 0)
            continue;
        claimed |= c;
        bool childOk = true;
        bool childDone = false;
        runChild(child, bot, childOk, childDone);
        ok = ok && childOk;
        done = m_doneWhenAll ? done && childDone : done || childDone;
        m_finished[index] = childDone;
    }
    return true;
}

BAPCombinerSerial::BAPCombinerSerial(const std::list<BAPStatement*>& children, int planId)
    : BAPCombiner(children, planId)
{
}

void BAPCombinerSerial::addStatement(BAPStatement* statement)
{
    if (statement)
        statement->m_parent = this;
    m_children.push_back(statement);
    // In an empty combiner m_current is at the end and push_back would leave it there, missing the
    // new child. The rewind also restarts a sequence already under way.
    m_current = m_children.begin();
}

std::uint64_t BAPCombinerSerial::getControls()
{
    BAPStatement* current = getCurrent();
    return current ? current->getControls() : 0;
}

bool BAPCombinerSerial::execute(Bot* bot, bool& ok, bool& done)
{
    if (m_current == m_children.end()) {
        ok = true;
        done = true;
        m_current = m_children.begin();
        return true;
    }
    runChild(*m_current, bot, ok, done);
    // A child that failed but is done is passed over like one that succeeded; its ok goes up for
    // this step only.
    if (m_waitForChild) {
        if (!done)
            return true;
        ++m_current;
        if (m_current != m_children.end()) {
            done = false;
            return true;
        }
        done = true;
        m_current = m_children.begin();
        return true;
    }
    // Without waiting, three children that are not done take one step each, and the third step
    // reports done. A child that is done ends the round early, and the next round starts at the
    // first.
    ++m_current;
    if (done || m_current == m_children.end()) {
        done = true;
        m_current = m_children.begin();
    }
    return true;
}

// ---- flow control

BAPFlowCEnd::BAPFlowCEnd(int planId, EndType endType, BAPCondition* condition)
    : BAPFlowControl(planId), m_condition(condition), m_endType(endType)
{
    if (m_condition)
        m_condition->m_owner = this;
}

BAPFlowCEnd::~BAPFlowCEnd() { delete m_condition; }

bool BAPFlowCEnd::execute(Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIBotActionPlan/BAPFlowCEnd", __LINE__);
    if (m_endType < EndFailWhenTrue || m_endType > EndWhenFalse)
        return true;
    // A missing condition fails and ends the statement, except for EndWhenFalse, which stays not
    // done.
    if (!m_condition) {
        ok = false;
        done = m_endType != EndWhenFalse;
        return true;
    }
    const bool value = m_condition->evaluate(bot);
    switch (m_endType) {
    case EndFailWhenTrue:
        ok = !value;
        done = value;
        break;
    case EndWhenTrue:
        ok = true;
        done = value;
        break;
    case EndWhenFalse:
        ok = true;
        done = !value;
        break;
    }
    return true;
}

BAPFlowCIf::BAPFlowCIf(BAPCondition* condition, BAPStatement* trueStatement, BAPStatement* falseStatement,
                       int planId, bool reevaluate)
    : BAPFlowControl(planId), m_condition(condition), m_trueStatement(trueStatement),
      m_falseStatement(falseStatement), m_reevaluate(reevaluate)
{
    if (m_condition)
        m_condition->m_owner = this;
    if (m_trueStatement)
        m_trueStatement->m_parent = this;
    if (m_falseStatement)
        m_falseStatement->m_parent = this;
}

BAPFlowCIf::~BAPFlowCIf()
{
    delete m_condition;
    delete m_trueStatement;
    delete m_falseStatement;
}

// Both branches are claimed, because the choice is made only in execute, after a parallel parent
// has asked.
std::uint64_t BAPFlowCIf::getControls()
{
    return (m_trueStatement ? m_trueStatement->getControls() : 0) |
           (m_falseStatement ? m_falseStatement->getControls() : 0);
}

bool BAPFlowCIf::execute(Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIBotActionPlan/BAPFlowCIf", __LINE__);
    // Without re-evaluation the choice sticks until the branch is done, so a condition that flips
    // midway has no effect. A missing condition picks the false branch.
    if (m_reevaluate || !m_activeStatement) {
        const bool value = m_condition && m_condition->evaluate(bot);
        m_activeStatement = value ? m_trueStatement : m_falseStatement;
        if (!m_activeStatement) {
            ok = true;
            done = true;
            return true;
        }
    }
    runChild(m_activeStatement, bot, ok, done);
    if (done)
        m_activeStatement = nullptr;
    return true;
}

bool BAPFlowCIf::deeperThan(int levels)
{
    return holdsDeeperThan(m_trueStatement, levels) || holdsDeeperThan(m_falseStatement, levels);
}

void BAPFlowCIf::debug(BotScriptDebugger::DebugLevel, std::string& text)
{
    if (!m_activeStatement)
        text = "If, now about to test condition...";
    else
        text = std::string("If, currently executing ") + (m_activeStatement == m_trueStatement ? "Then" : "Else") +
               " block...";
}

BAPFlowCWait::BAPFlowCWait(BAPCondition* condition, int planId) : BAPFlowControl(planId), m_condition(condition)
{
    if (m_condition)
        m_condition->m_owner = this;
}

BAPFlowCWait::~BAPFlowCWait() { delete m_condition; }

bool BAPFlowCWait::execute(Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIBotActionPlan/BAPFlowCWait", __LINE__);
    done = m_condition && m_condition->evaluate(bot);
    ok = true;
    return true;
}

BAPFlowCWhile::BAPFlowCWhile(BAPCondition* condition, BAPStatement* body, bool testOnlyAfterBody, int planId)
    : BAPFlowControl(planId), m_condition(condition), m_loopStatement(body), m_testOnlyAfterBody(testOnlyAfterBody)
{
    if (m_condition)
        m_condition->m_owner = this;
    if (m_loopStatement)
        m_loopStatement->m_parent = this;
}

BAPFlowCWhile::~BAPFlowCWhile()
{
    delete m_condition;
    delete m_loopStatement;
}

bool BAPFlowCWhile::deeperThan(int levels) { return holdsDeeperThan(m_loopStatement, levels); }

std::uint64_t BAPFlowCWhile::getControls() { return m_loopStatement ? m_loopStatement->getControls() : 0; }

bool BAPFlowCWhile::execute(Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIBotActionPlan/BAPFlowCWhile", __LINE__);
    // Looked at before the condition, so a break wins even when the condition still holds.
    if (m_breakRequested) {
        ok = true;
        done = true;
        m_breakRequested = false;
        return true;
    }
    if (m_testCondition && !(m_condition && m_condition->evaluate(bot))) {
        ok = true;
        done = true;
        return true;
    }
    runChild(m_loopStatement, bot, ok, done);
    // In after-body mode a body that takes three steps is tested before step 1 and again before
    // step 4; otherwise before each step. A finished body does not end the loop, so done is
    // cleared.
    m_testCondition = m_testOnlyAfterBody ? done : true;
    done = false;
    return true;
}

} // namespace kelv::vh::ai
