/*
 * Pins the arithmetic of the in-memory stream: how the block grows, how size and position move,
 * and where transfers are cut short. Ordinary reads and writes advance the position, while the
 * begin/end pairs work at a given offset and leave size and position alone. Size is the content,
 * getMaxSize the allocated block, and several checks turn on the difference.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "base/SmartPtr.h"
#include "io/MemStream.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;

namespace {

struct Fixture {
    MemStream* stream = new MemStream;
    // Gives back the one reference the stream starts with. The cast picks the interface base
    // through which release is called.
    ~Fixture() { static_cast<IMemStream*>(stream)->release(); }
    u32 writeBytes(u32 n, char fill = 'x')
    {
        std::vector<char> data(n, fill);
        return stream->write(data.data(), n);
    }
};

} // namespace

TEST(MemStreamTest, GrowthAndLimit)
{
    Fixture f;
    EXPECT_EQ(f.writeBytes(10), 10u);
    // Doubling an empty block would still give 0, so the size is 0 + 2 * 10 = 20. The next write
    // needs 25 bytes, and doubling 20 to 40 covers that.
    EXPECT_EQ(f.stream->getMaxSize(), 20u); // capacity below the request: capacity + 2n
    EXPECT_EQ(f.writeBytes(15), 15u);
    EXPECT_EQ(f.stream->getMaxSize(), 40u); // doubling
    EXPECT_EQ(f.stream->getSize(), 25u);
    EXPECT_EQ(f.stream->write("x", 0), 0u);

    f.stream->setSizeLimit(100);
    ASSERT_TRUE(f.stream->seek(SOBegin, 25));
    f.writeBytes(70);
    EXPECT_EQ(f.stream->getPosition(), 95u);
    // 95 + 10 would pass 100, and the write is refused whole; the 5 bytes that would fit are not
    // stored.
    EXPECT_EQ(f.writeBytes(10), 0u);
    EXPECT_EQ(f.stream->getSize(), 95u);
    EXPECT_EQ(f.writeBytes(5), 5u); // reaching the limit exactly is allowed

    // clear keeps the block: a write after it does not reallocate.
    const u32 capacity = f.stream->getMaxSize();
    void* block = f.stream->getPtr();
    f.stream->clear();
    EXPECT_EQ(f.stream->getSize(), 0u);
    EXPECT_EQ(f.writeBytes(30), 30u);
    EXPECT_EQ(f.stream->getPtr(), block);
    EXPECT_EQ(f.stream->getMaxSize(), capacity);
}

TEST(MemStreamTest, PositionRules)
{
    Fixture f;
    const char* text = "0123456789abcdefghij"; // 20 bytes
    f.stream->write(text, 20);

    EXPECT_FALSE(f.stream->skip(1)); // at the end
    ASSERT_TRUE(f.stream->seek(SOCurrent, -5));
    EXPECT_EQ(f.stream->getPosition(), 15u);
    // seek refuses a target past the end (21 of 20) and stays put, whereas skip further down stops
    // at the end and succeeds.
    EXPECT_FALSE(f.stream->seek(SOCurrent, 6));
    EXPECT_EQ(f.stream->getPosition(), 15u);
    ASSERT_TRUE(f.stream->seek(SOBegin, 10));
    EXPECT_TRUE(f.stream->skip(50)); // cut short at the end, still true
    EXPECT_EQ(f.stream->getPosition(), 20u);

    char buffer[32] = {};
    ASSERT_TRUE(f.stream->seek(SOEnd, -4));
    EXPECT_EQ(f.stream->read(buffer, 32), 4u);
    EXPECT_EQ(std::string(buffer, 4), "ghij");
    EXPECT_EQ(f.stream->read(buffer, 32), 0u);

    f.stream->setSize(16);
    ASSERT_TRUE(f.stream->seek(SOBegin, 12));
    f.stream->setSize(8);
    EXPECT_EQ(f.stream->getSize(), 8u);
    EXPECT_EQ(f.stream->getPosition(), 8u);
    f.stream->setSize(100); // grows exactly
    EXPECT_EQ(f.stream->getMaxSize(), 100u);
    EXPECT_EQ(f.stream->getAvailableBytes(), 92u);

    EXPECT_EQ(f.stream->clone(), nullptr);
}

TEST(MemStreamTest, AsyncTransfersStayInsideTheBlock)
{
    Fixture f;
    f.stream->write("0123456789", 10);
    ASSERT_TRUE(f.stream->seek(SOBegin, 3));

    char buffer[16] = {};
    // The offset 4 counts from the start of the stream, not from the position, which is 3 before
    // and after.
    IAsyncResult* r = f.stream->beginRead(buffer, 4, 6);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isCompleted());
    EXPECT_TRUE(r->wait(0));
    EXPECT_EQ(f.stream->endRead(r), 6u);
    r->release();
    EXPECT_EQ(std::string(buffer, 6), "456789");
    EXPECT_EQ(f.stream->getPosition(), 3u);

    // Past the content: cut short.
    r = f.stream->beginRead(buffer, 8, 100);
    EXPECT_EQ(f.stream->endRead(r), 2u);
    r->release();
    // In 32 bits this offset plus 100 wraps to 84, so checking the sum is not enough; the offset
    // itself has to be held against the size.
    r = f.stream->beginRead(buffer, 0xFFFFFFF0u, 100);
    EXPECT_EQ(f.stream->endRead(r), 0u);
    r->release();

    // beginWrite changes neither size nor position and never passes the block.
    const u32 capacity = f.stream->getMaxSize();
    r = f.stream->beginWrite("AB", 0, 2);
    EXPECT_EQ(f.stream->endWrite(r), 2u);
    r->release();
    std::vector<char> big(capacity + 50, 'z');
    r = f.stream->beginWrite(big.data(), 5, static_cast<u32>(big.size()));
    // Ten bytes into an empty stream made a block of 20, so 15 of these 70 bytes are stored. The
    // size stays 10, which leaves the bytes from 10 to 19 beyond the content.
    EXPECT_EQ(f.stream->endWrite(r), capacity - 5);
    r->release();
    EXPECT_EQ(f.stream->getSize(), 10u);
    EXPECT_EQ(f.stream->getPosition(), 3u);
    EXPECT_EQ(std::memcmp(f.stream->getPtr(), "AB234zzzzz", 10), 0);
}

TEST(MemStreamTest, Interfaces)
{
    Fixture f;
    IBase* base = static_cast<IMemStream*>(f.stream)->queryInterface(IID_IBase);
    ASSERT_NE(base, nullptr);
    for (u32 iid : {IID_IStream, IID_INonlinearStream, IID_IMemMapStream, IID_IMemStream})
        EXPECT_EQ(base->queryInterface(iid), base) << iid;
    // The pointer comes from the IAsyncStream base, whose address may differ from base. Cast what
    // queryInterface returns, not base itself.
    auto* async = static_cast<IAsyncStream*>(base->queryInterface(IID_IAsyncStream));
    ASSERT_NE(async, nullptr);
    EXPECT_EQ(async->write("abc", 3), 3u); // the second table reaches the same stream
    EXPECT_EQ(f.stream->getSize(), 3u);
    EXPECT_EQ(base->queryInterface(IID_IBufferedStream), nullptr);
}
