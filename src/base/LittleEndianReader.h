#pragma once
// Reads little-endian fields from a span of bytes. Every read checks the end;
// the first one that does not fit fails the reader for good, and a failed
// reader answers zeros, so a caller can read a whole record and check once.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace kelv::sarn {

class LittleEndianReader {
public:
    LittleEndianReader() = default;
    explicit LittleEndianReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    LittleEndianReader(const void* data, std::size_t size)
        : m_bytes(static_cast<const std::uint8_t*>(data), data ? size : 0)
    {
    }

    std::uint8_t u8() { return static_cast<std::uint8_t>(take(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(take(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(take(4)); }

    // Copies size bytes; zeros and failure when fewer remain.
    bool bytes(void* out, std::size_t size)
    {
        if (!fits(size)) {
            if (out && size)
                std::memset(out, 0, size);
            return false;
        }
        if (size)
            std::memcpy(out, m_bytes.data() + m_position, size);
        m_position += size;
        return true;
    }
    // Moves to an absolute position; one past the end is the last that fits.
    LittleEndianReader& seek(std::size_t position)
    {
        if (m_failed || position > m_bytes.size())
            m_failed = true;
        else
            m_position = position;
        return *this;
    }
    LittleEndianReader& skip(std::size_t size)
    {
        if (fits(size))
            m_position += size;
        return *this;
    }

    bool ok() const { return !m_failed; }
    std::size_t position() const { return m_position; }
    std::size_t remaining() const { return m_bytes.size() - m_position; }

private:
    bool fits(std::size_t size)
    {
        if (!m_failed && size > remaining())
            m_failed = true;
        return !m_failed;
    }
    std::uint64_t take(std::size_t size)
    {
        if (!fits(size))
            return 0;
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i)
            value |= std::uint64_t(m_bytes[m_position + i]) << (8 * i);
        m_position += size;
        return value;
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
    bool m_failed = false;
};

} // namespace kelv::sarn
