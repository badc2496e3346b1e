#pragma once
// Segment tests against triangles, spheres and other segments. Stateless.
#include <string>
#include <vector>

#include "base/math/Vector.h"

namespace kelv::sarn::geom {

// True when the segment enters the triangle from its front (or either side
// when double-sided): hit, the end's signed depth below the plane and the
// hit's signed distance back from the end (both at most 0).
bool checkFaceAndEdgeCollision(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& normal, const Vec3& from,
                               const Vec3& to, Vec3& hit, float& endDepth, float& hitDepth, bool doubleSided);
bool checkFaceAndEdgeCollisionDoubleSided(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& normal,
                                          const Vec3& from, const Vec3& to, Vec3& hit, float& endDepth,
                                          float& hitDepth);
// Appends the segment fractions in [0, 1] where it crosses the sphere's surface.
void checkSphereAndEdgeCollision(const Vec3& centre, float radius, const Vec3& a, const Vec3& b,
                                 std::vector<float>& fractions);
float getClosestDistanceToLine(const Vec3& point, const Vec3& a, const Vec3& b, float& parameter);
void getClosestDistanceBetweenLines(const Vec3& a0, const Vec3& a1, const Vec3& b0, const Vec3& b1, float& s, float& t,
                                    float& distance);
bool checkSweptSphereToSweptSphereCollision(const Vec3& a0, const Vec3& a1, const Vec3& b0, const Vec3& b1,
                                            float radiusA, float radiusB, float& s, float& t, float& distance);

// The least squared distance between the segments [a, b] and [p, q].
float checkCapsuleCollision(const Vec3& a, const Vec3& b, const Vec3& p, const Vec3& q);

// False, with a warning naming the command and its owner, unless every
// component of the scale is positive and finite.
bool acceptScale(const Vec3& scale, const char* command, const std::string& owner);

} // namespace kelv::sarn::geom
