#include "replication/ItemNetworkable.h"

#include "gameobjects/IItem.h"
#include "net/BitStream.h"
#include "replication/NetworkableFields.h"
#include "world/IObject.h"

namespace kelv::sarn::world {

namespace {

void writeInt(io::BitStream& s, std::int32_t v) { s.writeUnsigned(static_cast<std::uint32_t>(v), 32); }
std::int32_t readInt(io::BitStream& s) { return static_cast<std::int32_t>(s.readUnsigned(32)); }

} // namespace

vh::gameobjects::IItem* ItemNetworkable::item() const
{
    return static_cast<vh::gameobjects::IItem*>(owner()->queryInterface(vh::gameobjects::IID_IItem));
}

ItemUpdate ItemNetworkable::current() const
{
    const vh::gameobjects::IItem* i = item();
    ItemUpdate e;
    e.position = ownerTransformation(owner()).getTranslation();
    e.ownerId = i->getOwnerId();
    e.itemType = i->getItemType();
    e.enabled = i->isEnabled();
    e.team = i->getTeam();
    return e;
}

bool ItemNetworkable::init(void* ownerObject)
{
    if (!bindWithHistory(ownerObject) || !item())
        return false;
    m_history[0] = current();
    return true;
}

void ItemNetworkable::updateStateMask(unsigned int* mask)
{
    if (!m_history)
        return;
    const ItemUpdate* prev = nullptr;
    ItemUpdate& cur = nextRecord(prev);
    const ItemUpdate now = current();
    record(cur.position, now.position, prev->position, BPosition, mask);
    record(cur.ownerId, now.ownerId, prev->ownerId, BOwnerId, mask);
    record(cur.itemType, now.itemType, prev->itemType, BItemType, mask);
    record(cur.enabled, now.enabled, prev->enabled, BEnabled, mask);
    record(cur.team, now.team, prev->team, BTeam, mask);
}

bool ItemNetworkable::getNetUpdate(io::BitStream& stream, io::BaseLineData*, unsigned int mask, int, bool)
{
    if (!m_history)
        return false;
    m_startBit = stream.getBitPosition();
    const ItemUpdate& e = newest();
    stream.writeUnsigned(mask & 0x1Fu, c_maskBits);
    if (mask & BPosition)
        stream.writeFullVector(e.position);
    if (mask & BOwnerId)
        writeInt(stream, e.ownerId);
    if (mask & BItemType)
        writeInt(stream, e.itemType);
    if (mask & BEnabled)
        stream.writeBool(e.enabled);
    if (mask & BTeam)
        writeInt(stream, e.team);
    return endWrite(stream);
}

bool ItemNetworkable::setNetUpdate(io::BitStream& stream, float time, bool reset, io::BaseLineData*, bool)
{
    if (!m_history)
        return false;
    m_startBit = stream.getBitPosition();
    ItemUpdate& n = pushHistory(m_history, takeReset(reset));
    n.time = time;
    const unsigned mask = stream.readUnsigned(c_maskBits);
    if (mask & BPosition)
        n.position = stream.readFullVector();
    if (mask & BOwnerId)
        n.ownerId = readInt(stream);
    if (mask & BItemType)
        n.itemType = readInt(stream);
    if (mask & BEnabled)
        n.enabled = stream.readBool();
    if (mask & BTeam)
        n.team = readInt(stream);
    if (!endRead(stream))
        return false;
    vh::gameobjects::IItem* i = item();
    if (mask & BPosition)
        placeOwner(owner(), n.position);
    if (mask & BOwnerId)
        i->setOwnerId(n.ownerId);
    if (mask & BItemType)
        i->setItemType(n.itemType);
    if (mask & BEnabled) {
        if (n.enabled)
            i->enable();
        else
            i->disable();
    }
    if (mask & BTeam)
        i->setTeam(n.team);
    return true;
}

} // namespace kelv::sarn::world
