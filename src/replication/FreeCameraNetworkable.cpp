/*
 * Sends a free camera's placement, followed player and free-flight switch, and moves the camera
 * smoothly on the receiving peer. Received states collect in the history ring; apply places the
 * camera only on a restart, and predict does all later movement from that ring.
 */
#include "replication/FreeCameraNetworkable.h"

#include "replication/NetworkableFields.h"
#include "world/IGame.h"
#include "world/camera/FreeCamera.h"

namespace kelv::sarn::world {

namespace {

// The server decides the switch itself; only a client takes it from a peer.
bool isServer()
{
    return vh::game && vh::game->queryInterface(vh::IID_IGameServer);
}

} // namespace

FieldTable<FreeCameraNetworkable> FreeCameraNetworkable::fields()
{
    using R = Fields<FreeCameraNetworkable>;
    using E = FreeCameraUpdate;
    // Row order is the order on the wire, so position is coded before rotation although its mask
    // bit is the higher one.
    static constexpr Field<FreeCameraNetworkable> rows[] = {
        R::compressed(BPosition, &E::position, c_positionScale, VectorRef::Stream),
        R::rotation(BRotation, &E::rotation, c_quaternionBits),
        R::signedBits(BFollowedPlayer, &E::followedPlayerId, c_playerIdBits),
        R::flag(BEnableFreeCamera, &E::enableFreeCamera),
    };
    static_assert(distinctMembers<FreeCameraNetworkable>(rows));
    return rows;
}

// init refuses an owner that is not a free camera.
FreeCamera* FreeCameraNetworkable::camera() const { return static_cast<FreeCamera*>(owner()); }

void FreeCameraNetworkable::recordCamera(FreeCameraUpdate& e) const
{
    const Mat4 m = ownerTransformation(owner());
    e.rotation.fromMat(m);
    e.position = m.getTranslation();
    e.followedPlayerId = camera()->getFollowedPlayerId();
    e.enableFreeCamera = FreeCamera::m_enableFreeCamera;
}

bool FreeCameraNetworkable::init(void* ownerObject)
{
    // The type is checked before binding, since camera() later casts the owner without a check.
    if (!dynamic_cast<FreeCamera*>(static_cast<IObject*>(ownerObject)) || !bindWithHistory(ownerObject))
        return false;
    recordCamera(m_history[0]);
    return true;
}

void FreeCameraNetworkable::updateStateMask(unsigned int* mask)
{
    if (!m_history || (owner()->m_flags & OFDisabled))
        return;
    const FreeCameraUpdate* prev = nullptr;
    FreeCameraUpdate& cur = nextRecord(prev);
    recordCamera(cur);
    markChanges(cur, *prev, mask);
}

void FreeCameraNetworkable::apply(const FreeCameraUpdate& n, unsigned mask, bool restart)
{
    if (restart)
        setOwnerTransformation(owner(), n.position, n.rotation);
    if (mask & BFollowedPlayer)
        camera()->setFollowedPlayerId(n.followedPlayerId);
    if ((mask & BEnableFreeCamera) && !isServer())
        FreeCamera::m_enableFreeCamera = n.enableFreeCamera;
}

void FreeCameraNetworkable::predict(float time)
{
    // Until the first update arrives, the ring holds only the local state recorded by init.
    if (m_firstUpdate || !m_history)
        return;
    const ReplicationTimes times = replicationTimes();
    // The camera is shown slightly in the past, so that two received states usually lie around the
    // shown time.
    const float t = time - times.interpolation;
    FreeCameraUpdate& e = m_history[m_newestIndex];
    e.velocity = Vec3(0.0f, 0.0f, 0.0f);
    // Velocity comes from the last two states, with times in milliseconds: 2 units moved in 50 ms
    // give 40 units per second. With one state, or two with the same stamp, it stays zero, which
    // also avoids dividing by zero.
    if (m_historyCount > 1) {
        const FreeCameraUpdate& p = beforeNewest();
        const float dt = e.time - p.time;
        if (dt > 0.0f)
            e.velocity = (e.position - p.position) * (1000.0f / dt);
    }
    // The shown time is past the newest state: move on along the velocity while the gap is within
    // the extrapolation limit, beyond it use the newest position itself. Rotation is never
    // extrapolated.
    if (t > e.time) {
        const float d = t - e.time;
        const Vec3 ahead = d <= times.extrapolation ? e.velocity * (d / 1000.0f) : Vec3(0.0f, 0.0f, 0.0f);
        setOwnerTransformation(owner(), e.position + ahead, e.rotation);
        return;
    }
    const FreeCameraUpdate* lo = nullptr;
    const FreeCameraUpdate* hi = nullptr;
    float k = 0.0f;
    // Blend the two states around the time: k of 0.25 puts the camera a quarter of the way from lo
    // to hi.
    if (linearPair(t, lo, hi, k)) {
        Quat q;
        q.slerp(lo->rotation, hi->rotation, k);
        setOwnerTransformation(owner(), lo->position + (hi->position - lo->position) * k, q);
        return;
    }
    // With no pair to blend, the newest state is used as it is.
    setOwnerTransformation(owner(), e.position, e.rotation);
}

} // namespace kelv::sarn::world
