#include "replication/SpringNetworkable.h"

#include "net/BitStream.h"
#include "physics/IPhysicsSpring.h"
#include "physics/ISpring.h"
#include "replication/NetworkableFields.h"
#include "replication/NetworkablesModule.h"
#include "world/IObject.h"

namespace kelv::sarn::world {

namespace {
const Vec3 c_zero{0.0f, 0.0f, 0.0f};
}

physics::IPhysicsSpring* SpringNetworkable::physicsSpring() const
{
    auto* spring = static_cast<physics::ISpring*>(owner()->queryInterface(physics::IID_ISpring));
    return spring ? spring->getPhysicsSpring() : nullptr;
}

bool SpringNetworkable::init(void* ownerObject)
{
    if (!bindWithHistory(ownerObject))
        return false;
    unsigned mask = 0;
    updateStateMask(&mask);
    return true;
}

void SpringNetworkable::updateStateMask(unsigned int* mask)
{
    if (!m_history)
        return;
    const SpringUpdate* prev = nullptr;
    SpringUpdate& cur = nextRecord(prev);
    physics::IPhysicsSpring* spring = physicsSpring();
    if (!spring)
        return;
    cur.position = ownerTransformation(owner()).getTranslation();
    if (!(cur.position == prev->position))
        *mask |= BPlacement;
    cur.motion = spring->getMotion();
    cur.stateValue = spring->getStateValue();
}

bool SpringNetworkable::getNetUpdate(io::BitStream& stream, io::BaseLineData*, unsigned int mask, int, bool)
{
    if (!m_history)
        return false;
    m_startBit = stream.getBitPosition();
    const SpringUpdate& e = newest();
    stream.writeUnsigned(mask & 0x1u, c_maskBits);
    if (mask & BPlacement) {
        stream.writeHighCompressedVector(e.position, c_zero, c_precision);
        stream.writeHighCompressedVector(e.motion, c_zero, c_precision);
    }
    return endWrite(stream);
}

bool SpringNetworkable::setNetUpdate(io::BitStream& stream, float time, bool reset, io::BaseLineData*, bool)
{
    if (!m_history)
        return false;
    m_startBit = stream.getBitPosition();
    const bool restart = takeReset(reset);
    SpringUpdate& n = pushHistory(m_history, restart);
    n.time = time;
    const unsigned mask = stream.readUnsigned(c_maskBits);
    if (mask & BPlacement) {
        n.position = stream.readHighCompressedVector(c_zero, c_precision);
        n.motion = stream.readHighCompressedVector(c_zero, c_precision);
    }
    if (!endRead(stream))
        return false;
    physics::IPhysicsSpring* spring = physicsSpring();
    if (restart && (mask & BPlacement) && spring && g_springNetworkableUseSpringFix) {
        // Where the sender took it from: relative to the parent when there is one.
        placeOwner(owner(), n.position);
        spring->setMotion(n.motion);
        // Updates do not carry it: the value kept in the history.
        spring->setStateValue(n.stateValue);
    }
    return true;
}

} // namespace kelv::sarn::world
