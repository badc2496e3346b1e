/*
 * Checks how the file manager chooses between mounted archives, the base disk, search paths and
 * disk overlays. Most tests use fake archives and a fake disk that write each question into a
 * shared trace, so the order of the lookups is checked as well as the result. Content comes back
 * as "label:content", which tells who served it. The tests of merging, writing and FIFOs work on
 * real files in a temporary working folder instead.
 */
#include <gtest/gtest.h>

#include "base/LoadStat.h"
#include "io/FileManager.h"
#include "io/UnixFileSystem.h"
#include "support/CurrentDir.h"
#include "support/DebugRecorder.h"
#include "support/FifoGuard.h"
#include "support/RestOf.h"
#include "support/TempDir.h"
#include "FakeArchive.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;
using vhtest::Contents;
using vhtest::Trace;

namespace {

using vhtest::restOf;

// Mounts: objects -> A, B; levels -> M; levels/berlin -> L; a disk beside them.
struct VfsFixture {
    // Declared first because the handler and the disk get its address; it is destroyed after them.
    Trace trace;
    SmartPtr<FileManager> fm = SmartPtr<FileManager>::adopt(new FileManager);
    SmartPtr<vhtest::FakeHandler> handler = SmartPtr<vhtest::FakeHandler>::adopt(new vhtest::FakeHandler("sar", &trace));
    // The disk repeats objects/a.con to show that the archive wins, and has objects/d.con alone to
    // show when the disk is reached under a mounted folder.
    SmartPtr<vhtest::FakeDisk> disk = SmartPtr<vhtest::FakeDisk>::adopt(new vhtest::FakeDisk(
        "disk",
        Contents{{"objects/a.con", "a"}, {"objects/d.con", "d"}, {"other/e.con", "e"}, {"init.con", "i"},
                 {"p1/z2.con", "z2"}},
        &trace));

    // The order of addArchive is the order of lookup: A is asked before B, and both mount at
    // objects since the _001 is cut off. The base folder is given with no slash, a slash and a
    // backslash, which must all work. The trace is cleared last so that tests see only their own
    // lookups.
    VfsFixture()
    {
        fm->setBaseSystem(disk.get());
        fm->addArchiveHandler(handler.get());
        handler->add("mod/objects.sar", "A", Contents{{"objects/a.con", "a"}, {"objects/b.con", "b"}});
        handler->add("mod/objects_001.sar", "B", Contents{{"objects/a.con", "a"}, {"objects/c.con", "c"}});
        handler->add("mod/levels.sar", "M", Contents{{"levels/other.con", "o"}});
        handler->add("mod/levels/berlin.sar", "L", Contents{{"levels/berlin/init.con", "li"}});
        EXPECT_TRUE(fm->addArchive("mod", "objects.sar"));
        EXPECT_TRUE(fm->addArchive("mod/", "objects_001.sar"));
        EXPECT_TRUE(fm->addArchive("mod", "levels.sar"));
        EXPECT_TRUE(fm->addArchive("mod\\", "levels\\berlin.sar"));
        trace.clear();
    }
    // Keeps the order findFiles gives, without sorting, so the expected lists also fix the order
    // in which archives are merged.
    std::vector<std::string> list(const std::string& directory, bool recursive = false)
    {
        FileInfoList out;
        fm->findFiles(directory, recursive, out);
        std::vector<std::string> names;
        for (const FileInfo& i : out)
            names.push_back(i.name);
        return names;
    }
};

} // namespace

// For reading, the name as given comes first, then each search path in turn. Each candidate asks
// the archives of its nearest mount and then the disk, which archive-only mode leaves out. The
// creating modes go straight to the disk with the plain name, whatever the search paths and the
// archive-only mode say.
TEST(FileManagerTest, OpenCandidateOrder)
{
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        bool archiveOnly;
        FileMode mode;
        const char* served; // "label:content", or nullptr
        bool fromArchive;
        Trace trace;
    };
    // In the z2.con row the bare name has no mount, so only the disk is asked; objects/z2.con then
    // asks A, B and the disk, and p1/z2.con is served by the disk. In the two init.con rows the
    // bare name wins on disk, but archive-only mode leaves it no candidate, so L serves it through
    // the search path.
    const Case cases[] = {
        {"objects/a.con", {}, false, FMOpen, "A:a", true, {"A objects/a.con"}},
        {"objects/c.con", {}, false, FMOpen, "B:c", true, {"A objects/c.con", "B objects/c.con"}},
        {"Objects/C.CON", {}, false, FMOpen, "B:c", true, {"A Objects/C.CON", "B Objects/C.CON"}},
        {"objects/d.con", {}, false, FMOpen, "disk:d", false,
         {"A objects/d.con", "B objects/d.con", "disk objects/d.con"}},
        {"objects/d.con", {}, true, FMOpen, nullptr, false, {"A objects/d.con", "B objects/d.con"}},
        {"/objects/b.con", {}, false, FMOpen, "A:b", true, {"A /objects/b.con"}},
        {"/x.con", {}, false, FMOpen, nullptr, false, {"disk /x.con"}}, // the root folder has no mount
        {"levels/berlin/sub/q.con", {}, false, FMOpen, nullptr, false,
         {"L levels/berlin/sub/q.con", "disk levels/berlin/sub/q.con"}}, // nearest mount, not "levels"
        {"levels/other.con", {}, false, FMOpen, "M:o", true, {"M levels/other.con"}},
        {"levels/berlin/../other.con", {}, false, FMOpen, "M:o", true, {"M levels/berlin/../other.con"}},
        {"init.con", {"levels/berlin/"}, true, FMOpen, "L:li", true, {"L levels/berlin//init.con"}},
        {"init.con", {"levels/berlin/"}, false, FMOpen, "disk:i", false, {"disk init.con"}},
        {"z2.con", {"objects", "p1"}, false, FMOpen, "disk:z2", false,
         {"disk z2.con", "A objects/z2.con", "B objects/z2.con", "disk objects/z2.con", "disk p1/z2.con"}},
        {"", {"objects", "p1"}, false, FMOpen, nullptr, false, {}},
        {"objects/a.con", {"p1"}, false, FMCreate, "disk:created", false, {"disk objects/a.con"}},
        {"objects/a.con", {"p1"}, true, FMOpenOrCreate, "disk:created", false, {"disk objects/a.con"}},
    };
    for (const Case& c : cases) {
        // A new fixture for each row, so settings and trace entries of one cannot reach the next.
        VfsFixture f;
        f.fm->setModPaths(c.paths);
        f.fm->setArchiveOnlyMode(c.archiveOnly);
        // Set to the opposite of what is expected, so the later check proves that open wrote it.
        // The flag is static and would otherwise carry over from the row before.
        FileManager::mOpenArchive = !c.fromArchive;
        // open returns a reference owned by the caller, so it is adopted and not counted again.
        auto s = SmartPtr<INonlinearStream>::adopt(f.fm->open(c.name, c.mode, FARead, 0));
        const std::string label = std::string(c.name) + " mode " + std::to_string(c.mode) +
                                  (c.archiveOnly ? " archive-only" : "");
        if (c.served) {
            ASSERT_TRUE(s) << label;
            EXPECT_EQ(restOf(s), c.served) << label;
        } else {
            EXPECT_FALSE(s) << label;
        }
        EXPECT_EQ(FileManager::mOpenArchive, c.fromArchive) << label;
        EXPECT_EQ(f.trace, c.trace) << label;
    }
}

// fileExists is stricter than open: once a folder is mounted, its archives alone answer. So
// objects/D.con does not exist here, although open finds objects/d.con on the disk. Search paths
// count for fileExists but not for getFileInfo.
TEST(FileManagerTest, ExistsAndInfo)
{
    VfsFixture f;
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        bool exists;
    };
    const Case cases[] = {
        {"objects/b.con", {}, true},
        {"objects/D.con", {}, false}, // on disk only, but its folder is mounted
        {"other/e.con", {}, true},    // no mount: the disk answers
        {"other/none.con", {}, false},
        {"e.con", {"objects", "other"}, true},
        {"", {"other"}, false},
    };
    for (const Case& c : cases) {
        f.fm->setModPaths(c.paths);
        // The counter is global and keeps growing, so only the difference matters. A name that is
        // not empty must add at least one lookup; more are allowed, as several candidates may be
        // tried.
        const std::uint32_t lookups = loadStat.getLookups();
        EXPECT_EQ(f.fm->fileExists(c.name), c.exists) << c.name;
        EXPECT_GE(loadStat.getLookups(), lookups + (c.name[0] ? 1u : 0u));
    }

    f.fm->setModPaths({"objects"});
    FileInfo info;
    // Only B has this file. The name comes back exactly as asked, with folder and case, and the
    // size 1 is the length of "c".
    ASSERT_TRUE(f.fm->getFileInfo("Objects/C.con", info));
    EXPECT_EQ(info.name, "Objects/C.con");
    EXPECT_EQ(info.size, 1u);
    EXPECT_EQ(info.writeTime, 42);
    EXPECT_FALSE(f.fm->getFileInfo("other/e.con", info)); // disk is never asked
    EXPECT_FALSE(f.fm->getFileInfo("c.con", info));       // search paths play no part
}

TEST(FileManagerTest, FindFilesMergesArchives)
{
    VfsFixture f;
    // a.con lies in both A and B but is listed once, and c.con from B follows the names of A.
    EXPECT_EQ(f.list("objects/"), (std::vector<std::string>{"a.con", "b.con", "c.con"}));
    EXPECT_EQ(f.trace, (Trace{"A list objects/", "B list objects/"}));
    f.trace.clear();
    // Without the slash the mount is collected by both passes; names still appear once.
    EXPECT_EQ(f.list("objects"), (std::vector<std::string>{"a.con", "b.con", "c.con"}));
    // Two passes over the two archives A and B give four entries.
    EXPECT_EQ(f.trace.size(), 4u);
    f.trace.clear();
    // The backslash is turned round before the disk sees the folder, as the trace shows.
    EXPECT_EQ(f.list("other\\"), std::vector<std::string>{"e.con"});
    EXPECT_EQ(f.trace, (Trace{"disk list other/"}));
    // "levels/" covers levels (prefix) and levels/berlin (extension).
    EXPECT_EQ(f.list("levels/", true), (std::vector<std::string>{"other.con", "berlin/init.con"}));

    // Three entries are put in beforehand to show that an empty folder name returns 0 and leaves
    // the list as it was.
    FileInfoList untouched(3);
    EXPECT_EQ(f.fm->findFiles("", false, untouched), 0);
    EXPECT_EQ(untouched.size(), 3u);
}

TEST(FileManagerTest, HandlersOverloadsAndPassThrough)
{
    VfsFixture f;
    auto zip = SmartPtr<vhtest::FakeHandler>::adopt(new vhtest::FakeHandler("zip", &f.trace));
    f.fm->addArchiveHandler(zip.get());
    // Extensions are listed in upper case in the order of the handlers, each followed by a space,
    // the last one too.
    EXPECT_EQ(f.fm->getArchiveExtensions(), "SAR ZIP ");
    zip->add("x/pack.zip", "Z", Contents{});
    f.trace.clear();
    auto archive = SmartPtr<IArchive>::adopt(f.fm->openArchive("x/pack.ZIP", false));
    EXPECT_TRUE(archive);
    EXPECT_EQ(f.trace, (Trace{"handler x/pack.ZIP"})); // only the handler of the extension is asked
    f.fm->removeArchiveHandler(zip.get());
    EXPECT_EQ(f.fm->getArchiveExtensions(), "SAR ");
    EXPECT_FALSE(f.fm->openArchive("x/pack.zip", false));
    EXPECT_FALSE(f.fm->openArchive("noextension", false));

    // Both spellings fold to the same pair, a/b to c, but are kept as two entries. Each removal
    // takes one, ignoring case, so two succeed and the third finds nothing.
    EXPECT_TRUE(f.fm->addPathOverload("a\\b", "c"));
    EXPECT_TRUE(f.fm->addPathOverload("a/b/", "c/"));
    EXPECT_TRUE(f.fm->removePathOverload("A/B", "C"));
    EXPECT_TRUE(f.fm->removePathOverload("a/b", "c"));
    EXPECT_FALSE(f.fm->removePathOverload("a/b", "c"));
    EXPECT_FALSE(f.fm->removeMergeDirectory("anything"));

    f.fm->update();
    EXPECT_EQ(f.disk->updates, 1);
    // With the mounts gone the disk answers for objects/, which brings d.con into view and takes
    // away b.con and c.con.
    f.fm->clearArchives();
    EXPECT_TRUE(f.fm->getMountNames().empty());
    EXPECT_EQ(f.list("objects/"), (std::vector<std::string>{"a.con", "d.con"})); // now from disk
}

TEST(FileManagerTest, AddArchiveMountNames)
{
    struct Case {
        const char* file;
        bool known;    // the handler opens it
        bool added;
        const char* mount;
        bool handlerAsked;
    };
    // An underscore before a digit cuts the mount name there, so t_001.sar mounts at t, while
    // El_Alamein stays whole. The cut takes the rest of the path too: a_1/b.sar mounts at a.
    const Case cases[] = {
        {"t_001.sar", true, true, "t", true},
        {"Vh6620/Levels/berlin.sar", true, true, "Vh6620/Levels/berlin", true},
        {"Vh6620/Levels/El_Alamein.sar", true, true, "Vh6620/Levels/El_Alamein", true},
        {"a_1/b.sar", true, true, "a", true},
        {"refused.sar", false, false, nullptr, true},
        {"a.sa", true, false, nullptr, false}, // two-character extension
        {"t.zip", true, false, nullptr, false}, // no handler takes it
    };
    for (const Case& c : cases) {
        Trace trace;
        auto handler = SmartPtr<vhtest::FakeHandler>::adopt(new vhtest::FakeHandler("SAR", &trace));
        // A file the handler does not know is still asked for but cannot be opened, which is how
        // refused.sar differs from the two rows turned down by their extension.
        if (c.known)
            handler->add(std::string("base/") + c.file, c.file, Contents{});
        auto fm = SmartPtr<FileManager>::adopt(new FileManager);
        fm->addArchiveHandler(handler.get());
        EXPECT_EQ(fm->addArchive("base", c.file), c.added) << c.file;
        EXPECT_EQ(!trace.empty(), c.handlerAsked) << c.file;
        // The mount name is null in the other rows, and a string must not be built from null.
        if (c.added) {
            EXPECT_EQ(fm->getMountNames(), std::vector<std::string>{c.mount}) << c.file;
        }
    }

    // A patch archive added first is consulted first.
    Trace trace;
    auto handler = SmartPtr<vhtest::FakeHandler>::adopt(new vhtest::FakeHandler("SAR", &trace));
    handler->add("t_001.sar", "patch", Contents{{"t/x.con", "new"}});
    handler->add("t.sar", "base", Contents{{"t/x.con", "old"}});
    auto fm = SmartPtr<FileManager>::adopt(new FileManager);
    fm->addArchiveHandler(handler.get());
    // Both files mount at t. The order of adding decides who is asked first, not the number in the
    // name.
    EXPECT_TRUE(fm->addArchive("", "t_001.sar"));
    EXPECT_TRUE(fm->addArchive("", "t.sar"));
    auto s = SmartPtr<INonlinearStream>::adopt(fm->open("t/x.con", FMOpen, FARead, 0));
    ASSERT_TRUE(s);
    EXPECT_EQ(restOf(s), "patch:new");
}

TEST(FileManagerTest, MergeDirectoryOnDisk)
{
    vhtest::TempDir temp;
    // The paths below are relative, so the working folder has to be the temporary one. Declared
    // after temp, it is destroyed before it.
    vhtest::CurrentDir here(temp.path());
    for (const char* name : {"mod/levels/berlin.sar", "mod/levels/berlin_001.sar", "mod/levels/oldberlin.sar",
                             "mod/levels/readme.txt", "mod/levels/sub/deep.sar"})
        ASSERT_TRUE(temp.write(name, "x"));

    struct Case {
        const char* filter;
        std::vector<std::string> opened;
    };
    // The filter must match the start of the file name: oldberlin.sar contains berlin but is left
    // out. An empty filter takes each .sar file, also the one in the subfolder, and readme.txt is
    // never offered to the handler.
    const Case cases[] = {
        {"berlin", {"mod/levels/berlin.sar", "mod/levels/berlin_001.sar"}},
        {"", {"mod/levels/berlin.sar", "mod/levels/berlin_001.sar", "mod/levels/oldberlin.sar",
              "mod/levels/sub/deep.sar"}},
    };
    for (const Case& c : cases) {
        Trace trace;
        auto handler = SmartPtr<vhtest::FakeHandler>::adopt(new vhtest::FakeHandler("SAR", &trace));
        // The handler knows just the files expected, and the trace must equal that list, so an
        // extra file or another order fails the test.
        for (const std::string& path : c.opened)
            handler->add(path, path, Contents{});
        auto fm = SmartPtr<FileManager>::adopt(new FileManager);
        fm->setBaseSystem(SmartPtr<UnixFileSystem>::adopt(new UnixFileSystem).get());
        fm->addArchiveHandler(handler.get());
        EXPECT_TRUE(fm->addMergeDirectory("mod", "levels/", c.filter));
        Trace expected;
        for (const std::string& path : c.opened)
            expected.push_back("handler " + path);
        EXPECT_EQ(trace, expected) << c.filter;
        // The files given as levels/berlin.sar and levels/berlin_001.sar share one mount, found
        // without the leading mod and with a slash at the end.
        const auto* mount = fm->findMount("levels/berlin/");
        ASSERT_NE(mount, nullptr);
        EXPECT_EQ(mount->size(), 2u); // berlin.sar, then berlin_001.sar
    }
}

TEST(FileManagerTest, WritesGoToDiskUnderAMount)
{
    vhtest::TempDir temp;
    vhtest::CurrentDir here(temp.path());
    Trace trace;
    auto handler = SmartPtr<vhtest::FakeHandler>::adopt(new vhtest::FakeHandler("SAR", &trace));
    handler->add("objects.sar", "A", Contents{{"objects/a.con", "archived"}});
    auto fm = SmartPtr<FileManager>::adopt(new FileManager);
    fm->setBaseSystem(SmartPtr<UnixFileSystem>::adopt(new UnixFileSystem).get());
    fm->addArchiveHandler(handler.get());
    ASSERT_TRUE(fm->addArchive("", "objects.sar"));

    // The folder is mounted, but a creating open passes the archive by. No objects folder exists
    // on disk yet, so it has to be made on the way.
    auto out = SmartPtr<INonlinearStream>::adopt(fm->open("Objects/A.con", FMCreate, FAWrite, 0));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->write("disk", 4), 4u);
    // Lets go of the stream before the file is read back from the disk.
    out.reset();
    EXPECT_EQ(temp.read("objects/a.con"), "disk");
    auto in = SmartPtr<INonlinearStream>::adopt(fm->open("objects/a.con", FMOpen, FARead, 0));
    ASSERT_TRUE(in);
    EXPECT_EQ(restOf(in), "A:archived"); // the archive wins over the disk copy

    EXPECT_TRUE(fm->writeFile("w.txt", "abc", 3, true));
    char buffer[8];
    u32 got = 0;
    // The buffer is larger than the file, so got must tell the 3 bytes really read and not the 8
    // asked for.
    EXPECT_TRUE(fm->readFile("w.txt", buffer, sizeof(buffer), got));
    EXPECT_EQ(got, 3u);
    EXPECT_TRUE(fm->copyFile("w.txt", "w2.txt", true));
    EXPECT_TRUE(fm->moveFile("w2.txt", "w3.txt"));
    EXPECT_TRUE(fm->deleteFile("w3.txt"));
}

// A folder's disk overlay is read before its archives, also in archive-only
// mode: there lie the files the server wrote for it. Other folders and the
// writing modes are as before, and clearArchives drops the overlay.
TEST(FileManagerTest, ADiskOverlayIsReadBeforeTheArchives)
{
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        FileMode mode;
        const char* served;
        Trace trace;
    };
    // For x.con the overlay is asked first and lacks it, then L is asked; the plain disk is not,
    // because of archive-only mode. The overlay covers levels/berlin but not its parent, so the
    // stray file under w is never found, even when the path goes through berlin and back up.
    // FMCreate uses the plain path without w.
    const Case cases[] = {
        {"levels/berlin/init.con", {}, FMOpen, "disk:written", {"disk w/levels/berlin/init.con"}},
        {"init.con", {"levels/berlin/"}, FMOpen, "disk:written", {"disk w/levels/berlin/init.con"}},
        {"levels/berlin/x.con", {}, FMOpen, nullptr, {"disk w/levels/berlin/x.con", "L levels/berlin/x.con"}},
        {"levels/other.con", {}, FMOpen, "M:o", {"M levels/other.con"}},
        {"levels/berlin/../other.con", {}, FMOpen, "M:o", {"M levels/berlin/../other.con"}},
        {"levels/berlin/init.con", {}, FMCreate, "disk:created", {"disk levels/berlin/init.con"}},
    };
    for (const Case& c : cases) {
        VfsFixture f;
        auto disk = SmartPtr<vhtest::FakeDisk>::adopt(new vhtest::FakeDisk(
            "disk", Contents{{"w/levels/berlin/init.con", "written"}, {"w/levels/other.con", "stray"}}, &f.trace));
        f.fm->setBaseSystem(disk.get());
        // The folder is folded like other paths. The root is put before the whole path, giving
        // w/levels/berlin/init.con and not w/init.con.
        f.fm->addDiskOverlay("Levels\\Berlin", "w");
        f.fm->setModPaths(c.paths);
        f.fm->setArchiveOnlyMode(true);
        auto s = SmartPtr<INonlinearStream>::adopt(f.fm->open(c.name, c.mode, FARead, 0));
        if (c.served) {
            ASSERT_TRUE(s) << c.name;
            EXPECT_EQ(restOf(s), c.served) << c.name;
        } else {
            EXPECT_FALSE(s) << c.name;
        }
        EXPECT_EQ(f.trace, c.trace) << c.name << " mode " << c.mode;
        // These lookups write to the trace as well, so they have to come after it is compared.
        EXPECT_TRUE(f.fm->fileExists("levels/berlin/init.con"));
        EXPECT_FALSE(f.fm->fileExists("levels/berlin/x.con"));
        f.fm->clearArchives();
        EXPECT_FALSE(f.fm->fileExists("levels/berlin/init.con")) << "no overlay after clearArchives";
    }
}

TEST(FileManagerTest, PathFolding)
{
    // Each ".." takes away the folder before it: a/b/c/../../d/ loses c, then b, and leaves a/d/.
    // Slashes at the front go and doubled ones become one. A ".." with nothing before it, or at
    // the very end without a slash, stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"a/b/../c", "a/c"},   {"b/../c", "c"},     {"//a///b/", "a/b/"}, {"/a/x/../../b", "b"},
        {"../x", "../x"},      {"a/..", "a/.."},    {"/", ""},            {"a/b/c/../../d/", "a/d/"},
    };
    for (const auto& c : cases) {
        std::string path = c.first;
        goUpInPath(path);
        EXPECT_EQ(path, c.second) << c.first;
    }
}

// A FIFO on the way to a file is passed over with a Warning naming it, and
// the lookup goes on to the next candidate, never waiting for a writer.
TEST(FileManagerTest, AFifoOnTheSearchPathIsPassedOver)
{
    vhtest::TempDir temp;
    vhtest::CurrentDir here(temp.path());
    ASSERT_TRUE(temp.write("levels/berlin/init.con", "level"));
    // The FIFO lies in the working folder under the bare name, which is tried before the search
    // path, so it is the first candidate met.
    vhtest::FifoGuard fifo({"init.con"});
    ASSERT_TRUE(fifo.made());
    vhtest::DebugRecorder debug;
    auto fm = SmartPtr<FileManager>::adopt(new FileManager);
    fm->setBaseSystem(SmartPtr<UnixFileSystem>::adopt(new UnixFileSystem).get());
    fm->setModPaths({"levels/berlin"});
    auto s = SmartPtr<INonlinearStream>::adopt(fm->open("init.con", FMOpen, FARead, 0));
    ASSERT_TRUE(s);
    EXPECT_EQ(restOf(s), "level");
    const std::vector<std::string> warnings = debug.texts(c_DTWarning);
    // Exactly one warning: the regular file found next must add none.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"init.con\" is a FIFO"), std::string::npos) << warnings[0];
}
