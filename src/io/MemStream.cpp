/*
 * Keeps the stream in one heap block, with a single position shared by reading and writing. write
 * enlarges the block through setMaxSize, which pulls size and position back when the block
 * shrinks. The begin calls copy at once at the caller's offset and leave the position alone. A
 * resize may move the block, so a pointer from getPtr must be fetched again after one.
 */
#include "io/MemStream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "io/DummySyncResult.h"

namespace kelv::sarn::io {

MemStream::~MemStream() { std::free(m_data); }

u32 MemStream::read(void* buffer, u32 size)
{
    const u32 n = std::min(size, m_size - m_position);
    if (n == 0)
        return 0;
    std::memcpy(buffer, m_data + m_position, n);
    m_position += n;
    return n;
}

u32 MemStream::write(const void* data, u32 size)
{
    if (size == 0)
        return 0;
    const std::uint64_t end = static_cast<std::uint64_t>(m_position) + size;
    // A write is taken whole or refused with 0; a limit of 0 means no limit.
    if (m_sizeLimit != 0 && end > m_sizeLimit)
        return 0;
    if (end > m_capacity) {
        // A full block of 100 taking 10 more bytes grows to 200; a full block of 10 taking 50
        // grows to 110. The sums are 64-bit so that they cannot wrap before the cap.
        const std::uint64_t grown = m_capacity >= size ? 2ull * m_capacity : m_capacity + 2ull * size;
        const std::uint64_t capacity = std::min<std::uint64_t>(grown, std::numeric_limits<u32>::max());
        if (capacity < end || !setMaxSize(static_cast<u32>(capacity)))
            return 0;
    }
    std::memcpy(m_data + m_position, data, size);
    m_position = static_cast<u32>(end);
    if (m_position > m_size)
        m_size = m_position;
    return size;
}

bool MemStream::skip(u32 count)
{
    if (getAvailableBytes() == 0)
        return false;
    m_position += std::min(count, m_size - m_position);
    return true;
}

bool MemStream::seek(SeekOrigin origin, i32 offset) { return calcSeek(origin, offset, m_size, m_position); }

void MemStream::setSize(u32 size)
{
    if (size > m_capacity && !setMaxSize(size))
        return;
    m_size = size;
    if (m_position > size)
        m_position = size;
}

void MemStream::clear()
{
    m_size = 0;
    m_position = 0;
}

bool MemStream::setMaxSize(u32 capacity)
{
    // realloc to zero bytes may return null, which would read as a failure.
    if (capacity == 0) {
        std::free(m_data);
        m_data = nullptr;
    } else {
        void* block = std::realloc(m_data, capacity);
        if (!block)
            return false;
        m_data = static_cast<unsigned char*>(block);
    }
    m_capacity = capacity;
    if (m_size > capacity)
        m_size = capacity;
    if (m_position > m_size)
        m_position = m_size;
    return true;
}

IAsyncResult* MemStream::beginRead(void* buffer, u32 offset, u32 size)
{
    // The offset is tested first because the unsigned subtraction would wrap beyond the end; size
    // 10, offset 8 and a request of 5 give 2.
    const u32 n = offset < m_size ? std::min(size, m_size - offset) : 0;
    if (n)
        std::memcpy(buffer, m_data + offset, n);
    return new DummySyncResult<unsigned int>(n);
}

IAsyncResult* MemStream::beginWrite(const void* data, u32 offset, u32 size)
{
    // Bounded by the block, not the content: this neither grows the block nor raises m_size.
    const u32 n = offset < m_capacity ? std::min(size, m_capacity - offset) : 0;
    if (n)
        std::memcpy(m_data + offset, data, n);
    return new DummySyncResult<unsigned int>(n);
}

u32 MemStream::endRead(IAsyncResult* result)
{
    auto* own = dynamic_cast<DummySyncResult<unsigned int>*>(result);
    return own ? own->getValue() : 0;
}

u32 MemStream::endWrite(IAsyncResult* result) { return endRead(result); }

} // namespace kelv::sarn::io
