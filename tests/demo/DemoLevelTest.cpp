// The demo level hosted in-process: it serves, and its frames run the world.
#include <gtest/gtest.h>

#include "support/DemoLevel.h"
#include "world/IObjectManager.h"

TEST(DemoLevel, ServesTheDemoLevelAndRunsItsSteps)
{
    vhtest::DemoLevel level;
    ASSERT_TRUE(level.installed());
    ASSERT_TRUE(level.serving());
    ASSERT_NE(kelv::sarn::world::objectManager, nullptr);
    EXPECT_NE(kelv::sarn::world::objectManager->getObjectFromNameHash("demo_trooper"), nullptr);
    EXPECT_TRUE(level.step(20));
    EXPECT_EQ(level.setup().getFrameTimer().stepCount(), 20u);
    EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
}
