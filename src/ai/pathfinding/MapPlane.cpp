/*
 * Cuts triangles and flat rectangles against planes and each other. clipFaceToPlane tries a
 * triangle's edges in turn with clipLineToPlane; clipFaceToFace finds the line two planes share,
 * has lineIntersection give each triangle's interval on it and keeps the overlap. The hull sorts
 * points by angle around a pivot and drops those where vertexLineSide reports no left turn.
 * Reference results may have been written even when the answer is false.
 */
#include "ai/pathfinding/MapPlane.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace kelv::vh::ai {

using sarn::Vec2;
using sarn::Vec3;

Triangle::Triangle(const Vec3& a, const Vec3& b, const Vec3& c) : P0(a), P1(b), P2(c)
{
    // Corners running counterclockwise with x right and z up give an upward normal: (0,0,0),
    // (1,0,0), (0,0,1) yields (0,1,0).
    normal = sarn::cross(P2 - P0, P1 - P0);
    normal.normalize();
    d = -sarn::dot(normal, P0);
}

// The normal is taken as given, so it must point to the side the constructor's would:
// lineIntersection tells inside from outside by it.
Triangle Triangle::withPlane(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& n, float offset)
{
    Triangle t;
    t.P0 = a;
    t.P1 = b;
    t.P2 = c;
    t.normal = n;
    t.d = offset;
    return t;
}

bool clipLineToPlane(const Vec3& a, const Vec3& b, float h, Vec3& out)
{
    if ((a.y < h && b.y < h) || (a.y > h && b.y > h))
        return false;
    const float delta = b.y - a.y;
    if (delta == 0.0f)
        return false;
    // Both branches interpolate from the lower end, so an edge shared by two triangles gives the
    // same point whichever way it is walked. From y 1 to y 3 with h 2.5, t is 0.75.
    if (delta > 0.0f) {
        const float t = (h - a.y) / delta;
        out = a + (b - a) * t;
    } else {
        const float t = (h - b.y) / (a.y - b.y);
        out = b + (a - b) * t;
    }
    return true;
}

bool clipFaceToPlane(const Vec3& a, const Vec3& b, const Vec3& c, float h, Vec3& out1, Vec3& out2)
{
    if (clipLineToPlane(a, b, h, out1)) {
        if (clipLineToPlane(b, c, h, out2))
            return true;
        return clipLineToPlane(c, a, h, out2);
    }
    // Also reached when a-b lies in the plane; the other two edges then answer b and a, so that
    // edge itself is the result.
    if (clipLineToPlane(b, c, h, out1))
        return clipLineToPlane(c, a, h, out2);
    return false;
}

bool lineIntersection(const Triangle& t, const Vec3& p, const Vec3& dir, float& s0, float& s1)
{
    const Vec3* corner[3] = {&t.P0, &t.P1, &t.P2};
    Vec3 m[3];
    float k[3];
    for (int i = 0; i < 3; ++i) {
        // Each m lies in the plane, perpendicular to its edge and pointing outward, so inside
        // means dot plus k is at most 0 for all three.
        m[i] = sarn::cross(t.normal, *corner[(i + 1) % 3] - *corner[i]);
        k[i] = -sarn::dot(m[i], *corner[i]);
    }
    float found[3];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        const float den = sarn::dot(m[i], dir);
        if (!(std::fabs(den) >= 0.000001f))
            continue;
        const float s = -(sarn::dot(m[i], p) + k[i]) / den;
        const Vec3 q = p + dir * s;
        const int j = (i + 1) % 3, l = (i + 2) % 3;
        if (sarn::dot(m[j], q) + k[j] <= 0.0f && sarn::dot(m[l], q) + k[l] <= 0.0f)
            found[count++] = s;
    }
    if (count < 2)
        return false;
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && found[j] < found[j - 1]; --j)
            std::swap(found[j], found[j - 1]);
    s0 = found[0];
    // A line through a corner and the opposite edge can be found three times, twice at the corner;
    // the first and last sorted values still span it.
    s1 = count == 2 ? found[1] : found[2];
    return true;
}

bool clipFaceToFace(const Triangle& a, const Triangle& b, Vec3& out1, Vec3& out2)
{
    Vec3 dir = sarn::cross(a.normal, b.normal);
    // For unit normals this length is the sine of the angle between the planes; nearly parallel
    // faces, coplanar ones included, give no segment.
    if (dir.length() < 0.001f)
        return false;
    dir.normalize();
    const float ax = std::fabs(dir.x), ay = std::fabs(dir.y), az = std::fabs(dir.z);
    // The component along the line's largest axis is 0; Cramer's rule gives the others.
    const int zeroed = (ax >= ay && ax >= az) ? 0 : (ay >= az ? 1 : 2);
    const int u = zeroed == 0 ? 1 : 0, v = zeroed == 2 ? 1 : 2;
    const float a1 = a.normal[u], b1 = a.normal[v], c1 = -a.d;
    const float a2 = b.normal[u], b2 = b.normal[v], c2 = -b.d;
    // Up to its sign, det is the unnormalised direction's component along the zeroed axis, so
    // choosing the largest gives the largest divisor. Planes y = 2 and x = 3 give the point (3, 2,
    // 0).
    const float det = a1 * b2 - b1 * a2;
    if (det == 0.0f)
        return false;
    Vec3 p(0.0f, 0.0f, 0.0f);
    p[u] = (c1 * b2 - b1 * c2) / det;
    p[v] = (a1 * c2 - c1 * a2) / det;
    float sa0, sa1, sb0, sb1;
    if (!lineIntersection(a, p, dir, sa0, sa1) || !lineIntersection(b, p, dir, sb0, sb1))
        return false;
    if (!(sa0 <= sb1 && sb0 <= sa1))
        return false;
    out1 = p + dir * std::max(sa0, sb0);
    out2 = p + dir * std::min(sa1, sb1);
    return true;
}

float vertexLineSide(const Vec3& a, const Vec3& b, const Vec3& c)
{
    return (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
}

void calculateConvexHullXZ(std::vector<Vec3>& points)
{
    if (points.empty())
        return;
    // No point has a smaller z than the pivot, so angles seen from it stay within 0 to 180 degrees
    // and the cosine alone orders them.
    std::size_t pivotAt = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i].z < points[pivotAt].z || (points[i].z == points[pivotAt].z && points[i].x > points[pivotAt].x))
            pivotAt = i;
    const Vec3 pivot = points[pivotAt];
    struct Entry {
        Vec3 point;
        float lengthSqr;
    };
    std::map<float, Entry, FloatPredicate> byAngle;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == pivotAt)
            continue;
        const float wx = points[i].x - pivot.x, wz = points[i].z - pivot.z;
        const float l = wx * wx + wz * wz;
        if (!(l >= 0.001f))
            continue;
        const float key = wx / std::sqrt(l);
        const auto [it, added] = byAngle.emplace(key, Entry{points[i], l});
        if (!added && l > it->second.lengthSqr)
            it->second = Entry{points[i], l};
    }
    if (byAngle.empty()) {
        points.clear();
        return;
    }
    std::vector<Vec3> stack{pivot};
    auto it = byAngle.begin();
    stack.push_back(it->second.point);
    for (++it; it != byAngle.end(); ++it) {
        const Vec3& c = it->second.point;
        while (stack.size() >= 2 && vertexLineSide(stack[stack.size() - 2], stack.back(), c) <= 0.0f)
            stack.pop_back();
        if (stack.size() < 2)
            break;
        stack.push_back(c);
    }
    // The x-z square (0,0), (1,0), (1,1), (0,1) has pivot (1,0) and comes out as (0,0), (0,1),
    // (1,1), (1,0).
    points.assign(stack.rbegin(), stack.rend());
}

MapPlane::MapPlane(const Vec3& o, const Vec3& u, const Vec3& v) : origin(o)
{
    halfU = u.length();
    halfV = v.length();
    axisU = halfU > 0.0f ? u / halfU : Vec3(0.0f, 0.0f, 0.0f);
    axisV = halfV > 0.0f ? v / halfV : Vec3(0.0f, 0.0f, 0.0f);
    normal = sarn::cross(axisU, axisV);
}

bool MapPlane::intersects(const MapPlane& other) const
{
    const Vec3 t = other.origin - origin;
    const Vec3 mine[3] = {axisU, normal, axisV};
    const Vec3 theirs[3] = {other.axisU, other.normal, other.axisV};
    // Axes need no unit length, as both sides of the comparison scale alike. A zero axis, from
    // parallel edges, compares 0 with 0 and separates nothing; touching boxes count as
    // intersecting.
    const auto separates = [&](const Vec3& axis) {
        const float ra = halfU * std::fabs(sarn::dot(axisU, axis)) + halfV * std::fabs(sarn::dot(axisV, axis));
        const float rb =
            other.halfU * std::fabs(sarn::dot(other.axisU, axis)) + other.halfV * std::fabs(sarn::dot(other.axisV, axis));
        return std::fabs(sarn::dot(t, axis)) > ra + rb;
    };
    for (const Vec3& axis : mine)
        if (separates(axis))
            return false;
    for (const Vec3& axis : theirs)
        if (separates(axis))
            return false;
    for (const Vec3& a : mine)
        for (const Vec3& b : theirs)
            if (separates(sarn::cross(a, b)))
                return false;
    return true;
}

void MapPlane::getIntersectionEdge(const MapPlane& other, Vec3& point, Vec3& dir) const
{
    dir = sarn::cross(normal, other.normal);
    if (dir.length() <= 0.00001f) {
        point = (origin + other.origin) * 0.5f;
        dir = axisU;
        return;
    }
    dir.normalize();
    // w lies in the other plane at right angles to the edge; t is how far other.origin slides back
    // along it to land in this plane.
    const Vec3 w = sarn::cross(dir, other.normal);
    const float t = sarn::dot(other.origin - origin, normal) / sarn::dot(normal, w);
    point = other.origin - w * t;
}

void MapPlane::projectPosition(const Vec3& p, Vec2& out) const
{
    const Vec3 r = p - origin;
    out = Vec2(sarn::dot(r, axisU), sarn::dot(r, axisV));
}

void MapPlane::projectDirection(const Vec3& d, Vec2& out) const { out = Vec2(sarn::dot(d, axisU), sarn::dot(d, axisV)); }

void MapPlane::projectLine(const Vec3& p, const Vec3& d, Vec2& outP, Vec2& outD) const
{
    projectPosition(p, outP);
    projectDirection(d, outD);
}

void MapPlane::getEndpoints(const Vec2& p, const Vec2& d, Vec2& out0, Vec2& out1) const
{
    float low = -3.4028235e38f, high = 3.4028235e38f;
    // Each pair of sides bounds s: halfU 2, p.x 1 and d.x 1 give -3 to 1. A component near 0 sets
    // no bound, and a line that misses the rectangle can leave low above high.
    if (std::fabs(d.x) > 0.00001f)
        shrink(low, high, (halfU - p.x) / d.x, -(halfU + p.x) / d.x);
    if (std::fabs(d.y) > 0.00001f)
        shrink(low, high, (halfV - p.y) / d.y, -(halfV + p.y) / d.y);
    out0 = p + d * low;
    out1 = p + d * high;
}

void MapPlane::shrink(float& low, float& high, float a, float b)
{
    low = std::max(low, std::min(a, b));
    high = std::min(high, std::max(a, b));
}

} // namespace kelv::vh::ai
