// Blocks and loops across several lines, run the way a script runs them.
#include "console/ConsoleFixture.h"

namespace vhtest {
namespace {

using namespace kelv::sarn::io;

// Runs multi-line scripts through the console and judges them by what they leave behind: variables
// set at level 0, the call counts of the test commands and the level depth. Tests usually declare
// a variable with line() first, run script(), then read the variable back. It survives because
// script() works one level higher and unwinds only the levels above 0.
class ControlFlowTest : public ConsoleFixture {
protected:
    // In a level of its own at full access, like a script; the level stack is
    // unwound afterwards as the end of a script does.
    void script(const std::string& text)
    {
        ASSERT_TRUE(console.incDepth());
        std::string result;
        console.executeLine(text, result, false, false, false, true, true);
        // A script that ended by "return" or with an open block leaves levels behind, which would
        // otherwise affect the next script of the same test.
        while (console.getDepth() > 0)
            console.decDepth();
    }
};

TEST_F(ControlFlowTest, NestedBranchesInsideSkippedBranchesAreSkippedWhole)
{
    // Declared at level 0, so each echo in the script appends its letter to a variable that
    // outlives the blocks.
    line("var v_log = :");
    script("if 0\n"
           "  echo v_log a -> v_log\n"
           "  if 1\n"
           "    echo v_log b -> v_log\n"
           "  else\n"
           "    echo v_log c -> v_log\n"
           "  endIf\n"
           "elseIf 1\n"
           "  echo v_log d -> v_log\n"
           "  if 0\n"
           "  elseIf 1\n"
           "    echo v_log e -> v_log\n"
           "  endIf\n"
           "elseIf 1\n"
           "  echo v_log f -> v_log\n"
           "else\n"
           "  echo v_log g -> v_log\n"
           "endIf\n"
           "if 0\n"
           "else\n"
           "  echo v_log h -> v_log\n"
           "endIf\n"
           "echo v_log i -> v_log\n");
    // The first "if 0" hides a and also b, though b's own condition is true. The "elseIf 1" gives
    // d and e, after which f and g are skipped even though f's condition holds too.
    EXPECT_EQ(variable("v_log"), ":dehi");
}

TEST_F(ControlFlowTest, BlockLevelDropsItsVariablesAtEndIf)
{
    ASSERT_TRUE(console.incDepth());
    lines({"if 1", "var v_inside = 1"});
    // Level 1 was opened by hand and the "if" opens the second, where v_inside lives.
    EXPECT_EQ(console.getDepth(), 2);
    lines({"endIf"});
    EXPECT_EQ(console.getDepth(), 1);
    EXPECT_EQ(variable("v_inside"), "<none>");
}

TEST_F(ControlFlowTest, LoopRunsUntilItsConditionFails)
{
    line("var v_s = s");
    script("while v_s != sxxxxx\n"
           "  echo v_s x -> v_s\n"
           "  var v_pass = fresh\n"
           "  Test.method v_s\n"
           "endWhile\n");
    EXPECT_EQ(variable("v_s"), "sxxxxx");
    // A variable declared in the body is new in every pass: no redefinition.
    EXPECT_EQ(testCommand("method").calls, 5);
    EXPECT_EQ(testCommand("method").lastArgs, std::vector<std::string>{"sxxxxx"});
}

TEST_F(ControlFlowTest, NestedLoopRunsInEveryOuterPass)
{
    line("var v_i = a");
    script("while v_i != aaaa\n"
           "  echo v_i a -> v_i\n"
           "  var v_j = b\n"
           "  while v_j != bbb\n"
           "    echo v_j b -> v_j\n"
           "    Test.method inner\n"
           "  endWhile\n"
           "endWhile\n");
    // Three outer passes (a to aaaa) times two inner ones (b to bbb). The inner loop starts over
    // because v_j is declared afresh in each outer pass.
    EXPECT_EQ(testCommand("method").calls, 6);
}

TEST_F(ControlFlowTest, ReturnEndsOnlyTheCurrentPass)
{
    line("var v_k = k");
    script("while v_k != kkk\n"
           "  echo v_k k -> v_k\n"
           "  return\n"
           "  Test.method never\n"
           "endWhile\n"
           "Test.method after\n");
    EXPECT_EQ(variable("v_k"), "kkk");
    // Both passes (k to kkk) stop before "never", yet the line after the loop still runs.
    EXPECT_EQ(testCommand("method").calls, 1);
    EXPECT_EQ(testCommand("method").lastArgs, std::vector<std::string>{"after"});
}

TEST_F(ControlFlowTest, ReturnInsideAnIfEndsTheScript)
{
    script("if 1\n"
           "  return\n"
           "endIf\n"
           "Test.method after\n");
    // Unlike in a loop body, the return is not confined to its block: the line after "endIf" is
    // not reached.
    EXPECT_EQ(testCommand("method").calls, 0);
}

TEST_F(ControlFlowTest, RunawayLoopStopsAfterAThousandPassesKeepingTheirEffects)
{
    ASSERT_TRUE(console.incDepth());
    lines({"while 1", "Test.method pass"});
    EXPECT_EQ(line("endWhile").second, "Number of loops in while loop exceeded 1000, breaking!!");
    EXPECT_EQ(testCommand("method").calls, 1000);
    // A flag left set would make the level go on recording later lines instead of running them.
    EXPECT_FALSE(console.getLevel(1).m_recordingWhile);
}

TEST_F(ControlFlowTest, LoopConditionIsOnlyCheckedForFormAtWhile)
{
    line("var v_s = no");
    ASSERT_TRUE(console.incDepth());
    // True when written, false by the time the loop runs.
    lines({"while v_s == no", "Test.method a"});
    // Changed between recording and running, so the loop evaluates its condition at "endWhile" and
    // makes no pass.
    console.setVariable("v_s", "yes");
    EXPECT_EQ(line("endWhile").first, c_CODone);
    EXPECT_EQ(testCommand("method").calls, 0);
}

TEST_F(ControlFlowTest, DepthSaturatesWithoutCrashing)
{
    line("var v_s = s");
    std::string text;
    // Fifteen open blocks, and below them a loop whose body opens one more "if" per pass without
    // closing it, push the depth towards its limit.
    for (int i = 0; i < 15; ++i)
        text += "if 1\n";
    text += "Test.method deep\n"
            "while v_s != sxxx\n"
            "  echo v_s x -> v_s\n"
            "  if 1\n"
            "endWhile\n";
    for (int i = 0; i < 15; ++i)
        text += "endIf\n";
    text += "Test.method after\n";
    ASSERT_TRUE(console.incDepth());
    std::string result;
    console.executeLine(text, result, false, false, false, true, true);
    EXPECT_GE(console.getDepth(), 0);
    // The depth must stay below c_noLevels even then. The loop still makes its three passes, and
    // both "deep" and "after" run.
    EXPECT_LT(console.getDepth(), OldConsole::c_noLevels);
    EXPECT_EQ(variable("v_s"), "sxxx");
    EXPECT_EQ(testCommand("method").calls, 2);
}

TEST_F(ControlFlowTest, LoopBodyLinesRunAtTheConsolesOwnAccess)
{
    line("var v_n = n");
    script("while v_n != nn\n"
           "  echo v_n n -> v_n\n"
           "  Test.admin\n"
           "endWhile\n"
           "Test.admin\n");
    // The refused call inside the loop does not count. The same line after the loop runs with
    // script access and is the one call.
    EXPECT_EQ(testCommand("admin").calls, 1);
    console.setAccess(kelv::sarn::endUserAccess | kelv::sarn::fullAccess);
    // Assigned without "var", since the variable exists already. It still holds "nn" from the
    // first script, which would end the second loop before its first pass.
    line("v_n = n");
    script("while v_n != nn\n"
           "  echo v_n n -> v_n\n"
           "  Test.admin\n"
           "endWhile\n");
    EXPECT_EQ(testCommand("admin").calls, 2);
}

} // namespace
} // namespace vhtest
