/*
 * Replicates a plain world object: its transformation, the motion of a mobile physics node, its
 * armour's hit points and its team. A change reported through ownerChanged marks the object with
 * the network manager, and updateStateMask then records the owner into the ring and marks what
 * differs. Received entries go through apply, which sets the transformation and motion on a
 * restart only; after that predict moves the owner from the ring. getBaseLine copies the newest
 * entry into a block that position and speeds can be coded against.
 */
#include "replication/SimpleObjectNetworkable.h"

#include <cmath>
#include <cstring>

#include "base/Debug.h"
#include "net/BaseLineData.h"
#include "net/BitStream.h"
#include "net/NetworkManager.h"
#include "world/IPhysicsNode.h"
#include "replication/NetworkableFields.h"
#include "world/IArmor.h"
#include "world/IObject.h"
#include "world/templ/SimpleObject.h"

namespace kelv::sarn::world {

namespace {

constexpr float c_positionScale = 0.0005f;
constexpr float c_speedScale = 0.001f;
constexpr float c_fineScale = 0.0001f;
constexpr unsigned c_teamBits = 2;
const Vec3 c_zero{0.0f, 0.0f, 0.0f};

// The 25 floats of a baseline block, in block order.
struct BlockLayout {
    static void store(float* b, const SimpleObjectUpdate& e)
    {
        // fields() names these vectors by their place: 0 is the position, 1 the positional speed
        // and 3 the rotational speed. Reordering them here without changing the table would code a
        // field against the wrong vector.
        const Vec3* vectors[] = {&e.position,          &e.positionalSpeed,        &e.positionalAcceleration,
                                 &e.rotationalSpeed,   &e.rotationalAcceleration, &e.rotationalFriction,
                                 &e.positionalFriction};
        // Vector i begins at float 3 * i, so the rotational speed fills floats 9 to 11. Seven
        // vectors take 21 floats, which is why the rotation starts at 21.
        for (int i = 0; i < 7; ++i) {
            b[3 * i] = vectors[i]->x;
            b[3 * i + 1] = vectors[i]->y;
            b[3 * i + 2] = vectors[i]->z;
        }
        for (int i = 0; i < 4; ++i)
            b[21 + i] = e.rotation[i];
    }
};

// The node's motion and sleep state into the record.
void captureMotion(SimpleObjectUpdate& e, const physics::IPhysicsNode& node)
{
    e.positionalSpeed = node.getPositionalSpeed();
    e.positionalAcceleration = node.getPositionalAcceleration();
    e.positionalFriction = node.getPositionalFriction();
    e.rotationalSpeed = node.getRotationalSpeed();
    e.rotationalAcceleration = node.getRotationalAcceleration();
    e.rotationalFriction = node.getRotationalFriction();
    e.isSleeping = node.isSleeping();
}

} // namespace

// Null stands for a missing node as well as an immobile one, so callers need a single test before
// they touch the motion.
physics::IPhysicsNode* SimpleObjectNetworkable::mobileNode() const
{
    physics::IPhysicsNode* node = owner()->m_physicsNode;
    return node && node->getIsMobile() ? node : nullptr;
}

vh::rules::IArmor* SimpleObjectNetworkable::armor() const
{
    return static_cast<vh::rules::IArmor*>(owner()->queryComponent(vh::rules::IID_IArmor, vh::rules::IID_IArmor));
}

FieldTable<SimpleObjectNetworkable> SimpleObjectNetworkable::fields()
{
    // The motion goes only for a mobile physics node, the hit points only
    // with an armour, over its range; speeds are coded against the baseline
    // block's where there is one.
    using R = Fields<SimpleObjectNetworkable>;
    using N = SimpleObjectNetworkable;
    using E = SimpleObjectUpdate;
    static constexpr auto mobile = [](const N& n) { return n.mobileNode() != nullptr; };
    // The hit point row depends on this condition, because its range function uses armor() without
    // a null test.
    static constexpr auto armoured = [](const N& n) { return n.armor() != nullptr; };
    static constexpr Field<N> rows[] = {
        R::compressed(BPosition, &E::position, c_positionScale, VectorRef::Stream).fromBlock(0),
        R::rotation(BRotation, &E::rotation),
        R::compressed(BPositionalSpeed, &E::positionalSpeed, c_speedScale).fromBlock(1).when(mobile),
        R::compressed(BPositionalAcceleration, &E::positionalAcceleration, c_fineScale).when(mobile),
        R::compressed(BRotationalSpeed, &E::rotationalSpeed, c_speedScale).fromBlock(3).when(mobile),
        R::compressed(BRotationalAcceleration, &E::rotationalAcceleration, c_fineScale).when(mobile),
        R::compressed(BPositionalFriction, &E::positionalFriction, c_fineScale).when(mobile),
        R::compressed(BRotationalFriction, &E::rotationalFriction, c_fineScale).when(mobile),
        R::flag(BSleeping, &E::isSleeping).when(mobile),
        R::blockEnd(),
        R::span(BHitPoints, &E::hitPoints, [](const N& n) { return std::optional(n.armor()->getMaxHitPoints()); })
            .when(armoured),
        R::bits(BTeam, &E::team, c_teamBits),
    };
    static_assert(distinctMembers<N>(rows));
    return rows;
}

bool SimpleObjectNetworkable::init(void* ownerObject)
{
    if (!bindOwner(static_cast<IObject*>(ownerObject)))
        return false;
    // Null for an owner of another class. Its team is then recorded as 0 and a received team is
    // ignored.
    m_teamHolder = dynamic_cast<SimpleObject*>(owner());
    UPDATE& e = m_history[0];
    const Mat4 m = ownerTransformation(owner());
    e.rotation.fromMat(m);
    e.position = m.getTranslation();
    if (physics::IPhysicsNode* node = mobileNode())
        captureMotion(e, *node);
    if (vh::rules::IArmor* a = armor())
        e.hitPoints = wholeHitPoints(a->getHitPoints());
    // Starts at 0 whatever the owner's team is, so a non-zero team differs from this entry at the
    // first record and is marked.
    e.team = 0;
    return true;
}

void SimpleObjectNetworkable::ownerChanged()
{
    // While recording, recordState moves the owner itself. Were that taken for a change, a resting
    // object would be marked anew by its own record. An object with id 0 is not marked either.
    if (!m_recording && io::networkManager && getNetworkableId() != 0)
        io::networkManager->markChanged(getNetworkableId());
}

void SimpleObjectNetworkable::updateStateMask(unsigned int* mask)
{
    if (!m_history || (owner()->m_flags & OFDisabled))
        return;
    m_recording = true;
    recordState(mask);
    // Must be cleared before the call of ownerChanged below, which would otherwise do nothing, and
    // a moving object would drop out of the updates.
    m_recording = false;
    // The motion of an awake node changes without a word, and a parent does
    // not tell of its moves: such an owner is looked at again next time. A
    // static or sleeping node has nothing to tell until the object moves,
    // and the armour tells of its hit points itself.
    physics::IPhysicsNode* node = mobileNode();
    if ((node && !node->isSleeping()) || owner()->m_parent)
        ownerChanged();
}

void SimpleObjectNetworkable::recordState(unsigned int* mask)
{
    const UPDATE* prev = nullptr;
    UPDATE& cur = nextRecord(prev);
    const Mat4 m = ownerTransformation(owner());
    // A matrix rebuilt from a quaternion does not give back that quaternion
    // bit for bit, so an owner untouched since the last record keeps the
    // recorded one instead of marking its rotation changed on every update.
    Mat4 recorded;
    // The exact comparison can succeed because the previous record placed the owner from this same
    // quaternion. Only the first three rows count, so an owner that merely moved keeps its
    // recorded rotation.
    prev->rotation.toMat(recorded);
    if (!(m.getRow(0) == recorded.getRow(0) && m.getRow(1) == recorded.getRow(1) && m.getRow(2) == recorded.getRow(2)))
        cur.rotation.fromMat(m);
    cur.position = m.getTranslation();
    // The owner's matrix becomes exactly the pair the peers see.
    setOwnerTransformation(owner(), cur.position, cur.rotation);
    if (physics::IPhysicsNode* node = mobileNode())
        captureMotion(cur, *node);
    if (vh::rules::IArmor* a = armor())
        cur.hitPoints = wholeHitPoints(a->getHitPoints());
    // Read afresh for each record, so a change of team shows up as a difference from the entry
    // before.
    cur.team = m_teamHolder ? m_teamHolder->getTeam() : 0;
    markChanges(cur, *prev, mask);
}

void SimpleObjectNetworkable::apply(const UPDATE& e, unsigned mask, bool restart)
{
    if (restart)
        applyToOwner(e, mask);
    vh::rules::IArmor* a = armor();
    // Hit points and team follow any update that carries their bit, restart or not. A peer that
    // owns the state keeps its own hit points but still takes the team.
    if (!m_ownsState && a && (mask & BHitPoints))
        a->setHitPoints(static_cast<float>(e.hitPoints));
    if ((mask & BTeam) && m_teamHolder)
        m_teamHolder->setTeam(e.team);
}

void SimpleObjectNetworkable::applyToOwner(const UPDATE& e, unsigned mask)
{
    // The transformation is set whatever the mask says, while each motion value needs its bit; a
    // value without one leaves the node's own in place.
    setOwnerTransformation(owner(), e.position, e.rotation);
    physics::IPhysicsNode* node = mobileNode();
    if (!node)
        return;
    if (mask & BPositionalSpeed)
        node->setPositionalSpeed(e.positionalSpeed);
    if (mask & BPositionalAcceleration)
        node->setPositionalAcceleration(e.positionalAcceleration);
    if (mask & BRotationalSpeed)
        node->setRotationalSpeed(e.rotationalSpeed);
    if (mask & BRotationalAcceleration)
        node->setRotationalAcceleration(e.rotationalAcceleration);
    if (mask & BPositionalFriction)
        node->setPositionalFriction(e.positionalFriction);
    if (mask & BRotationalFriction)
        node->setRotationalFriction(e.rotationalFriction);
    // A peer that owns the state decides for itself whether its node sleeps.
    if ((mask & BSleeping) && !m_ownsState) {
        if (e.isSleeping)
            node->setSleepiness(-1);
        else
            node->setIsAwake();
    }
}

bool SimpleObjectNetworkable::getBaseLine(io::BaseLineData& baseline)
{
    // With no ring or no block to write to, the baseline and its cursor stay as they were. The
    // block written is 100 bytes, 25 floats of 4.
    unsigned char* block = m_history ? blockOf(&baseline) : nullptr;
    if (!block)
        return false;
    float values[25];
    BlockLayout::store(values, m_history[m_newestIndex]);
    std::memcpy(block, values, sizeof(values));
    baseline.m_position = static_cast<std::uint16_t>(baseline.m_position + c_baseLineUnits);
    return true;
}

void SimpleObjectNetworkable::predict(float time)
{
    if (m_firstUpdate || !m_history)
        return;
    const UPDATE& n = m_history[m_newestIndex];
    physics::IPhysicsNode* node = mobileNode();
    const auto stillMotion = [node] { zeroMotion(node, false); };
    // Done ahead of the mode switch, so the sleep state of the newest entry is applied in every
    // mode, including those that place nothing.
    if (node) {
        if (n.isSleeping)
            node->setSleepiness(-1);
        else
            node->setIsAwake();
    }
    const ReplicationTimes times = replicationTimes();
    io::PredictionMode mode = getPredictionMode();
    // A global cubic setting lifts an object from linear to cubic; an object set to any other mode
    // keeps its own.
    if (mode == io::PMLinear && times.global == io::PMCubic)
        mode = io::PMCubic;
    switch (mode) {
    case io::PMNone:
        setOwnerTransformation(owner(), n.position, n.rotation);
        if (node)
            stillMotion();
        return;
    case io::PMLinear: {
        const float t = time - times.interpolation;
        if (!node)
            return;
        Vec3 speed = c_zero;
        if (m_historyCount >= 2) {
            const UPDATE& p = beforeNewest();
            const float dt = n.time - p.time;
            // Times are in milliseconds and speeds per second: 0.5 units in 100 ms is multiplied
            // by 10 and gives 5. Entries with equal or reversed times leave the speed at zero.
            if (dt > 0.0f)
                speed = (n.position - p.position) * (1000.0f / dt);
        }
        node->setPositionalSpeed(speed);
        stillMotion();
        if (t > n.time && t - n.time <= times.extrapolation) {
            // At speed 5 and 50 ms past the newest entry the owner stands 0.25 units further on,
            // with its rotation unchanged.
            setOwnerTransformation(owner(), n.position + speed * ((t - n.time) / 1000.0f), n.rotation);
            return;
        }
        const UPDATE* a = nullptr;
        const UPDATE* b = nullptr;
        float k = 0.0f;
        if (t <= n.time && linearPair(t, a, b, k)) {
            Quat q;
            q.slerp(a->rotation, b->rotation, k);
            setOwnerTransformation(owner(), a->position + (b->position - a->position) * k, q);
            return;
        }
        // Reached when t is beyond the extrapolation limit or the entries around it cannot be
        // blended; the owner then waits at the newest one.
        setOwnerTransformation(owner(), n.position, n.rotation);
        return;
    }
    case io::PMCubic: {
        const double shifted = static_cast<double>(time) - static_cast<double>(times.interpolation);
        // Cuts the time to whole milliseconds and bounds it first, since converting a double
        // outside the unsigned range is undefined. 1000.7 less 100 gives 900, and 50 less 100
        // gives 0.
        const float t = static_cast<float>(shifted > 0.0 ? static_cast<std::uint32_t>(std::min(shifted, 4294967295.0)) : 0u);
        if (node)
            stillMotion();
        if (t > n.time && t - n.time <= times.extrapolation) {
            const float scale = times.extrapolation > 0.0f ? (t - n.time) / times.extrapolation : 0.0f;
            setOwnerTransformation(owner(), n.position + n.positionalSpeed * scale, n.rotation);
            return;
        }
        std::uint32_t a = 0, lo = 0, hi = 0, d = 0;
        // The curve needs four entries: the owner moves between the middle two, and the outer two
        // shape the bend. When fewer can be found the owner falls back to the newest entry.
        if (t <= n.time && findEmbracingIndices2(m_history, t, &a, &lo, &hi, &d)) {
            const UPDATE& pa = m_history[a];
            const UPDATE& p1 = m_history[lo];
            const UPDATE& p2 = m_history[hi];
            const UPDATE& pd = m_history[d];
            const float span = p2.time - p1.time;
            // The share of the way between the middle entries, from 0 to 1. Entries with the same
            // time give 1, the later one, and avoid a division by zero.
            const float u = span > 0.0f ? (t - p1.time) / span : 1.0f;
            Quat q;
            // Only the position follows the curve; the rotation is blended between the middle two
            // entries alone.
            q.slerp(p1.rotation, p2.rotation, u);
            setOwnerTransformation(owner(), hermite(pa.position, p1.position, p2.position, pd.position, u), q);
            return;
        }
        setOwnerTransformation(owner(), n.position, n.rotation);
        return;
    }
    // The remaining modes, PMUsePhysics among them, do not place the owner here; only the sleep
    // state above has been applied.
    default:
        return;
    }
}

} // namespace kelv::sarn::world
