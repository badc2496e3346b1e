#pragma once
// A view volume bounded by six planes, set up in its own frame (looking along
// +z, x right, y up) and placed in the world by transform.
#include "base/math/BaseMatrix4.h"

namespace kelv::sarn {

class Frustum {
public:
    // n . p + d is the signed distance of p, positive outside.
    struct Plane {
        Vec3 normal;
        float d = 0.0f;

        float distance(const Vec3& p) const { return dot(normal, p) + d; }
    };

    // Plane order: left, right, bottom, top, near, far. Corner k lies on the
    // right plane when bit 2 of k is set, the top for bit 1, the far for bit 0.
    enum PlaneIndex { c_left, c_right, c_bottom, c_top, c_near, c_far, c_planeCount };

    Frustum() = default;

    // Perspective volume: vertical opening angle in radians, aspect = width / height.
    void setupFrustum(float fieldOfView, float aspect, float nearDistance, float farDistance);
    // Box volume: |x| <= width/2, |y| <= height/2, near <= z <= far.
    void setupOrtho(float width, float height, float nearDistance, float farDistance);

    // Places the own-frame planes by m; keeps m and its translation as the position.
    void transform(const Mat4& m);

    // Both sets of corners, from the own-frame and the placed planes.
    void calculatePoints();

    // True when a sphere touches or crosses the placed volume.
    bool inside(const Vec3& centre, float radius) const;

    const Plane& getPlane(int i) const { return m_planes[i]; }
    const Plane& getLocalPlane(int i) const { return m_localPlanes[i]; }
    const Vec3& getPoint(int k) const { return m_points[k]; }
    const Vec3& getLocalPoint(int k) const { return m_localPoints[k]; }
    const Mat4& getMatrix() const { return m_matrix; }
    const Vec3& getPosition() const { return m_position; }

private:
    Plane m_localPlanes[c_planeCount];
    Plane m_planes[c_planeCount];
    Vec3 m_localPoints[8];
    Vec3 m_points[8];
    Mat4 m_matrix;
    Vec3 m_position;
};

} // namespace kelv::sarn
