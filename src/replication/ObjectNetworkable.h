#pragma once
// The shape every networkable of a world object shares: its reference count,
// its two faces, and its history ring of 16 entries of its own type.
#include <cstdint>

#include "base/Prefetch.h"
#include "replication/NetworkableBase.h"

namespace kelv::sarn::world {

template <class Entry>
class ObjectNetworkable : public NetworkableBase, public NetworkableObjectBase {
public:
    using UPDATE = Entry;

    u32 addRef() override { return ++m_refCount; }
    u32 release() override
    {
        const u32 count = --m_refCount;
        if (count == 0)
            delete this;
        return count;
    }
    IBase* queryInterface(u32 iid) override
    {
        if (iid == IID_IBase || iid == io::IID_INetworkable)
            return static_cast<io::INetworkable*>(this);
        if (iid == io::IID_INetworkableObject)
            return static_cast<io::INetworkableObject*>(this);
        return nullptr;
    }

    void prefetchStateMask() const override
    {
        if (m_history == nullptr)
            return;
        // The owner's flags, the newest entry and the one the next record takes.
        __builtin_prefetch(m_owner);
        prefetchForWrite(m_history[(m_newestIndex + 1) % c_historySize]);
        prefetchForRead(m_history[m_newestIndex]);
    }

    const Entry& newest() const { return m_history[m_newestIndex]; }
    const Entry& entry(std::uint32_t index) const { return m_history[index % c_historySize]; }

protected:
    ~ObjectNetworkable() override { freeHistory(m_history); }

    // Binds the owner and the second face and takes the ring; false when no
    // ring is left.
    bool bindOwner(io::IReplicatedObject* owner)
    {
        m_owner = owner;
        m_networkableObject = this;
        m_history = allocateHistory<Entry>();
        return m_history != nullptr;
    }
    // The entries around time t that linear prediction blends, with the
    // share k of the later one: only entries less than 500 ms apart are
    // blended, and entries at most 1 ms apart give the later one.
    bool linearPair(float t, const Entry*& lo, const Entry*& hi, float& k) const
    {
        std::uint32_t a = 0, b = 0;
        if (!findEmbracingIndices(m_history, t, &a, &b))
            return false;
        const float dt = m_history[b].time - m_history[a].time;
        if (!(dt > 0.0f && dt < 500.0f))
            return false;
        lo = &m_history[a];
        hi = &m_history[b];
        k = dt <= 1.0f ? 1.0f : (t - lo->time) / dt;
        return true;
    }
    // The entry received before the newest.
    const Entry& beforeNewest() const { return m_history[(m_newestIndex + c_historySize - 1) % c_historySize]; }

    u32 m_refCount = 1;
    Entry* m_history = nullptr;
};

} // namespace kelv::sarn::world
