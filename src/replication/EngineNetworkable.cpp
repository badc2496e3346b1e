/*
 * Records an engine's state, marks the fields that changed and applies received fields, partly
 * through the engine itself and partly through its physics engine. Both are looked up when needed
 * and no pointer to them is kept; a missing physics engine leaves just its own five fields out.
 * The update counter advances after a finished write, and predict repeats the newest record
 * without the feedback value.
 */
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

// The fields held by the physics engine. applyToEngine returns early when none of them is in the
// mask, so a new physics field left out here would be dropped whenever it arrived without the
// others.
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

// Limits of -20 and 30 on x give 1.25 * 30 = 37.5, so angles somewhat past the limits still fit.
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

// A negative count would turn into a huge unsigned value, so it is raised to 0 first.
std::uint32_t EngineNetworkable::topGear() const
{
    return static_cast<std::uint32_t>(std::max(0, engine()->getNumberOfGears()));
}

FieldTable<EngineNetworkable> EngineNetworkable::fields()
{
    using R = Fields<EngineNetworkable>;
    using E = EngineUpdate;
    // Roll angle and roll speed share this range, so the speed too is scaled by the rotation
    // limits.
    static constexpr auto roll = [](const EngineNetworkable& n) { return n.rollRange(); };
    static constexpr Field<EngineNetworkable> rows[] = {
        R::flag(BRunning, &E::running),
        R::flag(BStartBlocked, &E::startBlocked),
        R::flag(BPhysicsFlag, &E::physicsFlag),
        R::span(BGear, &E::gear, [](const EngineNetworkable& n) { return std::optional(n.topGear()); }),
        R::ranged(BRollAngle, &E::rollAngle, c_angleBits, roll),
        R::ranged(BYawAngle, &E::yawAngle, c_angleBits, [](const EngineNetworkable& n) { return n.yawRange(); }),
        R::ranged(BRollSpeed, &E::rollSpeed, c_angleBits, roll),
        R::ranged(BEngineSpeed, &E::engineSpeed, c_valueBits, c_valueRange),
        R::ranged(BDifferential, &E::differential, c_valueBits, c_valueRange),
        R::ranged(BFeedback, &E::feedback, c_valueBits, c_valueRange),
    };
    static_assert(distinctMembers<EngineNetworkable>(rows));
    return rows;
}

bool EngineNetworkable::init(void* ownerObject)
{
    m_updateCounter = 0;
    // The binding comes first because engine() goes through the owner.
    return bindWithHistory(ownerObject) && engine();
}

void EngineNetworkable::updateStateMask(unsigned int* mask)
{
    if (!m_history || (owner()->m_flags & OFDisabled))
        return;
    const EngineUpdate* prev = nullptr;
    EngineUpdate& cur = nextRecord(prev);
    physics::IEngine* e = engine();
    cur.running = e->getIsRunning();
    cur.startBlocked = e->getIsStartBlocked();
    // Without a physics engine these five members are not recorded and raise no change bits.
    if (physics::IPhysicsEngine* p = physicsEngine()) {
        cur.physicsFlag = p->getStateFlag();
        cur.gear = p->getGear();
        cur.engineSpeed = p->getEngineSpeed();
        cur.differential = p->getDifferentialValue();
        cur.feedback = p->getFeedbackValue();
    }
    const Vec3 angles = e->getBundleAngles();
    cur.rollAngle = angles.z;
    cur.yawAngle = angles.x;
    cur.rollSpeed = e->getBundleSpeeds().z;
    markChanges(cur, *prev, mask);
}

bool EngineNetworkable::finishWrite(io::BitStream& stream)
{
    // The first update after init carries 0. A failed endWrite leaves the counter alone, so the
    // next update uses the same number again.
    stream.writeUnsigned(m_updateCounter, 32);
    if (!endWrite(stream))
        return false;
    ++m_updateCounter;
    return true;
}

void EngineNetworkable::afterRead(io::BitStream& stream, EngineUpdate&)
{
    // The value is dropped, but its 32 bits must be taken so that the stream stands where the
    // counter ends.
    stream.readUnsigned(32); // the sender's counter
}

void EngineNetworkable::applyToEngine(const EngineUpdate& n, unsigned mask)
{
    physics::IEngine* e = engine();
    if (mask & BRunning)
        e->setIsRunning(n.running);
    if (mask & BStartBlocked)
        e->setIsStartBlocked(n.startBlocked);
    // One call sets both angles, so n must hold a usable value even for the angle whose bit is
    // off.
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
    // A block starting at 496 just fits, as 496 + 16 = 512; from 497 on it is refused and the
    // position stays put.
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
    // 0x3FF covers the ten field bits; without BFeedback (0x200) the mask is 0x1FF.
    applyToEngine(newest(), 0x3FFu & ~unsigned(BFeedback));
}

} // namespace kelv::sarn::world
