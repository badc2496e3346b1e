#pragma once
// The portals of a standard mesh: flat convex polygons, numbered from 0,
// that mark its openings, with a BSP over their fan triangles to find the
// portal a moving point passes through first. Read from its portal block in
// a mesh file (outside input: counts, corners and the stored tree's faces
// are checked) or made from raw polygons through the creation calls, which
// merge connected faces into one portal each.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Component.h"
#include "base/math/LocalBoundingBox.h"
#include "geometry/Bsp.h"
#include "io/IStreamPersist.h"
#include "world/IGeometry.h"
#include "world/WorldIds.h"

namespace kelv::sarn::collision {

class PortalMesh
    : public Component<Bases<geom::IPortalMesh, geom::IPortalCollider, io::IStreamPersist>,
                       Answers<Itf<geom::IPortalMesh, geom::IID_IPortalMesh>,
                               Itf<geom::IPortalCollider, geom::IID_IPortalCollider>,
                               Itf<io::IStreamPersist, IID_IPersist>, Itf<io::IStreamPersist, io::IID_IStreamPersist>>> {
public:
    class Creator;
    static constexpr std::uint32_t c_version = 4;
    // A portal is a polygon.
    static constexpr std::uint32_t c_fewestCorners = 3;

    PortalMesh();

    int getPortalCount() override { return static_cast<int>(m_portals.size()); }
    unsigned getPortalVertexCount(unsigned portal) override;
    void getPortal(unsigned portal, std::vector<Vec3>& corners) override;
    const Vec3& getPortalVertex(unsigned portal, unsigned corner) override;

    u32 getClassID() const override;
    bool load(io::IStream* stream) override;
    bool save(io::IStream* stream) override;
    bool isDirty() override { return true; }

    bool getFirstPortalIntersection(u32& portal, Vec3& normal, Vec3& point, float& distance,
                                    const Mat4& transformation, const Vec3& first, const Vec3& second,
                                    bool forward) override;

    // Building from polygons: those that share edges become one portal.
    void beginCreation();
    std::uint32_t addVertex(const Vec3& position);
    // Its number; a polygon of fewer than three corners, or one naming a
    // vertex not added yet, is refused with a warning (answer 0xFFFFFFFF).
    std::uint32_t addPolygon(const std::vector<std::uint32_t>& vertices);
    void endCreation();

    const LocalBoundingBox& getBoundingBox() const { return m_boundingBox; }
    const geom::Bsp& getBsp() const { return m_bsp; }

protected:
    ~PortalMesh() override;

private:
    void calculateBoundingBox();
    void buildBsp();
    bool storedFacesFit() const;
    void clear();

    std::unique_ptr<Creator> m_creator;
    geom::Bsp m_bsp;
    LocalBoundingBox m_boundingBox;
    std::vector<std::vector<Vec3>> m_portals;
};

} // namespace kelv::sarn::collision
