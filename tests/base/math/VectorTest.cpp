/*
 * Checks the vector types: memory layout, text output and input, normalising with its result
 * codes, basis building and arithmetic. Output joins components with a slash and input accepts
 * what output writes, though the stream's precision limits how many digits survive.
 */
#include "MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

using namespace kelv::sarn;

namespace {

template <class V>
std::string toText(const V& v)
{
    std::ostringstream os;
    os << v;
    return os.str();
}

} // namespace

TEST(VectorTest, LayoutIsPlainFloats)
{
    // Exact sizes rule out padding or hidden members, and trivial copying allows bytewise copies.
    // A violation stops the build.
    static_assert(sizeof(Vec2) == 8);
    static_assert(sizeof(Vec3) == 12);
    static_assert(sizeof(Vec4) == 16);
    static_assert(std::is_trivially_copyable_v<Vec3>);
}

TEST(VectorTest, WritesComponentsJoinedBySlash)
{
    EXPECT_EQ(toText(Vec3(1, 2, 3)), "1/2/3");
    EXPECT_EQ(toText(Vec2(-0.5f, 1e6f)), "-0.5/1e+06");
    EXPECT_EQ(toText(Vec4(1, 2.25f, 3, 4)), "1/2.25/3/4");
    EXPECT_EQ(toText(Vec3(1.0f / 3.0f, 0, 0)), "0.333333/0/0");
    EXPECT_EQ(toText(BaseVector3<unsigned>(1, 2, 3)), "1/2/3");

    // Formatting set on the stream must apply to each component, not just the first.
    std::ostringstream fixed;
    fixed.setf(std::ios::fixed);
    fixed.precision(2);
    fixed << Vec2(1.5f, 2);
    EXPECT_EQ(fixed.str(), "1.50/2.00");
}

TEST(VectorTest, ReadsAnySeparator)
{
    struct Case {
        const char* text;
        Vec3 expected;
    };
    const Case cases[] = {
        {"1/2/3", {1, 2, 3}},
        {"1,2,3", {1, 2, 3}},
        {" 1 / 2 /3", {1, 2, 3}},
        {"1e+06/-2.5/0", {1e6f, -2.5f, 0}},
        {"0a45b7", {0, 45, 7}},
    };
    // Whitespace may surround numbers, and a single character of any kind, even a letter, is
    // consumed between them. Skipping two would read "10/20" below as 10 and 0.
    for (const Case& c : cases) {
        std::istringstream is(c.text);
        Vec3 v;
        is >> v;
        EXPECT_FALSE(is.fail()) << c.text;
        EXPECT_EQ(v, c.expected) << c.text;
    }

    std::istringstream is2("10/20");
    Vec2 v2;
    is2 >> v2;
    EXPECT_EQ(v2, Vec2(10, 20));

    std::istringstream is4("1/2/3/4");
    Vec4 v4;
    is4 >> v4;
    EXPECT_EQ(v4, Vec4(1, 2, 3, 4));
}

// Reading stops at the first bad component: in "1/x/3" the 3 is never reached, so z stays 9. A
// failed stream extraction can itself store 0, or the largest float for 1e99, so neither may reach
// the vector.
TEST(VectorTest, FailedComponentKeepsItsValue)
{
    struct Case {
        const char* text;
        Vec3 expected;
    };
    // Starting value (7, 8, 9) each time.
    const Case cases[] = {
        {"abc", {7, 8, 9}},
        {"1/x/3", {1, 8, 9}},
        {"1/2", {1, 2, 9}},
        {"1/2/", {1, 2, 9}},
        {"1", {1, 8, 9}},
        {"1/2/1e99", {1, 2, 9}},
    };
    for (const Case& c : cases) {
        std::istringstream is(c.text);
        Vec3 v(7, 8, 9);
        is >> v;
        EXPECT_TRUE(is.fail()) << c.text;
        EXPECT_EQ(v, c.expected) << c.text;
    }
}

TEST(VectorTest, NormalizeThresholdsAndCodes)
{
    struct Case {
        Vec3 in;
        int code;
        Vec3 out;
    };
    const float nearOne = 1.0f + 5e-8f; // squared length within 2^-23 of 1
    const Case cases[] = {
        {{nearOne, 0, 0}, 0, {nearOne, 0, 0}}, // left exactly as it is
        {{3, 0, 4}, 0, {0.6f, 0, 0.8f}},
        {{0, 0.001f, 0}, 0, {0, 1, 0}},        // squared 1e-6: still long enough
        {{0, 0.0003f, 0}, -20001, {0, 0, 0}}, // squared 9e-8: too short
        {{0, 0, 0}, -20001, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // A vector that is too short is set to zero as well as reported: 0.0003 left in place
        // would fail the 1e-6 tolerance.
        Vec3 v = c.in;
        EXPECT_EQ(v.normalize(), c.code) << c.in;
        EXPECT_TRUE(kelv::sarn::test::vecNear(v, c.out, 1e-6f)) << c.in;
    }
    // A planar vector counts as zero only far below that.
    Vec2 v2(0.0003f, 0);
    EXPECT_EQ(v2.normalize(), 0);
    EXPECT_FLOAT_EQ(v2.x, 1.0f);
    Vec2 tiny(1e-8f, 0);
    EXPECT_EQ(tiny.normalize(), -20001);
    EXPECT_EQ(tiny, Vec2(0, 0));
}

TEST(VectorTest, OrthonormalBasisAroundTheFirstAxis)
{
    Vec3 a(0, 0, 2), b(0.3f, 1, 0.2f), c;
    // a only gets unit length. b loses its part along a and becomes (0.3, 1, 0) / 1.044, and c is
    // a x b, about (-0.958, 0.287, 0).
    EXPECT_EQ(makeOrthonormalBasis(a, b, c), 0);
    EXPECT_TRUE(kelv::sarn::test::vecNear(a, Vec3(0, 0, 1)));
    EXPECT_NEAR(dot(a, b), 0.0f, 1e-6f);
    EXPECT_NEAR(b.length(), 1.0f, 1e-6f);
    EXPECT_TRUE(kelv::sarn::test::vecNear(c, cross(a, b)));

    Vec3 a2(0, 0, 2), b2(0.3f, 1, 0.2f), c2;
    EXPECT_EQ(c2.makeOrthonormalBasis(a2, b2), 0);
    // The member form must give exactly the same third axis as the free function.
    EXPECT_EQ(c2, c);

    // q is twice p, so the two span no plane. A zero first axis below fails with the same code.
    Vec3 p(1, 1, 0), q(2, 2, 0), r;
    EXPECT_EQ(makeOrthonormalBasis(p, q, r), -20003);
    Vec3 zero, other(1, 0, 0);
    EXPECT_EQ(makeOrthonormalBasis(zero, other, r), -20003);
}

TEST(VectorTest, Arithmetic)
{
    const Vec3 a(1, 2, 3), b(4, 6, 3);
    EXPECT_EQ(cross(Vec3(1, 0, 0), Vec3(0, 1, 0)), Vec3(0, 0, 1));
    EXPECT_EQ(cross(a, b), Vec3(2 * 3 - 3 * 6, 3 * 4 - 1 * 3, 1 * 6 - 2 * 4));
    EXPECT_FLOAT_EQ(dot(a, b), 25.0f);
    // The difference is (3, 4, 0), so the distance is 5.
    EXPECT_FLOAT_EQ(distanceSqr(a, b), 25.0f);
    EXPECT_FLOAT_EQ(distance(a, b), 5.0f);
    EXPECT_EQ(2.0f * a, Vec3(2, 4, 6));
    EXPECT_EQ(componentWiseMult(a, b), Vec3(4, 12, 9));
    EXPECT_EQ(componentWiseDiv(b, a), Vec3(4, 3, 1));
    // A quarter of the way: 0 + 0.25 * 4 = 1 and 10 + 0.25 * 10 = 12.5.
    EXPECT_EQ(interpolate(Vec2(0, 10), Vec2(4, 20), 0.25f), Vec2(1, 12.5f));
    EXPECT_EQ(interpolate(a, b, 1.0f), b);

    Vec4 v;
    v.set(1, 2, 3, 4);
    v += Vec4(1, 1, 1, 1);
    v -= Vec4(0, 0, 0, 2);
    EXPECT_EQ(v, Vec4(2, 3, 4, 3));
}
