// How a plan is structured: channels shared out among parallel statements,
// statements in turn, ending, branching, waiting and looping; and the plan
// as the printer renders it.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "ai/plan/BAPConditions.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPFlow.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plan/PrettyPrinter.h"
#include "support/FakePlanBot.h"

using namespace kelv::vh::ai;

namespace {

// Drives the given channels and reports done after a number of its own steps.
class Step final : public BAPStatement {
public:
    // By default a step claims no channel, is done after its first run and does not fail. The log
    // is only borrowed, so the vector must outlive the step.
    Step(std::vector<int>* log, int tag, std::uint64_t controls = 0, int stepsToDone = 1, bool fails = false)
        : BAPStatement(0), m_log(log), m_tag(tag), m_stepsToDone(stepsToDone), m_fails(fails)
    {
        // m_controls belongs to the base class, so it cannot go in the initializer list and is set
        // here.
        m_controls = controls;
    }
    bool execute(Bot*, bool& ok, bool& done) override
    {
        // Logged before the flags are touched, so a failing or long finished step still leaves one
        // entry per run.
        m_log->push_back(m_tag);
        // The flags are only ever changed one way, ok to false and done to true. Otherwise they
        // keep what the caller put in, so they must be preset.
        if (m_fails)
            ok = false;
        // The count is never reset. With stepsToDone 2 the first run gives 1 >= 2, not done; the
        // second is done, and so is every run after it.
        if (++m_steps >= m_stepsToDone)
            done = true;
        return true;
    }
    // Borrows the idle statement's id, which is why these steps show up as "BAPSTIdle" in the
    // printer test.
    int getId() override { return BAPSTIdle; }
    bool hasDefault() override { return true; }

private:
    std::vector<int>* m_log;
    int m_tag;
    int m_steps = 0;
    int m_stepsToDone;
    bool m_fails;
};

class Flag final : public BAPCondition {
public:
    // Keeps the pointer, not the value, so a test can flip its bool between two steps and the
    // condition follows. The bool must outlive the condition.
    explicit Flag(const bool* v) : value(v) {}
    bool evaluate(Bot*) override { return *value; }
    int getConditionType() const override { return 99; }
    const bool* value;
};

// The one is widened to 64 bits before the shift; as a plain int it could not reach the upper
// channels. n must lie in 0..63.
constexpr std::uint64_t bit(int n) { return std::uint64_t(1) << n; }

} // namespace

TEST(PlanFlow, AParallelCombinerGivesEachChannelToTheFirstChildThatDrivesIt)
{
    vhtest::FakePlanBot bot;
    for (bool turnFirst : {true, false}) {
        std::vector<int> log;
        BAPCombinerParallel parallel(0);
        // 99 steps to done keeps all three children unfinished during the two steps below, so only
        // the channels decide who runs.
        auto* turn = new Step(&log, 1, bit(0) | bit(1), 99);
        auto* steer = new Step(&log, 2, bit(0), 99);
        auto* free = new Step(&log, 3, 0, 99);
        parallel.addStatement(turnFirst ? static_cast<BAPStatement*>(turn) : steer);
        parallel.addStatement(turnFirst ? static_cast<BAPStatement*>(steer) : turn);
        parallel.addStatement(free);
        // The mask is the union over all children, 1 | 2 = 3 in both orders. With steer first,
        // turn never runs, yet its channel 1 still counts.
        EXPECT_EQ(parallel.getControls(), bit(0) | bit(1));
        vhtest::runStep(parallel, &bot);
        vhtest::runStep(parallel, &bot);
        // The child with mask 0 always runs; of the two on channel 0 only the first.
        const std::vector<int> expected = turnFirst ? std::vector<int>{1, 3, 1, 3} : std::vector<int>{2, 3, 2, 3};
        // A child that loses one channel is held back whole: with steer first, turn does not run
        // even though nobody else drives channel 1.
        EXPECT_EQ(log, expected);
    }
}

TEST(PlanFlow, AParallelCombinerIsDoneWhenAllThatRanAreDoneOrWhenAnyIs)
{
    vhtest::FakePlanBot bot;
    std::vector<int> log;
    // The second argument picks the rule: true waits for all the children that ran, false ends
    // with the first one done.
    BAPCombinerParallel all(0, true);
    all.addStatement(new Step(&log, 1, 0, 1));
    all.addStatement(new Step(&log, 2, 0, 2));
    EXPECT_FALSE(vhtest::runStep(all, &bot).done);
    // One entry per child, in the order they were added: after one step the first (1 of 1) is
    // finished and the second (1 of 2) is not.
    EXPECT_EQ(all.getIsFinished(), (std::vector<bool>{true, false}));
    EXPECT_TRUE(vhtest::runStep(all, &bot).done); // the first runs again and is still done

    BAPCombinerParallel any(0, false);
    any.addStatement(new Step(&log, 1, 0, 1));
    // Needs 5 steps and fails on each, so the done flag below can only come from the first child
    // and the failure only from this one.
    any.addStatement(new Step(&log, 2, 0, 5, true));
    const vhtest::StepFlags r = vhtest::runStep(any, &bot);
    EXPECT_TRUE(r.done);
    EXPECT_FALSE(r.ok); // a failing child fails the step

    // With no child there is none that could be done, so the empty combiner stays unfinished
    // without failing. An empty serial combiner is done at once instead.
    BAPCombinerParallel empty(0, false);
    EXPECT_FALSE(vhtest::runStep(empty, &bot).done);
    EXPECT_TRUE(vhtest::runStep(empty, &bot).ok);
}

TEST(PlanFlow, ASerialCombinerRunsItsChildrenInTurnAndStartsOverAfterTheLast)
{
    vhtest::FakePlanBot bot;
    std::vector<int> log;
    BAPCombinerSerial serial(0);
    EXPECT_TRUE(vhtest::runStep(serial, &bot).done); // empty: done at once
    serial.addStatement(new Step(&log, 1, bit(8), 2));
    serial.addStatement(new Step(&log, 2, bit(3), 1));
    // Only bit 8 shows, not the union with the second child's bit 3, so the mask changes as the
    // combiner moves on.
    EXPECT_EQ(serial.getControls(), bit(8)); // the current child's
    std::vector<bool> done;
    // The first child takes steps one and two, the second takes step three. Only the end of the
    // last child makes the combiner done, not the end of the first.
    for (int i = 0; i < 3; ++i)
        done.push_back(vhtest::runStep(serial, &bot).done);
    EXPECT_EQ(log, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(done, (std::vector<bool>{false, false, true}));
    // Once the last child is done the current one is the first again, so a further step would
    // begin a new pass.
    EXPECT_EQ(serial.getCurrent(), serial.m_children.front());

    // Without waiting, one step per child: done at the end even if no child was.
    std::list<BAPStatement*> children{new Step(&log, 1, 0, 9), new Step(&log, 2, 0, 9), new Step(&log, 3, 0, 9)};
    // With false as second argument each step moves on to the next child. Each child needs 9 steps
    // and gets one, and the third step still ends the pass.
    BAPCombinerSerial stepping(0, false);
    for (BAPStatement* c : children)
        stepping.addStatement(c);
    EXPECT_FALSE(vhtest::runStep(stepping, &bot).done);
    EXPECT_FALSE(vhtest::runStep(stepping, &bot).done);
    EXPECT_TRUE(vhtest::runStep(stepping, &bot).done);
}

TEST(PlanFlow, EndSetsTheFlagsByItsTypeAndCondition)
{
    vhtest::FakePlanBot bot;
    struct Case {
        BAPFlowCEnd::EndType type;
        int condition; // -1 none, 0 false, 1 true
        bool ok, done;
    };
    // Having no condition is a case of its own. For EndFailWhenTrue it acts like a true one; for
    // the other two types the step fails, and it is done with EndWhenTrue but not with
    // EndWhenFalse.
    const Case cases[] = {
        {BAPFlowCEnd::EndFailWhenTrue, 1, false, true}, {BAPFlowCEnd::EndFailWhenTrue, 0, true, false},
        {BAPFlowCEnd::EndFailWhenTrue, -1, false, true}, {BAPFlowCEnd::EndWhenTrue, 1, true, true},
        {BAPFlowCEnd::EndWhenTrue, 0, true, false},     {BAPFlowCEnd::EndWhenTrue, -1, false, true},
        {BAPFlowCEnd::EndWhenFalse, 1, true, false},    {BAPFlowCEnd::EndWhenFalse, 0, true, true},
        {BAPFlowCEnd::EndWhenFalse, -1, false, false},
    };
    for (const Case& c : cases) {
        BAPCondition* condition = nullptr;
        if (c.condition == 1)
            condition = new BAPConTrue;
        else if (c.condition == 0)
            condition = new BAPConFalse;
        BAPFlowCEnd end(0, c.type, condition);
        const vhtest::StepFlags r = vhtest::runStep(end, &bot);
        EXPECT_EQ(r.ok, c.ok) << c.type << " " << c.condition;
        EXPECT_EQ(r.done, c.done) << c.type << " " << c.condition;
    }
}

TEST(PlanFlow, AnIfRunsTheChosenBranchToItsEndOrFollowsTheConditionEveryStep)
{
    vhtest::FakePlanBot bot;
    for (bool reevaluate : {false, true}) {
        std::vector<int> log;
        bool value = true;
        // Both branches take two steps, so after the first step the true branch is half done,
        // which is when the condition flips.
        BAPFlowCIf branch(new Flag(&value), new Step(&log, 1, 0, 2), new Step(&log, 2, 0, 2), 0, reevaluate);
        std::string text;
        branch.debug(BotScriptDebugger::DebugLevel(1), text);
        EXPECT_EQ(text, "If, now about to test condition...");
        vhtest::runStep(branch, &bot);
        // The text is compared whole after a second call on the same string, so debug must replace
        // what is there rather than append to it.
        branch.debug(BotScriptDebugger::DebugLevel(1), text);
        EXPECT_EQ(text, "If, currently executing Then block...");
        value = false;
        vhtest::runStep(branch, &bot);
        // Kept, the true branch finishes; re-evaluated, the false one takes over.
        EXPECT_EQ(log, reevaluate ? (std::vector<int>{1, 2}) : (std::vector<int>{1, 1}));
    }
    // The condition picks the false branch and there is none: the If is done at once and counts as
    // a success.
    BAPFlowCIf nothing(new BAPConFalse, nullptr, nullptr, 0, false);
    const vhtest::StepFlags r = vhtest::runStep(nothing, &bot);
    EXPECT_TRUE(r.ok && r.done);
    EXPECT_EQ(BAPFlowCIf::miId, 3);
    EXPECT_EQ(nothing.getId(), 3);
}

TEST(PlanFlow, AWhileTestsBeforeTheFirstRunAndThenAfterTheBodyOrBeforeEveryStep)
{
    vhtest::FakePlanBot bot;
    std::vector<int> log;
    bool value = false;
    BAPFlowCWhile never(new Flag(&value), new Step(&log, 1), 0);
    vhtest::StepFlags r = vhtest::runStep(never, &bot);
    EXPECT_TRUE(r.ok && r.done);
    EXPECT_TRUE(log.empty());

    for (bool afterBody : {true, false}) {
        log.clear();
        value = true;
        // The body takes three steps, so neither step below can finish it, and a loop that is done
        // must have stopped on its condition.
        BAPFlowCWhile loop(new Flag(&value), new Step(&log, 1, 0, 3), afterBody, 0);
        EXPECT_FALSE(vhtest::runStep(loop, &bot).done);
        value = false; // the body is mid-way
        // Testing after the body, the loop runs the body's second step and goes on. Testing before
        // every step, it sees false and ends without touching the body, which leaves one log entry
        // instead of two.
        EXPECT_EQ(vhtest::runStep(loop, &bot).done, !afterBody);
        EXPECT_EQ(log.size(), afterBody ? 2u : 1u);
    }

    value = true;
    BAPFlowCWhile loop(new Flag(&value), new Step(&log, 1, 0, 9), 0);
    // Called before the first step, while the condition is true: the next step ends the loop
    // successfully without running the body, and the one after it loops as usual.
    loop.breakLoop();
    log.clear();
    r = vhtest::runStep(loop, &bot);
    EXPECT_TRUE(r.ok && r.done);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(vhtest::runStep(loop, &bot).done); // the break counts once
}

TEST(PlanFlow, WaitIsDoneWhenItsConditionHolds)
{
    vhtest::FakePlanBot bot;
    bool value = false;
    BAPFlowCWait wait(new Flag(&value), 0);
    EXPECT_FALSE(vhtest::runStep(wait, &bot).done);
    value = true;
    EXPECT_TRUE(vhtest::runStep(wait, &bot).done);
}

TEST(PlanFlow, ChildrenFailWithoutAnInterpreterAndPastTheDepthLimit)
{
    vhtest::FakePlanBot bot;
    std::vector<int> log;
    bot.interpreter = nullptr;
    BAPCombinerSerial serial(0);
    serial.addStatement(new Step(&log, 1));
    vhtest::StepFlags r;
    // Called directly with the bot's interpreter set to null: the serial combiner fails its step
    // and the child is never reached.
    serial.execute(&bot, r.ok, r.done);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(log.empty());

    bot.interpreter = &bot.planInterpreter;
    // Levels through every kind of statement that holds others.
    BAPStatement* deep = new Step(&log, 1);
    // deep is always level statements deep, starting from the bare Step as level 1: 2 is a
    // parallel combiner, 3 an If, 4 a While, and so on. The If holds it as the false branch of a
    // false condition, so the chosen path leads down to the Step.
    for (int level = 2; level <= c_maxPlanDepth + 10; ++level) {
        if (level % 3 == 0)
            deep = new BAPFlowCIf(new BAPConFalse, nullptr, deep, 0, false);
        else if (level % 3 == 1)
            deep = new BAPFlowCWhile(new BAPConTrue, deep, 0);
        else {
            auto* outer = new BAPCombinerParallel(0);
            outer->addStatement(deep);
            deep = outer;
        }
        // The limit itself is still allowed; the first level counted as deeper is c_maxPlanDepth +
        // 1.
        EXPECT_EQ(deep->deeperThan(c_maxPlanDepth), level > c_maxPlanDepth) << level;
    }
    r = vhtest::runStep(*deep, &bot);
    EXPECT_FALSE(r.ok);
    // Every wrapper would pass control on to the Step, so an empty log shows that the descent was
    // cut off before the bottom.
    EXPECT_TRUE(log.empty());
    delete deep;
}

TEST(PlanPrinter, APlanPrintsAsIndentedLinesMarkingTheRunningPath)
{
    vhtest::FakePlanBot bot;
    std::vector<int> log;
    auto* serial = new BAPCombinerSerial(0);
    serial->addStatement(new Step(&log, 1));
    // The false branch needs 5 steps, so it is still running when the printer looks at the plan.
    auto* branch = new BAPFlowCIf(new BAPConFalse, new Step(&log, 2), new Step(&log, 3, 0, 5), 0, false);
    serial->addStatement(new BAPIWMoveTo(kelv::sarn::Pos3(), branch, 0));
    serial->addStatement(new BAPATriggerContinously(kelv::sarn::io::PIFire, new BAPConTrue, nullptr, new BAPConFalse,
                                                    bit(8), 0));
    serial->addStatement(new BAPInfoWrapper(nullptr, 0));
    vhtest::runStep(*serial, &bot); // the first child is done
    vhtest::runStep(*serial, &bot); // the If runs its false branch
    PrettyPrinter printer(serial, &bot);
    std::list<std::string> lines;
    std::list<int> depths;
    std::list<PrettySpecialInfo> specials;
    printer.getLineStrings(lines);
    printer.getLineDepths(depths);
    printer.getLineSpecialInfos(specials);
    // The move-to around the If has no line of its own, so the If appears directly under the
    // serial combiner. The info wrapper prints its line even with no child.
    EXPECT_EQ(lines, (std::list<std::string>{"BAPSTSerial", "BAPSTIdle", "BAPSTIf(If)", "BAPSTIdle", "BAPSTIf(Else)",
                                             "BAPSTIdle", "BAPSTTriggerContinously NoTr StrtT ", "BAPSTInfoWrapper"}));
    // The Else line sits at the depth of its If, 1, and each branch one deeper, at 2.
    EXPECT_EQ(depths, (std::list<int>{0, 1, 1, 2, 1, 2, 1, 1}));
    // Running are the root, the If line and the step under Else. The Else line itself stays plain,
    // and so does the first child, which is already done.
    EXPECT_EQ(specials, (std::list<PrettySpecialInfo>{PSIRunning, PSIPlain, PSIRunning, PSIPlain, PSIPlain,
                                                      PSIRunning, PSIPlain, PSIPlain}));
    printer.update();
    std::list<std::string> again;
    printer.getLineStrings(again);
    // update must rebuild the lines, not add to them, or the second list would hold the plan
    // twice.
    EXPECT_EQ(again, lines);
    delete serial;

    PrettyPrinter empty(nullptr, &bot);
    lines.clear();
    empty.getLineStrings(lines);
    // A null plan gives a single empty line, not an empty list.
    EXPECT_EQ(lines, (std::list<std::string>{""}));
}
