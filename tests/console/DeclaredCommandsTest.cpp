// The interpreter against commands declared as table rows, the way modules
// declare theirs: conversion of substituted arguments, results into
// variables, and a command whose line runs the same command again.
#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "console/ConsoleFixture.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::cmd;

int g_count = 0;

CommandList& declaredCommands()
{
    static CommandList list{
        group("RowTest", endUserAccess),
        property<"int">("count", Static, always, field(&g_count)),
        method<"int", "int", "int">("add", Static, always, [](int a, int b) { return a + b; }),
        // Runs a line on the console running it, then answers its own argument.
        method<"std::string", "std::string", "std::string">(
            "nest", Static, always, [](const std::string& own, const std::string& line) {
                io::activeMethodConsole->executeLine(line + "\n", io::Console::ignoredString_, false, false, false,
                                                     true, false);
                return own;
            }),
    };
    return list;
}

class DeclaredCommandsTest : public ConsoleFixture {
protected:
    void SetUp() override
    {
        registry.registerConsoleObjects(declaredCommands().list());
        g_count = 0;
    }
};

TEST_F(DeclaredCommandsTest, ArgumentsAreConvertedAfterSubstitution)
{
    lines({"var v_a = 40", "const c_b = 2", "RowTest.count v_a"});
    EXPECT_EQ(g_count, 40);
    EXPECT_EQ(line("rowtest.getCount").second, "40");
    EXPECT_EQ(line("RowTest.add v_a c_b -> v_sum").second, "42");
    EXPECT_EQ(variable("v_sum"), "42");
    EXPECT_EQ(line("RowTest.add 1").second, "Too few arguments, the min no of arguments is 2!");
    EXPECT_EQ(line("RowTest.count 1 2").second, "Properties only takes one argument!");
}

TEST_F(DeclaredCommandsTest, NestedLineRunningTheSameCommandKeepsTheOuterResult)
{
    const auto [outcome, result] = line("RowTest.nest outer \"RowTest.nest inner rem -> v_inner\" -> v_outer");
    EXPECT_EQ(outcome, io::c_COResult);
    EXPECT_EQ(result, "outer");
    EXPECT_EQ(variable("v_inner"), "inner");
    EXPECT_EQ(variable("v_outer"), "outer");
}

} // namespace
} // namespace vhtest
