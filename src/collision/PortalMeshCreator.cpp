#include "collision/PortalMeshCreator.h"

#include <algorithm>
#include <cmath>

namespace kelv::sarn::collision {

namespace {

// Hull vertices nearer the pivot than this (squared) are dropped, and
// directions whose keys differ by less than the key tolerance are one.
constexpr float c_nearPivotSquared = 0.001f;
constexpr float c_sameDirection = 0.00001f;

Vec3 normalised(Vec3 v)
{
    v.normalize();
    return v;
}

} // namespace

std::uint32_t PortalMesh::Creator::addVertex(const Vec3& position)
{
    m_vertices.push_back(position);
    return static_cast<std::uint32_t>(m_vertices.size() - 1);
}

std::uint32_t PortalMesh::Creator::addFace(const std::vector<std::uint32_t>& face)
{
    const auto number = static_cast<std::uint32_t>(m_faces.size());
    m_faces.push_back(face);
    const auto n = static_cast<std::uint32_t>(face.size());
    for (std::uint32_t i = 0; i < n; ++i)
        m_edges[edge(face[i], face[(i + 1) % n])].emplace_back(number, i);
    m_used.push_back(false);
    return number;
}

void PortalMesh::Creator::generatePortalPolygons()
{
    while (!m_edges.empty()) {
        const auto first = m_edges.begin();
        std::set<std::uint32_t> patch{first->first.first, first->first.second};
        EdgeUses uses = std::move(first->second);
        m_edges.erase(first);
        const Mat4 system = getCoordinateSystem(m_faces[uses.front().first]);
        // The inverse of a rotation and a translation.
        Mat4 inverse;
        for (int r = 0; r < 3; ++r)
            inverse.setRow(r, Vec3(system[0][r], system[1][r], system[2][r]));
        inverse.setRow(3, -inverse.rotateVector(system.getRow(3)));
        getConnected(std::move(uses), patch);
        // Flattened onto the first face's plane in place, as the hull sees them.
        for (std::uint32_t v : patch) {
            Vec3 local = system.transformPoint(m_vertices[v]);
            local.y = 0.0f;
            m_vertices[v] = local;
        }
        std::vector<std::uint32_t> hull(patch.begin(), patch.end());
        calculateConvexHull(hull);
        if (hull.size() > 2) {
            std::vector<Vec3> portal;
            portal.reserve(hull.size());
            for (std::uint32_t v : hull)
                portal.push_back(inverse.transformPoint(m_vertices[v]));
            m_mesh.m_portals.push_back(std::move(portal));
        }
    }
    m_mesh.calculateBoundingBox();
}

void PortalMesh::Creator::getConnected(EdgeUses uses, std::set<std::uint32_t>& patch)
{
    // Depth first through the faces that share edges, on a stack of its own
    // rather than the call stack; the patch does not depend on the order.
    std::vector<EdgeUses> pending;
    pending.push_back(std::move(uses));
    while (!pending.empty()) {
        const EdgeUses current = std::move(pending.back());
        pending.pop_back();
        // An edge of more than two faces links only the first two.
        for (std::size_t e = 0; e < current.size() && e < 2; ++e) {
            const auto [face, corner] = current[e];
            if (m_used[face])
                continue;
            m_used[face] = true;
            const std::vector<std::uint32_t>& corners = m_faces[face];
            const auto n = static_cast<std::uint32_t>(corners.size());
            for (std::uint32_t k = 0; k < n; ++k) {
                if (k == corner)
                    continue;
                const auto found = m_edges.find(edge(corners[k], corners[(k + 1) % n]));
                if (found == m_edges.end())
                    continue;
                patch.insert(found->first.first);
                patch.insert(found->first.second);
                pending.push_back(std::move(found->second));
                m_edges.erase(found);
            }
        }
    }
}

Mat4 PortalMesh::Creator::getCoordinateSystem(const std::vector<std::uint32_t>& face) const
{
    const Vec3& p0 = m_vertices[face[0]];
    const Vec3& p1 = m_vertices[face[1]];
    const Vec3& p2 = m_vertices[face[2]];
    const Vec3 up = normalised(cross(p1 - p0, p2 - p0));
    // A view from p0 towards p1 with the face's normal up: local y is the
    // height above the face's plane.
    const Vec3 z = normalised(p1 - p0);
    const Vec3 x = normalised(cross(up, z));
    const Vec3 y = cross(z, x);
    Mat4 m;
    m[0].set(x.x, y.x, z.x, 0.0f);
    m[1].set(x.y, y.y, z.y, 0.0f);
    m[2].set(x.z, y.z, z.z, 0.0f);
    m[3].set(-dot(p0, x), -dot(p0, y), -dot(p0, z), 1.0f);
    return m;
}

void PortalMesh::Creator::calculateConvexHull(std::vector<std::uint32_t>& list) const
{
    if (list.empty())
        return;
    const auto at = [&](std::uint32_t v) { return m_vertices[v]; };
    std::size_t pivotAt = 0;
    for (std::size_t i = 1; i < list.size(); ++i) {
        const Vec3 p = at(list[i]), best = at(list[pivotAt]);
        if (p.z < best.z || (p.z == best.z && p.x > best.x))
            pivotAt = i;
    }
    const std::uint32_t pivot = list[pivotAt];
    const Vec3 origin = at(pivot);
    struct Around {
        std::uint32_t vertex;
        float key;
        float squared;
    };
    std::vector<Around> around;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i == pivotAt)
            continue;
        const float dx = at(list[i]).x - origin.x, dz = at(list[i]).z - origin.z;
        const float squared = dx * dx + dz * dz;
        if (squared < c_nearPivotSquared)
            continue;
        around.push_back({list[i], dx / std::sqrt(squared), squared});
    }
    std::stable_sort(around.begin(), around.end(), [](const Around& a, const Around& b) { return a.key > b.key; });
    // Of vertices in one direction from the pivot only the farthest stays.
    std::vector<Around> sorted;
    for (const Around& a : around) {
        if (!sorted.empty() && std::fabs(a.key - sorted.back().key) < c_sameDirection) {
            if (a.squared > sorted.back().squared)
                sorted.back() = a;
            continue;
        }
        sorted.push_back(a);
    }
    list.assign(1, pivot);
    if (sorted.empty())
        return;
    list.push_back(sorted.front().vertex);
    // Graham scan: a vertex that does not turn left from the last two leaves the hull.
    const auto side = [&](std::uint32_t ia, std::uint32_t ib, std::uint32_t ic) {
        const Vec3 a = at(ia), b = at(ib), c = at(ic);
        return (c.z - a.z) * (b.x - a.x) - (c.x - a.x) * (b.z - a.z);
    };
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        const std::uint32_t c = sorted[i].vertex;
        while (list.size() >= 2 && side(list[list.size() - 2], list.back(), c) <= 0.0f)
            list.pop_back();
        list.push_back(c);
    }
}

} // namespace kelv::sarn::collision
