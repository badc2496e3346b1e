/*
 * Exercises the queue of player actions: which index an entry gets, which entries a removal or
 * trim leaves, and what the buffer reports as its last action once entries are gone. The tests
 * read the contents by draining the buffer through indexes(), so size and last-action checks that
 * concern the earlier state have to come before that call.
 */
#include <vector>

#include <gtest/gtest.h>

#include "game/ActionBuffer.h"

namespace {

using kelv::vh::ActionBuffer;
using kelv::vh::PlayerAction;

PlayerAction withIndex(int index, std::uint32_t buttons = 0)
{
    PlayerAction a;
    a.index = index;
    a.buttons = buttons;
    return a;
}

// Empties the buffer as it reads. Taking an entry also records it as the last action, so
// afterwards getLastAction() describes the final entry drained.
std::vector<int> indexes(ActionBuffer& buffer)
{
    std::vector<int> out;
    while (!buffer.empty()) {
        out.push_back(buffer.front().index);
        buffer.takeFront();
    }
    return out;
}

TEST(ActionBufferTest, AddNumbersActionsAndPushBackTakesTheirOwnIndex)
{
    ActionBuffer buffer;
    EXPECT_EQ(buffer.size(), 0);
    EXPECT_EQ(buffer.add(withIndex(99))->index, 0);
    EXPECT_EQ(buffer.add(withIndex(99))->index, 1);
    buffer.pushBack(withIndex(41));
    // pushBack makes the pushed index the next one, not the one after it, so the following add()
    // hands out 41 a second time.
    EXPECT_EQ(buffer.getNextIndex(), 41);
    EXPECT_EQ(buffer.add(withIndex(7))->index, 41);
    EXPECT_EQ(buffer.size(), 4);
    EXPECT_EQ(indexes(buffer), (std::vector<int>{0, 1, 41, 41}));
}

TEST(ActionBufferTest, RemoveOlderThanIndexKeepsFromThatIndexOn)
{
    const struct {
        int index;
        // An index below the oldest entry removes nothing, and one past the newest removes
        // everything.
        std::vector<int> left;
    } cases[] = {{4, {4, 5}}, {3, {3, 4, 5}}, {2, {3, 4, 5}}, {9, {}}, {-1, {3, 4, 5}}};
    for (const auto& c : cases) {
        ActionBuffer buffer;
        for (int i : {3, 4, 5})
            buffer.pushBack(withIndex(i));
        buffer.removeOlderThanIndex(c.index);
        EXPECT_EQ(indexes(buffer), c.left) << c.index;
    }
}

TEST(ActionBufferTest, ClearAndTakingTheFrontRecordTheLastAction)
{
    ActionBuffer buffer;
    EXPECT_EQ(buffer.getLastAction().index, -1);
    EXPECT_EQ(buffer.getLastAction().axes[0], 2047);
    EXPECT_FALSE(buffer.takeFront());

    buffer.pushBack(withIndex(8, 0x5));
    buffer.pushBack(withIndex(9));
    ASSERT_TRUE(buffer.takeFront());
    EXPECT_EQ(buffer.getLastIndex(), 8);
    EXPECT_EQ(buffer.getLastAction().index, 8);
    EXPECT_EQ(buffer.getLastAction().buttons, 0x5u);
    EXPECT_EQ(indexes(buffer), std::vector<int>{9});

    buffer.pushBack(withIndex(30));
    // The entry 30 is dropped without becoming the last action: clear() puts a neutral action with
    // the given index there instead.
    buffer.clear(17);
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(buffer.getNextIndex(), 17);
    EXPECT_EQ(buffer.getLastIndex(), 17);
    EXPECT_EQ(buffer.getLastAction().index, 17);
    EXPECT_EQ(buffer.getLastAction().buttons, 0u);
    EXPECT_EQ(buffer.getLastAction().axes[5], 2047);
}

TEST(ActionBufferTest, TrimmingKeepsTheNewestAndRemembersTheLastTaken)
{
    ActionBuffer buffer;
    for (int i = 1; i <= 7; ++i)
        buffer.pushBack(withIndex(i));
    buffer.trimTo(4);
    // Seven entries cut to four lose 1, 2 and 3, so 3 was taken last. Draining first would make
    // this 7.
    EXPECT_EQ(buffer.getLastAction().index, 3);
    EXPECT_EQ(indexes(buffer), (std::vector<int>{4, 5, 6, 7}));
}

} // namespace
