#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>

#include "base/Random.h"

using namespace kelv::sarn;

namespace {

std::uint64_t referenceStep(std::uint64_t x)
{
    const std::uint64_t m = 0x7FFFFFFF;
    return (x * 24112 % m) * 26143 % m;
}

// One polar pair drawn from g as the generator draws it.
std::pair<float, float> referenceNormalPair(Random& g)
{
    for (;;) {
        const float x = 2.0f * g.getUniform() - 1.0f;
        const float y = 2.0f * g.getUniform() - 1.0f;
        const float s = x * x + y * y;
        if (s > 1.0f || s == 0.0f)
            continue;
        const float f = std::sqrt(-2.0f * std::log(s) / s);
        return {x * f, y * f};
    }
}

// Leaves the process-wide spare normal value empty, whatever ran before.
void drainNormalSpare()
{
    Random probe(99);
    const std::int32_t before = probe.getSeed();
    probe.getNormal();
    if (probe.getSeed() != before)
        probe.getNormal(); // a new pair was drawn: take its spare
}

} // namespace

TEST(Random, NormalIsPolarWithOneSpareForTheWholeProcess)
{
    for (std::int32_t seed : {1, 4242, 777777, Random::c_defaultSeed}) {
        drainNormalSpare();
        Random g(seed);
        Random ref = g;
        const auto [first, second] = referenceNormalPair(ref);
        EXPECT_EQ(g.getNormal(), first) << seed;
        EXPECT_EQ(g.getSeed(), ref.getSeed()) << "two steps per try";

        // The spare is handed to the next draw, even from another generator,
        // without a step.
        Random other(5);
        EXPECT_EQ(other.getNormal(), second) << seed;
        EXPECT_EQ(other.getSeed(), 5);
        EXPECT_EQ(g.getSeed(), ref.getSeed());
    }
}

TEST(Random, SequenceMatchesWideReference)
{
    // Seeds at the edges of the state range, and ones that must be reduced.
    const struct {
        std::int32_t seed;
        std::uint64_t state; // what the generator starts from
    } cases[] = {
        {Random::c_defaultSeed, 1973272912},
        {1, 1},
        {0x7FFFFFFE, 0x7FFFFFFE},
        {12345, 12345},
        {0, 1973272912},          // 0 is a fixed point
        {0x7FFFFFFF, 1973272912}, // so is the modulus itself
        {-1, 0xFFFFFFFFull % 0x7FFFFFFF},
    };
    for (const auto& c : cases) {
        Random r(c.seed);
        std::uint64_t ref = c.state;
        for (int i = 0; i < 20000; ++i) {
            ref = referenceStep(ref);
            const std::int32_t raw = r.getRaw();
            ASSERT_EQ(static_cast<std::uint64_t>(raw), ref) << "seed " << c.seed << " step " << i;
            ASSERT_GT(raw, 0);
        }
    }
    EXPECT_EQ(Random().getSeed(), Random::c_defaultSeed);
}

TEST(Random, UniformMappingAndCopiesShareTheSequence)
{
    EXPECT_FLOAT_EQ(Random::toUniform(0x7FFFFFFE), 1.0f);
    EXPECT_FLOAT_EQ(Random::toUniform(1), 2.0f / 16777216.0f);
    EXPECT_FLOAT_EQ(Random::toUniform(0x80), 2.0f / 16777216.0f); // (1 | 1) + 1

    Random a(777);
    Random b = a;
    for (int i = 0; i < 1000; ++i) {
        const float u = a.getUniform();
        ASSERT_EQ(u, Random::toUniform(b.getRaw()));
        ASSERT_GT(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
}

TEST(Random, ContinuousDistributions)
{
    Random r(4242);
    Random ref = r;
    EXPECT_EQ(r.getContinuousRandom(CRD_NONE, 3.5f, 9.0f), 3.5f);
    EXPECT_EQ(r.getContinuousRandom(static_cast<ContRandDist>(7), 3.5f, 9.0f), 0.0f);
    EXPECT_EQ(r.getSeed(), ref.getSeed()) << "constant kinds draw nothing";

    EXPECT_FLOAT_EQ(r.getContinuousRandom(CRD_UNIFORM, 2.0f, 6.0f), 2.0f + 4.0f * ref.getUniform());
    EXPECT_FLOAT_EQ(r.getContinuousRandom(CRD_EXPONENTIAL, 1.5f, 0.0f), -1.5f * std::log(ref.getUniform()));
    drainNormalSpare();
    EXPECT_FLOAT_EQ(r.getContinuousRandom(CRD_NORMAL, 10.0f, 2.0f), 10.0f + 2.0f * referenceNormalPair(ref).first);

    // The normal draw is centred and of unit spread.
    double sum = 0, sumSq = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const double v = r.getNormal();
        ASSERT_TRUE(std::isfinite(v));
        sum += v;
        sumSq += v * v;
    }
    EXPECT_NEAR(sum / n, 0.0, 0.05);
    EXPECT_NEAR(sumSq / n, 1.0, 0.05);
}
