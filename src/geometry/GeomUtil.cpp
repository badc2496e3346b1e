/*
 * Answers distance and intersection questions for segments against triangles, spheres and other
 * segments. Points along a segment are given as fractions, 0 at its start and 1 at its end, and
 * results go out through reference parameters. The functions hold no state, and the wrappers for
 * double-sided faces and swept spheres add just a flag or a radius test to the function they call.
 * Some distances are plain and some squared, so check which before comparing with a radius.
 */
#include "geometry/GeomUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/ConsoleCodec.h"
#include "base/Debug.h"
#include "geometry/Polynom.h"

namespace kelv::sarn::geom {

namespace {

// Zero has no sign here, so a point exactly on an edge is not turned away by that edge.
bool oppositeSigns(float a, float b)
{
    return (a < 0.0f && b > 0.0f) || (a > 0.0f && b < 0.0f);
}

// The sign tells on which side of the line from p to q the hit lies, seen in the plane of axes i
// and j. A point inside the triangle has the same side for all three edges.
float edgeValue(const Vec3& p, const Vec3& q, const Vec3& hit, int i, int j)
{
    return (q[j] - p[j]) * (hit[i] - p[i]) - (q[i] - p[i]) * (hit[j] - p[j]);
}

} // namespace

bool checkFaceAndEdgeCollision(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& n, const Vec3& from,
                               const Vec3& to, Vec3& hit, float& endDepth, float& hitDepth, bool doubleSided)
{
    const Vec3 d = to - from;
    if (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f)
        return false;
    const float de = dot(to - p0, n);
    // Written as negations so that a value that is not a number never hits.
    if (!(de <= 0.0f))
        return false;
    const float ds = dot(from - p0, n);
    if (!(ds > 0.0f))
        return false;
    const float dn = dot(n, d);
    if (!doubleSided && dn >= 0.0f)
        return false;
    // Start and end heights over the plane give the fraction: with ds = 3 and de = -1, dn is -4
    // and t is 0.75.
    const float t = ds / -dn;
    // The triangle is tested in two dimensions with axis k dropped. For a unit normal the choice
    // keeps the normal's k component well away from zero; otherwise the triangle would shrink to a
    // line in the projection. A normal of (1,0,0) drops x.
    int i = 0, j = 2, k = 1;
    if (std::fabs(n.y) >= 0.7f) {
        i = 0, j = 2, k = 1;
    } else if (std::fabs(n.z) <= 0.3f) {
        i = 1, j = 2, k = 0;
    } else {
        i = 0, j = 1, k = 2;
    }
    hit[i] = from[i] + t * d[i];
    hit[j] = from[j] + t * d[j];
    const float e0 = edgeValue(p0, p1, hit, i, j);
    const float e1 = edgeValue(p1, p2, hit, i, j);
    const float e2 = edgeValue(p2, p0, hit, i, j);
    if (oppositeSigns(e0, e1) || oppositeSigns(e0, e2))
        return false;
    hit[k] = from[k] + t * d[k];
    endDepth = de;
    // Zero or negative: how far the hit lies back from the end point. With t = 0.75 and a length
    // of 4 it is -1.
    hitDepth = (t - 1.0f) * d.length();
    return true;
}

bool checkFaceAndEdgeCollisionDoubleSided(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& normal,
                                          const Vec3& from, const Vec3& to, Vec3& hit, float& endDepth,
                                          float& hitDepth)
{
    return checkFaceAndEdgeCollision(p0, p1, p2, normal, from, to, hit, endDepth, hitDepth, true);
}

void checkSphereAndEdgeCollision(const Vec3& centre, float radius, const Vec3& a, const Vec3& b,
                                 std::vector<float>& fractions)
{
    const Vec3 e = b - a;
    const Vec3 w = a - centre;
    std::vector<float> roots;
    // Solves |w + x * e| = radius for x, constant term first. For radius 1 around the origin and a
    // segment from (-2,0,0) to (2,0,0) the roots are 0.25 and 0.75. Roots outside 0 to 1 lie off
    // the segment, and accepted ones are added to what fractions already holds.
    Polynom({dot(w, w) - radius * radius, 2.0f * dot(w, e), dot(e, e)}).findRoots(roots);
    for (float x : roots)
        if (x >= 0.0f && x <= 1.0f)
            fractions.push_back(x);
}

float getClosestDistanceToLine(const Vec3& point, const Vec3& a, const Vec3& b, float& parameter)
{
    const Vec3 d = b - a;
    const float length = dot(d, d);
    // A segment of no length is its start point.
    parameter = length > 0.0f ? dot(point - a, d) / length : 0.0f;
    if (parameter <= 0.0f)
        return (point - a).length();
    if (parameter >= 1.0f)
        return (point - b).length();
    return (point - (a + d * parameter)).length();
}

void getClosestDistanceBetweenLines(const Vec3& a0, const Vec3& a1, const Vec3& b0, const Vec3& b1, float& s, float& t,
                                    float& distance)
{
    const Vec3 dA = a1 - a0, dB = b1 - b0;
    for (int i = 0; i < 3; ++i) {
        if (dA[i] == 0.0f)
            continue;
        for (int step = 1; step <= 2; ++step) {
            const int j = (i + step) % 3;
            const float det = dA[i] * dB[j] - dB[i] * dA[j];
            if (det == 0.0f)
                continue;
            // t and s are where the two lines cross when seen along the remaining axis. They go
            // out unclamped, while the distance is taken between the points clamped to the
            // segments.
            t = ((a0[j] - b0[j]) * dA[i] + dA[j] * (b0[i] - a0[i])) / (dA[i] * dB[j] - dA[j] * dB[i]);
            s = (dB[i] * t + b0[i] - a0[i]) / dA[i];
            const float sc = std::clamp(s, 0.0f, 1.0f), tc = std::clamp(t, 0.0f, 1.0f);
            distance = ((a0 + dA * sc) - (b0 + dB * tc)).length();
            return;
        }
    }
    // Parallel directions, or a segment of no length: the end points.
    const Vec3* points[4] = {&a0, &a1, &b0, &b1};
    float best = 0.0f;
    for (int c = 0; c < 4; ++c) {
        float parameter = 0.0f;
        const float d = c < 2 ? getClosestDistanceToLine(*points[c], b0, b1, parameter)
                              : getClosestDistanceToLine(*points[c], a0, a1, parameter);
        // Between parallel segments the gap is the same wherever an end projects onto the other
        // one, so the first such end settles it.
        if ((parameter >= 0.0f && parameter < 1.0f) || d == 0.0f) {
            distance = d;
            return;
        }
        best = c == 0 ? d : std::min(best, d);
    }
    distance = best;
}

bool checkSweptSphereToSweptSphereCollision(const Vec3& a0, const Vec3& a1, const Vec3& b0, const Vec3& b1,
                                            float radiusA, float radiusB, float& s, float& t, float& distance)
{
    getClosestDistanceBetweenLines(a0, a1, b0, b1, s, t, distance);
    // Touching counts as a collision.
    return distance <= radiusA + radiusB;
}

namespace {

// Squared distance between a + s d0 and p + t d1.
float pairDistance(const Vec3& a, const Vec3& d0, float s, const Vec3& p, const Vec3& d1, float t)
{
    return ((a + d0 * s) - (p + d1 * t)).lengthSqr();
}

// The nearest parameter on one segment to a point given by the other's
// parameter: the minimum of the quadratic along that edge, clamped.
float edgeParameter(float linear, float quadratic)
{
    return quadratic > 0.0f ? std::clamp(-linear / quadratic, 0.0f, 1.0f) : 0.0f;
}

} // namespace

// Returns the squared distance between the segments, so compare it with the square of the summed
// radii. The squared distance is a quadratic in s and t, and its minimum is where both derivatives
// are zero.
float checkCapsuleCollision(const Vec3& a, const Vec3& b, const Vec3& p, const Vec3& q)
{
    const Vec3 d0 = b - a;
    const Vec3 d1 = q - p;
    const Vec3 k = a - p;
    const float a00 = dot(d0, d0);
    const float a01 = -dot(d0, d1);
    const float a11 = dot(d1, d1);
    const float b0 = dot(d0, k);
    const float b1 = -dot(d1, k);
    const float det = std::fabs(a00 * a11 - a01 * a01);
    if (det >= 1e-5f) {
        const float s = (a01 * b1 - a11 * b0) / det;
        const float t = (a01 * b0 - a00 * b1) / det;
        if (s >= 0.0f && s <= 1.0f && t >= 0.0f && t <= 1.0f)
            return std::fabs(pairDistance(a, d0, s, p, d1, t));
    }
    // Parallel, or the free minimum lies outside both segments: a convex
    // quadratic then takes its least value on an edge of the parameter square.
    float best = std::numeric_limits<float>::max();
    for (const float s : {0.0f, 1.0f})
        best = std::min(best, pairDistance(a, d0, s, p, d1, edgeParameter(a01 * s + b1, a11)));
    for (const float t : {0.0f, 1.0f})
        best = std::min(best, pairDistance(a, d0, edgeParameter(a01 * t + b0, a00), p, d1, t));
    return std::fabs(best);
}

bool acceptScale(const Vec3& scale, const char* command, const std::string& owner)
{
    for (float c : {scale.x, scale.y, scale.z})
        if (!(c > 0.0f) || !std::isfinite(c)) {
            Debug(c_DTWarning) << command << " " << ConsoleCodec<Vec3>::write(scale) << " refused for " << owner
                               << ": every component must be positive and finite";
            return false;
        }
    return true;
}

} // namespace kelv::sarn::geom
