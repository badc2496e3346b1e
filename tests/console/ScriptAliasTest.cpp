// Aliases: definition, listing, removal and the replacement of a line's first word.
#include <string>
#include <vector>

#include "console/ConsoleFixture.h"

namespace vhtest {
namespace {

using namespace kelv::sarn::io;

using Outcome = std::pair<int, std::string>;

class AliasTest : public ConsoleFixture {};

TEST_F(AliasTest, AliasStatementsAndTheirRefusals)
{
    struct Case {
        std::string text;
        Outcome outcome;
    };
    const Case cases[] = {
        {"alias Greet \"echo hi\"", {c_CODone, ""}},
        {"alias greet \"echo later\"", {c_CODone, ""}}, // the first value stays
        {"alias GREET", {c_COResult, "Alias: greet = \"echo hi\""}},
        {"alias nothing", {c_CODone, ""}},
        {"alias", {c_COError, "Wrong syntax!: most have 2 arg."}},
        {"alias a b c", {c_COError, "Wrong syntax!: most have 2 arg."}},
        {"alias Quit x", {c_COError, "Wrong syntax!: \"exit\" not allowed as alias."}},
        {"alias exit x", {c_COError, "Wrong syntax!: \"exit\" not allowed as alias."}},
        {"alias run x", {c_COError, "Wrong syntax!: \"run\" not allowed as alias."}},
        {"alias include x", {c_COError, "Wrong syntax!: \"include\" not allowed as alias."}},
        {"alias alias x", {c_COError, "Wrong syntax!: \"alias\" not allowed as alias."}},
        {"alias listAlias x", {c_COError, "Wrong syntax!: \"unalias\" not allowed as alias."}},
        {"alias unalias x", {c_COError, "Wrong syntax!: \"unalias\" not allowed as alias."}},
        {"alias Test.method x", {c_COError, "Wrong syntax!: \"test.method\" not allowed as alias."}},
        {"alias \"a b\" x", {c_COError, "Wrong syntax!: \"a b\" not allowed as alias."}},
        {"alias under_1 x", {c_CODone, ""}},
        {"listalias x", {c_COError, "Wrong syntax!"}},
        {"unalias", {c_COError, "Wrong syntax!: most have 1 arg."}},
        {"unalias nothing", {c_CODone, ""}},
        {"unalias GREET", {c_CODone, ""}},
        {"alias greet \"echo later\"", {c_CODone, ""}},
        {"alias greet", {c_COResult, "Alias: greet = \"echo later\""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(line(c.text), c.outcome) << c.text;

    EXPECT_EQ(line("listalias"), Outcome(c_CODone, ""));
    const std::vector<std::string> shown(console.getHistory().begin(), console.getHistory().end());
    EXPECT_EQ(shown, (std::vector<std::string>{"Alias: greet = \"echo later\"", "Alias: under_1 = \"x\""}));
}

TEST_F(AliasTest, AliasReplacesTheFirstWordOfALine)
{
    lines({"var v_command = \"Test.method first\"", "alias call v_command", "alias say echo",
           "alias if \"echo hidden\""});
    // The value was substituted when the alias was defined.
    lines({"v_command = \"Test.method second\""});
    EXPECT_EQ(line("CALL"), Outcome(c_COResult, "ran:first"));
    // What follows the name joins the value after one blank; the line is shown.
    EXPECT_EQ(line("call  tail"), Outcome(c_COResult, "ran:first:tail"));
    EXPECT_EQ(console.getHistory().back(), "Test.method first  tail");
    // A keyword can be hidden.
    EXPECT_EQ(line("if 1 == 2"), Outcome(c_COEcho, "hidden1==2"));

    // The text after the name is cut to 256 characters.
    const std::string tail(300, 'w');
    EXPECT_EQ(line("say " + tail), Outcome(c_COEcho, std::string(256, 'w')));
}

TEST_F(AliasTest, AliasCannotCallAnAlias)
{
    lines({"alias inner \"echo in\"", "alias outer inner", "alias viaCommand \"Test.runsLine inner\""});
    const Outcome refused{c_COError, "Alias Error: Max alias depth has been reached!"};
    EXPECT_EQ(line("outer"), refused);
    // Through a command that runs a line as well; the depth is cleared either way.
    EXPECT_EQ(line("viaCommand"), Outcome(c_COResult, refused.second));
    EXPECT_EQ(line("inner"), Outcome(c_COEcho, "in"));
}

} // namespace
} // namespace vhtest
