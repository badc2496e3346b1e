#include "replication/ProjectileNetworkable.h"

#include <algorithm>
#include <cstring>

#include "base/Debug.h"
#include "world/IGame.h"
#include "gameobjects/IProjectile.h"
#include "net/BitStream.h"
#include "world/IPhysicsNode.h"
#include "replication/NetworkableFields.h"
#include "world/IObject.h"

namespace kelv::sarn::world {

namespace {

constexpr float c_positionScale = 0.01f;
constexpr unsigned c_rotationBits = 12;

vh::gameobjects::IProjectile* projectileOf(IObject* o)
{
    return o ? static_cast<vh::gameobjects::IProjectile*>(o->queryInterface(vh::gameobjects::IID_IProjectile))
             : nullptr;
}

void placeScoutCamera(IObject* camera)
{
    auto* g = vh::game ? static_cast<vh::IGame*>(vh::game->queryInterface(vh::IID_IGame)) : nullptr;
    if (g)
        g->placeScoutCamera(camera);
}

} // namespace

IObject* ProjectileNetworkable::owner() const { return static_cast<IObject*>(m_owner); }

vh::gameobjects::IProjectile* ProjectileNetworkable::projectile() const { return projectileOf(owner()); }

bool ProjectileNetworkable::init(void* ownerObject)
{
    auto* o = static_cast<IObject*>(ownerObject);
    vh::gameobjects::IProjectile* p = projectileOf(o);
    if (!p || !bindOwner(o))
        return false;
    UPDATE& e = m_history[0];
    const Mat4 m = ownerTransformation(o);
    e.rotation.fromMat(m);
    e.position = m.getTranslation();
    e.finished = p->getIsFinished() ? 1 : 0;
    e.detonated = p->getIsDetonated() ? 1 : 0;
    e.launchPosition = e.position;
    e.firingPlayerId = -1;
    e.launchCounter = 0;
    e.firingPlayerTeam = 0;
    m_allowedMask = p->getDamageType() == vh::gameobjects::c_damageTypeScoutCamera ? 0xFFFFFFFFu : c_ordinaryMask;
    return true;
}

void ProjectileNetworkable::updateStateMask(unsigned int* mask)
{
    vh::gameobjects::IProjectile* p = m_history ? projectile() : nullptr;
    if (!p)
        return;
    const UPDATE& prev = m_history[m_newestIndex];
    UPDATE& cur = m_history[advanceNewest()];
    const Mat4 m = ownerTransformation(owner());
    cur.rotation.fromMat(m);
    if (std::memcmp(&cur.rotation, &prev.rotation, sizeof(Quat)) != 0)
        *mask |= BRotation;
    cur.position = m.getTranslation();
    if (!(cur.position == prev.position))
        *mask |= BPosition;
    const auto record = [mask](auto& field, auto value, auto previous, unsigned bit) {
        field = value;
        if (!(field == previous))
            *mask |= bit;
    };
    record(cur.finished, static_cast<std::uint8_t>(p->getIsFinished()), prev.finished, BFinished);
    record(cur.detonated, static_cast<std::uint8_t>(p->getIsDetonated()), prev.detonated, BDetonated);
    record(cur.launchCounter, static_cast<std::uint8_t>(p->getLaunchCounter() % 16u), prev.launchCounter,
           BLaunchCounter);
    record(cur.launchPosition, p->getLaunchPosition(), prev.launchPosition, BLaunchPosition);
    record(cur.firingPlayerId, static_cast<std::int32_t>(p->getAttackerId()), prev.firingPlayerId,
           BFiringPlayerId);
    record(cur.firingPlayerTeam, static_cast<std::uint8_t>(std::clamp(p->getAttackerTeam(), 0, 255)), prev.firingPlayerTeam,
           BFiringPlayerTeam);
}

bool ProjectileNetworkable::getNetUpdate(io::BitStream& stream, io::BaseLineData*, unsigned int mask, int, bool)
{
    if (!m_history)
        return false;
    m_startBit = stream.getBitPosition();
    const UPDATE& e = m_history[m_newestIndex];
    const unsigned m = mask & m_allowedMask;
    stream.writeUnsigned(m, c_maskBits);
    if (m & BPosition)
        stream.writeCompressedVector(e.position, c_positionScale);
    if (m & BRotation)
        stream.writeUnitQuaternion(e.rotation, c_rotationBits);
    if (m & BFinished)
        stream.writeBool(e.finished != 0);
    if (m & BDetonated)
        stream.writeBool(e.detonated != 0);
    if (m & BLaunchPosition)
        stream.writeCompressedVector(e.launchPosition, c_positionScale);
    if (m & BLaunchCounter)
        stream.writeUnsigned(e.launchCounter % 16u, 4);
    // The low byte: -1 (none) arrives as 255.
    if (m & BFiringPlayerId)
        stream.writeUnsigned(static_cast<std::uint32_t>(e.firingPlayerId) & 0xFFu, 8);
    if (m & BFiringPlayerTeam)
        stream.writeUnsigned(std::min<unsigned>(e.firingPlayerTeam, 3u), 2);
    return endWrite(stream);
}

bool ProjectileNetworkable::setNetUpdate(io::BitStream& stream, float time, bool reset, io::BaseLineData*, bool)
{
    vh::gameobjects::IProjectile* p = m_history ? projectile() : nullptr;
    if (!p)
        return false;
    m_startBit = stream.getBitPosition();
    const bool restart = takeReset(reset);
    const std::uint8_t previousCounter = m_history[m_newestIndex].launchCounter;
    UPDATE& n = pushHistory(m_history, restart);
    n.time = time;
    const unsigned m = stream.readUnsigned(c_maskBits);
    if (m & BPosition)
        n.position = finiteOrZero(stream.readCompressedVector(c_positionScale));
    if (m & BRotation)
        n.rotation = stream.readUnitQuaternion(c_rotationBits);
    if (m & BFinished)
        n.finished = stream.readBool() ? 1 : 0;
    if (m & BDetonated)
        n.detonated = stream.readBool() ? 1 : 0;
    if (m & BLaunchPosition)
        n.launchPosition = finiteOrZero(stream.readCompressedVector(c_positionScale));
    if (m & BLaunchCounter)
        n.launchCounter = static_cast<std::uint8_t>(stream.readUnsigned(4));
    if (m & BFiringPlayerId)
        n.firingPlayerId = static_cast<std::int32_t>(stream.readUnsigned(8));
    if (m & BFiringPlayerTeam)
        n.firingPlayerTeam = static_cast<std::uint8_t>(stream.readUnsigned(2));
    // The entry read so far stays; nothing is applied.
    if (!endRead(stream, "error READING data"))
        return false;
    bool activated = false;
    if (restart) {
        setOwnerTransformation(owner(), n.position, n.rotation);
        if (physics::IPhysicsNode* node = owner()->m_physicsNode)
            zeroMotion(node);
        if (n.finished) {
            p->resetProjectile();
        } else {
            p->activate();
            activated = true;
        }
    } else {
        // A new launch count: the sender relaunched its pooled projectile.
        if (n.launchCounter != previousCounter)
            p->resetProjectile();
        if (!n.finished) {
            p->activate();
            activated = true;
        }
    }
    p->setLaunchPosition(n.launchPosition);
    if ((m & BDetonated) && n.detonated == 1) {
        setOwnerTransformation(owner(), n.position, n.rotation);
        p->detonate();
    }
    p->setAttackerId(n.firingPlayerId);
    p->setAttackerTeam(n.firingPlayerTeam);
    if (activated && p->getDamageType() == vh::gameobjects::c_damageTypeScoutCamera)
        placeScoutCamera(owner());
    return true;
}

void ProjectileNetworkable::snapTo(const UPDATE& e) { setOwnerTransformation(owner(), e.position, e.rotation); }

void ProjectileNetworkable::predict(float time)
{
    vh::gameobjects::IProjectile* p = m_history ? projectile() : nullptr;
    if (!p || m_firstUpdate || p->getIsFinished())
        return;
    UPDATE& e = m_history[m_newestIndex];
    physics::IPhysicsNode* node = owner()->m_physicsNode;
    const io::PredictionMode mode = getPredictionMode();
    if (mode == io::PMNone) {
        snapTo(e);
        if (node)
            zeroMotion(node);
        return;
    }
    if (mode != io::PMLinear)
        return;
    const ReplicationTimes times = replicationTimes();
    const float t = time - times.interpolation;
    float span = 0.0f; // time between the two newest entries
    if (node && node->getIsMobile()) {
        if (m_historyCount <= 1) {
            e.velocity = Vec3(0.0f, 0.0f, 0.0f);
        } else {
            const UPDATE& before = beforeNewest();
            span = e.time - before.time;
            e.velocity = speedBetween(before.position, before.time, e.position, e.time);
        }
        zeroMotion(node);
        node->setPositionalSpeed(e.velocity);
    }
    if (t > e.time) {
        const float d = t - e.time;
        if (d > times.extrapolation)
            snapTo(e);
        else
            setOwnerTransformation(owner(), e.position + e.velocity * (d / 1000.0f), e.rotation);
        return;
    }
    const UPDATE* lo = nullptr;
    const UPDATE* hi = nullptr;
    float k = 0.0f;
    if (span >= 500.0f || !linearPair(t, lo, hi, k)) {
        snapTo(e);
        return;
    }
    Quat q;
    q.slerp(lo->rotation, hi->rotation, k);
    setOwnerTransformation(owner(), lo->position + (hi->position - lo->position) * k, q);
}

} // namespace kelv::sarn::world
