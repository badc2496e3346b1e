/*
 * Exercises the cache manager against a real temporary directory: creating, opening, testing for
 * and deleting cache files by a short name. A file system that notes each name it is asked to open
 * sits beneath it, which shows how a short name becomes a path and that an empty name never
 * reaches the disk. A last test removes the file system and the global file manager to check that
 * each operation then fails quietly.
 */
#include <gtest/gtest.h>

#include "base/SmartPtr.h"
#include "io/CacheManager.h"
#include "io/FileManager.h"
#include "io/UnixFileSystem.h"
#include "support/CurrentDir.h"
#include "support/TempDir.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;

namespace {

// The disk file system, noting the names it is asked to open.
class RecordingFileSystem : public UnixFileSystem {
public:
    INonlinearStream* open(const std::string& name, FileMode mode, FileAccess access, u32 flags) override
    {
        opened.push_back(name);
        return UnixFileSystem::open(name, mode, access, flags);
    }
    std::vector<std::string> opened;
};

class CacheManagerTest : public ::testing::Test {
protected:
    void SetUp() override { cache->setFileSystem(fs.get()); }

    // Members are built in this order and destroyed in reverse: the directory exists before it
    // becomes the current one, and the cache goes before the file system it uses.
    vhtest::TempDir dir;
    vhtest::CurrentDir here{dir.path()}; // the file system lower-cases the whole path
    SmartPtr<RecordingFileSystem> fs = SmartPtr<RecordingFileSystem>::adopt(new RecordingFileSystem());
    SmartPtr<CacheManager> cache = SmartPtr<CacheManager>::adopt(new CacheManager());
};

TEST_F(CacheManagerTest, WritesReadsAndInvalidatesCacheFiles)
{
    EXPECT_FALSE(cache->isCached("maps"));
    IStream* out = cache->create("maps");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->write("abc", 3), 3u);
    out->release();
    // The path is asked for with a capital C but found on disk in lower case, because the file
    // system changes the case after the name is noted.
    EXPECT_EQ(fs->opened.back(), "Cache/maps.cache");
    EXPECT_EQ(dir.read("cache/maps.cache"), "abc");
    EXPECT_TRUE(cache->isCached("maps"));

    IAsyncStream* in = cache->open("maps");
    ASSERT_NE(in, nullptr);
    // The zero fill ends the string after the 3 bytes read.
    char buffer[8] = {};
    EXPECT_EQ(in->read(buffer, sizeof(buffer)), 3u);
    EXPECT_STREQ(buffer, "abc");
    in->release();

    // Creating again empties the file.
    out = cache->create("maps");
    ASSERT_NE(out, nullptr);
    out->release();
    EXPECT_EQ(dir.read("cache/maps.cache"), "");

    cache->invalidate("maps");
    EXPECT_FALSE(cache->isCached("maps"));
    EXPECT_EQ(cache->open("maps"), nullptr);
}

TEST_F(CacheManagerTest, EmptyNamesGiveNothing)
{
    EXPECT_EQ(cache->create(""), nullptr);
    EXPECT_EQ(cache->open(""), nullptr);
    EXPECT_TRUE(fs->opened.empty());
}

TEST_F(CacheManagerTest, InvalidateAllRemovesEveryCacheFile)
{
    for (const char* name : {"a", "b"}) {
        IStream* out = cache->create(name);
        ASSERT_NE(out, nullptr);
        out->release();
    }
    // A neighbour with another extension, in the same folder, shows that the deletion picks by
    // file type and doesn't empty the folder.
    ASSERT_TRUE(dir.write("cache/keep.txt", "x"));
    cache->invalidateAll();
    EXPECT_FALSE(cache->isCached("a"));
    EXPECT_FALSE(cache->isCached("b"));
    EXPECT_TRUE(fs->fileExists("cache/keep.txt")) << "only cache files go";
}

TEST(CacheManagerDefaultsTest, WithoutAnyFileSystemEverythingFails)
{
    IFileManager* old = fileManager;
    // The manager is global, so it is cleared before the cache is built and put back at the end
    // for the other tests.
    fileManager = nullptr;
    auto cache = SmartPtr<CacheManager>::adopt(new CacheManager());
    EXPECT_EQ(cache->create("x"), nullptr);
    EXPECT_EQ(cache->open("x"), nullptr);
    EXPECT_FALSE(cache->isCached("x"));
    cache->invalidate("x");
    cache->invalidateAll();
    EXPECT_EQ(cache->queryInterface(IID_ICacheManager), static_cast<ICacheManager*>(cache.get()));
    fileManager = old;
}

} // namespace
