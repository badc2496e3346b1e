// Every message and outcome a single line can give, line by line.
#include <cctype>

#include "console/ConsoleFixture.h"

namespace vhtest {
namespace {

using kelv::sarn::AccessType;
using kelv::sarn::endUserAccess;
using namespace kelv::sarn::io;

struct Case {
    const char* name;
    int depth;                         // levels entered first: 1 is a script's level
    std::vector<std::string> before;   // run first, outcomes ignored
    std::string text;
    AccessType access;
    int outcome;
    std::string result;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.text;
}

const std::vector<Case>& cases()
{
    const AccessType all = c_scriptAccess;
    const AccessType user = endUserAccess;
    static const std::vector<Case> table = {
        // Words, dispatch and the command checks.
        {"blank line", 0, {}, " \t ", all, c_CODone, ""},
        {"no keyword, no point", 0, {}, "hello", all, c_COError, "Wrong syntax!"},
        {"unknown group", 0, {}, "Nope.method a", all, c_COError, "Unknown object or method!"},
        {"unknown command", 0, {}, "Test.nope", all, c_COError, "Unknown object or method!"},
        {"point at the end", 0, {}, "Test.", all, c_COError, "Unknown object or method!"},
        {"group case ignored", 0, {}, "tEST.METHOD a", all, c_COResult, "ran:a"},
        {"inactive object", 0, {}, "Test.inactive", all, c_COError, "Unknown object or method!"},
        {"turned inactive", 0, {}, "Test.flaky", all, c_COError, "Method is not active!"},
        {"full access refused", 0, {}, "Test.admin", user, c_COError, "Unauthorised method!"},
        {"archive access off archive", 0, {}, "Test.archive", all, c_COError, "Unauthorised method!"},
        {"read-only with argument", 0, {}, "Test.readOnly 1", all, c_COError, "Property is only readable!"},
        {"set-only without argument", 0, {}, "Test.setOnly", all, c_COError, "Property is only setable!"},
        {"property with two", 0, {}, "Test.prop a b", all, c_COError, "Properties only takes one argument!"},
        {"too few", 0, {}, "Test.method", all, c_COError, "Too few arguments, the min no of arguments is 1!"},
        {"too many", 0, {}, "Test.method a b c", all, c_COError, "Too many arguments, the max no of arguments is 2!"},
        {"property read after write", 0, {"Test.prop 5"}, "Test.prop", all, c_COResult, "5"},
        {"get fallback", 0, {"Test.prop 6"}, "Test.getProp", all, c_COResult, "6"},
        // Quotes.
        {"two words", 0, {}, "Test.method a b", all, c_COResult, "ran:a:b"},
        {"quoted blank", 0, {}, "Test.method \"a b\"", all, c_COResult, "ran:a b"},
        {"quote inside a word", 0, {}, "Test.method x\"a b\"", all, c_COResult, "ran:xa b"},
        {"closing quote ends the argument", 0, {}, "Test.method \"a\"b", all, c_COResult, "ran:a:b"},
        {"empty quotes count", 0, {}, "Test.method \"\"", all, c_COResult, "ran:"},
        {"trailing blanks add none", 0, {}, "Test.method a   \t", all, c_COResult, "ran:a"},
        {"no closing quote", 0, {}, "Test.method \"a b", all, c_COError, "no closing '\"'!"},
        {"quoted variable name", 0, {}, "var \"v_q\"", all, c_COError, "'\"' not allowed in arg 0!"},
        // The result variable.
        {"arrow without name", 0, {}, "Test.method a ->", all, c_COError, "A variable is required after \"->\"!"},
        {"arrow with two names", 0, {}, "Test.method a -> v_x b", all, c_COError,
         "There can only be one variable after \"->\"!"},
        {"arrow with two names, the second unknown", 0, {}, "Test.method a -> v_x v_y", all, c_COError,
         "There can only be one variable after \"->\"!"},
        {"echo arrow with two names", 0, {}, "echo a -> v_x c_y", all, c_COError,
         "There can only be one variable after \"->\"!"},
        {"arrow to a non-variable", 0, {}, "Test.method a -> x", all, c_COError,
         "The variable after \"->\" must have a name that begins with \"v_\"!"},
        {"arrow stores the result", 0, {"Test.method a -> v_out"}, "v_out", all, c_COResult, "ran:a"},
        {"arrow outcome", 0, {}, "Test.method a -> v_new", all, c_COResult, "ran:a"},
        {"arrow from a value is no arrow", 0, {"var v_arrow = ->"}, "Test.method v_arrow v_arrow", all, c_COResult,
         "ran:->:->"},
        // Keywords are whole words, in any case.
        {"keyword in capitals", 0, {}, "ECHO a", all, c_COEcho, "a"},
        {"keyword prefix is no keyword", 0, {}, "echoes a", all, c_COError, "Wrong syntax!"},
        {"keyword with a tail is no keyword", 0, {}, "remark", all, c_COError, "Wrong syntax!"},
        {"one letter", 0, {}, "i", all, c_COError, "Wrong syntax!"},
        // Arguments of an earlier line are gone by the next.
        {"earlier arguments do not linger", 0, {"var v_x = 7", "echo a b c"}, "v_x", all, c_COResult, "7"},
        {"a refused line's arguments do not linger", 1, {"echo x < y \"z", "if 5"}, "echo in", all, c_COEcho, "in"},
        {"earlier condition parts do not linger", 1, {"echo x < y", "if 5"}, "echo in", all, c_COEcho, "in"},
        // "echo", "quit".
        {"echo joins", 0, {}, "echo a b", all, c_COEcho, "ab"},
        {"echo keeps quoted blanks", 0, {}, "echo \"a b\" c", all, c_COEcho, "a bc"},
        {"echo into a variable", 0, {"var v_a = 1", "var v_b = 2"}, "echo v_a v_b -> v_c", all, c_COResult, "12"},
        {"echo stored", 0, {"var v_a = 1", "echo v_a v_a -> v_c"}, "v_c", all, c_COResult, "11"},
        {"quit", 0, {}, "quit", user, c_COResult, "*** Game will exit! ***"},
        {"exit", 0, {}, "EXIT now", user, c_COResult, "*** Game will exit! ***"},
        // Variables and constants.
        {"unknown variable argument", 0, {}, "Test.method v_missing", all, c_COError, "Unknown variable v_missing!"},
        {"unknown constant argument", 0, {}, "Test.method c_missing", all, c_COError, "Unknown constant c_missing!"},
        {"name inside a word passes", 0, {}, "Test.method xv_missing", all, c_COResult, "ran:xv_missing"},
        {"var without name", 0, {}, "var", all, c_COError, "\"var\" syntax: (variableName [= initValue])!"},
        {"var with two", 0, {}, "var v_x =", all, c_COError, "\"var\" syntax: (variableName [= initValue])!"},
        {"var without prefix", 0, {}, "var x = 1", all, c_COError, "The variable name must begin with \"v_\"!"},
        {"var redefinition", 0, {"var v_x = 1"}, "var v_x = 2", all, c_COError, "Variable redefinition \"v_x\"!"},
        {"redefinition keeps new value", 0, {"var v_x = 1", "var v_x = 2"}, "v_x", all, c_COResult, "2"},
        {"var names ignore case", 0, {"var V_Mixed = 3"}, "v_MIXED", all, c_COResult, "3"},
        {"var from variable", 0, {"var v_a = 4", "var v_b = v_a"}, "v_b", all, c_COResult, "4"},
        {"var empty", 0, {"var v_e"}, "echo [ v_e ]", all, c_COEcho, "[]"},
        {"assign", 0, {"var v_x = 1", "v_x = 5"}, "v_x", all, c_COResult, "5"},
        {"assign unknown", 0, {}, "v_nope = 1", all, c_COError, "Unknown variable v_nope!"},
        {"variable word syntax", 0, {"var v_x = 1"}, "v_x a b", all, c_COError, "Wrong syntax!"},
        {"variable word with point", 0, {"var v_x.y = 1"}, "v_x.y", all, c_COResult, "1"},
        {"const syntax", 0, {}, "const c_k", all, c_COError, "\"const\" syntax: (constName = value)!"},
        {"const without prefix", 0, {}, "const k = 1", all, c_COError, "The constant name must begin with \"c_\"!"},
        {"const redefinition", 0, {"const c_k = 1"}, "const c_k = 2", all, c_COError,
         "Constant redefinition \"c_k\"!"},
        {"const keeps first value", 0, {"const c_k = 1", "const c_k = 2"}, "c_k", all, c_COResult, "1"},
        {"constant with argument", 0, {"const c_k = 1"}, "c_k = 2", all, c_COError, "Wrong syntax!"},
        {"unknown constant", 0, {}, "c_nope", all, c_COError, "Unknown constant c_nope!"},
        // Blocks refused at the top level.
        {"if on top", 0, {}, "if 1", all, c_COError, "\"if\" not allowed on the highest level!"},
        {"while on top", 0, {}, "while 1", all, c_COError, "\"while\" not allowed on the highest level!"},
        {"return on top", 0, {}, "return", all, c_COError, "\"return\" not allowed on the highest level!"},
        {"beginRem on top", 0, {}, "beginRem", all, c_COError, "\"beginRem\" not allowed on the highest level!"},
        {"beginNoExecution on top", 0, {}, "beginNoExecution", all, c_COError,
         "\"beginNoExecution\" not allowed on the highest level!"},
        // Comments and no-execution blocks.
        {"rem", 1, {}, "rem Test.nope", all, c_CODone, ""},
        {"comment block", 1, {"beginRem"}, "Test.nope", all, c_CODone, ""},
        {"comment blocks nest", 1, {"beginRem", "beginRem", "endRem"}, "Test.nope", all, c_CODone, ""},
        {"endRem alone", 1, {}, "endRem", all, c_COError, "Can not have a \"endRem\" without a \"beginRem\"!"},
        {"eleventh beginRem", 1, std::vector<std::string>(10, "beginRem"), "beginRem", all, c_COError,
         "\"beginRem\" max depth has been reached!"},
        {"endNoExecution alone", 1, {}, "endNoExecution", all, c_COError,
         "Can not have a \"endNoExecution\" without a \"beginNoExecution\"!"},
        {"eleventh beginNoExecution", 1, std::vector<std::string>(10, "beginNoExecution"), "beginNoExecution", all,
         c_COError, "\"beginNoExecution\" max depth has been reached!"},
        {"no-execution still validates", 1, {"beginNoExecution"}, "Test.method", all, c_COError,
         "Too few arguments, the min no of arguments is 1!"},
        {"no-execution skips a valid command", 1, {"beginNoExecution"}, "Test.method a", all, c_CODone, ""},
        {"no-execution echo", 1, {"beginNoExecution"}, "echo a", all, c_CODone, ""},
        {"no-execution declares", 1, {"beginNoExecution", "var v_n = 7"}, "v_n", all, c_COResult, "7"},
        // "if" blocks.
        {"if without condition", 1, {}, "if", all, c_COError, "\"if\" requires a expression!"},
        {"if with four", 1, {}, "if 1 == 1 1", all, c_COError, "Syntax error in boolean expression!"},
        {"if unknown operand", 1, {}, "if 1 ~ 2", all, c_COError, "Error: Unknown operand in expression \"~\"!"},
        {"if missing right", 1, {}, "if 1 <", all, c_COError, "Error: Syntax error in expression!"},
        {"if empty left", 1, {}, "if \"\"", all, c_COError, "Error: Syntax error in expression!"},
        {"if unknown variable", 1, {}, "if v_nope", all, c_COError, "Unknown variable v_nope!"},
        {"elseIf alone", 1, {}, "elseIf 1", all, c_COError, "Can not have an \"elseIf\" without an \"if\"!"},
        {"else alone", 1, {}, "else", all, c_COError, "Can not have an \"else\" without an \"if\"!"},
        {"endIf alone", 1, {}, "endIf", all, c_COError, "Can not have an \"endIf\" without an \"if\"!"},
        {"else twice", 1, {"if 1", "else"}, "else", all, c_COError, "Can not have an \"else\" after an \"else\"!"},
        {"elseIf after else", 1, {"if 0", "else"}, "elseIf 1", all, c_COError,
         "Can not have an \"elseIf\" after an \"else\"!"},
        {"elseIf without condition", 1, {"if 0"}, "elseIf", all, c_COError, "\"elseIf\" requires a expression!"},
        {"elseIf with four", 1, {"if 0"}, "elseIf 1 2 3 4", all, c_COError, "Syntax error in boolean expression!"},
        {"elseIf after taken branch skips evaluation", 1, {"if 1"}, "elseIf 1 ~ 2", all, c_CODone, ""},
        {"elseIf after taken branch substitutes", 1, {"if 1"}, "elseIf v_nope", all, c_COError,
         "Unknown variable v_nope!"},
        {"else with argument", 1, {"if 1"}, "else x", all, c_COError, "\"else\" takes no arguments!"},
        {"endIf with argument", 1, {"if 1"}, "endIf x", all, c_COError, "\"endIf\" takes no arguments!"},
        {"skipped branch", 1, {"if 0"}, "Test.nope", all, c_CODone, ""},
        {"comment inside skipped branch", 1, {"if 0", "beginRem"}, "endIf", all, c_CODone, ""},
        // Loops and return.
        {"while without condition", 1, {}, "while", all, c_COError, "\"while\" requires a expression!"},
        {"while with four", 1, {}, "while 1 < 2 3", all, c_COError, "Syntax error in boolean expression!"},
        {"while unknown operand", 1, {}, "while 1 ~ 2", all, c_COError, "Error: Unknown operand in expression \"~\"!"},
        {"endWhile alone", 1, {}, "endWhile", all, c_COError, "Can not have a \"endWhile\" without a \"while\"!"},
        {"endWhile with argument", 1, {"while 0"}, "endWhile x", all, c_COError, "\"endWhile\" takes no arguments!"},
        {"collected line", 1, {"while 0"}, "Test.nope", all, c_CODone, ""},
        {"false loop", 1, {"while 0", "Test.nope"}, "endWhile", all, c_CODone, ""},
        {"runaway loop", 1, {"while 1"}, "endWhile", all, c_COError,
         "Number of loops in while loop exceeded 1000, breaking!!"},
        {"loop assigns the outer variable", 1, {"var v_c = 1", "while v_c", "v_c = 0"}, "endWhile", all, c_CODone,
         ""},
        {"after return", 1, {"return"}, "Test.nope", all, c_CODone, ""},
        // Script calls are reached only with full access.
        {"run without access", 0, {}, "run x", user, c_CODone, ""},
        {"include without access", 0, {}, "include x", user, c_CODone, ""},
        {"run without name", 0, {}, "run", all, c_COError,
         "\"run/include\" requires atleast 1 argument (filename [arg1 arg2 arg3 arg4])!"},
        {"include with ten", 0, {}, "include f 1 2 3 4 5 6 7 8 9", all, c_COError, ""},
        {"run arrow misuse", 0, {}, "run f ->", all, c_COError, "A variable is required after \"->\"!"},
    };
    return table;
}

class StatementTable : public ConsoleFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(StatementTable, OutcomeAndResult)
{
    const Case& c = GetParam();
    for (int i = 0; i < c.depth; ++i)
        ASSERT_TRUE(console.incDepth());
    lines(c.before);
    const auto [outcome, result] = line(c.text, c.access);
    EXPECT_EQ(outcome, c.outcome) << c.text;
    EXPECT_EQ(result, c.result) << c.text;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Lines, StatementTable, ::testing::ValuesIn(cases()), caseName);

using StatementTest = ConsoleFixture;

TEST_F(StatementTest, ResultIsOnlyWrittenWhenTheStatementHasOne)
{
    std::string result = "kept";
    EXPECT_EQ(console.handleCommand("var v_x = 1", result, c_scriptAccess), c_CODone);
    EXPECT_EQ(result, "kept");
}

TEST_F(StatementTest, QuitCallsTheExitCallBackAtAnyAccess)
{
    static int exits = 0;
    exits = 0;
    console.setExitCallBack([] { ++exits; });
    line("quit", endUserAccess);
    line("exit", endUserAccess);
    EXPECT_EQ(exits, 2);
}

TEST_F(StatementTest, CommandGetsSubstitutedArgumentsAndSetsActiveConsole)
{
    lines({"var v_a = one", "const c_b = two"});
    activeMethodConsole = nullptr;
    EXPECT_EQ(line("Test.method v_a c_b").second, "ran:one:two");
    EXPECT_EQ(activeMethodConsole, &console);
    activeMethodConsole = mainConsole;
}

TEST_F(StatementTest, FailedLineRunsNothing)
{
    for (const char* text : {"Test.method \"a", "Test.method v_nope", "Test.method a -> v_x b", "Test.method a b c"})
        line(text);
    EXPECT_EQ(testCommand("method").calls, 0);
    line("Test.method a");
    EXPECT_EQ(testCommand("method").calls, 1);
}

TEST_F(StatementTest, ArrowAssignsTheInnermostExistingVariableElseDeclaresHere)
{
    line("var v_outer = 0");
    ASSERT_TRUE(console.incDepth());
    line("Test.method a -> v_outer");
    line("Test.method b -> v_inner");
    EXPECT_EQ(console.getLevel(1).m_variables.count("v_inner"), 1u);
    ASSERT_TRUE(console.decDepth());
    EXPECT_EQ(variable("v_outer"), "ran:a");
    EXPECT_EQ(variable("v_inner"), "<none>");
}

TEST_F(StatementTest, ArchiveAccessNeedsAScriptFromAnArchiveAndFullAccess)
{
    console.setScriptFromArchive(true);
    EXPECT_EQ(line("Test.archive").first, c_COResult);
    EXPECT_EQ(line("Test.archive", endUserAccess).second, "Unauthorised method!");
}

TEST_F(StatementTest, ThirteenArgumentsAtMost)
{
    // The fourteenth is ignored, so the count check sees 13.
    const auto [outcome, result] = line("Test.method 1 2 3 4 5 6 7 8 9 10 11 12 13 14 v_unknown");
    EXPECT_EQ(result, "Too many arguments, the max no of arguments is 2!");
    std::string raw[OldConsole::c_maxArgs], sub[OldConsole::c_maxArgs], error;
    EXPECT_EQ(console.getArgs(" 1 2 3 4 5 6 7 8 9 10 11 12 13 14", sub, raw, OldConsole::c_maxArgs, error, 0), 13);
    EXPECT_EQ(raw[12], "13");
}

} // namespace
} // namespace vhtest
