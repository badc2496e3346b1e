// The response curves answer the sample tables between and beyond their
// ends, and a custom curve tabulates its function over exactly its range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "ai/core/ResponseCurves.h"
#include "ai/core/SCurve.h"

namespace vhtest::ai {
namespace {

using kelv::vh::ai::CustomCurve;
using kelv::vh::ai::DecleiningSlopeCurve;
using kelv::vh::ai::JCurve;
using kelv::vh::ai::SCurve;

// Compares three fixed curves and a curve tabulated from a function with known values. The fixed
// curves are plain static functions that answer NaN with 0, while a CustomCurve samples its
// function into a table, fits the step to the range and answers NaN for input outside it. Lookups
// in that table take either the lower entry or a blend of two neighbours, chosen by a flag.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

TEST(ResponseCurves, FixedCurvesAnswerTheirTablesAndEnds)
{
    struct Case {
        const char* what;
        float (*curve)(float);
        float x;
        float expected;
    };
    // Some expected values can be worked out: J at 0.5 is 0.5 to the sixth power, 0.015625, and
    // beyond 1 it is 1 + x / 100, so 2 gives 1.02. D at 0.185 lies halfway between samples 18 and
    // 19.
    const Case cases[] = {
        {"S middle", SCurve::calculate, 0.5f, 0.5f},
        {"S between samples", SCurve::calculate, 0.505f, 0.511467f},
        {"S below", SCurve::calculate, -0.1f, 0.0f},
        {"S at 1", SCurve::calculate, 1.0f, 1.0f},
        {"S beyond", SCurve::calculate, 7.0f, 1.0f},
        {"S NaN", SCurve::calculate, nan, 0.0f},
        {"J middle", JCurve::calculate, 0.5f, 0.015625f},
        {"J at 1", JCurve::calculate, 1.0f, 1.0f},
        {"J beyond jumps", JCurve::calculate, 2.0f, 1.02f},
        {"J 1.5", JCurve::calculate, 1.5f, 1.015f},
        {"J below", JCurve::calculate, -3.0f, 0.0f},
        {"J NaN", JCurve::calculate, nan, 0.0f},
        {"D halfway 18/19", DecleiningSlopeCurve::calculate, 0.185f, (0.5263579f + 0.5512463f) / 2},
        {"D at 0.5", DecleiningSlopeCurve::calculate, 0.5f, 0.8947369f},
        {"D at 1 is sample 99", DecleiningSlopeCurve::calculate, 1.0f, 0.9989368f},
        {"D beyond", DecleiningSlopeCurve::calculate, 1.0001f, 1.0f},
        {"D below", DecleiningSlopeCurve::calculate, -0.5f, 0.0f},
        {"D NaN", DecleiningSlopeCurve::calculate, nan, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve(c.x), c.expected, 2e-6f) << c.what;
}

TEST(ResponseCurves, SCurveIsSymmetricAndRising)
{
    // Starts below the curve's first value, 0, so that the strict rise also holds for i = 0.
    float last = -1.0f;
    for (int i = 0; i <= 100; ++i) {
        const float x = static_cast<float>(i) / 100.0f;
        EXPECT_NEAR(SCurve::calculate(x) + SCurve::calculate(1.0f - x), 1.0f, 2e-6f) << i;
        EXPECT_GT(SCurve::calculate(x), last) << i;
        last = SCurve::calculate(x);
    }
}

float square(float x) { return x * x; }

TEST(ResponseCurves, CustomCurveCoversItsRangeAndNothingElse)
{
    // 1 / 0.03 is 33.3, so the range is cut into 33 steps of 1 / 33, slightly wider than asked,
    // and the last entry falls exactly on 1. The count is of steps; the table has one entry more.
    CustomCurve curve(square, 0.0f, 1.0f, 0.03f);
    EXPECT_EQ(curve.getCount() + 1, 34);
    EXPECT_FLOAT_EQ(curve.calculate(1.0f, true), 1.0f);
    EXPECT_FLOAT_EQ(curve.calculate(1.0f, false), 1.0f);
    EXPECT_TRUE(std::isnan(curve.calculate(1.01f, false)));
    EXPECT_TRUE(std::isnan(curve.calculate(-0.01f, true)));
    EXPECT_TRUE(std::isnan(curve.calculate(nan, true)));
    // Between entries: the lower entry, or the blend of both.
    const float s = 1.0f / 33.0f;
    EXPECT_FLOAT_EQ(curve.calculate(1.5f * s, false), square(s));
    // The blend of entries 1 and 2 is (1 + 4) / 2 / 1089, about 0.0023, against 1 / 1089 for the
    // lower entry alone.
    EXPECT_NEAR(curve.calculate(1.5f * s, true), (square(s) + square(2 * s)) / 2, 1e-6f);

    // A copy and an assignment build tables of their own.
    CustomCurve copy(curve);
    CustomCurve other(square, -2.0f, 2.0f, 1.0f);
    other = copy;
    // The target had another range and only four steps, so the assignment must replace the range
    // and count along with the table.
    EXPECT_EQ(other.getCount(), 33);
    EXPECT_FLOAT_EQ(other.calculate(0.5f, true), copy.calculate(0.5f, true));
}

TEST(ResponseCurves, CustomCurveChecksReportTheTable)
{
    CustomCurve curve(square, 0.0f, 1.0f, 0.01f);
    EXPECT_LT(curve.testAccuracy(4.0f, true), curve.testAccuracy(4.0f, false));
    std::ostringstream inside;
    EXPECT_TRUE(curve.testBounds(2.0f, 0.0f, 1.0f, inside));
    EXPECT_NE(inside.str().find("All values are within bounds ("), std::string::npos);
    std::ostringstream outside;
    // The squares pass 0.5 from about x = 0.71 on, so the narrower bound must fail.
    EXPECT_FALSE(curve.testBounds(2.0f, 0.0f, 0.5f, outside));
    EXPECT_NE(outside.str().find("BOUNDS CHECK : Failed\n"), std::string::npos);
    EXPECT_NE(outside.str().find(" is out of boundary ("), std::string::npos);
    bool positive = true;
    // The size comes back as the result and the sign through the reference, which starts true so
    // that the change shows.
    EXPECT_FLOAT_EQ(curve.calculateEstimation(-2.5f, positive), 2.5f);
    EXPECT_FALSE(positive);
}

TEST(ResponseCurves, CustomCurveWithADegenerateStepKeepsOneStep)
{
    // None of these steps can divide the range, so a single step spans it. The table then holds
    // just 0 and 1, and the blend at 0.5 is 0.5 instead of the square 0.25.
    for (const float step : {0.0f, -1.0f, nan, 5.0f}) {
        CustomCurve curve(square, 0.0f, 1.0f, step);
        EXPECT_EQ(curve.getCount(), 1) << step;
        EXPECT_NEAR(curve.calculate(0.5f, true), 0.5f, 1e-6f) << step;
    }
}

} // namespace
} // namespace vhtest::ai
