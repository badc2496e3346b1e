/*
 * Treats a stored entry as a window onto the archive's one file stream. Each transfer calls
 * prepare to clamp the size and place that shared stream, then advances m_position by the bytes
 * really moved. The XOR variant reads the same way and then unscrambles the caller's buffer in
 * place.
 */
#include "io/FlatReadStream.h"

#include "base/Debug.h"

namespace kelv::sarn::io {

bool refuseEntrySeek(const FlatArchive& archive, const std::string& name, SeekOrigin origin, i32 offset)
{
    // The offsets come from whatever the entry's reader parsed, so a bad one
    // is a damaged file, not a broken program.
    Debug(c_DTWarning) << "Seek failed, origin: " << static_cast<int>(origin) << ", offset: " << offset
                       << " in entry \"" << name << "\" of archive \"" << archive.getFileName() << "\"";
    return false;
}

FlatReadStream::FlatReadStream(FlatArchive& archive, const FlatArchive::File& file, const std::string& name)
    : m_archive(&archive), m_file(file), m_name(name)
{
    m_archive->incStreamCount();
}

FlatReadStream::~FlatReadStream() { m_archive->decStreamCount(); }

u32 FlatReadStream::prepare(u32 size)
{
    if (size == 0)
        return 0;
    const u32 left = m_file.storedSize - m_position;
    if (size > left)
        size = left;
    INonlinearStream* stream = m_archive->getStream();
    // Added in 64 bits: offset 0xFFFFFFF0 plus position 0x20 gives 0x100000010, which is refused
    // instead of wrapping to 0x10.
    const u64 at = static_cast<u64>(m_file.offset) + m_position;
    if (size == 0 || !stream || at > 0xFFFFFFFFu || !seekAbsolute(stream, static_cast<u32>(at)))
        return 0;
    return size;
}

u32 FlatReadStream::read(void* buffer, u32 size)
{
    size = prepare(size);
    if (size == 0)
        return 0;
    const u32 n = m_archive->getStream()->read(buffer, size);
    m_position += n;
    return n;
}

u32 FlatReadStream::write(const void* data, u32 size)
{
    size = prepare(size);
    if (size == 0)
        return 0;
    const u32 n = m_archive->getStream()->write(data, size);
    m_position += n;
    return n;
}

bool FlatReadStream::skip(u32 count)
{
    if (count > m_file.storedSize - m_position) {
        m_position = m_file.storedSize;
        return false;
    }
    m_position += count;
    return true;
}

IStream* FlatReadStream::clone() { return new FlatReadStream(*m_archive, m_file, m_name); }

bool FlatReadStream::seek(SeekOrigin origin, i32 offset)
{
    // The refusal runs only when calcSeek fails, and its false becomes the result.
    return calcSeek(origin, offset, m_file.storedSize, m_position) ||
           refuseEntrySeek(*m_archive, m_name, origin, offset);
}

u32 FlatXORReadStream::read(void* buffer, u32 size)
{
    // Taken before the base read, which advances m_position. With offset 0x1F0 and position 0x20
    // the first byte is XORed with 0x10.
    const u32 start = m_file.offset + m_position;
    const u32 n = FlatReadStream::read(buffer, size);
    auto* bytes = static_cast<unsigned char*>(buffer);
    // Stops at n, so after a short read the rest of the caller's buffer stays untouched.
    for (u32 i = 0; i < n; ++i)
        bytes[i] ^= static_cast<unsigned char>((start + i) & 0xFF);
    return n;
}

// Replaces the base write, which would put the bytes into the archive unscrambled.
u32 FlatXORReadStream::write(const void*, u32)
{
    Debug(c_DTError) << "cant write in Read modeXORArch";
    return 0;
}

} // namespace kelv::sarn::io
