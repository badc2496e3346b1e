// The wall-clock random helper over a platform generator the test sets.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "base/PlatformRandom.h"
#include "gameobjects/TrueRandom.h"

namespace {

using kelv::TrueRandom;

// Each draw returns next until the test changes it, and draws counts the calls, so a test picks
// the exact generator value and can tell whether one was taken.
class TrueRandomTest : public ::testing::Test {
protected:
    TrueRandomTest()
    {
        kelv::sarn::setPlatformRandomSource([this] {
            ++draws;
            return next;
        });
    }
    // The lambda holds this, so it is replaced before the fixture is gone.
    ~TrueRandomTest() override { kelv::sarn::setPlatformRandomSource({}); }

    int next = 0;
    int draws = 0;
};

TEST_F(TrueRandomTest, DrawsStayInsideTheirRangesAtBothEndsOfTheGenerator)
{
    struct Case {
        int draw;
        float random;
        int zeroToOne;
        int tenToZero;
        int fiveToFive;
        unsigned char byte;
    };
    const Case cases[] = {
        {0, 0.0f, 0, 10, 5, 0},
        {1 << 30, 0.5f, 0, 5, 5, 127},
        {INT_MAX, 0.99999994f, 0, 1, 5, 254},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        next = c.draw;
        EXPECT_FLOAT_EQ(TrueRandom::random(), c.random);
        // The float comparison above tolerates a few units in the last place and would accept 1.0f
        // for the top draw, so the open upper end needs its own check.
        EXPECT_LT(TrueRandom::random(), 1.0f);
        EXPECT_EQ(TrueRandom::between(0, 1), c.zeroToOne);
        // The offset is cut, not the sum: at the top draw -9.99 becomes -9, and 10 - 9 gives 1.
        EXPECT_EQ(TrueRandom::between(10, 0), c.tenToZero) << "cut toward zero";
        EXPECT_EQ(TrueRandom::between(5, 5), c.fiveToFive);
        unsigned char bytes[3] = {9, 9, 9};
        EXPECT_TRUE(TrueRandom::random(bytes, 2));
        EXPECT_EQ(bytes[0], c.byte);
        EXPECT_EQ(bytes[2], 9) << "only count bytes";
    }
    next = INT_MAX;
    // As a float the span rounds to 2^32; times 1 - 2^-24 that is 2^32 - 256, and adding INT_MIN
    // gives 2147483392.
    EXPECT_EQ(TrueRandom::between(INT_MIN, INT_MAX), 2147483392) << "a span past the int range";
    EXPECT_FLOAT_EQ(TrueRandom::between(2.0f, 4.0f), 4.0f);
}

TEST_F(TrueRandomTest, TinyProbabilitiesAreNoWithoutADraw)
{
    EXPECT_FALSE(TrueRandom::doIt(0.0f));
    EXPECT_FALSE(TrueRandom::doIt(0.00001f));
    EXPECT_EQ(draws, 0);
    next = INT_MAX;
    EXPECT_TRUE(TrueRandom::doIt(1.0f));
    next = 1 << 30;
    EXPECT_FALSE(TrueRandom::doIt(0.25f));
    // A draw equal to the probability counts as yes: 2^30 is exactly 0.5.
    EXPECT_TRUE(TrueRandom::doIt(0.5f));
    unsigned char none = 7;
    EXPECT_TRUE(TrueRandom::random(&none, 0));
    EXPECT_TRUE(TrueRandom::random(&none, -3));
    EXPECT_EQ(none, 7);
    EXPECT_TRUE(TrueRandom::initialized()) << "the first draw seeds";
}

} // namespace
