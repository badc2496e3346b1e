// The firearm's trigger logic: fire and alternate-fire messages, fire-once
// and alt-fire-once presses, selection, delayed, automatic and charged
// shots, staying awake, and the readiness checks.
#include <cmath>

#include <gtest/gtest.h>

#include "FireArmsFixture.h"

namespace vhtest::firearms {
namespace {

// These are message numbers, not the input numbers a template's inputFire holds: the fire message
// is 6, while a fresh template's inputFire reads 8.
constexpr sw::TemplateMessage c_fire{6};
constexpr sw::TemplateMessage c_altFire{7};
constexpr sw::TemplateMessage c_reload{9};
constexpr sw::TemplateMessage c_selected{22};

// Installs m_view as the global render view and clears the pointer before m_view is destroyed, so
// that nothing later reads a dead view. A test holds a trigger by sending its message before each
// update, and lets go by running an update with no message before it.
class FireArmsInputTest : public FireArmsTest {
protected:
    FireArmsInputTest() { rend::renderView = &m_view; }
    ~FireArmsInputTest() override { rend::renderView = nullptr; }

    // The game server's part of a simulation step: the held input's
    // message, then the weapon's update.
    static void hold(FireArms* f, sw::TemplateMessage message, int steps)
    {
        for (int i = 0; i < steps; ++i) {
            f->handleMessage(message, nullptr);
            step(f);
        }
    }
    float lastLaunchSpeed() const
    {
        // A length is at least 0, so -1 for "nothing launched" cannot pass for a real speed.
        const Launches l = launchedFrom(m_spawner);
        return l.speeds.empty() ? -1.0f : l.speeds.back().length();
    }

    FovView m_view;
};

// Under fireOnce ten held steps give one shot, and the single step without a message ends the
// press so that the next hold fires again. Without it, two messages in a row still give one shot,
// because the first starts the fire timer.
TEST_F(FireArmsInputTest, FireOnceFiresOncePerPressAndAHeldTriggerWaitsForTheCycle)
{
    FireArms* once = rifle("once", {"ObjectTemplate.fireOnce 1"});
    hold(once, c_fire, 10);
    EXPECT_EQ(m_shots.shots, 1);
    step(once);
    hold(once, c_fire, 10);
    EXPECT_EQ(m_shots.shots, 2);

    m_shots.shots = 0;
    FireArms* f = rifle("held");
    f->handleMessage(c_fire, nullptr);
    f->handleMessage(c_fire, nullptr);
    EXPECT_EQ(m_shots.shots, 1);
    EXPECT_TRUE(f->getTriggerHeld());
    step(f, 1, f->getTimeBetweenShots());
    f->handleMessage(c_fire, nullptr);
    EXPECT_EQ(m_shots.shots, 2);

    // The short update (flag bit 4) counts no timer down.
    f->handleUpdate(1.0f, 4);
    EXPECT_FLOAT_EQ(f->getFireTimer(), f->getTimeBetweenShots());
}

// A fire message sent while the just-enabled flag stands gives no shot but still begins a press.
// The selected message clears the flag, not the press, so a step without a message is needed
// before the last hold can fire.
TEST_F(FireArmsInputTest, ASelectedWeaponWaitsForItsNoticeAndAFreshPress)
{
    FireArms* f = rifle("selected", {"ObjectTemplate.fireOnce 1"});
    f->setJustEnabled(true);
    EXPECT_FALSE(f->isReadyToUse());
    f->handleMessage(c_fire, nullptr);
    EXPECT_EQ(m_shots.shots, 0);
    f->handleMessage(c_selected, nullptr);
    EXPECT_FALSE(f->getJustEnabled());
    // The trigger held through the selection does not fire.
    hold(f, c_fire, 3);
    EXPECT_EQ(m_shots.shots, 0);
    step(f);
    hold(f, c_fire, 1);
    EXPECT_EQ(m_shots.shots, 1);
}

TEST_F(FireArmsInputTest, DelayedAutomaticAndAutoReloadedShots)
{
    // The message only starts the delay; the shot leaves in the update that completes 0.1 + 0.1 =
    // 0.2, with no second message.
    FireArms* delayed = rifle("delayed", {"ObjectTemplate.fireDelay 0.2"});
    delayed->handleMessage(c_fire, nullptr);
    EXPECT_EQ(m_shots.shots, 0);
    EXPECT_TRUE(delayed->isAltFireAnimationReadyToUse());
    EXPECT_FALSE(delayed->isReadyToUse());
    step(delayed, 1, 0.1f);
    EXPECT_EQ(m_shots.shots, 0);
    step(delayed, 1, 0.1f);
    EXPECT_EQ(m_shots.shots, 1);

    // Automatic fire needs no input, at the weapon's rate.
    m_shots.shots = 0;
    FireArms* automatic = rifle("automatic", {"ObjectTemplate.autoFire 1", "ObjectTemplate.roundOfFire 5"});
    // At 5 rounds a second a cycle lasts 0.2, two of these steps, so ten steps give five shots.
    step(automatic, 10, 0.1f);
    EXPECT_EQ(m_shots.shots, 5);

    // The last round's cycle ends in a reload request; an empty trigger
    // pull asks at once.
    FireArms* last = rifle("last", {"ObjectTemplate.autoReload 1"});
    // The first entry is the loaded magazine, the second a spare. One round is left, so this shot
    // empties it.
    last->getMagazines() = {1, 30};
    last->handleMessage(c_fire, nullptr);
    EXPECT_FALSE(last->startedReloading());
    step(last, 1, last->getTimeBetweenShots());
    EXPECT_TRUE(last->startedReloading());

    FireArms* empty = rifle("empty", {"ObjectTemplate.autoReload 1"});
    empty->getMagazines() = {0, 30};
    empty->handleMessage(c_fire, nullptr);
    EXPECT_TRUE(empty->startedReloading());
}

// Each held step adds 0.1 of charge, and the first step without a message fires at 200 times the
// charge. One step gives 0.1 * 200 = 20 and ten give 200; thirty also give 200, because the charge
// stops at 1.
TEST_F(FireArmsInputTest, ChargeModeFiresOnReleaseWithSpeedScaledByTheCharge)
{
    struct Case {
        int heldSteps;
        float speed;
    };
    const Case cases[] = {{10, 200.0f}, {1, 20.0f}, {30, 200.0f}};
    int n = 0;
    for (const Case& c : cases) {
        FireArms* f = rifle("charge" + std::to_string(n++),
                            {"ObjectTemplate.velocityDependentOnHeat 1", "ObjectTemplate.heatAddWhenFire 0.1"});
        m_shots.shots = 0;
        hold(f, c_altFire, c.heldSteps);
        EXPECT_EQ(m_shots.shots, 0) << c.heldSteps;
        step(f);
        EXPECT_EQ(m_shots.shots, 1) << c.heldSteps;
        EXPECT_NEAR(lastLaunchSpeed(), c.speed, 1e-3f) << c.heldSteps;
        EXPECT_EQ(f->getHeat(), 0.0f);
    }
}

// Without altFireOnce each message switches the zoom, so three messages end zoomed in. With it,
// five messages of one hold switch it once.
TEST_F(FireArmsInputTest, AlternateFireTogglesTheZoomOncePerMessageOrPerPress)
{
    FireArms* f = rifle("scope", {"ObjectTemplate.zoomFov 0.4"});
    std::vector<bool> zoomed;
    for (int i = 0; i < 3; ++i) {
        hold(f, c_altFire, 1);
        zoomed.push_back(f->isZoomed());
    }
    EXPECT_EQ(zoomed, (std::vector<bool>{true, false, true}));

    FireArms* once = rifle("scopeOnce", {"ObjectTemplate.zoomFov 0.4", "ObjectTemplate.altFireOnce 1"});
    hold(once, c_altFire, 5);
    EXPECT_TRUE(once->isZoomed());
    step(once);
    hold(once, c_altFire, 5);
    EXPECT_FALSE(once->isZoomed());

    // No zoom in while reloading.
    FireArms* busy = rifle("scopeBusy", {"ObjectTemplate.zoomFov 0.4"});
    // The loaded magazine must be partly used, or the message would start no reload and the zoom
    // would not be held back.
    busy->getMagazines() = {10, 30};
    busy->handleMessage(c_reload, nullptr);
    busy->handleMessage(c_altFire, nullptr);
    EXPECT_FALSE(busy->isZoomed());
}

TEST_F(FireArmsInputTest, InputKeepsTheWeaponAwakeForFifteenSecondsOrWhileItReloads)
{
    // A reload of 20 seconds outlasts the 15 seconds that input alone gives, so the second half
    // shows that the reload itself keeps the weapon awake.
    FireArms* f = rifle("idle", {"ObjectTemplate.reloadTime 20", "ObjectTemplate.numOfMag 1"});
    f->handleMessage(c_reload, nullptr); // full: nothing to reload
    EXPECT_FALSE(f->startedReloading());
    EXPECT_NE(f->m_flags & sw::OFHasUpdate, 0u);
    step(f, 14, 1.0f);
    EXPECT_NE(f->m_flags & sw::OFHasUpdate, 0u);
    step(f, 1, 1.0f);
    EXPECT_EQ(f->m_flags & (sw::OFHasUpdate | sw::OFFrameUpdate), 0u);

    f->getMagazines() = {10};
    f->handleMessage(c_reload, nullptr);
    EXPECT_TRUE(f->startedReloading());
    EXPECT_NE(f->m_flags & sw::OFHasUpdate, 0u);
    step(f, 20, 1.0f);
    EXPECT_LE(f->getTimeToReloadFinished(), 0.0f);
    // The fifteen seconds count from the end of the reload: the weapon is awake at 20 + 14 and
    // asleep at 20 + 15.
    step(f, 14, 1.0f);
    EXPECT_NE(f->m_flags & sw::OFHasUpdate, 0u);
    step(f, 1, 1.0f);
    EXPECT_EQ(f->m_flags & sw::OFHasUpdate, 0u);
}

// The checks part on two rows: a timer of 0.05 fails both ready checks but not the animation
// check, and inhibited alternate fire fails isReadyToUse alone. A timer of 0.1 passes all three,
// so a running timer does not by itself mean "not ready". A magazine of -1 counts as loaded.
TEST_F(FireArmsInputTest, ReadinessChecks)
{
    struct Case {
        const char* name;
        std::vector<int> magazines;
        float fireTimer;
        bool reloading;
        bool inhibitAltFire;
        bool ready, readyFire, animationReady;
    };
    const Case cases[] = {
        {"fresh", {30}, 0.0f, false, false, true, true, true},
        {"shotJustLeft", {30}, 0.1f, false, false, true, true, true},
        {"midCycle", {30}, 0.05f, false, false, false, false, true},
        {"reloading", {10, 30}, 0.0f, true, false, false, false, false},
        {"empty", {0, 30}, 0.0f, false, false, false, false, false},
        {"unlimited", {-1}, 0.0f, false, false, true, true, true},
        {"altInhibited", {30}, 0.0f, false, true, false, true, true},
    };
    for (const Case& c : cases) {
        FireArms* f = rifle(c.name);
        f->getMagazines() = c.magazines;
        f->setFireTimer(c.fireTimer);
        if (c.reloading) {
            // The magazines are set first because they decide whether a reload can start.
            ASSERT_TRUE(f->Reload());
        }
        f->setInhibtAltFire(c.inhibitAltFire);
        EXPECT_EQ(f->isReadyToUse(), c.ready) << c.name;
        EXPECT_EQ(f->isReadyToUseFire(), c.readyFire) << c.name;
        EXPECT_EQ(f->isAnimationReadyToUse(), c.animationReady) << c.name;
    }
}

// A float ends near 3.4e38. Adding -3e38 twice passes that, as does a least deviation of 3e38 plus
// 3e38 from firing. 1 / 1e-39 passes it too, so a time found by dividing by that recoil speed
// would be infinite.
TEST_F(FireArmsInputTest, ExtremeScriptAmountsNeverPutAnInfinityIntoTheWeapon)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        float recoilSpeed;
        sw::TemplateMessage held;
    };
    const Case cases[] = {
        {"chargeDown", {"ObjectTemplate.velocityDependentOnHeat 1", "ObjectTemplate.heatAddWhenFire -3e38"}, 0.0f,
         c_altFire},
        {"wide", {"ObjectTemplate.setMinDev 3e38", "ObjectTemplate.setFireDev 3e38 3e38 0"}, 0.0f, c_fire},
        {"slowKick", {}, 1e-39f, c_fire},
    };
    for (const Case& c : cases) {
        FireArms* f = rifle(c.name, c.lines);
        // This goes straight into the settings, past the template's setters, so the weapon's own
        // arithmetic has to cope with the value.
        const_cast<FireArmsTemplate*>(f->fireArmsTemplate())->plainSettings().recoilSpeed = c.recoilSpeed;
        for (int i = 0; i < 20; ++i) {
            f->handleMessage(c.held, nullptr);
            step(f);
            f->updateDeviation(false);
            for (float v : {f->getHeat(), f->getFireSpread(), f->getTotalSpread(), f->getKickTimeLeft()})
                ASSERT_TRUE(std::isfinite(v)) << c.name << " step " << i;
        }
    }
}

} // namespace
} // namespace vhtest::firearms
