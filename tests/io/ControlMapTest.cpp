/*
 * Drives control maps with fake keyboard, mouse and pad states and checks the axis values and
 * trigger states that come out. A test maps device inputs to numbered outputs, sets the device
 * state, then calls update() with the elapsed seconds; results change only through that call, and
 * button ramps and repeat timers carry over from one update to the next. The last group covers the
 * manager, which creates, finds, deletes and updates maps by name and id.
 */
#include <gtest/gtest.h>

#include "base/ClassFactory.h"
#include "base/ClassManager.h"
#include "base/SmartPtr.h"
#include "io/ControlMap.h"
#include "io/ControlMapManager.h"
#include "io/NullInputDeviceManager.h"
#include "io/InputFakeDevices.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;
using vhtest::ScopedDevices;

namespace {

SmartPtr<ControlMap> newMap()
{
    return SmartPtr<ControlMap>::adopt(new ControlMap());
}

TEST(ControlMapTest, ButtonRampRisesFallsAndKeepsSign)
{
    ScopedDevices dev;
    auto map = newMap();
    // The first button raises the axis and the second lowers it. Button n is bit n of the pad
    // state, so 1u holds the first, 2u the second and 3u both.
    ASSERT_TRUE(map->addAxisMapping(3, IDFGameController_0, idButton(0), idButton(1), false));
    map->setButtonRiseTime(0.5f);
    map->setButtonFallTime(1.0f);

    dev.pad.down = 1u;
    // Each update adds 0.2 / 0.5 = 0.4; the third would reach 1.2 and is held at 1.
    for (float expected : {0.4f, 0.8f, 1.0f}) {
        map->update(0.2f);
        EXPECT_NEAR(map->getAxisValue(3), expected, 1e-5f);
    }
    dev.pad.down = 0;
    // With no button down the value falls by 0.25 / 1.0, from 1 to 0.75.
    map->update(0.25f);
    EXPECT_NEAR(map->getAxisValue(3), 0.75f, 1e-5f);
    EXPECT_FALSE(map->isAxisValueAnalogue(3));

    // Both held: the increasing input wins.
    dev.pad.down = 3u;
    map->update(0.5f);
    EXPECT_FLOAT_EQ(map->getAxisValue(3), 1.0f);

    // Down to -1, then releasing shrinks toward 0 with the sign kept.
    dev.pad.down = 2u;
    // Five long steps are more than enough to cross from 1 to -1, and show that the value stops
    // there.
    for (int i = 0; i < 5; ++i)
        map->update(0.5f);
    EXPECT_FLOAT_EQ(map->getAxisValue(3), -1.0f);
    dev.pad.down = 0;
    map->update(0.25f);
    EXPECT_NEAR(map->getAxisValue(3), -0.75f, 1e-5f);
    // Five seconds is far more than the fall needs, so this checks that the value stops at 0 and
    // doesn't cross to the other side.
    map->update(5.0f);
    EXPECT_FLOAT_EQ(map->getAxisValue(3), 0.0f);
}

TEST(ControlMapTest, KeyboardRampReadsKeysAndZeroRiseTimeIsInstant)
{
    ScopedDevices dev;
    auto map = newMap();
    ASSERT_TRUE(map->addAxisMapping(0, IDFKeyboard, IDKey_W, IDKey_S, false));
    dev.keyboard.down = {IDKey_S};
    // S is the lowering key, so half of the rise time gives -0.5.
    map->update(0.0005f); // default rise time 0.001 s: half way
    EXPECT_NEAR(map->getAxisValue(0), -0.5f, 1e-4f);

    map->setButtonRiseTime(0.0f);
    dev.keyboard.down = {IDKey_W};
    // No time passes, yet the value jumps from about -0.5 straight to 1; a rise time of 0 must not
    // lead to a division.
    map->update(0.0f);
    EXPECT_FLOAT_EQ(map->getAxisValue(0), 1.0f);
}

TEST(ControlMapTest, AxisHalvesAndInvert)
{
    ScopedDevices dev;
    auto map = newMap();
    // Given two outputs, the axis is split: the positive half goes to 4 and the size of the
    // negative half to 5, so neither goes below 0. With an axis of -0.5 they read 0 and 0.5, while
    // the inverted single output 6 reads 0.5.
    ASSERT_TRUE(map->addAxisMapping(4, 5, IDFMouse, IDAxis_1, false, false));
    ASSERT_TRUE(map->addAxisMapping(6, IDFMouse, IDAxis_1, true, false));

    struct Case { float axis, first, second, inverted; };
    for (const Case& c : {Case{0.5f, 0.5f, 0.0f, -0.5f}, Case{-0.5f, 0.0f, 0.5f, 0.5f}, Case{0.0f, 0.0f, 0.0f, 0.0f}}) {
        dev.mouse.axes[IDAxis_1] = c.axis;
        map->update(0.016f);
        EXPECT_FLOAT_EQ(map->getAxisValue(4), c.first) << c.axis;
        EXPECT_FLOAT_EQ(map->getAxisValue(5), c.second) << c.axis;
        EXPECT_FLOAT_EQ(map->getAxisValue(6), c.inverted) << c.axis;
        EXPECT_TRUE(map->isAxisValueAnalogue(4));
    }
}

TEST(ControlMapTest, SecondaryReplacesOnlyWhenStrictlyLarger)
{
    ScopedDevices dev;
    auto map = newMap();
    // A secondary input can only join an existing mapping, and the refused call must not leave an
    // empty axis behind.
    ASSERT_FALSE(map->addAxisMapping(1, IDFMouse, IDAxis_0, false, true)) << "no remap to join yet";
    EXPECT_FALSE(map->axisExists(1));
    ASSERT_TRUE(map->addAxisMapping(1, IDFMouse, IDAxis_0, false, false));
    ASSERT_TRUE(map->addAxisMapping(1, IDFGameController_0, idButton(0), idButton(1), true));
    map->setButtonRiseTime(1.0f);

    dev.mouse.axes[IDAxis_0] = -0.3f;
    dev.pad.down = 1u;
    map->update(0.3f); // secondary reaches 0.3: equal magnitude keeps the primary
    EXPECT_FLOAT_EQ(map->getAxisValue(1), -0.3f);
    EXPECT_TRUE(map->isAxisValueAnalogue(1));
    // The secondary ramp kept its 0.3 from the update in which it lost, so 0.2 more gives 0.5. The
    // comparison is by size without sign, and the analogue flag follows the winner.
    map->update(0.2f); // secondary 0.5 wins
    EXPECT_NEAR(map->getAxisValue(1), 0.5f, 1e-5f);
    EXPECT_FALSE(map->isAxisValueAnalogue(1));
}

TEST(ControlMapTest, PovComponents)
{
    ScopedDevices dev;
    auto map = newMap();
    // Output 10 takes the horizontal part and 11 the vertical. The hat angle is in hundredths of a
    // degree, clockwise from up, so 9000 is a quarter turn: sine 1, cosine 0.
    ASSERT_TRUE(map->addAxisMapping(10, 11, IDFGameController_0, IDPOV_1, false, false, false));
    struct Case { std::int32_t pov; float horizontal, vertical; };
    const Case cases[] = {
        {9000, 1.0f, 0.0f},   // right
        {18000, 0.0f, 1.0f},  // down: cosine -1 is the increasing side
        {0, 0.0f, -1.0f},     // up
        {27000, -1.0f, 0.0f}, // left
        {-1, 0.0f, 0.0f},     // centred
    };
    for (const Case& c : cases) {
        dev.pad.povs[IDPOV_1] = c.pov;
        map->update(10.0f); // long enough to settle at either end or at 0
        EXPECT_FLOAT_EQ(map->getAxisValue(10), c.horizontal) << c.pov;
        EXPECT_FLOAT_EQ(map->getAxisValue(11), c.vertical) << c.pov;
    }
}

TEST(ControlMapTest, MixedKeyAndButton)
{
    ScopedDevices dev;
    auto map = newMap();
    // The raising and lowering inputs may sit on different devices: here a key raises and a pad
    // button lowers.
    ASSERT_TRUE(map->addAxisMapping(2, IDFKeyboard, IDKey_A, IDFGameController_0, idButton(4), false));
    dev.keyboard.down = {IDKey_A};
    map->update(1.0f);
    EXPECT_FLOAT_EQ(map->getAxisValue(2), 1.0f);
    dev.keyboard.down.clear();
    dev.pad.down = idButton(4);
    map->update(1.0f);
    EXPECT_FLOAT_EQ(map->getAxisValue(2), -1.0f);

    // Either device missing gives 0.
    dev.manager.devices.erase(IDFKeyboard);
    // The pad button is still held, so the 0 shows that one missing device switches off the whole
    // pair, at once and without a ramp.
    map->update(1.0f);
    EXPECT_FLOAT_EQ(map->getAxisValue(2), 0.0f);
}

TEST(ControlMapTest, TriggerRepeatModesWhileHeld)
{
    struct Case { float mode; const char* expected; };
    const Case cases[] = {
        {ControlMap::c_pushAndHold, "1111111111"},
        {ControlMap::c_nonRepetitive, "1000000000"},
        {0.25f, "1001001001"}, // on the press, then each time the timer has run out
    };
    // With a 0.25 s timer and steps of 0.1 s, the timer still runs after 0.1 and 0.2 and has run
    // out at 0.3. The trigger thus fires on updates 0, 3, 6 and 9, starting the timer afresh each
    // time.
    for (const Case& c : cases) {
        ScopedDevices dev;
        auto map = newMap();
        ASSERT_TRUE(map->addTriggerMapping(8, IDFGameController_0, idButton(2), c.mode, false));
        std::string fired;
        for (int i = 0; i < 10; ++i) {
            dev.pad.down = idButton(2);
            // The button counts as pressed in the first update only but stays down throughout,
            // which separates the modes that need a press from the one that needs only a held
            // button.
            dev.pad.pressed = i == 0 ? idButton(2) : 0u;
            map->update(0.1f);
            fired += map->getTriggerState(8) ? '1' : '0';
        }
        EXPECT_EQ(fired, c.expected) << c.mode;
    }
}

TEST(ControlMapTest, SecondaryTriggerTimerRunsWhilePrimaryIsOn)
{
    ScopedDevices dev;
    auto map = newMap();
    ASSERT_TRUE(map->addTriggerMapping(9, IDFKeyboard, IDKey_Space, ControlMap::c_pushAndHold, false));
    ASSERT_TRUE(map->addTriggerMapping(9, IDFKeyboard, IDKey_E, 0.25f, true));
    dev.keyboard.down = {IDKey_Space, IDKey_E};
    // Both keys are held, but the press of E is what starts the secondary's 0.25 s timer. If the
    // secondary were passed over while the primary is on, that timer would not be running when
    // Space is let go.
    dev.keyboard.pressed = {IDKey_E};
    map->update(0.1f);
    ASSERT_TRUE(map->getTriggerState(9));
    dev.keyboard.down = {IDKey_E};
    dev.keyboard.pressed.clear();
    map->update(0.1f); // secondary timer still running from the first update
    EXPECT_FALSE(map->getTriggerState(9));
}

TEST(ControlMapTest, AxisTriggersOnMouseHalves)
{
    ScopedDevices dev;
    auto map = newMap();
    ASSERT_TRUE(map->addTriggerMapping(31, 32, IDFMouse, IDAxis_2, false, 5.0f, 5.0f));
    // The values of 5 given above are not kept as the repeat mode for a mouse axis: the stored
    // mode is 0.
    EXPECT_EQ(map->getTriggerRemap(31)->primary.repeatMode, 0.0f);
    dev.mouse.axes[IDAxis_2] = 1.0f;
    map->update(0.1f);
    EXPECT_TRUE(map->getTriggerState(31));
    EXPECT_FALSE(map->getTriggerState(32));
    dev.mouse.axes[IDAxis_2] = -1.0f;
    map->update(0.1f);
    EXPECT_FALSE(map->getTriggerState(31));
    EXPECT_TRUE(map->getTriggerState(32));
}

TEST(ControlMapTest, RemoveMappingPrefersTriggerAndResetKeepsTimes)
{
    auto map = newMap();
    map->addAxisMapping(7, IDFMouse, IDAxis_0, false, false);
    map->addTriggerMapping(7, IDFKeyboard, IDKey_Q, 0.0f, false);
    map->setButtonRiseTime(0.3f);
    // Number 7 is used by an axis and a trigger at once. Each call removes one mapping, the
    // trigger first, so clearing both takes two calls.
    map->removeMapping(7);
    EXPECT_FALSE(map->triggerExists(7));
    EXPECT_TRUE(map->axisExists(7));
    map->removeMapping(7);
    EXPECT_FALSE(map->axisExists(7));

    map->addAxisMapping(1, IDFMouse, IDAxis_0, false, false);
    map->addTriggerMapping(2, IDFKeyboard, IDKey_Q, 0.0f, false);
    map->reset();
    EXPECT_FALSE(map->axisExists(1));
    EXPECT_FALSE(map->triggerExists(2));
    EXPECT_FLOAT_EQ(map->getButtonRiseTime(), 0.3f);
}

TEST(ControlMapTest, WithoutDevicesEverythingReadsZeroOrOff)
{
    IInputDeviceManager* old = inputDeviceManager;
    auto none = SmartPtr<NullInputDeviceManager>::adopt(new NullInputDeviceManager());
    inputDeviceManager = none.get();
    auto map = newMap();
    map->addAxisMapping(0, IDFMouse, IDAxis_0, false, false);
    map->addAxisMapping(1, IDFKeyboard, IDKey_W, IDKey_S, false);
    map->addAxisMapping(2, 3, IDFGameController_0, IDPOV_0, false, false, false);
    map->addTriggerMapping(8, IDFGameController_0, idButton(0), 0.25f, false);
    map->addTriggerMapping(9, IDFKeyboard, IDKey_E, 0.0f, false);
    // Twenty steps make 2 s, well past the 0.25 s repeat time, so a timer that runs out without a
    // device must not fire the trigger.
    for (int i = 0; i < 20; ++i)
        map->update(0.1f);
    for (int input : {0, 1, 2, 3})
        EXPECT_EQ(map->getAxisValue(input), 0.0f) << input;
    EXPECT_FALSE(map->getTriggerState(8));
    EXPECT_FALSE(map->getTriggerState(9));
    EXPECT_EQ(map->getAxisValue(40), 0.0f);
    inputDeviceManager = old;
}

class ControlMapManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetUp runs before each test but the class registry is global, so the class is registered
        // only if it isn't there yet.
        if (classManager.findClass(CID_ControlMap) == nullptr)
            classManager.registerClass({CID_ControlMap, "kelv.sarn.io.ControlMap.Standard", &ClassFactory<ControlMap>::create});
        manager = SmartPtr<ControlMapManager>::adopt(new ControlMapManager());
    }
    SmartPtr<ControlMapManager> manager;
};

TEST_F(ControlMapManagerTest, CreateNumbersMapsAndReusesNames)
{
    IControlMap* a = manager->create("a");
    IControlMap* b = manager->create("b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(manager->getActive(), b);
    // Asking for a known name gives back the same map with its old id, and also makes it the
    // active one again.
    EXPECT_EQ(manager->create("a"), a);
    EXPECT_EQ(a->getID(), 0);
    EXPECT_EQ(b->getID(), 1);
    EXPECT_EQ(manager->getActive(), a);

    EXPECT_EQ(manager->getControlMap("b"), b);
    EXPECT_EQ(manager->getControlMap("B"), nullptr) << "names compare exactly";
    EXPECT_EQ(manager->getControlMap(""), nullptr);
    EXPECT_EQ(manager->getControlMap(1), b);
    EXPECT_EQ(manager->getControlMap(7), nullptr);
}

TEST_F(ControlMapManagerTest, DeleteForgetsTheMapButKeepsIdsAndActive)
{
    IControlMap* a = manager->create("a");
    manager->create("b");
    manager->setActive(a);
    EXPECT_TRUE(manager->deleteControlMap("a"));
    EXPECT_FALSE(manager->deleteControlMap("a"));
    // The cast picks the overload that takes a map, since a bare null would not say which one is
    // meant.
    EXPECT_FALSE(manager->deleteControlMap(static_cast<const IControlMap*>(nullptr)));
    EXPECT_EQ(manager->getControlMap("a"), nullptr);
    EXPECT_EQ(manager->getControlMap(0), nullptr);
    // Deleting removes the map from the lookups by name and id but leaves the active pointer
    // alone. The pointer is only compared here, not called through.
    EXPECT_EQ(manager->getActive(), a);
    EXPECT_TRUE(manager->deleteControlMap(1));
    EXPECT_EQ(manager->create("c")->getID(), 2) << "ids are never reused";
}

TEST_F(ControlMapManagerTest, UpdateReachesEveryMap)
{
    ScopedDevices dev;
    IControlMap* a = manager->create("a");
    IControlMap* b = manager->create("b");
    // Both maps read the same mouse axis with opposite signs, so one device state proves that both
    // were updated.
    a->addAxisMapping(0, IDFMouse, IDAxis_0, false, false);
    b->addAxisMapping(0, IDFMouse, IDAxis_0, true, false);
    dev.mouse.axes[IDAxis_0] = 0.25f;
    manager->update(0.1f);
    EXPECT_FLOAT_EQ(a->getAxisValue(0), 0.25f);
    EXPECT_FLOAT_EQ(b->getAxisValue(0), -0.25f);
}

} // namespace
