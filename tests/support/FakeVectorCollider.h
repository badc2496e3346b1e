#pragma once
// A line test that records every segment it is asked about and hits where the
// test says; the point hit lies the distance given ahead of the start.
#include <functional>
#include <utility>
#include <vector>

#include "world/IGeometry.h"

namespace vhtest {

class FakeVectorCollider : public kelv::sarn::geom::IVectorCollider {
public:
    using Vec3 = kelv::sarn::Vec3;
    using u32 = kelv::sarn::u32;

    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(u32) override { return nullptr; }
    bool getDistanceToGeometry(bool, const kelv::sarn::Mat4&, const Vec3& start, const Vec3& ray, Vec3&, Vec3& point,
                               float&, float&, float&, int*) override
    {
        starts.push_back({start, ray});
        point = Vec3{start.x, start.y, start.z + distance};
        return hits ? hits(start, ray) : true;
    }

    // Every segment hits when unset.
    std::function<bool(const Vec3& start, const Vec3& ray)> hits;
    float distance = 0.0f;
    std::vector<std::pair<Vec3, Vec3>> starts;
};

} // namespace vhtest
