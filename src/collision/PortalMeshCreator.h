#pragma once
// Turns the faces handed to a portal mesh into its portals: faces linked by
// shared edges form one patch, and each patch becomes one portal, the convex
// hull of its vertices flattened onto the plane of its first face.
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "base/math/BaseMatrix4.h"
#include "collision/PortalMesh.h"

namespace kelv::sarn::collision {

class PortalMesh::Creator {
public:
    explicit Creator(PortalMesh& mesh) : m_mesh(mesh) {}

    std::uint32_t addVertex(const Vec3& position);
    std::uint32_t getVertexCount() const { return static_cast<std::uint32_t>(m_vertices.size()); }
    std::uint32_t addFace(const std::vector<std::uint32_t>& face);
    // Appends one portal per patch to the mesh and sets its bounding box.
    void generatePortalPolygons();

private:
    // (larger vertex, smaller vertex), so the map runs by the larger first.
    using EdgeDef = std::pair<std::uint32_t, std::uint32_t>;
    // (face, corner at which the edge begins)
    using EdgeUses = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

    static EdgeDef edge(std::uint32_t a, std::uint32_t b) { return a < b ? EdgeDef(b, a) : EdgeDef(a, b); }
    void getConnected(EdgeUses uses, std::set<std::uint32_t>& patch);
    Mat4 getCoordinateSystem(const std::vector<std::uint32_t>& face) const;
    void calculateConvexHull(std::vector<std::uint32_t>& list) const;

    std::map<EdgeDef, EdgeUses> m_edges;
    PortalMesh& m_mesh;
    std::vector<std::vector<std::uint32_t>> m_faces;
    std::vector<Vec3> m_vertices;
    std::vector<bool> m_used;
};

} // namespace kelv::sarn::collision
