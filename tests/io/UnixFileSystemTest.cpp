/*
 * Runs the Unix file system and its streams on real files. Each test works in a temporary folder
 * that is also the current folder, so relative names are enough. Files are prepared by helpers or
 * direct system calls, the file system acts on them, and the result is checked on the disk again
 * by other means. The two sides treat names differently: the file system lowers their case, while
 * helpers and system calls take them as written. A recorder collects warnings where a failure has
 * to name its file.
 */
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "base/SmartPtr.h"
#include "io/UnixFileStream.h"
#include "io/UnixFileSystem.h"
#include "support/CurrentDir.h"
#include "support/DebugRecorder.h"
#include "support/FifoGuard.h"
#include "support/FileSizeLimit.h"
#include "support/RestOf.h"
#include "support/SparseFile.h"
#include "support/TempDir.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;

namespace {

// The member order matters: the current folder is set from the temporary one's path, so the latter
// must be built first, and it is destroyed last.
struct DiskFixture {
    vhtest::TempDir temp;
    vhtest::CurrentDir here{temp.path()};
    SmartPtr<UnixFileSystem> fs = SmartPtr<UnixFileSystem>::adopt(new UnixFileSystem);

    // A failed open gives an empty pointer, so tests can check the result as a bool.
    SmartPtr<INonlinearStream> open(const std::string& name, FileMode mode, FileAccess access, u32 flags = 0)
    {
        return SmartPtr<INonlinearStream>::adopt(fs->open(name, mode, access, flags));
    }
    // Folders get a trailing slash, so one comparison of strings checks name, kind and order
    // together.
    std::vector<std::string> names(const std::string& directory, bool recursive)
    {
        FileInfoList list;
        fs->findFiles(directory, recursive, list);
        std::vector<std::string> out;
        for (const FileInfo& i : list)
            out.push_back(i.name + (i.isDirectory ? "/" : ""));
        return out;
    }
    // Keeps only the permission bits. A missing file gives 0, which no test expects as a mode.
    static unsigned modeOf(const std::string& path)
    {
        struct stat st;
        return stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
    }
};

} // namespace

TEST(UnixFileSystemTest, PathsAreLowerCased)
{
    DiskFixture f;
    ASSERT_TRUE(f.temp.write("objects/tank.con", "tank"));
    ASSERT_TRUE(f.temp.write("objects/Jeep.con", "jeep"));
    auto s = f.open("Objects\\Tank.CON", FMOpen, FARead);
    ASSERT_TRUE(s);
    EXPECT_EQ(vhtest::restOf(s), "tank");
    EXPECT_FALSE(f.open("objects/Jeep.con", FMOpen, FARead)); // looked for as jeep.con
    EXPECT_TRUE(f.fs->fileExists("OBJECTS/TANK.con"));
    EXPECT_FALSE(f.fs->fileExists("objects/Jeep.con"));

    FileInfo info;
    // A value that is not the real size shows that the successful call fills it in.
    info.size = 77;
    EXPECT_TRUE(f.fs->getFileInfo("Objects/Tank.con", info));
    EXPECT_EQ(info.name, "objects/tank.con");
    EXPECT_EQ(info.size, 4u);
    EXPECT_FALSE(info.isDirectory);
    EXPECT_FALSE(f.fs->getFileInfo("objects/none.con", info));
    EXPECT_EQ(info.name, "");
    EXPECT_EQ(info.writeTime, 0);
    EXPECT_EQ(info.size, 4u); // the size is not touched
}

TEST(UnixFileSystemTest, OpenModesAndStreamKinds)
{
    DiskFixture f;
    ASSERT_TRUE(f.temp.write("data.bin", std::string(300, 'd')));
    struct Case {
        FileMode mode;
        FileAccess access;
        u32 flags;
        bool buffered;
    };
    // Only a plain open for reading with no flags gives the buffered stream. Either flag, write
    // access or the open-or-create mode gives an unbuffered one.
    const Case cases[] = {{FMOpen, FARead, 0, true},     {FMOpen, FARead, 1, false}, {FMOpen, FARead, 2, false},
                          {FMOpen, FAReadWrite, 0, false}, {FMOpenOrCreate, FARead, 0, false}};
    for (const Case& c : cases) {
        auto s = f.open("data.bin", c.mode, c.access, c.flags);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->queryInterface(IID_IBufferedStream) != nullptr, c.buffered) << c.mode << c.access << c.flags;
        EXPECT_EQ(s->getSize(), 300u);
    }
    // Values outside the known modes and kinds of access are refused although the file exists.
    EXPECT_FALSE(f.open("data.bin", static_cast<FileMode>(4), FARead));
    EXPECT_FALSE(f.open("data.bin", FMOpen, static_cast<FileAccess>(3)));
    EXPECT_FALSE(f.open("missing.bin", FMOpen, FARead));
    EXPECT_FALSE(f.open("data.bin", FMCreateNew, FAWrite)); // exists

    // Create modes make missing folders; open-or-create does not. New files are 0600.
    auto created = f.open("A/b/C.txt", FMCreate, FAWrite);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->write("hi", 2), 2u);
    // The folder part of the name is lowered as well: A/b/C.txt ends up as a/b/c.txt.
    EXPECT_EQ(DiskFixture::modeOf("a/b/c.txt"), 0600u);
    EXPECT_EQ(DiskFixture::modeOf("a/b"), 0700u);
    EXPECT_FALSE(f.open("x/y.txt", FMOpenOrCreate, FAWrite));
    // Without a folder in the name the same mode succeeds, so the failure above comes from the
    // missing folder x.
    EXPECT_TRUE(f.open("x2.txt", FMOpenOrCreate, FAWrite));
}

TEST(UnixFileSystemTest, StreamOperations)
{
    DiskFixture f;
    // The letter at position i is 'a' plus i modulo 26, so a wrong offset shows in what is read.
    // Position 26 holds 'a' again.
    std::string content;
    for (int i = 0; i < 200; ++i)
        content += static_cast<char>('a' + i % 26);
    ASSERT_TRUE(f.temp.write("s.bin", content));

    auto writeOnly = f.open("s.bin", FMOpen, FAWrite);
    char buffer[16];
    // The wrong direction transfers 0 bytes and reports no other error.
    EXPECT_EQ(writeOnly->read(buffer, 4), 0u);
    EXPECT_FALSE(writeOnly->canRead());
    auto readOnly = f.open("s.bin", FMOpen, FARead, 2);
    EXPECT_EQ(readOnly->write("x", 1), 0u);
    EXPECT_FALSE(readOnly->canWrite());

    ASSERT_TRUE(readOnly->seek(SOBegin, 100));
    auto copy = SmartPtr<IStream>::adopt(readOnly->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->read(buffer, 1), 1u);
    EXPECT_EQ(buffer[0], content[0]); // the clone starts at 0
    // The clone has read a byte by now, so the two streams do not share a position.
    EXPECT_EQ(readOnly->getPosition(), 100u);

    // Seeks stay within the file, so the bytes left never wrap around.
    EXPECT_FALSE(readOnly->seek(SOBegin, 201));
    // The file has 200 bytes. Position 200 is allowed as the end, and the refused skip would have
    // led from 100 to 201. Refused moves leave the position alone.
    EXPECT_FALSE(readOnly->seek(SOEnd, 1));
    EXPECT_FALSE(readOnly->skip(101));
    EXPECT_EQ(readOnly->getPosition(), 100u);
    EXPECT_TRUE(readOnly->seek(SOEnd, 0));
    EXPECT_EQ(readOnly->getAvailableBytes(), 0u);
    EXPECT_EQ(readOnly->read(buffer, 4), 0u);

    // Transfers at an offset do not move the position.
    auto* async = static_cast<IAsyncStream*>(readOnly->queryInterface(IID_IAsyncStream));
    ASSERT_NE(async, nullptr);
    ASSERT_TRUE(readOnly->seek(SOBegin, 7));
    // Offset 26 is the start of the second alphabet, hence "abc". The transfer is already complete
    // when the call returns, and the caller releases the result after ending it.
    IAsyncResult* r = async->beginRead(buffer, 26, 3);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isCompleted());
    EXPECT_EQ(async->endRead(r), 0u);
    r->release();
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_EQ(readOnly->getPosition(), 7u);
    EXPECT_EQ(async->beginRead(buffer, 500, 3), nullptr); // nothing there
    EXPECT_EQ(async->beginWrite("x", 0, 1), nullptr);     // read-only
}

// Positions hold 4 GiB. A sparse file of 3 GiB with bytes marked on both sides
// of 2 GiB is walked with relative seeks and skips, through the read-ahead and
// on the descriptor itself.
TEST(UnixFileSystemTest, RelativeSeeksAndSkipsCrossTwoGiB)
{
    DiskFixture f;
    constexpr u32 size = 0xC0000000u;
    constexpr u32 high = 0x90000010u;
    // Three marks in a file that otherwise reads as zeros: L near the start, H above 2 GiB and E
    // on the last byte.
    ASSERT_TRUE(vhtest::writeSparse(f.temp / "big.bin", size, {{0x10, "L"}, {high, "H"}, {size - 1, "E"}}));
    // As the open modes test shows, 0 gives the buffered stream and 2 the unbuffered one; both
    // must walk the same path.
    for (u32 flags : {0u, 2u}) {
        SCOPED_TRACE(flags);
        SmartPtr<INonlinearStream> s = f.open("big.bin", FMOpen, FARead, flags);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->getSize(), size);
        // A failed read gives '?', which is none of the marks, so it cannot pass for a hit.
        const auto next = [&] {
            char c = 0;
            return s->read(&c, 1) == 1 ? c : '?';
        };
        ASSERT_TRUE(s->seek(SOBegin, 0x10));
        EXPECT_EQ(next(), 'L');
        // Reading L left the position at 0x11. The largest signed step leads from there to
        // 0x80000010, past 2 GiB, and the skip below then lands on H at 0x90000010.
        ASSERT_TRUE(s->seek(SOCurrent, 0x7FFFFFFF));
        EXPECT_EQ(s->getPosition(), 0x80000010u);
        ASSERT_TRUE(s->skip(0x10000000u));
        EXPECT_EQ(next(), 'H');
        // Reading H left the position at 0x90000011. The most negative step leads back to
        // 0x10000011, and its size cannot be had by negating it in 32 bits.
        ASSERT_TRUE(s->seek(SOCurrent, INT32_MIN));
        EXPECT_EQ(s->getPosition(), high + 1 - 0x80000000u);
        // Goes back by 0x10000001, from 0x10000011 to the L at 0x10.
        ASSERT_TRUE(s->seek(SOCurrent, -static_cast<i32>(high + 1 - 0x80000000u - 0x10)));
        EXPECT_EQ(next(), 'L');
        // From 0x11 this lands on the last byte, since 0x11 plus size minus 0x12 is size minus 1.
        ASSERT_TRUE(s->skip(size - 0x12));
        EXPECT_EQ(s->getPosition(), size - 1);
        EXPECT_EQ(s->getAvailableBytes(), 1u);
        EXPECT_EQ(next(), 'E');
        EXPECT_FALSE(s->seek(SOCurrent, 1));
        EXPECT_EQ(s->getPosition(), size);
        EXPECT_FALSE(s->skip(1));
        // The distance from H to the end is 0x2ffffff0, which still fits a signed offset.
        ASSERT_TRUE(s->seek(SOEnd, -static_cast<i32>(size - high)));
        EXPECT_EQ(next(), 'H');
    }
}

// 32-bit sizes: a file of 4 GiB or more reads as the largest of them in the
// file record as in the stream, never as the rest after 4 GiB.
TEST(UnixFileSystemTest, SizesStopAtTheLargest32BitValue)
{
    DiskFixture f;
    const std::uint64_t fourGiB = std::uint64_t(1) << 32;
    // The first size is the largest that fits. The second, cut to 32 bits, would be reported as
    // 10.
    const std::pair<std::uint64_t, u32> cases[] = {{fourGiB - 1, 0xFFFFFFFFu}, {fourGiB + 10, 0xFFFFFFFFu}};
    ASSERT_EQ(mkdir("big", 0700), 0);
    for (const auto& [size, reported] : cases) {
        SCOPED_TRACE(size);
        // The file is sparse, so it has its full length without the data being written out. Its
        // size is then asked for in three ways: by name, through a listing and from an open
        // stream.
        ASSERT_TRUE(vhtest::writeSparse(f.temp / "big/huge.bin", size, {}));
        FileInfo info;
        ASSERT_TRUE(f.fs->getFileInfo("big/huge.bin", info));
        EXPECT_EQ(info.size, reported);
        FileInfoList listed;
        ASSERT_EQ(f.fs->findFiles("big", false, listed), 1);
        EXPECT_EQ(listed[0].size, reported);
        EXPECT_EQ(f.open("big/huge.bin", FMOpen, FARead)->getSize(), reported);
    }
}

TEST(UnixFileSystemTest, DescriptorsAreTrackedAndCloseOnExec)
{
    DiskFixture f;
    ASSERT_TRUE(f.temp.write("d.txt", "d"));
    auto* stream = new UnixFileStream(f.fs.get());
    ASSERT_TRUE(stream->open("d.txt", FMOpen, FARead, 0));
    const int fd = stream->getDescriptor();
    EXPECT_EQ(UnixFileStream::fileDescriptors.count(fd), 1u);
    // With this flag the descriptor is closed when the process starts another program, so it is
    // not inherited.
    EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
    ASSERT_TRUE(stream->open("d.txt", FMOpen, FARead, 0)); // reopening closes the old one first
    EXPECT_EQ(UnixFileStream::fileDescriptors.count(stream->getDescriptor()), 1u);
    // The system hands out the lowest free number, so this may equal the first one. That is why
    // the test does not claim that the old number has left the set.
    const int second = stream->getDescriptor();
    stream->close();
    // A second close must do no harm.
    stream->close();
    EXPECT_EQ(UnixFileStream::fileDescriptors.count(second), 0u);
    static_cast<INonlinearStream*>(stream)->release();
}

TEST(UnixFileSystemTest, FindFilesOrderAndCase)
{
    DiskFixture f;
    ASSERT_TRUE(f.temp.write("dir/sub/a.con", "1"));
    ASSERT_TRUE(f.temp.write("dir/sub.txt", "2"));
    ASSERT_TRUE(f.temp.write("dir/B.con", "3"));
    ASSERT_TRUE(f.temp.write("dir/a.CON", "4"));
    ASSERT_TRUE(f.temp.write("dir/A.con", "5"));

    const auto flat = f.names("Dir", false);
    // Names are compared without regard to case, so five entries on the disk give four in the
    // list. Which of the two spellings stays depends on the order the disk returns them.
    ASSERT_EQ(flat.size(), 4u); // A.con and a.CON collapse into whichever came first
    EXPECT_TRUE(flat[0] == "A.con" || flat[0] == "a.CON");
    EXPECT_EQ(flat[1], "B.con"); // names keep their case on disk
    EXPECT_EQ(flat[2], "sub/");
    EXPECT_EQ(flat[3], "sub.txt");

    const auto deep = f.names("dir/", true);
    ASSERT_EQ(deep.size(), 5u);
    EXPECT_EQ(deep[2], "sub/");
    EXPECT_EQ(deep[3], "sub.txt");
    // Entries below a folder carry the path from the listed folder. They sort as whole strings,
    // and '.' comes before '/', so sub.txt stands ahead of sub/a.con.
    EXPECT_EQ(deep[4], "sub/a.con");

    // Appends to what the list holds and returns the total; a missing folder gives 0.
    FileInfoList list(2);
    // Two blank entries plus the four found make 6. For the missing folder the result is 0 and not
    // the total, and the list keeps what it held.
    EXPECT_EQ(f.fs->findFiles("dir", false, list), 6);
    EXPECT_EQ(list.size(), 6u);
    EXPECT_EQ(f.fs->findFiles("nothere", false, list), 0);
    EXPECT_EQ(list.size(), 6u);

    // An absolute folder is listed as it is.
    ASSERT_TRUE(f.temp.write("dir/sub/b.con", "6"));
    FileInfoList abs;
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    // (the absolute path of a temporary folder may hold upper case, which the
    // file system lowers, so only a lower-case absolute path can be checked)
    if (std::string(cwd) == UnixFileSystem::fixFileName(cwd)) {
        EXPECT_EQ(f.fs->findFiles(std::string(cwd) + "/dir/sub", false, abs), 2);
    }
}

TEST(UnixFileSystemTest, FindFilesSurvivesLinkLoops)
{
    DiskFixture f;
    ASSERT_TRUE(f.temp.write("loop/x.con", "x"));
    ASSERT_EQ(symlink("..", "loop/up"), 0);
    ASSERT_EQ(symlink(".", "loop/self"), 0);
    // The link self is the listed folder again, so it is not entered. The link up leads to the
    // parent, which is not on the path yet, so it is entered once; the loop folder found there is
    // already on the path and is only listed.
    const auto deep = f.names("loop", true);
    // Each folder that leads back up the path is listed once but not entered.
    EXPECT_EQ(deep, (std::vector<std::string>{"self/", "up/", "up/loop/", "x.con"}));
}

TEST(UnixFileSystemTest, CopyReadWrite)
{
    DiskFixture f;
    std::string big(10000, 'b');
    // A different last byte makes a lost or shifted tail visible.
    big[9999] = 'e';
    ASSERT_TRUE(f.temp.write("big.bin", big));
    ASSERT_TRUE(f.temp.write("empty.bin", ""));
    ASSERT_TRUE(f.temp.write("keep.bin", "keep"));

    EXPECT_TRUE(f.fs->copyFile("big.bin", "big2.bin", true));
    EXPECT_EQ(f.temp.read("big2.bin"), big);
    EXPECT_EQ(DiskFixture::modeOf("big2.bin"), 0600u);
    // With true as the last argument an existing destination is kept and the copy fails; with
    // false it is replaced.
    EXPECT_FALSE(f.fs->copyFile("big.bin", "keep.bin", true));
    EXPECT_EQ(f.temp.read("keep.bin"), "keep");
    EXPECT_TRUE(f.fs->copyFile("big.bin", "keep.bin", false));
    EXPECT_EQ(f.temp.read("keep.bin"), big);
    EXPECT_TRUE(f.fs->copyFile("empty.bin", "empty2.bin", false));
    EXPECT_EQ(DiskFixture::modeOf("empty2.bin"), 0600u);
    EXPECT_FALSE(f.fs->copyFile("none.bin", "none2.bin", false));
    ASSERT_EQ(mkdir("folder", 0700), 0);
    EXPECT_FALSE(f.fs->copyFile("folder", "folder.copy", false)); // unreadable source: destination removed
    EXPECT_EQ(access("folder.copy", F_OK), -1);

    EXPECT_FALSE(f.fs->writeFile("Out/W.txt", "", 0, true)); // size 0 fails, the file is still made
    EXPECT_EQ(access("out/w.txt", F_OK), 0);
    EXPECT_TRUE(f.fs->writeFile("Out/W.txt", "ab", 2, true));
    // The last argument chooses between starting over and appending: "cd" with false follows "ab",
    // while the later "z" with true replaces both.
    EXPECT_TRUE(f.fs->writeFile("out/w.txt", "cd", 2, false));
    EXPECT_EQ(f.temp.read("out/w.txt"), "abcd");
    EXPECT_TRUE(f.fs->writeFile("out/w.txt", "z", 1, true));
    EXPECT_EQ(f.temp.read("out/w.txt"), "z");
    EXPECT_EQ(DiskFixture::modeOf("out/w.txt"), 0600u);

    char buffer[20000];
    u32 got = 1;
    EXPECT_TRUE(f.fs->readFile("BIG.bin", buffer, sizeof(buffer), got));
    EXPECT_EQ(got, 10000u);
    EXPECT_EQ(buffer[9999], 'e');
    // A buffer smaller than the file is filled and counts as success, so callers must compare the
    // size to notice a cut.
    EXPECT_TRUE(f.fs->readFile("big.bin", buffer, 10, got));
    EXPECT_EQ(got, 10u);
    EXPECT_FALSE(f.fs->readFile("none.bin", buffer, 10, got));
    // A failed read sets the count to 0, so the 10 from the call before does not linger.
    EXPECT_EQ(got, 0u);

    EXPECT_TRUE(f.fs->moveFile("Big2.bin", "moved.bin"));
    EXPECT_TRUE(f.fs->fileExists("moved.bin"));
    EXPECT_TRUE(f.fs->deleteFile("MOVED.bin"));
    // The file is already gone, and deleting a missing file is reported as a failure.
    EXPECT_FALSE(f.fs->deleteFile("moved.bin"));
}

// A FIFO where a file is read or written would hold the caller for good:
// every way into a file refuses it, and a folder, with one Warning naming it.
TEST(UnixFileSystemTest, FifosAndFoldersAreRefusedByName)
{
    DiskFixture f;
    ASSERT_TRUE(f.temp.write("plain.con", "plain\n"));
    ASSERT_EQ(mkdir("folder.con", 0700), 0);
    vhtest::FifoGuard fifo({"fifo.con"});
    ASSERT_TRUE(fifo.made());
    // Each attempt reduces its result to a bool, so opening, copying and reading can share one
    // loop.
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> attempt;
    };
    const Case cases[] = {
        {"read", [&](const std::string& name) { return bool(f.open(name, FMOpen, FARead)); }},
        {"read unbuffered", [&](const std::string& name) { return bool(f.open(name, FMOpen, FARead, 1)); }},
        {"write", [&](const std::string& name) { return bool(f.open(name, FMOpen, FAWrite)); }},
        {"create", [&](const std::string& name) { return bool(f.open(name, FMCreate, FAWrite)); }},
        {"open or create", [&](const std::string& name) { return bool(f.open(name, FMOpenOrCreate, FAReadWrite)); }},
        {"read a file",
         [&](const std::string& name) {
             char buffer[8];
             u32 got = 0;
             return f.fs->readFile(name, buffer, sizeof(buffer), got);
         }},
        {"write a file", [&](const std::string& name) { return f.fs->writeFile(name, "x", 1, true); }},
        {"copy from", [&](const std::string& name) { return f.fs->copyFile(name, "copy.con", false); }},
        {"copy over", [&](const std::string& name) { return f.fs->copyFile("plain.con", name, false); }},
        {"read whole",
         [](const std::string& name) {
             std::string text;
             return UnixFileSystem::readWholeFile(name, text);
         }},
    };
    for (const auto& [name, kind] : {std::pair{"fifo.con", "a FIFO"}, std::pair{"folder.con", "a folder"}})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " " + name);
            // A new recorder for each attempt, so the single warning counted below belongs to that
            // attempt alone.
            vhtest::DebugRecorder debug;
            EXPECT_FALSE(c.attempt(name));
            const std::vector<std::string> warnings = debug.texts(c_DTWarning);
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find(std::string("\"") + name + "\" is " + kind), std::string::npos) << warnings[0];
        }
    // A refused source must not leave an empty destination behind.
    EXPECT_FALSE(f.fs->fileExists("copy.con"));
    std::string text;
    // An ordinary file still reads, so the refusals above come from the kind of file and not from
    // the reader failing in general.
    EXPECT_TRUE(UnixFileSystem::readWholeFile("plain.con", text));
    EXPECT_EQ(text, "plain\n");
}

TEST(UnixFileSystemTest, ReplaceFileSwapsInTheWholeTextAndKeepsTheMode)
{
    DiskFixture f;
    // The missing folder is made, and the name is lowered as in the other calls.
    EXPECT_TRUE(UnixFileSystem::replaceFile("Saves/New.con", "one\n"));
    EXPECT_EQ(f.temp.read("saves/new.con"), "one\n");
    EXPECT_EQ(DiskFixture::modeOf("saves/new.con"), 0600u);

    // A reader of the old file goes on seeing all of it.
    const int reader = ::open("saves/new.con", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    // Differs from the 0600 of a new file, so the check below can tell a kept mode from a fresh
    // one.
    ASSERT_EQ(chmod("saves/new.con", 0640), 0);
    EXPECT_TRUE(UnixFileSystem::replaceFile("saves/new.con", "two\n"));
    // Zero-filled and larger than the four bytes read, so the text is terminated for the
    // comparison. The reader still sees the old text, which means the new one went into another
    // file that took over the name.
    char old[8] = {};
    EXPECT_EQ(::read(reader, old, sizeof(old)), 4);
    EXPECT_STREQ(old, "one\n");
    ::close(reader);
    EXPECT_EQ(f.temp.read("saves/new.con"), "two\n");
    EXPECT_EQ(DiskFixture::modeOf("saves/new.con"), 0640u);

    // Asking for a private file overrides the kept 0640. An empty text is accepted here, while
    // writeFile fails for size 0.
    EXPECT_TRUE(UnixFileSystem::replaceFile("saves/new.con", "", UnixFileSystem::Private));
    EXPECT_EQ(f.temp.read("saves/new.con"), "");
    EXPECT_EQ(DiskFixture::modeOf("saves/new.con"), 0600u);
    EXPECT_EQ(f.names("saves", false), std::vector<std::string>{"new.con"}); // no temporary file stays
}

TEST(UnixFileSystemTest, FailedReplaceKeepsTheOldFileAndWarns)
{
    DiskFixture f;
    ASSERT_TRUE(f.temp.write("settings/banlist.con", "old line\n"));
    ASSERT_TRUE(f.temp.write("plain", "plain\n"));
    ASSERT_EQ(mkdir("settings/folder.con", 0700), 0);
    // Far above the 100-byte limit, so the write breaks off before the text is complete.
    const std::string longer(4096, 'x');
    struct Case {
        const char* what;
        const char* name;
        rlim_t sizeLimit; // 0: none
    };
    // Three ways to fail: the data does not fit, the target is a folder, or the folder part of the
    // name is an ordinary file, so no folder can be made there.
    for (const Case& c : {Case{"disk full", "settings/banlist.con", 100}, Case{"a folder", "settings/folder.con", 0},
                          Case{"no folder", "plain/inner.con", 0}}) {
        SCOPED_TRACE(c.what);
        vhtest::DebugRecorder debug;
        std::optional<vhtest::FileSizeLimit> full;
        if (c.sizeLimit)
            full.emplace(c.sizeLimit);
        const bool written = UnixFileSystem::replaceFile(c.name, longer);
        // The limit is lifted before any check runs, so it covers the replace call alone.
        full.reset();
        EXPECT_FALSE(written);
        ASSERT_EQ(debug.texts(c_DTWarning).size(), 1u);
        EXPECT_NE(debug.texts(c_DTWarning)[0].find(c.name), std::string::npos) << debug.texts(c_DTWarning)[0];
    }
    EXPECT_EQ(f.temp.read("settings/banlist.con"), "old line\n");
    EXPECT_EQ(f.temp.read("plain"), "plain\n");
    // The exact list also shows that none of the failed attempts left a temporary file.
    EXPECT_EQ(f.names("settings", false), (std::vector<std::string>{"banlist.con", "folder.con/"}));
}

namespace {

// A rewrite killed half-way: past the file size limit, SIGXFSZ ends it.
void killRewrite(const std::string& name)
{
    // The child process gets the limit and the signal, so the test process itself is neither
    // limited nor killed.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{8, 8};
        setrlimit(RLIMIT_FSIZE, &limit);
        // With the default action the signal ends the process. If it were ignored or handled, the
        // write would only return an error and the rewrite could tidy up after itself.
        std::signal(SIGXFSZ, SIG_DFL);
        UnixFileSystem::replaceFile(name, std::string(100, 'x'));
        // Reached only if the rewrite survived, which the parent then reports. _exit skips the
        // exit handlers that the child inherited from the test program.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
}

} // namespace

TEST(UnixFileSystemTest, StaleTemporariesOfKilledRewritesAreRemovedBelowTheFolders)
{
    DiskFixture f;
    // Where the program rewrites files: settings, a level's path maps, statistics.
    const std::vector<std::string> rewritten = {"mods/m/settings/banlist.con", "mods/m/levels/l/pathfinding/land.raw",
                                                "mods/m/save/s/1/player.con"};
    for (const std::string& name : rewritten) {
        ASSERT_TRUE(f.temp.write(name, "kept\n"));
        killRewrite(name);
        // Two names are the kept file and the temporary that the killed rewrite left beside it.
        ASSERT_EQ(f.names(name.substr(0, name.rfind('/')), false).size(), 2u) << name;
    }
    // More temporaries, with every kind of suffix mkostemp makes; files of an
    // operator's that only look alike; a link and a folder that match.
    for (const char* name : {"mods/m/objectimages/crate8bitpow2.raw.rewrite-aB3xZ9",
                             "mods/m/settings/maplist.con.rewrite-000000", "mods/m/a/b/c/d/x.con.rewrite-abcdef",
                             "mods/m/settings/Notes.con.rewrite-abcdef", "mods/m/settings/banlist.con.rewrite-aB3xZ",
                             "mods/m/settings/banlist.con.rewrite-aB3-Z9", "mods/m/settings/banlist.con.rewrite-aB3xZ90",
                             "mods/m/settings/banlist.con.abcdef", "mods/m/settings/.rewrite-abcdef",
                             "mods/m/settings/banlist.con.rewrite-abcdef.old", "outside/y.con.rewrite-abcdef",
                             "other/z.con.rewrite-abcdef", "mods/n/w.con.rewrite-abcdef"})
        ASSERT_TRUE(f.temp.write(name, "partial"));
    // A folder and links whose names match test that the name alone does not decide. The link
    // "linked" lies inside a given folder and must not be followed, while "modlink" is itself one
    // of the folders given.
    ASSERT_EQ(mkdir("mods/m/settings/x.con.rewrite-folder", 0700), 0);
    ASSERT_EQ(symlink("../../../outside/y.con.rewrite-abcdef", "mods/m/settings/l.con.rewrite-abcdef"), 0);
    ASSERT_EQ(symlink("../../outside", "mods/m/linked"), 0);
    ASSERT_EQ(symlink("mods/n", "modlink"), 0);

    // The folders may overlap, and one given may be a link.
    EXPECT_EQ(UnixFileSystem::removeStaleTemporaries({"Mods/M/", "mods/m/settings", "modlink"}), 7);
    // Seven were removed: three from the killed rewrites, three more below mods/m, and the one in
    // mods/n reached through modlink. The settings folder is given twice, but a file can be
    // counted only once.
    std::vector<std::string> left = f.names("mods/m", true);
    // The listing ignores case in its order. Sorting by byte value puts Notes.con ahead of the
    // lower-case names, as the expected list has it.
    std::sort(left.begin(), left.end());
    // The look-alikes that stay have an upper-case name, a suffix of five or seven characters, a
    // '-' inside the suffix, no rewrite mark, nothing before the mark, or more text after the
    // suffix. The listing follows "linked" and so shows y.con, although the removal did not go
    // there.
    EXPECT_EQ(left, (std::vector<std::string>{"a/", "a/b/", "a/b/c/", "a/b/c/d/", "levels/", "levels/l/",
                                              "levels/l/pathfinding/", "levels/l/pathfinding/land.raw", "linked/",
                                              "linked/y.con.rewrite-abcdef", "objectimages/", "save/", "save/s/",
                                              "save/s/1/", "save/s/1/player.con", "settings/",
                                              "settings/.rewrite-abcdef", "settings/Notes.con.rewrite-abcdef",
                                              "settings/banlist.con", "settings/banlist.con.abcdef",
                                              "settings/banlist.con.rewrite-aB3-Z9",
                                              "settings/banlist.con.rewrite-aB3xZ",
                                              "settings/banlist.con.rewrite-aB3xZ90",
                                              "settings/banlist.con.rewrite-abcdef.old",
                                              "settings/l.con.rewrite-abcdef", "settings/x.con.rewrite-folder/"}));
    for (const std::string& name : rewritten)
        EXPECT_EQ(f.temp.read(name), "kept\n");
    EXPECT_EQ(f.temp.read("outside/y.con.rewrite-abcdef"), "partial");
    // This name matches in full, but its folder was not among those given.
    EXPECT_EQ(f.temp.read("other/z.con.rewrite-abcdef"), "partial");
    EXPECT_EQ(f.names("mods/n", false), std::vector<std::string>{});
    // A missing folder counts as having nothing to remove.
    EXPECT_EQ(UnixFileSystem::removeStaleTemporaries({"missing"}), 0);
}
