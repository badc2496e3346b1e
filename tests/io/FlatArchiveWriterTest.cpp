/*
 * Builds small archives in memory and compares them with recorded results, so that a change to the
 * byte layout shows up as a failure. The one-entry archive is compared byte for byte with a hex
 * dump; the larger ones, too long to spell out, are pinned by length, CRC and directory offset.
 * The last two checks cover a name that is refused.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include "io/FlatArchiveWriter.h"
#include "support/PatternedBytes.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;

namespace {

// Takes two digits at a time, so "4142" gives "AB" and an odd last digit is dropped. Testing i + 1
// < size() instead of i < size() - 1 keeps an empty string from wrapping the unsigned size.
std::string fromHex(const std::string& hex)
{
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

u32 crcOf(const std::string& bytes)
{
    return static_cast<u32>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

} // namespace

// Archives already installed were written with these exact bytes: the header,
// its kind word, the regions, the LZO blocks and the directory stay as they are.
TEST(FlatArchiveWriterTest, BytesAreFrozen)
{
    const std::string oneEntry = fromHex(
        "9f00000000000000030a11181f262d343b424950575e656c737a81888f969da4"
        "abb2b9c0c7ced5dce3eaf1f8ff060d141b222930373e454c535a61686f767d84"
        "8b9299a0a7aeb5bcc3cad1d8dfe6edf4fb020910171e252c333a41484f565d64"
        "6b727980878e959ca3aab1b8bfc6cdd4dbe2e9f0f7fe050c131a21282f363d44"
        "4b525960676e757c838a91989fa6adb4bbc2c9d0d7dee5004de43c5a61626301"
        "0000000d0000006f626a656374732f612e636f6e03000000030000009c000000"
        "08070605040302010000000000000000");
    EXPECT_EQ(FlatArchiveWriter().add("objects/a.con", "abc", 0x0102030405060708u).build(), oneEntry);
    EXPECT_EQ(FlatArchive::calcIdentifier(reinterpret_cast<const unsigned char*>(oneEntry.data())),
              FlatArchive::c_baseArchiveId1);

    struct Case {
        FACompression compression;
        std::size_t size;
        u32 crc;
        u32 directory;
    };
    // The contents add up to 3 + 70000 + 0 = 70003 bytes. LZO makes this archive 673 bytes longer,
    // and the directory moves by the same 673 (70832 - 70159), so what follows from the directory
    // on is 137 bytes in both rows.
    const Case cases[] = {{FACNone, 70296, 0xf689dc20u, 70159}, {FACLZO, 70969, 0xc3c81483u, 70832}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.compression);
        FlatArchiveWriter writer(c.compression);
        writer.add("objects/a.con", "abc", 0x0102030405060708u)
            .add("objects/sub/big.bin", vhtest::patternedBytes(70000, 5))
            .add("objects/empty", "");
        const std::string bytes = writer.build();
        EXPECT_EQ(bytes.size(), c.size);
        EXPECT_EQ(crcOf(bytes), c.crc);
        EXPECT_EQ(writer.layout().directoryOffset, c.directory);
        ASSERT_EQ(writer.layout().entryOffsets.size(), 3u);
        EXPECT_EQ(writer.layout().entryOffsets[0], FlatArchive::c_headerSize);
    }

    // A name the reader would refuse makes no archive at all.
    EXPECT_EQ(FlatArchiveWriter().add(std::string(1000000, 'n'), "x").build(), "");
    EXPECT_FALSE(FlatArchiveWriter().add(std::string(1000000, 'n'), "x").write("/nonexistent"));
}
