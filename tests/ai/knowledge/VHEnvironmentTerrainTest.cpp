// The AI's world over the demo level's ground: lines of sight that the
// hill blocks and the plateau leaves open, and the ground's height.
#include <gtest/gtest.h>

#include "ai/framework/VHEnvironment.h"
#include "support/DemoTerrain.h"

namespace vhtest::ai {
namespace {

using kelv::sarn::Pos3;

TEST(VHEnvironmentTerrainTest, TheHillBlocksALineOfSightAndThePlateauDoesNot)
{
    DemoTerrain ground;
    ASSERT_NE(ground.terrain(), nullptr);
    kelv::vh::ai::VHEnvironment world(32, kelv::sarn::Vec2(256.0f, 256.0f));
    EXPECT_NEAR(world.getHeight(40.0f, 40.0f), 12.0f, 0.1f);
    EXPECT_GT(world.getHeight(208.0f, 208.0f), 23.0f);

    const struct {
        const char* name;
        Pos3 from, to;
        bool blocked;
    } lines[] = {
        {"across the hill, 2 m up", {150, 14, 150}, {250, 14, 250}, true},
        {"over the plateau, 2 m up", {20, 14, 20}, {120, 14, 60}, false},
        {"high over the hill", {150, 40, 150}, {250, 40, 250}, false},
    };
    const kelv::vh::ai::IAIEnvironment::AIObjects none;
    for (const auto& l : lines) {
        EXPECT_EQ(world.collideLineWithWorld(l.from, l.to, none, false, 0.0f, false), l.blocked) << l.name;
        EXPECT_EQ(world.collideLineWithWorld(l.to, l.from, none, false, 0.0f, false), l.blocked) << l.name;
    }
    EXPECT_TRUE(world.collideLineWithWorld(Pos3(60, 20, 60), Pos3(70, 5, 70), none, false, 0.0f, false))
        << "down into the plateau";
}

} // namespace
} // namespace vhtest::ai
