#pragma once
// The downloads stream of a connection (stream 3): whole data items, raw
// bytes or a file, cut into records and packed into blocks numbered modulo
// 32, one block a packet, at most 14 unconfirmed. A block reported lost goes
// again, under its number and with the same records, before anything new;
// delivered blocks are released in number order. A peer's downloads blocks
// are read record by record and thrown away: the server keeps nothing a
// client uploads and never opens a file for it.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "multiplayer/StreamManagerBase.h"

namespace kelv::vh {

// The kind of a data item; every kind but DTData names a file.
enum DownloadType : std::uint8_t { DTFile0 = 0, DTFile1 = 1, DTFile2 = 2, DTData = 3, DTFile4 = 4 };
constexpr unsigned c_lastDownloadType = DTFile4;

// One record of a downloads block. The first record of an item carries its
// kind, size and (for a file) its name; the ones after it its bytes.
struct DownloadRecord {
    static constexpr unsigned c_maxBytes = 128;

    bool first = false;
    std::uint8_t type = 0;
    std::uint32_t size = 0;
    std::uint8_t length = 0;
    std::array<std::uint8_t, c_maxBytes> bytes{};

    // False, with the stream's error cleared, when it does not fit.
    bool serialize(sarn::io::BitStream* stream) const;
    // False, with the error cleared, on a short read, a kind above 4 or more
    // bytes than a record holds.
    bool deSerialize(sarn::io::BitStream* stream);
};

class DownloadStream : public StreamManagerBase {
public:
    static constexpr int c_blockIndexCount = 32;
    static constexpr int c_window = 15;
    static constexpr int c_maxRecordsPerBlock = 255;
    static constexpr unsigned c_headerBits = 13;
    static constexpr std::size_t c_maxFileNameLength = 127;

    DownloadStream() = default;
    DownloadStream(const DownloadStream&) = delete;
    DownloadStream& operator=(const DownloadStream&) = delete;

    // Queues a copy of the bytes; false for none.
    bool enqueueDataForUpload(const void* data, unsigned int size);
    // The file is read, through the file layer, when its first record is
    // written; false for a name longer than 127 characters.
    bool enqueueFileForUpload(DownloadType type, const std::string& fileName);
    // Blocks sent and not released, plus one.
    int getNumUnconfirmed() const;
    std::size_t getUploadQueueSize() const { return m_uploadQueue.size(); }

    bool processReceivedPacket(sarn::io::BitStream* stream) override;
    void handlePacketStatus(PacketStatus& status, bool& delivered) override;
    int transmit(sarn::io::BitStream* stream, PacketStatus& status, unsigned int budget) override;

protected:
    ~DownloadStream() override = default;

private:
    struct UploadItem {
        DownloadType type = DTData;
        std::string fileName;
        std::vector<std::uint8_t> data;
        bool loaded = false;
    };
    using Block = std::vector<DownloadRecord>;
    struct SaveEntry {
        int index;
        Block block;
    };

    // Writes the next record of the upload queue and appends it to the
    // block; false when none was written.
    bool createAndWriteRecord(sarn::io::BitStream* stream, Block& block);
    // The first item whose data is at hand; items whose file cannot be read
    // are dropped. Null when the queue is empty.
    UploadItem* nextUploadItem();
    static bool writeRecord(sarn::io::BitStream* stream, const DownloadRecord& record);
    bool advanceLastConfirmedBlockIndex();

    std::deque<UploadItem> m_uploadQueue;
    std::deque<SaveEntry> m_saveQueue;
    std::deque<SaveEntry> m_resendQueue;
    int m_nextBlockNumber = 0;
    int m_lastReleasedIndex = c_blockIndexCount - 1;
    // The first item of the upload queue has its first record written.
    bool m_itemInProgress = false;
    std::uint32_t m_bytesSent = 0;
    // Delivered and not yet released, by block index.
    std::array<bool, c_blockIndexCount> m_delivered{};
};

} // namespace kelv::vh
