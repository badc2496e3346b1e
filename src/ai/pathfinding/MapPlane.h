#pragma once
// The geometry with which objects are cut into walls: where a segment or a
// triangle meets a horizontal plane, where a line runs inside a triangle,
// where two triangles meet, which side of a line a point lies on in the
// ground plane, and the ground-plane convex hull of a point set. x-z is the
// ground plane, y is up; all in single precision.
#include <vector>

#include "base/math/Vector.h"

namespace kelv::vh::ai {

struct Triangle {
    sarn::Vec3 P0, P1, P2;
    // normalise((P2 - P0) x (P1 - P0)); zero when that has no length.
    sarn::Vec3 normal;
    // -(normal . P0).
    float d = 0.0f;

    Triangle() = default;
    Triangle(const sarn::Vec3& a, const sarn::Vec3& b, const sarn::Vec3& c);
    // A triangle with the normal and offset given rather than derived.
    static Triangle withPlane(const sarn::Vec3& a, const sarn::Vec3& b, const sarn::Vec3& c, const sarn::Vec3& normal,
                              float d);
};

// Hull keys from the largest down; keys closer than 0.0001 count as equal.
struct FloatPredicate {
    bool operator()(float a, float b) const { return a - b >= 0.0001f; }
};

// The point where segment a-b meets the plane y = h; an end on the plane
// meets it, a segment lying in it does not.
bool clipLineToPlane(const sarn::Vec3& a, const sarn::Vec3& b, float h, sarn::Vec3& out);
// The segment where the triangle meets the plane y = h.
bool clipFaceToPlane(const sarn::Vec3& a, const sarn::Vec3& b, const sarn::Vec3& c, float h, sarn::Vec3& out1,
                     sarn::Vec3& out2);
// The interval of p + s * dir (a line in t's plane) that lies inside t.
bool lineIntersection(const Triangle& t, const sarn::Vec3& p, const sarn::Vec3& dir, float& s0, float& s1);
// The segment where two triangles intersect.
bool clipFaceToFace(const Triangle& a, const Triangle& b, sarn::Vec3& out1, sarn::Vec3& out2);
// Positive when c lies left of a -> b (x right, z up), 0 on the line.
float vertexLineSide(const sarn::Vec3& a, const sarn::Vec3& b, const sarn::Vec3& c);
// Replaces the points by their x-z hull, turning clockwise and ending at the pivot.
void calculateConvexHullXZ(std::vector<sarn::Vec3>& points);

// A rectangle of a plane with a 2-D frame.
class MapPlane {
public:
    MapPlane(const sarn::Vec3& origin, const sarn::Vec3& u, const sarn::Vec3& v);

    // Separating-axis test of the two flat boxes.
    bool intersects(const MapPlane& other) const;
    void getIntersectionEdge(const MapPlane& other, sarn::Vec3& point, sarn::Vec3& dir) const;
    void projectPosition(const sarn::Vec3& p, sarn::Vec2& out) const;
    void projectDirection(const sarn::Vec3& d, sarn::Vec2& out) const;
    void projectLine(const sarn::Vec3& p, const sarn::Vec3& d, sarn::Vec2& outP, sarn::Vec2& outD) const;
    // Clips p + s * d to the rectangle; an empty interval is not reported.
    void getEndpoints(const sarn::Vec2& p, const sarn::Vec2& d, sarn::Vec2& out0, sarn::Vec2& out1) const;
    static void shrink(float& low, float& high, float a, float b);

    sarn::Vec3 origin;
    sarn::Vec3 axisU;
    sarn::Vec3 normal;
    sarn::Vec3 axisV;
    float halfU;
    float halfV;
};

} // namespace kelv::vh::ai
