#pragma once
// The usual handle on a named file: opens a stream through the global
// fileManager and owns its one reference. Strings written through it carry no
// length prefix, unlike the stream utilities.
#include <sstream>
#include <string>
#include <type_traits>

#include "io/FileInfo.h"
#include "io/IStream.h"
#include "io/StreamUtil.h"

namespace kelv::sarn::io {

class File {
public:
    // Room for this many characters per delimited read, plus the terminator.
    static constexpr u32 c_lineBuffer = 4096;

    File() = default;
    // The flags are not passed on: the file is opened with flags 0.
    File(const std::string& name, FileMode mode, FileAccess access, u32 flags);
    ~File() { close(); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Closes first; a failed open leaves the handle closed.
    bool open(const std::string& name, FileMode mode, FileAccess access, u32 flags);
    bool isOpen() const { return m_stream != nullptr; }
    void close();
    // Without a reference.
    INonlinearStream* getStream() const { return m_stream; }

    u32 read(void* buffer, u32 size) { return m_stream->read(buffer, size); }
    u32 write(const void* data, u32 size) { return m_stream->write(data, size); }
    bool seek(SeekOrigin origin, i32 offset) { return m_stream->seek(origin, offset); }
    u32 getPosition() { return m_stream->getPosition(); }
    u32 getAvailableBytes() { return m_stream->getAvailableBytes(); }
    u32 getSize() { return m_stream->getSize(); }
    // True when bytes lie past the last place a 32-bit position reaches (a
    // file of 4 GiB or more, whose size reads as the largest 32-bit value).
    // The position is kept.
    bool exceedsPositionRange();

    // True exactly when the value's full width was transferred.
    template <StreamScalar T>
    bool read(T& value)
    {
        if constexpr (std::is_same_v<T, bool>) {
            unsigned char byte = 0;
            if (m_stream->read(&byte, 1) != 1)
                return false;
            value = byte != 0;
            return true;
        } else {
            T v;
            if (m_stream->read(&v, sizeof(v)) != sizeof(v))
                return false;
            value = v;
            return true;
        }
    }
    template <StreamScalar T>
    bool write(T value)
    {
        return m_stream->write(&value, sizeof(value)) == sizeof(value);
    }

    // The characters only, no length and no terminator.
    bool write(const std::string& text);
    bool write(const std::wstring& text);
    u32 write(std::ostringstream& text);

    // Reads up to the delimiter, which is consumed and not kept. False, with
    // the text unchanged, when nothing came before the delimiter or the end.
    // A line longer than the buffer is handed out in pieces: the rest follows
    // in the next read. A NUL in the data ends the text early.
    bool read(std::string& text, char delimiter);
    bool read(std::wstring& text, wchar_t delimiter);

private:
    INonlinearStream* m_stream = nullptr;
};

} // namespace kelv::sarn::io
