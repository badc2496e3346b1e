/*
 * Checks curves of samples 0 to 100 with linear segments between keys, their text form of
 * index/value entries joined by |, and the four-component version built from them. Reading starts
 * from fresh curves of default 1 and replaces the target only when the text is acceptable, which
 * both the stream readers and the ConsoleCodec path must keep to. toText and fromText carry the
 * single curves through the stream functions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "base/OverTimeDistribution.h"
#include "base/OverTimeVec4Distribution.h"

using namespace kelv::sarn;

namespace {

std::string toText(const OverTimeDistribution& c)
{
    std::ostringstream out;
    out << c;
    return out.str();
}

bool fromText(const std::string& text, OverTimeDistribution& c)
{
    std::istringstream in(text);
    return readOverTimeDistribution(in, c);
}

} // namespace

TEST(OverTimeDistribution, KeysAreJoinedLinearlyAndTheEndStaysFlat)
{
    OverTimeDistribution c(0.0f);
    c.setKey(50, 1.0f);
    for (int i = 0; i <= 100; ++i)
        EXPECT_FLOAT_EQ(c.getSample(i), i <= 50 ? i / 50.0f : 1.0f) << i;
    // The default is not part of the text: read back, this curve would start at 1 instead of 0.
    EXPECT_EQ(toText(c), "50/1");

    // Sample 0 starts the first segment even when it is no key.
    OverTimeDistribution ramp(0.0f);
    ramp.setKey(100, 4.0f);
    EXPECT_FLOAT_EQ(ramp.sample(0.25f), 1.0f);
    EXPECT_FLOAT_EQ(ramp.sample(0.5f), 2.0f);
    EXPECT_FLOAT_EQ(ramp.sample(1.0f), 4.0f);
    // Falls halfway between sample 25, which is 1.0, and sample 26, which is 1.04.
    EXPECT_NEAR(ramp.sample(0.255f), 1.02f, 1e-5f);
    // Outside 0..1 the ends hold.
    EXPECT_EQ(ramp.sample(-0.5f), 0.0f);
    EXPECT_EQ(ramp.sample(7.0f), 4.0f);
    // NaN has no place on the curve and is answered with the first sample.
    EXPECT_EQ(ramp.sample(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(ramp.sample(std::numeric_limits<float>::infinity()), 4.0f);

    // Several keys: each segment between its own ends, which keep their values.
    OverTimeDistribution steps(2.0f);
    steps.setKey(20, 0.0f);
    steps.setKey(70, 0.3f);
    // Set after 70 though it lies before it: the new key splits the segment from 20 to 70.
    steps.setKey(30, 5.0f);
    EXPECT_FLOAT_EQ(steps.getSample(0), 2.0f);
    EXPECT_FLOAT_EQ(steps.getSample(10), 1.0f);
    EXPECT_EQ(steps.getSample(30), 5.0f);
    // Halfway from 5 at 30 to 0.3 at 70: (5 + 0.3) / 2 = 2.65.
    EXPECT_FLOAT_EQ(steps.getSample(50), 2.65f);
    EXPECT_EQ(steps.getSample(70), 0.3f);
    EXPECT_EQ(steps.getSample(100), 0.3f);
    EXPECT_EQ(toText(steps), "20/0|30/5|70/0.3");
}

TEST(OverTimeDistribution, ClearingAndRefusedKeys)
{
    OverTimeDistribution c(3.0f);
    c.setKey(0, 1.0f);
    c.setKey(40, 9.0f);
    c.setKey(100, 5.0f);
    const OverTimeDistribution keyed = c;

    // Out-of-range indexes and values that are not finite change nothing.
    for (int index : {-1, 101, 1 << 20})
        c.setKey(index, 7.0f);
    c.setKey(10, std::numeric_limits<float>::quiet_NaN());
    c.setKey(10, -std::numeric_limits<float>::infinity());
    // A bad range is refused as a whole, not clamped. Clamping would drop the key at 0 for -1 to
    // 5, and those at 40 and 100 for 5 to 101.
    for (auto [first, last] : {std::pair{60, 40}, {-1, 5}, {5, 101}})
        c.clearKeys(first, last);
    EXPECT_EQ(c, keyed);

    c.clearKeys(30, 50); // drops the key at 40: 0 to 100 is one segment
    EXPECT_FALSE(c.isKey(40));
    EXPECT_TRUE(c.isKey(0));
    // Halfway from 1 at 0 to 5 at 100.
    EXPECT_FLOAT_EQ(c.getSample(50), 3.0f);

    c.clearKeys(0, 100);
    EXPECT_EQ(c, OverTimeDistribution(3.0f));
    EXPECT_EQ(toText(c), "");
}

TEST(OverTimeDistribution, TextReadsIntoAFreshCurveOfDefaultOne)
{
    OverTimeDistribution c(0.0f);
    c.setKey(60, 8.0f);
    ASSERT_TRUE(fromText("0/0|100/1", c));
    EXPECT_EQ(c.getDefaultValue(), 1.0f);
    for (int i = 0; i <= 100; ++i)
        EXPECT_FLOAT_EQ(c.getSample(i), i / 100.0f);
    // The key set before the read is gone, so reading replaces keys and does not merge them.
    EXPECT_FALSE(c.isKey(60));

    ASSERT_TRUE(fromText("", c));
    EXPECT_EQ(c, OverTimeDistribution(1.0f));

    // An index outside 0..100 skips that entry only; trailing text ends the list.
    ASSERT_TRUE(fromText("200/5|10/3|-4/2 rest", c));
    EXPECT_EQ(toText(c), "10/3");

    // Round trip of a curve of default 1.
    OverTimeDistribution keyed(1.0f);
    keyed.setKey(0, -2.5f);
    keyed.setKey(33, 0.125f);
    keyed.setKey(99, 1234.5f);
    ASSERT_TRUE(fromText(toText(keyed), c));
    EXPECT_EQ(c, keyed);
}

TEST(OverTimeDistribution, UnreadableTextLeavesTheCurve)
{
    OverTimeDistribution keyed(1.0f);
    keyed.setKey(25, 4.0f);
    // Some entries start well and still fail as a whole: 0/0|x has a good first pair, 0/0|
    // promises another entry after the bar, and 1e39 is beyond the range of float.
    for (const char* text : {"abc", "10", "10/", "10/x", "10/nan", "10/inf", "10/1e39", "0/0|x", "0/0|", "5/1|7"}) {
        OverTimeDistribution c = keyed;
        EXPECT_FALSE(fromText(text, c)) << text;
        EXPECT_EQ(c, keyed) << text;
        ConsoleCodec<OverTimeDistribution>::read(text, c);
        EXPECT_EQ(c, keyed) << text;
    }
}

TEST(OverTimeVec4Distribution, TextHasOneEntryPerKeyedIndex)
{
    OverTimeVec4Distribution colour(Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    colour.x.setKey(50, 1.0f);
    colour.w.setKey(100, 0.0f);
    std::ostringstream out;
    out << colour;
    // At 50 the other components give their interpolated samples.
    EXPECT_EQ(out.str(), "50/1/0/0/0.5|100/1/0/0/0");

    std::istringstream in(out.str());
    OverTimeVec4Distribution back(Vec4(5.0f, 5.0f, 5.0f, 5.0f));
    ASSERT_TRUE(readOverTimeVec4Distribution(in, back));
    // Both entries set keys in all four components of fresh default-1 curves.
    for (const OverTimeDistribution* part : {&back.x, &back.y, &back.z, &back.w}) {
        EXPECT_EQ(part->getDefaultValue(), 1.0f);
        EXPECT_TRUE(part->isKey(50) && part->isKey(100));
        EXPECT_FALSE(part->isKey(0));
    }
    // w runs from 0.5 at 50 to 0 at 100, so 75 gives 0.25. x now starts from the default 1 and is
    // flat up to 50, where the curve that was written gave 0.5 at 25.
    EXPECT_FLOAT_EQ(back.w.getSample(75), 0.25f);
    EXPECT_FLOAT_EQ(back.x.getSample(25), 1.0f);

    std::ostringstream again;
    again << back;
    EXPECT_EQ(again.str(), out.str());

    const OverTimeVec4Distribution kept = back;
    for (const char* text : {"10/1/2/3", "10/1/2/3/x", "10/1/2/3/nan", "junk"}) {
        ConsoleCodec<OverTimeVec4Distribution>::read(text, back);
        EXPECT_EQ(back, kept) << text;
    }
    // Empty text is a valid list without keys and resets all four curves, unlike the unreadable
    // texts above.
    ConsoleCodec<OverTimeVec4Distribution>::read("", back);
    EXPECT_EQ(back, OverTimeVec4Distribution(Vec4(1.0f, 1.0f, 1.0f, 1.0f)));
}
