#pragma once
// The shared shape of the networkables whose owner is a plain world object
// reached through an interface of its own: the owner as that object, and
// the sending side's record step.
#include "replication/ObjectNetworkable.h"
#include "world/IObject.h"

namespace kelv::sarn::world {

template <class Entry>
class HistoryNetworkable : public ObjectNetworkable<Entry> {
protected:
    ~HistoryNetworkable() override = default;
    IObject* owner() const { return static_cast<IObject*>(this->m_owner); }
    bool bindWithHistory(void* ownerObject) { return this->bindOwner(static_cast<IObject*>(ownerObject)); }
    // The sending side's next record, starting as a copy of the one before it.
    Entry& nextRecord(const Entry*& previous)
    {
        previous = &this->m_history[this->m_newestIndex];
        Entry& next = this->m_history[this->advanceNewest()];
        next = *previous;
        return next;
    }
};

} // namespace kelv::sarn::world
