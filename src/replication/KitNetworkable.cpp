#include "replication/KitNetworkable.h"

#include "gameobjects/IItem.h"
#include "net/BitStream.h"
#include "replication/NetworkableFields.h"
#include "world/IObject.h"

namespace kelv::sarn::world {

vh::gameobjects::IItem* KitNetworkable::kit() const
{
    return static_cast<vh::gameobjects::IItem*>(owner()->queryInterface(vh::gameobjects::IID_IItem));
}

KitUpdate KitNetworkable::current() const
{
    const vh::gameobjects::IItem* k = kit();
    KitUpdate e;
    e.position = ownerTransformation(owner()).getTranslation();
    e.ownerId = k->getOwnerId();
    e.isEnabled = k->isEnabled();
    e.team = k->getTeam();
    return e;
}

bool KitNetworkable::init(void* ownerObject)
{
    if (!bindWithHistory(ownerObject) || !kit())
        return false;
    m_history[0] = current();
    return true;
}

void KitNetworkable::updateStateMask(unsigned int* mask)
{
    if (!m_history)
        return;
    const KitUpdate* prev = nullptr;
    KitUpdate& cur = nextRecord(prev);
    const KitUpdate now = current();
    record(cur.position, now.position, prev->position, BPosition, mask);
    record(cur.ownerId, now.ownerId, prev->ownerId, BOwnerId, mask);
    record(cur.isEnabled, now.isEnabled, prev->isEnabled, BEnabled, mask);
    record(cur.team, now.team, prev->team, BTeam, mask);
}

bool KitNetworkable::getNetUpdate(io::BitStream& stream, io::BaseLineData*, unsigned int mask, int, bool)
{
    if (!m_history)
        return false;
    m_startBit = stream.getBitPosition();
    const KitUpdate& e = newest();
    stream.writeUnsigned(mask & 0xFu, c_maskBits);
    if (mask & BPosition)
        stream.writeFullVector(e.position);
    if (mask & BOwnerId)
        writeClampedUnsigned(stream, std::int64_t(e.ownerId) + 1, 0, c_ownerIdTop);
    if (mask & BEnabled)
        stream.writeBool(e.isEnabled);
    if (mask & BTeam)
        writeClampedUnsigned(stream, std::int64_t(e.team) + 1, 0, c_teamTop);
    return endWrite(stream);
}

bool KitNetworkable::setNetUpdate(io::BitStream& stream, float time, bool reset, io::BaseLineData*, bool)
{
    if (!m_history)
        return false;
    m_startBit = stream.getBitPosition();
    KitUpdate& n = pushHistory(m_history, takeReset(reset));
    n.time = time;
    const unsigned mask = stream.readUnsigned(c_maskBits);
    if (mask & BPosition)
        n.position = stream.readFullVector();
    if (mask & BOwnerId)
        n.ownerId = static_cast<std::int32_t>(stream.readUnsigned(0, c_ownerIdTop)) - 1;
    if (mask & BEnabled)
        n.isEnabled = stream.readBool();
    if (mask & BTeam)
        n.team = static_cast<std::int32_t>(stream.readUnsigned(0, c_teamTop)) - 1;
    // A cut update would hand the kit the zeros of what is missing.
    if (!endRead(stream))
        return false;
    vh::gameobjects::IItem* k = kit();
    if (mask & BPosition)
        placeOwner(owner(), n.position);
    if (mask & BOwnerId)
        k->setOwnerId(n.ownerId);
    if (mask & BEnabled) {
        if (n.isEnabled)
            k->enable();
        else
            k->disable();
    }
    if (mask & BTeam)
        k->setTeam(n.team);
    return true;
}

} // namespace kelv::sarn::world
