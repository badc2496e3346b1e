/*
 * Checks the File handle and the checksum code against real files. File opens through the global
 * file manager, so a helper points that at the disk inside a temporary folder and puts the earlier
 * one back afterwards. The File tests fix the bytes written for each type and the way delimited
 * reads end. The checksum tests compare known values, split input, long blocks and parts of files,
 * and end with the size limit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/SmartPtr.h"
#include "io/Crc32.h"
#include "io/File.h"
#include "io/FileManager.h"
#include "io/UnixFileSystem.h"
#include "support/CurrentDir.h"
#include "support/DebugRecorder.h"
#include "support/SparseFile.h"
#include "support/TempDir.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;

namespace {

// The global file manager over the disk, inside a temporary working folder.
struct GlobalDisk {
    vhtest::TempDir temp;
    vhtest::CurrentDir here{temp.path()};
    SmartPtr<FileManager> fm = SmartPtr<FileManager>::adopt(new FileManager);
    // Saved before the constructor body replaces the global, since member initializers run first.
    IFileManager* previous = fileManager;
    GlobalDisk()
    {
        fm->setBaseSystem(SmartPtr<UnixFileSystem>::adopt(new UnixFileSystem).get());
        fileManager = fm.get();
    }
    // The body of the destructor runs before fm is released, so the global never points at a
    // destroyed manager.
    ~GlobalDisk() { fileManager = previous; }
};

// Starts from 0, the value for no bytes at all.
std::uint32_t crcOf(const std::string& text)
{
    std::uint32_t crc = 0;
    return Crc32::crc32(&crc, reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<std::int32_t>(text.size()));
}

} // namespace

TEST(FileTest, OpenCloseAndRawLayout)
{
    GlobalDisk d;
    ASSERT_TRUE(d.temp.write("in.txt", "in"));
    File file;
    EXPECT_FALSE(file.isOpen());
    file.close(); // harmless on an empty handle
    ASSERT_TRUE(file.open("in.txt", FMOpen, FARead, 0));
    INonlinearStream* first = file.getStream();
    // Keeps the first stream alive past the reopen. The later release returning 0 then proves that
    // File had given up its own reference.
    first->addRef();
    ASSERT_TRUE(file.open("in.txt", FMOpen, FARead, 0));
    EXPECT_EQ(first->release(), 0u); // the earlier stream was released by the reopen
    // A failed open still closes what was open before, leaving the handle empty.
    EXPECT_FALSE(file.open("missing.txt", FMOpen, FARead, 0));
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.getStream(), nullptr);

    {
        File out("out.bin", FMCreate, FAWrite, 2);
        ASSERT_TRUE(out.isOpen());
        EXPECT_TRUE(out.write(std::string("abc")));
        EXPECT_TRUE(out.write(std::wstring(L"Z")));
        EXPECT_TRUE(out.write(static_cast<short>(0x0102)));
        EXPECT_TRUE(out.write(true));
        std::ostringstream os;
        os << "!" << 9;
        EXPECT_EQ(out.write(os), 2u);
        out.close();
        out.close();
    }
    // Three bytes of text, Z as four bytes, the short 0x0102 with its low byte first, one byte for
    // true, then "!9": 3 + 4 + 2 + 1 + 2 = 12. Strings are written without length or terminator.
    // The count is passed because the literal contains zero bytes.
    EXPECT_EQ(d.temp.read("out.bin"), std::string("abcZ\0\0\0\x02\x01\x01!9", 12));

    File in("out.bin", FMOpen, FARead, 0);
    char text[3];
    EXPECT_EQ(in.read(text, 3), 3u);
    std::uint32_t wide = 0;
    short s = 0;
    bool b = false;
    EXPECT_TRUE(in.read(wide));
    EXPECT_TRUE(in.read(s));
    EXPECT_TRUE(in.read(b));
    EXPECT_EQ(wide, static_cast<std::uint32_t>('Z'));
    EXPECT_EQ(s, 0x0102);
    EXPECT_TRUE(b);
    // A double needs 8 bytes, so the short read fails and the old value is kept.
    double tooWide = 5;
    EXPECT_FALSE(in.read(tooWide)); // 2 bytes left
    EXPECT_EQ(tooWide, 5);
}

TEST(FileTest, DelimitedReads)
{
    GlobalDisk d;
    struct Case {
        std::string bytes;
        std::vector<std::pair<bool, std::string>> reads; // result, text after the read
    };
    // False does not always mean the end: in the first row the empty line gives false and leaves
    // "ab" in place, yet the next read returns "cd". A zero byte cuts the text, so the b before
    // the newline is lost. A carriage return stays part of the line.
    const Case cases[] = {
        {"ab\n\ncd", {{true, "ab"}, {false, "ab"}, {true, "cd"}, {false, "cd"}}},
        {std::string("a\0b\n", 4), {{true, "a"}, {false, "a"}}},
        {"x\r\n", {{true, "x\r"}, {false, "x\r"}}},
        {"", {{false, "old"}}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(d.temp.write("lines.txt", c.bytes));
        File file("lines.txt", FMOpen, FARead, 0);
        ASSERT_TRUE(file.isOpen());
        std::string text = "old";
        for (const auto& [result, after] : c.reads) {
            EXPECT_EQ(file.read(text, '\n'), result);
            EXPECT_EQ(text, after);
        }
    }

    // A line longer than the buffer comes in pieces, never overrunning it.
    const std::string longLine = std::string(5000, 'L') + "\nnext\n";
    ASSERT_TRUE(d.temp.write("long.txt", longLine));
    File file("long.txt", FMOpen, FARead, 0);
    std::string text;
    ASSERT_TRUE(file.read(text, '\n'));
    // One place of the buffer goes to the terminator. The next read returns the rest of the same
    // line, and only then does "next" follow.
    EXPECT_EQ(text.size(), File::c_lineBuffer - 1);
    ASSERT_TRUE(file.read(text, '\n'));
    EXPECT_EQ(text.size(), 5000u - (File::c_lineBuffer - 1));
    ASSERT_TRUE(file.read(text, '\n'));
    EXPECT_EQ(text, "next");

    // Wide form: 4-byte characters.
    const std::wstring wide = L"hi\nyo";
    ASSERT_TRUE(d.temp.write("wide.txt", std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * 4)));
    File wf("wide.txt", FMOpen, FARead, 0);
    std::wstring w;
    ASSERT_TRUE(wf.read(w, L'\n'));
    EXPECT_EQ(w, L"hi");
    ASSERT_TRUE(wf.read(w, L'\n'));
    EXPECT_EQ(w, L"yo");
    EXPECT_FALSE(wf.read(w, L'\n'));
}

TEST(Crc32Test, KnownValuesAndChaining)
{
    // Entry 1 is the CRC-32 polynomial itself, which shows that the table works from the highest
    // bit down.
    EXPECT_EQ(Crc32::tableEntry(1), 0x04C11DB7u);
    EXPECT_EQ(Crc32::tableEntry(255), 0xB1F740B4u);
    EXPECT_EQ(crcOf("123456789"), 0xFC891918u);
    EXPECT_EQ(crcOf("abc"), 0x648CBB73u);
    EXPECT_EQ(crcOf(""), 0u);
    EXPECT_EQ(crcOf("345"), 0xDA4CA581u);

    std::uint32_t crc = 0;
    const auto* digits = reinterpret_cast<const std::uint8_t*>("123456789");
    // The first four bytes leave their state in crc and the next call goes on from it, so 4 + 5
    // bytes give the value of all nine. A length of zero or less changes nothing.
    Crc32::crc32(&crc, digits, 4);
    EXPECT_EQ(Crc32::crc32(&crc, digits + 4, 5), 0xFC891918u);
    EXPECT_EQ(crc, 0xFC891918u);
    EXPECT_EQ(Crc32::crc32(&crc, digits, 0), 0xFC891918u);
    EXPECT_EQ(Crc32::crc32(&crc, digits, -3), 0xFC891918u);

    EXPECT_EQ(Crc32::crc32merge(0, 0), 0x96FB44A6u);
    EXPECT_EQ(Crc32::crc32merge(1, 2), 0x7140B0B5u);
}

// Long inputs go through in blocks: every length and split must give what
// the plain one-byte-at-a-time register gives.
TEST(Crc32Test, LongInputsMatchTheBytewiseRegister)
{
    std::vector<std::uint8_t> data(70000);
    std::uint32_t seed = 12345;
    for (std::uint8_t& b : data) {
        seed = seed * 1103515245u + 12345u;
        // Taken from the upper bits because the low bits of such a generator repeat quickly. The
        // fixed seed gives the same data on each run.
        b = static_cast<std::uint8_t>(seed >> 23);
    }
    const auto bytewise = [&](std::size_t length) {
        // The register starts with all bits set and is inverted at the end, so no input gives 0,
        // the value from which the chained calls start.
        std::uint32_t r = 0xFFFFFFFFu;
        for (std::size_t i = 0; i < length; ++i)
            r = r << 8 ^ Crc32::tableEntry(static_cast<std::uint8_t>(r >> 24 ^ data[i]));
        return ~r;
    };
    // Around the 16-byte steps and the 64-byte groups, and an unaligned start.
    for (const std::size_t length :
         {1u, 7u, 8u, 9u, 15u, 16u, 17u, 63u, 64u, 65u, 79u, 127u, 128u, 129u, 8191u, 8192u, 8193u, 70000u}) {
        // Splits 0 and length - 1 leave an empty first part or a single last byte, and split 1
        // starts the second part at an odd offset. For length 1 the second part may be empty.
        for (const std::size_t split : {std::size_t(0), std::size_t(1), length / 3, length - 1}) {
            SCOPED_TRACE(testing::Message() << length << " split at " << split);
            std::uint32_t crc = 0;
            Crc32::crc32(&crc, data.data(), static_cast<std::int32_t>(split));
            Crc32::crc32(&crc, data.data() + split, static_cast<std::int32_t>(length - split));
            EXPECT_EQ(crc, bytewise(length));
        }
    }
}

TEST(Crc32Test, FileChecksums)
{
    GlobalDisk d;
    ASSERT_TRUE(d.temp.write("digits.txt", "123456789"));
    ASSERT_TRUE(d.temp.write("empty.txt", ""));
    std::string big(200000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 31 + 7);
    ASSERT_TRUE(d.temp.write("big.bin", big));

    struct Case {
        const char* name;
        std::uint16_t start, length;
        bool ok;
        std::uint32_t crc;
    };
    // On "123456789", start 2 and length 3 cover "345". Length 0 means up to the end, a length
    // past the end is cut, so 7 and 10 cover "89", and a start past the end succeeds with 0. A
    // missing file fails and leaves crc alone.
    const Case cases[] = {
        {"digits.txt", 0, 0, true, 0xFC891918u}, {"Digits.TXT", 2, 3, true, 0xDA4CA581u},
        {"digits.txt", 2, 0, true, crcOf("3456789")}, {"digits.txt", 7, 10, true, crcOf("89")},
        {"digits.txt", 20, 0, true, 0u},          {"empty.txt", 0, 0, true, 0u},
        {"missing.txt", 0, 0, false, 0x12345678u}, {"big.bin", 0, 0, true, crcOf(big)},
    };
    for (const Case& c : cases) {
        std::uint32_t crc = 0x12345678u;
        EXPECT_EQ(Crc32::calcFileCheckSum(c.name, &crc, c.start, c.length), c.ok) << c.name;
        EXPECT_EQ(crc, c.crc) << c.name << " " << c.start << " " << c.length;
    }
}

// 32-bit positions cannot cover a file of 4 GiB or more, so its checksum is
// refused rather than taken over part of it (sparse files, a few bytes read).
TEST(Crc32Test, FilesOfFourGiBOrMoreAreRefused)
{
    GlobalDisk d;
    vhtest::DebugRecorder recorder;
    const std::uint64_t fourGiB = std::uint64_t(1) << 32;
    const std::pair<std::uint64_t, bool> cases[] = {{fourGiB - 1, true}, {fourGiB, false}, {fourGiB + 5000, false}};
    for (const auto& [size, ok] : cases) {
        SCOPED_TRACE(size);
        recorder.clear();
        // The last byte is written to give the file its size; the rest stays a hole.
        ASSERT_TRUE(vhtest::writeSparse(d.temp / "huge.bin", size, {{0, "abc"}, {size - 1, "z"}}));
        std::uint32_t crc = 0x12345678u;
        // Only three bytes are asked for, yet the larger files are refused, so the size of the
        // file decides and not the range. The refusal leaves crc as it was and gives a warning
        // with the name.
        EXPECT_EQ(Crc32::calcFileCheckSum("huge.bin", &crc, 0, 3), ok);
        EXPECT_EQ(crc, ok ? crcOf("abc") : 0x12345678u);
        EXPECT_EQ(recorder.contains(c_DTWarning, "\"huge.bin\""), !ok);
    }
}
