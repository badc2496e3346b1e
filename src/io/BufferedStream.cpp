/*
 * Serves small reads from a block read ahead and gathers small writes into a second block, passing
 * large requests straight to the inner stream. The inner stream's position therefore runs ahead of
 * the caller's by the unread bytes, and the position, skip and size calls correct for that. Reads,
 * seeks and queries flush queued writes first, so that the inner stream has them before it is
 * asked. Asynchronous calls bypass both blocks.
 */
#include "io/BufferedStream.h"

#include <algorithm>
#include <cstring>

#include "base/Debug.h"

namespace kelv::sarn::io {

// Bytes still queued would be lost with the buffer; the members are still alive while this body
// runs.
BufferedStream::~BufferedStream() { flushWrite(); }

void BufferedStream::flushWrite()
{
    if (m_writeBuffer.fill == 0)
        return;
    if (m_innerStream)
        m_innerStream->write(m_writeBuffer.data.get(), m_writeBuffer.fill);
    // The queue is emptied even without an inner stream, so the bytes are then dropped.
    m_writeBuffer.fill = 0;
}

u32 BufferedStream::read(void* buffer, u32 size)
{
    flushWrite();
    if (size == 0 || !m_innerStream)
        return 0;
    unsigned char* target = static_cast<unsigned char*>(buffer);
    u32 copied = 0;
    // Position never passes fill, so this unsigned difference cannot wrap.
    const u32 unread = m_readBuffer.fill - m_readBuffer.position;
    if (unread > 0) {
        const unsigned char* from = m_readBuffer.data.get() + m_readBuffer.position;
        if (unread >= size) {
            std::memcpy(target, from, size);
            m_readBuffer.position += size;
            return size;
        }
        std::memcpy(target, from, unread);
        m_readBuffer.position = m_readBuffer.fill;
        copied = unread;
        target += unread;
        size -= unread;
    }
    // What remains is smaller than a block, so a whole block is fetched and the surplus kept for
    // later reads. With 100 bytes unread, a read of 300 copies those 100, refills, and takes 200
    // from the new block. A short refill gives a short count.
    if (size < m_readBuffer.size) {
        m_readBuffer.fill = m_innerStream->read(m_readBuffer.data.get(), m_readBuffer.size);
        const u32 n = std::min(size, m_readBuffer.fill);
        std::memcpy(target, m_readBuffer.data.get(), n);
        m_readBuffer.position = n;
        return copied + n;
    }
    emptyReadBuffer();
    return copied + m_innerStream->read(target, size);
}

u32 BufferedStream::write(const void* data, u32 size)
{
    if (!m_innerStream)
        return 0;
    // Anything smaller than the block fits once the queue is flushed; larger data goes out
    // directly, after the queue, to keep the order of writes.
    if (size < m_writeBuffer.size) {
        if (m_writeBuffer.fill + size > m_writeBuffer.size)
            flushWrite();
        std::memcpy(m_writeBuffer.data.get() + m_writeBuffer.fill, data, size);
        m_writeBuffer.fill += size;
        return size;
    }
    flushWrite();
    return m_innerStream->write(data, size);
}

bool BufferedStream::skip(u32 count)
{
    flushWrite();
    if (!m_innerStream)
        return false;
    const u32 unread = m_readBuffer.fill - m_readBuffer.position;
    if (count < unread) {
        m_readBuffer.position += count;
        return true;
    }
    emptyReadBuffer();
    // The inner stream already stands past the unread bytes, so it moves by the rest alone: a skip
    // of 500 with 200 unread becomes 300.
    return m_innerStream->skip(count - unread);
}

u32 BufferedStream::getAvailableBytes()
{
    flushWrite();
    if (!m_innerStream)
        return 0;
    return m_innerStream->getAvailableBytes() + (m_readBuffer.fill - m_readBuffer.position);
}

IStream* BufferedStream::clone()
{
    Debug(c_DTError) << "BufferedStream doesn't support cloning yet";
    return nullptr;
}

bool BufferedStream::canRead() { return m_innerStream && m_innerStream->canRead(); }

bool BufferedStream::canWrite() { return m_innerStream && m_innerStream->canWrite(); }

void BufferedStream::setStream(IStream* stream)
{
    // Must come before the swap, so that the queued bytes reach the stream they were written for.
    flushWrite();
    m_innerStream = stream;
    m_nonlinearStream = stream ? static_cast<INonlinearStream*>(stream->queryInterface(IID_INonlinearStream)) : nullptr;
    m_asyncStream = stream ? static_cast<IAsyncStream*>(stream->queryInterface(IID_IAsyncStream)) : nullptr;
}

// Affects refills alone; the write block keeps its size. With 0 no read is smaller than the block,
// so once the unread bytes are used up, reads go directly to the inner stream.
void BufferedStream::setBufferSize(u32 size) { m_readBuffer.size = std::min(size, c_bufferBytes); }

u32 BufferedStream::getPosition()
{
    flushWrite();
    if (!m_nonlinearStream)
        return 0;
    // With the inner stream at 65,536 after a full refill and 100 bytes consumed, this gives
    // 65,536 - 65,536 + 100 = 100.
    return m_nonlinearStream->getPosition() - m_readBuffer.fill + m_readBuffer.position;
}

u32 BufferedStream::getSize()
{
    flushWrite();
    return m_nonlinearStream ? m_nonlinearStream->getSize() : 0;
}

bool BufferedStream::seek(SeekOrigin origin, i32 offset)
{
    flushWrite();
    if (!m_nonlinearStream)
        return false;
    // The target is checked before the read buffer is dropped, so a refused
    // seek of any origin leaves the logical position where it was.
    u32 target = getPosition();
    // The target goes in holding the logical position, not the inner stream's, which is ahead by
    // the unread bytes.
    if (!calcSeek(origin, offset, getSize(), target))
        return false;
    emptyReadBuffer();
    return seekAbsolute(m_nonlinearStream, target);
}

IAsyncResult* BufferedStream::beginRead(void* buffer, u32 offset, u32 size)
{
    return m_asyncStream ? m_asyncStream->beginRead(buffer, offset, size) : nullptr;
}

u32 BufferedStream::endRead(IAsyncResult* result) { return m_asyncStream ? m_asyncStream->endRead(result) : 0; }

IAsyncResult* BufferedStream::beginWrite(const void* data, u32 offset, u32 size)
{
    return m_asyncStream ? m_asyncStream->beginWrite(data, offset, size) : nullptr;
}

u32 BufferedStream::endWrite(IAsyncResult* result) { return m_asyncStream ? m_asyncStream->endWrite(result) : 0; }

} // namespace kelv::sarn::io
