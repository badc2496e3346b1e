#include "replication/ControlPointNetworkable.h"

#include "gameobjects/IControlPoint.h"
#include "net/BitStream.h"
#include "replication/NetworkableFields.h"
#include "world/IObject.h"

namespace kelv::sarn::world {

using vh::gameobjects::IControlPoint;

namespace {
constexpr int c_lastTeam = 2;
}

IControlPoint* ControlPointNetworkable::point() const
{
    return static_cast<IControlPoint*>(owner()->queryInterface(vh::gameobjects::IID_IControlPoint));
}

bool ControlPointNetworkable::init(void* ownerObject)
{
    if (!bindWithHistory(ownerObject) || !point())
        return false;
    m_history[0].team = point()->getTeam();
    m_history[0].enabled = point()->getIsEnabled();
    return true;
}

void ControlPointNetworkable::updateStateMask(unsigned int* mask)
{
    if (!m_history)
        return;
    const ControlPointUpdate* prev = nullptr;
    ControlPointUpdate& cur = nextRecord(prev);
    cur.team = point()->getTeam();
    cur.enabled = point()->getIsEnabled();
    if (cur.team != prev->team)
        *mask |= BTeam;
    if (cur.enabled != prev->enabled)
        *mask |= BEnabled;
}

bool ControlPointNetworkable::getNetUpdate(io::BitStream& stream, io::BaseLineData*, unsigned int mask, int, bool)
{
    if (!m_history)
        return false;
    m_startBit = stream.getBitPosition();
    const ControlPointUpdate& e = newest();
    stream.writeUnsigned(mask & 0x3u, c_maskBits);
    if (mask & BTeam)
        writeSignedClamped(stream, e.team, c_teamBits);
    if (mask & BEnabled)
        stream.writeBool(e.enabled);
    return endWrite(stream);
}

bool ControlPointNetworkable::setNetUpdate(io::BitStream& stream, float, bool reset, io::BaseLineData*, bool)
{
    if (!m_history)
        return false;
    m_startBit = stream.getBitPosition();
    // Only the first update restarts the history; the prediction mode does not.
    const bool restart = takeFirstUpdate(reset);
    ControlPointUpdate& n = pushHistory(m_history, restart);
    const unsigned mask = stream.readUnsigned(c_maskBits);
    if (mask & BTeam)
        n.team = stream.readSigned(c_teamBits);
    if (mask & BEnabled)
        n.enabled = stream.readBool();
    // A cut update would hand the point the zeros of what is missing.
    if (!endRead(stream, "read error"))
        return false;
    // A peer's team: none or one of the two playing teams.
    if ((mask & BTeam) && n.team >= 0 && n.team <= c_lastTeam)
        point()->setTeam(static_cast<unsigned>(n.team));
    if (mask & BEnabled)
        point()->setIsEnabledState(n.enabled);
    return true;
}

} // namespace kelv::sarn::world
