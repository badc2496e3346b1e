#pragma once
// What the per-class networkables share beyond the base: counting, the
// interfaces they answer, and a history ring of their own entry type.
#include "multiplayer/NetworkableBase.h"

namespace kelv::sarn::world {

class IObject;

class CountedNetworkable : public NetworkableBase, public NetworkableObjectBase {
public:
    u32 addRef() override { return ++m_refCount; }
    u32 release() override;
    IBase* queryInterface(u32 iid) override;

protected:
    ~CountedNetworkable() override = default;
    IObject* owner() const;
    // Stores the owner and the second face.
    void bind(void* ownerObject);

private:
    u32 m_refCount = 1;
};

template <class Entry>
class HistoryNetworkable : public CountedNetworkable {
public:
    const Entry& newest() const { return m_history[m_newestIndex]; }
    const Entry& entry(std::uint32_t index) const { return m_history[index % c_historySize]; }

protected:
    ~HistoryNetworkable() override { freeHistory(m_history); }
    // Binds the owner and takes a ring; false when none is left.
    bool bindWithHistory(void* ownerObject)
    {
        bind(ownerObject);
        m_history = allocateHistory<Entry>();
        return m_history != nullptr;
    }
    // The sending side's next record, starting as a copy of the one before it.
    Entry& nextRecord(const Entry*& previous)
    {
        previous = &m_history[m_newestIndex];
        Entry& next = m_history[advanceNewest()];
        next = *previous;
        return next;
    }

    Entry* m_history = nullptr;
};

} // namespace kelv::sarn::world
