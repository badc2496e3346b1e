/*
 * Copies a soldier's state into history entries and change bits on the sending peer, and sets it
 * back on the soldier on the receiving one. init finds the soldier and fills the first entry, then
 * updateStateMask adds entries and marks what changed, with fields() telling the base class how
 * each value is coded. On arrival readHeader takes the support bit first, since it decides whether
 * the history restarts. apply then sets the immediate values, and predict places the soldier
 * between or beyond the stored entries. A parented soldier's pose is neither recorded by
 * updateStateMask nor set by apply or predict.
 */
#include "replication/SoldierNetworkable.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "animation/IAnimationStateMachine.h"
#include "animation/IAnimationStateMachineInstance.h"
#include "base/Debug.h"
#include "gameobjects/IActiveKitPart.h"
#include "world/IVHSoldier.h"
#include "net/BaseLineData.h"
#include "net/BitStream.h"
#include "world/IPhysicsNode.h"
#include "replication/NetworkableFields.h"
#include "world/IArmor.h"
#include "world/IObject.h"

namespace kelv::sarn::world {

namespace {

using vh::gameobjects::IVHSoldier;

// These scales and widths reach the stream through fields(), so both peers need the same values.
constexpr float c_positionScale = 0.001f;
constexpr float c_speedScale = 0.001f;
constexpr float c_fineScale = 0.0001f;
constexpr unsigned c_angleBits = 16;
constexpr unsigned c_stateBitsWidth = 15;
const Vec3 c_zero{0.0f, 0.0f, 0.0f};

// Bits each field may take, by mask bit.
constexpr unsigned c_sizeTable[14] = {36, 96, 36, 36, 36, 16, 16, 8, 8, 8, 32, 16, 16, 1};

// The 18 floats of a baseline block: the four vectors, the rotation and the
// two aim angles.
void storeBlock(unsigned char* b, const SoldierUpdate& e)
{
    // The order is a contract with fields(): fromBlock(0) to fromBlock(3) name the position,
    // speed, acceleration and friction in this sequence. Moving a vector here without its index
    // there would code it against the wrong reference.
    const float f[18] = {e.position.x,
                         e.position.y,
                         e.position.z,
                         e.positionalSpeed.x,
                         e.positionalSpeed.y,
                         e.positionalSpeed.z,
                         e.positionalAcceleration.x,
                         e.positionalAcceleration.y,
                         e.positionalAcceleration.z,
                         e.positionalFriction.x,
                         e.positionalFriction.y,
                         e.positionalFriction.z,
                         e.rotation.x,
                         e.rotation.y,
                         e.rotation.z,
                         e.rotation.w,
                         e.pointAngle,
                         e.turnAngle};
    std::memcpy(b, f, sizeof(f));
}

// The two movement inputs as one 16-bit field, the first in the low byte.
void writeMovementInput(io::BitStream& s, const SoldierUpdate& e)
{
    // Going through unsigned char stops sign extension: inputs -1 and 2 give 0x02FF, whereas a
    // plain widening of -1 would set the upper bits too and wipe out the second input.
    s.writeUnsigned(static_cast<unsigned char>(e.movementInput[0]) |
                        static_cast<unsigned>(static_cast<unsigned char>(e.movementInput[1])) << 8,
                    16);
}

void readMovementInput(io::BitStream& s, SoldierUpdate& e)
{
    const unsigned both = s.readUnsigned(16);
    // The cast back to signed char restores the sign, so 0x02FF yields 255, which becomes -1, and
    // then 2 from the high byte.
    e.movementInput[0] = static_cast<signed char>(both & 0xFFu);
    e.movementInput[1] = static_cast<signed char>(both >> 8);
}

bool movementInputDiffers(const SoldierUpdate& a, const SoldierUpdate& b)
{
    return std::memcmp(a.movementInput, b.movementInput, sizeof(a.movementInput)) != 0;
}

// Limits of -85 and 70 give 85, so one magnitude covers both directions.
float largerLimit(const Vec2& limits) { return std::max(std::fabs(limits.x), std::fabs(limits.y)); }

std::int32_t wholeSignedHitPoints(float hitPoints)
{
    // The entry holds hit points as a signed number, so anything above 0x7FFFFFFF is capped before
    // the cast; otherwise it would turn negative.
    return static_cast<std::int32_t>(std::min<std::uint32_t>(wholeHitPoints(hitPoints), 0x7FFFFFFFu));
}

// The number of states of the active state machine; 0 without one, which
// is a warning: the layer states cannot be coded.
int stateCount()
{
    const anim::IAnimationStateMachine* machine = anim::activeAnimationStateMachine;
    const int n = machine ? machine->getNumberOfStates() : 0;
    if (n <= 0)
        Debug(c_DTWarning) << "No animstatemachine found";
    return n;
}

// The top of a layer state's field; none without states.
std::optional<std::uint32_t> layerTop()
{
    const int n = stateCount();
    // With 40 states the top is 39. A single state gives a top of 0, which is still a value and
    // differs from having none.
    return n > 0 ? std::optional(static_cast<std::uint32_t>(n - 1)) : std::nullopt;
}

int layerState(IVHSoldier* s, int layer)
{
    // A missing layer is recorded as state 0, the same as a layer that is in its state 0.
    const anim::IAnimationStateMachineInstance* l = s->getAnimationLayer(layer);
    return l ? l->getCurrentState() : 0;
}

} // namespace

IVHSoldier* VHSoldierNetworkable::soldier() const { return m_soldier; }

// The component is queried again on each call and may be null. record and apply test for that, and
// the hit points row carries a condition because its range callback dereferences the result.
vh::rules::IArmor* VHSoldierNetworkable::armor() const
{
    return static_cast<vh::rules::IArmor*>(owner()->queryComponent(vh::rules::IID_IArmor, vh::rules::IID_IArmor));
}

float VHSoldierNetworkable::turnRange() const { return largerLimit(soldier()->getTurnLeftRightAngleLimits()); }

float VHSoldierNetworkable::pointRange() const { return largerLimit(soldier()->getPointUpDownAngleLimits()); }

FieldTable<VHSoldierNetworkable> VHSoldierNetworkable::fields()
{
    // The vectors are coded against the baseline block's where there is one;
    // the layer states over the active state machine's states, refused
    // without one; the hit points only with an armour, over its range. Bit
    // 15 of the state word is not carried.
    using R = Fields<VHSoldierNetworkable>;
    using N = VHSoldierNetworkable;
    using E = SoldierUpdate;
    static constexpr auto layers = [](const N&) { return layerTop(); };
    // The table is constant and shared by all instances, so limits that depend on the soldier, its
    // armour or the active state machine come from callbacks that run when a range is needed. The
    // rows do not follow mask bit order: the rotation, 0x0004, stands before the speed, 0x0002.
    static constexpr Field<N> rows[] = {
        R::compressed(BPosition, &E::position, c_positionScale, VectorRef::Stream).fromBlock(0),
        R::rotation(BRotation, &E::rotation),
        R::compressed(BPositionalSpeed, &E::positionalSpeed, c_speedScale).fromBlock(1),
        R::compressed(BPositionalAcceleration, &E::positionalAcceleration, c_fineScale).fromBlock(2),
        R::compressed(BPositionalFriction, &E::positionalFriction, c_fineScale).fromBlock(3),
        R::blockEnd(),
        R::ranged(BTurnAngle, &E::turnAngle, c_angleBits, [](const N& n) { return n.turnRange(); }),
        R::ranged(BPointAngle, &E::pointAngle, c_angleBits, [](const N& n) { return n.pointRange(); }),
        R::span(BLowerBodyState, &E::lowerBodyState, layers),
        R::span(BUpperBodyState, &E::upperBodyState, layers),
        R::hook(BMovementInput, writeMovementInput, readMovementInput, movementInputDiffers),
        R::span(BHitPoints, &E::hitPoints, [](const N& n) { return std::optional(n.armor()->getMaxHitPoints()); })
            .when([](const N& n) { return n.armor() != nullptr; }),
        R::bits(BActiveItem, &E::activeItem, 32),
        R::bits(BStateBits, &E::stateBits, c_stateBitsWidth),
        R::flag(BKitPartActive, &E::kitPartActive),
    };
    static_assert(distinctMembers<N>(rows));
    return rows;
}

unsigned VHSoldierNetworkable::sizeEstimate(unsigned mask)
{
    // The count starts with the mask's own 14 bits. A mask of 0x2001, position and kit part, gives
    // 14 + 36 + 1 = 51. writable() compares this sum with the free bits before a write.
    unsigned bits = c_maskBits;
    for (unsigned i = 0; i < c_maskBits; ++i)
        if (mask & (1u << i))
            bits += c_sizeTable[i];
    return bits;
}

bool VHSoldierNetworkable::init(void* ownerObject)
{
    auto* o = static_cast<IObject*>(ownerObject);
    auto* s = o ? static_cast<IVHSoldier*>(o->queryInterface(vh::gameobjects::IID_IVHSoldier)) : nullptr;
    if (!s)
        return false;
    // This has to be set before record() runs below, because record() reaches the soldier through
    // it.
    m_soldier = s;
    if (!bindOwner(o))
        return false;
    SoldierUpdate& e = m_history[0];
    const Mat4 m = ownerTransformation(o);
    e.rotation.fromMat(m);
    e.position = m.getTranslation();
    record(e);
    const auto& parts = soldier()->getActiveKitParts();
    e.kitPartActive = !parts.empty() && parts.front()->getState() == vh::gameobjects::AKPSActive;
    return true;
}

// Leaves the pose and the kit part flag to its callers. Without a physics node the three motion
// vectors keep what the entry already held, and without an armour so do the hit points.
void VHSoldierNetworkable::record(SoldierUpdate& e) const
{
    IVHSoldier* s = soldier();
    if (physics::IPhysicsNode* node = owner()->m_physicsNode) {
        e.positionalSpeed = node->getPositionalSpeed();
        e.positionalAcceleration = node->getPositionalAcceleration();
        e.positionalFriction = node->getPositionalFriction();
    }
    e.movementInput[0] = s->getNetworkMovementInput(0);
    e.movementInput[1] = s->getNetworkMovementInput(1);
    e.turnAngle = s->getTurnLeftRightAngle();
    e.pointAngle = s->getPointUpDownAngle();
    e.lowerBodyState = layerState(s, 0);
    e.upperBodyState = layerState(s, 1);
    if (vh::rules::IArmor* a = armor())
        e.hitPoints = wholeSignedHitPoints(a->getHitPoints());
    e.activeItem = s->getActiveItemIndex();
    e.stateBits = s->getStateBits();
    e.onSupport = s->getSupport() != nullptr;
}

void VHSoldierNetworkable::updateStateMask(unsigned int* mask)
{
    // A disabled owner gets no new entry and the mask stays as it was passed in.
    if (!m_history || (owner()->m_flags & OFDisabled))
        return;
    IVHSoldier* s = soldier();
    // What is not recorded now keeps its last value rather than one from
    // sixteen records ago.
    const SoldierUpdate* prev = nullptr;
    SoldierUpdate& cur = nextRecord(prev);
    if (!owner()->m_parent) {
        const Mat4 m = ownerTransformation(owner());
        cur.rotation.fromMat(m);
        cur.position = m.getTranslation();
    }
    // record() overwrites these three from the physics node, so they are saved first and put back
    // for a parented soldier. Its motion then stays at the last values recorded, and markChanges
    // sees no difference in them.
    const Vec3 speed = cur.positionalSpeed, acceleration = cur.positionalAcceleration,
               friction = cur.positionalFriction;
    record(cur);
    if (owner()->m_parent) {
        cur.positionalSpeed = speed;
        cur.positionalAcceleration = acceleration;
        cur.positionalFriction = friction;
    }
    const auto& parts = s->getActiveKitParts();
    cur.kitPartActive = !parts.empty() && parts.front()->getIsActivated();
    markChanges(cur, *prev, mask);
}

void VHSoldierNetworkable::writeHeader(io::BitStream& stream, const SoldierUpdate& e, unsigned mask) const
{
    // The bit is written whatever the mask holds, because readHeader reads one every time. It is
    // true only when the acceleration is sent too, so an update without that bit arrives as off
    // the support.
    stream.writeBool((mask & BPositionalAcceleration) && e.onSupport);
}

bool VHSoldierNetworkable::readHeader(io::BitStream& stream, unsigned, bool& reset, io::BaseLineData* baseline)
{
    m_readSupport = stream.readBool();
    if (stream.hasError() || (baseline && !blockOf(baseline))) {
        // Returning false here refuses the update before an entry is taken. The stream's error
        // flag is cleared, which leaves the return value to report the failure.
        Debug(c_DTWarning) << "error reading data";
        stream.clearError();
        return false;
    }
    // Updates on a support apply at once without restarting the history.
    if (m_readSupport)
        reset = false;
    return true;
}

void VHSoldierNetworkable::apply(const SoldierUpdate& n, unsigned mask, bool reset)
{
    IVHSoldier* s = soldier();
    IObject* o = owner();
    physics::IPhysicsNode* node = o->m_physicsNode;
    vh::rules::IArmor* a = armor();
    // Pose, aim angles, movement input, lower body and node motion are set directly only on a
    // restart or on a support. For other updates predict() works from the history instead.
    if (reset || n.onSupport) {
        if (!o->m_parent)
            setOwnerTransformation(o, n.position, n.rotation);
        if (mask & BPointAngle)
            s->setPointUpDownAngle(n.pointAngle);
        if (mask & BTurnAngle)
            s->setTurnLeftRightAngle(n.turnAngle);
        if (mask & BMovementInput) {
            s->setNetworkMovementInput(0, n.movementInput[0]);
            s->setNetworkMovementInput(1, n.movementInput[1]);
        }
        if (!m_ownsState && (mask & BLowerBodyState))
            s->networkForceAnimationState(0, n.lowerBodyState);
        if (node) {
            if (mask & BPositionalSpeed)
                node->setPositionalSpeed(n.positionalSpeed);
            if (mask & BPositionalAcceleration)
                node->setPositionalAcceleration(n.positionalAcceleration);
            if (mask & BPositionalFriction)
                node->setPositionalFriction(n.positionalFriction);
            // No rotational motion is replicated, so it is zeroed rather than left at whatever the
            // local node had.
            node->setRotationalFriction(c_zero);
            node->setRotationalSpeed(c_zero);
            node->setRotationalAcceleration(c_zero);
        }
    }
    if (!m_ownsState) {
        // A full control-object state carries the support bit and never
        // forces the upper body.
        if ((mask & BUpperBodyState) && !(mask & BPositionalAcceleration))
            s->networkForceAnimationState(1, n.upperBodyState);
        if (a && (mask & BHitPoints)) {
            // The old value must be read before it is replaced. Going from 80 to 65 reports 15 to
            // handleDamage; going from 65 to 80 reports -15, since only a difference of exactly
            // zero is skipped.
            const float before = a->getHitPoints();
            a->setHitPoints(static_cast<float>(n.hitPoints));
            const float lost = before - static_cast<float>(n.hitPoints);
            if (lost != 0.0f)
                s->handleDamage(lost);
            // Death follows the armour's value after the write, so hit points above zero also
            // clear the dead state.
            s->setIsDead(a->getHitPoints() <= 0.0f);
        }
        // The item travels as 32 bits but is handed on as a signed byte: -1 stays -1, while 200
        // would become -56.
        if (mask & BActiveItem)
            s->enableItemForceNetwork(static_cast<signed char>(n.activeItem & 0xFF));
        if (mask & BStateBits)
            s->setStateBits(n.stateBits);
    }
    // Runs for each applied update, even when the owner keeps its own state. An update without the
    // kit part bit sets the part passive, so it becomes active only through one that carries both
    // the bit and a true flag.
    setFirstKitPart((mask & BKitPartActive) && n.kitPartActive ? vh::gameobjects::AKPSActive
                                                                  : vh::gameobjects::AKPSPassive);
}

bool VHSoldierNetworkable::getBaseLine(io::BaseLineData& baseline)
{
    unsigned char* block = m_history ? blockOf(&baseline) : nullptr;
    if (!block)
        return false;
    storeBlock(block, m_history[m_newestIndex]);
    // The cursor moves by 72, the size of the 18 four-byte floats storeBlock wrote, so the next
    // block starts right behind this one. The two must change together.
    baseline.m_position = static_cast<std::uint16_t>(baseline.m_position + c_baseLineUnits);
    return true;
}

void VHSoldierNetworkable::setAngles(const SoldierUpdate& e)
{
    IVHSoldier* s = soldier();
    s->setPointUpDownAngle(e.pointAngle);
    s->setTurnLeftRightAngle(e.turnAngle);
}

void VHSoldierNetworkable::setLayerStates(const SoldierUpdate& e, bool upperToo)
{
    IVHSoldier* s = soldier();
    if (anim::IAnimationStateMachineInstance* lower = s->getAnimationLayer(0))
        lower->setCurrentState(e.lowerBodyState);
    if (!upperToo)
        return;
    if (anim::IAnimationStateMachineInstance* upper = s->getAnimationLayer(1))
        upper->setCurrentState(e.upperBodyState);
}

void VHSoldierNetworkable::setFirstKitPart(int state)
{
    const auto& parts = soldier()->getActiveKitParts();
    if (!parts.empty())
        parts.front()->setCurrentState(state);
}

// The fallback of predict() when the wanted time is too far past the newest entry or no stored
// entries enclose it: the newest pose and angles are taken unblended.
void VHSoldierNetworkable::snap()
{
    const SoldierUpdate& e = m_history[m_newestIndex];
    if (!owner()->m_parent)
        setOwnerTransformation(owner(), e.position, e.rotation);
    setAngles(e);
    setFirstKitPart(vh::gameobjects::AKPSPassive);
}

// Replaces the received speed in the newest entry itself, so later extrapolation from that entry
// uses the derived one. A single entry has no predecessor to measure from and gets zero.
float VHSoldierNetworkable::deriveSpeed()
{
    SoldierUpdate& e = m_history[m_newestIndex];
    if (m_historyCount <= 1) {
        e.positionalSpeed = c_zero;
        return 0.0f;
    }
    const SoldierUpdate& p = beforeNewest();
    e.positionalSpeed = speedBetween(p.position, p.time, e.position, e.time);
    return e.time - p.time;
}

void VHSoldierNetworkable::predictOnSupport(float t, float extrapolation)
{
    const SoldierUpdate& e = m_history[m_newestIndex];
    // Without a physics node the speed stays as received.
    if (owner()->m_physicsNode)
        deriveSpeed();
    Vec3 position = e.position;
    if (t > e.time) {
        const float d = t - e.time;
        // Times are in milliseconds and speeds per second: a speed of 4 and 250 ms add 1.0. Past
        // the extrapolation limit the position falls back to the newest one rather than stopping
        // at the furthest point reached.
        if (d <= extrapolation)
            position = e.position + e.positionalSpeed * (d / 1000.0f);
    } else {
        const SoldierUpdate* lo = nullptr;
        const SoldierUpdate* hi = nullptr;
        float k = 0.0f;
        if (linearPair(t, lo, hi, k))
            position = lo->position + (hi->position - lo->position) * k;
    }
    if (!owner()->m_parent)
        owner()->setAbsolutePosition(position);
}

void VHSoldierNetworkable::predict(float time)
{
    if (m_firstUpdate || !m_history)
        return;
    const ReplicationTimes times = replicationTimes();
    io::PredictionMode mode = getPredictionMode();
    // The global setting only raises linear to cubic; an object set to no prediction keeps that
    // mode.
    if (mode == io::PMLinear && times.global == io::PMCubic)
        mode = io::PMCubic;
    const SoldierUpdate& e = m_history[m_newestIndex];
    // The soldier is shown slightly in the past so that a later entry is often at hand. At time
    // 1000 with an interpolation of 100, t is 900: a newest entry at 950 allows blending, one at
    // 860 means extrapolating 40 ms.
    const float t = time - times.interpolation;
    const float span = times.extrapolation;
    // Tested before the mode is looked at, so a soldier on a support is moved this way in each
    // mode.
    if (e.onSupport) {
        predictOnSupport(t, span);
        return;
    }
    IVHSoldier* s = soldier();
    IObject* o = owner();
    physics::IPhysicsNode* node = o->m_physicsNode;
    const bool free = !o->m_parent;
    switch (mode) {
    case io::PMNone:
        if (free)
            setOwnerTransformation(o, e.position, e.rotation);
        setAngles(e);
        setLayerStates(e, true);
        s->setStateBits(e.stateBits);
        if (node)
            zeroMotion(node);
        return;
    case io::PMLinear: {
        // For a living soldier the upper body is left alone here and changes through apply(); only
        // a dead one has it set from the history.
        setLayerStates(e, s->getIsDead());
        s->setStateBits(e.stateBits);
        s->enableItemForceNetwork(static_cast<signed char>(e.activeItem & 0xFF));
        if (node) {
            // Must come before the extrapolation below, which reads the speed through e, a
            // reference to this same newest entry.
            deriveSpeed();
            zeroMotion(node, node->getIsMobile());
        }
        if (t > e.time) {
            const float d = t - e.time;
            if (d > span) {
                snap();
                return;
            }
            if (free)
                setOwnerTransformation(o, e.position + e.positionalSpeed * (d / 1000.0f), e.rotation);
            setAngles(e);
            return;
        }
        const SoldierUpdate* lo = nullptr;
        const SoldierUpdate* hi = nullptr;
        float k = 0.0f;
        if (!linearPair(t, lo, hi, k)) {
            snap();
            return;
        }
        Quat q;
        q.slerp(lo->rotation, hi->rotation, k);
        if (free)
            setOwnerTransformation(o, lo->position + (hi->position - lo->position) * k, q);
        // The aim angles blend in a straight line: from -10 to 30 at k = 0.25 gives 0.
        s->setPointUpDownAngle(lo->pointAngle + k * (hi->pointAngle - lo->pointAngle));
        s->setTurnLeftRightAngle(lo->turnAngle + k * (hi->turnAngle - lo->turnAngle));
        return;
    }
    case io::PMCubic: {
        setLayerStates(e, true);
        if (node)
            zeroMotion(node);
        if (t > e.time) {
            const float d = t - e.time;
            // The second test keeps a span that is not positive, NaN included, out of the division
            // by span below.
            if (d > span || !(span > 0.0f)) {
                snap();
                return;
            }
            // The stored speed scaled by the share of the extrapolation time.
            if (free)
                setOwnerTransformation(o, e.position + e.positionalSpeed * (d / span), e.rotation);
            setAngles(e);
            return;
        }
        // lo and hi enclose t, while a and d supply the outer points of the position curve.
        // Rotation and angles use only the inner two.
        std::uint32_t a = 0, lo = 0, hi = 0, d = 0;
        if (!findEmbracingIndices2(m_history, t, &a, &lo, &hi, &d)) {
            snap();
            return;
        }
        const SoldierUpdate& p1 = m_history[lo];
        const SoldierUpdate& p2 = m_history[hi];
        const float gap = p2.time - p1.time;
        // Entries at 1000 and 1100 with t at 1025 give 0.25. Two entries with the same time would
        // divide by zero, so the later one is taken whole.
        const float u = gap > 0.0f ? (t - p1.time) / gap : 1.0f;
        Quat q;
        q.slerp(p1.rotation, p2.rotation, u);
        if (free)
            setOwnerTransformation(o, hermite(m_history[a].position, p1.position, p2.position, m_history[d].position, u),
                                   q);
        s->setPointUpDownAngle(p1.pointAngle + u * (p2.pointAngle - p1.pointAngle));
        s->setTurnLeftRightAngle(p1.turnAngle + u * (p2.turnAngle - p1.turnAngle));
        return;
    }
    default:
        return;
    }
}

} // namespace kelv::sarn::world
