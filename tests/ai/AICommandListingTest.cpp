// The AI's commands as the registry lists them, group by group, against the
// tables in ai/golden (one file per group, named after it): names, kind,
// access, counts, type texts and the dynamic flag, and the groups' order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ai/commands/AIModule.h"
#include "base/ConsoleObjects.h"
#include "support/CommandListing.h"

using namespace kelv;

namespace {

// The groups in the order they are made.
const std::vector<std::string> c_groupOrder = {
    "aiSettings", "aiStrategy", "AI", "AIBotManager", "AIStrategicArea", "AILandingZone", "AITemplate", "AITemplatePlugIn", "AIRadio",
    "weaponTemplate", "kitTemplate", "aiCheats", "Object"};

} // namespace

TEST(AICommandListing, EachGroupIsOneRunInGroupOrderAndMatchesItsTable)
{
    sarn::ConsoleObjects registry;
    registry.registerConsoleObjects(vh::ai::aiCommands());

    std::vector<std::string> runs;
    std::map<std::string, std::vector<std::string>> listed;
    for (sarn::ConsoleObject* command : registry.getConsoleObjects()) {
        // The group name is read from the implementation class, hence the cast. The assertion ends
        // the test before a null result could be used.
        auto* described = dynamic_cast<sarn::ConsoleObjectBaseImpl*>(command);
        ASSERT_NE(described, nullptr);
        const std::string& group = described->getGroupName();
        // A name is added to runs whenever the group changes. If it is already there at that
        // moment, the group was interrupted by another and is reported as split.
        if (runs.empty() || runs.back() != group) {
            EXPECT_EQ(std::count(runs.begin(), runs.end(), group), 0) << group << " is split";
            runs.push_back(group);
        }
        listed[group].push_back(vhtest::describeCommand(*command));
        EXPECT_FALSE(command->hasRange()) << group << "." << command->getFunctionName();
    }
    std::size_t next = 0;
    for (const std::string& group : runs) {
        // The search starts just past the last group found. After AI at index 2 it starts at 3, so
        // aiSettings at 0 would no longer be found. Groups may be left out, but not swapped.
        const auto at = std::find(c_groupOrder.begin() + static_cast<std::ptrdiff_t>(next), c_groupOrder.end(), group);
        ASSERT_NE(at, c_groupOrder.end()) << group << " is out of order or unknown";
        next = static_cast<std::size_t>(at - c_groupOrder.begin()) + 1;
    }

    int tables = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::string(VH_TESTS_DIR) + "/ai/golden")) {
        if (file.path().extension() != ".golden")
            continue;
        const std::string group = file.path().stem().string();
        // The file's stem is the group name. A table for a group that is not listed is compared
        // with the empty list operator[] creates, so it fails unless it has no rows.
        EXPECT_EQ(listed[group], vhtest::goldenRows("ai/golden/" + file.path().filename().string())) << group;
        ++tables;
    }
    // Keeps the test from passing when the folder holds hardly any tables to compare.
    EXPECT_GE(tables, 3);
}

TEST(AICommandListing, TheWholeListHasItsTotals)
{
    sarn::ConsoleObjects registry;
    registry.registerConsoleObjects(vh::ai::aiCommands());
    std::map<int, int> kinds;
    int dynamic = 0;
    int endUser = 0;
    int rows = 0;
    for (sarn::ConsoleObject* command : registry.getConsoleObjects()) {
        ++rows;
        ++kinds[command->getType()];
        dynamic += command->isDynamic() ? 1 : 0;
        if (command->getAccess() == sarn::endUserAccess) {
            ++endUser;
            EXPECT_EQ(command->getObjectName() + "." + command->getFunctionName(), "aiCheats.code");
        }
    }
    // The totals have to agree with each other: 263 + 108 + 3 = 374 by kind, and 372 + 2 = 374 by
    // the dynamic flag. A new command changes the rows, its kind and one of the flag counts.
    EXPECT_EQ(rows, 374);
    EXPECT_EQ(kinds[sarn::c_COTMethod], 263);
    EXPECT_EQ(kinds[sarn::c_COTProperty], 108);
    EXPECT_EQ(kinds[sarn::c_COTReadOnlyProperty], 3);
    EXPECT_EQ(dynamic, 372);
    EXPECT_EQ(rows - dynamic, 2);
    EXPECT_EQ(endUser, 1);
}
