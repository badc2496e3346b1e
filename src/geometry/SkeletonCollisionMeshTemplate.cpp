/*
 * Builds a fixed vertex cloud, derives its box and radius, and creates meshes that copy the cloud
 * and refer back here for their bounds. The bounds are computed once, at the end of construction,
 * and computeBoundingValues has to run again if the vertices ever change.
 */
#include "geometry/SkeletonCollisionMeshTemplate.h"

#include <algorithm>

#include "geometry/SkeletonCollisionMesh.h"

namespace kelv::sarn::geom {

SkeletonCollisionMeshTemplate::SkeletonCollisionMeshTemplate()
{
    static const float cloud[17][3] = {
        {0, -1.0f, 0},     {-0.2f, -0.6f, -0.2f}, {-0.2f, -0.6f, 0.2f}, {0.2f, -0.6f, 0.2f}, {0.2f, -0.6f, -0.2f},
        {-0.2f, 0, -0.4f}, {-0.4f, 0, -0.2f},     {-0.4f, 0, 0.2f},     {-0.2f, 0, 0.4f},    {0.2f, 0, 0.4f},
        {0.4f, 0, 0.2f},   {0.4f, 0, -0.2f},      {0.2f, 0, -0.4f},     {0, 0.8f, -0.4f},    {0, 0.8f, 0.4f},
        {0.4f, 0.8f, 0},   {-0.4f, 0.8f, 0},
    };
    for (const auto& p : cloud) {
        CollisionVertex v;
        v.position = Vec3(p[0], p[1], p[2]);
        v.material = c_vertexValue;
        m_vertices.push_back(v);
    }
    computeBoundingValues();
}

IGeometry* SkeletonCollisionMeshTemplate::createGeometry()
{
    return new SkeletonCollisionMesh(this);
}

void SkeletonCollisionMeshTemplate::computeBoundingValues()
{
    if (m_vertices.empty())
        return;
    // Both corners start at a real vertex, so the box holds nothing but the cloud: here (-0.4, -1,
    // -0.4) to (0.4, 0.8, 0.4).
    m_boundingBox.m_min = m_vertices[0].position;
    m_boundingBox.m_max = m_vertices[0].position;
    m_radius = 0.0f;
    for (const CollisionVertex& v : m_vertices) {
        m_boundingBox.m_min = Vec3(std::min(m_boundingBox.m_min.x, v.position.x),
                                   std::min(m_boundingBox.m_min.y, v.position.y),
                                   std::min(m_boundingBox.m_min.z, v.position.z));
        m_boundingBox.m_max = Vec3(std::max(m_boundingBox.m_max.x, v.position.x),
                                   std::max(m_boundingBox.m_max.y, v.position.y),
                                   std::max(m_boundingBox.m_max.z, v.position.z));
        // Measured from the origin, not the box's centre; the lowest vertex, at y = -1, makes it
        // 1.
        m_radius = std::max(m_radius, v.position.length());
    }
}

} // namespace kelv::sarn::geom
