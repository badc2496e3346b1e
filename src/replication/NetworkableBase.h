#pragma once
// The common part of every networkable: the id and settings the replication
// core reads, the memory pools networkables and their histories come from,
// and the ring of the last 16 states with the searches prediction uses.
#include <cstddef>
#include <cstdint>

#include "base/IBase.h"
#include "base/MemoryPool.h"
#include "net/INetworkable.h"
#include "net/INetworkableInfo.h"
#include "net/NetworkableMemory.h"
#include "net/PredictionMode.h"

namespace kelv::sarn::world {

class NetworkableBase : public io::INetworkable {
public:
    static constexpr std::uint32_t c_historySize = 16;
    static constexpr std::uint32_t c_historyBlockSize = 2304;

    NetworkableBase() = default;
    NetworkableBase(const NetworkableBase&) = delete;
    NetworkableBase& operator=(const NetworkableBase&) = delete;

    unsigned int getGhostStateMask() const override { return 0xFFFFFFFFu; }
    void updateStateMask(unsigned int*) override {}
    // The mask above reads nothing; a networkable with a history fetches its own.
    void prefetchStateMask() const override {}
    bool getBaseLine(io::BaseLineData&) override { return true; }
    unsigned int getMinimumBitSize() const override { return 0; }

    std::uint16_t getNetworkableId() const override { return m_networkableId; }
    void setNetworkableId(std::uint16_t id) override { m_networkableId = id; }
    const io::INetworkableInfo* getNetworkableInfo() const override { return m_info; }
    void setNetworkableInfo(io::INetworkableInfo* info) override { m_info = info; }
    float getBasePriority() const override { return m_priority; }
    void setBasePriority(float priority) override { m_priority = priority; }
    // Asked for its mask every frame instead.
    bool getTellsChanges() const override { return false; }
    void ownerChanged() override {}

    bool getIsActive() const { return m_isActive; }
    void setIsActive(bool active) { m_isActive = active; }
    bool getOwnsState() const { return m_ownsState; }
    void setOwnsState(bool owns) { m_ownsState = owns; }
    bool getFirstUpdate() const { return m_firstUpdate; }
    std::uint32_t getHistoryCount() const { return m_historyCount; }
    std::uint32_t getNewestIndex() const { return m_newestIndex; }
    std::uint32_t getOldestIndex() const { return m_oldestIndex; }
    // The info's mode; PMNone without an info.
    io::PredictionMode getPredictionMode() const { return m_info ? m_info->getPredictionMode() : io::PMNone; }

    // Makes the pools of networkables and of history rings once.
    static void initMemory();
    // A networkable smaller than a pool block comes from the pool, a larger
    // one from the heap; the pool tells the two apart when it is given back.
    static void* operator new(std::size_t size) { return io::NetworkableMemory::alloc(size); }
    static void operator delete(void* p) { io::NetworkableMemory::free(p); }

    static inline std::uint32_t& g_memBlockSize = io::NetworkableMemory::blockSize;
    static inline IMemoryPool*& mMemoryPool = io::NetworkableMemory::pool;
    static inline IMemoryPool* mUpdateMemoryPool = nullptr;

protected:
    ~NetworkableBase() override = default;

    // A ring of 16 entries in one history block; null when none is left.
    template <class Entry>
    static Entry* allocateHistory()
    {
        static_assert(sizeof(Entry) * c_historySize <= c_historyBlockSize, "history ring fits a block");
        void* block = mUpdateMemoryPool ? mUpdateMemoryPool->alloc(c_historyBlockSize) : nullptr;
        if (!block)
            return nullptr;
        Entry* ring = static_cast<Entry*>(block);
        for (std::uint32_t i = 0; i < c_historySize; ++i)
            new (ring + i) Entry();
        return ring;
    }
    template <class Entry>
    static void freeHistory(Entry* ring)
    {
        if (!ring)
            return;
        for (std::uint32_t i = 0; i < c_historySize; ++i)
            ring[i].~Entry();
        mUpdateMemoryPool->free(ring);
    }

    // The next history entry as a copy of the newest; a reset restarts the
    // history with that one entry.
    template <class Entry>
    Entry& pushHistory(Entry* ring, bool reset)
    {
        if (reset)
            m_historyCount = 0;
        if (m_historyCount == 0) {
            const std::uint32_t previous = m_newestIndex;
            m_newestIndex = m_oldestIndex = 0;
            m_historyCount = 1;
            if (previous != 0)
                ring[0] = ring[previous];
            return ring[0];
        }
        if (m_historyCount == c_historySize) {
            m_oldestIndex = (m_oldestIndex + 1) % c_historySize;
            --m_historyCount;
        }
        const std::uint32_t previous = m_newestIndex;
        m_newestIndex = (m_newestIndex + 1) % c_historySize;
        ++m_historyCount;
        ring[m_newestIndex] = ring[previous];
        return ring[m_newestIndex];
    }

    // The two entries around the time: hi is the first after the oldest that
    // is stamped at or after it, lo the one before.
    template <class Entry>
    bool findEmbracingIndices(const Entry* ring, float time, std::uint32_t* lo, std::uint32_t* hi) const
    {
        if (m_historyCount < 2 || ring[m_oldestIndex].time > time)
            return false;
        *lo = *hi = m_oldestIndex;
        for (std::uint32_t i = 1; i < m_historyCount; ++i) {
            *hi = (m_oldestIndex + i) % c_historySize;
            if (!(ring[*hi].time < time))
                return true;
            *lo = *hi;
        }
        return false;
    }

    // The four points of cubic interpolation around the time.
    template <class Entry>
    bool findEmbracingIndices2(const Entry* ring, float time, std::uint32_t* a, std::uint32_t* lo, std::uint32_t* hi,
                               std::uint32_t* d) const
    {
        if (m_historyCount < 4 || ring[m_oldestIndex].time > time)
            return false;
        if (!findEmbracingIndices(ring, time, lo, hi))
            return false;
        if (*hi == m_newestIndex || *lo == m_oldestIndex)
            return false;
        *a = *lo == 0 ? c_historySize - 1 : *lo - 1;
        *d = (*hi + 1) % c_historySize;
        return true;
    }

    // Clears the first-update mark; true on the first update or a reset.
    bool takeFirstUpdate(bool reset)
    {
        const bool first = m_firstUpdate;
        m_firstUpdate = false;
        return first || reset;
    }
    // As takeFirstUpdate, and also for an owner left to its physics.
    bool takeReset(bool reset) { return takeFirstUpdate(reset) || getPredictionMode() == io::PMUsePhysics; }
    // The sending side rolls the ring without counting.
    std::uint32_t advanceNewest()
    {
        m_newestIndex = (m_newestIndex + 1) % c_historySize;
        return m_newestIndex;
    }

    std::uint16_t m_networkableId = 0;
    io::INetworkableInfo* m_info = nullptr; // borrowed
    bool m_isActive = true;
    float m_priority = 1.0f;
    bool m_ownsState = true;
    io::INetworkableObject* m_networkableObject = nullptr;
    bool m_firstUpdate = true;
    std::uint32_t m_historyCount = 0;
    std::uint32_t m_newestIndex = 0;
    std::uint32_t m_oldestIndex = 0;
    std::uint32_t m_startBit = 0;
};

// The second face: the world object the networkable replicates.
class NetworkableObjectBase : public io::INetworkableObject {
public:
    io::IReplicatedObject* getOwner() const override { return m_owner; }

protected:
    ~NetworkableObjectBase() override = default;
    io::IReplicatedObject* m_owner = nullptr; // borrowed
};

} // namespace kelv::sarn::world
