/*
 * Drives the change watcher frame by frame with a fake clock, archives held in memory and a disk
 * that never reports anything by itself. A test enables the watcher, adds listeners, rebuilds the
 * mounted archive with other file times, reports the folder as changed and then runs frames until
 * the delay has passed. The watcher compares file times through the file manager, so a report
 * alone calls nobody. Reference counts of the listener show how many records the watcher holds.
 * The last test checks the class list of the module and needs none of this.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "base/ClassManager.h"
#include "io/AsyncMultiStreamer.h"
#include "io/FileChangeManager.h"
#include "io/FileManager.h"
#include "io/FileModule.h"
#include "io/FlatArchive.h"
#include "io/FlatArchiveWriter.h"
#include "io/IDirectoryChangeNotifier.h"
#include "io/UnixFileSystem.h"
#include "support/DebugRecorder.h"
#include "support/FakeClock.h"
#include "ArchiveFixture.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;

namespace {

// Serves archive files from memory and records folder registrations; the
// test reports changes itself.
class NotifyingDisk
    : public vhtest::MemoryFiles<Component<Bases<IFileSystem, IDirectoryChangeNotifier>,
                                           Answers<Itf<IFileSystem, IID_IFileSystem>,
                                                   Itf<IDirectoryChangeNotifier, IID_IDirectoryChangeNotifier>>>> {
public:
    // One entry per call: the folder, then "r" if recursive, then the value, so "objects 16" is a
    // non-recursive registration with value 16.
    std::vector<std::string> registered;
    bool accept = true;

    // The call is recorded before the answer is given, so a refused folder is listed too. The
    // listener pointer is dropped, which is why tests reach the watcher through report().
    bool addListener(IDirectoryChangeListener*, const std::string& directory, bool recursive, u32 value) override
    {
        registered.push_back(directory + (recursive ? " r " : " ") + std::to_string(value));
        return accept;
    }
    void removeListener(IDirectoryChangeListener*) override {}
};

class Listener : public SimpleComponent<IFileChangeListener, IID_IFileChangeListener> {
public:
    std::vector<std::string> calls;
    // Runs inside the callback, after the call is recorded, so a test can change the watcher while
    // it is still going through its listeners.
    std::function<void()> onCall;

    void onFileChange(const std::string& path, u32 userValue) override
    {
        calls.push_back(path + " " + std::to_string(userValue));
        if (onCall)
            onCall();
    }
};

struct FileChangeFixture : ::testing::Test {
    // Declared before the watcher, which gets its address: members are destroyed in reverse order,
    // so the clock outlives it.
    vhtest::FakeClock clock;
    SmartPtr<NotifyingDisk> disk = SmartPtr<NotifyingDisk>::adopt(new NotifyingDisk);
    SmartPtr<FileManager> files = SmartPtr<FileManager>::adopt(new FileManager);
    SmartPtr<FileChangeManager> watcher = SmartPtr<FileChangeManager>::adopt(new FileChangeManager);
    // The adopted object starts with a count of one, held by the fixture; anything above that
    // belongs to the watcher.
    SmartPtr<Listener> listener = SmartPtr<Listener>::adopt(new Listener);

    FileChangeFixture()
    {
        vhtest::registerStreamClasses();
        files->setBaseSystem(disk.get());
        // The temporary pointer lets go at the end of the statement, so the handler lives on
        // through the file manager's own reference. It must be added before mount(), which needs
        // it to open the .sar file.
        files->addArchiveHandler(SmartPtr<FlatArchiveHandler>::adopt(new FlatArchiveHandler).get());
        watcher->setClock(&clock);
        watcher->setFileManager(files.get());
        mount(1, 1);
    }

    // The archive mounted at objects/ with the given times of a.con and b.con.
    void mount(u64 timeA, u64 timeB)
    {
        FlatArchiveWriter writer;
        writer.add("objects/a.con", "a", timeA).add("objects/b.con", "b", timeB);
        disk->files["Archives/objects.sar"] = writer.build();
        // Without this the old archive would stay in front of the new one in the mount, and its
        // old times would still be the ones found.
        files->clearArchives();
        ASSERT_TRUE(files->addArchive("Archives", "objects.sar"));
    }

    // Runs one update at an absolute time in seconds, not at a step from the last frame.
    void frame(double at)
    {
        clock.set(at);
        watcher->update();
    }
    // Only queues the change; nothing is served until a later frame().
    void report(const std::string& directory, double at)
    {
        clock.set(at);
        watcher->onDirectoryChange(directory, false, 0);
    }
};

// While off, addListener refuses without taking a reference or reaching the disk. Reports are
// still queued, and even a frame at 5.0, far past the 0.1 delay, leaves them there.
TEST_F(FileChangeFixture, OffAtConstructionRegistersNothing)
{
    EXPECT_FALSE(watcher->getEnable());
    EXPECT_FLOAT_EQ(watcher->getDelayTime(), 0.1f);
    EXPECT_FALSE(watcher->addListener(listener.get(), "objects/a.con", 1));
    EXPECT_TRUE(disk->registered.empty());
    EXPECT_EQ(listener->getRefCount(), 1u);
    report("objects/", 0.0);
    frame(5.0);
    EXPECT_EQ(watcher->getPendingChanges().size(), 1u) << "update does nothing while off";
}

TEST_F(FileChangeFixture, RestedChangeCallsTheListenersOfChangedFiles)
{
    watcher->setEnable(true);
    ASSERT_TRUE(watcher->addListener(listener.get(), "objects/a.con", 7));
    // Case and the backslash are folded, so this lands in the same folder as the first and causes
    // no second registration.
    ASSERT_TRUE(watcher->addListener(listener.get(), "Objects\\b.con", 8));
    EXPECT_EQ(disk->registered, std::vector<std::string>{"objects 16"}) << "each folder once";
    // One reference from the fixture and one for each of the two records.
    EXPECT_EQ(listener->getRefCount(), 3u);

    // Only the time of a.con moves, from 1 to 2, so the record of b.con with value 8 must stay
    // silent.
    mount(2, 1);
    report("objects/", 1.0);
    report("OBJECTS/", 1.05); // the delay counts from the last report
    // 0.12 after the first report but only 0.07 after the second, so the 0.1 delay is not over; at
    // 1.16 it is 0.11.
    frame(1.12);
    EXPECT_TRUE(listener->calls.empty());
    frame(1.16);
    EXPECT_EQ(listener->calls, std::vector<std::string>{"objects/a.con 7"});
    EXPECT_TRUE(watcher->getPendingChanges().empty());

    // Unchanged times call nobody.
    report("objects", 2.0);
    frame(3.0);
    EXPECT_EQ(listener->calls.size(), 1u);
}

TEST_F(FileChangeFixture, DelayTimeOfZeroServesTheNextFrameAndBadTimesAreRefused)
{
    vhtest::DebugRecorder debug;
    watcher->setDelayTime(0.5f);
    // Each refused value gives one warning and leaves 0.5 in place; -1e-6 shows that there is no
    // tolerance below zero.
    for (float bad : {-1.0f, -1e-6f, std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        watcher->setDelayTime(bad);
    EXPECT_FLOAT_EQ(watcher->getDelayTime(), 0.5f);
    EXPECT_EQ(debug.texts(c_DTWarning).size(), 5u);

    watcher->setDelayTime(0.0f);
    watcher->setEnable(true);
    ASSERT_TRUE(watcher->addListener(listener.get(), "objects/a.con", 7));
    mount(2, 1);
    report("objects/", 1.0);
    // The elapsed time must exceed the delay: here it is 0 against a delay of 0, so the change
    // waits for a later time.
    frame(1.0);
    EXPECT_TRUE(listener->calls.empty());
    frame(1.01);
    EXPECT_EQ(listener->calls, std::vector<std::string>{"objects/a.con 7"});
}

TEST_F(FileChangeFixture, PendingChangesAreBoundedAndServedOnePerFrame)
{
    watcher->setEnable(true);
    // The queue holds 11 folders. When it is full the new report is dropped, not the oldest, so
    // folder11 is lost and folder0 stays in front.
    for (int i = 0; i < 12; ++i)
        report("folder" + std::to_string(i), 0.0);
    ASSERT_EQ(watcher->getPendingChanges().size(), 11u);
    EXPECT_EQ(watcher->getPendingChanges().back().directory, "folder10");
    frame(1.0);
    ASSERT_EQ(watcher->getPendingChanges().size(), 10u);
    EXPECT_EQ(watcher->getPendingChanges().front().directory, "folder1");
    // The clock has not moved, yet one more change is served, so the limit counts update calls and
    // not time.
    frame(1.0);
    EXPECT_EQ(watcher->getPendingChanges().front().directory, "folder2");
}

TEST_F(FileChangeFixture, ListenerThatRegistersDuringTheCallIsNotCalledTwice)
{
    watcher->setEnable(true);
    ASSERT_TRUE(watcher->addListener(listener.get(), "objects/a.con", 1));
    ASSERT_TRUE(watcher->addListener(listener.get(), "objects/b.con", 2));
    // Adds a record to the very folder being served, on both calls. The walk must survive the
    // growing list and still call a.con and b.con once each.
    listener->onCall = [&] { watcher->addListener(listener.get(), "objects/c.con", 3); };
    mount(5, 5);
    report("objects/", 0.0);
    frame(1.0);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"objects/a.con 1", "objects/b.con 2"}));
}

TEST_F(FileChangeFixture, RemoveListener)
{
    watcher->setEnable(true);
    SmartPtr<Listener> other = SmartPtr<Listener>::adopt(new Listener);
    ASSERT_TRUE(watcher->addListener(listener.get(), "objects/a.con", 1));
    // The same file in other case makes a second record, and one removeListener call takes both,
    // bringing the count from 3 back to 1.
    ASSERT_TRUE(watcher->addListener(listener.get(), "objects/A.CON", 2));
    ASSERT_TRUE(watcher->addListener(other.get(), "objects/a.con", 3));
    EXPECT_TRUE(watcher->removeListener(listener.get(), "objects/a.con"));
    EXPECT_EQ(listener->getRefCount(), 1u) << "both adjacent records went";
    EXPECT_FALSE(watcher->removeListener(listener.get(), "objects/a.con"));
    EXPECT_FALSE(watcher->removeListener(listener.get(), "levels/a.con"));

    // Only the record of the other listener is left to see this change.
    mount(9, 1);
    report("objects", 0.0);
    frame(1.0);
    EXPECT_TRUE(listener->calls.empty());
    EXPECT_EQ(other->calls, std::vector<std::string>{"objects/a.con 3"});
}

TEST_F(FileChangeFixture, FolderRefusedByTheFileSystem)
{
    watcher->setEnable(true);
    disk->accept = false;
    // A refused folder leaves no record behind, so the reference count is back at one.
    EXPECT_FALSE(watcher->addListener(listener.get(), "objects/a.con", 1));
    EXPECT_EQ(listener->getRefCount(), 1u);

    // The disk file system accepts folders and never reports one.
    files->setBaseSystem(SmartPtr<IFileSystem>::adopt(new UnixFileSystem).get());
    EXPECT_TRUE(watcher->addListener(listener.get(), "objects/a.con", 1));
    frame(10.0);
    EXPECT_TRUE(listener->calls.empty());
}

TEST(FileModule, ListsTheEightClassesInOrder)
{
    SmartPtr<FileModule> module = SmartPtr<FileModule>::adopt(new FileModule);
    // The one entry already in the list stays at index 0, so class i of the expected list is found
    // at i + 1.
    std::vector<ClassRegInfo> classes(1);
    module->getClassList(classes);
    const std::vector<std::pair<u32, std::string>> expected = {
        {2677322748u, "kelv.sarn.io.FileManager.Standard"},
        {862549759u, "kelv.sarn.io.FileChangeManager.Standard"},
        {3230030076u, "kelv.sarn.io.FileSystem.Unix"},
        {4289832698u, "kelv.sarn.io.ArchiveHandler.ZIP"},
        {1342164478u, "kelv.sarn.io.ArchiveHandler.Flat"},
        {2153880317u, "kelv.sarn.io.Stream.Memory"},
        {4290310650u, "kelv.sarn.io.Stream.Buffered"},
        {2878162428u, "kelv.sarn.io.AsyncMultiStreamer.Standard"},
    };
    ASSERT_EQ(classes.size(), expected.size() + 1) << "appended after what was there";
    // Parallel to the expected list: entry i is the interface asked of class i, so both must be
    // kept in the same order.
    const u32 interfaces[] = {IID_IFileManager,   IID_IFileChangeManager, IID_IFileSystem, IID_IArchiveHandler,
                              IID_IArchiveHandler, IID_IMemStream,         IID_IBufferedStream,
                              IID_IAsyncMultiStreamer};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].second);
        EXPECT_EQ(classes[i + 1].classId, expected[i].first);
        EXPECT_EQ(classes[i + 1].name, expected[i].second);
        // create hands over a reference, which is released at once. With an outer object or an
        // unknown interface id it gives null instead.
        IBase* object = classes[i + 1].create(interfaces[i], nullptr);
        ASSERT_TRUE(object);
        object->release();
        EXPECT_FALSE(classes[i + 1].create(interfaces[i], module.get())) << "no aggregation";
        EXPECT_FALSE(classes[i + 1].create(0xDEADu, nullptr));
    }
    std::vector<SingletonRegInfo> singletons;
    module->getSingletonList(singletons);
    EXPECT_TRUE(singletons.empty());
    EXPECT_TRUE(module->init());
    EXPECT_TRUE(module->close());
    EXPECT_TRUE(module->queryInterface(IID_IClassServer));
}

} // namespace
