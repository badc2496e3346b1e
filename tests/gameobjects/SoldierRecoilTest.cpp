#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "gameobjects/SoldierRecoil.h"

using namespace kelv::sarn;
using namespace kelv::vh::gameobjects;

TEST(SoldierRecoil, SequenceKicksThenSwingsBack)
{
    // A base of 2 counted down from 20: the kick against the base, then back.
    std::vector<float> steps;
    for (int counter = c_recoilStepsGoingBack; counter >= 1; --counter)
        steps.push_back(2.0f * recoilTableEntry(true, counter));
    const std::vector<float> expected = {-0.4f, -0.32f, -0.26f, -0.2f, -0.14f, -0.1f, -0.06f, -0.02f,
                                         0.02f, 0.06f,  0.1f,   0.14f, 0.18f,  0.24f, 0.24f,  0.18f,
                                         0.14f, 0.1f,   0.06f,  0.04f};
    ASSERT_EQ(steps.size(), expected.size());
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_FLOAT_EQ(steps[i], expected[i]) << "step " << i;

    // Without going back: 8 steps, all against the base.
    for (int counter = c_recoilStepsKickOnly; counter >= 1; --counter)
        EXPECT_LT(recoilTableEntry(false, counter), 0.0f) << counter;
    EXPECT_FLOAT_EQ(recoilTableEntry(false, 8), -0.2f);

    // Counters past the table in use (the network carries up to 31) count as 0.
    for (auto [goBack, counter] : {std::pair{true, 21}, {true, 31}, {true, -1}, {false, 9}, {false, 20}})
        EXPECT_EQ(recoilTableEntry(goBack, counter), 0.0f) << goBack << " " << counter;
}

TEST(SoldierRecoil, BasesAreSeededByTheInputIndex)
{
    RandomDistribution up;
    std::istringstream("CRD_UNIFORM/0.5/2/0") >> up;
    RandomDistribution leftRight;
    std::istringstream("CRD_UNIFORM/1/3/1") >> leftRight;

    for (std::uint32_t index : {0u, 1u, 1234u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        const RecoilBases a = drawRecoilBases(index, up, leftRight);
        const RecoilBases b = drawRecoilBases(index, up, leftRight);
        EXPECT_EQ(a.pitch, b.pitch);
        EXPECT_EQ(a.yaw, b.yaw);

        // The seed is the index advanced by one generator step; pitch is drawn first.
        Random g(static_cast<std::int32_t>(index & 0x7FFFFFFF));
        g.getRaw();
        EXPECT_EQ(a.pitch, up.getValue(g)) << index;
        EXPECT_EQ(a.yaw, leftRight.getValue(g)) << index;
        EXPECT_GT(a.pitch, 0.5f);
        EXPECT_LE(a.pitch, 2.0f);
        EXPECT_GE(std::abs(a.yaw), 1.0f);
    }
    // The generator of index 0 is not stuck at 0.
    Random g = recoilGenerator(0);
    EXPECT_NE(g.getRaw(), g.getRaw());
    EXPECT_NE(drawRecoilBases(1, up, leftRight).pitch, drawRecoilBases(2, up, leftRight).pitch);
}
