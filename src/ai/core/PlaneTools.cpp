/*
 * Converts, measures, rotates and intersects vectors in one coordinate plane. Many functions write
 * into an output argument and return that same reference, so calls can be nested, and the paired
 * Vec and Pos forms forward to one another. Line and ray hits come from cross products, not
 * angles; they leave the output as it was when there is no hit, so a caller should set it
 * beforehand. Only the circle trace reaches outside, to the pathfinding instance.
 */
#include "ai/core/PlaneTools.h"

#include <algorithm>
#include <cmath>

#include "ai/core/IAIPathfinding.h"

namespace kelv::sarn {

namespace {

// A NaN or infinite angle becomes 0, so the rotations below leave the in-plane components unturned
// instead of spreading NaN.
float clampAngle(float angle) { return std::isfinite(angle) ? std::clamp(angle, -1000.0f, 1000.0f) : 0.0f; }

std::int32_t truncated(float v)
{
    if (!std::isfinite(v))
        return 0;
    // 2147483520 is the largest float below 2^31. A limit of 2147483647 would round up to 2^31 as
    // a float, and casting that to a 32-bit integer is undefined.
    return static_cast<std::int32_t>(std::clamp(v, -2147483520.0f, 2147483520.0f));
}

} // namespace

Pos2& pos3ToPos2XY(const Pos3& in, Pos2& out) { return out = Pos2(in.x, in.y); }
Vec2& vec3ToVec2XY(const Vec3& in, Vec2& out) { return pos3ToPos2XY(in, out); }
Pos3& pos2ToPos3XY(const Pos2& in, Pos3& out) { return out = Pos3(in.x, in.y, 0.0f); }
Vec3& vec2ToVec3XY(const Vec2& in, Vec3& out) { return pos2ToPos3XY(in, out); }
Pos2& pos3ToPos2XZ(const Pos3& in, Pos2& out) { return out = Pos2(in.x, in.z); }
Vec2& vec3ToVec2XZ(const Vec3& in, Vec2& out) { return pos3ToPos2XZ(in, out); }
Pos3& pos2ToPos3XZ(const Pos2& in, Pos3& out) { return out = Pos3(in.x, 0.0f, in.y); }
Vec3& vec2ToVec3XZ(const Vec2& in, Vec3& out) { return pos2ToPos3XZ(in, out); }
Pos2& pos3ToPos2YZ(const Pos3& in, Pos2& out) { return out = Pos2(in.y, in.z); }
Vec2& vec3ToVec2YZ(const Vec3& in, Vec2& out) { return pos3ToPos2YZ(in, out); }
Pos3& pos2ToPos3YZ(const Pos2& in, Pos3& out) { return out = Pos3(0.0f, in.x, in.y); }
Vec3& vec2ToVec3YZ(const Vec2& in, Vec3& out) { return pos2ToPos3YZ(in, out); }
// A quarter turn: (1, 0) becomes (0, -1). The result is as long as v, not normalised.
Vec2& getNormal(const Vec2& v, Vec2& out) { return out = Vec2(v.y, -v.x); }
Vec2& getVec2NormalFromVec3XZ(const Vec3& v, Vec2& out) { return out = Vec2(v.z, -v.x); }

Vec2& addVec3ToVec2XZ(const Vec3& a, Vec2& b)
{
    b.x += a.x;
    b.y += a.z;
    return b;
}
Pos2& addVec3ToPos2XZ(const Vec3& a, Pos2& b) { return addVec3ToVec2XZ(a, b); }
Vec2& subVec3ToVec2XZ(const Vec3& a, Vec2& b)
{
    b.x -= a.x;
    b.y -= a.z;
    return b;
}
Pos2& subVec3ToPos2XZ(const Vec3& a, Pos2& b) { return subVec3ToVec2XZ(a, b); }
Vec3& addVec2ToVec3XZ(const Vec2& a, Vec3& b)
{
    b.x += a.x;
    b.z += a.y;
    return b;
}
Pos3& addVec2ToPos3XZ(const Vec2& a, Pos3& b) { return addVec2ToVec3XZ(a, b); }
Vec3& subVec2ToVec3XZ(const Vec2& a, Vec3& b)
{
    b.x -= a.x;
    b.z -= a.y;
    return b;
}
Pos3& subVec2ToPos3XZ(const Vec2& a, Pos3& b) { return subVec2ToVec3XZ(a, b); }

Pos2& mapPosToPos2XZ(const vh::ai::MapPos& in, Pos2& out)
{
    return out = Pos2(static_cast<float>(in.x), static_cast<float>(in.z));
}
Vec2& mapPosToVec2XZ(const vh::ai::MapPos& in, Vec2& out) { return mapPosToPos2XZ(in, out); }
// (2.9, -2.9) becomes x = 2, z = -2, and anything strictly between -1 and 1 becomes 0. NaN and the
// infinities give 0 too.
vh::ai::MapPos& pos2ToMapPosXZ(const Pos2& in, vh::ai::MapPos& out)
{
    return out = vh::ai::MapPos(truncated(in.x), 0, truncated(in.y));
}
vh::ai::MapPos& vec2ToMapPosXZ(const Vec2& in, vh::ai::MapPos& out) { return pos2ToMapPosXZ(in, out); }
void flipVec3XZ(Vec3& v) { std::swap(v.x, v.z); }
void flipMapPosXZ(vh::ai::MapPos& p) { std::swap(p.x, p.z); }

float distXZSqr(const Vec3& a, const Vec3& b) { return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z); }
float distXZ(const Vec3& a, const Vec3& b) { return std::sqrt(distXZSqr(a, b)); }
float distXYSqr(const Vec3& a, const Vec3& b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }
float distXY(const Vec3& a, const Vec3& b) { return std::sqrt(distXYSqr(a, b)); }
float distYZSqr(const Vec3& a, const Vec3& b) { return (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z); }
float distYZ(const Vec3& a, const Vec3& b) { return std::sqrt(distYZSqr(a, b)); }
float magnitudeXYSqr(const Vec3& v) { return v.x * v.x + v.y * v.y; }
float magnitudeXY(const Vec3& v) { return std::sqrt(magnitudeXYSqr(v)); }
float magnitudeXZSqr(const Vec3& v) { return v.x * v.x + v.z * v.z; }
float magnitudeXZ(const Vec3& v) { return std::sqrt(magnitudeXZSqr(v)); }
float magnitudeYZSqr(const Vec3& v) { return v.y * v.y + v.z * v.z; }
float magnitudeYZ(const Vec3& v) { return std::sqrt(magnitudeYZSqr(v)); }

Vec3& rotateXY(const Vec3& v, Vec3& out, float angle)
{
    const float c = std::cos(clampAngle(angle));
    const float s = std::sin(clampAngle(angle));
    return out = Vec3(v.x * c - v.y * s, v.x * s + v.y * c, 0.0f);
}

// A positive angle turns x towards z: (1, 0, 0) by a quarter turn gives about (0, 0, 1). The
// result is built in full before it is stored, so v and out may be the same vector.
Vec3& rotateXZ(const Vec3& v, Vec3& out, float angle)
{
    const float c = std::cos(clampAngle(angle));
    const float s = std::sin(clampAngle(angle));
    return out = Vec3(v.x * c - v.z * s, 0.0f, v.x * s + v.z * c);
}

Vec3& rotateYZ(const Vec3& v, Vec3& out, float angle)
{
    const float c = std::cos(clampAngle(angle));
    const float s = std::sin(clampAngle(angle));
    return out = Vec3(0.0f, v.y * c - v.z * s, v.y * s + v.z * c);
}

Pos2& lineIntersect(const Vec2& a, const Vec2& b, const Pos2& p, Pos2& out)
{
    // t a = p + u b, solved by the cross products.
    const float denominator = a.x * b.y - a.y * b.x;
    // Crossing both sides with b removes u. With a = (1, 0), b = (0, 1) and p = (3, 5) the
    // denominator is 1 and t = 3, so out is (3, 0). Only an exact 0 counts as parallel; nearly
    // parallel lines can give a very distant point.
    if (denominator != 0.0f) {
        const float t = (p.x * b.y - p.y * b.x) / denominator;
        out = Pos2(a.x * t, a.y * t);
    }
    return out;
}

Vec2& getBoxMaxCorner(const Vec2& minCorner, const Vec2& centre, Vec2& out)
{
    return out = Vec2(centre.x + (centre.x - minCorner.x), centre.y + (centre.y - minCorner.y));
}

Vec2& getBoxCentre(const Vec2& a, Vec2& out, const Vec2& b)
{
    return out = Vec2((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
}

bool insideCornerBox(const Vec2& p, const Vec2& minCorner, const Vec2& maxCorner)
{
    return minCorner.x <= p.x && p.x <= maxCorner.x && minCorner.y <= p.y && p.y <= maxCorner.y;
}

bool insideCentreBox(const Vec2& p, const Vec2& minCorner, const Vec2& centre)
{
    Vec2 maxCorner;
    return insideCornerBox(p, minCorner, getBoxMaxCorner(minCorner, centre, maxCorner));
}

// Takes the axes in turn and writes the shared span of each, so after false the outputs may
// already hold the x span. Touching edges count as meeting. Boxes (0, 0)-(4, 4) and (2, 3)-(6, 7)
// give (2, 3) and (4, 4).
bool getBoxIntersections(const Pos2& aMin, const Pos2& aMax, const Pos2& bMin, const Pos2& bMax, Pos2& out1,
                         Pos2& out2)
{
    // Axis 0 is x, axis 1 is y; the other axis of each is the other one.
    auto on = [](const Pos2& p, int axis) { return axis == 0 ? p.x : p.y; };
    auto set = [](Pos2& p, int axis, float v) { (axis == 0 ? p.x : p.y) = v; };
    for (int axis = 0; axis < 2; ++axis) {
        const int other = 1 - axis;
        const float a0 = on(aMin, axis), a1 = on(aMax, axis), b0 = on(bMin, axis), b1 = on(bMax, axis);
        if (b1 > a1) {
            if (b0 > a1)
                return false;
            if (a0 < b0) {
                set(out1, axis, b0);
                set(out2, axis, a1);
            } else {
                set(out1, axis, a0);
                set(out2, axis, a1);
                // b spans a on this axis, so the answer shrinks to a segment at one edge of b. For
                // a = (0, 0)-(4, 4) and b = (-1, 1)-(5, 2), b's upper edge 2 lies below 4 and the
                // segment is (0, 2)-(4, 2).
                const float y = on(bMax, other) < on(aMax, other) ? on(bMax, other) : on(bMin, other);
                set(out1, other, y);
                set(out2, other, y);
                return true;
            }
        } else if (b1 == a1) {
            set(out1, axis, std::max(a0, b0));
            set(out2, axis, b1);
        } else {
            if (a0 > b1)
                return false;
            if (b0 <= a0) {
                set(out1, axis, a0);
                set(out2, axis, b1);
            } else {
                set(out1, axis, b0);
                set(out2, axis, b1);
                const float y = on(bMax, other) > on(aMax, other) ? on(aMax, other) : on(aMin, other);
                set(out1, other, y);
                set(out2, other, y);
                return true;
            }
        }
    }
    return true;
}

// Only the edges that dir points towards are tried, and s is how far along the edge the hit lies,
// from 0 to 1. In the box (0, 0)-(4, 2) with q = (1, 1) and dir = (1, 1), dot(max) is 2, s is 2 /
// 4 = 0.5 and the hit is (2, 2). The arithmetic follows the whole line through q, so it takes a q
// inside the box to be sure that the hit lies ahead.
Pos2& getIntersection(const Pos2& min, const Pos2& max, const Vec2& dir, const Pos2& q, Pos2& out)
{
    const float width = max.x - min.x;
    const float height = max.y - min.y;
    if (width == 0.0f || height == 0.0f)
        return out = q;
    const Vec2 n(dir.y, -dir.x);
    auto dot = [&](const Pos2& corner) { return n.x * (corner.x - q.x) + n.y * (corner.y - q.y); };
    auto within = [](float s) { return s >= 0.0f && s <= 1.0f; };
    if (dir.y > 0.0f) {
        const float s = dot(max) / (dir.y * width);
        if (within(s))
            return out = Pos2(max.x - s * width, max.y);
    }
    if (dir.y < 0.0f) {
        const float s = -dot(min) / (dir.y * width);
        if (within(s))
            return out = Pos2(min.x + s * width, min.y);
    }
    if (dir.x < 0.0f) {
        const float s = dot(min) / (dir.x * height);
        if (within(s))
            return out = Pos2(min.x, min.y + s * height);
    }
    if (dir.x > 0.0f) {
        const float s = -dot(max) / (dir.x * height);
        if (within(s))
            return out = Pos2(max.x, max.y - s * height);
    }
    return out;
}

} // namespace kelv::sarn

namespace kelv::vh::ai::TraceUtils {

bool tracePointOnCircle(const sarn::Vec2& dir, const sarn::Vec2& centre,
                        const sarn::Vec2& from, int vehicleType, float angle, float radius, sarn::Pos2& out)
{
    IAIPathfinding* pathfinding = IAIPathfinding::instance;
    if (!pathfinding)
        return false;
    const double c = std::cos(static_cast<double>(angle));
    const double s = std::sin(static_cast<double>(angle));
    // The distance from the centre is radius times the length of dir, so dir has to be a unit
    // vector for the target to lie on the circle.
    const sarn::Vec2 turned(static_cast<float>(dir.x * c - dir.y * s), static_cast<float>(dir.y * c + dir.x * s));
    const sarn::Pos2 target(centre.x + radius * turned.x, centre.y + radius * turned.y);
    return pathfinding->trace(vehicleType, from, target, &out);
}

} // namespace kelv::vh::ai::TraceUtils
