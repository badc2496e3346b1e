#include "ai/core/Brush.h"

#include <algorithm>
#include <cmath>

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
        BitBuffer copy(other);
        m_size = copy.m_size;
        m_words = std::move(copy.m_words);
    }
    return *this;
}

void BitBuffer::setSize(std::uint32_t bits)
{
    if (bits != m_size) {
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

Brush makeDiscBrush(float radius)
{
    const float r = std::isfinite(radius) ? std::min(std::fabs(radius), 64.0f) : 0.0f;
    const std::uint32_t side = 2u * static_cast<std::uint32_t>(r) + 1u;
    Brush brush;
    brush.width = brush.height = side;
    brush.cells.setSize(side * side);
    if (side == 1) {
        brush.cells.set(0, true);
        return brush;
    }
    const float c = static_cast<float>(side / 2) + 0.5f;
    for (std::uint32_t row = 0; row < side; ++row)
        for (std::uint32_t column = 0; column < side; ++column) {
            const float dz = static_cast<float>(row) + 0.5f - c, dx = static_cast<float>(column) + 0.5f - c;
            brush.cells.set(row * side + column, dz * dz + dx * dx <= r * r);
        }
    return brush;
}

} // namespace kelv::vh::ai
