#pragma once
// The AI's small ground-plane tools: moving between 3-D vectors and plane
// vectors (XZ keeps the world z in the plane's y), distances, lengths and
// rotations in one coordinate plane, axis-aligned box tests and
// intersections, and a point on a circle traced to for a vehicle. All
// stateless and allocation-free: they run in per-bot inner loops.
#include "ai/core/MapPos.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {
class IAIPathfinding;
}

namespace kelv::sarn {

Pos2& pos3ToPos2XY(const Pos3& in, Pos2& out);
Vec2& vec3ToVec2XY(const Vec3& in, Vec2& out);
Pos3& pos2ToPos3XY(const Pos2& in, Pos3& out);
Vec3& vec2ToVec3XY(const Vec2& in, Vec3& out);
Pos2& pos3ToPos2XZ(const Pos3& in, Pos2& out);
Vec2& vec3ToVec2XZ(const Vec3& in, Vec2& out);
Pos3& pos2ToPos3XZ(const Pos2& in, Pos3& out);
Vec3& vec2ToVec3XZ(const Vec2& in, Vec3& out);
Pos2& pos3ToPos2YZ(const Pos3& in, Pos2& out);
Vec2& vec3ToVec2YZ(const Vec3& in, Vec2& out);
Pos3& pos2ToPos3YZ(const Pos2& in, Pos3& out);
Vec3& vec2ToVec3YZ(const Vec2& in, Vec3& out);
// (v.y, -v.x).
Vec2& getNormal(const Vec2& v, Vec2& out);
Vec2& getVec2NormalFromVec3XZ(const Vec3& v, Vec2& out);
Vec2& addVec3ToVec2XZ(const Vec3& a, Vec2& b);
Pos2& addVec3ToPos2XZ(const Vec3& a, Pos2& b);
Vec2& subVec3ToVec2XZ(const Vec3& a, Vec2& b);
Pos2& subVec3ToPos2XZ(const Vec3& a, Pos2& b);
Vec3& addVec2ToVec3XZ(const Vec2& a, Vec3& b);
Pos3& addVec2ToPos3XZ(const Vec2& a, Pos3& b);
Vec3& subVec2ToVec3XZ(const Vec2& a, Vec3& b);
Pos3& subVec2ToPos3XZ(const Vec2& a, Pos3& b);
Pos2& mapPosToPos2XZ(const vh::ai::MapPos& in, Pos2& out);
Vec2& mapPosToVec2XZ(const vh::ai::MapPos& in, Vec2& out);
// Truncated toward zero; a value past the int range is clamped.
vh::ai::MapPos& pos2ToMapPosXZ(const Pos2& in, vh::ai::MapPos& out);
vh::ai::MapPos& vec2ToMapPosXZ(const Vec2& in, vh::ai::MapPos& out);
void flipVec3XZ(Vec3& v);
void flipMapPosXZ(vh::ai::MapPos& p);
float distXZ(const Vec3& a, const Vec3& b);
float distXZSqr(const Vec3& a, const Vec3& b);
float distXY(const Vec3& a, const Vec3& b);
float distXYSqr(const Vec3& a, const Vec3& b);
float distYZ(const Vec3& a, const Vec3& b);
float distYZSqr(const Vec3& a, const Vec3& b);
float magnitudeXY(const Vec3& v);
float magnitudeXYSqr(const Vec3& v);
float magnitudeXZ(const Vec3& v);
float magnitudeXZSqr(const Vec3& v);
float magnitudeYZ(const Vec3& v);
float magnitudeYZSqr(const Vec3& v);
// The angle is clamped to +-1000 radians; the component that leaves the plane is 0.
Vec3& rotateXY(const Vec3& v, Vec3& out, float angle);
Vec3& rotateXZ(const Vec3& v, Vec3& out, float angle);
Vec3& rotateYZ(const Vec3& v, Vec3& out, float angle);
// Where the line through the origin along a meets the line through p along
// b; out stays for parallel lines.
Pos2& lineIntersect(const Vec2& a, const Vec2& b, const Pos2& p, Pos2& out);

// centre + (centre - minCorner).
Vec2& getBoxMaxCorner(const Vec2& minCorner, const Vec2& centre, Vec2& out);
// The middle of a and b; the output is the middle argument.
Vec2& getBoxCentre(const Vec2& a, Vec2& out, const Vec2& b);
// Edges and corners count as inside.
bool insideCornerBox(const Vec2& p, const Vec2& minCorner, const Vec2& maxCorner);
bool insideCentreBox(const Vec2& p, const Vec2& minCorner, const Vec2& centre);
// The corners of the overlap of two boxes, or a segment along one box's edge
// where the other crosses it completely; false when they do not meet.
bool getBoxIntersections(const Pos2& aMin, const Pos2& aMax, const Pos2& bMin, const Pos2& bMax, Pos2& out1,
                         Pos2& out2);
// Where the ray from q along dir leaves the box; q for a flat box; out stays
// when no edge is met.
Pos2& getIntersection(const Pos2& min, const Pos2& max, const Vec2& dir, const Pos2& q, Pos2& out);

} // namespace kelv::sarn

namespace kelv::vh::ai::TraceUtils {

// Turns dir by the angle, goes radius from the centre along it and answers
// the vehicle's straight trace from "from" to there; false without pathfinding.
bool tracePointOnCircle(const sarn::Vec2& dir, const sarn::Vec2& centre,
                        const sarn::Vec2& from, int vehicleType, float angle, float radius, sarn::Pos2& out);

} // namespace kelv::vh::ai::TraceUtils
