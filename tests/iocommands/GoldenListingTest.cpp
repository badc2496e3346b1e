/*
 * Describes each command in the main console's registry as text and compares the list, in registry
 * order, with the rows of a golden file, so adding, removing, moving or changing a command needs
 * the same change there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ConsoleObjects.h"
#include "iocommands/IoModuleFixture.h"
#include "support/CommandListing.h"

using namespace kelv::sarn;

TEST(IoCommandListing, EveryDescriptorInOrderMatchesTheTable)
{
    vhtest::startedIoModule();
    std::vector<std::string> expected = vhtest::goldenRows("iocommands/io_commands.golden");
    ASSERT_EQ(expected.size(), 55u);
    std::vector<std::string> listed;
    for (ConsoleObject* command : mainConsoleObjects.getConsoleObjects()) {
        EXPECT_FALSE(command->hasRange()) << command->getFunctionName();
        EXPECT_EQ(command->getObject(), nullptr) << command->getFunctionName();
        listed.push_back(vhtest::describeCommand(*command));
    }
    EXPECT_EQ(listed, expected);
}
