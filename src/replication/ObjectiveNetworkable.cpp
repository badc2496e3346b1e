#include "replication/ObjectiveNetworkable.h"

#include "gameobjects/IObjective.h"
#include "net/BitStream.h"
#include "replication/NetworkableFields.h"
#include "world/IObject.h"

namespace kelv::sarn::world {

namespace {
constexpr float c_completionRange = 1.0f;
}

vh::gameobjects::IObjective* ObjectiveNetworkable::objective() const
{
    return static_cast<vh::gameobjects::IObjective*>(owner()->queryInterface(vh::gameobjects::IID_IObjective));
}

bool ObjectiveNetworkable::init(void* ownerObject)
{
    if (!bindWithHistory(ownerObject) || !objective())
        return false;
    m_history[0].position = ownerTransformation(owner()).getTranslation();
    m_history[0].completion = objective()->getCompletion();
    return true;
}

void ObjectiveNetworkable::updateStateMask(unsigned int* mask)
{
    if (!m_history)
        return;
    const ObjectiveUpdate* prev = nullptr;
    ObjectiveUpdate& cur = nextRecord(prev);
    record(cur.position, ownerTransformation(owner()).getTranslation(), prev->position, BPosition,
                   mask);
    record(cur.completion, objective()->getCompletion(), prev->completion, BCompletion, mask);
}

bool ObjectiveNetworkable::getNetUpdate(io::BitStream& stream, io::BaseLineData*, unsigned int mask, int, bool)
{
    if (!m_history)
        return false;
    m_startBit = stream.getBitPosition();
    const ObjectiveUpdate& e = newest();
    stream.writeUnsigned(mask & 0x3u, c_maskBits);
    if (mask & BPosition)
        stream.writeFullVector(e.position);
    if (mask & BCompletion)
        writeRangedFloat(stream, e.completion, c_completionBits, c_completionRange);
    return endWrite(stream);
}

bool ObjectiveNetworkable::setNetUpdate(io::BitStream& stream, float time, bool reset, io::BaseLineData*, bool)
{
    if (!m_history)
        return false;
    m_startBit = stream.getBitPosition();
    const bool restart = takeFirstUpdate(reset);
    ObjectiveUpdate& n = pushHistory(m_history, restart);
    n.time = time;
    const unsigned mask = stream.readUnsigned(c_maskBits);
    if (mask & BPosition)
        n.position = stream.readFullVector();
    if (mask & BCompletion)
        n.completion = readRangedFloat(stream, c_completionBits, c_completionRange);
    if (!endRead(stream))
        return false;
    if (mask & BPosition)
        placeOwner(owner(), n.position);
    if (mask & BCompletion)
        objective()->setStoredCompletion(n.completion);
    return true;
}

} // namespace kelv::sarn::world
