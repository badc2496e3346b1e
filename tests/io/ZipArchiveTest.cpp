/*
 * Checks zip reading against the system's zip and unzip tools. Before a test body runs, the
 * fixture builds a small archive in a temporary directory and keeps its bytes in a string. Tests
 * copy that string, overwrite chosen header fields in the copy and open it through an in-memory
 * file system, so the original bytes stay intact. Undamaged archives are compared with unzip's own
 * output, while damaged ones must be refused with a recorded warning.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "io/ZipArchive.h"
#include "support/DebugRecorder.h"
#include "support/PatternedBytes.h"
#include "support/TempDir.h"
#include "ArchiveFixture.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;

namespace {

// The shell returns 0 when both lookups succeed, so one missing tool is enough to give false.
bool haveZipTools() { return std::system("command -v zip >/dev/null 2>&1 && command -v unzip >/dev/null 2>&1") == 0; }

std::string run(const std::string& command)
{
    // Appending n bytes rather than a C string keeps the NUL bytes that binary entries may hold. A
    // failed popen gives an empty string and the exit status is ignored, so a failure shows up in
    // the caller's comparison.
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = fread(buffer, 1, sizeof(buffer), pipe))
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// Overwrites four bytes in place, low byte first as zip headers need, so no later offset moves:
// 1000000 (0x000F4240) becomes 40 42 0F 00.
void put32(std::string& bytes, std::size_t at, u32 value)
{
    for (u32 i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// Keeps the low 16 bits of the value: 5000 (0x1388) is written as 88 13.
void put16(std::string& bytes, std::size_t at, u32 value)
{
    bytes[at] = static_cast<char>(value);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

struct ZipFixture : ::testing::Test {
    vhtest::DebugRecorder recorder;
    vhtest::TempDir dir;
    SmartPtr<vhtest::MemoryFileSystem> disk = SmartPtr<vhtest::MemoryFileSystem>::adopt(new vhtest::MemoryFileSystem);
    SmartPtr<ZipArchiveHandler> handler = SmartPtr<ZipArchiveHandler>::adopt(new ZipArchiveHandler);

    ZipFixture() { vhtest::registerStreamClasses(); }

    void SetUp() override
    {
        // A skip or a fatal assertion in SetUp keeps the test body from running, so tests can rely
        // on the archive bytes being filled in.
        if (!haveZipTools())
            GTEST_SKIP() << "zip and unzip are installed by scripts/setup";
        // A stored file, deflated text and binary, a folder record and a comment.
        ASSERT_TRUE(dir.write("src/maps/stored.txt", "kept as it is\n"));
        std::string text;
        for (int i = 0; i < 2000; ++i)
            text += "line " + std::to_string(i) + " of the map script\n";
        ASSERT_TRUE(dir.write("src/maps/a.con", text));
        ASSERT_TRUE(dir.write("src/maps/sub/b.bin", vhtest::patternedBytes(50000, 4)));
        ASSERT_TRUE(dir.write("src/top.txt", "top"));
        const std::string cd = "cd '" + dir.path() + "/src' && ";
        // This call creates the archive, so stored.txt gets the first record, uncompressed. The
        // next call excludes it, or -r would add it again with default compression.
        ASSERT_EQ(std::system((cd + "zip -q -0 ../t.zip maps/stored.txt").c_str()), 0);
        ASSERT_EQ(std::system((cd + "zip -q -r ../t.zip maps top.txt -x maps/stored.txt").c_str()), 0);
        // The comment follows the end record's fixed part, so a reader has to search backwards for
        // that record instead of expecting it at a fixed distance from the end.
        ASSERT_EQ(std::system((cd + "echo 'a comment' | zip -q -z ../t.zip").c_str()), 0);
        zip = dir.read("t.zip");
    }

    // Whatever archive the bytes came from, they are filed as t.zip, which is the name the
    // warnings are checked for. The result is null when the handler refuses the bytes.
    SmartPtr<ZipArchive> openBytes(const std::string& bytes)
    {
        disk->files["t.zip"] = bytes;
        return SmartPtr<ZipArchive>::adopt(static_cast<ZipArchive*>(handler->open("t.zip", disk.get(), false)));
    }

    // unzip's listing: name -> length, files only.
    std::map<std::string, u32> unzipListing()
    {
        std::map<std::string, u32> files;
        std::istringstream lines(run("unzip -l '" + dir / "t.zip" + "'"));
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream row(line);
            unsigned long length = 0;
            std::string date, time, name;
            // Titles, rulers and the archive comment fail to parse as a number. The totals row
            // starts with one but runs out of columns, and the dash test demands a real date.
            // Names are read up to the first space, so fixture names must not contain any.
            if (!(row >> length >> date >> time >> name) || date.find('-') == std::string::npos)
                continue;
            if (name.back() != '/')
                files[name] = static_cast<u32>(length);
        }
        return files;
    }

    // Returns the offset of the entry's central directory record, to which tests add field
    // offsets. A missing name records a failure but does not stop the test, and the caller goes on
    // with offset 0.
    std::size_t centralRecord(const std::string& name) const
    {
        std::size_t at = 0;
        while ((at = zip.find(std::string("PK\x01\x02", 4), at)) != std::string::npos) {
            // Going through unsigned char stops bytes of 0x80 and above from being sign-extended
            // into the combined length.
            const auto byte = [&](std::size_t i) { return static_cast<u32>(static_cast<unsigned char>(zip[i])); };
            const u32 length = byte(at + 28) | byte(at + 29) << 8;
            // The name starts after the 46 fixed bytes. Comparing it over its full recorded length
            // rules out prefixes, and also signature bytes that turn up by chance in compressed
            // data.
            if (zip.compare(at + 46, length, name) == 0)
                return at;
            ++at;
        }
        ADD_FAILURE() << "no central record for " << name;
        return 0;
    }

    std::string zip;
};

TEST_F(ZipFixture, ListingAndContentsMatchUnzip)
{
    SmartPtr<ZipArchive> archive = openBytes(zip);
    ASSERT_TRUE(archive);
    const std::map<std::string, u32> expected = unzipListing();
    ASSERT_EQ(expected.size(), 4u);

    FileInfoList all;
    ASSERT_EQ(archive->findFiles("", true, all), 4) << "folder records are not entries";
    std::map<std::string, u32> listed;
    for (const FileInfo& info : all) {
        EXPECT_FALSE(info.isDirectory);
        listed[info.name] = info.size;
    }
    EXPECT_EQ(listed, expected);

    for (const auto& [name, length] : expected) {
        SCOPED_TRACE(name);
        SmartPtr<INonlinearStream> stream = SmartPtr<INonlinearStream>::adopt(archive->open(name, FMOpen, FARead, 0));
        ASSERT_TRUE(stream);
        EXPECT_EQ(stream->getPosition(), 0u);
        // The / operator binds tighter than +, so the path is joined before the quotes are added
        // around it.
        EXPECT_EQ(vhtest::readAll(stream.get()), run("unzip -p '" + dir / "t.zip" + "' '" + name + "'"));

        std::string buffer(length, '\0');
        u32 bytesRead = 0;
        EXPECT_TRUE(archive->readFile(name, buffer.data(), length, bytesRead));
        EXPECT_EQ(bytesRead, length);
        // The shortest fixture file has 3 bytes, so length - 1 cannot wrap; an empty file would
        // turn it into 4294967295.
        EXPECT_FALSE(archive->readFile(name, buffer.data(), length - 1, bytesRead)) << "buffer too small";
    }
    // Neither the good reads nor the reads refused for a short buffer may log anything.
    EXPECT_TRUE(recorder.records().empty());
}

TEST_F(ZipFixture, LookupsAndListings)
{
    SmartPtr<ZipArchive> archive = openBytes(zip);
    ASSERT_TRUE(archive);
    // Lookups ignore case and accept backslashes, while the reported name keeps the spelling
    // stored in the archive.
    EXPECT_TRUE(archive->fileExists("MAPS\\A.con"));
    EXPECT_FALSE(archive->fileExists("maps"));
    FileInfo info;
    ASSERT_TRUE(archive->getFileInfo("Maps/Sub/B.bin", info));
    EXPECT_EQ(info.name, "maps/sub/b.bin");
    EXPECT_EQ(info.size, 50000u);

    FileInfoList out;
    ASSERT_EQ(archive->findFiles("maps", false, out), 2);
    EXPECT_EQ(out[0].name, "stored.txt");
    EXPECT_EQ(out[1].name, "a.con");
    // The list is reused on purpose: if findFiles appended to it, index 2 would hold stored.txt
    // from this second search. Names come back relative to the searched folder.
    ASSERT_EQ(archive->findFiles("maps\\", true, out), 3);
    EXPECT_EQ(out[2].name, "sub/b.bin");

    // Read access only.
    EXPECT_TRUE(SmartPtr<INonlinearStream>::adopt(archive->open("maps/a.con", FMOpenOrCreate, FARead, 0)));
    // Refused calls return null, so there is no stream to adopt, unlike the successful open above.
    EXPECT_FALSE(archive->open("maps/a.con", FMOpenOrCreate, FAReadWrite, 0));
    EXPECT_FALSE(archive->open("maps/a.con", FMCreate, FARead, 0));
    EXPECT_FALSE(archive->writeFile("maps/new.con", "x", 1, true));
    std::string full = "unchanged";
    EXPECT_FALSE(archive->getFullFileName(full));
    EXPECT_EQ(full, "unchanged");
}

TEST_F(ZipFixture, EmptyFileOpensEmpty)
{
    ASSERT_TRUE(dir.write("e/empty.con", ""));
    ASSERT_EQ(std::system(("cd '" + dir.path() + "/e' && zip -q ../e.zip empty.con").c_str()), 0);
    SmartPtr<ZipArchive> archive = openBytes(dir.read("e.zip"));
    ASSERT_TRUE(archive);
    SmartPtr<INonlinearStream> stream = SmartPtr<INonlinearStream>::adopt(archive->open("empty.con", FMOpen, FARead, 0));
    ASSERT_TRUE(stream);
    // A size of zero is a valid result and must stay distinct from a failed open, which gives
    // null.
    EXPECT_EQ(stream->getSize(), 0u);
}

TEST_F(ZipFixture, UnsupportedMethodIsListedButNotOpened)
{
    std::string bytes = zip;
    // Offset 10 holds the compression method, where 0 means stored and 8 deflated; 12 is neither.
    // The local header is left alone.
    put16(bytes, centralRecord("maps/a.con") + 10, 12);
    SmartPtr<ZipArchive> archive = openBytes(bytes);
    ASSERT_TRUE(archive);
    EXPECT_TRUE(archive->fileExists("maps/a.con"));
    EXPECT_FALSE(archive->open("maps/a.con", FMOpen, FARead, 0));
}

TEST_F(ZipFixture, WithoutEndRecordOpensEmptyAndFoldersOnlyFail)
{
    SmartPtr<ZipArchive> archive = openBytes(std::string(5000, 'x'));
    ASSERT_TRUE(archive);
    FileInfoList out;
    EXPECT_EQ(archive->findFiles("", true, out), 0);

    ASSERT_TRUE(dir.write("dirs/only/x", ""));
    // The file is needed to create the folder on disk; deleting its entry afterwards leaves an
    // archive with just the folder record.
    ASSERT_EQ(std::system(("cd '" + dir.path() + "/dirs' && zip -q -r ../f.zip only && zip -q -d ../f.zip only/x").c_str()), 0);
    EXPECT_FALSE(openBytes(dir.read("f.zip")));
}

// A name that climbs out of the folder or starts at the root refuses the zip,
// as it refuses a .sar archive; each replaces "maps/a.con" (same length).
TEST_F(ZipFixture, EntryNamesThatLeaveTheFolderAreRefused)
{
    const std::size_t record = centralRecord("maps/a.con");
    // A path that would still resolve inside the archive is refused too: maps/../xy comes to xy,
    // yet its .. segment is enough.
    const std::pair<std::string, std::string> cases[] = {
        {"../../x.co", "leaves its folder"}, {"maps/../xy", "leaves its folder"},
        {"maps\\..\\xy", "leaves its folder"}, {"maps/ab/..", "leaves its folder"},
        {"/maps/a.co", "has an absolute name"}, {"\\maps\\a.co", "has an absolute name"},
        {"c:/maps/ab", "has an absolute name"},
    };
    for (const auto& [name, fault] : cases) {
        SCOPED_TRACE(name);
        // Another length would shift the following records and contradict the stored name length,
        // so a refusal could come from a different check.
        ASSERT_EQ(name.size(), 10u);
        recorder.clear();
        std::string bytes = zip;
        bytes.replace(record + 46, name.size(), name);
        EXPECT_FALSE(openBytes(bytes));
        EXPECT_TRUE(recorder.contains(c_DTWarning, "\"t.zip\""));
        EXPECT_TRUE(recorder.contains(c_DTWarning, "entry \"" + name + "\" " + fault));
    }
    // Dots inside a segment are an ordinary name.
    std::string bytes = zip;
    bytes.replace(record + 46, 10, "maps/..a.c");
    EXPECT_TRUE(openBytes(bytes));
}

// Each case damages the zip made above; every one must be refused cleanly,
// with a Warning naming the zip, without reading or writing out of bounds.
TEST_F(ZipFixture, DamagedZipsAreRefused)
{
    const std::size_t stored = centralRecord("maps/stored.txt");
    const std::size_t deflated = centralRecord("maps/sub/b.bin");
    // Searching from the back finds the real end record even if the same four bytes occur earlier
    // in compressed data.
    const std::size_t end = zip.rfind(std::string("PK\x05\x06", 4));
    ASSERT_NE(end, std::string::npos);

    // Damage shows at one of two stages: while the directory is read, where opening gives null and
    // entry stays empty, or when the named entry is opened.
    struct Case {
        const char* what;
        std::size_t at;
        u32 value;
        int width;
        bool opens;         // the directory is still readable
        const char* entry;  // the entry that must then be refused
        const char* warning;
    };
    // The stored file has 14 bytes. A compressed size of 1000000 runs past the archive, while 40
    // still fits but disagrees with the uncompressed size. The local offset 0xFFFFFFF0 tests for
    // wrapping: adding a 30-byte header in 32 bits would give 14, which looks valid. The size
    // 50001 is one byte more than the data yields.
    const Case cases[] = {
        {"central directory beyond the end", end + 16, 0x7FFFFFF0u, 4, false, "", "central directory"},
        {"name longer than 1024", stored + 28, 5000, 2, false, "", "name of 5000 bytes"},
        {"extra field beyond the end", deflated + 30, 0xFFFF, 2, false, "", "cut short"},
        {"stored entry larger than the file", stored + 20, 1000000, 4, true, "maps/stored.txt", "outside the file"},
        {"stored entry a little larger", stored + 20, 40, 4, true, "maps/stored.txt", "two sizes"},
        {"stored entry smaller than its size", stored + 24, 1000000, 4, true, "maps/stored.txt", "two sizes"},
        {"local header beyond the end", stored + 42, 0xFFFFFFF0u, 4, true, "maps/stored.txt", "local header"},
        {"data beyond the end", deflated + 20, 0x00FFFFFFu, 4, true, "maps/sub/b.bin", "outside the file"},
        {"impossible inflated size", deflated + 24, 0xFFFFFFF0u, 4, true, "maps/sub/b.bin", "claims more"},
        {"inflated size too large", deflated + 24, 50001, 4, true, "maps/sub/b.bin", "does not inflate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a warning left by the previous case could satisfy the checks below.
        recorder.clear();
        std::string bytes = zip;
        if (c.width == 4)
            put32(bytes, c.at, c.value);
        else
            put16(bytes, c.at, c.value);
        SmartPtr<ZipArchive> archive = openBytes(bytes);
        EXPECT_EQ(static_cast<bool>(archive), c.opens);
        if (archive) {
            EXPECT_FALSE(archive->open(c.entry, FMOpen, FARead, 0));
            // The buffer holds both the real 50000 bytes and the claimed 50001, so in that case a
            // short buffer cannot be the reason for refusal.
            std::string buffer(60000, '\0');
            u32 bytesRead = 0;
            EXPECT_FALSE(archive->readFile(c.entry, buffer.data(), 60000, bytesRead));
        }
        EXPECT_TRUE(recorder.contains(c_DTWarning, "\"t.zip\"")) << "the warning names the zip";
        EXPECT_TRUE(recorder.contains(c_DTWarning, c.warning));
    }

    // Found by the fuzzer: sizes that agree with each other but not with the
    // file once made the memory stream ask for gigabytes.
    {
        recorder.clear();
        std::string bytes = zip;
        // The claimed expansion is about 128 to 1, which deflate can reach, so the ratio alone
        // gives no ground for refusal and the bounds check has to catch it.
        put32(bytes, deflated + 20, 0x00FFFFFFu);
        put32(bytes, deflated + 24, 0x7FFFFFFFu);
        SmartPtr<ZipArchive> archive = openBytes(bytes);
        ASSERT_TRUE(archive);
        EXPECT_FALSE(archive->open("maps/sub/b.bin", FMOpen, FARead, 0));
        EXPECT_TRUE(recorder.contains(c_DTWarning, "outside the file"));
    }

    // Garbage inside the deflated data.
    recorder.clear();
    std::string bytes = zip;
    const auto byteAt = [&](std::size_t at) { return static_cast<u32>(static_cast<unsigned char>(zip[at])); };
    // Three of the four offset bytes are enough while the archive stays below 16 MB.
    const u32 local = byteAt(deflated + 42) | byteAt(deflated + 43) << 8 | byteAt(deflated + 44) << 16;
    // The local header's own name and extra lengths are used, since its extra field can differ in
    // length from the central one.
    const u32 data = local + 30 + (byteAt(local + 26) | byteAt(local + 27) << 8) + (byteAt(local + 28) | byteAt(local + 29) << 8);
    // Sizes and directory stay valid, so the archive opens and the damage appears when the entry
    // is inflated.
    for (u32 i = 0; i < 200; ++i)
        bytes[data + 100 + i] = static_cast<char>(i * 37);
    SmartPtr<ZipArchive> archive = openBytes(bytes);
    ASSERT_TRUE(archive);
    EXPECT_FALSE(archive->open("maps/sub/b.bin", FMOpen, FARead, 0));
    EXPECT_TRUE(recorder.contains(c_DTWarning, "does not inflate"));
}

} // namespace
