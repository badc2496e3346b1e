#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "multiplayer/DownloadStream.h"

using namespace kelv::vh;
using kelv::sarn::io::BitStream;
using kelv::sarn::io::BSRead;

namespace {

struct Stream {
    DownloadStream* m = new DownloadStream();
    Stream() { m->setConnectionId(2); }
    ~Stream() { m->release(); }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    DownloadStream* operator->() const { return m; }
};

struct Block {
    int bytes = 0;
    unsigned count = 0;
    unsigned index = 0;
    std::vector<DownloadRecord> records;
    std::vector<std::uint8_t> payload;
};

// One packet of the downloads stream alone, read back as a peer reads it.
Block transmitOnce(DownloadStream* m, unsigned limit = 1400)
{
    BitStream s(2048);
    s.setByteSizeLimit(limit);
    PacketStatus status;
    Block b;
    b.bytes = m->transmit(&s, status, 0);
    const unsigned char* buffer = static_cast<const BitStream&>(s).getBuffer();
    b.payload.assign(buffer, buffer + s.getByteSize());
    if (b.bytes == 0)
        return b;
    s.setMode(BSRead);
    b.count = s.readUnsigned(8);
    b.index = s.readUnsigned(5);
    EXPECT_EQ(b.count, status.downloadRecordCount);
    EXPECT_EQ(b.index, status.downloadBlockIndex);
    for (unsigned i = 0; i < b.count; ++i) {
        DownloadRecord r;
        EXPECT_TRUE(r.deSerialize(&s));
        b.records.push_back(r);
    }
    return b;
}

void report(DownloadStream* m, bool delivered)
{
    PacketStatus status;
    m->handlePacketStatus(status, delivered);
}

std::vector<std::uint8_t> counting(std::size_t n)
{
    std::vector<std::uint8_t> data(n);
    std::iota(data.begin(), data.end(), std::uint8_t{0});
    return data;
}

// Room for the block header and one record of 128 bytes, not two.
constexpr unsigned c_oneRecordPacket = 140;

} // namespace

TEST(DownloadStreamTest, AnItemTravelsAsAFirstRecordAndWholeContinuationRecords)
{
    Stream m;
    EXPECT_EQ(m->getNumUnconfirmed(), 1);
    const std::vector<std::uint8_t> data = counting(300);
    ASSERT_TRUE(m->enqueueDataForUpload(data.data(), 300));
    Block b = transmitOnce(m.m);
    ASSERT_EQ(b.count, 4u);
    EXPECT_EQ(b.index, 0u);
    EXPECT_TRUE(b.records[0].first);
    EXPECT_EQ(b.records[0].type, DTData);
    EXPECT_EQ(b.records[0].size, 300u);
    EXPECT_EQ(b.records[0].length, 0);
    std::vector<std::uint8_t> joined;
    std::vector<int> lengths;
    for (std::size_t i = 1; i < b.records.size(); ++i) {
        EXPECT_FALSE(b.records[i].first);
        lengths.push_back(b.records[i].length);
        joined.insert(joined.end(), b.records[i].bytes.begin(), b.records[i].bytes.begin() + b.records[i].length);
    }
    EXPECT_EQ(lengths, (std::vector<int>{128, 128, 44}));
    EXPECT_EQ(joined, data);
    // 13 header bits, the first record's 1 + 3 + 32 + 8, three of 1 + 8 + bytes.
    EXPECT_EQ(b.bytes, static_cast<int>((13 + 44 + 3 * 9 + 300 * 8 + 7) / 8));
    EXPECT_EQ(m->getUploadQueueSize(), 0u);
    EXPECT_EQ(m->getNumUnconfirmed(), 2);

    // A packet with room for one record at a time: a continuation record is
    // never cut to the room left, it waits for the next packet.
    ASSERT_TRUE(m->enqueueDataForUpload(data.data(), 300));
    std::vector<unsigned> perPacket;
    for (int i = 0; i < 5; ++i) {
        Block one = transmitOnce(m.m, c_oneRecordPacket);
        perPacket.push_back(one.count);
        for (const DownloadRecord& r : one.records)
            EXPECT_TRUE(r.first || r.length == 128 || r.length == 44);
    }
    EXPECT_EQ(perPacket, (std::vector<unsigned>{2, 1, 1, 0, 0}));
}

TEST(DownloadStreamTest, QueueingRefusesWhatCannotTravel)
{
    Stream m;
    const std::uint8_t byte = 1;
    EXPECT_FALSE(m->enqueueDataForUpload(nullptr, 4));
    EXPECT_FALSE(m->enqueueDataForUpload(&byte, 0));
    EXPECT_TRUE(m->enqueueFileForUpload(DTFile0, std::string(127, 'a')));
    EXPECT_FALSE(m->enqueueFileForUpload(DTFile0, std::string(128, 'a')));
    EXPECT_FALSE(m->enqueueFileForUpload(DTData, "raw"));
    EXPECT_EQ(m->getUploadQueueSize(), 1u);
    // Without a readable file the item is dropped and nothing is sent.
    EXPECT_EQ(transmitOnce(m.m).bytes, 0);
    EXPECT_EQ(m->getUploadQueueSize(), 0u);
}

TEST(DownloadStreamTest, TheTypeFieldTakesThreeBitsForEveryKind)
{
    for (unsigned type = 0; type <= c_lastDownloadType; ++type) {
        SCOPED_TRACE(type);
        DownloadRecord r;
        r.first = true;
        r.type = static_cast<std::uint8_t>(type);
        r.size = 0xFFFFFFFFu;
        BitStream s(64);
        ASSERT_TRUE(r.serialize(&s));
        EXPECT_EQ(s.getBitSize(), 1u + 3 + 32 + 8);
        s.setMode(BSRead);
        DownloadRecord back;
        ASSERT_TRUE(back.deSerialize(&s));
        EXPECT_EQ(back.type, type);
        EXPECT_EQ(back.size, 0xFFFFFFFFu);
    }
    DownloadRecord bad;
    bad.first = true;
    bad.type = 5;
    BitStream s(64);
    EXPECT_FALSE(bad.serialize(&s));
    EXPECT_FALSE(s.hasError());
}

TEST(DownloadStreamTest, AtMostFourteenBlocksAreOutstandingAndNumbersWrapAt32)
{
    Stream m;
    const std::vector<std::uint8_t> data = counting(128 * 60);
    ASSERT_TRUE(m->enqueueDataForUpload(data.data(), static_cast<unsigned>(data.size())));
    for (unsigned i = 0; i < 14; ++i)
        EXPECT_EQ(transmitOnce(m.m, c_oneRecordPacket).index, i);
    EXPECT_EQ(m->getNumUnconfirmed(), 15);
    EXPECT_EQ(transmitOnce(m.m, c_oneRecordPacket).bytes, 0);
    // Block 0 lost and sent again, then block 1 delivered: nothing is
    // released before block 0 is, so the window stays full.
    report(m.m, false);
    EXPECT_EQ(transmitOnce(m.m, c_oneRecordPacket).index, 0u);
    report(m.m, true);
    EXPECT_EQ(m->getNumUnconfirmed(), 15);
    EXPECT_EQ(transmitOnce(m.m, c_oneRecordPacket).bytes, 0);
    // Blocks 2 to 13 and the resent 0, in the order they were sent.
    for (int i = 0; i < 13; ++i)
        report(m.m, true);
    EXPECT_EQ(m->getNumUnconfirmed(), 1);
    // Delivered as sent from here on, the numbers run past 31 back to 0.
    std::vector<unsigned> indexes;
    for (int i = 0; i < 24; ++i) {
        Block b = transmitOnce(m.m, c_oneRecordPacket);
        indexes.push_back(b.index);
        report(m.m, true);
    }
    EXPECT_EQ(indexes.front(), 14u);
    EXPECT_EQ(indexes[17], 31u);
    EXPECT_EQ(indexes[18], 0u);
    EXPECT_EQ(indexes.back(), 5u);
}

TEST(DownloadStreamTest, ALostBlockGoesAgainFirstUnderItsOldNumber)
{
    Stream m;
    const std::vector<std::uint8_t> data = counting(128 * 4);
    ASSERT_TRUE(m->enqueueDataForUpload(data.data(), static_cast<unsigned>(data.size())));
    const Block first = transmitOnce(m.m, c_oneRecordPacket);
    const Block second = transmitOnce(m.m, c_oneRecordPacket);
    report(m.m, false);
    report(m.m, false);
    const Block again = transmitOnce(m.m, c_oneRecordPacket);
    EXPECT_EQ(again.payload, first.payload);
    EXPECT_EQ(transmitOnce(m.m, c_oneRecordPacket).payload, second.payload);
    EXPECT_EQ(transmitOnce(m.m, c_oneRecordPacket).index, 2u);
    EXPECT_EQ(m->getError(), 0);

    // One that no longer fits whole is not sent in part: the stream fails.
    ASSERT_TRUE(m->enqueueDataForUpload(data.data(), static_cast<unsigned>(data.size())));
    report(m.m, true);
    report(m.m, true);
    report(m.m, true);
    transmitOnce(m.m);
    report(m.m, false);
    EXPECT_EQ(transmitOnce(m.m, c_oneRecordPacket).bytes, 0);
    EXPECT_EQ(m->getError(), StreamManagerBase::c_errResend);
}

// A peer's blocks are read to their end and nothing of them is kept; a
// block that cannot be read fails the payload.
TEST(DownloadStreamTest, ReceivedBlocksAreReadAndDropped)
{
    struct Field {
        unsigned value;
        unsigned bits;
    };
    struct Case {
        const char* name;
        std::vector<Field> fields;
        bool readable;
        // Zero bytes after the fields.
        int padding = 0;
    };
    const std::vector<Case> cases = {
        {"empty block", {{0, 8}, {7, 5}}, true},
        {"header cut", {{0, 8}, {7, 3}}, false},
        {"file item", {{2, 8}, {0, 5}, {1, 1}, {0, 3}, {2, 32}, {1, 8}, {'/', 8}, {0, 1}, {2, 8}, {'x', 8}, {'y', 8}},
         true},
        {"a name with .. is only read", {{1, 8}, {0, 5}, {1, 1}, {4, 3}, {9, 32}, {2, 8}, {'.', 8}, {'.', 8}}, true},
        {"128 bytes", {{1, 8}, {0, 5}, {0, 1}, {128, 8}}, true, 128},
        {"record cut", {{1, 8}, {0, 5}, {0, 1}, {3, 8}, {1, 8}}, false},
        {"fewer records than counted", {{2, 8}, {0, 5}, {0, 1}, {0, 8}}, false},
        {"kind 5", {{1, 8}, {0, 5}, {1, 1}, {5, 3}, {0, 32}, {0, 8}}, false},
        // The bytes are there: only the length refuses the record.
        {"129 bytes", {{1, 8}, {0, 5}, {0, 1}, {129, 8}}, false, 129},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitStream s(512);
        for (const Field& f : c.fields)
            s.writeUnsigned(f.value, f.bits);
        for (int i = 0; i < c.padding; ++i)
            s.writeUnsigned(0, 8);
        s.setMode(BSRead);
        Stream m;
        EXPECT_EQ(m->processReceivedPacket(&s), c.readable);
        EXPECT_EQ(m->getError(), c.readable ? 0 : StreamManagerBase::c_errUnreadable);
        EXPECT_FALSE(s.hasError());
        if (c.readable) {
            EXPECT_EQ(s.getAvailableBits(), 0u);
        }
    }
}
