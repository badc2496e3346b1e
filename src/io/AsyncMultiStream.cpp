/*
 * Queues reads and writes on one stream and runs them strictly one at a time. Entries are added
 * first, start() begins entry 0, and repeated update() calls poll the running entry, store its
 * byte count and begin the next. Nothing here waits or runs by itself, so progress depends on
 * those calls. m_current is the running index, and -1 means that no entry is running.
 */
#include "io/AsyncMultiStream.h"

namespace kelv::sarn::io {

i32 AsyncMultiStream::add(void* buffer, u32 offset, u32 size, bool isRead)
{
    // start() closes the list: an entry added after the last one ended would have nothing to begin
    // it.
    if (m_started)
        return -1;
    Entry entry;
    entry.buffer = buffer;
    entry.offset = offset;
    entry.size = size;
    entry.isRead = isRead;
    m_operations.push_back(std::move(entry));
    return static_cast<i32>(m_operations.size() - 1);
}

i32 AsyncMultiStream::addRead(void* buffer, u32 offset, u32 size) { return add(buffer, offset, size, true); }

i32 AsyncMultiStream::addWrite(const void* data, u32 offset, u32 size)
{
    return add(const_cast<void*>(data), offset, size, false); // only ever handed to beginWrite
}

bool AsyncMultiStream::start()
{
    if (m_operations.empty())
        return false;
    // The result may be ignored: a failed begin leaves m_current at -1, so isCompleted() reports
    // true as soon as m_started is set.
    start(0);
    m_started = true;
    return true;
}

bool AsyncMultiStream::start(i32 index)
{
    if (!begin(index))
        return false;
    update();
    return true;
}

bool AsyncMultiStream::begin(i32 index)
{
    if (index < 0 || index >= getNumOps() || !m_stream) {
        m_current = -1;
        return false;
    }
    Entry& entry = m_operations[static_cast<std::size_t>(index)];
    IAsyncResult* result = entry.isRead ? m_stream->beginRead(entry.buffer, entry.offset, entry.size)
                                        : m_stream->beginWrite(entry.buffer, entry.offset, entry.size);
    entry.result = kelv::sarn::SmartPtr<IAsyncResult>::adopt(result);
    if (!result) {
        m_current = -1;
        return false;
    }
    m_current = index;
    return true;
}

void AsyncMultiStream::update()
{
    // A loop rather than begin-calls-update, so a long chain of operations
    // that complete at once needs no deep recursion.
    while (m_current != -1) {
        Entry& entry = m_operations[static_cast<std::size_t>(m_current)];
        if (!entry.result->isCompleted())
            return;
        entry.bytesTransferred = entry.isRead ? m_stream->endRead(entry.result) : m_stream->endWrite(entry.result);
        // begin() moves m_current itself; on failure it sets -1, which ends the loop and leaves
        // the later entries unrun.
        if (m_current + 1 < getNumOps())
            begin(m_current + 1);
        else
            m_current = -1;
    }
}

bool AsyncMultiStream::isOpCompleted(i32 index)
{
    if (index < 0 || index >= getNumOps())
        return false;
    const Entry& entry = m_operations[static_cast<std::size_t>(index)];
    // The result is kept after the entry ended, so this stays answerable; an entry not yet begun
    // has none and counts as incomplete.
    return entry.result && entry.result->isCompleted();
}

u32 AsyncMultiStream::getBytesTransferred(i32 index)
{
    if (index < 0 || index >= getNumOps())
        return 0;
    // Stays 0 until update() has ended the entry, which can be later than isOpCompleted() turning
    // true.
    return m_operations[static_cast<std::size_t>(index)].bytesTransferred;
}

} // namespace kelv::sarn::io
