#pragma once
// A ring of fixed capacity. Elements run from ring index first up to (not
// including) end, wrapping at the capacity; a position that is not among the
// elements answers a spare value instead.
#include <cstdint>
#include <vector>

namespace kelv::sarn {

template <class T>
class WrappedArray {
public:
    explicit WrappedArray(std::int32_t capacity = 0)
        : m_capacity(capacity > 0 ? capacity : 0), m_data(static_cast<std::size_t>(m_capacity))
    {
    }

    std::int32_t getCapacity() const { return m_capacity; }
    std::int32_t getFirst() const { return m_first; }
    std::int32_t getEnd() const { return m_end; }
    // Both indexes are taken into 0 .. capacity - 1.
    void setRange(std::int32_t first, std::int32_t end)
    {
        m_first = wrap(first);
        m_end = wrap(end);
    }

    // (end - first) reduced into 0 .. capacity - 1.
    std::int32_t size() const { return m_capacity == 0 ? 0 : wrap(m_end - m_first); }
    std::int32_t freePlaces() const { return m_capacity == 0 ? 0 : m_capacity - 1 - size(); }

    // Writes element i when it is among the elements and answers its slot;
    // otherwise writes nothing and answers the spare.
    T* insert(std::int32_t i, const T& value, T* = nullptr)
    {
        T* slot = at(i);
        if (slot != &m_spare)
            *slot = value;
        return slot;
    }
    // Element i, or the spare.
    T* at(std::int32_t i)
    {
        if (i < 0 || i >= m_capacity)
            return &m_spare;
        const std::int32_t r = wrap(m_first + i);
        const bool inside = m_first <= m_end ? (m_first <= r && r < m_end) : (r >= m_first || r < m_end);
        return inside ? &m_data[static_cast<std::size_t>(r)] : &m_spare;
    }
    const T* at(std::int32_t i) const { return const_cast<WrappedArray*>(this)->at(i); }

    // Moves end on by n places (n at most the free places).
    void advanceEnd(std::int32_t n) { m_end = wrap(m_end + n); }

private:
    std::int32_t wrap(std::int64_t i) const
    {
        if (m_capacity == 0)
            return 0;
        std::int64_t r = i % m_capacity;
        if (r < 0)
            r += m_capacity;
        return static_cast<std::int32_t>(r);
    }

    std::int32_t m_capacity = 0;
    std::int32_t m_first = 0;
    std::int32_t m_end = 0;
    std::vector<T> m_data;
    T m_spare{};
};

} // namespace kelv::sarn
