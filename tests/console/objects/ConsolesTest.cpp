/*
 * Exercises the local console, which runs lines in a parser of its own, and the interactive
 * console on top of it. Keys go into an edit line; Tab completes it against the registered
 * objects, and Enter runs it and puts the echoed line and its outcome into a bounded, wrapped
 * history that the screen shows by pages. The fixture registers the same four commands for each
 * test, and the consoles are locals of the test bodies, so they are gone before the world they
 * refer to.
 */
#include <gtest/gtest.h>

#include "console/objects/InteractiveConsole.h"
#include "console/objects/LocalConsole.h"
#include "console/objects/Manager.h"
#include "console/objects/ConsoleObjectFakes.h"
#include "console/objects/TestInteractiveConsole.h"

using namespace kelv::sarn;
using namespace kelv::sarn::console;
using vhtest::FakeObject;

namespace {

// Every test completes against objects of its own.
class ConsolesTest : public ::testing::Test {
protected:
    ConsolesTest()
    {
        // Completion lists names in this order. Two of them share "setS", one shares nothing with
        // those, and one belongs to no object.
        world.registerBatch({new FakeObject("setSpeed", "comp"), new FakeObject("setSize", "comp"),
                             new FakeObject("getName", "comp"), new FakeObject("loneCmd", nullptr)});
    }

    vhtest::ObjectWorld world;
};

class LocalConsoleTest : public ConsolesTest {};

class InteractiveConsoleTest : public ConsolesTest {
protected:
    using TestConsole = vhtest::TestConsole;
};

using Lines = std::vector<std::string>;

TEST_F(LocalConsoleTest, RunsLinesInItsParser)
{
    LocalConsole local(world.manager);
    // An unusable host and port still connect, and disconnecting leaves the console connected,
    // because the local console has no far end.
    EXPECT_TRUE(local.connect("nowhere", -1, nullptr));
    EXPECT_TRUE(local.disconnect());
    EXPECT_TRUE(local.isConnected());

    Console::ResultList results;
    // The call succeeds although the last line fails; a failure shows up in that line's own entry,
    // and there is one entry per line.
    EXPECT_TRUE(local.executeLines({"var v_a = 1", "v_a", "v_missing"}, results));
    ASSERT_EQ(results.size(), 3u);
    auto it = results.begin();
    EXPECT_EQ(*it++, std::make_pair(Console::RTDone, std::string()));
    EXPECT_EQ(*it++, std::make_pair(Console::RTResult, std::string("1")));
    EXPECT_EQ(*it++, std::make_pair(Console::RTError, std::string("Unknown variable v_missing!")));
    EXPECT_EQ(local.executeLine("echo x"), Console::RTEcho);
    EXPECT_TRUE(local.executeLines({"var v_b = 2"}));
    std::string value;
    // The variable set by the line above is found in the console's own parser, so state lasts from
    // one call to the next.
    EXPECT_TRUE(local.getParser()->exchangeVariable("v_b", value));
}

TEST_F(LocalConsoleTest, CompletesFunctionNames)
{
    LocalConsole local(world.manager);
    // The shared value is the length of the beginning that all matches have in common, or -1 for
    // no match. For "se" the matches are setSpeed and setSize, which agree on "setS", hence 4;
    // adding getName for the empty prefix brings it to 0.
    struct Case { const char* prefix; const char* object; int shared; Lines matches; };
    const Case cases[] = {
        {"se", "comp", 4, {"setSpeed", "setSize"}},
        {"SETSP", "comp", 8, {"setSpeed"}},
        {"", "comp", 0, {"setSpeed", "setSize", "getName"}},
        {"lo", nullptr, 7, {"loneCmd"}},
        {"x", "comp", -1, {"kept"}},
        {"se", "nothing", -1, {"kept"}},
    };
    for (const Case& c : cases) {
        // The entry already in the list shows that matches are appended after it and that a failed
        // completion leaves the list alone.
        std::list<std::string> matches{"kept"};
        EXPECT_EQ(local.autoComplete(c.prefix, c.object, matches), c.shared) << c.prefix;
        if (c.shared < 0) {
            EXPECT_EQ(Lines(matches.begin(), matches.end()), c.matches) << c.prefix;
        } else {
            matches.pop_front();
            EXPECT_EQ(Lines(matches.begin(), matches.end()), c.matches) << c.prefix;
        }
    }
}

TEST_F(InteractiveConsoleTest, TabCompletesThenLists)
{
    TestConsole console(world.manager);
    // Tab replaces the whole line with the object and the part its matches share, so "comp.se 5"
    // becomes "comp.setS" and nothing is printed yet.
    console.type("comp.se 5");
    console.updateAsciiKey(InteractiveConsole::KeyTab);
    EXPECT_EQ(console.getEditLine(), "comp.setS") << "the argument is gone";
    EXPECT_TRUE(console.getHistory().empty());
    // The line can't grow any further now, so this Tab prints it with the prompt and then lists
    // the matches, each with its object name.
    console.updateAsciiKey(InteractiveConsole::KeyTab);
    EXPECT_EQ(Lines(console.getHistory().begin(), console.getHistory().end()),
              (Lines{"> comp.setS", "comp.setSpeed", "comp.setSize"}));

    // Clears the whole edit line, not a single character; otherwise the next text would be added
    // to "comp.setS".
    console.updateAsciiKey(InteractiveConsole::KeyDelete);
    console.type("lone");
    console.updateAsciiKey(InteractiveConsole::KeyTab);
    EXPECT_EQ(console.getEditLine(), "loneCmd");

    // Nothing matches: the line stays, and the next Tab echoes it alone.
    console.updateAsciiKey(InteractiveConsole::KeyDelete);
    console.type("zzz.q");
    console.updateAsciiKey(InteractiveConsole::KeyTab);
    console.updateAsciiKey(InteractiveConsole::KeyTab);
    EXPECT_EQ(console.getEditLine(), "zzz.q");
    EXPECT_EQ(console.getHistory().back(), "> zzz.q");
}

TEST_F(InteractiveConsoleTest, OutputIsWrappedAndBounded)
{
    // A newline ends a stored line, and empty lines are dropped. Longer text breaks after 78
    // characters and goes on in a line that starts with a blank: 80 letters leave two for the
    // second line. Exactly 78 letters still produce a second line holding just the blank. A null
    // character ends the text, which is why the last row gives its length of 9.
    struct Case { std::string text; Lines stored; };
    const Case cases[] = {
        {"one\ntwo", {"one", "two"}},
        {"end\n", {"end"}},
        {"\n\n\n", {}},
        {std::string(80, 'a'), {std::string(78, 'a'), " aa"}},
        {std::string(78, 'b'), {std::string(78, 'b'), " "}},
        {std::string("cut\0after", 9), {"cut"}},
    };
    for (const Case& c : cases) {
        TestConsole console(world.manager);
        console.output(c.text);
        EXPECT_EQ(Lines(console.getHistory().begin(), console.getHistory().end()), c.stored) << c.text;
    }

    TestConsole console(world.manager);
    // The numbers 0 to 1024 make one line more than the history holds, so the oldest, "0", is
    // dropped.
    for (int i = 0; i < 1025; ++i)
        console.output(std::to_string(i));
    EXPECT_EQ(console.getHistory().size(), 1024u);
    EXPECT_EQ(console.getHistory().front(), "1");
    // Lowering the limit trims the stored lines at once, from the oldest end.
    console.setMaxHistorySize(2);
    EXPECT_EQ(Lines(console.getHistory().begin(), console.getHistory().end()), (Lines{"1023", "1024"}));

    // A width past the line buffer is held to it.
    TestConsole wide(world.manager);
    wide.setMaxLineSize(500);
    wide.output(std::string(200, 'w'));
    EXPECT_EQ(wide.getHistory().front().size(), 127u);
}

TEST_F(InteractiveConsoleTest, ScreenAndPaging)
{
    TestConsole console(world.manager);
    for (int i = 1; i <= 3; ++i)
        console.output("line" + std::to_string(i));
    // With less history than rows, the screen returns just the lines there are and the prompt,
    // without padding.
    EXPECT_EQ(console.screen(10), (Lines{"line1", "line2", "line3", "> "}));

    TestConsole paged(world.manager);
    for (int i = 1; i <= 100; ++i)
        paged.output(std::to_string(i));
    // Of ten rows, one is the prompt and one the bar of plus signs, which leaves eight for
    // history. Going back one page passes over nine lines, 92 to 100, so 84 to 91 are shown.
    paged.updateAsciiKey(InteractiveConsole::KeyPageBack);
    Lines expected;
    for (int i = 84; i <= 91; ++i)
        expected.push_back(std::to_string(i));
    expected.push_back(std::string(60, '+'));
    expected.push_back("> ");
    EXPECT_EQ(paged.screen(10), expected);

    // The console keys change nothing, not even the page offset.
    paged.updateAsciiKey(InteractiveConsole::KeyTilde);
    paged.updateAsciiKey(InteractiveConsole::KeyBackquote);
    EXPECT_EQ(paged.getPageOffset(), 1);
    EXPECT_EQ(paged.getEditLine(), "");
    // Typing an ordinary character returns the view to the newest page.
    paged.updateAsciiKey('x');
    EXPECT_EQ(paged.getPageOffset(), 0);
}

TEST_F(InteractiveConsoleTest, EditingHistoryAndKeys)
{
    TestConsole console(world.manager);
    // The edit line stops at 77 characters and the other three are dropped.
    console.type(std::string(80, 'k'));
    EXPECT_EQ(console.getEditLine().size(), 77u);
    console.updateAsciiKey(InteractiveConsole::KeyBackspace);
    EXPECT_EQ(console.getEditLine().size(), 76u);
    console.updateAsciiKey(InteractiveConsole::KeyDelete);

    for (const char* command : {"A", "B", "C"}) {
        console.type(command);
        console.updateAsciiKey(InteractiveConsole::KeyEnter);
    }
    std::string shown;
    // Stepping back from the newest command gives C, B and A, and the fourth step wraps round to
    // C.
    for (int i = 0; i < 4; ++i) {
        console.updateAsciiKey(InteractiveConsole::KeyOlderCommand);
        shown += console.getEditLine();
    }
    EXPECT_EQ(shown, "CBAC");
    console.updateAsciiKey(InteractiveConsole::KeyDelete);
    console.updateAsciiKey(InteractiveConsole::KeyNewerCommand);
    EXPECT_EQ(console.getEditLine(), "B");

    // The smaller limit applies to commands already stored, and the oldest one, A, goes.
    console.setMaxCommandHistorySize(2);
    EXPECT_EQ(Lines(console.getCommandHistory().begin(), console.getCommandHistory().end()), (Lines{"B", "C"}));

    // Zero and 13 are refused while 12 is accepted, so 12 is the highest key number that takes a
    // macro.
    EXPECT_FALSE(console.bindKeyToConsoleScript(0, "a"));
    EXPECT_FALSE(console.bindKeyToConsoleScript(13, "a"));
    EXPECT_TRUE(console.bindKeyToConsoleScript(12, "macro"));
    EXPECT_EQ(console.getKeyMacro(12), "macro");

    // A remote front end: 224 then "H" is the older-command key; then "x" plainly.
    std::string line;
    Lines fresh;
    console.updateAsciiKey(InteractiveConsole::KeyDelete);
    // The value 224 does not fit a signed char and may arrive negative, yet it has to be
    // recognised. Alone it adds no output; it changes how the next character is read.
    console.update(static_cast<char>(InteractiveConsole::KeyExtended), line, fresh);
    EXPECT_TRUE(fresh.empty());
    console.update('H', line, fresh);
    EXPECT_EQ(line, "C");
    console.update(static_cast<char>(InteractiveConsole::KeyExtended), line, fresh);
    // After the prefix, "x" is no special key, so it is appended to the recalled "C" as text.
    console.update('x', line, fresh);
    EXPECT_EQ(line, "Cx");
}

TEST_F(InteractiveConsoleTest, LinesRunAndReportThroughTheLocalConsole)
{
    TestConsole console(world.manager);
    console.type("echo hi");
    console.updateAsciiKey(InteractiveConsole::KeyEnter);
    console.type("v_nope");
    console.updateAsciiKey(InteractiveConsole::KeyEnter);
    // An echoed line and its output take one entry each, while a failing line adds two: the
    // rejected text and then the message.
    EXPECT_EQ(Lines(console.getHistory().begin(), console.getHistory().end()),
              (Lines{"> echo hi", "Echo: hi", "> v_nope", "Error  (0): v_nope", "Error : Unknown variable v_nope!"}));

    // A carriage return reaches the interpreter, where it separates like a blank.
    std::string result;
    console.executeLine("echo a\r\nno line end", result, false, false, false, true, false);
    EXPECT_EQ(result, "a");

    std::list<std::string> results;
    // A line without output still gets an entry, so the declaration yields an empty string and the
    // results stay in step with the lines.
    console.executeLines({"var v_x = 5", "v_x", "echo q"}, results, false, false, false);
    EXPECT_EQ(Lines(results.begin(), results.end()), (Lines{"", "5", "q"}));
    // The variable outlives the executeLines call and is listed as name, blank, value and newline.
    EXPECT_EQ(console.listVariables("v_x"), "v_x 5\n");
    EXPECT_TRUE(console.addConstant("c_q", "1"));
    EXPECT_EQ(console.listConstants(""), "c_q 1\n");

    // The name is given without an extension, and the message shows that ".con" was added before
    // the file was looked for.
    EXPECT_FALSE(console.run("nothere", "", "", "", "", "", "", "", "", result));
    EXPECT_EQ(result, "Could not open file: nothere.con!");

    // Static storage lets the lambda change the count without a capture.
    static int exits = 0;
    console.setExitCallBack([] { ++exits; });
    console.executeLine("quit\n", result, false, false, false, true, false);
    EXPECT_EQ(exits, 1);
}

} // namespace
