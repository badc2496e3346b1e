#pragma once
// Field forms the per-class networkables share: ranged values clamped into
// their range before they are written, the end of a write or read, and the
// owner's placement.
#include <cstdint>

#include "base/math/BaseMatrix4.h"
#include "base/math/BaseQuaternion.h"
#include "base/math/Vector.h"

namespace kelv::sarn::io {
class BitStream;
}

namespace kelv::sarn::world {

class IObject;

namespace fields {

// Records the owner's current value and marks the bit when it differs from
// the previous record (floats compared exactly: any change counts).
template <class T>
void record(T& field, const T& now, const T& previous, unsigned bit, unsigned* mask)
{
    field = now;
    if (!(field == previous))
        *mask |= bit;
}

// value, clamped into min to max, as a ranged unsigned of that range.
bool writeRanged(io::BitStream& s, std::int64_t value, std::uint32_t min, std::uint32_t max);
// value, clamped into what a sign bit and bits - 1 of magnitude hold.
bool writeSignedClamped(io::BitStream& s, int value, unsigned bits);
// A signed float of bits over -range to range; the value is clamped into it
// (non-finite gives 0), and a range that is not positive carries only 0.
bool writeSignedFloat(io::BitStream& s, float value, unsigned bits, float range);
float readSignedFloat(io::BitStream& s, unsigned bits, float range);

// False, with the stream's error cleared, when the write failed.
bool endWrite(io::BitStream& s);
// False, with a warning and the error cleared, when the read failed.
bool endRead(io::BitStream& s, const char* message = "error reading data");

// The network manager's look-back and its limit of extrapolation, milliseconds.
float interpolationTime();
float extrapolationTime();

// The owner's transformation relative to its parent when it has one, else absolute.
Mat4 ownerTransformation(const IObject* owner);
// Gives the owner the rotation and position, relative to its parent when it has one.
void setOwnerTransformation(IObject* owner, const Quat& rotation, const Vec3& position);
// Moves the owner to the position and keeps its rotation.
void placeOwner(IObject* owner, const Vec3& position);

} // namespace fields
} // namespace kelv::sarn::world
