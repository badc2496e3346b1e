/*
 * Checks B-spline curves built in two ways: from control points, which pull the curve, and from
 * points the curve must pass through. Curves are read by a uniform parameter, which advances by 1
 * per segment, or by arc length. A coherence object keeps a place along the curve between calls;
 * it is created from a finished curve and passed back to that same curve.
 */
#include "geometry/BSpline.h"

#include <gtest/gtest.h>

namespace vhtest {
namespace {

using namespace kelv::sarn;
using geom::BSpline;

void expectNear(const Vec3& a, const Vec3& b, float tolerance, const std::string& what)
{
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST(BSpline, CurvesFromControlPointsAreClampedToTheirEnds)
{
    const std::vector<Vec3> points = {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 1}, {6, 1, 2}};
    BSpline linear, cubic;
    ASSERT_TRUE(linear.constructFromCV(1, points, 8, false));
    // Five control points give 5 - degree segments: 4 here and 2 for the cubic below.
    EXPECT_EQ(linear.getSegmentCount(), 4);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const float u = static_cast<float>(i);
        expectNear(linear.evaluateUniform(u + 0.5f), (points[i] + points[i + 1]) * 0.5f, 1e-5f, "linear");
    }
    ASSERT_TRUE(cubic.constructFromCV(3, points, 8, false));
    EXPECT_EQ(cubic.getSegmentCount(), 2);
    EXPECT_EQ(cubic.getDegree(), 3);
    expectNear(cubic.evaluateUniform(0), points.front(), 1e-5f, "start");
    // With two segments, 2 is the very end of the uniform range and must still give the last
    // point.
    expectNear(cubic.evaluateUniform(2), points.back(), 1e-5f, "end");
    // The expected tangent is three times the first control leg (1, 2, 0), so (3, 6, 0).
    expectNear(cubic.tangentUniform(0), (points[1] - points[0]) * 3.0f, 1e-4f, "leaves toward the second point");
    // The segments meet, with the same tangent.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(cubic.getSegmentPolynom(0, axis).evaluate(1), cubic.getSegmentPolynom(1, axis).evaluate(0), 1e-5f);
        EXPECT_NEAR(cubic.getSegmentPolynom(0, axis).differentiate().evaluate(1),
                    cubic.getSegmentPolynom(1, axis).differentiate().evaluate(0), 1e-4f);
    }
    // A cubic segment takes four control points, so three are refused.
    EXPECT_FALSE(cubic.constructFromCV(3, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 8, false));
}

TEST(BSpline, CurvesThroughPointsAreWalkedAtConstantSpeed)
{
    // Points on one line at uneven spacing: the curve is the line, and arc
    // length t lies t units along it.
    const std::vector<Vec3> line = {{0, 0, 0}, {1, 0, 0}, {5, 0, 0}, {6, 0, 0}};
    for (int degree : {1, 3}) {
        BSpline curve;
        ASSERT_TRUE(curve.constructFromEP(degree, line, 32, false)) << degree;
        // Here the count is points minus one for both degrees, so point i sits at uniform
        // parameter i.
        EXPECT_EQ(curve.getSegmentCount(), 3);
        for (std::size_t i = 0; i < line.size(); ++i)
            expectNear(curve.evaluateUniform(static_cast<float>(i)), line[i], 1e-4f, "through its points");
        EXPECT_NEAR(curve.getMaxParameter(), 6.0f, degree == 1 ? 1e-4f : 0.05f);
        const std::unique_ptr<geom::SplineCoherence> walk = curve.createCoherence();
        for (int step = 0; step <= 12; ++step) {
            const float t = 0.5f * static_cast<float>(step);
            const float tolerance = degree == 1 ? 1e-3f : 0.1f;
            EXPECT_NEAR(curve.evaluate(t, nullptr).x, t, tolerance) << degree << " at " << t;
            // The walk carries its place over from the previous step, yet must give exactly the
            // result of a search without it.
            EXPECT_EQ(curve.evaluate(t, walk.get()), curve.evaluate(t, nullptr)) << degree << " at " << t;
            EXPECT_NEAR(curve.getNonUniform(curve.getUniform(t, nullptr)), t, 1e-3f) << degree << " at " << t;
        }
        // Moves are relative, so the place left by the loop has to be reset before 2.5 can be
        // expected.
        curve.resetCoherence(walk.get(), false);
        curve.moveCoherence(walk.get(), 2.5f);
        EXPECT_FLOAT_EQ(curve.getCoherence(walk.get()), 2.5f);
        EXPECT_FLOAT_EQ(curve.getCoherenceUniform(walk.get()), curve.getUniform(2.5f, nullptr));
        // 2.5 + 100 runs past the end, and the place stops at the curve's length.
        curve.moveCoherence(walk.get(), 100);
        EXPECT_FLOAT_EQ(curve.getCoherence(walk.get()), curve.getMaxParameter());
    }
    BSpline curve;
    EXPECT_FALSE(curve.constructFromEP(2, line, 8, false));
    EXPECT_FALSE(curve.constructFromEP(3, {{0, 0, 0}}, 8, false));
}

} // namespace
} // namespace vhtest
