/*
 * Keeps a peer's copy of a pooled projectile in step with the sender's. On the sending side
 * updateStateMask samples the projectile into the next ring entry and marks what differs from the
 * entry before. On the receiving side apply turns an entry into reset, activate and detonate
 * calls, while predict places the projectile between updates. init has to succeed first, since it
 * takes the ring and settles which fields this projectile may send.
 */
#include "replication/ProjectileNetworkable.h"

#include <algorithm>

#include "base/Debug.h"
#include "world/IGame.h"
#include "gameobjects/IProjectile.h"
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

FieldTable<ProjectileNetworkable> ProjectileNetworkable::fields()
{
    // The launch count modulo 16 and the firing player's low byte, so that
    // -1 (none) arrives as 255; the team is capped at 3.
    using R = Fields<ProjectileNetworkable>;
    using E = ProjectileUpdate;
    static constexpr Field<ProjectileNetworkable> rows[] = {
        R::compressed(BPosition, &E::position, c_positionScale, VectorRef::Stream),
        R::rotation(BRotation, &E::rotation, c_rotationBits),
        R::flag(BFinished, &E::finished),
        R::flag(BDetonated, &E::detonated),
        R::compressed(BLaunchPosition, &E::launchPosition, c_positionScale, VectorRef::Stream),
        R::bits(BLaunchCounter, &E::launchCounter, 4),
        R::bits(BFiringPlayerId, &E::firingPlayerId, 8),
        R::capped(BFiringPlayerTeam, &E::firingPlayerTeam, 2),
    };
    static_assert(distinctMembers<ProjectileNetworkable>(rows));
    return rows;
}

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
    // A scout camera may send all eight bits. The ordinary mask 0xAF lacks 0x10 and 0x40, the
    // launch position and the firing player's id; the team, 0x80, stays in.
    m_allowedMask = p->getDamageType() == vh::gameobjects::c_damageTypeScoutCamera ? 0xFFFFFFFFu : c_ordinaryMask;
    return true;
}

void ProjectileNetworkable::updateStateMask(unsigned int* mask)
{
    vh::gameobjects::IProjectile* p = m_history ? projectile() : nullptr;
    if (!p)
        return;
    const UPDATE* prev = nullptr;
    UPDATE& cur = nextRecord(prev);
    const Mat4 m = ownerTransformation(owner());
    cur.rotation.fromMat(m);
    cur.position = m.getTranslation();
    cur.finished = p->getIsFinished() ? 1 : 0;
    cur.detonated = p->getIsDetonated() ? 1 : 0;
    // Recorded in the same 4 bits that are sent, so that entries on both sides compare alike:
    // launch 17 is recorded as 1.
    cur.launchCounter = static_cast<std::uint8_t>(p->getLaunchCounter() % 16u);
    cur.launchPosition = p->getLaunchPosition();
    cur.firingPlayerId = static_cast<std::int32_t>(p->getAttackerId());
    // The clamp turns a negative team into 0; the bare cast would wrap -1 to 255.
    cur.firingPlayerTeam = static_cast<std::uint8_t>(std::clamp(p->getAttackerTeam(), 0, 255));
    markChanges(cur, *prev, mask);
}

void ProjectileNetworkable::apply(const UPDATE& n, unsigned m, bool restart)
{
    vh::gameobjects::IProjectile* p = projectile();
    bool activated = false;
    // A restart has no earlier entry to compare launch counts with, so this entry alone decides.
    // The projectile is placed and its motion stopped before it is reset or activated, which keeps
    // a leftover speed out of the new flight.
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
        if (n.launchCounter != beforeNewest().launchCounter)
            p->resetProjectile();
        // Reached with or without a new launch count, so a relaunch is first reset and then
        // activated within the same update.
        if (!n.finished) {
            p->activate();
            activated = true;
        }
    }
    p->setLaunchPosition(n.launchPosition);
    // The bit is needed as well as the value, so a later update without the bit does not detonate
    // again. Moving the projectile first makes it go off where the sender's did, not where
    // prediction had put it.
    if ((m & BDetonated) && n.detonated == 1) {
        setOwnerTransformation(owner(), n.position, n.rotation);
        p->detonate();
    }
    p->setAttackerId(n.firingPlayerId);
    p->setAttackerTeam(n.firingPlayerTeam);
    // Comes last, so the game gets the camera with its launch position, attacker and team already
    // set.
    if (activated && p->getDamageType() == vh::gameobjects::c_damageTypeScoutCamera)
        placeScoutCamera(owner());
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
    // Times are in milliseconds. The projectile is shown this far behind the given time, so that
    // there is usually a later entry to blend towards.
    const float t = time - times.interpolation;
    float span = 0.0f; // time between the two newest entries
    if (node && node->getIsMobile()) {
        if (m_historyCount <= 1) {
            e.velocity = Vec3(0.0f, 0.0f, 0.0f);
        } else {
            const UPDATE& before = beforeNewest();
            span = e.time - before.time;
            // The velocity comes from the two newest entries, not from the sender. A single entry
            // gives no direction, hence the zero above.
            e.velocity = speedBetween(before.position, before.time, e.position, e.time);
        }
        // The motion is cleared before the new speed goes in, so the clearing cannot undo it.
        zeroMotion(node);
        node->setPositionalSpeed(e.velocity);
    }
    if (t > e.time) {
        // Past the newest entry the projectile flies straight on: at 20 units per second and d =
        // 50 it is 1 unit further. Beyond the extrapolation limit it goes back to the newest entry
        // instead of flying off on old data.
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
    // Entries too far apart are not blended, since a straight line between them says little about
    // the flight. With entries at 1000 and 1100 and t = 1025, k is 0.25 and the projectile stands
    // a quarter of the way along.
    if (span >= 500.0f || !linearPair(t, lo, hi, k)) {
        snapTo(e);
        return;
    }
    Quat q;
    q.slerp(lo->rotation, hi->rotation, k);
    setOwnerTransformation(owner(), lo->position + (hi->position - lo->position) * k, q);
}

} // namespace kelv::sarn::world
