// The line editor: typed keys, the command history keys, paging through the
// output, the remote front end's keystrokes, game input and key macros.
#include "console/ConsoleFixture.h"
#include "console/objects/TestInteractiveConsole.h"

namespace vhtest {
namespace {

using namespace kelv::sarn::io;
using Screen = std::vector<std::string>;

constexpr char c_older = 16, c_newer = 14, c_pageBack = 2, c_pageForward = 6;

class EditorTest : public ConsoleFixture {
protected:
    void type(const std::string& keys)
    {
        for (char k : keys)
            console.updateAsciiKey(k);
    }
    void enter(const std::string& line) { type(line + "\r"); }
    Screen screen(int count)
    {
        Screen lines;
        console.getLines(count, lines);
        return lines;
    }
};

TEST_F(EditorTest, KeysEditTheLine)
{
    struct Row {
        int maxLineSize;
        std::string keys;
        std::string line;
    };
    const Row rows[] = {
        {77, "abc", "abc"},
        {77, "abc\b", "ab"},
        {77, "\b\bx", "x"},
        {77, "abc\x7f" "d", "d"},
        {77, std::string("ab\0c", 4), "abc"},
        {77, std::string(80, 'x'), std::string(77, 'x')},
        {3, "abcd\bz", "abz"},
        // The buffer keeps room for the line end whatever the setting.
        {300, std::string(300, 'y'), std::string(254, 'y')},
    };
    for (const Row& r : rows) {
        OldConsole c(true);
        c.setMaxLineSize(r.maxLineSize);
        for (char k : r.keys)
            c.updateAsciiKey(k);
        EXPECT_EQ(c.getEditLine(), r.line) << r.keys;
    }
}

TEST_F(EditorTest, EnterRunsTheLineAndRecordsIt)
{
    type("Test.method a");
    EXPECT_EQ(screen(2).back(), "> Test.method a");
    type("\r");
    EXPECT_EQ(console.getEditLine(), "");
    EXPECT_EQ(testCommand("method").lastArgs, std::vector<std::string>{"a"});
    EXPECT_EQ(console.getHistory(), std::deque<std::string>({"> Test.method a", "ran:a"}));
    EXPECT_EQ(console.getCommandHistory().back(), "Test.method a");

    type("\r"); // an empty line runs as a bare line end: only the prompt shows
    EXPECT_EQ(console.getHistory().back(), "> ");
}

TEST_F(EditorTest, HistoryKeysWalkTheTypedCommands)
{
    struct Row {
        std::string keys;
        std::string line;
    };
    const Row rows[] = {
        {{c_older}, "rem C"},
        {{c_older, c_older}, "rem B"},
        {{c_older, c_older, c_older}, "rem A"},
        {{c_older, c_older, c_older, c_older}, "rem C"},
        {{c_newer}, "rem B"},
        {{c_newer, c_newer, c_newer}, "rem A"},
        {{c_older, c_newer}, "rem A"},
        // Any other key puts the index back at rest.
        {{c_older, c_older, 'x', c_older}, "rem C"},
    };
    for (const Row& r : rows) {
        OldConsole c(true);
        for (const char* command : {"rem A\r", "rem B\r", "rem C\r"})
            for (const char* k = command; *k; ++k)
                c.updateAsciiKey(*k);
        for (char k : r.keys)
            c.updateAsciiKey(k);
        EXPECT_EQ(c.getEditLine(), r.line) << testing::PrintToString(r.keys);
    }

    type("ab");
    type({c_older, c_newer}); // no commands yet: the line stays
    EXPECT_EQ(console.getEditLine(), "ab");
}

TEST_F(EditorTest, PagingKeysScrollTheScreenBackByPages)
{
    struct Row {
        std::string keys;
        int firstShown; // counting from 1; 0: the screen is at rest
    };
    const Row rows[] = {
        {{c_pageBack}, 84},
        {{c_pageBack, c_pageBack}, 76},
        {{c_pageBack, c_pageBack, c_pageForward}, 84},
        {{c_pageBack, c_pageForward}, 0},
        {{c_pageForward}, 0},
        {{c_pageBack, 'x'}, 0},
        {std::string(20, c_pageBack), 4}, // 12 pages: at most 11 back
    };
    for (const Row& r : rows) {
        OldConsole c(true);
        for (int i = 1; i <= 100; ++i)
            c.output(std::to_string(i));
        for (char k : r.keys)
            c.updateAsciiKey(k);
        Screen lines;
        c.getLines(10, lines);
        Screen expected;
        if (r.firstShown == 0) {
            for (int i = 92; i <= 100; ++i)
                expected.push_back(std::to_string(i));
        } else {
            for (int i = r.firstShown; i < r.firstShown + 8; ++i)
                expected.push_back(std::to_string(i));
            expected.push_back(std::string(60, '+'));
        }
        expected.push_back(r.keys.back() == 'x' ? "> x" : "> ");
        EXPECT_EQ(lines, expected) << testing::PrintToString(r.keys);
    }

    // Less than one page: nothing to scroll.
    for (int i = 0; i < 7; ++i)
        console.output("l");
    type({c_pageBack});
    EXPECT_EQ(screen(10).size(), 8u);
}

TEST_F(EditorTest, RemoteKeystrokesReturnTheLineAndNewOutput)
{
    std::string line = "untouched";
    Screen lines;
    console.update(static_cast<char>(224), line, lines);
    EXPECT_EQ(line, "untouched");
    EXPECT_TRUE(lines.empty());

    enter("rem one");
    enter("rem two");
    console.update(static_cast<char>(224), line, lines);
    console.update('H', line, lines);
    EXPECT_EQ(line, "rem two");
    EXPECT_EQ(lines, Screen({"> rem one", "> rem two"}));

    lines.clear();
    console.update(static_cast<char>(224), line, lines);
    console.update('x', line, lines);
    EXPECT_EQ(line, "rem twox");
    EXPECT_TRUE(lines.empty());

    console.setMaxHistorySize(256);
    for (int i = 0; i < 300; ++i)
        console.output(std::to_string(i));
    console.update('\0', line, lines);
    ASSERT_EQ(lines.size(), 256u);
    EXPECT_EQ(lines.front(), "44");
    EXPECT_EQ(lines.back(), "299");
}

TEST_F(EditorTest, GameInputGivesTheFirstPressedEditorKey)
{
    enter("rem A");
    enter("rem B");
    GameInput input;
    input.setInputIsMapped(GIDown, true);
    input.setInputIsMapped(GIPageUp, true);
    input.setInput(GIDown, 1.0f);
    input.setInput(GIPageUp, 1.0f);
    input.values[GIUp] = 1.0f; // not mapped: not pressed
    console.updateGameInput(input);
    EXPECT_EQ(console.getEditLine(), "rem B");

    input.setInput(GIDown, 0.5f); // not above the threshold
    input.setInput(GIPageUp, 0.0f);
    input.setInputIsMapped(GIUp, true);
    console.updateGameInput(input);
    EXPECT_EQ(console.getEditLine(), "rem A");
}

class MacroConsole : public OldConsole {
public:
    MacroConsole() : OldConsole(true) {}
    bool run(const std::string& fileName, const std::string&, const std::string&, const std::string&,
             const std::string&, const std::string&, const std::string&, const std::string&,
             const std::string&, std::string&) override
    {
        ran.push_back(fileName);
        return true;
    }
    std::vector<std::string> ran;
};

TEST(EditorMacros, FirstPressedBoundScriptKeyRunsItsScript)
{
    MacroConsole c;
    for (int key : {0, 13, -1})
        EXPECT_FALSE(c.bindKeyToConsoleScript(key, "x.con")) << key;
    EXPECT_TRUE(c.bindKeyToConsoleScript(2, "two.con"));
    EXPECT_TRUE(c.bindKeyToConsoleScript(12, "twelve.con"));

    GameInput input;
    for (GameInputMap k : {GIScript1, GIScript2, GIScript12}) {
        input.setInputIsMapped(k, true);
        input.setInput(k, 1.0f);
    }
    c.updateKeyMacros(input); // key 1 has no macro and is passed over
    c.updateKeyMacros(GameInput());
    input.setInput(GIScript2, 0.0f);
    c.updateKeyMacros(input);
    EXPECT_EQ(c.ran, std::vector<std::string>({"two.con", "twelve.con"}));
}

// What the main console and the interactive console share through one editor.
struct MainConsole : OldConsole {
    MainConsole() : OldConsole(true) {}
};

template <class C>
class SharedEditorTest : public ::testing::Test {};

void type(ConsoleEditor& c, const std::string& keys)
{
    for (char k : keys)
        c.updateAsciiKey(k);
}

Screen history(const ConsoleEditor& c)
{
    return {c.getHistory().begin(), c.getHistory().end()};
}

using BothConsoles = ::testing::Types<MainConsole, TestConsole>;
TYPED_TEST_SUITE(SharedEditorTest, BothConsoles);

TYPED_TEST(SharedEditorTest, LimitsBelowTheirFloor)
{
    for (int size : {0, -7}) {
        TypeParam c;
        c.setMaxLineSize(size);
        c.output("abc");
        EXPECT_EQ(history(c), Screen({"ab", " c", " "})) << "wrapped at 1 for " << size;
        type(c, "xy");
        EXPECT_EQ(c.getEditLine(), "x") << "a line of 1 for " << size;
    }

    TypeParam c;
    c.output("old");
    type(c, "rem a\r");
    c.setMaxHistorySize(-1);
    c.setMaxCommandHistorySize(-1);
    EXPECT_EQ(c.getMaxHistorySize(), 0);
    EXPECT_EQ(c.getMaxCommandHistorySize(), 0);
    c.output("new");
    type(c, "rem b\r");
    EXPECT_TRUE(c.getHistory().empty());
    EXPECT_TRUE(c.getCommandHistory().empty());
}

TYPED_TEST(SharedEditorTest, EveryLeadByteWaitsForTheKeyAfterIt)
{
    TypeParam c;
    type(c, "rem A\rrem B\r");
    std::string line;
    Screen lines;
    for (char k : {'\xe0', '\xe0', 'H'})
        c.update(k, line, lines);
    EXPECT_EQ(line, "rem B");
    for (char k : {'\xe0', 'x'})
        c.update(k, line, lines);
    EXPECT_EQ(line, "rem Bx");
}

} // namespace
} // namespace vhtest
