/*
 * Drives the script parser line by line and compares the outcome code and the text each line
 * leaves behind. The tests start with plain statements and commands, then enter a nested level,
 * where blocks, loops and return are allowed, and end with whole script files read from a
 * temporary directory. One test sets the parser's argument splitting beside the main console's.
 * Fake objects from a fixture's own manager act as the commands, and a counter among them shows
 * how often a loop body ran.
 */
#include <gtest/gtest.h>

#include "base/SmartPtr.h"
#include "console/OldConsole.h"
#include "console/objects/Manager.h"
#include "console/objects/Parser.h"
#include "console/objects/ConsoleObjectFakes.h"
#include "io/FileManager.h"
#include "io/UnixFileSystem.h"
#include "support/CurrentDir.h"
#include "support/TempDir.h"

using namespace kelv::sarn;
using namespace kelv::sarn::console;
using vhtest::FakeObject;

namespace {

// Counts its calls and answers the new count.
class CounterObject : public FakeObject {
public:
    CounterObject() : FakeObject("inc", "ptest", 0, 0, 0) {}
    // Ignores the block and reports no bytes read, as it takes no arguments. The text is the
    // running count, so a loop can store it with "->" and end on it.
    std::int32_t executeBinary(const char*, int, std::string& result, void*) override
    {
        result = std::to_string(++calls);
        return 0;
    }
    int calls = 0;
};

// The pointers are for looking only, since the world frees the objects. The four "act" methods
// differ in their property object: pnone has none, pmeth has one that is itself a method, pempty's
// hands out null, and pbound's hands out the target.
struct Objects {
    FakeObject* run = new FakeObject("run", "ptest");
    FakeObject* hello = new FakeObject("hello", nullptr);
    CounterObject* counter = new CounterObject();
    FakeObject* noProperty = new FakeObject("act", "pnone", Object::FlagMethodObject);
    FakeObject* methodProperty = new FakeObject("act", "pmeth", Object::FlagMethodObject);
    FakeObject* emptyProperty = new FakeObject("act", "pempty", Object::FlagMethodObject);
    FakeObject* bound = new FakeObject("act", "pbound", Object::FlagMethodObject);
    int target = 0;

    explicit Objects(vhtest::ObjectWorld& world)
    {
        run->reply = "ok";
        hello->reply = "hi";
        bound->reply = "bound";
        // Gets its method flag only after registration. With both flags set beforehand, the
        // manager would leave it out of the property table and the "pmeth" case could not be
        // reached.
        auto* viaMethod = new FakeObject("current", "pprops", Object::FlagObjectProperty);
        viaMethod->suppliesFor = "pmeth";
        auto* empty = new FakeObject("current2", "pprops", Object::FlagObjectProperty);
        empty->suppliesFor = "pempty";
        auto* supplier = new FakeObject("current3", "pprops", Object::FlagObjectProperty);
        supplier->suppliesFor = "pbound";
        supplier->supplies = &target;
        world.registerBatch(
            {run, hello, counter, noProperty, methodProperty, emptyProperty, bound, viaMethod, empty, supplier});
        // A property object that is itself a method object is not followed.
        viaMethod->flags |= Object::FlagMethodObject;
    }
};

// Every test has its own objects in a manager of its own.
class ParserTest : public ::testing::Test {
protected:
    vhtest::ObjectWorld world;
    // Has to follow the world, because its constructor registers a batch there.
    Objects objects{world};
};

// As the rows show, outcome 0 stands for a value or a command, 1 for a statement with nothing to
// report, 2 for an error and 3 for echoed text.
struct Row {
    const char* line;
    int outcome;
    const char* result;
};

// Runs the rows in order on one parser; each starts with the result "prev".
void runRows(Parser& parser, std::initializer_list<Row> rows)
{
    for (const Row& row : rows) {
        // Reset for each row, so "prev" in a row means that the line left the result untouched.
        // That differs from setting it to an empty text, as reading the empty variable v_e does.
        std::string result = "prev";
        EXPECT_EQ(parser.handleCommand(row.line, result, fullAccess), row.outcome) << row.line;
        EXPECT_EQ(result, row.result) << row.line;
    }
}

int exits = 0;
void countExit()
{
    ++exits;
}

TEST_F(ParserTest, StatementsAtTheTopLevel)
{
    Parser parser(world.manager);
    parser.m_exitCallBack = &countExit;
    // The rows build on each other: v_a is 5, survives a refused redefinition and becomes 7 under
    // the name v_A. The constant c_k copies that 7 when it is defined. Names ignore case, and an
    // assignment to an unknown name is an error and does not create it.
    runRows(parser, {
        {"", 1, "prev"},
        {" \t\r ", 1, "prev"},
        {"rem anything at all", 1, "prev"},
        {"beginRem", 2, "\"beginRem\" not allowed on the highest level!"},
        {"if 1", 2, "\"if\" not allowed on the highest level!"},
        {"while 1", 2, "\"while\" not allowed on the highest level!"},
        {"return", 2, "\"return\" not allowed on the highest level!"},
        {"endRem", 2, "Can not have a \"endRem\" without a \"beginRem\"!"},
        {"var v_a = 5", 1, "prev"},
        {"v_a", 0, "5"},
        {"var v_a = 6", 2, "Variable redefinition \"v_a\"!"},
        {"v_A", 0, "5"},
        {"v_A = 7", 1, "prev"},
        {"v_a", 0, "7"},
        {"v_b = 1", 2, "Unknown variable v_b!"},
        {"v_a 1 2", 2, "Wrong syntax!"},
        {"var a", 2, "The variable name must begin with \"v_\"!"},
        {"var v_x 5", 2, "\"var\" syntax: (variableName [= initValue])!"},
        {"var \"v_q\"", 2, "'\"' not allowed in arg 0!"},
        {"var v_e", 1, "prev"},
        {"v_e", 0, ""},
        {"const c_k = v_a", 1, "prev"},
        {"c_k", 0, "7"},
        {"const c_k = 4", 2, "Constant redefinition \"c_k\"!"},
        {"c_K", 0, "7"},
        {"c_k x", 2, "Wrong syntax!"},
        {"c_nope", 2, "Unknown constant c_nope!"},
        {"const k = 1", 2, "The constant name must begin with \"c_\"!"},
        {"const c_z", 2, "\"const\" syntax: (constName = value)!"},
        {"quit", 0, "*** Game will exit! ***"},
        {"EXIT now", 0, "*** Game will exit! ***"},
    });
    // "quit" and "EXIT now" each call back once; the case and the extra word make no difference.
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(currentParser, &parser);
}

TEST_F(ParserTest, ArgumentsEchoAndCommands)
{
    Parser parser(world.manager);
    parser.addVariable("v_a", "7");
    // Echo joins its arguments without blanks. Quotes keep a blank inside an argument and also
    // stop a variable name from being replaced. With "->" the text goes into the variable, which
    // is created if needed, and the result stays as it was for echo. An unknown command is no
    // error: it answers 0 and leaves the old text, so "-> v_n" stores "prev". Too many arguments
    // also answer 0, because that message comes from the object and not from the parser.
    runRows(parser, {
        {"echo a b", 3, "ab"},
        {"echo \"a b\" v_a", 3, "a b7"},
        {"echo \"v_a\"", 3, "v_a"},
        {"echo a\"b c\"", 3, "a\"bc\""},
        {"echo a\tb\rc\fd", 3, "abcd"},
        {"echo \"\" x", 3, "x"},
        {"echo \"unclosed", 2, "no closing '\"'!"},
        {"echo v_a v_a -> v_c", 0, "prev"},
        {"v_c", 0, "77"},
        {"ptest.run x y", 0, "ok[x][y]"},
        {"PTEST.RUN \"x y\"", 0, "ok[x y]"},
        {"ptest.run v_a", 0, "ok[7]"},
        {"ptest.run 1 2 3 4", 0, "ERROR, To many args"},
        {"ptest.run v_zz", 2, "Unknown variable v_zz!"},
        {"ptest.nothing a", 0, "prev"},
        {"nothing", 0, "prev"},
        {"hello", 0, "hi"},
        {"ptest.hello", 0, "prev"},
        {"run some.con", 0, "prev"},
        {"include x", 0, "prev"},
        {"alias a b", 0, "prev"},
        {"ptest.run a -> v_r", 0, "ok[a]"},
        {"v_r", 0, "ok[a]"},
        {"ptest.nothing -> v_n", 0, "prev"},
        {"v_n", 0, "prev"},
        {"ptest.run a ->", 2, "A variable is required after \"->\"!"},
        {"ptest.run -> v_a x", 2, "There can only be one variable after \"->\"!"},
        {"ptest.run -> x", 2, "The variable after \"->\" must have a name that begins with \"v_\"!"},
    });
}

TEST_F(ParserTest, MethodObjectsNeedTheirPropertyObject)
{
    Parser parser(world.manager);
    // The first three rows fail at successive steps: no property object, one that is itself a
    // method, and one that hands out null. The last row finds a target and runs.
    runRows(parser, {
        {"pnone.act", 2, "Method is not active (2)!"},
        {"pmeth.act", 2, "Do not support MethodObjectProperty yet!"},
        {"pempty.act", 2, "Method is not active (3)!"},
        {"pbound.act a", 0, "bound[a]"},
    });
    // The pointer handed out by the property object is the one the method receives.
    EXPECT_EQ(objects.bound->activeSeen, &objects.target);
}

TEST_F(ParserTest, IfBlocks)
{
    Parser parser(world.manager);
    // Blocks are refused at the top level, so the test first goes one level down.
    parser.incDepth();
    parser.addVariable("v_out", "");
    // While a branch is skipped, nested blocks still have to be counted, or the inner "else" and
    // "endIf" would be taken for the outer block's. A bad condition is an error but leaves the
    // block open for the next "elseIf". After a branch has run, conditions are no longer
    // evaluated, yet variables are still replaced first, so "elseIf v_missing" fails where "elseIf
    // 1 ~ 2" passes.
    runRows(parser, {
        {"if 0", 1, "prev"},
        {"v_out = skipped", 1, "prev"},
        {"if 1", 1, "prev"},       // nested inside the skipped branch
        {"else", 1, "prev"},
        {"endIf", 1, "prev"},
        {"elseIf 1 ~ 2", 2, "Error: Unknown operand in expression \"~\"!"},
        {"elseIf 1 == 1", 1, "prev"},
        {"v_out = second", 1, "prev"},
        {"elseIf 1 ~ 2", 1, "prev"}, // a branch ran: the condition is not evaluated
        {"elseIf v_missing", 2, "Unknown variable v_missing!"},
        {"else", 1, "prev"},
        {"v_out = third", 1, "prev"},
        {"else", 2, "Can not have an \"else\" after an \"else\"!"},
        {"elseIf 1", 2, "Can not have an \"elseIf\" after an \"else\"!"},
        {"endIf x", 2, "\"endIf\" takes no arguments!"},
        {"endIf", 1, "prev"},
        {"v_out", 0, "second"},
        {"else", 2, "Can not have an \"else\" without an \"if\"!"},
        {"elseIf 1", 2, "Can not have an \"elseIf\" without an \"if\"!"},
        {"endIf", 2, "Can not have an \"endIf\" without an \"if\"!"},
        {"if", 2, "\"if\" requires a expression!"},
        {"if 1 2 3 4", 2, "Syntax error in boolean expression!"},
        {"if 1", 1, "prev"},
        {"else x", 2, "\"else\" takes no arguments!"},
        {"endIf x", 2, "\"endIf\" takes no arguments!"},
        {"elseIf", 2, "\"elseIf\" requires a expression!"},
        {"else", 1, "prev"},
        {"elseIf 1", 2, "Can not have an \"elseIf\" after an \"else\"!"},
        {"endIf", 1, "prev"},
    });
    // The statements that failed opened and closed no level, so the depth is back where it
    // started.
    EXPECT_EQ(parser.getDepth(), 1);
}

TEST_F(ParserTest, CommentBlocksNestToTheirLimit)
{
    Parser parser(world.manager);
    parser.incDepth();
    for (int i = 0; i < Parser::c_maxBlockDepth; ++i)
        runRows(parser, {{"beginRem", 1, "prev"}});
    // One block more than the limit is refused and not counted. The parser is still inside the
    // comment, so the echo is swallowed.
    runRows(parser, {
        {"beginRem", 2, "\"beginRem\" max depth has been reached!"},
        {"echo hidden", 1, "prev"},
    });
    // Exactly as many ends as accepted starts lead out again, and the echo after them is heard.
    for (int i = 0; i < Parser::c_maxBlockDepth; ++i)
        runRows(parser, {{"endRem", 1, "prev"}});
    runRows(parser, {{"echo shown", 3, "shown"}});
}

TEST_F(ParserTest, WhileLoops)
{
    Parser parser(world.manager);
    parser.incDepth();
    CounterObject& counter = *objects.counter;
    counter.calls = 0;
    parser.addVariable("v_i", "0");
    // Lines are collected up to "endWhile", which then tests the condition and runs them. The
    // counter sets v_i to 1, 2 and 3, so there are three passes. Declaring v_inner each time would
    // be a redefinition if the passes shared a level.
    runRows(parser, {
        {"while v_i < 3", 1, "prev"},
        {"v_missing = 1", 1, "prev"}, // collected; fails silently in every pass
        {"ptest.inc -> v_i", 1, "prev"},
        {"var v_inner = 1", 1, "prev"}, // new in every pass
        {"endWhile", 1, "prev"},
        {"v_i", 0, "3"},
        {"endWhile", 2, "Can not have a \"endWhile\" without a \"while\"!"},
        {"while", 2, "\"while\" requires a expression!"},
        {"while 1 ~ 2", 2, "Error: Unknown operand in expression \"~\"!"},
        {"while v_i < 0", 1, "prev"},
        {"ptest.inc -> v_i", 1, "prev"},
        {"endWhile x", 2, "\"endWhile\" takes no arguments!"},
        {"endWhile", 1, "prev"},
    });
    // The second loop has a false condition and adds no calls. Its "endWhile x" was refused and
    // left the loop open for the correct one.
    EXPECT_EQ(counter.calls, 3);

    // A condition false at its "endWhile" runs no pass.
    Parser fresh(world.manager);
    fresh.incDepth();
    fresh.addVariable("v_i", "5");
    // The condition of the first loop is false from the start, as 5 is not below 3. The second
    // can't become false, so it is cut off at the pass limit and reports an error.
    runRows(fresh, {
        {"while v_i < 3", 1, "prev"},
        {"ptest.inc -> v_i", 1, "prev"},
        {"endWhile", 1, "prev"},
        {"v_i", 0, "5"},
        {"while 1", 1, "prev"},
        {"ptest.inc", 1, "prev"},
        {"endWhile", 2, "Number of loops in while loop exceeded 1000, breaking!!"},
    });
    // Both parsers use the same counter object, so the three calls from the first loop are
    // included; the loop that was cut off ran for the full limit.
    EXPECT_EQ(counter.calls, 3 + Parser::c_maxWhilePasses);
}

TEST_F(ParserTest, NestedLoopsAndReturnInABody)
{
    Parser parser(world.manager);
    parser.incDepth();
    CounterObject& counter = *objects.counter;
    counter.calls = 0;
    parser.addVariable("v_outer", "0");
    parser.addVariable("v_after", "no");
    // The outer body sets v_outer to 2, so one pass is enough to end that loop. Inside, v_j goes
    // from 0 to 5 and the inner loop also runs once. The return then leaves the body before
    // v_after is changed, but not the parser, which goes on to answer the last row.
    runRows(parser, {
        {"while v_outer < 2", 1, "prev"},
        {"v_outer = 2", 1, "prev"},
        {"var v_j = 0", 1, "prev"},
        {"while v_j < 2", 1, "prev"},
        {"v_j = 5", 1, "prev"},
        {"ptest.inc", 1, "prev"},
        {"endWhile", 1, "prev"},
        {"return", 1, "prev"},
        {"v_after = yes", 1, "prev"},
        {"endWhile", 1, "prev"},
        {"v_after", 0, "no"},
    });
    // A single call shows that the first "endWhile" closed the inner loop and not the outer one.
    EXPECT_EQ(counter.calls, 1);
}

TEST_F(ParserTest, VariablesAcrossLevels)
{
    Parser parser(world.manager);
    parser.addVariable("v_top", "0");
    parser.incDepth();
    // The same name may exist at a deeper level, where it hides the outer variable. Setting it
    // changes the inner one alone.
    parser.addVariable("v_top", "inner");
    parser.addVariable("v_mid", "m");
    EXPECT_TRUE(parser.setVariable("v_TOP", "changed"));
    EXPECT_FALSE(parser.setVariable("v_none", "x"));
    // Lists from the top level down; a number in brackets gives the level and is left out for
    // level 0.
    EXPECT_EQ(parser.listVariables(""), "v_top 0\nv_mid m (1)\nv_top changed (1)\n");
    EXPECT_EQ(parser.listVariables("V_M"), "v_mid m (1)\n");
    EXPECT_TRUE(parser.addConstant("c_one", "1"));
    EXPECT_FALSE(parser.addConstant("c_ONE", "2"));
    EXPECT_EQ(parser.listConstants(""), "c_one 1 (1)\n");
    // Leaving the level drops its variables: v_mid is gone and the untouched outer v_top shows
    // again.
    parser.decDepth();
    std::string value;
    ASSERT_TRUE(parser.exchangeVariable("v_top", value));
    EXPECT_EQ(value, "0");
    EXPECT_FALSE(parser.exchangeVariable("v_mid", value));

    // At the deepest level the depth stays; nothing breaks.
    for (int i = 0; i < 12; ++i)
        parser.incDepth();
    // The twelve steps are more than there are levels, and the surplus ones change nothing.
    EXPECT_EQ(parser.getDepth(), Parser::c_noLevels - 1);
    runRows(parser, {{"if 1", 1, "prev"}, {"endIf", 1, "prev"}});
    // At the deepest level "if" can't go further down, but "endIf" still goes up by one, so the
    // pair ends one level above where it began.
    EXPECT_EQ(parser.getDepth(), Parser::c_noLevels - 2);
}

// The raw arguments a splitter reads, or its message when it refuses the text.
template <class Interpreter>
std::vector<std::string> split(Interpreter& interpreter, const std::string& rest)
{
    // Both forms are filled by the call; the raw one is compared, as it shows the splitting before
    // any variable is replaced.
    std::string raw[Parser::c_maxArgs], substituted[Parser::c_maxArgs], error;
    // A negative count means that the text was refused and the error holds the reason. That
    // becomes a one-entry list, so refusals fit the same table as ordinary results.
    const int count = interpreter.getArgs(rest, substituted, raw, Parser::c_maxArgs, error, 0);
    if (count < 0)
        return {"refused: " + error};
    return std::vector<std::string>(raw, raw + count);
}

// The two interpreters read arguments apart; this pins where their quoting
// and separators differ, and where they agree.
TEST_F(ParserTest, ArgumentSplittersOfTheTwoInterpreters)
{
    using Args = std::vector<std::string>;
    struct Split {
        const char* rest;
        Args main;   // the main console's
        Args second; // this parser's
    };
    // The main console separates at blanks and tabs and keeps a carriage return or form feed in
    // the argument; the parser separates at those too. A quote in the middle of a word opens a
    // quoted part in the main console, giving "ab c", while the parser keeps it as an ordinary
    // character and splits at the blank. A quote at the start works alike in both, and a closing
    // quote ends the argument even when text follows directly.
    const Split rows[] = {
        {" a\tb ", {"a", "b"}, {"a", "b"}},
        {"a\rb c\fd", {"a\rb", "c\fd"}, {"a", "b", "c", "d"}},
        {"\"a b\" c", {"a b", "c"}, {"a b", "c"}},
        {"a\"b c\" d", {"ab c", "d"}, {"a\"b", "c\"", "d"}},
        {"\"a\"b", {"a", "b"}, {"a", "b"}},
        {"\"\" x", {"", "x"}, {"", "x"}},
        {"x \"open", {"refused: no closing '\"'!"}, {"refused: no closing '\"'!"}},
    };
    io::OldConsole main(true);
    Parser parser(world.manager);
    for (const Split& row : rows) {
        EXPECT_EQ(split(main, row.rest), row.main) << row.rest;
        EXPECT_EQ(split(parser, row.rest), row.second) << row.rest;
    }
}

class ParserScriptTest : public ParserTest {
protected:
    void SetUp() override
    {
        // The temporary pointer lasts only to the end of this statement, so the file manager has
        // to hold the file system itself from then on.
        fm->setBaseSystem(SmartPtr<io::UnixFileSystem>::adopt(new io::UnixFileSystem).get());
        // Scripts are opened through this global, so each test points it at its own file manager
        // and TearDown puts the earlier one back.
        io::fileManager = fm.get();
    }
    void TearDown() override { io::fileManager = previous; }

    vhtest::TempDir temp;
    // Takes its path from the temporary directory, which must therefore be declared first and is
    // destroyed after it.
    vhtest::CurrentDir here{temp.path()};
    SmartPtr<io::FileManager> fm = SmartPtr<io::FileManager>::adopt(new io::FileManager);
    // Read when the fixture is built, before SetUp replaces the global.
    io::IFileManager* previous = io::fileManager;
    Parser parser{world.manager};
};

TEST_F(ParserScriptTest, RunsLinesWithArgumentsInALevelOfItsOwn)
{
    // The prefix has 11 characters, so the line comes to 131 and is too long to run; v_result
    // keeps the value from the line before.
    const std::string longLine = "v_result = " + std::string(120, 'x');
    ASSERT_TRUE(temp.write("script.con", "var v_local = v_arg1\n"
                                         "if 1\n"
                                         "v_result = v_noArg\n" +
                                             longLine + "\n"
                                             "v_seen = v_arg3\n"
                                             "v_seen = never"));
    parser.addVariable("v_seen", "");
    std::string result = "prev";
    // The empty second argument still holds its place: "c" is v_arg3, and v_noArg is 3, although
    // only two arguments have text. The script's v_result comes back as the result.
    EXPECT_TRUE(parser.run("script", "a", "", "c", "", "", "", "", "", result));
    EXPECT_EQ(result, "3") << "the last non-empty argument";
    EXPECT_EQ(parser.getDepth(), 0) << "levels the script left open are closed";
    std::string value;
    // The script's own variable went with its level, while v_seen existed outside and keeps what
    // the script assigned.
    EXPECT_FALSE(parser.exchangeVariable("v_local", value));
    ASSERT_TRUE(parser.exchangeVariable("v_seen", value));
    EXPECT_EQ(value, "c") << "a line past the long one runs; the unterminated last line does not";
    EXPECT_TRUE(parser.m_currentFile.empty());
}

TEST_F(ParserScriptTest, EmptyMissingAndNamedFiles)
{
    ASSERT_TRUE(temp.write("empty.con", ""));
    ASSERT_TRUE(temp.write("named.txt", "v_result = named\n"));
    std::string result = "prev";
    // An empty script counts as a success and leaves the result as it was.
    EXPECT_TRUE(parser.run("empty", "a", "", "", "", "", "", "", "", result));
    EXPECT_EQ(result, "prev");
    EXPECT_EQ(parser.getDepth(), 0);

    // A bare name gets ".con" added, whereas "named.txt" below is opened as it stands.
    EXPECT_FALSE(parser.run("nothere", "", "", "", "", "", "", "", "", result));
    EXPECT_EQ(result, "Could not open file: nothere.con!");

    EXPECT_TRUE(parser.run("named.txt", "", "", "", "", "", "", "", "", result));
    EXPECT_EQ(result, "named");
}

TEST_F(ParserScriptTest, LongScriptLineAtTheBufferSize)
{
    // 127 characters run; 128 do not.
    const std::string fits = "v_x = " + std::string(121, 'a');
    // The prefix has 6 characters, so 122 more make 128, one above the longest line that runs; the
    // line before it has 6 + 121 = 127.
    const std::string tooLong = "v_y = " + std::string(122, 'b');
    ASSERT_EQ(fits.size(), 127u);
    // The last line must still run after the overlong one, so the rest of that line has to be
    // passed over up to its newline.
    ASSERT_TRUE(temp.write("edge.con", "var v_x\nvar v_y\n" + fits + "\n" + tooLong + "\nv_result = v_x\n"));
    std::string result;
    EXPECT_TRUE(parser.run("edge", "", "", "", "", "", "", "", "", result));
    // Had the 127-character line been dropped as well, v_x would still be empty here.
    EXPECT_EQ(result, std::string(121, 'a'));
}

} // namespace
