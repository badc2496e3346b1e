#include "base/math/Vector.h"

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
