// Which lines reach which commands: the statement's access mask against the
// command's, directly, through script calls, loop bodies and nested lines.
#include "console/ConsoleFixture.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::io;

TEST(ConsoleAccess, MaskAgainstCommandAccess)
{
    ConsoleObjects registry;
    TestCommands commands(registry);
    struct Row {
        const char* command;
        AccessType mask;
        bool fromArchive;
        bool allowed;
    };
    const Row rows[] = {
        {"Test.method a", endUserAccess, false, true},
        {"Test.method a", c_scriptAccess, false, true},
        {"Test.admin", endUserAccess, false, false},
        {"Test.admin", endUserAccess, true, false},
        {"Test.admin", c_scriptAccess, false, true},
        {"Test.archive", endUserAccess, true, false},
        {"Test.archive", c_scriptAccess, false, false},
        {"Test.archive", c_scriptAccess, true, true},
    };
    for (const Row& r : rows) {
        OldConsole console(true, registry);
        console.setScriptFromArchive(r.fromArchive);
        std::string result;
        const int outcome = console.handleCommand(r.command, result, r.mask);
        EXPECT_EQ(outcome == c_COResult, r.allowed) << r.command << " mask " << r.mask << " archive " << r.fromArchive;
        if (!r.allowed) {
            EXPECT_EQ(result, "Unauthorised method!");
        }
    }
}

class ConsoleAccessLines : public ConsoleFixture {
protected:
    // A line as typed on this console, with its result text.
    std::string typed(const std::string& text)
    {
        std::string result;
        console.executeLine(text + "\n", result, false, false, false, true, false);
        return result;
    }
};

TEST_F(ConsoleAccessLines, EndUserConsoleCannotReachFullAccessCommands)
{
    EXPECT_EQ(typed("Test.admin"), "Unauthorised method!");
    // Not through a script call: refused before any file is looked at.
    EXPECT_EQ(typed("include admin"), "");
    EXPECT_EQ(typed("run admin"), "");
    // Not through a command that runs a line on the active console.
    EXPECT_EQ(typed("Test.runsLine Test.admin"), "Unauthorised method!");
    EXPECT_EQ(testCommand("admin").calls, 0);
    EXPECT_TRUE(console.getHistory().empty());

    // A script line may, but what it runs through another line may not.
    std::string result;
    console.executeLine("Test.admin\nTest.runsLine Test.admin\n", result, false, false, false, true, true);
    EXPECT_EQ(testCommand("admin").calls, 1);
    EXPECT_EQ(result, "ranUnauthorised method!");
}

TEST_F(ConsoleAccessLines, FullAccessConsoleGivesItsTypedLinesScriptAccess)
{
    console.setAccess(endUserAccess | fullAccess);
    EXPECT_EQ(typed("Test.admin"), "ran");
    EXPECT_EQ(typed("include admin"), "Could not open file: admin.inc!");
    EXPECT_EQ(typed("run admin"), "Could not open file: admin.con!");
    EXPECT_EQ(typed("Test.runsLine Test.admin"), "ran");
}

} // namespace
} // namespace vhtest
