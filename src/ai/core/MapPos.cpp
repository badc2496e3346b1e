/*
 * Sets the class-wide grid extent and scale that cell lookups share, and turns a world size into a
 * bit count.
 */
#include "ai/core/MapPos.h"

#include <cmath>

namespace kelv::vh::ai {

void MapPos::setSizeInBits(int bitsX, int bitsY, int bitsZ)
{
    mSizeXInBits = bitsX;
    mSizeYInBits = bitsY;
    mSizeZInBits = bitsZ;
    const auto size = [](int bits) {
        return static_cast<std::int32_t>(1u << (static_cast<unsigned>(bits) & 31u));
    };
    mSizeX = size(bitsX);
    mSizeY = size(bitsY);
    mSizeZ = size(bitsZ);
    // Subtracted unsigned, because a 31-bit size is the lowest int and would overflow.
    mMaskX = static_cast<std::int32_t>(static_cast<std::uint32_t>(mSizeX) - 1u);
    mMaskY = static_cast<std::int32_t>(static_cast<std::uint32_t>(mSizeY) - 1u);
    mMaskZ = static_cast<std::int32_t>(static_cast<std::uint32_t>(mSizeZ) - 1u);
}

void MapPos::setScale(float sx, float sy, float sz)
{
    mScaleX = sx;
    mScaleY = sy;
    mScaleZ = sz;
    mInvScaleX = 1.0f / sx;
    mInvScaleY = 1.0f / sy;
    mInvScaleZ = 1.0f / sz;
}

int mapSizeInBits(float worldSize)
{
    // The 0.1 lifts sizes just under a power of two: 1000 gives 9.97 + 0.1, so 10.
    const double bits = std::log(static_cast<double>(worldSize)) / std::log(2.0) + 0.1;
    // Negated so that NaN from a negative size also gives 0.
    if (!(bits > 0.0))
        return 0;
    return bits >= 30.0 ? 30 : static_cast<int>(bits);
}

} // namespace kelv::vh::ai
