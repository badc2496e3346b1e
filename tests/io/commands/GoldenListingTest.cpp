/*
 * Compares the console commands registered by the started io module with a golden text file, one
 * row per command. Both sides become lists of strings, so a changed field, a missing or extra
 * command or a different order fails the test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/ConsoleObjects.h"
#include "io/commands/IoModuleFixture.h"

using namespace kelv::sarn;

namespace {

// Fields are joined with | in the golden file's column order, and argument types with spaces; a
// command without arguments leaves that column empty.
std::string describe(ConsoleObject& command)
{
    std::string args;
    for (int i = 0; i < command.getMaxNoArgs(); ++i)
        args += (i ? " " : "") + command.getArgType(i);
    return command.getObjectName() + "|" + command.getFunctionName() + "|" + std::to_string(command.getType()) +
           "|" + std::to_string(command.getAccess()) + "|" + std::to_string(command.getMinNoArgs()) + "|" +
           std::to_string(command.getMaxNoArgs()) + "|" + command.getReturnType() + "|" + args + "|" +
           (command.isDynamic() ? "1" : "0");
}

std::vector<std::string> goldenRows()
{
    std::ifstream in(VH_TESTS_DIR "/io/commands/io_commands.golden");
    // A file that cannot be opened gives no rows, which the count check in the test catches.
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            rows.push_back(line);
    return rows;
}

} // namespace

TEST(IoCommandListing, EveryDescriptorInOrderMatchesTheTable)
{
    vhtest::startedIoModule();
    std::vector<std::string> expected = goldenRows();
    ASSERT_EQ(expected.size(), 55u);
    std::vector<std::string> listed;
    for (ConsoleObject* command : mainConsoleObjects.getConsoleObjects()) {
        // Range and object have no column in the rows, so they are checked here.
        EXPECT_FALSE(command->hasRange()) << command->getFunctionName();
        EXPECT_EQ(command->getObject(), nullptr) << command->getFunctionName();
        listed.push_back(describe(*command));
    }
    EXPECT_EQ(listed, expected);
}
