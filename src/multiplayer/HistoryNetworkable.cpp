/*
 * Counts references, answers interface queries and links a networkable to its owner; bind must run
 * before owner() is used.
 */
#include "multiplayer/HistoryNetworkable.h"

#include "world/IObject.h"

namespace kelv::sarn::world {

u32 CountedNetworkable::release()
{
    // The local copy survives the delete, after which no member may be read.
    const u32 count = --m_refCount;
    if (count == 0)
        delete this;
    return count;
}

IBase* CountedNetworkable::queryInterface(u32 iid)
{
    // No reference is added for the returned pointer.
    if (iid == IID_IBase || iid == io::IID_INetworkable)
        return static_cast<io::INetworkable*>(this);
    if (iid == io::IID_INetworkableObject)
        return static_cast<io::INetworkableObject*>(this);
    return nullptr;
}

IObject* CountedNetworkable::owner() const { return static_cast<IObject*>(m_owner); }

void CountedNetworkable::bind(void* ownerObject)
{
    m_owner = static_cast<IObject*>(ownerObject);
    m_networkableObject = this;
}

} // namespace kelv::sarn::world
