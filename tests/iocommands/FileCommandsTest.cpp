// The fileManager, fileChangeManager, resourceManager and BitStream groups in
// a temporary installation folder.
#include <sys/stat.h>

#include "base/SmartPtr.h"
#include "io/ArchiveFixture.h"
#include "io/FileChangeManager.h"
#include "io/FileManager.h"
#include "io/FlatArchive.h"
#include "io/FlatArchiveWriter.h"
#include "io/NullResourceManager.h"
#include "io/UnixFileSystem.h"
#include "iocommands/IoCommandFixture.h"
#include "net/BitStream.h"
#include "support/CurrentDir.h"
#include "support/DebugRecorder.h"
#include "support/TempDir.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::io;

// Gives each test an installation folder of its own, real file and file change managers, and the
// file commands in a separate registry. The order of the members matters: they are built from top
// to bottom and destroyed from bottom to top, so the folder exists before anything works in it and
// outlives everything that does.
class FileCommandsTest : public ::testing::Test {
protected:
    // The members are complete when this body runs. It connects the file manager to the disk and
    // to the archive handler, then publishes the managers through the globals where the commands
    // look for them.
    FileCommandsTest()
    {
        files->setBaseSystem(disk.get());
        files->addArchiveHandler(handler.get());
        fileManager = files.get();
        fileChangeManager = changes.get();
        resourceManager = resources.get();
    }
    // The body runs before the members are destroyed, so the globals are cleared while the
    // managers still exist.
    ~FileCommandsTest() override
    {
        fileManager = nullptr;
        fileChangeManager = nullptr;
        resourceManager = nullptr;
    }

    TempDir install;
    // Makes the installation the current folder, which is why the tests can pass bare names to
    // stat() and symlink().
    CurrentDir inside{install.path()};
    DebugRecorder debug;
    SmartPtr<UnixFileSystem> disk = SmartPtr<UnixFileSystem>::adopt(new UnixFileSystem);
    SmartPtr<FlatArchiveHandler> handler = SmartPtr<FlatArchiveHandler>::adopt(new FlatArchiveHandler);
    SmartPtr<FileManager> files = SmartPtr<FileManager>::adopt(new FileManager);
    SmartPtr<FileChangeManager> changes = SmartPtr<FileChangeManager>::adopt(new FileChangeManager);
    SmartPtr<NullResourceManager> resources = SmartPtr<NullResourceManager>::adopt(new NullResourceManager);
    IoCommandFixture commands{&appendFileCommands};
};

TEST_F(FileCommandsTest, CopyIsExclusiveAndPrivate)
{
    ASSERT_TRUE(install.write("source.txt", "new") && install.write("target.txt", "old") &&
                install.write("empty.txt", ""));
    // The lines depend on their order: the move creates the moved.txt that the next line deletes.
    // An existing target makes the copy answer 0 and keeps its old content.
    expectAnswers(commands, {
        {"fileManager.copyFile source.txt target.txt", "0"},
        {"fileManager.copyFile empty.txt copy.txt", "1"},
        {"fileManager.copyFile missing.txt other.txt", "0"},
        {"fileManager.moveFile source.txt moved.txt", "1"},
        {"fileManager.deleteFile moved.txt", "1"},
        {"fileManager.fileExists moved.txt", "0"},
    });
    EXPECT_EQ(install.read("target.txt"), "old");
    EXPECT_EQ(install.read("copy.txt"), "");
    struct stat status;
    ASSERT_EQ(stat("copy.txt", &status), 0);
    // The mask leaves the permission bits: 0600 lets the owner read and write, and nobody else.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_NE(stat("other.txt", &status), 0) << "a missing source creates nothing";
    // These refusals are silent, unlike those for paths outside the installation, which are
    // recorded as warnings.
    EXPECT_TRUE(debug.texts(c_DTWarning).empty());
}

TEST_F(FileCommandsTest, PathsLeavingTheInstallationAreRefused)
{
    ASSERT_TRUE(install.write("keep.txt", "k") && install.write("sub/inner.txt", "i"));
    // An absolute path is refused even though this one names a file inside the installation.
    const std::string outside = install.path() + "/keep.txt";
    // In sub/../../copy.txt the first ".." leads back to the installation and the second leaves
    // it, so looking at the start of a path is not enough. The backslash counts as a separator
    // too.
    expectAnswers(commands, {
        {"fileManager.deleteFile ../keep.txt", "0"},
        {"fileManager.deleteFile " + outside, "0"},
        {"fileManager.copyFile keep.txt sub/../../copy.txt", "0"},
        {"fileManager.moveFile keep.txt ..\\moved.txt", "0"},
        {"fileManager.copyFile " + outside + " copy.txt", "0"},
    });
    // One warning for each of the five refusals.
    EXPECT_EQ(debug.texts(c_DTWarning).size(), 5u);
    EXPECT_EQ(install.read("keep.txt"), "k");
    // A ".." is accepted when the resolved path stays inside: sub/../keep.txt is just keep.txt.
    EXPECT_EQ(commands.run("fileManager.moveFile sub/../keep.txt sub/./kept.txt"), "1");
    EXPECT_EQ(install.read("sub/kept.txt"), "k");
}

TEST_F(FileCommandsTest, TheProgramItselfIsNeverDeleted)
{
    char program[4096] = {};
    // readlink() writes no terminator. The zeroed buffer and the length one short of its size
    // leave a zero at the end.
    ASSERT_GT(readlink("/proc/self/exe", program, sizeof program - 1), 0);
    ASSERT_EQ(symlink(program, "prog"), 0);
    EXPECT_EQ(commands.run("fileManager.deleteFile prog"), "0");
    EXPECT_TRUE(debug.contains(c_DTWarning, "prog"));
    struct stat status;
    // lstat() looks at the link itself. stat() would follow it and report the executable, even if
    // a different link stood here.
    EXPECT_EQ(lstat("prog", &status), 0);
}

TEST_F(FileCommandsTest, MergeDirectoryMountsOurOwnArchives)
{
    registerStreamClasses();
    // Entries of an archive lie below its mount path, the part after "Archives/";
    // on disk every name is lower case.
    ASSERT_TRUE(install.write("mod/archives/levels/readme.txt", "not an archive") &&
                install.write("mod/archives/levels/broken.sar", "not an archive either"));
    ASSERT_TRUE(FlatArchiveWriter().add("levels/demo/init.con", "base").add("levels/demo/a.con", "a").write(
        install / "mod/archives/levels/demo.sar"));
    ASSERT_TRUE(FlatArchiveWriter(FACLZO).add("levels/demo/init.con", "patch").write(install / "mod/archives/levels/demo_001.sar"));
    // Mounting finds mod/archives although it is asked for mod/Archives. A folder that does not
    // exist still answers 1, and the removal answers 0 and leaves the mounted files in place.
    expectAnswers(commands, {
        {"fileManager.fileExists levels/demo/a.con", "0"},
        {"fileManager.addMergeDirectory mod/Archives levels/", "1"},
        {"fileManager.fileExists levels/demo/a.con", "1"},
        {"fileManager.addMergeDirectory mod/Archives nowhere/", "1"},
        {"fileManager.removeMergeDirectory levels/", "0"},
        {"fileManager.fileExists levels/demo/a.con", "1"},
    });
    // Both archives lie below the same mount path, so the name is listed once.
    EXPECT_EQ(files->getMountNames(), std::vector<std::string>{"levels/demo"});
    // The plain archive joins the mount first, so it answers before its patch.
    auto init = SmartPtr<INonlinearStream>::adopt(files->open("levels/demo/init.con", FMOpen, FARead, 0));
    ASSERT_TRUE(init);
    // Sixteen bytes hold either content, "base" or "patch". The resize then cuts the text to the
    // number of bytes read.
    std::string text(16, '\0');
    text.resize(init->read(text.data(), static_cast<u32>(text.size())));
    EXPECT_EQ(text, "base");
    // The unreadable archive is reported and does not keep its neighbours from being mounted.
    EXPECT_TRUE(debug.contains(c_DTWarning, "broken.sar"));
}

TEST_F(FileCommandsTest, OverloadsAndSettings)
{
    // Each setting is read back after it is written, so the order counts. The overload added as
    // Mods/Extra is removed as mods/extra, which shows that case is ignored. A delay of -1 leaves
    // 0.1 standing, while 0 is accepted.
    expectAnswers(commands, {
        {"fileManager.addPathOverload / Mods/Extra", "1"},
        {"fileManager.removePathOverload / mods/extra", "1"},
        {"fileManager.removePathOverload / mods/extra", "0"},
        {"fileChangeManager.delayTime", "0.1"},
        {"fileChangeManager.delayTime -1", ""},
        {"fileChangeManager.delayTime", "0.1"},
        {"fileChangeManager.delayTime 0", ""},
        {"fileChangeManager.delayTime", "0"},
        {"fileChangeManager.enable", "0"},
        {"fileChangeManager.enable 1", ""},
        {"fileChangeManager.enable", "1"},
        {"resourceManager.memoryLimit 3000", ""},
        {"resourceManager.memoryLimit", "3000"},
        {"resourceManager.tempPrintPriorityList", ""},
        {"BitStream.relativeCompressionEnabled", "1"},
        {"BitStream.relativeCompressionEnabled 0", ""},
        {"BitStream.relativeCompressionEnabled true", ""},  // does not read: stays 0
        {"BitStream.relativeCompressionEnabled", "0"},
        {"BitStream.relativeCompressionEnabled 01", ""},
        {"BitStream.relativeCompressionEnabled", "1"},
    });
    // The command writes the static member itself, which outlives this fixture. The last line
    // above therefore leaves it at 1, the value the test began with.
    EXPECT_TRUE(BitStream::m_relativeCompressionEnabled);
    // The manager is looked up when the command runs, so clearing the global makes the command
    // unknown at once.
    fileManager = nullptr;
    EXPECT_EQ(commands.run("fileManager.fileExists x"), "Unknown object or method!");
}

} // namespace
} // namespace vhtest
