// The output history, line execution and its reports.
#include <deque>

#include "console/ConsoleFixture.h"

namespace vhtest {
namespace {

using namespace kelv::sarn::io;
using Lines = std::deque<std::string>;

TEST(ConsoleOutput, SplitsAndWrapsLines)
{
    struct Row {
        int maxLineSize;
        std::string text;
        Lines stored;
    };
    const std::string a80(80, 'a');
    const std::string b130(130, 'b');
    const Row rows[] = {
        {77, a80, {std::string(78, 'a'), " aa"}},
        {77, std::string(78, 'a'), {std::string(78, 'a'), " "}},
        {77, "one\ntwo\n", {"one", "two"}},
        {77, "\n\n", {}},
        {77, "a\n\nb", {"a", "b"}},
        {77, std::string("abc\0def", 7), {"abc"}},
        {4, "abcdefgh", {"abcde", " fgh"}},
        // Wider than an output line can hold: wrapped at 126.
        {200, b130, {std::string(127, 'b'), " bbb"}},
    };
    for (const Row& r : rows) {
        OldConsole console(true);
        console.setMaxLineSize(r.maxLineSize);
        console.output(r.text);
        EXPECT_EQ(console.getHistory(), r.stored) << r.text;
    }
}

TEST(ConsoleOutput, HistoryKeepsTheNewestLinesWithinItsLimit)
{
    OldConsole console(true);
    for (int i = 0; i < 1025; ++i)
        console.output(std::to_string(i));
    ASSERT_EQ(console.getHistory().size(), 1024u);
    EXPECT_EQ(console.getHistory().front(), "1");
    EXPECT_EQ(console.getHistory().back(), "1024");

    console.setMaxHistorySize(0);
    console.setMaxHistorySize(1024);
    EXPECT_TRUE(console.getHistory().empty());
    console.setMaxHistorySize(-1); // no unbounded history
    console.output("x");
    EXPECT_TRUE(console.getHistory().empty());
}

TEST(ConsoleOutput, MainConsoleOutputReachesTheRemoteConsoleMarked)
{
    auto* remote = dynamic_cast<OldConsole*>(remoteConsole);
    ASSERT_NE(remote, nullptr);
    ASSERT_EQ(secondaryConsoles.count(remoteConsole), 1u);
    mainConsole->output("one\ntwo\n");
    const Lines& h = remote->getHistory();
    ASSERT_GE(h.size(), 2u);
    EXPECT_EQ(Lines(h.end() - 2, h.end()), Lines({"##one", "##two"}));

    // A console that is not the main one copies nothing.
    OldConsole other(true);
    const size_t before = h.size();
    other.output("private");
    EXPECT_EQ(h.size(), before);
}

TEST(ConsoleOutput, ScreenIsTheNewestLinesAndThePrompt)
{
    OldConsole console(true);
    for (const char* l : {"1", "2", "3"})
        console.output(l);
    std::vector<std::string> screen;
    console.getLines(10, screen);
    EXPECT_EQ(screen, std::vector<std::string>({"1", "2", "3", "> "}));
    screen.clear();
    console.getLines(2, screen);
    EXPECT_EQ(screen, std::vector<std::string>({"3", "> "}));

    std::string typed(300, 't');
    console.setCurrentLine(typed);
    EXPECT_EQ(console.getEditLine(), std::string(255, 't'));
}

class ExecuteLineTest : public ConsoleFixture {
protected:
    Lines newOutput(size_t from) const
    {
        const Lines& h = console.getHistory();
        return Lines(h.begin() + static_cast<long>(std::min(from, h.size())), h.end());
    }
};

TEST_F(ExecuteLineTest, TypedLinesShowCommandResultAndErrors)
{
    std::string result;
    console.executeLine("Test.method a\nhello\necho hi\n", result, true, true, true, false, false);
    EXPECT_EQ(console.getHistory(), Lines({"> Test.method a", "ran:a", "> hello", "Error  (0): hello",
                                           "Error : Wrong syntax!", "> echo hi", "Echo: hi"}));
    EXPECT_EQ(result, "ran:aWrong syntax!hi");

    console.setEchoErrors(false);
    console.setEcho(false);
    const size_t mark = console.getHistory().size();
    console.executeLine("hello\necho hi\n", result, false, true, false, false, false);
    EXPECT_EQ(newOutput(mark), Lines({"Error: Wrong syntax!", "Echo: hi"}));
    const size_t quietMark = console.getHistory().size();
    console.executeLine("hello\necho hi\nTest.method a\n", result, false, false, false, false, false);
    EXPECT_EQ(newOutput(quietMark), Lines());
}

TEST_F(ExecuteLineTest, ScriptLinesCountNonEmptyLinesForErrorReports)
{
    std::string result;
    console.executeLine("var v_a = 1\n\n   \nTest.method a\r\nhello\n", result, false, false, false, false, true);
    EXPECT_EQ(console.getHistory(), Lines({"Error  (3): hello", "Error : Wrong syntax!"}));
    EXPECT_EQ(console.getCurrentLineCount(), 4);
    EXPECT_EQ(testCommand("method").lastArgs, std::vector<std::string>{"a"});
}

TEST_F(ExecuteLineTest, LineWithoutEndIsNotRunAndLongLinesAreRefused)
{
    std::string result;
    console.executeLine("Test.method a\nTest.method b", result, false, false, false, true, false);
    EXPECT_EQ(testCommand("method").calls, 1);

    const std::string longLine = "Test.method " + std::string(2000, 'x');
    console.executeLine(longLine + "\nTest.method c\n", result, false, false, false, true, false);
    EXPECT_EQ(testCommand("method").calls, 2);
    EXPECT_EQ(testCommand("method").lastArgs, std::vector<std::string>{"c"});

    // Echoed and reported by its start only, however long it is.
    console.setMaxLineSize(200);
    const size_t mark = console.getHistory().size();
    console.executeLine(longLine + "\n", result, true, true, false, false, false);
    const std::string start = longLine.substr(0, 80) + "...";
    EXPECT_EQ(newOutput(mark), Lines({"> " + start, "Error  (0): " + start, "Error : Line too long!"}));
}

TEST_F(ExecuteLineTest, CommandHistorySkipsRepeatsAndKeepsItsLimit)
{
    std::string result;
    console.executeLine("rem 1\nrem 1\nrem 2\n\nrem 3\nrem 4\n", result, false, false, true, true, false);
    EXPECT_EQ(console.getCommandHistory(), Lines({"rem 1", "rem 2", "rem 3", "rem 4"}));
    console.setMaxCommandHistorySize(3);
    EXPECT_EQ(console.getCommandHistory(), Lines({"rem 2", "rem 3", "rem 4"}));
    console.executeLine("rem 5\n", result, false, false, true, true, false);
    EXPECT_EQ(console.getCommandHistory(), Lines({"rem 3", "rem 4", "rem 5"}));
}

TEST_F(ExecuteLineTest, ExecuteLinesGivesOneResultPerLine)
{
    std::list<std::string> results;
    console.executeLines({"Test.method a", "var v_x = 1", "v_x"}, results, false, false, false);
    EXPECT_EQ(results, std::list<std::string>({"ran:a", "", "1"}));
}

} // namespace
} // namespace vhtest
