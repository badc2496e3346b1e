/*
 * Serves small reads from a block filled from the inner stream, and gathers skips until data is
 * next needed. The inner stream therefore lags behind by m_pendingSkip bytes, which catchUp must
 * make good before a refill.
 */
#include "geometry/MeshFileStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kelv::sarn::geom {

MeshFileStream::MeshFileStream(io::IStream* inner)
    : m_inner(inner), m_block(c_blockBytes), m_left(inner ? inner->getAvailableBytes() : 0)
{
}

u32 MeshFileStream::read(void* buffer, u32 size)
{
    auto* target = static_cast<unsigned char*>(buffer);
    u32 copied = 0;
    while (copied < size) {
        if (m_position == m_fill) {
            if (m_left == 0 || !catchUp())
                break;
            const u32 want = std::min(m_left, c_blockBytes);
            const u32 got = m_inner->read(m_block.data(), want);
            m_fill = got;
            m_position = 0;
            m_left = got == want ? m_left - got : 0; // a short read ends the stream
            if (got == 0)
                break;
        }
        const u32 part = std::min(size - copied, m_fill - m_position);
        std::memcpy(target + copied, m_block.data() + m_position, part);
        m_position += part;
        copied += part;
    }
    return copied;
}

// With 100 bytes buffered, skipping 150 empties the block and leaves 50 pending. A skip past the
// end is refused and moves nothing.
bool MeshFileStream::skip(u32 count)
{
    const u32 buffered = m_fill - m_position;
    if (count <= buffered) {
        m_position += count;
        return true;
    }
    const u32 beyond = count - buffered;
    if (beyond > m_left)
        return false;
    // Skips in a row reach the file as one.
    m_position = m_fill = 0;
    m_pendingSkip += beyond;
    m_left -= beyond;
    return true;
}

// A failed skip ends the stream: with m_left at zero and the block used up, later reads return 0.
bool MeshFileStream::catchUp()
{
    const u32 pending = std::exchange(m_pendingSkip, 0);
    if (pending == 0 || m_inner->skip(pending))
        return true;
    m_left = 0;
    return false;
}

} // namespace kelv::sarn::geom
