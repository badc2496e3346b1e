/*
 * Implements the file handle on top of a stream from the global fileManager. Apart from open and
 * close, the methods use the stream unchecked, so a successful open must come first.
 */
#include "io/File.h"

#include <limits>

#include "io/FileManager.h"

namespace kelv::sarn::io {

namespace {

template <class Char>
bool readDelimited(INonlinearStream* stream, std::basic_string<Char>& text, Char delimiter)
{
    Char line[File::c_lineBuffer];
    u32 count = 0;
    // Stops at 4095 characters, leaving room for the terminator. The next character stays unread
    // in the stream.
    while (count < File::c_lineBuffer - 1) {
        Char c;
        if (stream->read(&c, sizeof(c)) != sizeof(c) || c == delimiter)
            break;
        line[count++] = c;
    }
    if (count == 0)
        return false;
    line[count] = Char();
    text.assign(line); // up to the first NUL
    return true;
}

} // namespace

File::File(const std::string& name, FileMode mode, FileAccess access, u32 flags)
{
    (void)flags;
    open(name, mode, access, 0);
}

bool File::open(const std::string& name, FileMode mode, FileAccess access, u32 flags)
{
    close();
    // Without a manager the stream stays null after close, and open reports failure.
    if (fileManager)
        m_stream = fileManager->open(name, mode, access, flags);
    return m_stream != nullptr;
}

void File::close()
{
    if (m_stream) {
        m_stream->release();
        m_stream = nullptr;
    }
}

bool File::exceedsPositionRange()
{
    // A smaller size is exact. The largest value is ambiguous: a file of exactly 4294967295 bytes
    // gives it too, so one byte is tried past that position.
    if (m_stream->getSize() != std::numeric_limits<u32>::max())
        return false;
    const u32 back = m_stream->getPosition();
    unsigned char byte = 0;
    const bool more = m_stream->seek(SOEnd, 0) && m_stream->read(&byte, 1) == 1;
    seekAbsolute(m_stream, back);
    return more;
}

bool File::write(const std::string& text)
{
    const u32 bytes = static_cast<u32>(text.size());
    return m_stream->write(text.data(), bytes) == bytes;
}

bool File::write(const std::wstring& text)
{
    // Counts bytes, not characters: with a 4-byte wchar_t, two characters make 8.
    const u32 bytes = static_cast<u32>(text.size() * sizeof(wchar_t));
    return m_stream->write(text.data(), bytes) == bytes;
}

u32 File::write(std::ostringstream& text)
{
    const std::string s = text.str();
    return write(s.data(), static_cast<u32>(s.size()));
}

bool File::read(std::string& text, char delimiter) { return readDelimited(m_stream, text, delimiter); }

bool File::read(std::wstring& text, wchar_t delimiter) { return readDelimited(m_stream, text, delimiter); }

} // namespace kelv::sarn::io
