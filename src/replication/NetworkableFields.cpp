/*
 * Small helpers around one networkable's update: they read and set the owner's matrix, derive
 * motion from received positions, and pack numbers into a bit stream. The writers bring a value
 * into its range before the stream sees it, and endWrite or endRead then settles the stream's
 * error state once the fields are through. Nothing is kept between calls; prediction times are
 * read afresh from the network manager.
 */
#include "replication/NetworkableFields.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Debug.h"
#include "net/BitStream.h"
#include "net/NetworkManager.h"
#include "world/IPhysicsNode.h"
#include "world/IObject.h"

namespace kelv::sarn::world {

ReplicationTimes replicationTimes()
{
    ReplicationTimes t;
    if (io::networkManager) {
        t.interpolation = static_cast<float>(io::networkManager->getInterpolationTime());
        t.extrapolation = static_cast<float>(io::networkManager->getExtrapolationTime());
        t.global = io::networkManager->getGlobalPredictionMode();
    }
    return t;
}

std::uint32_t wholeHitPoints(float hitPoints)
{
    // Rounding up keeps a small remainder above zero: 0.2 becomes 1. The work is in double because
    // a float cannot hold 4294967295 exactly. Written as a negated test, the check below also
    // turns NaN into 0.
    const double up = std::ceil(static_cast<double>(hitPoints));
    if (!(up > 0.0))
        return 0;
    return up >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(up);
}

Mat4 ownerTransformation(const IObject* owner)
{
    return owner->m_parent ? owner->getRelativeTransformation() : owner->getAbsoluteTransformation();
}

void setOwnerTransformation(IObject* owner, const Vec3& position, const Quat& rotation)
{
    Mat4 m;
    rotation.toMat(m);
    m.setTranslation(position);
    // Setting a matrix files the object anew in the culler, so the one it
    // holds already, bit for bit, is not set again.
    const Mat4 current = ownerTransformation(owner);
    // Being a comparison of bytes, this treats 0.0 and -0.0 as different, which costs only a
    // redundant set.
    if (std::memcmp(&current, &m, sizeof(Mat4)) == 0)
        return;
    if (owner->m_parent)
        owner->setRelativeTransformation(m);
    else
        owner->setAbsoluteTransformation(m);
}

void zeroMotion(physics::IPhysicsNode* node, bool positionalSpeedToo)
{
    const Vec3 zero(0.0f, 0.0f, 0.0f);
    if (positionalSpeedToo)
        node->setPositionalSpeed(zero);
    node->setPositionalAcceleration(zero);
    node->setRotationalSpeed(zero);
    node->setRotationalAcceleration(zero);
    node->setRotationalFriction(zero);
    node->setPositionalFriction(zero);
}

Vec3 speedBetween(const Vec3& from, float fromTime, const Vec3& to, float toTime)
{
    // Times are in milliseconds: 1 unit moved between 100 and 150 gives 1 * (1000 / 50) = 20 per
    // second.
    const float dt = toTime - fromTime;
    return dt > 0.0f ? (to - from) * (1000.0f / dt) : Vec3(0.0f, 0.0f, 0.0f);
}

Vec3 hermite(const Vec3& a, const Vec3& lo, const Vec3& hi, const Vec3& d, float u)
{
    const Vec3 t1 = lo - a;
    const Vec3 t2 = d - hi;
    const float u2 = u * u, u3 = u2 * u;
    // The weights give exactly lo at u = 0 and hi at u = 1. For evenly spaced points 0, 1, 2, 3
    // and u = 0.5 the sum is 0.5 + 1 + 0.125 - 0.125 = 1.5.
    return lo * (2 * u3 - 3 * u2 + 1) + hi * (3 * u2 - 2 * u3) + t1 * (u3 - 2 * u2 + u) + t2 * (u3 - u2);
}

float finiteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

Vec3 finiteOrZero(const Vec3& v) { return Vec3(finiteOrZero(v.x), finiteOrZero(v.y), finiteOrZero(v.z)); }

void writeRangedFloat(io::BitStream& stream, float value, unsigned bits, float range)
{
    // The stream gets a fraction of the range, 30 of 120 as 0.25 and 200 of 120 as 1, so the
    // reader needs the same range and width. Finiteness is tested first because std::clamp would
    // let NaN through.
    const float unit = range > 0.0f && std::isfinite(range) && std::isfinite(value)
                           ? std::clamp(value / range, -1.0f, 1.0f)
                           : 0.0f;
    stream.writeSignedFloat(unit, bits);
}

float readRangedFloat(io::BitStream& stream, unsigned bits, float range)
{
    return finiteOrZero(stream.readSignedFloat(bits, range));
}

void writeClampedUnsigned(io::BitStream& stream, std::int64_t value, std::uint32_t min, std::uint32_t max)
{
    // Compared in 64 bits, so a negative value ends at min instead of wrapping to a huge unsigned.
    // min must not exceed max.
    const std::int64_t clamped = std::clamp<std::int64_t>(value, min, max);
    stream.writeUnsigned(static_cast<unsigned>(clamped), min, max);
}

void writeSignedClamped(io::BitStream& stream, int value, unsigned bits)
{
    // With 8 bits the limits are -127 and 127. Widths outside 2 to 32 leave no magnitude, and the
    // value goes out as 0.
    const int top = bits >= 2 && bits <= 32 ? static_cast<int>((1u << (bits - 1)) - 1u) : 0;
    stream.writeSigned(std::clamp(value, -top, top), bits);
}

bool endWrite(io::BitStream& stream)
{
    if (!stream.hasError())
        return true;
    stream.clearError();
    return false;
}

bool endRead(io::BitStream& stream, const char* message)
{
    if (!stream.hasError())
        return true;
    // A peer's data: one bad update costs that update only.
    Debug(c_DTWarning) << message;
    stream.clearError();
    return false;
}

void placeOwner(IObject* owner, const Vec3& position)
{
    // The rotation is read in the frame setOwnerTransformation writes to, so for an owner with a
    // parent the position must be relative too.
    Quat rotation;
    rotation.fromMat(ownerTransformation(owner));
    setOwnerTransformation(owner, position, rotation);
}

} // namespace kelv::sarn::world
