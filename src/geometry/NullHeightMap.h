#pragma once
// The height map of a server without one: empty, every query fails.
#include "base/Component.h"
#include "geometry/GeometryIds.h"
#include "geometry/IHeightMap.h"

namespace kelv::sarn::geom {

class NullHeightMap : public SimpleComponent<IHeightMap, IID_IHeightMap> {
public:
    void clear() override {}
    bool intersectRay(const Vec3&, const Vec3&, const Vec3&, Vec3&) const override { return false; }
    int getSizeX() const override { return -1; }
    int getSizeZ() const override { return -1; }
    int getHeight(int, int) const override { return -1; }
    const std::uint16_t* getDataPtr() const override { return nullptr; }
};

} // namespace kelv::sarn::geom
