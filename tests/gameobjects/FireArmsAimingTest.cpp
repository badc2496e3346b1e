// The firearm's aim: spread built by shots and lost per input step, the AI's
// extra spread, zooming the view frame by frame, and the kick after a shot.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "FireArmsFixture.h"

namespace vhtest::firearms {
namespace {

class FireArmsAimingTest : public FireArmsTest {
protected:
    FireArmsAimingTest() { rend::renderView = &m_view; }
    ~FireArmsAimingTest() override { rend::renderView = nullptr; }

    // Frame updates of 0.05 s until the weapon stops asking for them.
    std::vector<float> framesOf(FireArms* f)
    {
        std::vector<float> seen;
        for (int frame = 0; frame < 100 && (f->m_flags & sw::OFFrameUpdate) != 0; ++frame) {
            f->handleFrameUpdate(0.05f);
            seen.push_back(m_view.fov);
        }
        return seen;
    }

    FovView m_view;
};

TEST_F(FireArmsAimingTest, SpreadGrowsPerShotAndFallsPerInputStep)
{
    FireArms* f = rifle("spread", {"ObjectTemplate.setMinDev 0.2", "ObjectTemplate.setFireDev 1 0.3 0.1"});
    EXPECT_FLOAT_EQ(f->getTotalSpread(), 0.2f);
    f->Fire(nullptr);
    f->setFireTimer(0.0f);
    f->Fire(nullptr);
    // A shot does not refresh the total; the next input step does.
    EXPECT_FLOAT_EQ(f->getTotalSpread(), 0.2f);
    f->updateDeviation(false);
    EXPECT_FLOAT_EQ(f->getFireSpread(), 0.5f);
    EXPECT_FLOAT_EQ(f->getTotalSpread(), 0.7f);
    EXPECT_FLOAT_EQ(f->getMenuCrossHairRadius(), 0.7f);
    for (int i = 0; i < 6; ++i)
        f->updateDeviation(false);
    EXPECT_EQ(f->getFireSpread(), 0.0f);
    EXPECT_FLOAT_EQ(f->getTotalSpread(), 0.2f);

    // The AI's share counts at once and through one more step, then goes.
    f->setAIDeviation(0.5f);
    EXPECT_FLOAT_EQ(f->getTotalSpread(), 0.7f);
    f->updateDeviation(false);
    EXPECT_FLOAT_EQ(f->getTotalSpread(), 0.7f);
    f->updateDeviation(false);
    EXPECT_FLOAT_EQ(f->getTotalSpread(), 0.2f);
    f->setAIDeviation(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(f->getTotalSpread(), 0.2f);
}

TEST_F(FireArmsAimingTest, ZoomMovesTheViewFrameByFrameAndBack)
{
    FireArms* f = rifle("scope", {"ObjectTemplate.zoomFov 0.4"});
    f->setZoom(true);
    EXPECT_TRUE(f->isZoomed());
    EXPECT_FLOAT_EQ(f->getZoomFov(), 1.2f);
    // 5 radians a second, stopping exactly at the target; the frame after
    // it is reached drops the frame update.
    const std::vector<float> in = framesOf(f);
    const std::vector<float> expectedIn = {0.95f, 0.7f, 0.45f, 0.4f, 0.4f, 0.4f};
    ASSERT_EQ(in.size(), expectedIn.size());
    for (std::size_t i = 0; i < in.size(); ++i)
        EXPECT_NEAR(in[i], expectedIn[i], 1e-5f) << i;
    EXPECT_EQ(f->getFovTarget(), -1.0f);

    f->setZoom(false);
    EXPECT_FALSE(f->isZoomed());
    const std::vector<float> out = framesOf(f);
    ASSERT_FALSE(out.empty());
    EXPECT_FLOAT_EQ(out.back(), 1.2f);

    // In, out and in again before the view is back: the second zoom returns
    // to the first one's goal, not to the momentary view.
    f->setZoom(true);
    f->handleFrameUpdate(0.1f);
    f->setZoom(false);
    f->handleFrameUpdate(0.02f);
    EXPECT_NEAR(m_view.fov, 0.8f, 1e-5f);
    f->setZoom(true);
    EXPECT_FLOAT_EQ(f->getZoomFov(), 1.2f);
    EXPECT_FLOAT_EQ(f->getFovTarget(), 0.4f);

    // A disabled weapon's view jumps back at once.
    framesOf(f);
    f->updateFlags(sw::OFDisabled, 0);
    f->setZoom(false);
    EXPECT_FLOAT_EQ(m_view.fov, 1.2f);
    EXPECT_EQ(f->getFovTarget(), -1.0f);

    // A negative zoom field of view never zooms.
    FireArms* plain = rifle("plain");
    plain->setZoom(true);
    EXPECT_FALSE(plain->isZoomed());
    EXPECT_EQ(plain->getFovTarget(), -1.0f);
}

TEST_F(FireArmsAimingTest, AShotKicksTheWeaponBackAlongItsForwardAxis)
{
    // Carried, as a weapon kicks against what holds it.
    FireArms* mount = rifle("mount");
    FireArms* f = rifle("kick", {"ObjectTemplate.recoilSpeed 10", "ObjectTemplate.recoilSize 2"});
    mount->addChild(f);
    Mat4 rest = Mat4::getIdentity();
    rest.setTranslation(Vec3(1.0f, 2.0f, 3.0f));
    f->setRelativeTransformation(rest);
    f->Fire(nullptr);
    EXPECT_FLOAT_EQ(f->getKickTimeLeft(), 0.314f);
    float deepest = 0.0f;
    int steps = 0;
    for (; steps < 100 && f->getKickTimeLeft() > 0.0f; ++steps) {
        step(f);
        const Vec3 at = f->getRelativeTransformation().getTranslation();
        EXPECT_FLOAT_EQ(at.x, 1.0f);
        EXPECT_FLOAT_EQ(at.y, 2.0f);
        EXPECT_LE(at.z, 3.0f);
        deepest = std::max(deepest, 3.0f - at.z);
    }
    // Back by up to size x 0.025, over 3.14 / speed seconds of steps.
    EXPECT_NEAR(deepest, 0.05f, 0.001f);
    EXPECT_EQ(steps, 10);
    step(f);
    EXPECT_EQ(f->getRelativeTransformation().getTranslation(), Vec3(1.0f, 2.0f, 3.0f));
    mount->removeChild(f);

    // Without a positive kick speed no kick is kept.
    FireArms* still = rifle("still", {"ObjectTemplate.recoilSpeed -1"});
    still->Fire(nullptr);
    step(still);
    EXPECT_EQ(still->getKickTimeLeft(), 0.0f);
}

TEST_F(FireArmsAimingTest, TheChangeLockIsPartOfTheShotCycle)
{
    EXPECT_EQ(rifle("unused", {"ObjectTemplate.roundOfFire 2"})->getTimeToNotAllowChange(), -1.0f);
    EXPECT_FLOAT_EQ(rifle("used", {"ObjectTemplate.timeToNotAllowChange 0.25", "ObjectTemplate.roundOfFire 2"})
                        ->getTimeToNotAllowChange(),
                    0.25f);
}

} // namespace
} // namespace vhtest::firearms
