/*
 * Helpers that keep replicated values and owner placement within what the stream and the scene
 * graph can hold. Writers clamp first, then encode; after a group of fields, endWrite or endRead
 * turns the stream's sticky error into one result and clears it.
 */
#include "multiplayer/NetworkableFields.h"

#include <algorithm>
#include <cmath>

#include "base/Debug.h"
#include "net/BitStream.h"
#include "net/NetworkManager.h"
#include "world/IObject.h"
#include "world/ObjectUtils.h"

namespace kelv::sarn::world::fields {

bool writeRanged(io::BitStream& s, std::int64_t value, std::uint32_t min, std::uint32_t max)
{
    // Clamping in 64 bits keeps negatives from wrapping: -5 in a range of 0 to 100 is sent as 0.
    const std::int64_t v = std::clamp<std::int64_t>(value, min, max);
    return s.writeUnsigned(static_cast<std::uint32_t>(v), min, max);
}

bool writeSignedClamped(io::BitStream& s, int value, unsigned bits)
{
    // With 8 bits top is 127, so -300 goes out as -127; widths outside 2 to 32 send only 0.
    const int top = bits >= 2 && bits <= 32 ? static_cast<int>((1u << (bits - 1)) - 1u) : 0;
    return s.writeSigned(std::clamp(value, -top, top), bits);
}

bool writeSignedFloat(io::BitStream& s, float value, unsigned bits, float range)
{
    // The negated comparison also catches a range that is not a number.
    if (!(range > 0.0f) || !std::isfinite(range) || !std::isfinite(value))
        return s.writeSignedFloat(0.0f, bits);
    return s.writeSignedFloat(std::clamp(value, -range, range) / range, bits);
}

float readSignedFloat(io::BitStream& s, unsigned bits, float range)
{
    const float unit = s.readSignedFloat(bits);
    return range > 0.0f && std::isfinite(range) ? unit * range : 0.0f;
}

bool endWrite(io::BitStream& s)
{
    if (!s.hasError())
        return true;
    s.clearError();
    return false;
}

bool endRead(io::BitStream& s, const char* message)
{
    if (!s.hasError())
        return true;
    // A peer's data: one bad update costs that update only.
    Debug(c_DTWarning) << message;
    s.clearError();
    return false;
}

float interpolationTime()
{
    // Without a network manager a fixed 100 ms applies.
    return io::networkManager ? static_cast<float>(io::networkManager->getInterpolationTime()) : 100.0f;
}

float extrapolationTime()
{
    return io::networkManager ? static_cast<float>(io::networkManager->getExtrapolationTime()) : 1200.0f;
}

Mat4 ownerTransformation(const IObject* owner)
{
    return owner->m_parent ? owner->getRelativeTransformation() : owner->getAbsoluteTransformation();
}

void setOwnerTransformation(IObject* owner, const Quat& rotation, const Vec3& position)
{
    Mat4 m;
    rotation.toMat(m);
    m.setTranslation(position);
    setTransformation(owner, m);
}

void placeOwner(IObject* owner, const Vec3& position)
{
    Quat rotation;
    // The rotation is read in the frame it is written back in, parent-relative or absolute, so
    // only the position changes.
    rotation.fromMat(ownerTransformation(owner));
    setOwnerTransformation(owner, rotation, position);
}

} // namespace kelv::sarn::world::fields
