#pragma once
// What the per-class networkables share beyond their base: the replication
// core's prediction times, the owner's transformation as the peers see it,
// and the writers of ranged fields, which clamp a value into its range
// instead of failing the whole record.
#include <cstdint>

#include "base/math/BaseMatrix4.h"
#include "base/math/BaseQuaternion.h"
#include "base/math/Vector.h"
#include "net/PredictionMode.h"

namespace kelv::sarn::io {
class BitStream;
}
namespace kelv::sarn::physics {
class IPhysicsNode;
}

namespace kelv::sarn::world {

class IObject;

struct ReplicationTimes {
    float interpolation = 100.0f;
    float extrapolation = 1200.0f;
    io::PredictionMode global = io::PMLinear;
};
// The network manager's settings, or their defaults without one.
ReplicationTimes replicationTimes();

// Hit points rounded up to a whole number and kept inside the field.
std::uint32_t wholeHitPoints(float hitPoints);

// The relative transformation of an owner with a parent, else the absolute.
Mat4 ownerTransformation(const IObject* owner);
// Leaves an owner that holds exactly that transformation untouched.
void setOwnerTransformation(IObject* owner, const Vec3& position, const Quat& rotation);

// Every motion vector of the node set to zero; its positional speed only
// when asked.
void zeroMotion(physics::IPhysicsNode* node, bool positionalSpeedToo = true);
// Position over the last two entries per second: 0 without time between them.
Vec3 speedBetween(const Vec3& from, float fromTime, const Vec3& to, float toTime);

// The cubic curve through lo and hi at u (0 to 1), its tangents taken from
// the points a before lo and d after hi.
Vec3 hermite(const Vec3& a, const Vec3& lo, const Vec3& hi, const Vec3& d, float u);

// A peer's float that is not finite becomes 0.
float finiteOrZero(float value);
Vec3 finiteOrZero(const Vec3& v);

// A signed float over -range .. range, the value clamped into the range; a
// value that is not finite, or an empty range, is written as 0.
void writeRangedFloat(io::BitStream& stream, float value, unsigned bits, float range);
float readRangedFloat(io::BitStream& stream, unsigned bits, float range);
// A ranged unsigned, the value clamped into min .. max.
void writeClampedUnsigned(io::BitStream& stream, std::int64_t value, std::uint32_t min, std::uint32_t max);

// value, clamped into what a sign bit and bits - 1 of magnitude hold.
void writeSignedClamped(io::BitStream& stream, int value, unsigned bits);
// False, with the stream's error cleared, when the write failed.
bool endWrite(io::BitStream& stream);
// False, with a warning and the error cleared, when the read failed.
bool endRead(io::BitStream& stream, const char* message = "error reading data");
// Moves the owner to the position and keeps its rotation.
void placeOwner(IObject* owner, const Vec3& position);

} // namespace kelv::sarn::world
