#pragma once
// The rectangle of cells that the path maps stamp around a blocked cell, and
// the bit array that holds its cells.
#include <cstdint>
#include <memory>

namespace kelv::vh::ai {

class BitBuffer {
public:
    BitBuffer() = default;
    BitBuffer(const BitBuffer& other);
    BitBuffer& operator=(const BitBuffer& other);

    // Resizes to n bits, all clear; a size equal to the current one only
    // clears. No word array is held for 0 bits.
    void setSize(std::uint32_t bits);
    std::uint32_t getSize() const { return m_size; }
    std::uint32_t getWordCount() const { return (m_size + 31u) / 32u; }
    const std::uint32_t* getWords() const { return m_words.get(); }

    // Bits at or past the size read clear and ignore writes.
    bool get(std::uint32_t bit) const;
    void set(std::uint32_t bit, bool on);

private:
    std::uint32_t m_size = 0;
    std::unique_ptr<std::uint32_t[]> m_words;
};

// Cell (row, column) is bit row * width + column.
struct Brush {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    BitBuffer cells;

    bool cell(std::uint32_t row, std::uint32_t column) const { return cells.get(row * width + column); }
};

} // namespace kelv::vh::ai
