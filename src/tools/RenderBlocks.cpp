/*
 * Keeps index and vertex data in ordinary memory, handing out pointers into it or copying data in.
 * Both kinds of block fix a stride at creation, refuse totals beyond 32 bits and check the range
 * of each lock and update. Vertex storage is made at once, while a dynamic index block gets or
 * replaces its storage on request, so a locked index pointer lasts only until the block next grows
 * or is created again.
 */
#include "tools/RenderBlocks.h"

#include <cstring>
#include <new>


namespace kelv::sarn::rend {

namespace {

constexpr std::uint64_t c_maxBytes = 0xFFFFFFFFu;
constexpr std::uintptr_t c_alignment = 16;

bool within(std::uint64_t offset, std::uint64_t size, std::uint64_t total)
{
    // Written as a subtraction so that nothing can wrap; the first test keeps total - offset from
    // going below zero. Offset 8 with size 4 fails in a total of 10, as only 2 bytes remain.
    return offset <= total && size <= total - offset;
}

} // namespace

// Adds up the bytes of the flags present. Bits 0, 4 and 10 give 12 + 12 + 8 = 32, bit 10 being
// second in its set.
u32 getStride(u32 format)
{
    static constexpr std::pair<int, u32> c_components[] = {{0, 12}, {2, 16}, {4, 12},  {6, 4},   {8, 4},
                                                           {21, 4}, {22, 8}, {23, 12}, {24, 16}, {29, 16}};
    // Per set of coordinates the first flag present counts: 4, 8, 12 or 16 bytes.
    static constexpr int c_coordinates[4][4] = {{9, 10, 11, 25}, {12, 13, 14, 26}, {15, 16, 17, 27}, {18, 19, 20, 28}};
    const auto has = [format](int bit) { return (format >> bit) & 1u; };
    u32 stride = 0;
    for (const auto& [bit, bytes] : c_components)
        if (has(bit))
            stride += bytes;
    for (const auto& set : c_coordinates)
        for (int i = 0; i < 4; ++i)
            if (has(set[i])) {
                stride += 4 * static_cast<u32>(i + 1);
                break;
            }
    return stride;
}

// ---- index blocks -----------------------------------------------------------------

bool MemIndexBlock::create(u32 blockFormat, IndexFormatFlags indexFormat, u32 count)
{
    m_storage.reset();
    m_data = nullptr;
    m_blockFormat = blockFormat;
    m_indexFormat = indexFormat;
    m_stride = indexFormat != IFF16Bit ? 4 : 2;
    // Multiplied in 64 bits: 0x80000000 indices of 4 bytes would wrap to 0 in 32 bits and pass.
    if (std::uint64_t(count) * m_stride > c_maxBytes) {
        m_count = 0;
        return false;
    }
    m_count = count;
    // A dynamic block makes its storage when a request needs it.
    return (blockFormat & c_dynamicBlock) || allocate();
}

bool MemIndexBlock::allocate()
{
    m_storage.reset();
    m_data = nullptr;
    const std::size_t bytes = std::size_t(m_count) * m_stride + c_alignment;
    m_storage.reset(new (std::nothrow) unsigned char[bytes]);
    if (!m_storage)
        return false;
    const auto at = reinterpret_cast<std::uintptr_t>(m_storage.get());
    // Moves up to the next multiple of 16, by at most 15 bytes, which the extra 16 allow for. An
    // address ending in hex 4 moves by 12, an aligned one by 0.
    m_data = m_storage.get() + ((c_alignment - at % c_alignment) % c_alignment);
    return true;
}

bool MemIndexBlock::grow(u32 size)
{
    if (!(m_blockFormat & c_dynamicBlock) || m_stride == 0)
        return true;
    const u32 needed = size / m_stride;
    // The first request makes the storage even when it fits the count.
    if (needed <= m_count && m_data)
        return true;
    if (needed > m_count)
        m_count = needed;
    // The old contents are not carried over, and earlier pointers into the block become invalid.
    return allocate();
}

bool MemIndexBlock::holds(u32 offset, u32 size) const
{
    return m_data && within(offset, size, getSizeBytes());
}

bool MemIndexBlock::lock(void** data, u32 offset, u32 size)
{
    if (!grow(size) || !holds(offset, size))
        return false;
    *data = m_data + offset;
    return true;
}

bool MemIndexBlock::update(const void* source, u32 offset, u32 size)
{
    if (!grow(size))
        return false;
    // Size 0 means the whole block, so it passes the range check only with offset 0.
    const u32 bytes = size != 0 ? size : getSizeBytes();
    if (!holds(offset, bytes))
        return false;
    std::memcpy(m_data + offset, source, bytes);
    return true;
}

// ---- vertex blocks ---------------------------------------------------------------

bool MemVertexBlock::create(u32 blockFormat, u32 vertexFormat, u32 count)
{
    m_data.reset();
    m_vertexFormat = vertexFormat;
    m_blockFormat = blockFormat;
    m_stride = getStride(vertexFormat);
    const std::uint64_t bytes = std::uint64_t(m_stride) * count;
    if (bytes > c_maxBytes) {
        m_count = m_size = 0;
        return false;
    }
    m_count = count;
    m_size = static_cast<u32>(bytes);
    // A count of 0 still yields a non-null pointer, so an empty block counts as created.
    m_data.reset(new (std::nothrow) unsigned char[m_size]);
    if (!m_data) {
        m_count = m_size = 0;
        return false;
    }
    return true;
}

bool MemVertexBlock::lock(void** data, u32 offset, u32 size)
{
    if (!m_data || !within(offset, size, m_size))
        return false;
    *data = m_data.get() + offset;
    return true;
}

bool MemVertexBlock::update(const void* source, u32 offset, u32 size)
{
    const u32 bytes = size != 0 ? size : m_size;
    if (!m_data || !within(offset, bytes, m_size))
        return false;
    std::memcpy(m_data.get() + offset, source, bytes);
    return true;
}

} // namespace kelv::sarn::rend
