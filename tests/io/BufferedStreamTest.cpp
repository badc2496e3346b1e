/*
 * Checks how the buffered stream turns many small calls into few large ones on the stream beneath
 * it. The inner stream logs the sizes it is asked for, so the tests compare exact call lists as
 * well as the data. The buffer holds 65,536 bytes, and the sizes in the tests are chosen to land
 * just below, on or beyond that limit. Because the inner stream runs ahead of the caller while
 * data is buffered, position, seek and skip are checked against both streams.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "base/Component.h"
#include "base/SmartPtr.h"
#include "io/BufferedStream.h"
#include "io/MemStream.h"
#include "support/DebugRecorder.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;

namespace {

// A nonlinear stream over a memory block that records every call made on it.
class RecordingStream
    : public Component<Bases<INonlinearStream>,
                       Answers<Itf<INonlinearStream, IID_IStream>, Itf<INonlinearStream, IID_INonlinearStream>>> {
public:
    // Byte i holds i * 7 modulo 256, so byte 3 is 21. Neighbouring offsets differ, but the pattern
    // repeats every 256 bytes.
    explicit RecordingStream(u32 size) : m_data(size)
    {
        for (u32 i = 0; i < size; ++i)
            m_data[i] = static_cast<unsigned char>(i * 7);
    }
    u32 read(void* buffer, u32 size) override
    {
        // A read near the end is cut to what is left. At the end it copies nothing, yet still logs
        // the request with 0 bytes got.
        const u32 n = std::min<u32>(size, static_cast<u32>(m_data.size()) - m_position);
        std::memcpy(buffer, m_data.data() + m_position, n);
        m_position += n;
        reads.push_back({size, n});
        return n;
    }
    u32 write(const void* data, u32 size) override
    {
        // Written bytes go to a separate log: the readable data, the size and the position stay as
        // they were.
        writes.push_back(size);
        const unsigned char* p = static_cast<const unsigned char*>(data);
        written.insert(written.end(), p, p + size);
        return size;
    }
    bool skip(u32 count) override
    {
        ++skips;
        // Comparing with the bytes left avoids an overflow that adding count to the position could
        // cause. A refused skip leaves the position alone but is still counted.
        if (count > m_data.size() - m_position)
            return false;
        m_position += count;
        return true;
    }
    u32 getAvailableBytes() override { return static_cast<u32>(m_data.size()) - m_position; }
    IStream* clone() override { return nullptr; }
    bool canRead() override { return true; }
    bool canWrite() override { return true; }
    bool seek(SeekOrigin origin, i32 offset) override
    {
        return calcSeek(origin, offset, static_cast<u32>(m_data.size()), m_position);
    }
    u32 getPosition() override { return m_position; }
    u32 getSize() override { return static_cast<u32>(m_data.size()); }

    unsigned char byteAt(u32 i) const { return m_data[i]; }

    struct Read {
        u32 asked, got;
        bool operator==(const Read&) const = default;
    };
    std::vector<Read> reads;
    std::vector<u32> writes;
    std::vector<unsigned char> written;
    int skips = 0;

private:
    std::vector<unsigned char> m_data;
    u32 m_position = 0;
};

struct Fixture {
    // After the constructor the inner pointer is not an owning one: it relies on the buffered
    // stream's reference, so a test that sets another stream must not use it afterwards.
    explicit Fixture(u32 size) : inner(new RecordingStream(size)), buffered(new BufferedStream)
    {
        buffered->setStream(inner);
        static_cast<IStream*>(inner)->release(); // the buffered stream holds it now
    }
    ~Fixture() { static_cast<IBufferedStream*>(buffered)->release(); }
    RecordingStream* inner;
    BufferedStream* buffered;
};

} // namespace

TEST(BufferedStreamTest, SmallReadsRefillInBlocks)
{
    Fixture f(100000);
    char buffer[10];
    u32 total = 0;
    // 65,536 is not a multiple of 10, so after 6,553 reads only 6 bytes of the first block are
    // left. Checking against the running total works whether the next read spans the refill or
    // comes back short.
    for (;;) {
        const u32 n = f.buffered->read(buffer, 10);
        if (n == 0)
            break;
        ASSERT_EQ(static_cast<unsigned char>(buffer[0]), f.inner->byteAt(total));
        total += n;
    }
    EXPECT_EQ(total, 100000u);
    // The second block gets the remaining 100,000 - 65,536 = 34,464 bytes; the third request finds
    // nothing and ends the loop.
    const std::vector<RecordingStream::Read> expected = {{65536, 65536}, {65536, 34464}, {65536, 0}};
    EXPECT_EQ(f.inner->reads, expected);
}

TEST(BufferedStreamTest, PositionAndSeek)
{
    Fixture f(100000);
    char buffer[16];
    ASSERT_EQ(f.buffered->read(buffer, 10), 10u);
    EXPECT_EQ(f.buffered->getPosition(), 10u);
    // The inner stream has delivered a whole block while the caller took 10 bytes, so 65,526 are
    // unread. The caller's position is 65,536 - 65,526 = 10, and the bytes available are those
    // 65,526 plus the 34,464 still in the inner stream.
    EXPECT_EQ(f.inner->getPosition(), 65536u);
    EXPECT_EQ(f.buffered->getAvailableBytes(), 100000u - 10u);
    EXPECT_EQ(f.buffered->getSize(), 100000u);

    ASSERT_TRUE(f.buffered->seek(SOCurrent, 5));
    EXPECT_EQ(f.buffered->getPosition(), 15u);
    ASSERT_TRUE(f.buffered->seek(SOBegin, 10));
    // From position 10 this would land on -1.
    EXPECT_FALSE(f.buffered->seek(SOCurrent, -11));
    EXPECT_EQ(f.buffered->getPosition(), 10u);
    // A refused seek of any origin keeps the position.
    EXPECT_FALSE(f.buffered->seek(SOBegin, 100001));
    EXPECT_FALSE(f.buffered->seek(SOEnd, 1));
    EXPECT_EQ(f.buffered->getPosition(), 10u);

    ASSERT_TRUE(f.buffered->seek(SOBegin, 0));
    // The log is cleared after the seek, so the block read that follows shows that the old buffer
    // contents were not kept.
    f.inner->reads.clear();
    ASSERT_EQ(f.buffered->read(buffer, 4), 4u);
    EXPECT_EQ(f.inner->reads, (std::vector<RecordingStream::Read>{{65536, 65536}}));
    EXPECT_EQ(static_cast<unsigned char>(buffer[3]), f.inner->byteAt(3));

    // One byte before the end is offset 99,999, so a request for 16 bytes can give only 1.
    ASSERT_TRUE(f.buffered->seek(SOEnd, -1));
    ASSERT_EQ(f.buffered->read(buffer, 16), 1u);
    EXPECT_EQ(static_cast<unsigned char>(buffer[0]), f.inner->byteAt(99999));
}

TEST(BufferedStreamTest, SkipAndLargeReads)
{
    Fixture f(300000);
    std::vector<char> big(70000);
    ASSERT_EQ(f.buffered->read(big.data(), 70000), 70000u); // empty buffer: straight through
    EXPECT_EQ(f.inner->reads, (std::vector<RecordingStream::Read>{{70000, 70000}}));

    char buffer[16];
    ASSERT_EQ(f.buffered->read(buffer, 1), 1u); // refill: 65,536 buffered, 65,535 unread
    ASSERT_TRUE(f.buffered->skip(65535 - 100));  // inside the buffer: no inner call
    EXPECT_EQ(f.inner->skips, 0);
    EXPECT_EQ(f.buffered->getPosition(), 70001u + 65435u);

    f.inner->reads.clear();
    // The 100 buffered bytes must come first to keep the order. The other 69,900 are more than a
    // full buffer, so they are read in one call of exactly that size.
    ASSERT_EQ(f.buffered->read(big.data(), 70000), 70000u); // 100 unread + one direct read
    EXPECT_EQ(f.inner->reads, (std::vector<RecordingStream::Read>{{69900, 69900}}));
    // The first byte of the direct read lands at big[100] and comes from offset 70,001 + 65,535 =
    // 135,536.
    EXPECT_EQ(static_cast<unsigned char>(big[100]), f.inner->byteAt(70001 + 65535));

    ASSERT_EQ(f.buffered->read(buffer, 1), 1u);
    // The one-byte read refilled the buffer and left 65,535 bytes unread. The skip uses those up
    // and passes the other 4,465 on in a single call.
    ASSERT_TRUE(f.buffered->skip(70000)); // beyond the buffer: rest skipped on the inner stream
    EXPECT_EQ(f.inner->skips, 1);
    EXPECT_EQ(f.buffered->getPosition(), 70001u + 65535u + 69900u + 1u + 70000u);
}

TEST(BufferedStreamTest, WritesQueueUntilFull)
{
    Fixture f(0);
    std::vector<char> data(65535, 'q');
    EXPECT_EQ(f.buffered->write(data.data(), 65535), 65535u);
    EXPECT_EQ(f.buffered->write("a", 1), 1u);
    EXPECT_TRUE(f.inner->writes.empty()); // exactly full is not flushed
    EXPECT_EQ(f.buffered->write("b", 1), 1u);
    EXPECT_EQ(f.inner->writes, std::vector<u32>{65536});
    std::vector<char> large(65536, 'L');
    // The queued "b" has to reach the inner stream before the large block, or the bytes would
    // arrive out of order.
    EXPECT_EQ(f.buffered->write(large.data(), 65536), 65536u); // flushes "b", then goes straight through
    EXPECT_EQ(f.inner->writes, (std::vector<u32>{65536, 1, 65536}));
    f.buffered->write("cd", 2);
    f.buffered->getPosition(); // measuring flushes
    EXPECT_EQ(f.inner->writes.back(), 2u);
    EXPECT_EQ(f.inner->written.size(), 65536u + 1u + 65536u + 2u);
}

TEST(BufferedStreamTest, CloneAndViews)
{
    // The recorder has to exist before clone() is called to catch its message.
    vhtest::DebugRecorder recorder;
    Fixture f(10);
    EXPECT_EQ(f.buffered->clone(), nullptr);
    EXPECT_TRUE(recorder.contains(c_DTError, "BufferedStream doesn't support cloning yet"));

    // The inner stream has no async view: those operations give null or 0.
    char buffer[4];
    EXPECT_EQ(f.buffered->beginRead(buffer, 0, 4), nullptr);
    EXPECT_EQ(f.buffered->endRead(nullptr), 0u);

    // Over a memory stream they are handed through, without touching the position.
    auto* mem = new MemStream;
    mem->write("wxyz", 4);
    f.buffered->setStream(static_cast<IMemStream*>(mem));
    static_cast<IMemStream*>(mem)->release();
    // The offset is given with the call, so offset 1 and 3 bytes give "xyz" although the earlier
    // write left the memory stream at its end.
    IAsyncResult* r = f.buffered->beginRead(buffer, 1, 3);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(f.buffered->endRead(r), 3u);
    // Ending the read doesn't use up the result's reference; the caller still has to release it.
    r->release();
    EXPECT_EQ(std::string(buffer, 3), "xyz");

    f.buffered->setBufferSize(1 << 20);
    EXPECT_EQ(f.buffered->getBufferSize(), 65536u); // never past the array
}
