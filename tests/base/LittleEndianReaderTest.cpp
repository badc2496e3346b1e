#include <array>
#include <cstdint>
#include <vector>

#include "base/LittleEndianReader.h"

#include <gtest/gtest.h>

namespace vhtest {
namespace {

using kelv::sarn::LittleEndianReader;

TEST(LittleEndianReaderTest, ReadsFieldsLowByteFirst)
{
    const std::uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xF7, 0xAA, 0xBB, 0xCC};
    LittleEndianReader r(bytes);
    EXPECT_EQ(r.u8(), 0x01);
    EXPECT_EQ(r.u16(), 0x0302);
    EXPECT_EQ(r.u32(), 0xF7060504u);
    std::uint8_t rest[3] = {};
    EXPECT_TRUE(r.bytes(rest, 3));
    EXPECT_EQ(rest[2], 0xCC);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_EQ(r.seek(1).u16(), 0x0302);
    EXPECT_EQ(r.skip(4).u8(), 0xAA);
    EXPECT_TRUE(r.seek(sizeof bytes).ok()); // the end itself is a position
}

// Every read that does not fit fails the reader for good: later reads answer
// zeros even where they would fit, and nothing past the end is ever looked at.
TEST(LittleEndianReaderTest, FirstReadPastTheEndFailsForGood)
{
    const struct Row {
        const char* what;
        void (*overrun)(LittleEndianReader&);
    } rows[] = {
        {"u32", [](LittleEndianReader& r) { EXPECT_EQ(r.u32(), 0u); }},
        {"u16", [](LittleEndianReader& r) { EXPECT_EQ(r.skip(2).u16(), 0u); }},
        {"u8", [](LittleEndianReader& r) { EXPECT_EQ(r.skip(3).u8(), 0u); }},
        {"bytes",
         [](LittleEndianReader& r) {
             std::uint8_t out[4] = {9, 9, 9, 9};
             EXPECT_FALSE(r.bytes(out, 4));
             EXPECT_EQ(out[0] | out[3], 0); // zeroed, not half copied
         }},
        {"skip", [](LittleEndianReader& r) { r.skip(4); }},
        {"seek", [](LittleEndianReader& r) { r.seek(4); }},
    };
    for (const Row& row : rows) {
        // Three bytes of a larger buffer: what follows them must not count.
        std::array<std::uint8_t, 8> buffer = {1, 2, 3, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
        LittleEndianReader r(buffer.data(), 3);
        row.overrun(r);
        EXPECT_FALSE(r.ok()) << row.what;
        EXPECT_EQ(r.seek(0).u8(), 0u) << row.what;
        EXPECT_FALSE(r.ok()) << row.what;
    }
    LittleEndianReader none(nullptr, 4);
    EXPECT_EQ(none.u8(), 0u);
    EXPECT_FALSE(none.ok());
}

} // namespace
} // namespace vhtest
