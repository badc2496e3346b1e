/*
 * Packs bits into 32-bit words; the accessors check the size first, which also keeps them off the
 * null array of an empty buffer.
 */
#include "ai/core/Brush.h"

#include <algorithm>

namespace kelv::vh::ai {

BitBuffer::BitBuffer(const BitBuffer& other) : m_size(other.m_size)
{
    if (other.m_words) {
        m_words = std::make_unique<std::uint32_t[]>(getWordCount());
        std::copy_n(other.m_words.get(), getWordCount(), m_words.get());
    }
}

BitBuffer& BitBuffer::operator=(const BitBuffer& other)
{
    if (this != &other) {
        // The copy is complete before this object changes, so a failed allocation leaves the old
        // bits intact.
        BitBuffer copy(other);
        m_size = copy.m_size;
        m_words = std::move(copy.m_words);
    }
    return *this;
}

void BitBuffer::setSize(std::uint32_t bits)
{
    if (bits != m_size) {
        // Set before allocating because getWordCount reads it: 33 bits give 64 / 32 = 2 words.
        m_size = bits;
        m_words.reset();
        if (bits != 0)
            m_words = std::make_unique<std::uint32_t[]>(getWordCount());
    }
    if (m_words)
        std::fill_n(m_words.get(), getWordCount(), 0u);
}

bool BitBuffer::get(std::uint32_t bit) const
{
    if (bit >= m_size)
        return false;
    // Bit 37 is bit 5 of word 1.
    return ((m_words[bit / 32u] >> (bit % 32u)) & 1u) != 0;
}

void BitBuffer::set(std::uint32_t bit, bool on)
{
    if (bit >= m_size)
        return;
    const std::uint32_t mask = 1u << (bit % 32u);
    if (on)
        m_words[bit / 32u] |= mask;
    else
        m_words[bit / 32u] &= ~mask;
}

} // namespace kelv::vh::ai
