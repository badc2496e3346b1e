/*
 * Builds the six planes of a view volume in its own frame, carries them into the world with a
 * matrix and tests spheres against the result. Both setup methods write the own-frame planes
 * alone, so transform has to follow before inside sees the new shape. The corners are derived
 * separately: calculatePoints must run again after either plane set changes.
 */
#include "base/math/Frustum.h"

#include <cmath>

namespace kelv::sarn {

namespace {

Frustum::Plane makePlane(const Vec3& normal, float d)
{
    Frustum::Plane p;
    p.normal = normal;
    p.d = d;
    return p;
}

// The point on all three planes; the origin when they meet in no single point.
Vec3 intersect(const Frustum::Plane& a, const Frustum::Plane& b, const Frustum::Plane& c)
{
    // Cramer's rule on n . p = -d for the three planes. The negated comparison below also turns
    // away a NaN determinant.
    const Vec3 bc = cross(b.normal, c.normal);
    const float det = dot(a.normal, bc);
    if (!(std::fabs(det) > 1e-12f))
        return Vec3();
    const Vec3 sum = bc * a.d + cross(c.normal, a.normal) * b.d + cross(a.normal, b.normal) * c.d;
    return sum * (-1.0f / det);
}

// Corner 5 is binary 101, so it comes from the right, bottom and far planes.
void cornersFromPlanes(const Frustum::Plane (&planes)[Frustum::c_planeCount], Vec3 (&points)[8])
{
    for (int k = 0; k < 8; ++k)
        points[k] = intersect(planes[(k & 4) ? Frustum::c_right : Frustum::c_left],
                              planes[(k & 2) ? Frustum::c_top : Frustum::c_bottom],
                              planes[(k & 1) ? Frustum::c_far : Frustum::c_near]);
}

} // namespace

void Frustum::setupFrustum(float fieldOfView, float aspect, float nearDistance, float farDistance)
{
    const float halfV = fieldOfView * 0.5f;
    // The aspect scales the tangent, not the angle: 90 degrees at aspect 2 gives atan(1 * 2),
    // about 63.4 degrees.
    const float halfH = std::atan(std::tan(halfV) * aspect);
    const float cv = std::cos(halfV), sv = std::sin(halfV);
    const float ch = std::cos(halfH), sh = std::sin(halfH);
    m_localPlanes[c_left] = makePlane(Vec3(-ch, 0.0f, -sh), 0.0f);
    m_localPlanes[c_right] = makePlane(Vec3(ch, 0.0f, -sh), 0.0f);
    m_localPlanes[c_bottom] = makePlane(Vec3(0.0f, -cv, -sv), 0.0f);
    m_localPlanes[c_top] = makePlane(Vec3(0.0f, cv, -sv), 0.0f);
    m_localPlanes[c_near] = makePlane(Vec3(0.0f, 0.0f, -1.0f), nearDistance);
    m_localPlanes[c_far] = makePlane(Vec3(0.0f, 0.0f, 1.0f), -farDistance);
}

void Frustum::setupOrtho(float width, float height, float nearDistance, float farDistance)
{
    // With width 4, x = -3 gives 3 - 2 = 1 here, one unit outside.
    m_localPlanes[c_left] = makePlane(Vec3(-1.0f, 0.0f, 0.0f), -width * 0.5f);
    m_localPlanes[c_right] = makePlane(Vec3(1.0f, 0.0f, 0.0f), -width * 0.5f);
    m_localPlanes[c_bottom] = makePlane(Vec3(0.0f, -1.0f, 0.0f), -height * 0.5f);
    m_localPlanes[c_top] = makePlane(Vec3(0.0f, 1.0f, 0.0f), -height * 0.5f);
    m_localPlanes[c_near] = makePlane(Vec3(0.0f, 0.0f, -1.0f), nearDistance);
    m_localPlanes[c_far] = makePlane(Vec3(0.0f, 0.0f, 1.0f), -farDistance);
}

void Frustum::transform(const Mat4& m)
{
    // Normals go through the inverse transpose so a scaled frame keeps them
    // perpendicular; each plane is pinned by one of its points.
    Mat4 inverse;
    inverse.setInverse(m);
    for (int i = 0; i < c_planeCount; ++i) {
        const Plane& local = m_localPlanes[i];
        // For a unit normal, normal * -d lies on the plane. A near plane at 2 has the point (0, 0,
        // 2); moved by 10 along z, that gives (0, 0, 12) and d = 12.
        const Vec3 onPlane = m.transformPoint(local.normal * -local.d);
        Vec3 n(dot(local.normal, inverse.getRow(0)), dot(local.normal, inverse.getRow(1)),
               dot(local.normal, inverse.getRow(2)));
        // Unit length keeps distances in world units, as inside compares them with a radius.
        n.normalize();
        m_planes[i] = makePlane(n, -dot(n, onPlane));
    }
    m_matrix = m;
    m_position = m.getTranslation();
}

void Frustum::calculatePoints()
{
    cornersFromPlanes(m_localPlanes, m_localPoints);
    cornersFromPlanes(m_planes, m_points);
}

bool Frustum::inside(const Vec3& centre, float radius) const
{
    // Each plane is tested alone, so a sphere beyond a corner but within radius of every plane
    // still passes.
    for (const Plane& p : m_planes)
        if (p.distance(centre) > radius)
            return false;
    return true;
}

} // namespace kelv::sarn
