/*
 * Checks that load counters add up with or without a callback, while the current file name is kept
 * only when one is set.
 */
#include <gtest/gtest.h>

#include "base/LoadStat.h"

using namespace kelv::sarn;

TEST(LoadStat, CurrentFileAndCallbackOnlyWithACallback)
{
    LoadStat stat;
    stat.setCurrentFile("a.con");
    EXPECT_EQ(stat.getCurrentFile(), "");
    stat.addBytesRead(10);

    int calls = 0;
    stat.setLoadCallback([](void* context) { ++*static_cast<int*>(context); }, &calls);
    stat.setCurrentFile("b.con");
    EXPECT_EQ(stat.getCurrentFile(), "b.con");
    stat.addBytesRead(5);
    stat.addBytesRead(7);
    stat.addOpenedFile();
    stat.addLookup();
    stat.addLookup();
    // Only the two addBytesRead calls notify; opened files and lookups just count.
    EXPECT_EQ(calls, 2);
    // Includes the 10 bytes added before the callback.
    EXPECT_EQ(stat.getBytesRead(), 22u);
    EXPECT_EQ(stat.getOpenedFiles(), 1u);
    EXPECT_EQ(stat.getLookups(), 2u);

    stat.setLoadCallback(nullptr);
    stat.addBytesRead(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(stat.getCurrentFile(), "");
}
