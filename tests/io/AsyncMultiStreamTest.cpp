/*
 * Runs chains of asynchronous reads and writes through a multi-stream and checks the completion
 * flags, the byte counts and the data that arrives. Operations are queued first and numbered from
 * 0, then start() sets the chain going; in both tests the whole chain has finished by the time
 * start() returns. One test goes through a streamer over a real file, the other builds its
 * multi-streams directly, over a memory stream and over a null async view.
 */
#include <gtest/gtest.h>

#include "base/SmartPtr.h"
#include "io/AsyncMultiStreamer.h"
#include "io/MemStream.h"
#include "io/UnixFileSystem.h"
#include "support/CurrentDir.h"
#include "support/TempDir.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;

TEST(AsyncMultiStreamTest, FileChainRunsWithinStart)
{
    vhtest::TempDir temp;
    // The file is opened by a relative name, so the working directory must be the temporary one
    // before the open.
    vhtest::CurrentDir here(temp.path());
    ASSERT_TRUE(temp.write("f.bin", "0123456789"));
    auto fs = SmartPtr<UnixFileSystem>::adopt(new UnixFileSystem);
    auto file = SmartPtr<INonlinearStream>::adopt(fs->open("f.bin", FMOpen, FARead, 2));
    ASSERT_TRUE(file);
    auto* async = static_cast<IAsyncStream*>(file->queryInterface(IID_IAsyncStream));
    ASSERT_NE(async, nullptr);

    auto streamer = SmartPtr<AsyncMultiStreamer>::adopt(new AsyncMultiStreamer);
    auto multi = SmartPtr<IAsyncMultiStream>::adopt(streamer->beginMultiStream(async));
    char a[3], b[3], c[3];
    EXPECT_EQ(multi->addRead(a, 0, 3), 0);
    EXPECT_EQ(multi->addRead(b, 4, 3), 1);
    EXPECT_EQ(multi->addRead(c, 7, 3), 2);
    EXPECT_FALSE(multi->isCompleted());
    EXPECT_FALSE(multi->isOpCompleted(0));
    EXPECT_TRUE(multi->start());
    EXPECT_TRUE(multi->isCompleted());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(multi->isOpCompleted(i));
        EXPECT_EQ(multi->getBytesTransferred(i), 0u); // the file stream's end calls report 0
    }
    EXPECT_EQ(std::string(b, 3), "456");
    EXPECT_EQ(std::string(c, 3), "789");
    // A started chain takes no more entries: the add gives -1 and the count stays at 3.
    EXPECT_EQ(multi->addRead(a, 0, 1), -1);
    EXPECT_EQ(multi->getNumOps(), 3);
    EXPECT_FALSE(multi->isOpCompleted(7));
    streamer->update();
    EXPECT_EQ(streamer->endMultiStream(multi), 0);
}

TEST(AsyncMultiStreamTest, MemoryCountsAndFailedBegin)
{
    auto* mem = new MemStream;
    mem->write("abcdef", 6);
    auto stream = SmartPtr<IMemStream>::adopt(mem);
    auto* async = static_cast<IAsyncStream*>(stream->queryInterface(IID_IAsyncStream));

    auto empty = SmartPtr<AsyncMultiStream>::adopt(new AsyncMultiStream(async));
    EXPECT_FALSE(empty->start());
    EXPECT_FALSE(empty->isCompleted());

    auto multi = SmartPtr<AsyncMultiStream>::adopt(new AsyncMultiStream(async));
    char buffer[8];
    multi->addRead(buffer, 2, 3);
    // The ranges don't overlap: the read takes bytes 2 to 4, "cde", and the write replaces bytes 0
    // and 1, so "abcdef" becomes "XYcdef".
    multi->addWrite("XY", 0, 2);
    EXPECT_TRUE(multi->start());
    EXPECT_TRUE(multi->isCompleted());
    EXPECT_EQ(multi->getBytesTransferred(0), 3u);
    EXPECT_EQ(multi->getBytesTransferred(1), 2u);
    EXPECT_EQ(std::string(buffer, 3), "cde");
    EXPECT_EQ(std::string(static_cast<char*>(stream->getPtr()), 6), "XYcdef");

    // A stream without the view: the first entry fails to begin and ends the chain.
    auto broken = SmartPtr<AsyncMultiStream>::adopt(new AsyncMultiStream(nullptr));
    broken->addRead(buffer, 0, 1);
    broken->addRead(buffer, 0, 1);
    EXPECT_TRUE(broken->start());
    EXPECT_TRUE(broken->isCompleted());
    EXPECT_FALSE(broken->isOpCompleted(1));
}
