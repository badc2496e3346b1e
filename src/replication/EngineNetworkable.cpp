#include "replication/EngineNetworkable.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Debug.h"
#include "net/BaseLineData.h"
#include "net/BitStream.h"
#include "physics/IEngine.h"
#include "physics/IPhysicsEngine.h"
#include "replication/NetworkableFields.h"
#include "world/IObject.h"

namespace kelv::sarn::world {

namespace {

constexpr unsigned c_physicsBits = EngineNetworkable::BPhysicsFlag | EngineNetworkable::BGear |
                                   EngineNetworkable::BEngineSpeed | EngineNetworkable::BDifferential |
                                   EngineNetworkable::BFeedback;
constexpr std::uint32_t c_baseLineEnd = 512;

// 1.25 times the larger magnitude of the axis's limits.
float rangeOf(float a, float b) { return 1.25f * std::max(std::fabs(a), std::fabs(b)); }

} // namespace


physics::IEngine* EngineNetworkable::engine() const
{
    return static_cast<physics::IEngine*>(owner()->queryInterface(physics::IID_IEngine));
}

physics::IPhysicsEngine* EngineNetworkable::physicsEngine()
{
    physics::IPhysicsEngine* p = engine()->getPhysicsEngine();
    // A content fault: the engine's own part of the state is skipped.
    if (!p && !m_reportedNoPhysics) {
        m_reportedNoPhysics = true;
        Debug(c_DTWarning) << "An engine must hava a physics Engine";
    }
    return p;
}

float EngineNetworkable::yawRange() const
{
    const physics::IEngine* e = engine();
    return rangeOf(e->getMinRotation().x, e->getMaxRotation().x);
}

float EngineNetworkable::rollRange() const
{
    const physics::IEngine* e = engine();
    return rangeOf(e->getMinRotation().z, e->getMaxRotation().z);
}

std::uint32_t EngineNetworkable::topGear() const
{
    return static_cast<std::uint32_t>(std::max(0, engine()->getNumberOfGears()));
}

bool EngineNetworkable::init(void* ownerObject)
{
    m_updateCounter = 0;
    return bindWithHistory(ownerObject) && engine();
}

void EngineNetworkable::updateStateMask(unsigned int* mask)
{
    if (!m_history || (owner()->m_flags & OFDisabled))
        return;
    const EngineUpdate* prev = nullptr;
    EngineUpdate& cur = nextRecord(prev);
    physics::IEngine* e = engine();
    record(cur.running, e->getIsRunning(), prev->running, BRunning, mask);
    record(cur.startBlocked, e->getIsStartBlocked(), prev->startBlocked, BStartBlocked, mask);
    if (physics::IPhysicsEngine* p = physicsEngine()) {
        record(cur.physicsFlag, p->getStateFlag(), prev->physicsFlag, BPhysicsFlag, mask);
        record(cur.gear, p->getGear(), prev->gear, BGear, mask);
        record(cur.engineSpeed, p->getEngineSpeed(), prev->engineSpeed, BEngineSpeed, mask);
        record(cur.differential, p->getDifferentialValue(), prev->differential, BDifferential, mask);
        record(cur.feedback, p->getFeedbackValue(), prev->feedback, BFeedback, mask);
    }
    const Vec3 angles = e->getBundleAngles();
    record(cur.rollAngle, angles.z, prev->rollAngle, BRollAngle, mask);
    record(cur.yawAngle, angles.x, prev->yawAngle, BYawAngle, mask);
    record(cur.rollSpeed, e->getBundleSpeeds().z, prev->rollSpeed, BRollSpeed, mask);
}

bool EngineNetworkable::getNetUpdate(io::BitStream& stream, io::BaseLineData*, unsigned int mask, int, bool)
{
    if (!m_history)
        return false;
    m_startBit = stream.getBitPosition();
    const EngineUpdate& e = newest();
    stream.writeUnsigned(mask & 0x3FFu, c_maskBits);
    if (mask & BRunning)
        stream.writeBool(e.running);
    if (mask & BStartBlocked)
        stream.writeBool(e.startBlocked);
    if (mask & BPhysicsFlag)
        stream.writeBool(e.physicsFlag);
    if (mask & BGear)
        writeClampedUnsigned(stream, e.gear, 0, topGear());
    if (mask & BRollAngle)
        writeRangedFloat(stream, e.rollAngle, c_angleBits, rollRange());
    if (mask & BYawAngle)
        writeRangedFloat(stream, e.yawAngle, c_angleBits, yawRange());
    if (mask & BRollSpeed)
        writeRangedFloat(stream, e.rollSpeed, c_angleBits, rollRange());
    if (mask & BEngineSpeed)
        writeRangedFloat(stream, e.engineSpeed, c_valueBits, c_valueRange);
    if (mask & BDifferential)
        writeRangedFloat(stream, e.differential, c_valueBits, c_valueRange);
    if (mask & BFeedback)
        writeRangedFloat(stream, e.feedback, c_valueBits, c_valueRange);
    stream.writeUnsigned(m_updateCounter, 32);
    if (!endWrite(stream))
        return false;
    ++m_updateCounter;
    return true;
}

bool EngineNetworkable::setNetUpdate(io::BitStream& stream, float time, bool reset, io::BaseLineData*, bool)
{
    if (!m_history)
        return false;
    m_startBit = stream.getBitPosition();
    EngineUpdate& n = pushHistory(m_history, takeReset(reset));
    n.time = time;
    const unsigned mask = stream.readUnsigned(c_maskBits);
    if (mask & BRunning)
        n.running = stream.readBool();
    if (mask & BStartBlocked)
        n.startBlocked = stream.readBool();
    if (mask & BPhysicsFlag)
        n.physicsFlag = stream.readBool();
    if (mask & BGear)
        n.gear = stream.readUnsigned(0, topGear());
    if (mask & BRollAngle)
        n.rollAngle = readRangedFloat(stream, c_angleBits, rollRange());
    if (mask & BYawAngle)
        n.yawAngle = readRangedFloat(stream, c_angleBits, yawRange());
    if (mask & BRollSpeed)
        n.rollSpeed = readRangedFloat(stream, c_angleBits, rollRange());
    if (mask & BEngineSpeed)
        n.engineSpeed = readRangedFloat(stream, c_valueBits, c_valueRange);
    if (mask & BDifferential)
        n.differential = readRangedFloat(stream, c_valueBits, c_valueRange);
    if (mask & BFeedback)
        n.feedback = readRangedFloat(stream, c_valueBits, c_valueRange);
    stream.readUnsigned(32); // the sender's counter
    if (!endRead(stream))
        return false;
    apply(n, mask);
    return true;
}

void EngineNetworkable::apply(const EngineUpdate& n, unsigned mask)
{
    physics::IEngine* e = engine();
    if (mask & BRunning)
        e->setIsRunning(n.running);
    if (mask & BStartBlocked)
        e->setIsStartBlocked(n.startBlocked);
    if (mask & (BRollAngle | BYawAngle))
        e->setBundleAngles(Vec3(n.yawAngle, 0.0f, n.rollAngle));
    if (mask & BRollSpeed)
        e->setBundleSpeeds(Vec3(0.0f, 0.0f, n.rollSpeed));
    if (!(mask & c_physicsBits))
        return;
    physics::IPhysicsEngine* p = physicsEngine();
    if (!p)
        return;
    if (mask & BPhysicsFlag)
        p->setStateFlag(n.physicsFlag);
    if (mask & BGear)
        p->setGear(n.gear);
    if (mask & BEngineSpeed)
        p->setEngineSpeed(n.engineSpeed);
    if (mask & BDifferential)
        p->setDifferentialValue(n.differential);
    if (mask & BFeedback)
        p->setFeedbackValue(n.feedback);
}

bool EngineNetworkable::getBaseLine(io::BaseLineData& baseline)
{
    if (!m_history || std::uint32_t{baseline.m_position} + c_baseLineUnits > c_baseLineEnd)
        return false;
    const EngineUpdate& e = newest();
    const float values[4] = {e.rollSpeed, e.rollAngle, e.engineSpeed, e.differential};
    std::memcpy(baseline.m_data + 2u * baseline.m_position, values, sizeof(values));
    baseline.m_position = static_cast<std::uint16_t>(baseline.m_position + c_baseLineUnits);
    return true;
}

void EngineNetworkable::predict(float)
{
    if (m_firstUpdate || !m_history)
        return;
    apply(newest(), 0x3FFu & ~unsigned(BFeedback));
}

} // namespace kelv::sarn::world
