#pragma once
// A table of N slots that turns 32-bit handles into object pointers: a handle
// is the slot's 16-bit generation above its slot number (1 to N), and freeing
// a slot moves its generation on, so every handle still held to it resolves
// to null from then on. 0 is no handle. Freed slots are reused first in,
// first out.
#include <cstdint>
#include <memory>

namespace kelv::sarn {

template <class T, std::uint32_t N>
class SpHandlePool {
    static_assert(N >= 1 && N <= 0xFFFFu, "slots are numbered in 16 bits");

public:
    SpHandlePool() : m_entries(std::make_unique<Entry[]>(N)) { reset(); }

    // Links every slot into the free list in order; objects and generations stay.
    void reset()
    {
        for (std::uint32_t slot = 1; slot < N; ++slot)
            m_entries[slot - 1].next = static_cast<std::uint16_t>(slot + 1);
        m_entries[N - 1].next = 0;
        m_head = 1;
        m_tail = N;
    }

    // 0 when no slot is free.
    std::uint32_t allocateHandle(T* object)
    {
        if (m_head == 0)
            return 0;
        const std::uint32_t slot = m_head;
        Entry& e = m_entries[slot - 1];
        e.object = object;
        m_head = e.next;
        if (m_head == 0)
            m_tail = 0;
        e.next = 0;
        return static_cast<std::uint32_t>(e.generation) << 16 | slot;
    }

    // A null or stale handle is ignored.
    void freeHandle(std::uint32_t handle)
    {
        Entry* e = entryOf(handle);
        if (e == nullptr)
            return;
        const std::uint32_t slot = handle & 0xFFFFu;
        ++e->generation;
        // All ones is the "no handle" value of the handle's holders.
        if (slot == 0xFFFFu && e->generation == 0xFFFFu)
            e->generation = 0;
        e->object = nullptr;
        e->next = 0;
        if (m_tail != 0)
            m_entries[m_tail - 1].next = static_cast<std::uint16_t>(slot);
        else
            m_head = slot;
        m_tail = slot;
    }

    // Null for a null, stale or freed handle.
    T* get(std::uint32_t handle) const
    {
        const Entry* e = entryOf(handle);
        return e ? e->object : nullptr;
    }

    bool setObject(std::uint32_t handle, T* object)
    {
        Entry* e = entryOf(handle);
        if (e == nullptr)
            return false;
        e->object = object;
        return true;
    }

private:
    struct Entry {
        T* object = nullptr;
        std::uint16_t next = 0;
        std::uint16_t generation = 0;
    };

    Entry* entryOf(std::uint32_t handle) const
    {
        const std::uint32_t slot = handle & 0xFFFFu;
        if (slot == 0 || slot > N)
            return nullptr;
        Entry& e = m_entries[slot - 1];
        return e.generation == handle >> 16 ? &e : nullptr;
    }

    std::unique_ptr<Entry[]> m_entries;
    std::uint32_t m_head = 0; // first free slot, 0 when none
    std::uint32_t m_tail = 0;
};

} // namespace kelv::sarn
