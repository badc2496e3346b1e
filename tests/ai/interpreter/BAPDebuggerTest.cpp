// The plan debugger: which registered statements it describes and prints,
// its stack of running statements, and how the interpreter feeds it.
#include <gtest/gtest.h>

#include "ai/interpreter/BAPInterpreter.h"
#include "ai/plan/BAPDebugger.h"
#include "support/DebugRecorder.h"
#include "support/FakePlanBot.h"
#include "support/ScriptedStatement.h"

using namespace kelv::vh::ai;
using vhtest::ScriptedStatement;
using Level = BotScriptDebugger::DebugLevel;

namespace {

TEST(PlanDebugger, PrintsARegisteredStatementAtLevelTwoForItsBotAndPlaceOnly)
{
    vhtest::DebugRecorder debug;
    BAPDebugger debugger;
    ScriptedStatement a(BAPSTIdle, true, true), b(BAPSTIdle, true, true), c(BAPSTIdle, true, true);
    debugger.addDebugStatement(Level{2}, &a, BotScriptDebugger::Before, 7);
    // Same statement and place as the line before, but at level 3 and for bot -1. If this entry
    // took over, the third case would print nothing, since level 3 prints nothing; its one line
    // shows that the bot 7 entry is still in force.
    debugger.addDebugStatement(Level{3}, &a, BotScriptDebugger::Before, -1); // the first stays
    debugger.addDebugStatement(Level{3}, &b, BotScriptDebugger::After, -1);
    debugger.addDebugStatement(Level{2}, &c, BotScriptDebugger::DebugPlace{2}, -1);
    struct Case {
        BAPStatement* statement;
        int place;
        int bot;
        // Running total over the cases so far: the recorder is not cleared between them, so
        // reordering the cases changes these numbers.
        std::size_t printed;
    };
    const Case cases[] = {
        {&a, 0, 5, 0}, // registered for bot 7
        {&a, 1, 7, 0}, // not for after
        {&a, 0, 7, 1},
        {&b, 1, 7, 1}, // level 3 describes and prints nothing
        {&c, 2, 7, 1}, // no such place
        {&c, 0, 7, 1},
    };
    for (const Case& k : cases) {
        // The call asks for level 3 throughout, yet the entry of a prints at its registered level
        // 2, so the entry decides the kind of output.
        debugger.debug(Level{3}, k.statement, BotScriptDebugger::DebugPlace{k.place}, k.bot);
        EXPECT_EQ(debug.texts(kelv::sarn::c_DTDebug).size(), k.printed) << k.place << " " << k.bot;
    }
    EXPECT_EQ(debug.texts(kelv::sarn::c_DTDebug).front(), "Standard debug.");
    EXPECT_TRUE(debug.texts(kelv::sarn::c_DTError).empty()) << "a description never stops the server";
    // Level 1 lies below the entry's 2, so repeating the call that printed before leaves the total
    // at 1.
    debugger.setDebugLevel(Level{1});
    debugger.debug(Level{3}, &a, BotScriptDebugger::Before, 7);
    EXPECT_EQ(debug.texts(kelv::sarn::c_DTDebug).size(), 1u) << "the debugger's own level caps the entry's";
}

TEST(PlanDebugger, TheStackHoldsEachRunningStatementOnceAndPopsTheOldestMatch)
{
    BAPDebugger debugger;
    ScriptedStatement a(BAPSTIdle, true, true), b(BAPSTIdle, true, true);
    EXPECT_FALSE(debugger.popStatement(&a));
    debugger.pushStatement(&a);
    debugger.pushStatement(&b);
    // a is already on the stack, so this push neither adds a second copy nor moves a behind b.
    debugger.pushStatement(&a);
    EXPECT_EQ(debugger.getStack(), (std::list<BAPStatement*>{&a, &b}));
    // a goes although b was pushed after it: a pop looks for the given statement instead of taking
    // the last one pushed.
    EXPECT_TRUE(debugger.popStatement(&a));
    EXPECT_EQ(debugger.getStack(), (std::list<BAPStatement*>{&b}));
    EXPECT_FALSE(debugger.popStatement(&a));
    debugger.addDebugStatement(Level{2}, &a, BotScriptDebugger::Before, -1);
    debugger.clear();
    EXPECT_TRUE(debugger.getStack().empty());
    vhtest::DebugRecorder debug;
    // Bot -1 in the registration matches any bot, so before the clear this call would have
    // printed.
    debugger.debug(Level{2}, &a, BotScriptDebugger::Before, 0);
    EXPECT_TRUE(debug.texts(kelv::sarn::c_DTDebug).empty()) << "clear forgets the registrations";
}

TEST(PlanDebugger, TheInterpreterKeepsRunningStatementsOnTheStackAndPopsEndedOnes)
{
    BAPInterpreter interpreter(BAPSTNumberOfTypes);
    ASSERT_TRUE(interpreter.activateEntry(BAPSTWait, BLLFull));
    ASSERT_TRUE(interpreter.activateEntry(BAPSTIdle, BLLFull));
    vhtest::FakePlanBot bot(3);
    BAPDebugger debugger;
    bot.debugger = &debugger;
    vhtest::DebugRecorder debug;
    // The two flags are the ok and done that a step reports: running stays unfinished, completing
    // succeeds, failing ends without success, and inactive has a type that is not activated above.
    ScriptedStatement running(BAPSTWait, true, false), completing(BAPSTIdle, true, true),
        failing(BAPSTIdle, false, true), inactive(BAPSTSerial, true, true);
    // running prints before both of its steps and completing once after its own, which makes the 3
    // texts expected below.
    debugger.addDebugStatement(Level{2}, &running, BotScriptDebugger::Before, 3);
    debugger.addDebugStatement(Level{2}, &completing, BotScriptDebugger::After, -1);
    debugger.setDebugLevel(Level{2});
    bool ok = true, done = false;
    for (int i = 0; i < 2; ++i)
        interpreter.execute(&running, &bot, ok, done);
    for (BAPStatement* s : {static_cast<BAPStatement*>(&completing), static_cast<BAPStatement*>(&failing),
                            static_cast<BAPStatement*>(&inactive)})
        interpreter.execute(s, &bot, ok, done);
    // running was executed twice and is held once; the other three ended by success, by failure or
    // for want of an activation, and left the stack.
    EXPECT_EQ(debugger.getStack(), (std::list<BAPStatement*>{&running}));
    EXPECT_EQ(debug.texts(kelv::sarn::c_DTDebug).size(), 3u);
    bot.justSpawned = true;
    // completing is registered for the place after a step, so an ordinary run would raise the
    // total to 4.
    interpreter.execute(&completing, &bot, ok, done);
    EXPECT_EQ(debug.texts(kelv::sarn::c_DTDebug).size(), 3u) << "a just-spawned bot's debugger is not told";
}

} // namespace
