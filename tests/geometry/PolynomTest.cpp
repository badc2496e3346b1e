/*
 * Checks root finding and arithmetic of a polynomial whose coefficients are stored from the
 * constant term upwards, so that the index is the power.
 */
#include "geometry/Polynom.h"

#include <gtest/gtest.h>

namespace vhtest {
namespace {

using kelv::sarn::Polynom;

TEST(Polynom, FindsTheRealRootsUpToDegreeThreeInTheirOrder)
{
    struct Case {
        std::vector<float> coefficients;
        std::vector<float> roots;
    };
    // {2, -3, 1} is x^2 - 3x + 2 with roots 1 and 2. The order is part of the check: a negative
    // top coefficient gives the larger root first, as 4 - x^2 gives 2 and then -2, and the cubic's
    // roots come in falling order.
    const Case cases[] = {
        {{2, -3, 1}, {1, 2}},
        {{4, 0, -1}, {2, -2}},
        {{1, 2, 1}, {-1}}, // a double root, once
        {{1, 0, 1}, {}},
        {{6, -5, 1, 0}, {2, 3}}, // a zero top coefficient lowers the degree
        {{-6, 11, -6, 1}, {3, 2, 1}},
        {{-1, 0, 0, 1}, {1}},
        {{3, -1.5f}, {2}},
        {{1, 1, 1, 1, 1}, {}},
        {{5}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<float> roots{99.0f}; // appended to, never cleared
        Polynom(c.coefficients).findRoots(roots);
        // One more than expected because of the 99 in front. It is an ASSERT since the loop below
        // indexes by the expected count.
        ASSERT_EQ(roots.size(), c.roots.size() + 1) << c.coefficients.size();
        EXPECT_EQ(roots[0], 99.0f);
        for (std::size_t i = 0; i < c.roots.size(); ++i)
            EXPECT_NEAR(roots[i + 1], c.roots[i], 1e-3f) << c.coefficients.size() << " root " << i;
    }
}

TEST(Polynom, Arithmetic)
{
    EXPECT_EQ(Polynom().evaluate(3), 0.0f);
    // 1 + 2 * 2 + 3 * 4 = 17.
    EXPECT_EQ(Polynom({1, 2, 3}).evaluate(2), 17.0f);
    EXPECT_EQ(Polynom({5}).differentiate().getCoefficients(), std::vector<float>{0});
    EXPECT_EQ(Polynom({1, 2, 3}).differentiate().getCoefficients(), (std::vector<float>{2, 6}));
    Polynom p({1, 1});
    p *= Polynom({-1, 1}); // (1 + x)(x - 1) = x^2 - 1
    EXPECT_EQ(p.getCoefficients(), (std::vector<float>{-1, 0, 1}));
    // The longer operand sets the new length, and the constant terms cancel: -1 + 1 = 0.
    p += Polynom({1, 0, 0, 2});
    EXPECT_EQ(p.getCoefficients(), (std::vector<float>{0, 0, 1, 2}));
    EXPECT_EQ((p * 2).getCoefficients(), (std::vector<float>{0, 0, 2, 4}));
}

} // namespace
} // namespace vhtest
