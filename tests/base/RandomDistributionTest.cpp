/*
 * Checks random values described by a kind, two numbers a and b and a sign flag, written as
 * kind/a/b/flag. Draws are compared with the same formula applied to a copy of the generator,
 * including how far each draw moves it. Reading goes field by field into the existing object and
 * stops at the first bad one, so earlier fields are already changed when it fails; the tests start
 * from known values to show which fields were reached.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

#include "base/RandomDistribution.h"

using namespace kelv::sarn;

namespace {

// Returns the object even when the read fails and hides the stream state, so tests that need the
// outcome use a stream of their own.
RandomDistribution fromText(const std::string& text, RandomDistribution d = {})
{
    std::istringstream in(text);
    in >> d;
    return d;
}

std::string toText(const RandomDistribution& d)
{
    std::ostringstream out;
    out << d;
    return out.str();
}

} // namespace

TEST(RandomDistribution, DrawsFollowTheKindAndTheSignFlag)
{
    // expected computes the draw from a copy of the generator; steps is how
    // many raw numbers the draw takes. (The normal kind is the generator's.)
    const struct {
        const char* text;
        int steps;
        std::function<float(Random&)> expected;
    } cases[] = {
        {"CRD_NONE/5/0/0", 0, [](Random&) { return 5.0f; }},
        {"CRD_NONE/5/0/1", 1, [](Random& g) { return g.getUniform() <= 0.5f ? -5.0f : 5.0f; }},
        {"CRD_UNIFORM/1/1/0", 1, [](Random& g) { return 1.0f + 0.0f * g.getUniform(); }},
        {"CRD_UNIFORM/0.5/2/0", 1, [](Random& g) { return 0.5f + 1.5f * g.getUniform(); }},
        {"CRD_UNIFORM/2/-2/1", 2,
         [](Random& g) {
             // The value takes the first number and the sign the second; in the other order the
             // results would differ. b may lie below a, here with a width of -4.
             const float x = 2.0f - 4.0f * g.getUniform();
             return g.getUniform() <= 0.5f ? -x : x;
         }},
        {"CRD_EXPONENTIAL/2/0/0", 1, [](Random& g) { return -2.0f * std::log(g.getUniform()); }},
    };
    for (const auto& c : cases) {
        const RandomDistribution d = fromText(c.text);
        for (std::int32_t seed : {1, 1234, 99999, 0x7FFFFFFE}) {
            Random g(seed);
            // A separate copy, so working out the expected value does not move the generator under
            // test.
            Random ref = g;
            const float value = d.getValue(g);
            const float expected = c.expected(ref);
            // Compared exactly, so even a rearranged formula that rounds differently fails here.
            EXPECT_EQ(value, expected) << c.text << " seed " << seed;
            // Replays the stated number of raw steps from the same seed. This catches a draw with
            // the right value that takes too many or too few numbers: CRD_UNIFORM/1/1/0 can only
            // give 1, yet must take one.
            Random stepped(seed);
            for (int i = 0; i < c.steps; ++i)
                stepped.getRaw();
            EXPECT_EQ(g.getSeed(), stepped.getSeed()) << c.text;
            EXPECT_EQ(g.getSeed(), ref.getSeed()) << c.text;
        }
    }
}

TEST(RandomDistribution, DrawBoundsOverManyDraws)
{
    const RandomDistribution exponential = fromText("CRD_EXPONENTIAL/2/0/0");
    const RandomDistribution uniform = fromText("CRD_UNIFORM/3/5/0");
    const RandomDistribution signedNone = fromText("CRD_NONE/5/0/1");
    Random g(31337);
    int negative = 0;
    for (int i = 0; i < 20000; ++i) {
        const float e = exponential.getValue(g);
        ASSERT_GE(e, 0.0f);
        // The smallest u gives the largest draw: -2 * ln(2^-23) is about 31.9. The factor 1.0001
        // leaves room for rounding.
        ASSERT_LE(e, 2.0f * 23.0f * std::log(2.0f) * 1.0001f); // u never below 2^-23
        const float u = uniform.getValue(g);
        // The smallest u adds 2 * 2^-23 to 3, which is exactly one float step there, so the result
        // still lies above a.
        ASSERT_GT(u, 3.0f) << "a itself is never drawn";
        ASSERT_LE(u, 5.0f);
        const float s = signedNone.getValue(g);
        ASSERT_EQ(std::fabs(s), 5.0f);
        negative += s < 0;
    }
    // Half of 20000 draws should be negative. The standard deviation is about 71, so 400 is a wide
    // margin, and the fixed seed makes each run give the same count.
    EXPECT_NEAR(negative, 10000, 400);

    // The default value always yields 1 and draws nothing.
    const RandomDistribution d;
    const std::int32_t before = g.getSeed();
    EXPECT_EQ(d.getValue(g), 1.0f);
    EXPECT_EQ(g.getSeed(), before);
    // Drawing from g leaves the generator inside the object alone.
    EXPECT_EQ(d.generator.getSeed(), Random::c_defaultSeed);
}

TEST(RandomDistribution, TextRoundTrip)
{
    EXPECT_EQ(toText(fromText("CRD_UNIFORM/0.5/2/0")), "CRD_UNIFORM/0.5/2/0");
    EXPECT_EQ(toText(RandomDistribution{}), "CRD_NONE/1/0/0");
    RandomDistribution odd;
    // A kind outside the named ones is written as CRD_NONE, with a and b unchanged.
    odd.type = static_cast<ContRandDist>(9);
    EXPECT_EQ(toText(odd), "CRD_NONE/1/0/0");

    // Very small, large and negative numbers must come back exactly, so the text has to carry
    // enough digits for a float.
    RandomDistribution samples[4];
    samples[0] = {CRD_NONE, -7.25f, 0.0f, true, {}};
    samples[1] = {CRD_UNIFORM, 0.125f, 1e-5f, false, {}};
    samples[2] = {CRD_EXPONENTIAL, 123456.0f, -3.0f, true, {}};
    samples[3] = {CRD_NORMAL, -0.001f, 2.5e7f, false, {}};
    for (const RandomDistribution& d : samples) {
        std::istringstream in(toText(d));
        // Starts with 9 in both numbers, so one that was not read would show.
        RandomDistribution back = fromText("CRD_NORMAL/9/9/1");
        ASSERT_TRUE(in >> back) << toText(d);
        EXPECT_EQ(back.type, d.type);
        EXPECT_EQ(back.a, d.a);
        EXPECT_EQ(back.b, d.b);
        EXPECT_EQ(back.randomSign, d.randomSign);
    }
}

TEST(RandomDistribution, BadFieldsKeepTheirValues)
{
    const RandomDistribution before = {CRD_NORMAL, 7.0f, 8.0f, true, {}};
    // Tests the length limit of the kind. 63 characters are read as an unknown kind and reading
    // goes on to the numbers; with 70 it ends after the kind, leaving 7 and 8.
    const std::string longKind(70, 'X');
    // Later fields keep the values of before once one is bad: CRD_UNIFORM/1/x/0 sets a to 1, but b
    // stays 8 and the flag stays true although a 0 follows. An unknown or empty kind becomes
    // CRD_NONE instead of keeping the old one, and an unknown one does not by itself fail the
    // read.
    const struct {
        std::string text;
        ContRandDist type;
        float a, b;
        bool flag;
        bool readsWhole;
    } cases[] = {
        {"CRD_UNIFORM/1/2", CRD_UNIFORM, 1, 2, true, false},
        {"CRD_UNIFORM/1/2/0", CRD_UNIFORM, 1, 2, false, true},
        {"5/0/0/0", CRD_NONE, 0, 0, false, true}, // the first field is always the kind
        {"crd_uniform/3/4/0", CRD_NONE, 3, 4, false, true},
        {"CRD_EXPONENTIAL", CRD_EXPONENTIAL, 7, 8, true, false},
        {"", CRD_NONE, 7, 8, true, false},
        {"CRD_UNIFORM/nan/2/0", CRD_UNIFORM, 7, 8, true, false},
        {"CRD_UNIFORM/1/inf/0", CRD_UNIFORM, 1, 8, true, false},
        {"CRD_UNIFORM/1/1e39/0", CRD_UNIFORM, 1, 8, true, false},
        {"CRD_UNIFORM/1/x/0", CRD_UNIFORM, 1, 8, true, false},
        {"CRD_UNIFORM/1/2/7", CRD_UNIFORM, 1, 2, true, false},
        {"CRD_UNIFORM/1/2/junk", CRD_UNIFORM, 1, 2, true, false},
        {" CRD_UNIFORM /1,2;0", CRD_UNIFORM, 1, 2, false, true}, // any separator after the first
        {longKind + "/1/2/0", CRD_NONE, 7, 8, true, false},
        {std::string(63, 'Y') + "/1/2/0", CRD_NONE, 1, 2, false, true},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        RandomDistribution d = before;
        const bool whole = static_cast<bool>(in >> d);
        EXPECT_EQ(d.type, c.type) << c.text;
        EXPECT_EQ(d.a, c.a) << c.text;
        EXPECT_EQ(d.b, c.b) << c.text;
        EXPECT_EQ(d.randomSign, c.flag) << c.text;
        EXPECT_EQ(whole, c.readsWhole) << c.text;

        // The console codec reads the same way into its slot.
        RandomDistribution slot = before;
        ConsoleCodec<RandomDistribution>::read(c.text, slot);
        // Compared as text, which covers the kind, both numbers and the flag.
        EXPECT_EQ(toText(slot), toText(d)) << c.text;
    }
}

TEST(RandomDistribution, KindNamesAreCaseSensitive)
{
    // A name must match as a whole word: a space ends it, so CRD_NORMAL with more text after it
    // counts, while CRD_NORMALX does not. A number is no name either.
    const struct {
        const char* text;
        ContRandDist kind;
    } cases[] = {
        {"CRD_NONE", CRD_NONE},          {"CRD_UNIFORM", CRD_UNIFORM}, {"CRD_EXPONENTIAL", CRD_EXPONENTIAL},
        {"CRD_NORMAL  rest", CRD_NORMAL}, {"crd_normal", CRD_NONE},    {"CRD_NORMALX", CRD_NONE},
        {"3", CRD_NONE},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        // Starts from a kind other than CRD_NONE, so the fallback for unknown names must really be
        // written.
        ContRandDist kind = CRD_UNIFORM;
        in >> kind;
        EXPECT_EQ(kind, c.kind) << c.text;
        std::ostringstream out;
        out << c.kind;
        std::istringstream back(out.str());
        back >> kind;
        EXPECT_EQ(kind, c.kind);
    }
}
