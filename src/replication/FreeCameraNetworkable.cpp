#include "replication/FreeCameraNetworkable.h"

#include <cstring>

#include "net/BitStream.h"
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
    // The rotation byte for byte, so that -0 and 0 differ as they do on the wire.
    if (std::memcmp(&cur.rotation, &prev->rotation, sizeof(Quat)) != 0)
        *mask |= BRotation;
    if (!(cur.position == prev->position))
        *mask |= BPosition;
    if (cur.followedPlayerId != prev->followedPlayerId)
        *mask |= BFollowedPlayer;
    if (cur.enableFreeCamera != prev->enableFreeCamera)
        *mask |= BEnableFreeCamera;
}

bool FreeCameraNetworkable::getNetUpdate(io::BitStream& stream, io::BaseLineData*, unsigned int mask, int, bool)
{
    if (!m_history)
        return false;
    m_startBit = stream.getBitPosition();
    const FreeCameraUpdate& e = newest();
    stream.writeUnsigned(mask & 0xFu, c_maskBits);
    if (mask & BPosition)
        stream.writeCompressedVector(e.position, c_positionScale);
    if (mask & BRotation)
        stream.writeUnitQuaternion(e.rotation, c_quaternionBits);
    if (mask & BFollowedPlayer)
        writeSignedClamped(stream, e.followedPlayerId, c_playerIdBits);
    if (mask & BEnableFreeCamera)
        stream.writeBool(e.enableFreeCamera);
    return endWrite(stream);
}

bool FreeCameraNetworkable::setNetUpdate(io::BitStream& stream, float time, bool reset, io::BaseLineData*, bool)
{
    if (!m_history)
        return false;
    m_startBit = stream.getBitPosition();
    const bool restart = takeFirstUpdate(reset);
    FreeCameraUpdate& n = pushHistory(m_history, restart);
    n.time = time;
    const unsigned mask = stream.readUnsigned(c_maskBits);
    if (mask & BPosition)
        n.position = stream.readCompressedVector(c_positionScale);
    if (mask & BRotation)
        n.rotation = stream.readUnitQuaternion(c_quaternionBits);
    if (mask & BFollowedPlayer)
        n.followedPlayerId = stream.readSigned(c_playerIdBits);
    if (mask & BEnableFreeCamera)
        n.enableFreeCamera = stream.readBool();
    if (!endRead(stream))
        return false;
    if (restart)
        setOwnerTransformation(owner(), n.position, n.rotation);
    if (mask & BFollowedPlayer)
        camera()->setFollowedPlayerId(n.followedPlayerId);
    if ((mask & BEnableFreeCamera) && !isServer())
        FreeCamera::m_enableFreeCamera = n.enableFreeCamera;
    return true;
}

void FreeCameraNetworkable::predict(float time)
{
    if (m_firstUpdate || !m_history)
        return;
    const ReplicationTimes times = replicationTimes();
    const float t = time - times.interpolation;
    FreeCameraUpdate& e = m_history[m_newestIndex];
    e.velocity = Vec3(0.0f, 0.0f, 0.0f);
    if (m_historyCount > 1) {
        const FreeCameraUpdate& p = beforeNewest();
        const float dt = e.time - p.time;
        if (dt > 0.0f)
            e.velocity = (e.position - p.position) * (1000.0f / dt);
    }
    if (t > e.time) {
        const float d = t - e.time;
        const Vec3 ahead = d <= times.extrapolation ? e.velocity * (d / 1000.0f) : Vec3(0.0f, 0.0f, 0.0f);
        setOwnerTransformation(owner(), e.position + ahead, e.rotation);
        return;
    }
    const FreeCameraUpdate* lo = nullptr;
    const FreeCameraUpdate* hi = nullptr;
    float k = 0.0f;
    if (linearPair(t, lo, hi, k)) {
        Quat q;
        q.slerp(lo->rotation, hi->rotation, k);
        setOwnerTransformation(owner(), lo->position + (hi->position - lo->position) * k, q);
        return;
    }
    setOwnerTransformation(owner(), e.position, e.rotation);
}

} // namespace kelv::sarn::world
