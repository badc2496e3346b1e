/*
 * Compares the game module's commands, each described as one row, with a stored table, so that
 * adding, removing or reordering a command fails until the table agrees.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/ConsoleObjects.h"
#include "base/StringUtil.h"
#include "game/commands/Module.h"
#include "support/CommandListing.h"

using namespace kelv::sarn;

TEST(GameCommandListing, EveryDescriptorInOrderMatchesTheTable)
{
    std::vector<std::string> expected = vhtest::goldenRows("game/commands/game_commands.golden");
    ASSERT_EQ(expected.size(), 263u);
    // The names the table lists twice, never reached the second time.
    const std::set<std::string> listedTwice = {"gamekickbackonsplash", "adminkickbackonsplash", "adminchangemap"};
    std::set<std::string> keys;
    std::vector<std::string> listed;
    for (ConsoleObject* command : kelv::vh::gameModuleCommands()) {
        EXPECT_FALSE(command->hasRange()) << command->getFunctionName();
        EXPECT_EQ(command->getObject(), nullptr) << command->getFunctionName();
        const std::string key = getLowerCase(command->getObjectName() + command->getFunctionName());
        // insert reports false for a repeated key, which is accepted only for the names above; the
        // key is lowercased, so names differing only in case collide.
        EXPECT_TRUE(keys.insert(key).second || listedTwice.count(key)) << command->getFunctionName();
        listed.push_back(vhtest::describeCommand(*command));
    }
    EXPECT_EQ(listed, expected);
}
