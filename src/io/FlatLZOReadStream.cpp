/*
 * Serves a compressed entry as a seekable stream by mapping the position onto a table of blocks.
 * create runs loadBlockTable before it hands the stream out, and the other methods rely on the
 * checks made there. skip and seek only move the position. read finds the block holding it, has
 * loadBlock unpack that block when a different one is held, and copies from the shared block
 * buffer.
 */
#include "io/FlatLZOReadStream.h"

#include <algorithm>

#include <lzo/lzo1x.h>

#include "io/FlatReadStream.h"

namespace kelv::sarn::io {

FlatLZOReadStream* FlatLZOReadStream::create(FlatArchive& archive, const FlatArchive::File& file,
                                             const std::string& name)
{
    auto* stream = new FlatLZOReadStream(archive, file, name);
    if (!stream->loadBlockTable()) {
        // The destructor is protected, so a rejected stream is given up through its reference
        // rather than by delete.
        stream->release();
        return nullptr;
    }
    return stream;
}

FlatLZOReadStream::FlatLZOReadStream(FlatArchive& archive, const FlatArchive::File& file, const std::string& name)
    : m_blockBuffer(c_blockBufferSize), m_archive(&archive), m_file(file), m_name(name)
{
    m_archive->incStreamCount();
}

// Members are destroyed after this body, so m_archive still holds the archive during the call.
FlatLZOReadStream::~FlatLZOReadStream() { m_archive->decStreamCount(); }

void FlatLZOReadStream::warn(const std::string& why) const { m_archive->refuseEntry(m_name, why); }

bool FlatLZOReadStream::loadBlockTable()
{
    unsigned char raw[4];
    if (m_file.storedSize < 4 || !m_archive->readAt(m_file.offset, raw, 4)) {
        warn("block table cut short");
        return false;
    }
    const u32 count = FlatArchive::getLe32(raw);
    const u32 tableEnd = m_file.storedSize - 4;
    // Dividing avoids a product that could wrap in 32 bits. If a record took 12 bytes, a
    // storedSize of 104 would leave 100 and admit at most 8 records. It also keeps the subtraction
    // for area from going below zero.
    if (count > tableEnd / FlatArchive::c_blockEntrySize) {
        warn("block count exceeds the entry");
        return false;
    }
    const u32 area = tableEnd - count * FlatArchive::c_blockEntrySize;
    std::vector<unsigned char> table(static_cast<std::size_t>(count) * FlatArchive::c_blockEntrySize);
    if (!m_archive->readAt(m_file.offset + 4, table.data(), static_cast<u32>(table.size()))) {
        warn("block table cut short");
        return false;
    }
    m_blocks.resize(count);
    m_blockStarts.resize(count);
    // Summed in 64 bits so that huge sizes cannot wrap round to the expected total.
    u64 start = 0;
    for (u32 i = 0; i < count; ++i) {
        const unsigned char* p = table.data() + static_cast<std::size_t>(i) * FlatArchive::c_blockEntrySize;
        FlatArchive::LZOBlockEntry& block = m_blocks[i];
        block.compressedSize = FlatArchive::getLe32(p);
        block.uncompressedSize = FlatArchive::getLe32(p + 4);
        block.offset = FlatArchive::getLe32(p + 8);
        // The offset is tested before it is subtracted, so the remainder cannot wrap. With area
        // 100 and offset 90, a compressed size of 20 exceeds the 10 left and is refused. The first
        // test ensures that each block fits m_blockBuffer.
        if (block.uncompressedSize > c_blockBufferSize || block.offset > area ||
            block.compressedSize > area - block.offset) {
            warn("block table out of range");
            return false;
        }
        m_blockStarts[i] = static_cast<u32>(start);
        start += block.uncompressedSize;
    }
    if (start != m_file.uncompressedSize) {
        warn("blocks do not cover the entry");
        return false;
    }
    return true;
}

bool FlatLZOReadStream::loadBlock(u32 index)
{
    const FlatArchive::LZOBlockEntry& block = m_blocks[index];
    // The buffer is about to be overwritten, so a failure below must not leave read believing the
    // old block is still there.
    m_currentBlock = -1;
    // Grows to one and a half times the need, 1000 bytes giving 1500, so slightly larger blocks
    // later need no new allocation.
    if (m_compressedBuffer.size() < block.compressedSize)
        m_compressedBuffer.resize(static_cast<std::size_t>(block.compressedSize) * 3 / 2);
    const u32 at = m_file.offset + 4 + static_cast<u32>(m_blocks.size()) * FlatArchive::c_blockEntrySize + block.offset;
    if (!m_archive->readAt(at, m_compressedBuffer.data(), block.compressedSize)) {
        warn("block cut short");
        return false;
    }
    // Passed in as the room available and handed back as the length written.
    lzo_uint produced = m_blockBuffer.size();
    const int result = lzo1x_decompress_safe(m_compressedBuffer.data(), block.compressedSize, m_blockBuffer.data(),
                                             &produced, nullptr);
    if (result != LZO_E_OK || produced != block.uncompressedSize) {
        warn("block does not decompress");
        return false;
    }
    m_currentBlock = static_cast<int>(index);
    return true;
}

u32 FlatLZOReadStream::read(void* buffer, u32 size)
{
    if (size == 0)
        return 0;
    // Cannot wrap, because skip and seek keep the position within the entry.
    const u32 left = m_file.uncompressedSize - m_position;
    if (size > left)
        size = left;
    auto* out = static_cast<unsigned char*>(buffer);
    u32 delivered = 0;
    while (delivered < size) {
        auto current = static_cast<std::size_t>(m_currentBlock);
        if (m_currentBlock < 0 || m_position < m_blockStarts[current] ||
            m_position - m_blockStarts[current] >= m_blocks[current].uncompressedSize) {
            // The last block starting at or before the position holds it (the
            // blocks cover the entry, so one does).
            const auto it = std::upper_bound(m_blockStarts.begin(), m_blockStarts.end(), m_position);
            // With starts 0, 100, 100 and 250, position 100 selects block 2 and passes over the
            // empty block 1. A failed load ends the loop with the bytes already copied.
            if (it == m_blockStarts.begin() || !loadBlock(static_cast<u32>(it - m_blockStarts.begin() - 1)))
                break;
            current = static_cast<std::size_t>(m_currentBlock);
        }
        const u32 inBlock = m_position - m_blockStarts[current];
        u32 chunk = std::min({size - delivered, FlatArchive::c_blockSize, m_blocks[current].uncompressedSize - inBlock});
        std::copy_n(m_blockBuffer.data() + inBlock, chunk, out + delivered);
        delivered += chunk;
        m_position += chunk;
    }
    return delivered;
}

bool FlatLZOReadStream::skip(u32 count)
{
    // Comparing with the remainder avoids overflow in position plus count. Unlike a failed seek, a
    // skip too far moves to the end.
    if (count > m_file.uncompressedSize - m_position) {
        m_position = m_file.uncompressedSize;
        return false;
    }
    m_position += count;
    return true;
}

bool FlatLZOReadStream::seek(SeekOrigin origin, i32 offset)
{
    return calcSeek(origin, offset, m_file.uncompressedSize, m_position) ||
           refuseEntrySeek(*m_archive, m_name, origin, offset);
}

} // namespace kelv::sarn::io
