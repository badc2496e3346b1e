#pragma once
// A cursor over a fuzz input: bytes pick operations and their arguments, and
// reading past the end gives zeros, so every input is a whole run.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace vhfuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool empty() const { return m_at >= m_size; }
    bool more() const { return m_at < m_size; }
    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    // 0 to n - 1.
    int small(int n) { return static_cast<int>(byte()) % n; }
    // A signed byte, times far when the next byte is even: mostly near a
    // table's bounds, sometimes far off.
    int scaled(int far)
    {
        const int value = static_cast<std::int8_t>(byte());
        const bool near = (byte() & 1) != 0;
        return near ? value : value * far;
    }

    // Four bytes, high first, as any bit pattern: NaN, infinities and
    // denormals among them.
    float bits()
    {
        std::uint32_t pattern = 0;
        for (int i = 0; i < 4; ++i)
            pattern = pattern << 8 | byte();
        float f;
        std::memcpy(&f, &pattern, sizeof f);
        return f;
    }
    // A small value, -4 to 11.9375 in sixteenths.
    float sixteenths() { return (static_cast<float>(byte()) - 64.0f) / 16.0f; }
    // Small values mostly, and after a byte 0xFF any bit pattern.
    float real() { return byte() != 0xFF ? sixteenths() : bits(); }
    // Halves from -50 to 74.5 mostly; bytes 250 to 255 give NaN, infinity,
    // minus infinity, 3e38, the caller's value and any bit pattern.
    float halves(float at254)
    {
        switch (const std::uint8_t b = byte()) {
        case 250: return std::numeric_limits<float>::quiet_NaN();
        case 251: return std::numeric_limits<float>::infinity();
        case 252: return -std::numeric_limits<float>::infinity();
        case 253: return 3.0e38f;
        case 254: return at254;
        case 255: return bits();
        default: return (static_cast<float>(b) - 100.0f) * 0.5f;
        }
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

} // namespace vhfuzz
