/*
 * Builds flat archives with FlatArchiveWriter, often patches single fields in their bytes, and
 * checks what the reader makes of them. The fixture tests go from writer to bytes to the in-memory
 * disk to FlatArchiveHandler, which yields a FlatArchive whose entries are opened as streams or
 * read whole with readFile. A DebugRecorder collects the messages on the way, so a test can demand
 * one Warning, no Error or silence. The last two tests use files in a temporary directory instead.
 */
#include <gtest/gtest.h>

#include <random>

#include "base/StringUtil.h"
#include "io/FileManager.h"
#include "io/FlatArchive.h"
#include "io/FlatArchiveWriter.h"
#include "io/FlatReadStream.h"
#include "io/UnixFileSystem.h"
#include "support/CurrentDir.h"
#include "support/DebugRecorder.h"
#include "support/PatternedBytes.h"
#include "support/SparseFile.h"
#include "support/TempDir.h"
#include "ArchiveFixture.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;

namespace {

// The mount path comes from this name and is "objects/", so entries of an archive opened under it
// have to lie in that folder.
constexpr const char* c_path = "mods/m/Archives/objects.sar";

// Gives each test its own recorder, disk and handler. Members are destroyed in reverse order, so
// the recorder is still there while the handler and the disk go away.
struct ArchiveFixture : ::testing::Test {
    vhtest::DebugRecorder recorder;
    SmartPtr<vhtest::MemoryFileSystem> disk = SmartPtr<vhtest::MemoryFileSystem>::adopt(new vhtest::MemoryFileSystem);
    // Some tests replace this between cases: a handler that has reported a refusal stays quiet
    // about the same one later, which would upset a count of warnings.
    SmartPtr<FlatArchiveHandler> handler = SmartPtr<FlatArchiveHandler>::adopt(new FlatArchiveHandler);

    ArchiveFixture() { vhtest::registerStreamClasses(); }

    SmartPtr<FlatArchive> openBytes(const std::string& bytes, const std::string& path = c_path)
    {
        // The map key has forward slashes while the handler gets the path as given, so a test can
        // pass a backslashed path and the file is still found.
        disk->files[getFixPathDelimiters(path, '/')] = bytes;
        // A refused archive arrives as null, which the tests check as a false pointer. The cast
        // relies on this handler creating FlatArchive objects.
        return SmartPtr<FlatArchive>::adopt(static_cast<FlatArchive*>(handler->open(path, disk.get(), false)));
    }
    SmartPtr<FlatArchive> openWritten(const FlatArchiveWriter& writer, const std::string& path = c_path)
    {
        return openBytes(writer.build(), path);
    }
    bool warned(const std::string& fragment) const { return recorder.contains(c_DTWarning, fragment); }
};

// Overwrites four existing bytes, low byte first whatever the host's order: 0x0201 becomes 01 02
// 00 00. The string does not grow, so at + 4 must not exceed its size.
void put32(std::string& bytes, std::size_t at, u32 value)
{
    for (u32 i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// The inverse of put32: it starts at the highest byte and shifts the lower ones in behind it.
u32 get32(const std::string& bytes, std::size_t at)
{
    u32 v = 0;
    for (std::size_t i = 4; i-- > 0;)
        v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    // Without the unsigned cast a byte such as 0xF0 could be negative as a char, and its sign bits
    // would overwrite the bytes already gathered.
    return v;
}

// Takes over the reference that open returns, so the entry stream is released with the pointer. A
// refused entry gives a null pointer.
SmartPtr<INonlinearStream> openEntry(FlatArchive* archive, const std::string& name)
{
    return SmartPtr<INonlinearStream>::adopt(archive->open(name, FMOpen, FARead, 0));
}

// Entry sizes around the block size, in both storage forms.
class ArchiveRoundTrip : public ArchiveFixture, public ::testing::WithParamInterface<u32> {};

TEST_P(ArchiveRoundTrip, EntriesReadBackByteForByteWithRandomSeeks)
{
    const auto compression = static_cast<FACompression>(GetParam());
    // With blocks of 32768 bytes these are an empty entry, a tiny one, exactly one block, one
    // block and a byte, and four blocks of which the last holds 1696 bytes.
    const std::vector<std::size_t> sizes = {0, 1, 32768, 32769, 100000};
    FlatArchiveWriter writer(compression);
    // The index seeds the pattern, so each entry has its own content and the loop below can
    // rebuild the expected bytes from the index.
    for (std::size_t i = 0; i < sizes.size(); ++i)
        writer.add("objects/e" + std::to_string(i) + ".bin", vhtest::patternedBytes(sizes[i], static_cast<u32>(i)));
    SmartPtr<FlatArchive> archive = openWritten(writer);
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->getCompression(), compression);

    // A fixed seed keeps the sequence of seeks the same from run to run, so a failure can be
    // repeated.
    std::mt19937 random(1234);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE(sizes[i]);
        const std::string name = "objects/e" + std::to_string(i) + ".bin";
        const std::string expected = vhtest::patternedBytes(sizes[i], static_cast<u32>(i));
        SmartPtr<INonlinearStream> stream = openEntry(archive.get(), name);
        ASSERT_TRUE(stream);
        EXPECT_EQ(stream->getSize(), expected.size());
        EXPECT_EQ(vhtest::readAll(stream.get()), expected);
        EXPECT_EQ(stream->getAvailableBytes(), 0u);

        for (int k = 0; k < 40 && !expected.empty(); ++k) {
            // The + 1 lets the position fall on the very end of the entry, where a read has to
            // give nothing and substr still accepts the index.
            const u32 at = random() % static_cast<u32>(expected.size() + 1);
            // Up to 69999 bytes, enough to span more than two blocks or to run past the end. There
            // read has to stop short just as substr does.
            const u32 length = random() % 70000;
            ASSERT_TRUE(stream->seek(SOBegin, static_cast<i32>(at)));
            std::string got(length, '\0');
            got.resize(stream->read(got.data(), length));
            ASSERT_EQ(got, expected.substr(at, length)) << "at " << at << " length " << length;
            EXPECT_EQ(stream->getPosition(), at + got.size());
        }

        // The buffer is 10 bytes larger than the entry, so bytesRead has to report the entry's
        // size and not the buffer's.
        std::string whole(expected.size() + 10, '\0');
        u32 bytesRead = 7;
        // An empty entry opens as a stream, but readFile returns false for it, so bytesRead is
        // checked just for the other sizes.
        EXPECT_EQ(archive->readFile(name, whole.data(), static_cast<u32>(whole.size()), bytesRead),
                  !expected.empty());
        if (!expected.empty()) {
            EXPECT_EQ(bytesRead, expected.size());
            EXPECT_EQ(whole.substr(0, bytesRead), expected);
        }
    }
    EXPECT_TRUE(recorder.records().empty());
}

INSTANTIATE_TEST_SUITE_P(StoredAndLzo, ArchiveRoundTrip, ::testing::Values(0u, 1u));

TEST_F(ArchiveFixture, LzoReadCrossesBlockBoundaryAndGoesBack)
{
    const std::string data = vhtest::patternedBytes(70000, 9);
    SmartPtr<FlatArchive> archive = openWritten(FlatArchiveWriter(FACLZO).add("objects/big.bin", data));
    ASSERT_TRUE(archive);
    SmartPtr<INonlinearStream> stream = openEntry(archive.get(), "objects/big.bin");
    ASSERT_TRUE(stream);
    char buffer[100];
    // Starting 40 bytes before the block boundary, the read of 100 takes 40 bytes from the first
    // block and 60 from the second, and ends at 32828.
    ASSERT_TRUE(stream->seek(SOBegin, 32768 - 40));
    ASSERT_EQ(stream->read(buffer, 100), 100u);
    EXPECT_EQ(std::string(buffer, 100), data.substr(32768 - 40, 100));
    // From 32828 this lands on 828, back in the first block, so the reader can't go on using the
    // second block's bytes.
    ASSERT_TRUE(stream->seek(SOCurrent, -32000));
    ASSERT_EQ(stream->read(buffer, 10), 10u);
    EXPECT_EQ(std::string(buffer, 10), data.substr(32768 + 60 - 32000, 10));

    // A clone reads the table again and starts at the beginning.
    SmartPtr<IStream> clone = SmartPtr<IStream>::adopt(stream->clone());
    ASSERT_TRUE(clone);
    // The original stream now stands at 838, so a clone that took over its position would miss the
    // start of the data.
    EXPECT_EQ(vhtest::readAll(clone.get()), data);
}

TEST_F(ArchiveFixture, EntryStreamLimits)
{
    for (FACompression compression : {FACNone, FACLZO}) {
        SCOPED_TRACE(compression);
        SmartPtr<FlatArchive> archive = openWritten(FlatArchiveWriter(compression).add("objects/a.con", "0123456789"));
        ASSERT_TRUE(archive);
        SmartPtr<INonlinearStream> stream = openEntry(archive.get(), "objects/a.con");
        ASSERT_TRUE(stream);
        char buffer[32];
        // The entry has 10 bytes, and the position just behind the last one is a valid target. The
        // read there returns 0.
        EXPECT_TRUE(stream->seek(SOBegin, 10));
        EXPECT_EQ(stream->read(buffer, 5), 0u);
        EXPECT_TRUE(stream->seek(SOBegin, 6));
        EXPECT_EQ(stream->read(buffer, 32), 4u);
        EXPECT_EQ(std::string(buffer, 4), "6789");
        EXPECT_TRUE(stream->seek(SOBegin, 2));
        // A skip past the end fails but still moves: from 2 it stops at 10, the end. A failed
        // seek, in contrast, leaves the position where it was.
        EXPECT_FALSE(stream->skip(50));
        EXPECT_EQ(stream->getPosition(), 10u);
        EXPECT_TRUE(stream->seek(SOBegin, 4));
        EXPECT_TRUE(stream->skip(3));
        EXPECT_EQ(stream->getPosition(), 7u);
        EXPECT_FALSE(stream->canWrite());
    }
}

// Readers seek where the content tells them, so a seek outside an entry is a
// damaged file: a Warning naming the entry and a refusal, never an Error.
TEST_F(ArchiveFixture, SeekOutsideAnEntryIsAWarning)
{
    for (FACompression compression : {FACNone, FACLZO}) {
        SCOPED_TRACE(compression);
        // The recorder is emptied for each storage form, so the warnings checked below come from
        // this round and not from the one before.
        recorder.clear();
        SmartPtr<FlatArchive> archive = openWritten(FlatArchiveWriter(compression).add("objects/a.con", "0123456789"));
        ASSERT_TRUE(archive);
        // The stored entry's own stream, without the buffered stream that
        // checks seeks before it.
        SmartPtr<INonlinearStream> stream =
            compression == FACNone ? SmartPtr<INonlinearStream>::adopt(
                                   new FlatReadStream(*archive, *archive->getFile("objects/a.con"), "objects/a.con"))
                             : openEntry(archive.get(), "objects/a.con");
        ASSERT_TRUE(stream);
        if (compression == FACLZO) {
            // A write to the LZO read stream is turned down with 0 bytes. It comes before the
            // check for errors, so it also has to pass without an Error.
            EXPECT_EQ(stream->write("xx", 2), 0u);
        }
        ASSERT_TRUE(stream->seek(SOBegin, 4));
        // Offset 11 is one past the permitted end of 10, and -5 from position 4 would give -1.
        // Both must leave the position at 4.
        EXPECT_FALSE(stream->seek(SOBegin, 11));
        EXPECT_FALSE(stream->seek(SOCurrent, -5));
        EXPECT_EQ(stream->getPosition(), 4u);
        EXPECT_TRUE(warned("Seek failed, origin: 0, offset: 11"));
        EXPECT_TRUE(warned("Seek failed, origin: 1, offset: -5"));
        EXPECT_TRUE(warned("\"objects/a.con\""));
        EXPECT_TRUE(warned(c_path));
        EXPECT_TRUE(recorder.texts(c_DTError).empty());
    }

    // An unknown compression reaches writeFile the same way.
    SmartPtr<FlatArchive> archive = openWritten(FlatArchiveWriter().add("objects/a.con", "a"));
    ASSERT_TRUE(archive);
    // The archive was opened with a known compression, so the bad value is first met when
    // writeFile has to choose a storage form.
    archive->setCompression(static_cast<FACompression>(7));
    EXPECT_FALSE(archive->writeFile("objects/b.con", "b", 1, true));
    EXPECT_TRUE(warned("Unsupported compression: 7"));
    EXPECT_TRUE(recorder.texts(c_DTError).empty());
}

TEST_F(ArchiveFixture, MountPathFollowsTheArchiveName)
{
    // The mount path is the part after "Archives/", or the whole path if there is no such folder,
    // without the extension and cut at the first underscore. The cut also applies to a folder
    // name: "my_2nd/x" becomes "my", and the file's own name is lost.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"mods/m/Archives/objects.sar", "objects/"},
        {"mods/m/Archives/texture_001.sar", "texture/"},
        {"mods/m/Archives/sub/part_2.sar", "sub/part/"},
        {"data\\extra.sar", "data/extra/"},
        {"Archives/my_2nd/x.sar", "my/"},
    };
    for (const auto& [path, mount] : cases) {
        SCOPED_TRACE(path);
        // The entry is placed under the expected mount path, because an archive with an entry
        // outside it is refused and would not open here.
        SmartPtr<FlatArchive> archive = openWritten(FlatArchiveWriter().add(mount + "a.con", "a"), path);
        ASSERT_TRUE(archive);
        EXPECT_EQ(archive->getMountPath(), mount);
        std::string full;
        EXPECT_TRUE(archive->getFullFileName(full));
        // The full name keeps the path as it was given, apart from the slashes.
        EXPECT_EQ(full, getFixPathDelimiters(path, '/'));
    }
}

TEST_F(ArchiveFixture, NamesAreNormalisedAndCompareWithoutCase)
{
    FlatArchiveWriter writer;
    // The first two names differ in case alone, so they are one entry to the archive. The contents
    // and the times 5 and 7 show which record wins.
    writer.add("Objects/a.con", "first", 5).add("objects/A.CON", "second", 7).add("objects/sub/b.con", "b");
    SmartPtr<FlatArchive> archive = openWritten(writer);
    ASSERT_TRUE(archive);
    // Covers backslashes, a doubled slash, a leading slash and a parent segment that stays inside
    // the tree. A lookup accepts such spellings, while a leading slash in an archive's own
    // directory gets the archive refused.
    for (const char* name : {"OBJECTS\\a.CON", "objects//a.con", "/objects/a.con", "objects/tmp/../a.con"}) {
        SCOPED_TRACE(name);
        SmartPtr<INonlinearStream> stream = openEntry(archive.get(), name);
        ASSERT_TRUE(stream);
        EXPECT_EQ(vhtest::readAll(stream.get()), "second");
    }
    EXPECT_FALSE(archive->fileExists("objects/missing.con"));
    // The entry exists, so the refusal is due to the mode: an open that might create a file is not
    // served from the archive.
    EXPECT_FALSE(archive->open("objects/a.con", FMOpenOrCreate, FARead, 0));

    // One entry remains: the first spelling with the later record.
    FileInfoList all;
    ASSERT_EQ(archive->findFiles("", true, all), 2);
    EXPECT_EQ(all[0].name, "Objects/a.con");
    // The size of 6 is that of "second", although the name is still spelled as in the first
    // record.
    EXPECT_EQ(all[0].size, 6u);
    EXPECT_EQ(all[0].writeTime, 7);
    EXPECT_EQ(all[1].name, "objects/sub/b.con");

    FileInfo info;
    ASSERT_TRUE(archive->getFileInfo("OBJECTS/A.con", info));
    // getFileInfo returns the name as the caller spelled it, unlike findFiles, which gives the
    // archive's spelling.
    EXPECT_EQ(info.name, "OBJECTS/A.con");
    EXPECT_EQ(info.createTime, 7);
    EXPECT_EQ(info.accessTime, 0);
    // Zero means that the entry is stored uncompressed, not that it is missing or empty.
    EXPECT_EQ(archive->getCompressedSize("objects/a.con"), 0u);
}

TEST_F(ArchiveFixture, ListingGivesEachFolderOnce)
{
    FlatArchiveWriter writer(FACLZO);
    writer.add("objects/a/b.con", "bb").add("objects/a/c.con", "ccc").add("objects/d.con", "dddd");
    SmartPtr<FlatArchive> archive = openWritten(writer);
    ASSERT_TRUE(archive);
    FileInfoList out;
    // Without recursion, the two files below "a" are folded into one folder item, and names are
    // relative to the folder asked for.
    ASSERT_EQ(archive->findFiles("objects/", false, out), 2);
    EXPECT_EQ(out[0].name, "a");
    EXPECT_TRUE(out[0].isDirectory);
    EXPECT_EQ(out[0].size, 2u);
    EXPECT_EQ(out[1].name, "d.con");
    EXPECT_FALSE(out[1].isDirectory);
    EXPECT_EQ(out[1].size, 4u);
    ASSERT_EQ(archive->findFiles("OBJECTS/A/", true, out), 2);
    EXPECT_EQ(out[1].name, "c.con");
    // LZO entries report their stored size separately.
    EXPECT_GT(archive->getCompressedSize("objects/d.con"), 4u);
}

TEST_F(ArchiveFixture, ArchiveKindIdentifier)
{
    // Builds and opens an archive that differs in its identifier alone. The archive is released at
    // once; just the outcome is kept.
    const auto opens = [&](u32 identifier) {
        return static_cast<bool>(openWritten(FlatArchiveWriter(FACNone, identifier).add("objects/a.con", "a")));
    };
    EXPECT_TRUE(opens(0x5A3C9E01u));
    EXPECT_TRUE(opens(0x5A3C9E02u));
    EXPECT_FALSE(opens(0x5A3C9F01u));
    // The check is asked about identifiers that are not accepted by themselves. With it set, the
    // kind refused a moment ago opens, even with the same handler and path.
    FlatArchive::setExpansionCheck([](u32 id) { return id == 0x5A3C9F01u; });
    EXPECT_TRUE(opens(0x5A3C9F01u));
    EXPECT_FALSE(opens(0x5A3C9F03u));
    // The check is static and outlives this test, so it is removed again. The expectations above
    // don't end the test when they fail, so this line is reached.
    FlatArchive::setExpansionCheck(nullptr);
    EXPECT_TRUE(warned("unknown archive kind 0x5A3C9F03"));
    EXPECT_TRUE(warned(c_path));
}

// Each case damages a valid archive; every one must be refused with a Warning
// that names the archive, and nothing may read outside the file.
TEST_F(ArchiveFixture, DamagedArchivesAreRefusedWithAWarning)
{
    FlatArchiveWriter writer;
    writer.add("objects/a.con", "alpha").add("objects/b.con", "beta");
    const std::string good = writer.build();
    // layout() is read after build(), once the offsets of the finished bytes are known.
    const u32 directory = writer.layout().directoryOffset;
    // The record holds the stored size at + 0, the size at + 4 and the offset at + 8. The cases
    // below patch these fields.
    const std::size_t firstRecord = directory + 4 + 4 + 13; // after the count, length and "objects/a.con"

    struct Case {
        const char* what;
        std::string bytes;
        const char* warning;
    };
    std::vector<Case> cases;
    cases.push_back({"header cut short", good.substr(0, 100), "header cut short"});
    std::string b = good;
    // The header starts with the directory offset. Pointing it at the file size leaves no byte for
    // the directory.
    put32(b, 0, static_cast<u32>(good.size()));
    cases.push_back({"directory beyond the end", b, "directory offset"});
    b = good;
    put32(b, directory, 0xFFFFFFF0u);
    cases.push_back({"huge entry count", b, "entry count"});
    // Ten bytes of the first record remain, so the stored size and the size are there but the
    // offset is cut in half.
    cases.push_back({"directory cut in a record", good.substr(0, firstRecord + 10), "refused"});
    // The directory ends with the count of freed records, here the last four bytes of the file.
    cases.push_back({"directory without freed count", good.substr(0, good.size() - 4), "cut short"});
    b = good;
    put32(b, directory + 4, 0x7FFFFFF0u);
    cases.push_back({"huge name length", b, "name length"});
    b = good;
    // As a signed number this is -1, which would slip past a check for an upper limit alone.
    put32(b, directory + 4, 0xFFFFFFFFu);
    cases.push_back({"negative name length", b, "name length"});
    b = good;
    put32(b, firstRecord, 0x10000u);
    cases.push_back({"entry beyond the end", b, "lies outside the file"});
    b = good;
    // With the stored size of 5 the end of the entry wraps to 1 in 32 bits, so comparing that sum
    // with the file size would let it through.
    put32(b, firstRecord + 8, 0xFFFFFFFCu);
    cases.push_back({"entry offset wraps", b, "lies outside the file"});
    b = good;
    put32(b, good.size() - 4, 0x40000000u);
    cases.push_back({"huge freed count", b, "freed record count"});
    b = good;
    put32(b, 4, 2);
    cases.push_back({"unknown compression", b, "unknown compression 2"});
    // From here on the bytes are well formed and the names are at fault: outside "objects/",
    // climbing out of it, or absolute.
    cases.push_back({"entry outside the mount path", FlatArchiveWriter().add("other/x.con", "x").build(), "mount path"});
    cases.push_back({"entry at the top level", FlatArchiveWriter().add("x.con", "x").build(), "mount path"});
    cases.push_back({"entry with a parent segment", FlatArchiveWriter().add("objects/../../etc/x", "x").build(), "leaves"});
    cases.push_back({"backslashed parent segment", FlatArchiveWriter().add("objects\\..\\x", "x").build(), "leaves"});
    cases.push_back({"absolute entry", FlatArchiveWriter().add("/objects/x.con", "x").build(), "absolute"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.clear();
        // A new handler has no memory of refusals from earlier cases, so each case has to produce
        // its own single warning.
        handler = SmartPtr<FlatArchiveHandler>::adopt(new FlatArchiveHandler);
        EXPECT_FALSE(openBytes(c.bytes));
        EXPECT_EQ(recorder.texts(c_DTWarning).size(), 1u);
        EXPECT_TRUE(warned(c_path)) << "the warning names the file";
        EXPECT_TRUE(warned(c.warning));
        EXPECT_FALSE(recorder.contains(c_DTError, ""));
    }
}

TEST_F(ArchiveFixture, DamagedLzoEntriesAreRefused)
{
    const std::string data = vhtest::patternedBytes(40000, 3);
    FlatArchiveWriter writer(FACLZO);
    writer.add("objects/a.bin", data);
    const std::string good = writer.build();
    // An LZO entry starts with a block count, then a 12-byte table row per block: compressed size,
    // size and offset. The 40000 bytes make two blocks, of 32768 and 7232 bytes.
    const u32 region = writer.layout().entryOffsets[0];

    std::string b = good;
    put32(b, region, 0x20000000u);
    SmartPtr<FlatArchive> archive = openBytes(b);
    // The block table is read when the entry is opened, not when the archive is, so damage inside
    // an entry does not stop the mount.
    ASSERT_TRUE(archive) << "the directory itself is sound";
    EXPECT_FALSE(openEntry(archive.get(), "objects/a.bin"));
    EXPECT_TRUE(warned("block count"));
    u32 bytesRead = 0;
    std::string out(data.size(), '\0');
    EXPECT_FALSE(archive->readFile("objects/a.bin", out.data(), static_cast<u32>(out.size()), bytesRead));

    struct Case {
        const char* what;
        std::size_t at;
        u32 value;
        const char* warning;
    };
    // The first three cases patch the first block's row, the fourth the second block's size: 32768
    // + 7000 is 39768, short of the 40000 bytes the directory lists.
    const Case cases[] = {
        {"block larger than the buffer", region + 4 + 4, 40000, "out of range"},
        {"compressed bytes beyond the entry", region + 4, 0x00100000u, "out of range"},
        {"block offset beyond the entry", region + 4 + 8, 0xFFFFFFF0u, "out of range"},
        {"blocks short of the entry", region + 4 + 12 + 4, 7000, "do not cover"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.clear();
        handler = SmartPtr<FlatArchiveHandler>::adopt(new FlatArchiveHandler);
        b = good;
        put32(b, c.at, c.value);
        archive = openBytes(b);
        ASSERT_TRUE(archive);
        EXPECT_FALSE(openEntry(archive.get(), "objects/a.bin"));
        EXPECT_TRUE(warned(c.warning));
        EXPECT_TRUE(warned(c_path));
    }

    // Garbage in the second block: the first block still reads, then the
    // read stops at the damage.
    recorder.clear();
    b = good;
    // Block offsets count from the end of the table, which is 4 bytes of count and two rows of 12.
    // The second block's own offset is read from its row.
    const u32 secondBlock = region + 4 + 24 + get32(good, region + 4 + 12 + 8);
    for (u32 i = 0; i < 64; ++i)
        b[secondBlock + i] = static_cast<char>(0xFF - i);
    archive = openBytes(b);
    ASSERT_TRUE(archive);
    SmartPtr<INonlinearStream> stream = openEntry(archive.get(), "objects/a.bin");
    // The table is intact, so the entry opens; the damage shows when the second block is
    // decompressed.
    ASSERT_TRUE(stream);
    std::string got(data.size(), '\0');
    // A short count is the one sign of failure the caller gets from read: the 32768 bytes of the
    // first block and nothing from the second.
    EXPECT_EQ(stream->read(got.data(), static_cast<u32>(got.size())), 32768u);
    EXPECT_EQ(got.substr(0, 32768), data.substr(0, 32768));
    EXPECT_TRUE(warned("does not decompress"));
}

// The server mounts its archives again when the level loads, and content
// opens an entry many times: each refusal is reported once, naming the
// archive (and the entry), and every open is refused.
TEST_F(ArchiveFixture, EachRefusalIsReportedOnce)
{
    const std::size_t sizeField = 4 + 4 + 13 + 4; // after the count, the length, "objects/a.con" and storedSize
    FlatArchiveWriter storedWriter;
    std::string stored = storedWriter.add("objects/a.con", "alpha").add("objects/b.con", "beta").build();
    // The first entry now lists 9 bytes while "alpha" is stored in 5. The second entry is
    // untouched and has to stay readable.
    put32(stored, storedWriter.layout().directoryOffset + sizeField, 9);
    FlatArchiveWriter lzoWriter(FACLZO);
    std::string lzo = lzoWriter.add("objects/a.con", "alpha").add("objects/b.con", "beta").build();
    put32(lzo, lzoWriter.layout().directoryOffset + sizeField, 9);
    std::string unknown = FlatArchiveWriter().add("objects/a.con", "alpha").build();
    put32(unknown, 4, 2);

    struct Case {
        const char* what;
        // A reference, so the strings built above have to outlive the cases.
        const std::string& bytes;
        const char* warning;
    };
    const Case cases[] = {
        {"stored entry of two sizes", stored, "entry \"objects/a.con\" refused: it is stored in 5 bytes but lists 9"},
        {"LZO entry of two sizes", lzo, "entry \"objects/a.con\" refused: blocks do not cover the entry"},
        {"unknown compression", unknown, "refused: unknown compression 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.clear();
        handler = SmartPtr<FlatArchiveHandler>::adopt(new FlatArchiveHandler);
        // The second mount goes through the same handler, which has to remember what the first one
        // reported.
        for (int mount = 0; mount < 2; ++mount) {
            SmartPtr<FlatArchive> archive = openBytes(c.bytes);
            // An archive with unknown compression is refused as a whole, so there are no entries
            // to try; its two mounts still have to give one warning.
            if (!archive)
                continue;
            for (int open = 0; open < 3; ++open)
                EXPECT_FALSE(openEntry(archive.get(), "objects/a.con"));
            char buffer[16];
            u32 got = 0;
            // Other spelling and another way in, but the same entry, so it must not add a second
            // warning.
            EXPECT_FALSE(archive->readFile("Objects/A.con", buffer, sizeof(buffer), got));
            SmartPtr<INonlinearStream> sound = openEntry(archive.get(), "objects/b.con");
            ASSERT_TRUE(sound) << "the other entries stay";
            EXPECT_EQ(vhtest::readAll(sound.get()), "beta");
        }
        const std::vector<std::string> warnings = recorder.texts(c_DTWarning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(std::string("Archive \"") + c_path + "\" "), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    }
}

// writeFile appends after the data area, aligned, and the entry reads back
// through the archive's own streams in both storage forms.
TEST_F(ArchiveFixture, WrittenEntriesReadBack)
{
    // 100000 bytes in four blocks: patterned ones, one that turns into a run of the same letter,
    // and a last one made of that run alone.
    const std::string data = vhtest::patternedBytes(70000, 11) + std::string(30000, 'z');
    for (FACompression compression : {FACNone, FACLZO}) {
        SCOPED_TRACE(compression);
        SmartPtr<FlatArchive> archive = openWritten(FlatArchiveWriter(compression).add("objects/a.con", "abc"));
        ASSERT_TRUE(archive);
        // Taken before the write, because writeFile moves the end of the data area.
        const u32 end = archive->getEntriesOffset();
        archive->setAlignment(32);
        ASSERT_TRUE(archive->writeFile("objects\\new.bin", data.data(), static_cast<u32>(data.size()), true));
        const FlatArchive::File* file = archive->getFile("objects/new.bin");
        ASSERT_TRUE(file);
        // With the alignment set to 32, the entry is expected on a multiple of 64. If the old end
        // were 200, it would start at 256 after 56 fill bytes.
        EXPECT_EQ(file->offset % 64, 0u);
        EXPECT_LT(file->offset - end, 64u);
        std::string fill(file->offset - end, '\0');
        ASSERT_TRUE(archive->readAt(end, fill.data(), static_cast<u32>(fill.size())));
        // The gap before the entry is filled with 0xDE bytes, not left with whatever was there.
        EXPECT_EQ(fill, std::string(fill.size(), '\xDE'));
        EXPECT_EQ(archive->getEntriesOffset(), file->offset + file->storedSize);
        EXPECT_EQ(file->uncompressedSize, data.size());
        EXPECT_EQ(archive->getCompressedSize("objects/new.bin"), compression == FACLZO ? file->storedSize : 0u);
        SmartPtr<INonlinearStream> stream = openEntry(archive.get(), "objects/new.bin");
        ASSERT_TRUE(stream);
        // The in-memory disk hands out copies, so the new bytes exist in the archive's open stream
        // and not in disk->files.
        EXPECT_EQ(vhtest::readAll(stream.get()), data);
    }
    EXPECT_TRUE(recorder.records().empty());
}

TEST_F(ArchiveFixture, CloseWaitsForTheLastEntryStream)
{
    SmartPtr<FlatArchive> archive = openWritten(FlatArchiveWriter().add("objects/a.con", "abc"));
    ASSERT_TRUE(archive);
    SmartPtr<INonlinearStream> first = openEntry(archive.get(), "objects/a.con");
    SmartPtr<INonlinearStream> second = openEntry(archive.get(), "objects/a.con");
    // Two entry streams still read from the archive's file, so closing it now is put off until
    // both are released.
    archive->closeFile();
    EXPECT_TRUE(archive->getStream());
    first.reset();
    EXPECT_TRUE(archive->getStream());
    EXPECT_EQ(vhtest::readAll(second.get()), "abc");
    second.reset();
    EXPECT_FALSE(archive->getStream());

    // The next entry stream opens the file again.
    const int opens = disk->opens;
    // The archive object survives the close and keeps its directory, so an entry can be opened
    // without mounting the archive again.
    SmartPtr<INonlinearStream> again = openEntry(archive.get(), "objects/a.con");
    ASSERT_TRUE(again);
    EXPECT_EQ(disk->opens, opens + 1);
    EXPECT_EQ(vhtest::readAll(again.get()), "abc");
}

TEST_F(ArchiveFixture, ScrambledEntryStreamXorsByFileOffset)
{
    // Entry bytes already scrambled by their place in the file read back plain.
    FlatArchiveWriter writer;
    // The 64 zero bytes reserve room; the scrambled text is put over the first 21 of them below.
    writer.add("objects/a.con", std::string(0x40, '\0'));
    std::string bytes = writer.build();
    const u32 region = writer.layout().entryOffsets[0];
    const std::string plain = "scrambled by position";
    for (std::size_t i = 0; i < plain.size(); ++i)
        bytes[region + i] = static_cast<char>(static_cast<unsigned char>(plain[i]) ^ ((region + i) & 0xFF));
    SmartPtr<FlatArchive> archive = openBytes(bytes);
    ASSERT_TRUE(archive);
    FlatArchive::File* file = archive->getFile("objects/a.con");
    ASSERT_TRUE(file);
    SmartPtr<INonlinearStream> stream =
        SmartPtr<INonlinearStream>::adopt(new FlatXORReadStream(*archive, *file, "objects/a.con"));
    // Starting at 3 shows that the key follows the position: a key counted from the first byte
    // read would give wrong text.
    ASSERT_TRUE(stream->seek(SOBegin, 3));
    char buffer[64];
    ASSERT_EQ(stream->read(buffer, static_cast<u32>(plain.size() - 3)), plain.size() - 3);
    EXPECT_EQ(std::string(buffer, plain.size() - 3), plain.substr(3));
    // Unlike the LZO stream's refusal, a write here is also reported as an Error.
    EXPECT_EQ(stream->write("x", 1), 0u);
    EXPECT_TRUE(recorder.contains(c_DTError, "cant write in Read modeXORArch"));
}

// The whole road: the start-up's file manager mounts an archive written to
// disk and serves its entries.
TEST(ArchiveOnDisk, FileManagerServesMountedArchive)
{
    vhtest::DebugRecorder recorder;
    vhtest::registerStreamClasses();
    vhtest::TempDir dir;
    // Declared after the directory and so destroyed before it: the process leaves the directory
    // before that is cleaned up.
    vhtest::CurrentDir cwd(dir.path());
    ASSERT_TRUE(dir.write("mods/m/archives/objects.sar", ""));
    ASSERT_TRUE(FlatArchiveWriter(FACLZO).add("objects/a.con", "from archive\n").write(dir / "mods/m/archives/objects.sar"));

    SmartPtr<FileManager> fm = SmartPtr<FileManager>::adopt(new FileManager);
    // The temporary pointer gives up its reference at the end of the statement, so the file
    // manager has to hold one of its own. The same goes for the handler in the next line.
    fm->setBaseSystem(SmartPtr<IFileSystem>::adopt(new UnixFileSystem).get());
    fm->addArchiveHandler(SmartPtr<FlatArchiveHandler>::adopt(new FlatArchiveHandler).get());
    // The folder on disk is "archives" in lower case, so this also needs a lookup that ignores
    // case on a file system that may not.
    ASSERT_TRUE(fm->addArchive("mods/m/Archives", "objects.sar"));
    SmartPtr<INonlinearStream> stream = SmartPtr<INonlinearStream>::adopt(fm->open("Objects/A.con", FMOpen, FARead, 0));
    ASSERT_TRUE(stream);
    EXPECT_TRUE(FileManager::mOpenArchive);
    EXPECT_EQ(vhtest::readAll(stream.get()), "from archive\n");
    FileInfo info;
    EXPECT_TRUE(fm->getFileInfo("objects/a.con", info));
    // The size is that of the plain text, 13 bytes with the newline, although the entry is stored
    // as LZO.
    EXPECT_EQ(info.size, 13u);
}

// Offsets are 32-bit: an archive of 3 GiB (sparse) whose entry and directory
// lie past 2 GiB is read like any other.
TEST(ArchiveOnDisk, EntriesPastTwoGiBAreServed)
{
    vhtest::DebugRecorder recorder;
    vhtest::registerStreamClasses();
    vhtest::TempDir dir;
    vhtest::CurrentDir cwd(dir.path());
    FlatArchiveWriter writer;
    const std::string bytes = writer.add("objects/far.con", "far away").build();
    const u32 region = writer.layout().entryOffsets[0];
    const u32 directory = writer.layout().directoryOffset;
    // About 2.25 GiB, above 0x7FFFFFFF, so an offset held in a signed 32-bit number would turn
    // negative.
    const u32 farRegion = 0x90000000u;
    // Entry and directory keep their distance from each other; both just move up together.
    const u32 farDirectory = farRegion + (directory - region);
    std::string header = bytes.substr(0, region);
    put32(header, 0, farDirectory);
    std::string listing = bytes.substr(directory);
    // The offset field of the first record: after the count, the name length, the 15 characters of
    // "objects/far.con", the stored size and the size.
    put32(listing, 4 + 4 + 15 + 8, farRegion);
    // The three pieces are written at their new places in a file of 3 GiB, so the directory is not
    // at the end of the file here.
    ASSERT_TRUE(vhtest::writeSparse(dir / "objects.sar", 0xC0000000u,
                                    {{0, header}, {farRegion, bytes.substr(region, directory - region)},
                                     {farDirectory, listing}}));

    SmartPtr<FlatArchiveHandler> handler = SmartPtr<FlatArchiveHandler>::adopt(new FlatArchiveHandler);
    SmartPtr<UnixFileSystem> disk = SmartPtr<UnixFileSystem>::adopt(new UnixFileSystem);
    SmartPtr<FlatArchive> archive =
        SmartPtr<FlatArchive>::adopt(static_cast<FlatArchive*>(handler->open("objects.sar", disk.get(), false)));
    ASSERT_TRUE(archive);
    SmartPtr<INonlinearStream> stream = openEntry(archive.get(), "objects/far.con");
    ASSERT_TRUE(stream);
    EXPECT_EQ(vhtest::readAll(stream.get()), "far away");
    char buffer[16];
    u32 bytesRead = 0;
    // readFile is checked besides the stream, since both have to reach the far offset.
    EXPECT_TRUE(archive->readFile("objects/far.con", buffer, sizeof(buffer), bytesRead));
    EXPECT_EQ(std::string(buffer, bytesRead), "far away");
    EXPECT_TRUE(recorder.records().empty());
}

} // namespace
