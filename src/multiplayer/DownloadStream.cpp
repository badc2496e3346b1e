/*
 * Sends queued uploads as numbered blocks and keeps each block until its fate is reported.
 * transmit repeats the oldest lost block or fills a new one through createAndWriteRecord, then
 * stores the records in m_saveQueue. handlePacketStatus takes the front of that queue for a
 * report, so it needs one report per saved block, in sending order. A lost block moves to
 * m_resendQueue; a delivered one is marked in m_delivered until advanceLastConfirmedBlockIndex can
 * release it, which makes room for new blocks.
 */
#include "multiplayer/DownloadStream.h"

#include <algorithm>
#include <cstring>

#include "base/Debug.h"
#include "io/FileManager.h"

namespace kelv::vh {

using sarn::c_DTWarning;
using sarn::Debug;
using sarn::io::BitStream;

namespace {

// Blocks 0, 32 and 64 share index 0. The window is far smaller than 32, so two unreleased blocks
// never have the same index.
int blockIndex(int number) { return number % DownloadStream::c_blockIndexCount; }

bool clearedResult(BitStream* stream)
{
    if (!stream->hasError())
        return true;
    stream->clearError();
    return false;
}

} // namespace

// In a first record the bytes are the file name, and the length is 0 for raw data. Later records
// leave out kind and size and spend one bit to say so.
bool DownloadRecord::serialize(BitStream* stream) const
{
    stream->writeBool(first);
    if (first) {
        stream->writeUnsigned(type, 0, c_lastDownloadType);
        stream->writeUnsigned(size, 32);
    }
    stream->writeUnsigned(length, 8);
    if (length > 0)
        stream->writeBits(bytes.data(), length * 8u);
    return clearedResult(stream);
}

bool DownloadRecord::deSerialize(BitStream* stream)
{
    first = stream->readBool();
    type = 0;
    size = 0;
    if (first) {
        type = static_cast<std::uint8_t>(stream->readUnsigned(0, c_lastDownloadType));
        size = stream->readUnsigned(32);
    }
    const unsigned n = stream->readUnsigned(8);
    // Eight bits can state up to 255 but the array holds 128, so a length such as 200 must be
    // refused before any byte is read into it.
    if (n > c_maxBytes) {
        stream->clearError();
        return false;
    }
    length = static_cast<std::uint8_t>(n);
    if (n > 0)
        stream->readBits(bytes.data(), n * 8u);
    return clearedResult(stream);
}

bool DownloadStream::enqueueDataForUpload(const void* data, unsigned int size)
{
    if (data == nullptr || size == 0)
        return false;
    UploadItem item;
    item.type = DTData;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    item.data.assign(bytes, bytes + size);
    // The bytes are at hand already, so nextUploadItem returns the item without going to the file
    // layer.
    item.loaded = true;
    m_uploadQueue.push_back(std::move(item));
    return true;
}

bool DownloadStream::enqueueFileForUpload(DownloadType type, const std::string& fileName)
{
    // A name travels whole in the first record, so it must fit the 128 bytes there. DTData is
    // refused because it names no file.
    if (fileName.size() > c_maxFileNameLength || type == DTData || type > c_lastDownloadType)
        return false;
    UploadItem item;
    item.type = type;
    item.fileName = fileName;
    m_uploadQueue.push_back(std::move(item));
    return true;
}

int DownloadStream::getNumUnconfirmed() const
{
    const int n = c_blockIndexCount;
    // Adding n before the last modulo keeps the result positive across the wrap. At the start it
    // is (0 - 31) % 32 + 32 = 1. After 14 unreleased blocks it is (14 - 31) % 32 + 32 = 15, which
    // is no longer below c_window, so no new block starts.
    return ((blockIndex(m_nextBlockNumber) - m_lastReleasedIndex) % n + n) % n;
}

// Loads a file only when its turn comes, so waiting files take no memory. It is called only
// between items; an item whose first record has gone out is therefore never dropped here.
DownloadStream::UploadItem* DownloadStream::nextUploadItem()
{
    while (!m_uploadQueue.empty()) {
        UploadItem& item = m_uploadQueue.front();
        if (item.loaded)
            return &item;
        sarn::io::INonlinearStream* file =
            sarn::io::fileManager ? sarn::io::fileManager->open(item.fileName, sarn::io::FMOpen, sarn::io::FARead, 0)
                                  : nullptr;
        if (file) {
            item.data.resize(file->getSize());
            const sarn::u32 read = item.data.empty() ? 0 : file->read(item.data.data(), file->getSize());
            file->release();
            // A short read counts as unreadable, because the first record promises the full size.
            // An empty file passes with 0 equal to 0.
            if (read == item.data.size()) {
                item.loaded = true;
                return &item;
            }
        }
        // Nothing can be sent for it, and it must not hold up the items after it.
        Debug(c_DTWarning) << "download: cannot read \"" << item.fileName << "\"";
        m_uploadQueue.pop_front();
    }
    return nullptr;
}

bool DownloadStream::writeRecord(BitStream* stream, const DownloadRecord& record)
{
    stream->beginWrite();
    if (!record.serialize(stream)) {
        stream->cancelWrite();
        return false;
    }
    stream->endWrite();
    return true;
}

// Sends an item as one first record and then its data in pieces. A 300-byte item takes four
// records: the first one, then 128, 128 and 44 bytes. Progress changes only after a record was
// written, so a failed write is repeated unchanged on a later call.
bool DownloadStream::createAndWriteRecord(BitStream* stream, Block& block)
{
    DownloadRecord record;
    // The item in progress is still at the front, since new items are added only at the back.
    UploadItem* item = m_itemInProgress ? &m_uploadQueue.front() : nextUploadItem();
    if (item == nullptr)
        return false;
    const auto size = static_cast<std::uint32_t>(item->data.size());
    if (!m_itemInProgress) {
        record.first = true;
        record.type = item->type;
        record.size = size;
        record.length = static_cast<std::uint8_t>(item->fileName.size());
        std::memcpy(record.bytes.data(), item->fileName.data(), item->fileName.size());
        // A first record that does not fit is made again next time.
        if (!writeRecord(stream, record))
            return false;
        m_itemInProgress = true;
        m_bytesSent = 0;
    } else {
        // Whole records only: one cut to the room left would carry its
        // bytes in a later record's place.
        const std::uint32_t n = std::min<std::uint32_t>(DownloadRecord::c_maxBytes, size - m_bytesSent);
        record.length = static_cast<std::uint8_t>(n);
        std::memcpy(record.bytes.data(), item->data.data() + m_bytesSent, n);
        if (!writeRecord(stream, record))
            return false;
        m_bytesSent += n;
    }
    // An item of size 0 is finished by its first record alone. The item pointer must not be used
    // after the pop.
    if (m_bytesSent >= size) {
        m_bytesSent = 0;
        m_itemInProgress = false;
        m_uploadQueue.pop_front();
    }
    block.push_back(record);
    return true;
}

// Puts at most one block on the stream, either a lost one or a new one. The 13 header bits are the
// 8-bit record count and the 5-bit index.
int DownloadStream::transmit(BitStream* stream, PacketStatus& status, unsigned int budget)
{
    BlockStart start;
    if (!beginBlock(stream, budget, c_headerBits, start))
        return 0;
    Block block;
    int index = 0;
    // A lost block is not held back by the window, because it is still unreleased and already
    // counted there.
    if (!m_resendQueue.empty()) {
        SaveEntry lost = std::move(m_resendQueue.front());
        m_resendQueue.pop_front();
        index = lost.index;
        for (const DownloadRecord& record : lost.block) {
            // Records left out of a block sent again would never reach the
            // peer, which cannot tell: the connection ends instead.
            if (!writeRecord(stream, record)) {
                dropBlock(stream, start);
                endBlock(stream, start);
                m_error = c_errResend;
                return 0;
            }
        }
        block = std::move(lost.block);
    } else if (!m_uploadQueue.empty() && getNumUnconfirmed() < c_window) {
        index = blockIndex(m_nextBlockNumber);
        // Filling stops when a record does not fit, the queue runs out or the count reaches 255,
        // the most its 8-bit field can state. One block may hold records of several items.
        while (static_cast<int>(block.size()) < c_maxRecordsPerBlock && createAndWriteRecord(stream, block)) {
        }
        // A number is used up only by a block with records. A number that was never sent could
        // never be confirmed and would stop the release of all later ones.
        if (!block.empty())
            ++m_nextBlockNumber;
    }
    if (block.empty()) {
        dropBlock(stream, start);
        return endBlock(stream, start);
    }
    status.downloadRecordCount = static_cast<std::uint8_t>(block.size());
    status.downloadBlockIndex = static_cast<std::uint8_t>(index);
    // Count and index are known only now, so writing jumps back to the start of the block and then
    // returns to its end.
    stream->setWritePosition(start.position);
    stream->writeUnsigned(static_cast<unsigned>(block.size()), 8);
    stream->writeUnsigned(static_cast<unsigned>(index), 5);
    stream->resetWritePosition();
    // The index may have served an earlier block, so its mark must be down until this sending is
    // confirmed.
    m_delivered[static_cast<std::size_t>(index)] = false;
    m_saveQueue.push_back({index, std::move(block)});
    return endBlock(stream, start);
}

void DownloadStream::handlePacketStatus(PacketStatus&, bool& delivered)
{
    if (m_saveQueue.empty())
        return;
    SaveEntry sent = std::move(m_saveQueue.front());
    m_saveQueue.pop_front();
    if (delivered) {
        m_delivered[static_cast<std::size_t>(sent.index)] = true;
        // One report can release several blocks. With 3 released last and 5 delivered before 4,
        // block 5 waits; once 4 is delivered, both are released.
        while (advanceLastConfirmedBlockIndex()) {
        }
    } else if (!sent.block.empty()) {
        m_resendQueue.push_back(std::move(sent));
    }
}

bool DownloadStream::advanceLastConfirmedBlockIndex()
{
    const int j = blockIndex(m_lastReleasedIndex + 1);
    // The next number to be sent marks the end of the blocks in use; an undelivered block holds
    // back those after it.
    if (j == blockIndex(m_nextBlockNumber) || !m_delivered[static_cast<std::size_t>(j)])
        return false;
    m_delivered[static_cast<std::size_t>(j)] = false;
    m_lastReleasedIndex = j;
    return true;
}

// Reads the index only to get past it and each record only to find where the next one starts. The
// first unreadable record sets m_error and ends the reading.
bool DownloadStream::processReceivedPacket(BitStream* stream)
{
    const unsigned count = stream->readUnsigned(8);
    stream->readUnsigned(5);
    if (!clearedResult(stream)) {
        m_error = c_errUnreadable;
        return false;
    }
    for (unsigned i = 0; i < count; ++i) {
        DownloadRecord record;
        if (!record.deSerialize(stream)) {
            m_error = c_errUnreadable;
            return false;
        }
    }
    return true;
}

} // namespace kelv::vh
