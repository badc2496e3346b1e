#pragma once
// The height field as the rest of the server reaches it: the registered
// "HeightMap" singleton, the real map or the null one.
#include <cstdint>

#include "base/IBase.h"
#include "base/math/Vector.h"

namespace kelv::sarn::geom {

class IHeightMap : public IBase {
public:
    virtual void clear() = 0;
    // Start, end and direction in grid units; the first crossing goes to hit.
    virtual bool intersectRay(const Vec3& start, const Vec3& end, const Vec3& direction, Vec3& hit) const = 0;
    virtual int getSizeX() const = 0;
    virtual int getSizeZ() const = 0;
    virtual int getHeight(int x, int z) const = 0;
    virtual const std::uint16_t* getDataPtr() const = 0;
};

// Filled when the class registry creates the singletons.
inline IHeightMap* heightMap = nullptr;

} // namespace kelv::sarn::geom
