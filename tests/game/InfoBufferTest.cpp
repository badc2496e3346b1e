/*
 * Checks a line buffer of fixed size that reads from oldest to newest: how inserting shifts it,
 * how an index past the end wraps, and what resizing keeps.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/InfoBuffer.h"

using kelv::vh::InfoBuffer;

namespace {

std::vector<std::string> lines(const InfoBuffer& buffer)
{
    std::vector<std::string> out;
    for (int i = 0; i < buffer.getSize(); ++i)
        out.push_back(buffer.getString(static_cast<unsigned>(i)));
    return out;
}

} // namespace

TEST(InfoBufferTest, NewLinesPushTheOldestOutAndIndicesWrap)
{
    InfoBuffer buffer;
    EXPECT_EQ(lines(buffer), std::vector<std::string>(5));
    for (const char* text : {"a", "b", "c"})
        buffer.insertString(text);
    // Lines enter at the end, so after three inserts the two remaining blanks are the oldest
    // entries.
    EXPECT_EQ(lines(buffer), (std::vector<std::string>{"", "", "a", "b", "c"}));
    // Comparing addresses proves that it is the same slot and not just equal text: 7 modulo 5 is
    // 2.
    EXPECT_EQ(&buffer.getString(7), &buffer.getString(2));
    for (const char* text : {"d", "e", "f"})
        buffer.insertString(text);
    EXPECT_EQ(lines(buffer), (std::vector<std::string>{"b", "c", "d", "e", "f"}));
    buffer.clear();
    EXPECT_EQ(lines(buffer), std::vector<std::string>(5));
}

TEST(InfoBufferTest, ResizingKeepsTheOldestLines)
{
    InfoBuffer buffer;
    for (const char* text : {"a", "b", "c", "d", "e"})
        buffer.insertString(text);
    // Shrinking cuts from the end, so the newest lines "d" and "e" go; growing again adds blanks
    // there.
    buffer.setSize(3);
    EXPECT_EQ(lines(buffer), (std::vector<std::string>{"a", "b", "c"}));
    buffer.setSize(6);
    EXPECT_EQ(lines(buffer), (std::vector<std::string>{"a", "b", "c", "", "", ""}));
}

// A size of none or less holds one line, so reading and inserting stay sound.
TEST(InfoBufferTest, SizesBelowOneHoldOneLine)
{
    for (int size : {0, -4}) {
        InfoBuffer made(size);
        EXPECT_EQ(made.getSize(), 1);
        made.insertString("x");
        // With one line every index wraps to 0.
        EXPECT_EQ(made.getString(3), "x");
        InfoBuffer resized;
        resized.setSize(size);
        resized.insertString("y");
        EXPECT_EQ(lines(resized), std::vector<std::string>{"y"});
    }
}
