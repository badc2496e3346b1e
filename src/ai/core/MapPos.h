#pragma once
// A cell of the pathfinding grid: integer x and z and a 32-bit y whose
// meaning depends on who holds it (a height, a map level or an area slot).
// Arrays of it pass between the searches and the bots, so the layout is
// fixed. The grid's extent and the world-to-map scale are class-wide and set
// by the AI when it starts and at every reset.
#include <cstdint>
#include <cstring>
#include <limits>

namespace kelv::vh::ai {

struct MapPos {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    MapPos() = default;
    constexpr MapPos(std::int32_t px, std::int32_t py, std::int32_t pz) : x(px), y(py), z(pz) {}

    // A world coordinate as a cell coordinate, truncated; a value past the
    // int range is clamped to it and NaN gives 0, so a position from a
    // broken world never converts out of range.
    static constexpr std::int32_t cellOf(float v)
    {
        if (!(v == v))
            return 0;
        if (v <= -2147483648.0f)
            return std::numeric_limits<std::int32_t>::min();
        if (v >= 2147483648.0f)
            return std::numeric_limits<std::int32_t>::max();
        return static_cast<std::int32_t>(v);
    }

    // y as the float whose bits it holds (the local search keeps heights so).
    float getYAsFloat() const
    {
        float f;
        std::memcpy(&f, &y, sizeof f);
        return f;
    }
    void setYAsFloat(float f) { std::memcpy(&y, &f, sizeof f); }

    // The position itself is not read: an empty range (low == high)
    // restricts nothing, else low <= value < high.
    bool isInside(int value, int low, int high) const { return low == high || (low <= value && value < high); }

    // 0 <= x < mSizeX and 0 <= z < mSizeZ.
    static bool isOnMap(std::int32_t px, std::int32_t pz) { return (px & ~mMaskX) == 0 && (pz & ~mMaskZ) == 0; }
    bool isOnMap() const { return isOnMap(x, z); }

    // Shift counts are taken modulo 32, so 32 bits give size 1 and mask 0.
    static void setSizeInBits(int bitsX, int bitsY, int bitsZ);
    static void setScale(float sx, float sy, float sz);

    friend bool operator==(const MapPos& a, const MapPos& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    friend bool operator!=(const MapPos& a, const MapPos& b) { return !(a == b); }

    static inline std::int32_t mSizeXInBits = 0;
    static inline std::int32_t mSizeYInBits = 0;
    static inline std::int32_t mSizeZInBits = 0;
    static inline std::int32_t mSizeX = 1;
    static inline std::int32_t mSizeY = 1;
    static inline std::int32_t mSizeZ = 1;
    static inline std::int32_t mMaskX = 0;
    static inline std::int32_t mMaskY = 0;
    static inline std::int32_t mMaskZ = 0;
    static inline float mScaleX = 1.0f;
    static inline float mScaleY = 1.0f;
    static inline float mScaleZ = 1.0f;
    static inline float mInvScaleX = 1.0f;
    static inline float mInvScaleY = 1.0f;
    static inline float mInvScaleZ = 1.0f;
};
static_assert(sizeof(MapPos) == 12, "x, y, z of 32 bits each");

// The bits of a world map size as the AI sets them: trunc(log2(size) + 0.1),
// so 2048 gives 11 and 1000 gives 10.
int mapSizeInBits(float worldSize);

} // namespace kelv::vh::ai
