// The plan's statement and condition roots under the interpreter's rules,
// their pools, and the values statements pass through the plan context.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ai/plan/BAPActions.h"
#include "ai/plan/BAPContext.h"
#include "ai/plan/BotScript.h"
#include "support/FakeAIBot.h"
#include "support/FakePlanInterpreter.h"
#include "support/ScriptedStatement.h"

using namespace kelv::vh::ai;

namespace {

using Scripted = vhtest::ScriptedStatement;

// Counts its evaluations and answers a settable value.
class Probe final : public BAPCondition {
public:
    bool evaluate(Bot*) override
    {
        ++evaluations;
        return value;
    }
    int getConditionType() const override { return 99; }
    bool value = false;
    int evaluations = 0;
};

} // namespace

// The rows fix an order of checks. A fresh spawn is looked at before the mask, so the row with
// mask 0 and justSpawned set still gives ok true and done false, while the same mask without the
// spawn gives ok false and done true.
TEST(PlanStatement, TheInterpreterRunsAStatementOnlyWhenItsTypeIsEnabledAtTheBotsLevelAndNotJustAfterASpawn)
{
    struct Case {
        BotLodLevel level;
        // One bit for each statement type: bit number `type` enables it. The light row uses the
        // complement, so having other types enabled does not let this one run.
        std::uint32_t mask; // at that level
        bool justSpawned;
        bool runs;
        bool ok;
        bool done;
    };
    const int type = BAPSTIdle;
    const Case cases[] = {
        {BLLFull, 1u << type, false, true, true, false},
        {BLLMedium, 1u << type, false, true, true, false},
        {BLLLight, ~(1u << type), false, false, false, true},
        {BLLFull, 0u, false, false, false, true},
        {BLLFull, 0u, true, false, true, false},     // a fresh spawn runs nothing, even disabled
        {BLLLight, 1u << type, true, false, true, false},
    };
    for (const Case& c : cases) {
        vhtest::FakeBot bot(0, nullptr);
        bot.lod = c.level;
        bot.justSpawned = c.justSpawned;
        vhtest::FakePlanInterpreter interpreter;
        interpreter.masks[c.level] = c.mask;
        Scripted statement(type, true, false);
        // Both flags start at the values a run is also expected to leave, so in the spawn rows the
        // run count is what shows that nothing ran. The disabled rows need both flags flipped.
        bool ok = true;
        bool done = false;
        interpreter.execute(&statement, &bot, ok, done);
        SCOPED_TRACE(testing::Message() << "level " << c.level << " mask " << c.mask << " spawned " << c.justSpawned);
        EXPECT_EQ(statement.runs, c.runs ? 1 : 0);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(done, c.done);
    }
}

TEST(PlanStatement, AStatementStartsWithoutParentOrControlsCarriesItsGeneratorAndCountsItsLife)
{
    // The counters are static and other tests move them too, so the test compares against values
    // taken here rather than against absolute numbers.
    const int made = BAPStatement::news;
    const int gone = BAPStatement::destroys;
    {
        // The inner scope ends the statement's life before the counters are read below; without it
        // the destroy count would still be one short.
        Scripted statement(BAPSTWait, true, true);
        EXPECT_EQ(statement.m_parent, nullptr);
        EXPECT_EQ(statement.getControls(), 0u);
        EXPECT_EQ(statement.m_planId, -1);
        // Starting from "x" shows that debug replaces the text; appending would give "xStandard
        // debug.".
        std::string text = "x";
        statement.debug(BotScriptDebugger::DebugLevel{}, text);
        EXPECT_EQ(text, "Standard debug.");
    }
    EXPECT_EQ(BAPStatement::news, made + 1);
    EXPECT_EQ(BAPStatement::destroys, gone + 1);
}

TEST(PlanPools, EachClassTakesItsStorageFromItsOwnPoolAndReusesWhatIsFreed)
{
    EXPECT_EQ(BAPConTrue::s_pool.getElementsPerBlock(), 20u);
    EXPECT_EQ(BAPConTrue::s_pool.getElementSize(), sizeof(BAPConTrue));
    EXPECT_EQ(BAPVariable<float>::s_pool.getElementsPerBlock(), 64u);
    EXPECT_EQ(BAPConOpLessThan<int>::s_pool.getElementsPerBlock(), 64u);
    EXPECT_EQ(BAPOpAdd<int>::s_pool.getElementsPerBlock(), 64u);
    EXPECT_EQ(BAPConSharedCondition::s_pool.getElementsPerBlock(), 10u);
    EXPECT_EQ(BAPConSharedCondition::s_pool.getBlockLimit(), MemoryPool::c_noLimit);

    // Twenty conditions fill one block; freeing and making them again needs no other.
    std::vector<BAPCondition*> made;
    // Twenty matches the block size checked above. The loops below hold at most these twenty
    // objects at a time.
    for (int i = 0; i < 20; ++i)
        made.push_back(new BAPConTrue);
    // Taken while all twenty are alive, so it is the number of blocks needed at the peak. If freed
    // slots were not reused, the later rounds would push the count past it.
    const unsigned blocks = BAPConTrue::s_pool.getBlockCount();
    for (BAPCondition* c : made)
        delete c;
    for (int round = 0; round < 5; ++round) {
        // Making and freeing the other class in between must leave the pool of BAPConTrue alone,
        // since its block count is compared again after the rounds.
        for (auto& c : made)
            c = new BAPConFalse;
        // Deletion goes through the base pointer. C++ then picks operator delete by the object's
        // real class, through the virtual destructor, which is how a slot gets back to the pool it
        // came from.
        for (BAPCondition* c : made)
            delete c;
        for (auto& c : made)
            c = new BAPConTrue;
        for (BAPCondition* c : made) {
            // Evaluating before the delete shows that a reused slot holds a properly built
            // BAPConTrue and no remains of an earlier object.
            EXPECT_TRUE(c->evaluate(nullptr));
            delete c;
        }
    }
    EXPECT_EQ(BAPConTrue::s_pool.getBlockCount(), blocks);
    // Rules out the empty case in which both counts are 0 and the comparison above would pass
    // without any pool use.
    EXPECT_GE(blocks, 1u);
}

TEST(PlanContext, ClearDeletesTheListedVariablesSkippingNullsAndTheirSlotsAreReused)
{
    BAPContext context;
    // Clearing a context that has no variables yet must do nothing and leave the list empty.
    context.clear();
    EXPECT_TRUE(context.m_variables.empty());

    // The argument type picks the variable class: 3 gives an int variable, and the Vec3 and bool
    // below give two others, all listed in the same m_variables.
    auto* first = context.newVariable(3);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_context, &context);
    EXPECT_EQ(first->m_value, 3);
    EXPECT_EQ(first->m_ownedBlock, nullptr);
    context.newVariable(kelv::sarn::Vec3(1, 2, 3));
    // Put in by hand to stand for an empty entry. It counts towards the size of 4 below, and clear
    // has to pass over it.
    context.m_variables.push_back(nullptr);
    context.newVariable(true);
    EXPECT_EQ(context.m_variables.size(), 4u);
    context.clear();
    EXPECT_TRUE(context.m_variables.empty());

    const unsigned blocks = BAPVariable<int>::s_pool.getBlockCount();
    for (int round = 0; round < 10; ++round) {
        for (int i = 0; i < 64; ++i)
            context.newVariable(i);
        context.clear();
    }
    // A round of 64 fills one int block. If other variables already occupy part of a block, a
    // round can spill into one more, hence the + 1. Without reuse the ten rounds would need 640
    // slots, which is ten blocks.
    EXPECT_LE(BAPVariable<int>::s_pool.getBlockCount(), blocks + 1);
}

TEST(PlanExpressions, ASumAdvancesACounterAndLessThanRunsItsExpressionsFirst)
{
    BAPContext context;
    auto* counter = context.newVariable(0);
    auto* one = context.newVariable(1);
    auto* limit = context.newVariable(3);
    // counter < limit, advancing counter before each test: true, true, false.
    auto* test = new BAPConOpLessThan<int>(counter, limit);
    // The sum writes its result into the same variable that the comparison reads as its left side.
    // Since the expression runs first, the tests see 1 < 3, 2 < 3 and 3 < 3, and the counter ends
    // at 3.
    test->m_exprA = new BAPOpAdd<int>(counter, counter, one);
    EXPECT_EQ(test->getConditionType(), 40);
    EXPECT_TRUE(test->evaluate(nullptr));
    EXPECT_TRUE(test->evaluate(nullptr));
    EXPECT_FALSE(test->evaluate(nullptr));
    EXPECT_EQ(counter->m_value, 3);
    EXPECT_EQ(test->m_exprA->getResultVariable(), counter);
    delete test; // its expression with it, not the variables
    EXPECT_EQ(counter->m_value, 3);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float a, b;
        bool less;
    };
    // Equal values are not less, and a comparison with NaN on either side is false under IEEE
    // rules.
    for (const Case c : {Case{1, 2, true}, Case{2, 2, false}, Case{3, 2, false}, Case{nan, 2, false}, Case{1, nan, false}}) {
        // The condition lives on the stack and has no expression set, so it compares the variables
        // as they stand. The variables belong to the context and pile up over the rows until the
        // clear below.
        BAPConOpLessThan<float> lessThan(context.newVariable(c.a), context.newVariable(c.b));
        EXPECT_EQ(lessThan.evaluate(nullptr), c.less) << c.a << " < " << c.b;
    }
    context.clear();
}

TEST(PlanSharedCondition, CopiesAnswerWhatTheOwningInstanceFoundLastAndOutliveIt)
{
    auto* probe = new Probe;
    auto* owner = new BAPConSharedCondition(probe);
    EXPECT_EQ(probe->m_owner, owner);
    EXPECT_EQ(owner->getConditionType(), 33);
    // The copy has neither a condition nor an owner of its own. What ties it to the owning
    // instance is the shared record, whose count of 2 stands for the owner and this copy.
    BAPConSharedCondition* copy = owner->getNewSharedCondition();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_condition, nullptr);
    EXPECT_EQ(copy->m_owner, nullptr);
    EXPECT_EQ(owner->m_shared->m_refCount, 2);

    // The probe would answer true now, so the copy's false can come from nothing but the record's
    // starting value. The evaluation count of 0 confirms that the copy did not ask the probe.
    probe->value = true;
    EXPECT_FALSE(copy->evaluate(nullptr)); // before the owner ever ran
    EXPECT_EQ(probe->evaluations, 0);
    EXPECT_TRUE(owner->evaluate(nullptr));
    EXPECT_EQ(probe->evaluations, 1);
    // The probe changes its mind after the owner ran. The copy still answers true, the last result
    // the owner stored, and the evaluation count stays at 1.
    probe->value = false;
    EXPECT_TRUE(copy->evaluate(nullptr));
    EXPECT_EQ(probe->evaluations, 1);

    // A copy made from a copy joins the same record, which makes three holders. Deleting the owner
    // takes that back to 2.
    BAPConSharedCondition* second = copy->getNewSharedCondition();
    delete owner; // and the probe with it; the copies keep the record
    EXPECT_EQ(copy->m_shared->m_refCount, 2);
    EXPECT_TRUE(copy->evaluate(nullptr));
    EXPECT_TRUE(second->evaluate(nullptr));
    delete copy;
    delete second; // the last one frees the record (the leak check would tell)
}

TEST(PlanTrigger, ATriggerDrivesItsChannelOwnsItsConditionsAndFailsWithoutItsVehiclesExecutor)
{
    auto* start = new BAPConTrue;
    auto* stop = new BAPConFalse;
    auto* trigger = new BAPATrigger(kelv::sarn::io::PIMenuSelect1, start, stop, 1u << 14, -1);
    EXPECT_EQ(start->m_owner, trigger);
    EXPECT_EQ(trigger->getControls(), 1u << 14);
    EXPECT_EQ(trigger->getId(), BAPSTTrigger);
    EXPECT_FALSE(trigger->hasDefault());
    vhtest::FakeBot bot(0, nullptr);
    vhtest::FakePlanInterpreter interpreter;
    // Both flags start opposite to the expected outcome, so the failed execution has to write each
    // of them.
    bool ok = true;
    bool done = false;
    interpreter.execute(trigger, &bot, ok, done);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(done);
    std::string text;
    trigger->debug(BotScriptDebugger::DebugLevel{1}, text);
    EXPECT_EQ(text, "Pushed button with id '14'");
    delete trigger; // and both conditions (the leak check would tell)
}
