/*
 * Stands in for a mesh and its portal collider in one object, which queryInterface hands out under
 * either interface and otherwise leaves to FakeMesh. The collider tests a segment against each
 * plane in turn and keeps the crossing nearest to the segment's from end.
 */
#pragma once
// A mesh holding portals that are planes x = const in its space; its collider
// reports the crossing of a segment as portal colliders do.
#include <utility>
#include <vector>

#include "world/IGeometry.h"
#include "support/FakeMesh.h"

namespace vhtest {

class FakePortalMesh : public FakeMesh,
                       public kelv::sarn::geom::IPortalMesh,
                       public kelv::sarn::geom::IPortalCollider {
public:
    using u32 = kelv::sarn::u32;
    using Vec3 = kelv::sarn::Vec3;

    struct Portal {
        u32 id;
        float x;
        float normalX;
    };
    explicit FakePortalMesh(std::vector<Portal> portals) : m_portals(std::move(portals))
    {
        radius = 100.0f;
        standard = false;
    }

    // One reference count, FakeMesh's, serves whichever interface a caller holds.
    u32 addRef() override { return FakeMesh::addRef(); }
    u32 release() override { return FakeMesh::release(); }
    kelv::sarn::IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::sarn::geom::IID_IPortalMesh)
            return static_cast<kelv::sarn::geom::IPortalMesh*>(this);
        if (iid == kelv::sarn::geom::IID_IPortalCollider)
            return static_cast<kelv::sarn::geom::IPortalCollider*>(this);
        return FakeMesh::queryInterface(iid);
    }
    int getPortalCount() override { return static_cast<int>(m_portals.size()); }
    // The portals' shapes are not modelled.
    unsigned getPortalVertexCount(unsigned) override { return 0; }
    void getPortal(unsigned, std::vector<Vec3>& corners) override { corners.clear(); }
    const Vec3& getPortalVertex(unsigned, unsigned) override { return m_corner; }

    bool getFirstPortalIntersection(u32& portalId, Vec3& normal, Vec3& position, float& distance,
                                    const kelv::sarn::Mat4& transformation, const Vec3& from, const Vec3& to,
                                    bool forward) override
    {
        // Only the translation row is used, so a rotation in the matrix does not turn the planes.
        const Vec3 offset = transformation.getRow(3);
        const Vec3 start = (forward ? from : to) - offset;
        const Vec3 end = (forward ? to : from) - offset;
        const float length = (end - start).length();
        // Distance is measured from start, which is the to end when going backward, so the largest
        // value then lies nearest to from. With planes at x = 2 and 6 and a segment from 0 to 10,
        // both directions pick x = 2, at distance 2 forward and 8 backward. Without a hit,
        // distance keeps this limit and the other outputs stay untouched.
        distance = forward ? 3.4e38f : -3.4e38f;
        bool hit = false;
        for (const Portal& p : m_portals) {
            // A segment that ends on a plane counts as crossing it, one that starts there does
            // not. Equal x values must be skipped, as the division below would be by zero.
            if ((start.x - p.x) * (end.x - p.x) > 0.0f || start.x == end.x || start.x == p.x)
                continue;
            const float t = (p.x - start.x) / (end.x - start.x);
            const float at = t * length;
            if (forward ? at < distance : at > distance) {
                distance = at;
                portalId = p.id;
                normal = Vec3(p.normalX, 0.0f, 0.0f);
                position = start + (end - start) * t + offset;
                hit = true;
            }
        }
        return hit;
    }

private:
    std::vector<Portal> m_portals;
    Vec3 m_corner;
};

} // namespace vhtest
